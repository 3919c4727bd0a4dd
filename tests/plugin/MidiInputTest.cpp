// The MIDI input as the processor plays it, with the chord voicer the plug-in entry gives it: what
// each "MIDI In" choice makes of keys, pedals and the rest, and that no note is left sounding
// whatever happens while keys are held.

#include "plugin/ZuviChord2AudioProcessor.h"
#include "tests/support/MidiAlternationChecker.h"
#include "tests/support/MidiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>

using namespace zuvi::test;

// Named, not anonymous: the test files of a folder are compiled in batches.
namespace midi_input_test
{
using zuvi::InstrumentState;
using zuvi::MidiInMode;

// Sample positions given to key(), keyUp() and event() must lie in 0..63. The expected times
// further down also count in blocks of this length.
constexpr int blockSize = 64;

/** One event of the input, at its sample of the block. */
struct In
{
    int sample;
    juce::MidiMessage message;
};

// JUCE reads a note-on of velocity 0 as a note-off, so key (channel, note, 0) makes a release, not
// a press. Some cases below use it for that.
In key (int channel, int note, int velocity, int sample = 0)
{
    return { sample, juce::MidiMessage::noteOn (channel, note, (juce::uint8) velocity) };
}

// The sample comes before the velocity here, the reverse of key(): keyUp (5, 61, 2, 40) is a
// release at sample 2 with release velocity 40, while key (5, 61, 33, 4) is a press of velocity 33
// at sample 4.
In keyUp (int channel, int note, int sample = 0, int velocity = 0)
{
    return { sample, juce::MidiMessage::noteOff (channel, note, (juce::uint8) velocity) };
}

In event (const juce::MidiMessage& message, int sample = 0) { return { sample, message }; }

/** The processor as the plug-in entry makes it, with a kept state to change, and what its
        blocks sent, as "<block>@<sample> <event>". */
struct Player
{
    // createPluginFilter() returns a base class pointer that the caller owns, which the unique_ptr
    // takes over. If the cast failed, the pointer would be null and the constructor's next call
    // would crash.
    Player()
        : processor (dynamic_cast<ZuviChord2AudioProcessor*> (createPluginFilter()))
    {
        // The rate and block size are set before prepareToPlay, as a host wrapper does, so that
        // the processor's own getters already agree with the arguments it is prepared with.
        processor->setRateAndBufferSizeDetails (48000.0, blockSize);
        processor->prepareToPlay (48000.0, blockSize);
    }

    // Edits add up: the edit works on the kept state and the whole of it is then handed to the
    // processor. A state given to the processor by another way must be copied into the member too,
    // or the next change() puts the old one back.
    void change (const std::function<void (InstrumentState&)>& edit)
    {
        edit (state);
        processor->setInstrumentState (state, false);
    }

    // Going through change() keeps the panels and slots set so far, so a case can call this before
    // or after its other edits.
    void setMode (MidiInMode mode)
    {
        change ([mode] (InstrumentState& s)
                { s.midiIn = (int) mode; });
    }

    InstrumentState::Panel& panel() { return state.panels[(size_t) state.getPlayingPanel()]; }

    // Plays one block and appends what came out to sent. Calling it without input still lets a
    // block pass, which queued output needs in order to go out.
    void run (const std::vector<In>& input = {})
    {
        juce::AudioBuffer<float> audio (2, blockSize);
        juce::MidiBuffer midi;

        for (const auto& in : input)
            midi.addEvent (in.message, in.sample);

        // The buffer is input and output at once: after this call it holds what the processor sent
        // in place of the events put in.
        processor->processBlock (audio, midi);

        for (const auto metadata : midi)
            sent.push_back (std::to_string (block) + "@" + std::to_string (metadata.samplePosition) + " "
                            + describe (metadata.getMessage()));

        // Counted after the output is labelled, so the first block is 0 and the member then holds
        // the label of the next one. Tests that name times or wait for a block rely on this.
        ++block;
    }

    std::unique_ptr<ZuviChord2AudioProcessor> processor;
    // The test's own copy of the state, starting from the defaults: a major chord on channel 1, so
    // that key 60 gives 60, 64 and 67.
    InstrumentState state;
    // Grows over the whole life of the player, across all its blocks, unless a test clears it.
    std::vector<std::string> sent;
    int block = 0;
};

/** A slot of the progression: its notes, channel and (unheard from the keys) velocity. */
zuvi::ProgressionSlot slot (std::vector<int> notes, int channel = 1, int velocity = 100)
{
    zuvi::ProgressionSlot made;
    made.notes = juce::Array<int> (notes.data(), (int) notes.size());
    made.midiChannel = channel;
    made.velocity = velocity;
    return made;
}

/** The choice Progression, with these slots. */
void playProgression (Player& p, std::vector<zuvi::ProgressionSlot> slots)
{
    // The choice and the slots go over in one change, so no block can see the new choice with the
    // old slots. The edit runs inside change(), before it returns, so capturing slots by reference
    // and moving from it is sound.
    p.change ([&slots] (InstrumentState& s)
              {
                  s.midiIn = (int) MidiInMode::progression;
                  s.progression.slots = std::move (slots); });
}

// One session and the whole of its output. The comparison covers the full list in order, so a
// message too many, or one in the wrong place, fails just as a missing one does.
struct Case
{
    const char* description;
    std::function<void (Player&)> play;
    std::vector<std::string> expected;
};

// Every case gets a new Player, so block numbers start at 0 again and no key, note or setting
// carries over from the case before.
void runCases (const std::vector<Case>& cases)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        Player player;
        c.play (player);
        // EXPECT rather than ASSERT, so a failing case does not keep the later ones from running;
        // the trace names the case.
        EXPECT_EQ (player.sent, c.expected);
    }
}
}   // namespace midi_input_test

using namespace midi_input_test;

