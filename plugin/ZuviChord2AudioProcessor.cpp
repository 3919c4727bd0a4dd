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

//==============================================================================
// The block's sources, merged in time order by processBlock(). On a tie the input goes first,
// then the progression, then the queue.

/** The MIDI input's events, each at its own sample (limited to the block), through the input
    player. Controller 120 or 123 stops the progression's notes too. */
class ZuviChord2AudioProcessor::InputEvents final : public zuvi::BlockEventSource
{
public:
    InputEvents (ZuviChord2AudioProcessor& p, juce::MidiBuffer& outBuffer, int samplesInBlock)
        : processor (p), out (outBuffer), numSamples (samplesInBlock),
          next (p.incoming.cbegin()), end (p.incoming.cend()),
          left (p.incoming.isEmpty() ? 0 : p.incoming.getNumEvents())
    {
    }

    int nextEventSample() const noexcept override
    {
        return next != end ? juce::jmin ((*next).samplePosition, noEvent - 1) : noEvent;
    }

    void playNextEvent() override
    {
        const auto event = *next;
        const auto sample = juce::jlimit (0, juce::jmax (0, numSamples - 1), event.samplePosition);
        auto& gate = processor.getOutputGate();

        if (stopsEverything (event.data, event.numBytes))
            processor.progressionPlayer.stopSounding (out, gate, sample);

        processor.inputPlayer.handleEvent (out, gate, event.data, event.numBytes, sample);
        ++next;
        --left;
    }

    /** How many of the input's events are still to come in this block. */
    int eventsLeft() const noexcept { return left; }

private:
    static bool stopsEverything (const juce::uint8* data, int numBytes) noexcept
    {
        return numBytes >= 3 && (data[0] & 0xf0) == 0xb0 && (data[1] == 120 || data[1] == 123);
    }

    ZuviChord2AudioProcessor& processor;
    juce::MidiBuffer& out;
    const int numSamples;
    juce::MidiBufferIterator next, end;
    int left;
};

/** The progression's slot starts and ends. */
class ZuviChord2AudioProcessor::ProgressionEvents final : public zuvi::BlockEventSource
{
public:
    ProgressionEvents (zuvi::ProgressionPlayer& p, juce::MidiBuffer& outBuffer, zuvi::OutputNoteGate& g)
        : player (p), out (outBuffer), gate (g)
    {
    }

    int nextEventSample() const noexcept override { return player.nextEventSample(); }
    void playNextEvent() override { player.playNextEvent (out, gate); }

private:
    zuvi::ProgressionPlayer& player;
    juce::MidiBuffer& out;
    zuvi::OutputNoteGate& gate;
};

/** The queue's steps: each writes at most one queued message, at its own sample index, and
    leaves room in the block for the input still to come. They stop as soon as nothing is queued
    and no all-notes-off burst runs, or the block is full, so that an idle block costs a single
    step (which also advances the timed notes and begins a requested burst). */
class ZuviChord2AudioProcessor::QueueSteps final : public zuvi::BlockEventSource
{
public:
    QueueSteps (ZuviChord2AudioProcessor& p, juce::MidiBuffer& outBuffer, int samplesInBlock, int firstStep,
                const InputEvents& inputEvents)
        : processor (p), out (outBuffer), input (inputEvents), numSamples (samplesInBlock), sampleIndex (firstStep),
          stepsLeft (numSamples > sampleIndex && (sampleIndex == 0 || p.hasMoreForThisBlock()))
    {
    }

    int nextEventSample() const noexcept override { return stepsLeft ? sampleIndex : noEvent; }

    void playNextEvent() override
    {
        processor.setRoomKeptForOthers (input.eventsLeft());
        processor.processStep (out, sampleIndex++);
        stepsLeft = sampleIndex < numSamples && processor.hasMoreForThisBlock();
    }

private:
    ZuviChord2AudioProcessor& processor;
    juce::MidiBuffer& out;
    const InputEvents& input;
    const int numSamples;
    int sampleIndex;
    bool stepsLeft;
};

//==============================================================================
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
        progressionPlayer.restart();
        lv2Position.reset();

        if (! isAllNotesOffRequested())
            gate.stopAll (midiMessages, 0);
    }

    // A block without samples has no time in it: the progression waits for the next one.
    if (numSamples > 0)
    {
        // An LV2 host's play head needs filling in (see Lv2PositionFollower).
        const auto host = wrapperType == wrapperType_LV2 ? lv2Position.follow (getPlayHead(), numSamples, getSampleRate())
                                                         : zuvi::ProgressionPlayer::HostPosition::from (getPlayHead());
        progressionPlayer.beginBlock (host, numSamples, getSampleRate());
    }

    // A burst that began in an earlier block goes on first; what waits behind it follows.
    int firstStep = 0;

    if (numSamples > 0 && isAllNotesOffInProgress())
    {
        setRoomKeptForOthers (incoming.getNumEvents());
        processStep (midiMessages, firstStep++);
    }

    if (gate.isCarrying())
        gate.writeCarried (midiMessages);

    InputEvents input (*this, midiMessages, numSamples);
    ProgressionEvents progression (progressionPlayer, midiMessages, gate);
    QueueSteps queue (*this, midiMessages, numSamples, firstStep, input);
    zuvi::BlockEventSource* const sources[] { &input, &progression, &queue };
    zuvi::playInTimeOrder (sources);

    setRoomKeptForOthers (0);

    incoming.data.clearQuick();
}

void ZuviChord2AudioProcessor::allNotesOffBegins()
{
    inputPlayer.forgetAll();
    progressionPlayer.forgetSounding();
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
        updateProgression (restored, false);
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
        updateProgression (newState, false);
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

void ZuviChord2AudioProcessor::setProgressionTableMaker (ProgressionTableMaker maker)
{
    const juce::ScopedLock lock (stateLock);
    progressionTableMaker = std::move (maker);
    updateProgression (instrumentState, true);
}

void ZuviChord2AudioProcessor::updateProgression (const zuvi::InstrumentState& state, bool remake)
{
    progressionPlayer.setSync (state.progressionSync);
    progressionPlayer.setOwnTempo (state.progressionTempo);

    if (! remake && state.progression == progressionOfTable)
        return;

    progressionOfTable = state.progression;
    progressionTableBeingMade = {};

    if (progressionTableMaker != nullptr)
        progressionTableMaker (state.progression, progressionTableBeingMade);

    progressionPlayer.setTable (progressionTableBeingMade);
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
    progressionPlayer.setOwnClockPlaying (false);
    stopEverythingNext.store (true, std::memory_order_release);   // the keys' chords and the progression too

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
