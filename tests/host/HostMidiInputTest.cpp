// Keys played into the plug-in through the host's MIDI input, as a keyboard or a clip plays them:
// what each format delivers to the instrument and what comes back out of it, block by block, at
// each event's sample. In the VST3, JUCE's hosting turns controllers and pitch bend into the
// plug-in's "MIDI CC" parameters and the plug-in's wrapper turns them back into MIDI: they must
// still come out.

#include "tests/host/HostStateWrapping.h"
#include "tests/host/HostedPluginTest.h"
#include "tests/support/MidiTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zuvi::host
{

namespace
{
constexpr double sampleRate = 44100.0;
constexpr int blockSize = 512;

/** One event of a block's input, at its sample. */
struct In
{
    int sample;
    juce::MidiMessage message;
};

In key (int channel, int note, int velocity, int sample)
{
    return { sample, juce::MidiMessage::noteOn (channel, note, (juce::uint8) velocity) };
}

In keyUp (int channel, int note, int sample)
{
    return { sample, juce::MidiMessage::noteOff (channel, note, (juce::uint8) 0) };
}

In pedal (int channel, int value, int sample)
{
    return { sample, juce::MidiMessage::controllerEvent (channel, 64, value) };
}

In bend (int channel, int value, int sample)
{
    return { sample, juce::MidiMessage::pitchWheel (channel, value) };
}

/** "@<sample> on <channel>:<note>/<velocity>", "@<sample> off <channel>:<note>",
        "@<sample> cc <channel>:<controller>=<value>", "@<sample> bend <channel>:<value>". */
std::string describe (int sample, const juce::MidiMessage& m)
{
    const auto at = "@" + std::to_string (sample) + " ";
    const auto channel = std::to_string (m.getChannel());

    if (m.isNoteOn())
        return at + "on " + channel + ":" + std::to_string (m.getNoteNumber()) + "/" + std::to_string (m.getVelocity());
    if (m.isNoteOff())
        return at + "off " + channel + ":" + std::to_string (m.getNoteNumber());
    if (m.isController())
        return at + "cc " + channel + ":" + std::to_string (m.getControllerNumber()) + "=" + std::to_string (m.getControllerValue());
    if (m.isPitchWheel())
        return at + "bend " + channel + ":" + std::to_string (m.getPitchWheelValue());

    return at + m.getDescription().toStdString();
}

/** The chord's note-ons at one sample, in the given order of notes. */
std::vector<std::string> noteOns (int sample, int channel, std::initializer_list<int> notes, int velocity)
{
    std::vector<std::string> events;

    for (const auto note : notes)
        events.push_back (describe (sample, juce::MidiMessage::noteOn (channel, note, (juce::uint8) velocity)));

    return events;
}

std::vector<std::string> noteOffs (int sample, int channel, std::initializer_list<int> notes)
{
    std::vector<std::string> events;

    for (const auto note : notes)
        events.push_back (describe (sample, juce::MidiMessage::noteOff (channel, note)));

    return events;
}

std::vector<std::string> operator+ (std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}
}

class MidiInputInHost : public HostedPluginTest
{
protected:
    void SetUp() override
    {
        HostedPluginTest::SetUp();

        if (! HasFatalFailure())
            instance().prepareToPlay (sampleRate, blockSize);
    }

    void TearDown() override
    {
        if (plugin != nullptr && plugin->isLoaded())
            instance().releaseResources();

        HostedPluginTest::TearDown();
    }

    /** Gives the instance a kept state, written as the plug-in's XML, in the host's wrapping. */
    void setState (const juce::String& stateXml)
    {
        const auto state = wrapStateForHost (*plugin, stateXml);
        instance().setStateInformation (state.getData(), (int) state.getSize());
    }

    /** Runs one block with `input` as its MIDI, and returns what came out, counting what sounds. */
    std::vector<std::string> play (const std::vector<In>& input = {})
    {
        juce::AudioBuffer<float> audio (juce::jmax (2, instance().getTotalNumOutputChannels()), blockSize);
        audio.clear();
        juce::MidiBuffer midi;

        for (const auto& in : input)
            midi.addEvent (in.message, in.sample);

        instance().processBlock (audio, midi);

        std::vector<std::string> out;

        for (const auto metadata : midi)
        {
            const auto message = metadata.getMessage();
            sounding.take (message);
            out.push_back (describe (metadata.samplePosition, message));
        }

        return out;
    }

    /** Nothing sounds after everything was released, and a further block brings nothing. */
    void expectSilence()
    {
        EXPECT_EQ (sounding.sounding(), 0) << "still sounding: " << sounding.describeSounding();
        EXPECT_EQ (play(), std::vector<std::string>()) << "a block after everything was released";
    }

    test::SoundingCounter sounding;
};

TEST_F (MidiInputInHost, AKeyPlaysTheMajorChordOnItsRootAtItsSampleWithItsVelocityUntilReleased)
{
    struct Case
    {
        const char* description;
        In press, release;
        std::vector<std::string> chord, stopped;
    };

    // The default state plays "Maj" in root position, octave 0, on channel 1, whatever the
    // key's channel.
    const Case cases[] = {
        { "middle C", key (1, 60, 90, 5), keyUp (1, 60, 7), noteOns (5, 1, { 60, 64, 67 }, 90), noteOffs (7, 1, { 60, 64, 67 }) },
        { "a low D on channel 3, late in the block", key (3, 50, 64, 500), keyUp (3, 50, 0), noteOns (500, 1, { 50, 54, 57 }, 64), noteOffs (0, 1, { 50, 54, 57 }) },
        { "a loud B flat on channel 16", key (16, 70, 127, 0), keyUp (16, 70, 511), noteOns (0, 1, { 70, 74, 77 }, 127), noteOffs (511, 1, { 70, 74, 77 }) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        EXPECT_EQ (play ({ c.press }), c.chord);
        EXPECT_EQ (play(), std::vector<std::string>()) << "a block while the key is held";
        EXPECT_EQ (play ({ c.release }), c.stopped);
        expectSilence();
    }
}

TEST_F (MidiInputInHost, TwoKeysSharingANoteKeepItUntilTheLastOneIsReleased)
{
    // C major and E major share E: the second key starts it again, and it stops with the key
    // released last, in either order.
    const auto bothPressed = noteOns (0, 1, { 60, 64, 67 }, 100)
        + std::vector<std::string> { "@1 off 1:64" } + noteOns (1, 1, { 64, 68, 71 }, 90);

    EXPECT_EQ (play ({ key (1, 60, 100, 0), key (1, 64, 90, 1) }), bothPressed);
    EXPECT_EQ (play ({ keyUp (1, 60, 3) }), noteOffs (3, 1, { 60, 67 }));
    EXPECT_EQ (play ({ keyUp (1, 64, 4) }), noteOffs (4, 1, { 64, 68, 71 }));
    expectSilence();

    EXPECT_EQ (play ({ key (1, 60, 100, 0), key (1, 64, 90, 1) }), bothPressed);
    EXPECT_EQ (play ({ keyUp (1, 64, 3) }), noteOffs (3, 1, { 68, 71 }));
    EXPECT_EQ (play ({ keyUp (1, 60, 4) }), noteOffs (4, 1, { 60, 64, 67 }));
    expectSilence();
}

TEST_F (MidiInputInHost, InThruNotesPassUnchanged)
{
    setState (R"(<zuviChord2State version="1" midiIn="3"/>)");

    EXPECT_EQ (play ({ key (2, 61, 77, 3), key (9, 40, 20, 8) }),
               (std::vector<std::string> { "@3 on 2:61/77", "@8 on 9:40/20" }));
    EXPECT_EQ (play ({ keyUp (9, 40, 1), keyUp (2, 61, 2) }),
               (std::vector<std::string> { "@1 off 9:40", "@2 off 2:61" }));
    expectSilence();
}

TEST_F (MidiInputInHost, InTriadsTheWhiteKeysPlayTheDiatonicTriadsOfCMajor)
{
    setState (R"(<zuviChord2State version="1" midiIn="1"/>)");

    struct Degree
    {
        const char* name;
        int key;
        std::initializer_list<int> triad;
    };

    const Degree degrees[] = {
        { "I, C major", 60, { 60, 64, 67 } },
        { "II, D minor", 62, { 62, 65, 69 } },
        { "III, E minor", 64, { 64, 67, 71 } },
        { "IV, F major", 65, { 65, 69, 72 } },
        { "V, G major", 67, { 67, 71, 74 } },
        { "VI, A minor", 69, { 69, 72, 76 } },
        { "VII, B diminished", 71, { 71, 74, 77 } },
        { "VI an octave down", 57, { 57, 60, 64 } },
    };

    for (const auto& degree : degrees)
    {
        SCOPED_TRACE (degree.name);
        EXPECT_EQ (play ({ key (1, degree.key, 100, 10) }), noteOns (10, 1, degree.triad, 100));
        EXPECT_EQ (play ({ keyUp (1, degree.key, 20) }), noteOffs (20, 1, degree.triad));
    }

    for (const auto blackKey : { 61, 63, 66, 68, 70 })
    {
        SCOPED_TRACE ("black key " + std::to_string (blackKey));
        EXPECT_EQ (play ({ key (1, blackKey, 100, 0) }), std::vector<std::string>());
        EXPECT_EQ (play ({ keyUp (1, blackKey, 0) }), std::vector<std::string>());
    }

    expectSilence();
}

TEST_F (MidiInputInHost, TheSustainPedalAndPitchBendPassThroughAroundTheChords)
{
    struct Block
    {
        const char* description;
        std::vector<In> input;
        std::vector<std::string> notes, others;
    };

    const Block blocks[] = {
        { "the pedal down, a key, a bend",
          { pedal (1, 127, 2), key (1, 60, 90, 4), bend (1, 12000, 6) },
          noteOns (4, 1, { 60, 64, 67 }, 90),
          { "@2 cc 1:64=127", "@6 bend 1:12000" } },
        { "the bend back, the key up, the pedal up",
          { bend (1, 8192, 0), keyUp (1, 60, 9), pedal (1, 0, 30) },
          noteOffs (9, 1, { 60, 64, 67 }),
          { "@0 bend 1:8192", "@30 cc 1:64=0" } },
        { "another channel's pedal and the modulation wheel",
          { pedal (5, 100, 11), { 12, juce::MidiMessage::controllerEvent (2, 1, 42) } },
          {},
          { "@11 cc 5:64=100", "@12 cc 2:1=42" } },
    };

    const auto isNote = [] (const std::string& event)
    { return event.find (" on ") != std::string::npos || event.find (" off ") != std::string::npos; };

    for (const auto& block : blocks)
    {
        SCOPED_TRACE (block.description);
        const auto out = play (block.input);

        std::vector<std::string> notes, others;

        for (const auto& event : out)
            (isNote (event) ? notes : others).push_back (event);

        EXPECT_EQ (notes, block.notes);

        if (isVst3())
        {
            // JUCE's VST3 hosting sets the plug-in's "MIDI CC" parameters for controllers and
            // pitch bend, which reach the plug-in as the block's parameter values, at its start
            // and in no fixed order: what must come out is every one of them, in that block.
            const auto withoutSamples = [] (std::vector<std::string> events)
            {
                for (auto& e : events)
                    e = e.substr (e.find (' ') + 1);

                std::sort (events.begin(), events.end());
                return events;
            };

            EXPECT_EQ (withoutSamples (others), withoutSamples (block.others));
        }
        else
        {
            EXPECT_EQ (others, block.others);

            // In place among the notes: the whole block in order of samples.
            EXPECT_TRUE (std::is_sorted (out.begin(), out.end(), [] (const std::string& a, const std::string& b)
                                         { return std::stoi (a.substr (1)) < std::stoi (b.substr (1)); }));
        }
    }

    expectSilence();
}

}   // namespace zuvi::host