//==============================================================================
TEST (MidiInput, ChordPlaysThePanelsChordRootedOnTheKey)
{
    runCases ({
        { "a key plays the chord on its own pitch, at its sample, with its velocity",
          [] (Player& p)
          {
              p.run ({ key (1, 60, 90, 5) });
              p.run ({ keyUp (1, 60, 7) });
          },
          { "0@5 on 1:60/90", "0@5 on 1:64/90", "0@5 on 1:67/90", "1@7 off 1:60", "1@7 off 1:64", "1@7 off 1:67" } },

        { "the key's octave is the register; the panel's octave, inversion and channel apply",
          [] (Player& p)
          {
              // The chord on 74 is 74, 78, 81. An octave down makes it 62, 66, 69, and the first
              // inversion moves the third and fifth under the root: 62, 54, 57. The root is still
              // sent first.
              p.change ([] (InstrumentState& s)
                        { s.panels[0].octaveOffset = -1; s.panels[0].inversion = 1; s.panels[0].midiChannel = 3; });
              p.run ({ key (1, 74, 100) });   // D4, an octave down: D3 with the third and fifth below
              p.run ({ keyUp (1, 74) });
          },
          { "0@0 on 3:62/100", "0@0 on 3:54/100", "0@0 on 3:57/100", "1@0 off 3:62", "1@0 off 3:54", "1@0 off 3:57" } },

        { "keys of every channel play on the panel's channel",
          [] (Player& p)
          {
              p.change ([] (InstrumentState& s)
                        { s.panels[0].chordType = "min"; });
              // The chords are 48, 51, 55 and 55, 58, 62, so both hold note 55. The second press
              // stops and restarts it at its own velocity.
              p.run ({ key (16, 48, 64), key (7, 55, 80, 3) });
              // Key 55 goes up first, but 55 keeps sounding because the chord of key 48 still
              // holds it. It stops one sample later, with that chord.
              p.run ({ keyUp (7, 55), keyUp (16, 48, 1) });
          },
          { "0@0 on 1:48/64", "0@0 on 1:51/64", "0@0 on 1:55/64",
            "0@3 off 1:55", "0@3 on 1:55/80", "0@3 on 1:58/80", "0@3 on 1:62/80",
            "1@0 off 1:58", "1@0 off 1:62", "1@1 off 1:48", "1@1 off 1:51", "1@1 off 1:55" } },

        { "a seventh chord from the panel's list",
          [] (Player& p)
          {
              p.change ([] (InstrumentState& s)
                        { s.panels[0].chordType = juce::String::fromUTF8 ("m7"); });
              p.run ({ key (1, 57, 70) });
              p.run ({ keyUp (1, 57) });
          },
          { "0@0 on 1:57/70", "0@0 on 1:60/70", "0@0 on 1:64/70", "0@0 on 1:67/70",
            "1@0 off 1:57", "1@0 off 1:60", "1@0 off 1:64", "1@0 off 1:67" } },

        { "notes outside 0..127 are left out, the others play",
          [] (Player& p)
          {
              // 129 is above the MIDI range and is dropped by itself, leaving 122 and 126.
              p.run ({ key (1, 122, 100) });   // 122, 126 and 129
              p.change ([] (InstrumentState& s)
                        { s.panels[0].inversion = 1; });
              // The chord 3, 7, 10 has its upper two notes moved an octave down to -5 and -2, so
              // just the root is left to play.
              p.run ({ key (1, 3, 100) });   // 3, -5 and -2
              // Key 122 was pressed before the inversion changed. Its release still stops 122 and
              // 126, the notes its press sent.
              p.run ({ keyUp (1, 122), keyUp (1, 3) });
          },
          { "0@0 on 1:122/100", "0@0 on 1:126/100", "1@0 on 1:3/100", "2@0 off 1:122", "2@0 off 1:126", "2@0 off 1:3" } },

        { "the chord \"---\" plays nothing, and its release stops nothing",
          [] (Player& p)
          {
              p.change ([] (InstrumentState& s)
                        { s.panels[0].chordType = "---"; });
              p.run ({ key (1, 60, 100) });
              p.run ({ keyUp (1, 60) });
          },
          {} },
    });
}

