#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "plugin/InstrumentState.h"
#include "plugin/MidiMessageManager.h"

/** The object the host creates for every instance of the plug-in.

    It makes no sound: one stereo output bus that it keeps silent, no input bus, no parameters
    and one program. Its second base, zuvi::MidiMessageManager, is the queue through which the
    editor's chords reach the host's MIDI stream; processBlock() drains it, one message per sample
    index.

    It keeps what the musician set in the window (zuvi::InstrumentState): the window reads it
    when it opens and writes it back on every change, and the host saves and restores it with
    its project through the state calls. A change tells the host that the project changed.
*/
class ZuviChord2AudioProcessor  : public juce::AudioProcessor,
                                  public zuvi::MidiMessageManager
{
public:
    /** What the plug-in calls itself and its one program. */
    static constexpr const char* pluginName = "zuviChord2";
    static constexpr const char* programName = "Default";

    ZuviChord2AudioProcessor();
    ~ZuviChord2AudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool supportsMPE() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** What the window last stored; any thread but the audio thread. */
    zuvi::InstrumentState getInstrumentState() const;

    /** Stores what the window shows now. When it differs from what was stored and tellHost is
        set, the host is told (on the message thread) that the plug-in's state changed: not for
        what a window shows as it opens. Any thread but the audio thread. */
    void setInstrumentState (const zuvi::InstrumentState& newState, bool tellHost = true);

    /** Told, on the message thread, when the host restored a state: an open window shows it. */
    juce::ChangeBroadcaster& getStateRestoredBroadcaster() noexcept { return stateRestored; }

    /** Stops every note that sounds and runs blocks until nothing is left to send, handing each
        block's MIDI to `send`: for a program that drives the processor itself and is about to
        close or leave a MIDI output, so that nothing keeps sounding there. Holds the callback
        lock meanwhile, so the audio device's blocks wait. */
    void stopSoundingNotesAndFlush (const std::function<void (const juce::MidiBuffer&)>& send);

private:
    /** Tells the host, from the message thread, that the state changed. */
    class HostNotifier : public juce::AsyncUpdater
    {
    public:
        explicit HostNotifier (ZuviChord2AudioProcessor& p) : processor (p) {}
        ~HostNotifier() override { cancelPendingUpdate(); }
        void handleAsyncUpdate() override;

    private:
        ZuviChord2AudioProcessor& processor;
    };

    juce::CriticalSection stateLock;
    zuvi::InstrumentState instrumentState;
    HostNotifier hostNotifier { *this };
    juce::ChangeBroadcaster stateRestored;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZuviChord2AudioProcessor)
};
