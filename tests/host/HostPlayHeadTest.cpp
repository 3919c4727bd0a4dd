// The progression played in time with the host's transport, through each format's hosting: the
// host gives the instance a play head (before prepareToPlay, as hosts do) and moves it block by
// block, as JUCE's hosting then tells the plug-in (the VST3's process context, the VST2's time
// info, the LV2's time:Position objects). The host plays at 120 BPM, then at 90 with its loop on,
// wrapping back inside a chord, and stops: every chord must start at the exact sample of its beat,
// stop where the next starts, start again where the loop wraps, and stop with the transport.

#include "tests/host/HostStateWrapping.h"
#include "tests/host/HostedPluginTest.h"
#include "tests/support/MidiTestSupport.h"

#include <cmath>
#include <string>
#include <vector>

namespace zuvi::host
{

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

/** Four chords, eight beats: C major for four beats, A minor for two, F major (on channel 2) for
    one, G major for one; each with its own velocity. */
struct Chord
{
    int channel, velocity;
    std::vector<int> notes;
};

const Chord chords[] {
    { 1, 100, { 60, 64, 67 } },
    { 1, 90, { 57, 60, 64 } },
    { 2, 80, { 65, 69, 72 } },
    { 1, 70, { 67, 71, 74 } },
};

constexpr const char* progressionState = R"(<zuviChord2State version="1" progressionSync="1">
  <Progression voiceLeading="0" selected="-1">
    <Slot notes="60 64 67" channel="1" velocity="100" halfBeats="8"/>
    <Slot notes="57 60 64" channel="1" velocity="90" halfBeats="4"/>
    <Slot notes="65 69 72" channel="2" velocity="80" halfBeats="2"/>
    <Slot notes="67 71 74" channel="1" velocity="70" halfBeats="2"/>
  </Progression>
</zuviChord2State>)";

/** The host's transport: where its play head stands for the block about to run. */
class TransportPlayHead final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (playing);
        info.setPpqPosition (ppq);
        info.setBpm (bpm);
        info.setTimeSignature (TimeSignature { 4, 4 });
        info.setPpqPositionOfLastBarStart (4.0 * std::floor (ppq / 4.0));
        info.setBarCount ((juce::int64) std::floor (ppq / 4.0));
        info.setTimeInSamples (samplesAt (ppq));
        info.setTimeInSeconds ((double) samplesAt (ppq) / sampleRate);
        info.setIsLooping (looping);
        info.setLoopPoints (LoopPoints { loopStart, loopEnd });
        return info;
    }

    /** The host's tempo map: 120 BPM up to tempoChangeBeat, 90 after it. */
    static juce::int64 samplesAt (double beats)
    {
        const auto beforeChange = juce::jmin (beats, tempoChangeBeat) * sampleRate * 60.0 / 120.0;
        const auto afterChange = juce::jmax (0.0, beats - tempoChangeBeat) * sampleRate * 60.0 / 90.0;
        return (juce::int64) std::llround (beforeChange + afterChange);
    }

    static constexpr double tempoChangeBeat = 576.0 * blockSize / 24000.0;   // 12.288: a block's start
    static constexpr double loopStart = 4.0, loopEnd = 13.5;   // the loop wraps inside A minor

    bool playing = false, looping = false;
    double ppq = 0.0, bpm = 120.0;
};

/** "@<sample> on <channel>:<note>/<velocity>" and "@<sample> off <channel>:<note>", the sample
    counted from the first block. */
std::string describe (juce::int64 sample, const juce::MidiMessage& m)
{
    const auto at = "@" + std::to_string (sample) + " ";
    const auto channel = std::to_string (m.getChannel());

    if (m.isNoteOn())
        return at + "on " + channel + ":" + std::to_string (m.getNoteNumber()) + "/" + std::to_string (m.getVelocity());
    if (m.isNoteOff())
        return at + "off " + channel + ":" + std::to_string (m.getNoteNumber());

    return at + m.getDescription().toStdString();
}

/** The events of a chord's start at a sample: the chord before stops, this one starts. */
void addStart (std::vector<std::string>& events, juce::int64 sample, int chord, int chordBefore)
{
    if (chordBefore >= 0)
        for (const auto note : chords[chordBefore].notes)
            events.push_back (describe (sample, juce::MidiMessage::noteOff (chords[chordBefore].channel, note)));

    if (chord >= 0)
        for (const auto note : chords[chord].notes)
            events.push_back (describe (sample, juce::MidiMessage::noteOn (chords[chord].channel, note, (juce::uint8) chords[chord].velocity)));
}
}