TEST (MidiInput, TriadsAndSeventhsPlayTheDegreesOfThePanelsKey)
{
    runCases ({
        { "the white keys of C major: I to VII; a black key plays nothing",
          [] (Player& p)
          {
              p.setMode (MidiInMode::triads);
              // The chord on 64 is 64, 67, 71, and the first key already sounds 64 and 67. Those
              // two are stopped and started again at sample 2, while 71 simply starts. Key 61 is
              // black and adds nothing.
              p.run ({ key (1, 60, 100), key (1, 62, 100, 1), key (1, 64, 100, 2), key (1, 61, 100, 3) });
              // Releasing 60 stops that note alone, since key 64 still holds 64 and 67. They go
              // with its own release, after the chord of key 62.
              p.run ({ keyUp (1, 60), keyUp (1, 62), keyUp (1, 64), keyUp (1, 61) });
              p.run ({ key (1, 65, 100), key (1, 67, 100, 1), key (1, 69, 100, 2), key (1, 71, 100, 3) });
              // The same sharing again: F and G each stop one note, because A holds 69 and 72 and
              // B holds 71 and 74. The last two releases stop the rest.
              p.run ({ keyUp (1, 65), keyUp (1, 67), keyUp (1, 69), keyUp (1, 71) });
          },
          { "0@0 on 1:60/100", "0@0 on 1:64/100", "0@0 on 1:67/100",
            "0@1 on 1:62/100", "0@1 on 1:65/100", "0@1 on 1:69/100",
            "0@2 off 1:64", "0@2 on 1:64/100", "0@2 off 1:67", "0@2 on 1:67/100", "0@2 on 1:71/100",
            "1@0 off 1:60", "1@0 off 1:62", "1@0 off 1:65", "1@0 off 1:69", "1@0 off 1:64", "1@0 off 1:67", "1@0 off 1:71",
            "2@0 on 1:65/100", "2@0 on 1:69/100", "2@0 on 1:72/100",
            "2@1 on 1:67/100", "2@1 on 1:71/100", "2@1 on 1:74/100",
            "2@2 off 1:69", "2@2 on 1:69/100", "2@2 off 1:72", "2@2 on 1:72/100", "2@2 on 1:76/100",
            "2@3 off 1:71", "2@3 on 1:71/100", "2@3 off 1:74", "2@3 on 1:74/100", "2@3 on 1:77/100",
            "3@0 off 1:65", "3@0 off 1:67", "3@0 off 1:69", "3@0 off 1:72", "3@0 off 1:76", "3@0 off 1:71", "3@0 off 1:74", "3@0 off 1:77" } },

        { "G major: D plays II, A minor, in the octave of the key played",
          [] (Player& p)
          {
              p.setMode (MidiInMode::triads);
              p.change ([] (InstrumentState& s)
                        { s.panels[0].mainKey = 67; });
              // The octave starts at 60, G adds 7 and the second degree 2, so the root is 69,
              // above the key pressed. It is not folded back to lie near the key.
              p.run ({ key (1, 62, 100) });
              p.run ({ keyUp (1, 62) });
          },
          { "0@0 on 1:69/100", "0@0 on 1:72/100", "0@0 on 1:76/100", "1@0 off 1:69", "1@0 off 1:72", "1@0 off 1:76" } },

        { "F sharp major: C plays I, F sharp major; B plays VII, E sharp diminished",
          [] (Player& p)
          {
              p.setMode (MidiInMode::triads);
              p.change ([] (InstrumentState& s)
                        { s.panels[0].mainKey = 66; });
              p.run ({ key (1, 48, 100), key (1, 59, 100, 1) });
              p.run ({ keyUp (1, 48), keyUp (1, 59) });
          },
          { "0@0 on 1:54/100", "0@0 on 1:58/100", "0@0 on 1:61/100",
            "0@1 on 1:65/100", "0@1 on 1:68/100", "0@1 on 1:71/100",
            "1@0 off 1:54", "1@0 off 1:58", "1@0 off 1:61", "1@0 off 1:65", "1@0 off 1:68", "1@0 off 1:71" } },

        { "E flat major, sevenths: G plays V, B flat 7; F plays IV, A flat major seventh",
          [] (Player& p)
          {
              p.setMode (MidiInMode::sevenths);
              p.change ([] (InstrumentState& s)
                        { s.panels[0].mainKey = 63; });
              // Key 55 is G, the fifth degree: 48 + 3 + 7 = 58. In the next block key 53 is F, the
              // fourth: 48 + 3 + 5 = 56.
              p.run ({ key (1, 55, 100) });
              p.run ({ keyUp (1, 55), key (1, 53, 90, 2) });
              p.run ({ keyUp (1, 53) });
          },
          { "0@0 on 1:58/100", "0@0 on 1:62/100", "0@0 on 1:65/100", "0@0 on 1:68/100",
            "1@0 off 1:58", "1@0 off 1:62", "1@0 off 1:65", "1@0 off 1:68",
            "1@2 on 1:56/90", "1@2 on 1:60/90", "1@2 on 1:63/90", "1@2 on 1:67/90",
            "2@0 off 1:56", "2@0 off 1:60", "2@0 off 1:63", "2@0 off 1:67" } },

        { "C major, sevenths: B plays VII, B half-diminished, with the panel's inversion",
          [] (Player& p)
          {
              p.setMode (MidiInMode::sevenths);
              p.run ({ key (1, 71, 100) });
              p.run ({ keyUp (1, 71) });
          },
          { "0@0 on 1:71/100", "0@0 on 1:74/100", "0@0 on 1:77/100", "0@0 on 1:81/100",
            "1@0 off 1:71", "1@0 off 1:74", "1@0 off 1:77", "1@0 off 1:81" } },
    });
}

TEST (MidiInput, ThruPassesNotesAndOffIgnoresEverything)
{
    runCases ({
        { "thru: notes unchanged, on their own channel, with their velocities",
          [] (Player& p)
          {
              p.setMode (MidiInMode::thru);
              // Channel 16, note 0 and velocity 127 are ends of their ranges, so a slip by one in
              // the pass-through would show.
              p.run ({ key (5, 61, 33, 4), key (16, 0, 127, 9) });
              p.run ({ keyUp (5, 61, 2, 40), key (16, 0, 0, 3) });   // velocity 0: a release
          },
          { "0@4 on 5:61/33", "0@9 on 16:0/127", "1@2 off 5:61", "1@3 off 16:0" } },

        { "off: no key plays, nothing passes",
          [] (Player& p)
          {
              p.setMode (MidiInMode::off);
              // The pedal, the pitch wheel and even all-notes-off are swallowed here, whereas the
              // other choices pass them on.
              p.run ({ key (1, 60, 100), event (juce::MidiMessage::controllerEvent (1, 64, 127), 1),
                       event (juce::MidiMessage::pitchWheel (1, 100), 2), event (juce::MidiMessage::allNotesOff (1), 3) });
              p.run ({ keyUp (1, 60) });
          },
          {} },

        { "off after chord: a key held from before still stops what it started",
          [] (Player& p)
          {
              p.run ({ key (1, 60, 100) });
              // Switching to off sends nothing by itself. The notes end with the key's release,
              // which is still matched to its press although no new press would play.
              p.setMode (MidiInMode::off);
              p.run ({ keyUp (1, 60) });
          },
          { "0@0 on 1:60/100", "0@0 on 1:64/100", "0@0 on 1:67/100", "1@0 off 1:60", "1@0 off 1:64", "1@0 off 1:67" } },
    });
}

