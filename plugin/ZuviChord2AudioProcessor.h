#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "plugin/MidiMessageManager.h"

/** The object the host creates for every instance of the plug-in.

    It makes no sound: one stereo output bus that it keeps silent, no input bus, no parameters,
    one program and no saved state. Its second base, zuvi::MidiMessageManager, is the queue
    through which the editor's chords reach the host's MIDI stream; processBlock() drains it,
    one message per sample index.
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

    /** Stops every note that sounds and runs blocks until nothing is left to send, handing each
        block's MIDI to `send`: for a program that drives the processor itself and is about to
        close or leave a MIDI output, so that nothing keeps sounding there. Holds the callback
        lock meanwhile, so the audio device's blocks wait. */
    void stopSoundingNotesAndFlush (const std::function<void (const juce::MidiBuffer&)>& send);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZuviChord2AudioProcessor)
};