class PlayHeadInHost : public HostedPluginTest
{
protected:
    void SetUp() override
    {
        HostedPluginTest::SetUp();

        if (HasFatalFailure())
            return;

        // A host hands its play head over before it prepares the instance.
        instance().setPlayHead (&transport);
        instance().prepareToPlay (sampleRate, blockSize);

        const auto state = wrapStateForHost (*plugin, juce::String (progressionState));
        instance().setStateInformation (state.getData(), (int) state.getSize());
    }

    void TearDown() override
    {
        if (plugin != nullptr && plugin->isLoaded())
        {
            instance().releaseResources();
            instance().setPlayHead (nullptr);
        }

        HostedPluginTest::TearDown();
    }

    /** Runs one block of numSamples at the transport's position, then moves the transport on. */
    void play (int numSamples)
    {
        juce::AudioBuffer<float> audio (juce::jmax (2, instance().getTotalNumOutputChannels()), numSamples);
        audio.clear();
        juce::MidiBuffer midi;
        instance().processBlock (audio, midi);

        for (const auto metadata : midi)
        {
            const auto message = metadata.getMessage();
            sounding.take (message);
            played.push_back (describe (sample + metadata.samplePosition, message));
        }

        sample += numSamples;

        if (transport.playing)
            transport.ppq += numSamples * transport.bpm / (60.0 * sampleRate);
    }

    TransportPlayHead transport;
    juce::int64 sample = 0;   // samples run since the first block
    std::vector<std::string> played;
    test::SoundingCounter sounding;
};

TEST_F (PlayHeadInHost, TheProgressionPlaysAtTheSamplesOfItsBeatsAt120And90BpmWithALoopAndStopsWithTheHost)
{
    // Stopped: a few blocks, nothing plays.
    for (int block = 0; block < 4; ++block)
        play (blockSize);

    ASSERT_EQ (played, std::vector<std::string>()) << "the transport has not started";
    const auto rollStart = sample;

    // At 120 BPM from position 0 (24000 samples a beat) up to the block where the tempo changes.
    transport.playing = true;

    while (sample - rollStart < TransportPlayHead::samplesAt (TransportPlayHead::tempoChangeBeat))
    {
        transport.ppq = (double) (sample - rollStart) / 24000.0;   // as the host counts it, exactly
        play (blockSize);
    }

    // At 90 BPM (32000 samples a beat) with the loop on: a block that reaches the loop's end is
    // cut there, and the next starts at the loop's start. Twice round, then the host stops.
    transport.bpm = 90.0;
    transport.looping = true;
    transport.ppq = TransportPlayHead::tempoChangeBeat;
    int wraps = 0;

    while (wraps < 2 || transport.ppq < 5.0)
    {
        const auto toLoopEnd = (TransportPlayHead::loopEnd - transport.ppq) * 60.0 / transport.bpm * sampleRate;
        const auto numSamples = toLoopEnd < blockSize ? (int) std::llround (toLoopEnd) : blockSize;
        play (numSamples);

        if (numSamples < blockSize)
        {
            transport.ppq = TransportPlayHead::loopStart;
            ++wraps;
        }
    }

    const auto stopSample = sample - rollStart;
    transport.playing = false;

    for (int block = 0; block < 8; ++block)
        play (blockSize);

    // The chords' starts, in samples from the roll's start: at 120 BPM beats 0, 4, 6, 7, 8 and 12;
    // at 90 BPM from beat 12.288 (sample 294912): the wrap at beat 13.5 (sample 333696) back to
    // beat 4, A minor's start, then beats 6, 7, 8, 12 and the wrap again (304000 samples later).
    struct Start
    {
        juce::int64 sample;
        int chord;
    };

    const Start starts[] {
        { 0, 0 },
        { 96000, 1 },
        { 144000, 2 },
        { 168000, 3 },
        { 192000, 0 },
        { 288000, 1 },
        { 333696, 1 },
        { 397696, 2 },
        { 429696, 3 },
        { 461696, 0 },
        { 589696, 1 },
        { 637696, 1 },
    };

    std::vector<std::string> expected;
    int before = -1;

    for (const auto& start : starts)
    {
        addStart (expected, rollStart + start.sample, start.chord, before);
        before = start.chord;
    }

    addStart (expected, rollStart + stopSample, -1, before);   // the host stops: A minor stops
    EXPECT_EQ (played, expected);
    EXPECT_EQ (sounding.sounding(), 0) << "still sounding: " << sounding.describeSounding();
}

}   // namespace zuvi::host