TEST (MidiInput, ProgressionKeysPlayTheSlotsInOrderWithTheKeysVelocity)
{
    const auto threeSlots = [] (Player& p)
    {
        // The slots' velocity of 20 differs from every key velocity used below, so a slot velocity
        // reaching the output would fail the case.
        playProgression (p, { slot ({ 60, 64, 67 }, 1, 20), slot ({ 57, 60, 64 }, 2, 20), slot ({ 65, 69, 72 }, 16, 20) });
    };

    runCases ({
        { "C3, D3 and E3 play the first three slots at their samples, on the slots' channels, with the keys' velocities",
          [threeSlots] (Player& p)
          {
              threeSlots (p);
              p.run ({ key (1, 60, 90, 5), key (3, 62, 40, 6), key (1, 64, 127, 7) });
              // The first release is for note 62 on channel 1, but that key was pressed on channel
              // 3. A held key is known by channel and note together, so this sends nothing and the
              // release at sample 3 stops the chord.
              p.run ({ keyUp (1, 62, 1), keyUp (1, 60, 2), keyUp (3, 62, 3), keyUp (1, 64, 4) });
          },
          { "0@5 on 1:60/90", "0@5 on 1:64/90", "0@5 on 1:67/90",
            "0@6 on 2:57/40", "0@6 on 2:60/40", "0@6 on 2:64/40",
            "0@7 on 16:65/127", "0@7 on 16:69/127", "0@7 on 16:72/127",
            "1@2 off 1:60", "1@2 off 1:64", "1@2 off 1:67", "1@3 off 2:57", "1@3 off 2:60", "1@3 off 2:64",
            "1@4 off 16:65", "1@4 off 16:69", "1@4 off 16:72" } },

        { "black keys, keys below C3 and white keys beyond the last slot play nothing",
          [threeSlots] (Player& p)
          {
              threeSlots (p);
              // 61 and 63 are black, 59 and 48 lie below the first slot's key, and 65 and 72 are
              // the fourth and eighth white keys, with three slots filled.
              p.run ({ key (1, 61, 100), key (1, 63, 100), key (1, 59, 100), key (1, 48, 100), key (1, 65, 100), key (1, 72, 100) });
              p.run ({ keyUp (1, 61), keyUp (1, 63), keyUp (1, 59), keyUp (1, 48), keyUp (1, 65), keyUp (1, 72) });
          },
          {} },

        { "the eighth slot is C4 and the sixteenth D5; E5 has no slot",
          [] (Player& p)
          {
              std::vector<zuvi::ProgressionSlot> slots;

              // Slot i holds the single note 40 + i on channel 1 + i, so one output message tells
              // which slot played.
              for (int i = 0; i < zuvi::Progression::maxSlots; ++i)
                  slots.push_back (slot ({ 40 + i }, 1 + i));

              playProgression (p, slots);
              // Counting white keys from 60, key 72 has index 7 and plays note 47 on channel 8.
              // Key 86 is two octaves and one step up, index 15, and plays 55 on channel 16. Key
              // 88 would be index 16, past the end.
              p.run ({ key (1, 72, 100), key (1, 86, 100, 1), key (1, 88, 100, 2) });
              p.run ({ keyUp (1, 72), keyUp (1, 86), keyUp (1, 88) });
          },
          { "0@0 on 8:47/100", "0@1 on 16:55/100", "1@0 off 8:47", "1@0 off 16:55" } },

        { "an empty progression: no key plays",
          [] (Player& p)
          {
              playProgression (p, {});
              p.run ({ key (1, 60, 100), key (1, 62, 100) });
              p.run ({ keyUp (1, 60), keyUp (1, 62) });
          },
          {} },

        { "two slots sharing a note on one channel: the note stays until both keys let go",
          [] (Player& p)
          {
              playProgression (p, { slot ({ 60, 64, 67 }), slot ({ 64, 67, 71 }) });
              // Notes 64 and 67 are in both slots on channel 1. The second press restarts them at
              // velocity 80, and from then on both keys hold them.
              p.run ({ key (1, 60, 100), key (1, 62, 80, 1) });
              p.run ({ keyUp (1, 60) });
              p.run ({ keyUp (1, 62) });
          },
          { "0@0 on 1:60/100", "0@0 on 1:64/100", "0@0 on 1:67/100",
            "0@1 off 1:64", "0@1 on 1:64/80", "0@1 off 1:67", "0@1 on 1:67/80", "0@1 on 1:71/80",
            "1@0 off 1:60", "2@0 off 1:64", "2@0 off 1:67", "2@0 off 1:71" } },

        { "a key held while its slot is edited, removed or the choice changes stops what it started",
          [threeSlots] (Player& p)
          {
              threeSlots (p);
              p.run ({ key (1, 60, 100), key (1, 62, 100, 1) });
              // Both held keys lose their slot's contents in one edit: the first slot gets other
              // notes, the second is erased. The releases that follow must still stop the old
              // notes, the second of them on channel 2.
              p.change ([] (InstrumentState& s)
                        { s.progression.slots[0].notes = { 61, 65, 68 }; s.progression.slots.erase (s.progression.slots.begin() + 1); });
              p.run ({ keyUp (1, 60) });
              p.setMode (MidiInMode::chord);
              p.run ({ keyUp (1, 62) });
              p.setMode (MidiInMode::progression);
              // A new press takes the edited slot, 61, 65, 68, which shows that the edit did
              // arrive and only the held keys kept their old notes.
              p.run ({ key (1, 60, 70) });
              p.run ({ keyUp (1, 60) });
          },
          { "0@0 on 1:60/100", "0@0 on 1:64/100", "0@0 on 1:67/100", "0@1 on 2:57/100", "0@1 on 2:60/100", "0@1 on 2:64/100",
            "1@0 off 1:60", "1@0 off 1:64", "1@0 off 1:67", "2@0 off 2:57", "2@0 off 2:60", "2@0 off 2:64",
            "3@0 on 1:61/70", "3@0 on 1:65/70", "3@0 on 1:68/70", "4@0 off 1:61", "4@0 off 1:65", "4@0 off 1:68" } },

        { "a slot whose channel is not the panel's: the key's chord goes to the slot's",
          [] (Player& p)
          {
              // Channel 9 on the panel makes the two sources differ, so the 3 in the output can
              // only come from the slot.
              p.change ([] (InstrumentState& s)
                        { s.panels[0].midiChannel = 9; });
              playProgression (p, { slot ({ 50 }, 3) });
              p.run ({ key (1, 60, 100) });
              p.run ({ keyUp (1, 60) });
          },
          { "0@0 on 3:50/100", "1@0 off 3:50" } },
    });
}

