// The standalone program has no transport: with an audio device, JUCE's AudioProcessorPlayer runs
// the processor and gives it a play head that tells only the time in samples (no position, not
// playing); without one, the program's own clock runs it with no play head at all. Either way
// the progression's Play plays it on its own clock, looping at the kept tempo, to the MIDI output.

#include "plugin/ZuviChord2AudioProcessor.h"
#include "tests/support/MidiTestSupport.h"
#include "tests/support/ProgressionTestSupport.h"

#include <gtest/gtest.h>

#include <juce_audio_utils/juce_audio_utils.h>

#include <string>
#include <vector>

namespace progression_own_clock_test
{
constexpr double sampleRate = 44100.0;
constexpr int blockSize = 256;

/** An audio device that runs nothing by itself: the test calls the player's callback. */
class SilentDevice final : public juce::AudioIODevice
{
public:
    SilentDevice() : juce::AudioIODevice ("silent", "test") {}

    juce::StringArray getOutputChannelNames() override { return { "L", "R" }; }
    juce::StringArray getInputChannelNames() override { return {}; }
    juce::Array<double> getAvailableSampleRates() override { return { sampleRate }; }
    juce::Array<int> getAvailableBufferSizes() override { return { blockSize }; }
    int getDefaultBufferSize() override { return blockSize; }
    juce::String open (const juce::BigInteger&, const juce::BigInteger&, double, int) override { return {}; }
    void close() override {}
    bool isOpen() override { return true; }
    void start (juce::AudioIODeviceCallback*) override {}
    void stop() override {}
    bool isPlaying() override { return true; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return blockSize; }
    double getCurrentSampleRate() override { return sampleRate; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return 3; }
    juce::BigInteger getActiveInputChannels() const override { return 0; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }
};

/** What the MIDI output receives: the processor's blocks, as "<sample> <event>" counted from the
    first block. The processor sits in a thin host-side wrapper that hands it the player's play
    head, as the standalone's player hands its own to the processor. */
class RecordingWrapper final : public juce::AudioProcessor
{
public:
    explicit RecordingWrapper (ZuviChord2AudioProcessor& p)
        : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
          inner (p)
    {
    }

    const juce::String getName() const override { return "wrapper"; }
    void prepareToPlay (double rate, int size) override
    {
        inner.setRateAndBufferSizeDetails (rate, size);
        inner.prepareToPlay (rate, size);
    }
    void releaseResources() override { inner.releaseResources(); }

    void processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi) override
    {
        inner.setPlayHead (getPlayHead());
        inner.processBlock (audio, midi);
        inner.setPlayHead (nullptr);

        for (const auto metadata : midi)
            sent.push_back (std::to_string (samplesSoFar + metadata.samplePosition) + " " + zuvi::test::describe (metadata.getMessage()));

        samplesSoFar += audio.getNumSamples();
    }

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    ZuviChord2AudioProcessor& inner;
    std::vector<std::string> sent;
    long long samplesSoFar = 0;
};

std::vector<std::string> chordAt (long long sample, const char* kind, std::initializer_list<int> notes)
{
    std::vector<std::string> lines;

    for (const auto note : notes)
        lines.push_back (std::to_string (sample) + " " + kind + " 1:" + std::to_string (note) + (std::string (kind) == "on" ? "/100" : ""));

    return lines;
}

void playOnTheStandalonesPlayer()
{
    ZuviChord2AudioProcessor processor;
    processor.setProgressionTableMaker (&zuvi::test::ownNotesTable);
    auto kept = processor.getInstrumentState();
    kept.progression.add (zuvi::test::slotOf ({ 60, 64, 67 }, 2.0));
    kept.progression.add (zuvi::test::slotOf ({ 57, 60, 64 }, 2.0));
    kept.progressionTempo = 90;   // 29400 samples a beat at 44.1 kHz
    processor.setInstrumentState (kept, false);

    RecordingWrapper wrapper (processor);
    SilentDevice device;
    juce::AudioProcessorPlayer player;
    player.setProcessor (&wrapper);
    player.audioDeviceAboutToStart (&device);

    juce::AudioBuffer<float> output (2, blockSize);
    const auto runBlocks = [&] (int count)
    {
        for (int i = 0; i < count; ++i)
        {
            output.clear();
            player.audioDeviceIOCallbackWithContext (nullptr, 0, output.getArrayOfWritePointers(), 2, blockSize, {});
        }
    };

    runBlocks (10);   // nothing plays before Play
    EXPECT_TRUE (wrapper.sent.empty());

    processor.setProgressionPlaying (true);
    runBlocks (600);   // 153600 samples: past the row's end at 4 beats (117600)
    EXPECT_EQ (processor.getProgressionPlayer().getClock(), zuvi::ProgressionPlayer::Clock::own);

    processor.setProgressionPlaying (false);
    const auto stopSample = wrapper.samplesSoFar;
    runBlocks (10);
    player.audioDeviceStopped();
    player.setProcessor (nullptr);

    const long long start = 10 * blockSize;
    std::vector<std::string> expected;

    for (const auto& part : { chordAt (start, "on", { 60, 64, 67 }),
                              chordAt (start + 2 * 29400, "off", { 60, 64, 67 }), chordAt (start + 2 * 29400, "on", { 57, 60, 64 }),
                              chordAt (start + 4 * 29400, "off", { 57, 60, 64 }), chordAt (start + 4 * 29400, "on", { 60, 64, 67 }),
                              chordAt (stopSample, "off", { 60, 64, 67 }) })
        expected.insert (expected.end(), part.begin(), part.end());

    EXPECT_EQ (wrapper.sent, expected);
    EXPECT_FALSE (processor.getProgressionPlayer().isPlaying());
}
}   // namespace progression_own_clock_test

TEST (ProgressionOwnClock, TheStandalonePlayerPlaysTheProgressionOnItsOwnClock)
{
    progression_own_clock_test::playOnTheStandalonesPlayer();
}
