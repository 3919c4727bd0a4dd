#include "plugin/ZuviChord2AudioProcessor.h"

ZuviChord2AudioProcessor::ZuviChord2AudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}

ZuviChord2AudioProcessor::~ZuviChord2AudioProcessor() = default;

const juce::String ZuviChord2AudioProcessor::getName() const   { return pluginName; }

void ZuviChord2AudioProcessor::prepareToPlay (double, int) {}
void ZuviChord2AudioProcessor::releaseResources() {}

void ZuviChord2AudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    const auto numSamples = buffer.getNumSamples();

    if (! buffer.hasBeenCleared())
        for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
            buffer.clear (channel, 0, numSamples);

    // Each step writes at most one queued message, at its own sample index; stop as soon as
    // nothing is queued and no all-notes-off burst runs, or the block is full, so that an idle
    // block costs a single step.
    for (int sampleIndex = 0; sampleIndex < numSamples; ++sampleIndex)
    {
        processStep (midiMessages, sampleIndex);

        if (! hasMoreForThisBlock())
            break;
    }
}

double ZuviChord2AudioProcessor::getTailLengthSeconds() const   { return 0.0; }
bool ZuviChord2AudioProcessor::acceptsMidi() const              { return false; }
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

        instrumentState = newState;
    }

    if (tellHost)
        hostNotifier.triggerAsyncUpdate();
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

    juce::AudioBuffer<float> audio (juce::jmax (1, getTotalNumOutputChannels()), flushBlockSize);
    juce::MidiBuffer midi;

    for (int block = 0; block < maxFlushBlocks && hasPendingOutput(); ++block)
    {
        audio.clear();
        midi.clear();
        processBlock (audio, midi);

        if (send != nullptr && ! midi.isEmpty())
            send (midi);
    }
}