TEST (MidiInput, EverythingElsePassesInItsPlace)
{
    // Data bytes alone: createSysExMessage adds the start and end bytes, and the expected "sysex
    // 4" counts these four.
    const juce::uint8 sysex[] { 0x7e, 0x7f, 0x06, 0x01 };

    // Off is left out because it passes nothing.
    for (const auto mode : { MidiInMode::chord, MidiInMode::triads, MidiInMode::sevenths, MidiInMode::thru, MidiInMode::progression })
    {
        SCOPED_TRACE ((int) mode);
        Player p;
        p.setMode (mode);

        if (mode == MidiInMode::progression)
            playProgression (p, { slot ({ 60, 64, 67 }) });

        // The key and the pitch wheel share sample 2. JUCE keeps events of one sample in the order
        // they were added, so the key comes first in the input and must do so in the output.
        p.run ({ event (juce::MidiMessage::controllerEvent (1, 64, 127), 0), key (1, 60, 100, 2),
                 event (juce::MidiMessage::pitchWheel (2, 12000), 2), event (juce::MidiMessage::channelPressureChange (1, 50), 3),
                 event (juce::MidiMessage::aftertouchChange (1, 60, 20), 3), event (juce::MidiMessage::programChange (4, 9), 4),
                 event (juce::MidiMessage::createSysExMessage (sysex, 4), 5), event (juce::MidiMessage::controllerEvent (1, 64, 0), 6) });

        std::vector<std::string> others;

        // The key's notes differ from mode to mode, such as one in thru and four in sevenths, so
        // they are taken out and one expected list serves every mode.
        for (const auto& s : p.sent)
            if (s.find (" on ") == std::string::npos && s.find (" off ") == std::string::npos)
                others.push_back (s);

        EXPECT_EQ (others, (std::vector<std::string> { "0@0 cc 1:64=127", "0@2 bend 2:12000", "0@3 pressure 1:50", "0@3 touch 1:60=20", "0@4 program 4:9", "0@5 sysex 4", "0@6 cc 1:64=0" }));

        // The key's notes go out at its own sample, after the pedal and before the bend.
        ASSERT_GE (p.sent.size(), 3u);
        // Index 0 is the pedal change, so index 1 must be the first note of the key. The size
        // check before it guards this access.
        EXPECT_EQ (p.sent[1].substr (0, 7), "0@2 on ");
    }
}

TEST (MidiInput, EveryNoteStopsWhenItsLastHolderLetsGo)
{
    runCases ({
        { "two keys sharing a note, the first released first: the shared note stays",
          [] (Player& p)
          {
              p.run ({ key (1, 60, 100), key (1, 64, 90, 1) });   // C E G and E G# B share E
              // Key 64 still holds note 64, so only 60 and 67 stop.
              p.run ({ keyUp (1, 60) });
              p.run ({ keyUp (1, 64) });
          },
          { "0@0 on 1:60/100", "0@0 on 1:64/100", "0@0 on 1:67/100",
            "0@1 off 1:64", "0@1 on 1:64/90", "0@1 on 1:68/90", "0@1 on 1:71/90",
            "1@0 off 1:60", "1@0 off 1:67", "2@0 off 1:64", "2@0 off 1:68", "2@0 off 1:71" } },

        { "the same keys, the second released first",
          [] (Player& p)
          {
              p.run ({ key (1, 60, 100), key (1, 64, 90, 1) });
              // Now the later key goes first: 68 and 71 stop, while 64 stays for the first key,
              // still sounding from the restart at velocity 90.
              p.run ({ keyUp (1, 64) });
              p.run ({ keyUp (1, 60) });
          },
          { "0@0 on 1:60/100", "0@0 on 1:64/100", "0@0 on 1:67/100",
            "0@1 off 1:64", "0@1 on 1:64/90", "0@1 on 1:68/90", "0@1 on 1:71/90",
            "1@0 off 1:68", "1@0 off 1:71", "2@0 off 1:60", "2@0 off 1:64", "2@0 off 1:67" } },

        { "a key and the window's chord share notes: each release keeps the other's",
          [] (Player& p)
          {
              for (const auto note : { 60, 64, 67 })
                  p.processor->addMessage (juce::MidiMessage::noteOn (1, note, (juce::uint8) 80));

              // The window's chord must have gone out before the key is pressed, so it gets a
              // block of its own. Its notes leave one sample apart, as the expected positions 0, 1
              // and 2 show.
              p.run();
              p.run ({ key (1, 60, 100) });
              // Nothing goes out in block 2: the window still holds all three notes, and they stop
              // only in block 3 after its own note-offs.
              p.run ({ keyUp (1, 60) });

              for (const auto note : { 60, 64, 67 })
                  p.processor->addNoteOffIfSounding (1, note, 80);

              p.run();
          },
          { "0@0 on 1:60/80", "0@1 on 1:64/80", "0@2 on 1:67/80",
            "1@0 off 1:60", "1@0 on 1:60/100", "1@0 off 1:64", "1@0 on 1:64/100", "1@0 off 1:67", "1@0 on 1:67/100",
            "3@0 off 1:60", "3@1 off 1:64", "3@2 off 1:67" } },

        { "a key pressed twice without a release stops the first chord before the second",
          [] (Player& p)
          {
              // A second press of a held key replaces the first instead of stacking on it. One
              // release therefore ends the chord, and the further one sends nothing.
              p.run ({ key (1, 60, 100), key (1, 60, 50, 8) });
              p.run ({ keyUp (1, 60) });
              p.run ({ keyUp (1, 60) });
          },
          { "0@0 on 1:60/100", "0@0 on 1:64/100", "0@0 on 1:67/100",
            "0@8 off 1:60", "0@8 off 1:64", "0@8 off 1:67", "0@8 on 1:60/50", "0@8 on 1:64/50", "0@8 on 1:67/50",
            "1@0 off 1:60", "1@0 off 1:64", "1@0 off 1:67" } },

        { "a release that no press started, and a note-on of velocity 0 without one, send nothing",
          [] (Player& p)
          {
              // Tried in chord mode and again in thru, because a release without a press is held
              // back even where notes otherwise pass unchanged.
              p.run ({ keyUp (1, 60), key (2, 61, 0, 1) });
              p.setMode (MidiInMode::thru);
              p.run ({ keyUp (1, 60), key (2, 61, 0, 1) });
          },
          {} },
    });
}

