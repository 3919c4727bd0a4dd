#include "plugin/ZuviChord2AudioProcessor.h"

ZuviChord2AudioProcessor::ZuviChord2AudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    incoming.ensureSize ((size_t) inputCapacityBytes);
}

ZuviChord2AudioProcessor::~ZuviChord2AudioProcessor() = default;

const juce::String ZuviChord2AudioProcessor::getName() const   { return pluginName; }

void ZuviChord2AudioProcessor::prepareToPlay (double, int) {}

// Whatever sounds when the host stops processing would never hear its release from us: the first
// block after the host resumes stops it.
void ZuviChord2AudioProcessor::releaseResources()
{
    stopEverythingNext.store (true, std::memory_order_release);
}

void ZuviChord2AudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    const auto numSamples = buffer.getNumSamples();

    if (! buffer.hasBeenCleared())
        for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
            buffer.clear (channel, 0, numSamples);

    // The buffer holds the host's input and becomes the output: the input is read from a copy.
    incoming.data.clearQuick();

    if (! midiMessages.isEmpty())
    {
        incoming.data.addArray (midiMessages.data.begin(), midiMessages.data.size());
        midiMessages.clear();
    }

    auto& gate = getOutputGate();
    inputPlayer.beginBlock (numSamples, getSampleRate());

    // (A requested all-notes-off, whose burst begins in this block, silences everything anyway;
    // a burst already on its way out does not stop what waits behind it.)
    if (stopEverythingNext.load (std::memory_order_acquire) && stopEverythingNext.exchange (false, std::memory_order_acq_rel))
    {
        inputPlayer.forgetAll();

        if (! isAllNotesOffRequested())
            gate.stopAll (midiMessages, 0);
    }

    // A burst that began in an earlier block goes on first; what waits behind it follows.
    int sampleIndex = 0;

    if (numSamples > 0 && isAllNotesOffInProgress())
    {
        setRoomKeptForOthers (incoming.getNumEvents());
        processStep (midiMessages, sampleIndex++);
    }

    if (gate.isCarrying())
        gate.writeCarried (midiMessages);

    // Each step writes at most one queued message, at its own sample index, and the input's events
    // go out at theirs, in time order (the input's events at a sample before the step's). The
    // steps leave room in the block for the input still to come, and stop as soon as nothing is
    // queued and no all-notes-off burst runs, or the block is full, so that an idle block costs a
    // single step.
    auto next = incoming.cbegin();
    const auto end = incoming.cend();
    auto inputLeft = incoming.isEmpty() ? 0 : incoming.getNumEvents();
    auto stepsLeft = numSamples > sampleIndex && (sampleIndex == 0 || hasMoreForThisBlock());

    while (stepsLeft || next != end)
    {
        if (next != end && (! stepsLeft || (*next).samplePosition <= sampleIndex))
        {
            playInputEvent (midiMessages, *next, numSamples);
            ++next;
            --inputLeft;
            continue;
        }

        setRoomKeptForOthers (inputLeft);
        processStep (midiMessages, sampleIndex++);
        stepsLeft = sampleIndex < numSamples && hasMoreForThisBlock();
    }

    setRoomKeptForOthers (0);

    incoming.data.clearQuick();
}

void ZuviChord2AudioProcessor::playInputEvent (juce::MidiBuffer& out, const juce::MidiMessageMetadata& event, int numSamples)
{
    const auto sample = juce::jlimit (0, juce::jmax (0, numSamples - 1), event.samplePosition);
    inputPlayer.handleEvent (out, getOutputGate(), event.data, event.numBytes, sample);
}

void ZuviChord2AudioProcessor::allNotesOffBegins()
{
    inputPlayer.forgetAll();
}

double ZuviChord2AudioProcessor::getTailLengthSeconds() const   { return 0.0; }
bool ZuviChord2AudioProcessor::acceptsMidi() const { return true; }
bool ZuviChord2AudioProcessor::producesMidi() const             { return true; }
bool ZuviChord2AudioProcessor::supportsMPE() const              { return false; }
bool ZuviChord2AudioProcessor::isMidiEffect() const             { return false; }