TEST (MidiInput, AReleaseStopsWhatItsPressStartedWhateverChangedMeanwhile)
{
    struct Change
    {
        const char* description;
        std::function<void (InstrumentState&)> edit;
    };

    const Change changes[] = {
        { "the chord type", [] (InstrumentState& s)
          { s.panels[0].chordType = "min"; } },
        { "the key", [] (InstrumentState& s)
          { s.panels[0].mainKey = 62; } },
        { "the octave", [] (InstrumentState& s)
          { s.panels[0].octaveOffset = 2; } },
        { "the inversion", [] (InstrumentState& s)
          { s.panels[0].inversion = 3; } },
        { "the channel", [] (InstrumentState& s)
          { s.panels[0].midiChannel = 9; } },
        { "the MIDI In choice", [] (InstrumentState& s)
          { s.midiIn = (int) MidiInMode::thru; } },
        { "the playing panel", [] (InstrumentState& s)
          { s.mode = 1; s.panels[1].chordType = "aug"; } },
        { "a state loaded", [] (InstrumentState& s)
          { s = {}; s.panels[0].chordType = "sus4"; s.midiIn = (int) MidiInMode::sevenths; } },
    };

    for (const auto& c : changes)
    {
        SCOPED_TRACE (c.description);
        Player p;
        p.run ({ key (1, 60, 100) });
        p.change (c.edit);
        p.run ({ keyUp (1, 60) });

        // The same list for every change, since the release must follow what was sent and not the
        // current settings. Working it out anew after the change to "min" would stop 63 instead of
        // 64 and leave 64 sounding.
        EXPECT_EQ (p.sent, (std::vector<std::string> { "0@0 on 1:60/100", "0@0 on 1:64/100", "0@0 on 1:67/100", "1@0 off 1:60", "1@0 off 1:64", "1@0 off 1:67" }));
    }

    // A state loaded through the host's state call, likewise.
    Player p;
    p.run ({ key (1, 60, 100) });
    InstrumentState loaded;
    loaded.panels[0].chordType = "dim";
    juce::MemoryBlock stored;
    loaded.writeTo (stored);
    p.processor->setStateInformation (stored.getData(), (int) stored.getSize());
    // The release ends the old major chord and the press one sample later plays 72, 75, 78. The
    // diminished chord proves that the loaded state was already in force when the old notes were
    // stopped.
    p.run ({ keyUp (1, 60), key (1, 72, 100, 1) });
    EXPECT_EQ (p.sent, (std::vector<std::string> { "0@0 on 1:60/100", "0@0 on 1:64/100", "0@0 on 1:67/100", "1@0 off 1:60", "1@0 off 1:64", "1@0 off 1:67", "1@1 on 1:72/100", "1@1 on 1:75/100", "1@1 on 1:78/100" }));
}

TEST (MidiInput, ControllersThatStopEverythingAndTheProcessorsOwnStops)
{
    runCases ({
        { "controller 123 at the input stops what the keys started and passes on",
          [] (Player& p)
          {
              p.run ({ key (1, 60, 100), key (3, 50, 100, 1) });
              // The controller comes on channel 2 while the keys are down on 1 and 3, and both
              // chords stop all the same. The note-offs go out ahead of the controller, at its
              // sample.
              p.run ({ event (juce::MidiMessage::allNotesOff (2), 4) });
              // Both keys were let go by the controller, so their real releases find nothing held
              // and send nothing.
              p.run ({ keyUp (1, 60), keyUp (3, 50) });
          },
          { "0@0 on 1:60/100", "0@0 on 1:64/100", "0@0 on 1:67/100", "0@1 on 1:50/100", "0@1 on 1:54/100", "0@1 on 1:57/100",
            "1@4 off 1:60", "1@4 off 1:64", "1@4 off 1:67", "1@4 off 1:50", "1@4 off 1:54", "1@4 off 1:57", "1@4 cc 2:123=0" } },

        { "controller 120 likewise, in thru",
          [] (Player& p)
          {
              p.setMode (MidiInMode::thru);
              p.run ({ key (1, 60, 100) });
              p.run ({ event (juce::MidiMessage::allSoundOff (1), 0) });
              p.run ({ keyUp (1, 60) });
          },
          { "0@0 on 1:60/100", "1@0 off 1:60", "1@0 cc 1:120=0" } },

        { "the host stopped processing while keys sounded: the first block after stops them",
          [] (Player& p)
          {
              p.run ({ key (1, 60, 100) });
              p.processor->releaseResources();
              p.processor->prepareToPlay (48000.0, blockSize);
              // An empty block, so the note-offs in it can only come from the restart. The release
              // after it must not send them a second time.
              p.run();
              p.run ({ keyUp (1, 60) });
          },
          { "0@0 on 1:60/100", "0@0 on 1:64/100", "0@0 on 1:67/100", "1@0 off 1:60", "1@0 off 1:64", "1@0 off 1:67" } },
    });

    // The all-notes-off burst clears everything: a key's release after it sends nothing.
    Player p;
    p.run ({ key (1, 60, 100) });
    p.processor->requestAllNotesOff();

    // Empty blocks up to number 4 give the burst time to go out.
    while (p.block < 4)
        p.run();

    // The burst's own messages are of no interest here. After clearing, anything in the list comes
    // from the late release.
    p.sent.clear();
    p.run ({ keyUp (1, 60) });
    EXPECT_TRUE (p.sent.empty());
    EXPECT_EQ (p.processor->getOutputGate().getNumSoundingNotes(), 0);
}

TEST (MidiInput, ABlockBeyondTheEventLimitCarriesTheRestOverInOrder)
{
    // Every key of every channel passed through, and ten pedal changes after them: 2058 events,
    // of which a block takes 2048; the rest go out first in the next block, at sample 0, in the
    // order they came.
    Player p;
    p.setMode (MidiInMode::thru);
    std::vector<In> input;
    std::vector<std::string> expected;

    // 16 * 128 = 2048 presses, as many events as one block takes. The velocity stays within
    // 1..127, since 0 would turn a press into a release, and samples 0 to 60 rise with the channel
    // so that the input is in time order.
    for (int channel = 1; channel <= 16; ++channel)
        for (int note = 0; note < 128; ++note)
            input.push_back (key (channel, note, 1 + note % 127, (channel - 1) * 4));

    // At sample 63, behind all the notes, so these ten are the events that do not fit.
    for (int i = 0; i < 10; ++i)
        input.push_back (event (juce::MidiMessage::controllerEvent (1, 64, i * 10), 63));

    p.run (input);
    p.run();

    for (size_t i = 0; i < input.size(); ++i)
    {
        // Input 2047 is the last to fit and keeps its time, "0@60 on 16:127/1". Input 2048 is the
        // first pedal change and moves to "1@0 cc 1:64=0".
        const auto inFirstBlock = i < (size_t) zuvi::OutputNoteGate::maxEventsPerBlock;
        expected.push_back ((inFirstBlock ? "0@" + std::to_string (input[i].sample) : std::string ("1@0")) + " "
                            + describe (input[i].message));
    }

    EXPECT_EQ (p.sent, expected);
    EXPECT_FALSE (p.processor->hasPendingOutput());
}

//==============================================================================
namespace midi_input_test
{
// The default is a fixed number, so ordinary runs repeat the same session. The environment
// variable replaces it to try or replay another; text that is not a number counts as 0.
unsigned sessionSeed()
{
    if (const auto* text = std::getenv ("ZUVI_MIDI_INPUT_SEED"))
        return (unsigned) std::strtoul (text, nullptr, 10);

    return 20270103u;
}
}   // namespace midi_input_test

TEST (MidiInput, RandomisedSessionLeavesNothingSoundingAndKeepsEveryNoteAlternating)
{
    const auto seed = sessionSeed();
    SCOPED_TRACE (testing::Message() << "replay with ZUVI_MIDI_INPUT_SEED=" << seed);
    std::mt19937 random (seed);
    const auto chance = [&random] (int percent)
    { return (int) (random() % 100) < percent; };
    // Gives 0 to count - 1, so count must be above 0.
    const auto pick = [&random] (int count)
    { return (int) (random() % (unsigned) count); };

    Player p;
    AlternationChecker checker;
    // What the test believes is held, by channel and note. It decides between press and release
    // during the session and lists the keys still to let go at the end.
    std::map<std::pair<int, int>, bool> keysDown;
    std::vector<int> windowChord;   // the notes of the chord the "window" holds, on channel 1
    const juce::StringArray chordTypes { "Maj", "min", "aug", "dim", "sus4", juce::String::fromUTF8 ("△7"), "7", "m7",
                                         juce::String::fromUTF8 ("m7¯5"), "7Add9", "Add13", "---" };
    int inputEvents = 0;

    // Counts events, not blocks. A block gets 0 to 11 of them, so the total may pass 10000 by a
    // few, and blocks without input occur too.
    while (inputEvents < 10000)
    {
        std::vector<In> input;
        // In time order, so that the keys the test believes down are those the block leaves down.
        std::vector<int> samples ((size_t) pick (12));

        for (auto& sample : samples)
            sample = pick (blockSize);

        std::sort (samples.begin(), samples.end());

        for (const auto sample : samples)
        {
            ++inputEvents;
            // Three channels and sixty notes are few enough for chords to overlap often, which is
            // where the counting of holders is put to work.
            const auto channel = 1 + pick (3);
            const auto note = 30 + pick (60);
            const auto roll = pick (100);

            if (roll < 60)
            {
                auto& down = keysDown[{ channel, note }];
                // A key believed down is always released here. One believed up is usually pressed,
                // but one time in ten gets a release without a press, and one press in twenty has
                // velocity 0.
                input.push_back (down || chance (10) ? keyUp (channel, note, sample) : key (channel, note, chance (5) ? 0 : 1 + pick (127), sample));
                // Read back from the message, because a press of velocity 0 counts as a release
                // and must leave the key marked as up.
                down = input.back().message.isNoteOn();
            }
            else if (roll < 75)
                input.push_back (event (juce::MidiMessage::controllerEvent (channel, 64, chance (50) ? 127 : 0), sample));
            else if (roll < 85)
                input.push_back (event (juce::MidiMessage::pitchWheel (channel, pick (16384)), sample));
            else if (roll < 90)
            {
                // Data bytes inside a system exclusive message must stay below 128.
                const juce::uint8 data[] { 0x7d, (juce::uint8) pick (128) };
                input.push_back (event (juce::MidiMessage::createSysExMessage (data, 2), sample));
            }
            else if (roll < 93)
            {
                input.push_back (event (chance (50) ? juce::MidiMessage::allNotesOff (channel) : juce::MidiMessage::allSoundOff (channel), sample));

                // Keys of all channels are marked as up, whichever channel the controller had, in
                // line with the test of controller 123 above.
                for (auto& entry : keysDown)
                    entry.second = false;
            }
            else
                input.push_back (event (juce::MidiMessage::channelPressureChange (channel, pick (128)), sample));
        }

        // What happens beside the keys: the window's chord, panel and choice changes, state loads,
        // the host stopping, all notes off.
        const auto side = pick (100);

        if (side < 10)
        {
            if (windowChord.empty())
            {
                // The root is at most 79, so the fifth at 86 is still a valid note. The chord is
                // kept until a later turn of this branch releases it.
                const auto root = 40 + pick (40);
                windowChord = { root, root + 4, root + 7 };

                for (const auto note : windowChord)
                    p.processor->addMessage (juce::MidiMessage::noteOn (1, note, (juce::uint8) 90));
            }
            else
            {
                for (const auto note : windowChord)
                    p.processor->addNoteOffIfSounding (1, note, 90);

                windowChord.clear();
            }
        }
        else if (side < 25)
        {
            p.change ([&] (InstrumentState& s)
                      {
                          // Either panel may be the one edited, so some changes touch the chord
                          // being played and others do not.
                          auto& panel = s.panels[(size_t) pick (2)];
                          panel.chordType = chordTypes[pick (chordTypes.size())];
                          panel.inversion = pick (4);
                          panel.octaveOffset = pick (7) - 3;
                          panel.mainKey = pick (12);
                          panel.midiChannel = 1 + pick (3);
                          s.mode = pick (5);
                          s.playingPanel = pick (2);

                          // The progression the Progression choice plays: slots come, go and change.
                          s.progression.slots.resize ((size_t) pick (5));

                          // The three notes are drawn independently, so a slot may hold the same
                          // note twice.
                          for (auto& kept : s.progression.slots)
                              kept = slot ({ 40 + pick (40), 40 + pick (40), 40 + pick (40) }, 1 + pick (3)); });
        }
        else if (side < 30)
            p.setMode ((MidiInMode) pick (zuvi::numMidiInModes));
        else if (side < 32)
        {
            InstrumentState loaded;
            loaded.midiIn = pick (zuvi::numMidiInModes);
            loaded.panels[0].chordType = chordTypes[pick (chordTypes.size())];
            juce::MemoryBlock stored;
            loaded.writeTo (stored);
            p.processor->setStateInformation (stored.getData(), (int) stored.getSize());
            // Keeps the test's copy in step with the processor. Without this, the next change()
            // would hand over the state from before the load and undo it.
            p.state = loaded;
        }
        else if (side < 33)
        {
            // The keys are left marked as down. Their later releases then reach a player that has
            // already stopped their notes, a case the session should meet too.
            p.processor->releaseResources();
            p.processor->prepareToPlay (48000.0, blockSize);
        }
        else if (side < 34)
        {
            p.processor->requestAllNotesOff();
            windowChord.clear();   // the burst stops it and drops what is queued
        }

        p.run (input);
        checker.takeFrom (p.sent);
        // Checked after every block, and fatal, so the session ends at the block where the first
        // fault appears. The message is built only on failure, so front() is never called on an
        // empty list.
        ASSERT_TRUE (checker.faults.empty()) << checker.faults.front();
    }

    // Every key up, the window's chord released: nothing sounds.
    std::vector<In> releases;

    for (const auto& [where, down] : keysDown)
        if (down)
            releases.push_back (keyUp (where.first, where.second));

    for (const auto note : windowChord)
        p.processor->addNoteOffIfSounding (1, note, 90);

    p.run (releases);

    // Queued messages may need further blocks to go out. The limit of 8 keeps the test from
    // hanging if the queue never empties.
    for (int i = 0; i < 8 && p.processor->hasPendingOutput(); ++i)
        p.run();

    checker.takeFrom (p.sent);
    EXPECT_TRUE (checker.faults.empty()) << checker.faults.front();
    // Nothing may be left by three separate counts: the messages sent, the gate's sounding notes
    // and the player's held keys. A key forgotten by the player would not show in the first two if
    // its notes had stopped.
    EXPECT_EQ (checker.numSounding(), 0);
    EXPECT_EQ (p.processor->getOutputGate().getNumSoundingNotes(), 0);
    EXPECT_EQ (p.processor->getMidiInputPlayer().getNumHeldKeys(), 0);
}