// createEditor() is defined with the plug-in entry (PluginEntry.cpp), above the editor.
bool ZuviChord2AudioProcessor::hasEditor() const                { return true; }

int ZuviChord2AudioProcessor::getNumPrograms()                  { return 1; }
int ZuviChord2AudioProcessor::getCurrentProgram()               { return 0; }
void ZuviChord2AudioProcessor::setCurrentProgram (int)          {}

// The one program needs a name: hosts' conformance checks refuse an unnamed program.
const juce::String ZuviChord2AudioProcessor::getProgramName (int)   { return programName; }

void ZuviChord2AudioProcessor::changeProgramName (int, const juce::String&) {}

void ZuviChord2AudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    getInstrumentState().writeTo (destData);
}

// Whatever cannot be read brings the instance up as new; an open window shows what was restored.
void ZuviChord2AudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto restored = zuvi::InstrumentState::readFrom (data, sizeInBytes);

    {
        const juce::ScopedLock lock (stateLock);
        instrumentState = restored;
        updateKeyChordTable (restored);
    }

    stateRestored.sendChangeMessage();
}

zuvi::InstrumentState ZuviChord2AudioProcessor::getInstrumentState() const
{
    const juce::ScopedLock lock (stateLock);
    return instrumentState;
}

void ZuviChord2AudioProcessor::setInstrumentState (const zuvi::InstrumentState& newState, bool tellHost)
{
    {
        const juce::ScopedLock lock (stateLock);

        if (instrumentState == newState)
            return;

        // Only what the musician sets changes the project: the chord under the mouse, which
        // every hover makes current, does not.
        tellHost = tellHost && ! instrumentState.differsOnlyInCurrentChords (newState);
        instrumentState = newState;
        updateKeyChordTable (newState);
    }

    if (tellHost)
        hostNotifier.triggerAsyncUpdate();
}

void ZuviChord2AudioProcessor::setKeyChordTableMaker (KeyChordTableMaker maker)
{
    const juce::ScopedLock lock (stateLock);
    keyChordTableMaker = std::move (maker);
    updateKeyChordTable (instrumentState);
}

void ZuviChord2AudioProcessor::updateKeyChordTable (const zuvi::InstrumentState& state)
{
    const auto mode = (zuvi::MidiInMode) state.midiIn;

    if (keyChordTableMaker != nullptr && mode != zuvi::MidiInMode::thru && mode != zuvi::MidiInMode::off)
    {
        keyChordTableMaker (state, tableBeingMade);
    }
    else
    {
        tableBeingMade = zuvi::KeyChordTable::silent (mode);   // Thru and Off play no chord of their own
    }

    tableBeingMade.mode = mode;
    inputPlayer.setTable (tableBeingMade);
}

void ZuviChord2AudioProcessor::HostNotifier::handleAsyncUpdate()
{
    processor.updateHostDisplay (ChangeDetails().withNonParameterStateChanged (true));
}

bool ZuviChord2AudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();
    return output == juce::AudioChannelSet::mono() || output == juce::AudioChannelSet::stereo();
}

void ZuviChord2AudioProcessor::stopSoundingNotesAndFlush (const std::function<void (const juce::MidiBuffer&)>& send)
{
    // Enough for a queue of a quarter of a million messages; more would mean a runaway producer.
    constexpr int flushBlockSize = 256;
    constexpr int maxFlushBlocks = 1024;

    const juce::ScopedLock lock (getCallbackLock());
    stopAllSoundingNotes();
    stopEverythingNext.store (true, std::memory_order_release);   // the keys' chords too

    juce::AudioBuffer<float> audio (juce::jmax (1, getTotalNumOutputChannels()), flushBlockSize);
    juce::MidiBuffer midi;

    for (int block = 0; block < maxFlushBlocks && (block == 0 || hasPendingOutput()); ++block)
    {
        audio.clear();
        midi.clear();
        processBlock (audio, midi);

        if (send != nullptr && ! midi.isEmpty())
            send (midi);
    }
}