TEST (MidiInput, HeldKeyEventsCarryTheTimeOfTheirSample)
{
    // 64-sample blocks at 48 kHz: a press at sample 16 of the third block happened at
    // (2 * 64 + 16) / 48000 s on the player's clock; a press reported again keeps its time.
    using Kind = zuvi::MidiInputPlayer::HeldKeyEvent::Kind;
    Player p;
    auto& player = p.processor->getMidiInputPlayer();
    // Starting to listen first reports that all keys are released, at time 0 in the first block.
    // That is why this event leads the expected list although no key had been touched.
    player.setListening (true);

    p.run();
    p.run();
    p.run ({ key (1, 60, 100, 16) });
    // Block 3, sample 63: 3 * 64 + 63 = 255 samples, or 0.0053125 s.
    p.run ({ keyUp (1, 60, 63) });

    struct Expected
    {
        Kind kind;
        double samples;
    };

    const Expected expected[] { { Kind::allReleased, 0.0 }, { Kind::pressed, 2 * 64 + 16 }, { Kind::released, 3 * 64 + 63 } };
    zuvi::MidiInputPlayer::HeldKeyEvent event;

    for (const auto& e : expected)
    {
        // Fatal, because without a new event the checks below would look at the contents of the
        // previous one.
        ASSERT_TRUE (player.popHeldKeyEvent (event));
        EXPECT_EQ (event.kind, e.kind);
        EXPECT_DOUBLE_EQ (event.timeSeconds, e.samples / 48000.0);
    }

    EXPECT_FALSE (player.popHeldKeyEvent (event));

    // Held while a window starts listening again: the press is reported with its own time.
    p.run ({ key (2, 62, 100, 8) });
    ASSERT_TRUE (player.popHeldKeyEvent (event));
    EXPECT_EQ (event.kind, Kind::pressed);
    // Turning listening off and on between two blocks stands for a window that closes and opens
    // again while the key stays down.
    player.setListening (false);
    player.setListening (true);
    // The fresh report is made by the audio side, so a block has to run before it can be read.
    p.run();

    // The release of everything comes first, so a listener can drop what it knew before the held
    // keys are told again.
    ASSERT_TRUE (player.popHeldKeyEvent (event));
    EXPECT_EQ (event.kind, Kind::allReleased);
    ASSERT_TRUE (player.popHeldKeyEvent (event));
    EXPECT_EQ (event.kind, Kind::pressed);
    EXPECT_EQ (event.key, 62);
    // The press was at sample 8 of block 4, that is 264 samples or 0.0055 s. The repeated report
    // came out of block 5, which starts at 320 samples, and must not carry that later time.
    EXPECT_DOUBLE_EQ (event.timeSeconds, (4 * 64 + 8) / 48000.0);
}
