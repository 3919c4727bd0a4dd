/*
 * Checks how PitchChordManager turns a root, octave offset, chord type and inversion into notes
 * and names, and how it plays them through a MidiMessageManager. The playing tests press and
 * release a chord on the state, then compare what drainSentNotes takes from the manager with an
 * expected list, so both the order and the content of the messages count. Tests that only read
 * notes or names pass a null manager, since voicing and naming work without one. The later tests
 * cover the boundaries between states: snapshots, copies, and voicings requested from two threads
 * at once.
 */
#include <gtest/gtest.h>

#include "harmony/ChordNames.h"
#include "harmony/PitchChordManager.h"
#include "tests/support/ChordStateTestSupport.h"
#include "tests/support/HarmonyTestSupport.h"

#include <atomic>
#include <functional>
#include <thread>

namespace zuvi
{
namespace
{

using test::ChordSettings;
using test::drainSentNotes;
using test::off;
using test::on;
using test::SentNote;
using test::toVector;
using test::utf8;
using test::utf8Array;

//==============================================================================
TEST (PitchChordManager, InitialChordPlaysCMajorAtVelocity100OnChannel1AndReleasesIt)
{
    // The state is given a pointer to the manager, so the manager is declared first: locals are
    // destroyed in reverse order, and the manager therefore outlives the state that points to it.
    MidiMessageManager manager;
    PitchChordManager state (&manager);

    state.sendChordNoteOn();
    EXPECT_EQ (drainSentNotes (manager), (std::vector<SentNote> { on (60), on (64), on (67) }));

    // The press was drained above, so this second list holds the release alone.
    state.sendChordNoteOff();
    EXPECT_EQ (drainSentNotes (manager), (std::vector<SentNote> { off (60), off (64), off (67) }));
}

TEST (PitchChordManager, InitialSettings)
{
    const PitchChordManager state (nullptr);

    EXPECT_EQ (state.getChordType(), "Maj");
    EXPECT_EQ (state.getInversionName(), utf8 ("基本形"));
    EXPECT_EQ (state.getNoteLength(), "BAR");
    EXPECT_EQ (state.getNoteLengthBeats(), 4.0f);
    EXPECT_EQ (state.midiChannel, 1);
    EXPECT_EQ (state.mainKey, 0);
    EXPECT_EQ (state.chordRoot, 60);
    EXPECT_EQ (state.octaveOffset, 0);
    EXPECT_EQ (state.startBeat, 0.0f);
    // As a MIDI byte this is 100: 0.79 x 127 = 100.33, with the fraction dropped.
    EXPECT_EQ (state.velocity, 0.79f);
    EXPECT_EQ (state.getExportFormat(), 1);
    // Null until takeSnapshot is called, so a caller has to check it before following it.
    EXPECT_EQ (state.getSnapshot(), nullptr);
    EXPECT_EQ (state.getRootName(), "C");
}

//==============================================================================
struct VoicingCase
{
    const char* description;
    ChordSettings settings;
    // The voiced order starts from the chord tones upwards and lowers some by an octave without
    // moving them in the list. D minor at octave -1 is 50 53 57; the first inversion lowers the
    // last two, giving 50 41 45, which sorts to 41 45 50.
    std::vector<int> voiced, sorted;
    // Empty when there is no chord, and also when the lowest note is below 0, as with -8 in the
    // last row.
    const char* bassName;
    // The voiced notes that lie in 0..127, still in voiced order and not sorted.
    std::vector<int> sentNotes;   // what reaches the MIDI output, in order
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// VoicingCase. Without it a failing row would be printed as raw bytes.
void PrintTo (const VoicingCase& c, std::ostream* stream)  { *stream << c.description; }

// Notes outside 0..127 are reported by the chord state but never sent: a MIDI message would
// keep only their low seven bits and sound a note far from the chord.
const VoicingCase voicingCases[] = {
    { "initial C major", {}, { 60, 64, 67 }, { 60, 64, 67 }, "C", { 60, 64, 67 } },
    { "octave -1, D minor, first inversion", { 62, -1, "min", "Inversion 1" },
      { 50, 41, 45 }, { 41, 45, 50 }, "F", { 50, 41, 45 } },
    { "the same in Japanese", { 62, -1, "min", "第１転" },
      { 50, 41, 45 }, { 41, 45, 50 }, "F", { 50, 41, 45 } },
    { "second inversion of C minor", { 60, 0, "min", "Inversion 2" },
      { 60, 63, 55 }, { 55, 60, 63 }, "G", { 60, 63, 55 } },
    { "fourth voicing of C major", { 60, 0, "Maj", "Inversion 3" },
      { 60, 64, 67, 48 }, { 48, 60, 64, 67 }, "C", { 60, 64, 67, 48 } },
    { "octave +2 on A", { 69, 2, "Maj", "Normal" },
      { 93, 97, 100 }, { 93, 97, 100 }, "A", { 93, 97, 100 } },
    { "no chord", { 60, 0, "---", "Normal" }, {}, {}, "", {} },
    { "a chord type spelled wrongly", { 60, 0, "maj", "Normal" }, {}, {}, "", {} },
    { "root 115 at octave +1: only 127 is a MIDI note", { 115, 1, "Maj", "Normal" },
      { 127, 131, 134 }, { 127, 131, 134 }, "G", { 127 } },
    { "root 115 at octave +1 in first inversion: all three are", { 115, 1, "Maj", "Inversion 1" },
      { 127, 119, 122 }, { 119, 122, 127 }, "B", { 127, 119, 122 } },
    { "root 115 at octave +3: nothing is a MIDI note", { 115, 3, "Maj", "Normal" },
      { 151, 155, 158 }, { 151, 155, 158 }, "G", {} },
    { "root 24 at octave -2 in first inversion: only 0 is", { 24, -2, "Maj", "Inversion 1" },
      { 0, -8, -5 }, { -8, -5, 0 }, "", { 0 } },
};

// Holds no state: each row gets a manager and a chord state of its own inside the test body.
class PitchChordManagerVoicing  : public ::testing::TestWithParam<VoicingCase> {};

TEST_P (PitchChordManagerVoicing, VoicesAndPlaysTheChordOnTheOctaveShiftedRoot)
{
    const auto& expected = GetParam();
    MidiMessageManager manager;
    PitchChordManager state (&manager);
    expected.settings.applyTo (state);

    EXPECT_EQ (toVector (state.getCurrentChordNotes (false)), expected.voiced);
    EXPECT_EQ (toVector (state.getCurrentChordNotes (true)), expected.sorted);
    EXPECT_EQ (state.getBassName(), utf8 (expected.bassName));
    // The return value is the lowest note, even one that cannot be sent (-8 in the last row), and
    // 0 when there is no chord. The empty check must come first, because front() on an empty
    // vector is undefined.
    EXPECT_EQ (state.renderCurrentChord(), expected.sorted.empty() ? 0 : expected.sorted.front());

    std::vector<SentNote> noteOns, noteOffs;

    // Presses and releases are expected for the same notes in the same order, so a note that was
    // too high or too low to press must not be released either.
    for (const auto note : expected.sentNotes)
    {
        noteOns.push_back (on (note));
        noteOffs.push_back (off (note));
    }

    state.sendChordNoteOn();
    EXPECT_EQ (drainSentNotes (manager), noteOns);

    state.sendChordNoteOff();
    EXPECT_EQ (drainSentNotes (manager), noteOffs);
}

// Turns each row of the table into a test of its own, so one failing voicing does not hide the
// others.
INSTANTIATE_TEST_SUITE_P (Chords, PitchChordManagerVoicing, ::testing::ValuesIn (voicingCases));

//==============================================================================
TEST (PitchChordManager, VelocityAndChannelReachEveryMessage)
{
    // The byte is the velocity times 127 with the fraction dropped: 0.5 gives 63.5 and is sent as
    // 63, not 64.
    struct Case { float velocity; int channel; int velocityByte; };

    // The last row guards the round trip of a MIDI byte through a float: 100 divided by 127 and
    // multiplied back must arrive as 100 and not be truncated to 99.
    const Case cases[] = {
        { 0.79f, 1, 100 },
        { 1.0f, 16, 127 },
        { 0.0f, 10, 0 },    // a note-on with velocity 0, as the velocity control allows
        { 0.5f, 2, 63 },
        { 100.0f / 127.0f, 3, 100 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "velocity " << c.velocity << ", channel " << c.channel);
        // A fresh manager per case, so that notes still sounding or queued from one case cannot
        // affect the next.
        MidiMessageManager manager;
        PitchChordManager state (&manager);
        state.velocity = c.velocity;
        state.midiChannel = c.channel;

        state.sendChordNoteOn();
        state.sendChordNoteOff();

        // A note-on of velocity 0 is a note-off, of a note that does not sound: the output
        // carries nothing, neither for the press nor for the release.
        std::vector<SentNote> expected;

        if (c.velocityByte > 0)
        {
            for (const auto note : { 60, 64, 67 })
                expected.push_back (on (note, c.velocityByte, c.channel));

            // The release is expected with the velocity byte and channel of the press.
            for (const auto note : { 60, 64, 67 })
                expected.push_back (off (note, c.velocityByte, c.channel));
        }

        EXPECT_EQ (drainSentNotes (manager), expected);
    }
}

TEST (PitchChordManager, AReleaseStopsWhatThePressStartedWhateverChangedMeanwhile)
{
    MidiMessageManager manager;
    PitchChordManager state (&manager);

    // Every setting that decides the notes or the channel changes between press and release. A
    // release worked out from the new settings would stop 74, 65 and 69 on channel 5 and leave 60,
    // 64 and 67 sounding on channel 1, so the state has to remember what it pressed.
    state.sendChordNoteOn();
    state.chordRoot = 62;
    state.setChordType ("min");
    state.setInversionName ("Inversion 1");
    state.octaveOffset = 1;
    state.midiChannel = 5;
    state.velocity = 0.5f;
    EXPECT_EQ (state.getNumHeldNotes(), 3);
    state.sendChordNoteOff();

    EXPECT_EQ (drainSentNotes (manager),
               (std::vector<SentNote> { on (60), on (64), on (67), off (60), off (64), off (67) }));
    EXPECT_EQ (state.getNumHeldNotes(), 0);
    // Read after the drain, when the queued note-offs have gone out; the manager keeps its own
    // count, separate from the held notes of the state.
    EXPECT_EQ (manager.getNumSoundingNotes(), 0);
}

TEST (PitchChordManager, ReleasesStopOnlyWhatIsHeldAndStillSounds)
{
    struct Case
    {
        const char* description;
        std::function<void (PitchChordManager&, MidiMessageManager&)> act;
        std::vector<SentNote> sent;
    };

    // Held notes add up over presses instead of being replaced. In the row with two presses the
    // root moves from 60 to 62, so six notes are held, and a single release stops 60 64 67 and
    // then 62 66 69.
    const Case cases[] = {
        { "a release without a press sends nothing",
          [] (PitchChordManager& state, MidiMessageManager&)
          { state.sendChordNoteOff(); },
          {} },
        { "a second release sends nothing",
          [] (PitchChordManager& state, MidiMessageManager&)
          { state.sendChordNoteOn(); state.sendChordNoteOff(); state.sendChordNoteOff(); },
          { on (60), on (64), on (67), off (60), off (64), off (67) } },
        { "two presses before a release: the release stops both, in the order played",
          [] (PitchChordManager& state, MidiMessageManager&)
          { state.sendChordNoteOn(); state.chordRoot = 62; state.sendChordNoteOn(); state.sendChordNoteOff(); },
          { on (60), on (64), on (67), on (62), on (66), on (69),
            off (60), off (64), off (67), off (62), off (66), off (69) } },
        { "notes that a queued controller 123 silenced are not stopped again",
          [] (PitchChordManager& state, MidiMessageManager& manager)
          { state.sendChordNoteOn(); manager.addMessage (juce::MidiMessage::allNotesOff (1)); state.sendChordNoteOff(); },
          { on (60), on (64), on (67) } },   // the controller is no note: drainSentNotes lists none
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        MidiMessageManager manager;
        PitchChordManager state (&manager);
        c.act (state, manager);

        const auto sent = drainSentNotes (manager, true);
        EXPECT_EQ (sent, c.sent);
        // Holds for every row, also for the one where the controller, and not a note-off, ended
        // the notes.
        EXPECT_EQ (manager.getNumSoundingNotes(), 0);
    }
}

TEST (PitchChordManager, ASnapshotHoldsNoneOfTheNotesOfItsState)
{
    MidiMessageManager manager;
    PitchChordManager state (&manager);
    // The chord is pressed before the snapshot is taken, so that there are three held notes which
    // a plain member-by-member copy would carry along. Only the state that pressed them may
    // release them.
    state.sendChordNoteOn();
    state.takeSnapshot();

    EXPECT_EQ (state.getSnapshot()->getNumHeldNotes(), 0);
    EXPECT_EQ (state.getNumHeldNotes(), 3);
}

TEST (PitchChordManager, WithoutAManagerNothingIsSentAndNothingFails)
{
    PitchChordManager state (nullptr);

    state.sendChordNoteOn();
    state.sendChordNoteOff();
    state.requestAllNotesOff();

    // Voicing still gives the chord after the calls that had nowhere to send.
    EXPECT_EQ (toVector (state.getCurrentChordNotes (false)), (std::vector<int> { 60, 64, 67 }));
}

TEST (PitchChordManager, RequestAllNotesOffReachesTheManager)
{
    MidiMessageManager manager;
    PitchChordManager state (&manager);
    state.sendChordNoteOn();

    state.requestAllNotesOff();
    // Still pending here, because no block has been processed since the request.
    EXPECT_TRUE (manager.isAllNotesOffRequested());

    // The first note-on, then the burst over two blocks; the other note-ons are dropped.
    juce::MidiBuffer first, second;
    manager.processStep (first, 0);
    manager.processStep (second, 0);
    // Only the sum is checked, so the test does not depend on how the burst is divided between the
    // two blocks.
    EXPECT_EQ (first.getNumEvents() + second.getNumEvents(), 1 + MidiMessageManager::eventsPerAllNotesOff);
    // An empty queue shows that the two remaining note-ons were discarded, not merely delayed to a
    // later block.
    EXPECT_TRUE (manager.isQueueEmpty());
}

//==============================================================================
TEST (PitchChordManager, UnknownInversionNameKeepsTheGeneratorButIsStored)
{
    PitchChordManager state (nullptr);

    // The fourth voicing comes first because its extra low 48 makes it recognisable: had the
    // unknown name reset the voicing to root position, the notes below would be 60 64 67.
    state.setInversionName ("Inversion 3");
    state.setInversionName ("Inversion 4");

    EXPECT_EQ (state.getInversionName(), "Inversion 4");
    EXPECT_EQ (toVector (state.getCurrentChordNotes (false)), (std::vector<int> { 60, 64, 67, 48 }));
}

TEST (PitchChordManager, NoteLengthInBeats)
{
    // Names are matched with their case. Anything unknown, such as "bar" or an empty name, is
    // stored as given but counts as one beat.
    const std::pair<const char*, float> cases[] = {
        { "BAR", 4.0f }, { "2ND", 2.0f }, { "4TH", 1.0f }, { "8TH", 0.5f }, { "bar", 1.0f }, { "", 1.0f }
    };

    PitchChordManager state (nullptr);

    for (const auto& [name, beats] : cases)
    {
        state.setNoteLength (name);
        EXPECT_EQ (state.getNoteLength(), name);
        EXPECT_EQ (state.getNoteLengthBeats(), beats) << name;
    }
}

TEST (PitchChordManager, NotesForAnotherChordLeaveTheStateAlone)
{
    struct Case { int root; const char* chordType; const char* inversion; std::vector<int> voiced, sorted; };

    // The root is used as passed: the state below has octave offset +1, yet root 60 gives 60 and
    // not 72. An unknown inversion yields no notes here, whereas setInversionName keeps the
    // previous voicing.
    const Case cases[] = {
        { 60, "Maj", "Inversion 1", { 60, 52, 55 }, { 52, 55, 60 } },
        { 62, "min", "第２転", { 62, 65, 57 }, { 57, 62, 65 } },
        { 60, "sus4", "Inversion 3", { 60, 48, 65, 67 }, { 48, 60, 65, 67 } },
        { 60, "m7", "Normal", { 60, 63, 67, 70 }, { 60, 63, 67, 70 } },
        { 60, "---", "Normal", {}, {} },
        { 60, "Maj", "Inversion 4", {}, {} },
    };

    PitchChordManager state (nullptr);
    // A chord unlike any in the table, sounding 81 84 76, so that a call which overwrote the state
    // would show in the comparisons after the loop.
    ChordSettings { 69, 1, "min", "Inversion 2" }.applyTo (state);
    const auto before = state.getCurrentChordNotes (false);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.chordType << " " << c.inversion);
        EXPECT_EQ (toVector (state.getNotesFor (c.root, utf8 (c.chordType), utf8 (c.inversion), false)), c.voiced);
        EXPECT_EQ (toVector (state.getNotesFor (c.root, utf8 (c.chordType), utf8 (c.inversion), true)), c.sorted);
    }

    EXPECT_EQ (state.getCurrentChordNotes (false), before);
    EXPECT_EQ (state.getChordType(), "min");
    EXPECT_EQ (state.getInversionName(), "Inversion 2");
}

//==============================================================================
TEST (PitchChordManager, CurrentChordName)
{
    struct Case { ChordSettings settings; const char* name; };

    // Root position adds no bass in brackets, under either of its names. The fourth voicing does,
    // even though its bass is the root again: CMaj(C). Without a chord the name is the bare type,
    // with neither root nor bass.
    const Case cases[] = {
        { { 60, 0, "Maj", "Normal" }, "CMaj" },
        { { 60, 0, "Maj", "Inversion 1" }, "CMaj(E)" },
        { { 60, 0, "Maj", "Inversion 2" }, "CMaj(G)" },
        { { 60, 0, "Maj", "Inversion 3" }, "CMaj(C)" },
        { { 66, 0, "min", "第１転" }, "G♭min(A)" },   // flats in F; the third of G♭ (B𝄫) as A
        { { 66, 0, "min", "基本形" }, "G♭min" },
        { { 66, 1, "m7", "Normal" }, "G♭m7" },
        { { 70, 0, "Maj", "Normal" }, "B♭Maj" },   // flats in F
        { { 60, 0, "min", "Inversion 1" }, "Cmin(E♭)" },   // the minor third of C
        { { 68, 0, "Maj", "Inversion 1" }, "A♭Maj(C)" },   // the major third of A♭
        { { 60, 0, "---", "Inversion 1" }, "---" },
    };

    for (const auto& c : cases)
    {
        PitchChordManager state (nullptr);
        state.mainKey = 65;
        c.settings.applyTo (state);
        EXPECT_EQ (state.getCurrentChordName(), utf8 (c.name));
    }
}

TEST (PitchChordManager, CurrentChordNameIsSpelledAsTheMainKeySpellsIt)
{
    struct Case
    {
        int key;
        ChordSettings settings;
        const char* name;
    };

    // The same root changes its name with the key: 70 is B♭ in C and in G but A＃ in F＃, and 61 is
    // D♭ in C and in E♭ but C＃ in D.
    const Case cases[] = {
        { 60, { 63, 0, "Maj", "Normal" }, "E♭Maj" },   // a black key outside C: as the key is named
        { 60, { 70, 0, "m7", "Normal" }, "B♭m7" },
        { 60, { 66, 0, "min", "Inversion 1" }, "F＃min(A)" },
        { 60, { 71, 0, "Maj", "Inversion 2" }, "BMaj(F＃)" },   // the fifth of B
        { 60, { 61, 0, "Maj", "Inversion 1" }, "D♭Maj(F)" },
        { 60, { 60, 0, "aug", "Inversion 2" }, "Caug(G＃)" },   // the raised fifth of C
        { 60, { 60, 0, "m7¯5", "Inversion 2" }, "Cm7¯5(G♭)" },   // the flattened fifth of C
        { 67, { 66, 0, "m7¯5", "Normal" }, "F＃m7¯5" },   // F＃ is in G
        { 67, { 70, 0, "Maj", "Normal" }, "B♭Maj" },   // A＃ is not
        { 62, { 61, 0, "min", "Inversion 1" }, "C＃min(E)" },   // C＃ is in D
        { 66, { 70, 0, "min", "Inversion 2" }, "A＃min(E＃)" },   // every black key is in F＃
        { 63, { 61, 0, "Maj", "Inversion 1" }, "D♭Maj(F)" },   // flats in E♭
        { 63, { 66, 0, "sus4", "Inversion 1" }, "G♭sus4(C♭)" },
    };

    for (const auto& c : cases)
    {
        PitchChordManager state (nullptr);
        state.mainKey = c.key;
        c.settings.applyTo (state);
        EXPECT_EQ (state.getCurrentChordName(), utf8 (c.name)) << c.key;
        // The file name is built from the chord name, so a change in spelling also changes the
        // name of an exported file.
        EXPECT_EQ (state.getExportFileName(), utf8 (c.name) + ".mid") << c.key;
    }
}

TEST (PitchChordManager, PitchNamesOfTheCurrentChord)
{
    PitchChordManager state (nullptr);
    ChordSettings { 61, 0, "Maj", "Inversion 1" }.applyTo (state);   // 61, 53, 56

    // The first list follows the voiced order, the second runs upwards from the bass: 53 56 61 is
    // F, G＃, C＃. Both use sharps here, while as a key 61 is called D♭.
    EXPECT_EQ (state.getCurrentChordPitchNames(), utf8Array ({ "C＃", "F", "G＃" }));
    EXPECT_EQ (state.getCurrentNoteNames(), utf8Array ({ "F", "G＃", "C＃" }));
    EXPECT_EQ (state.getRootName(), utf8 ("C＃"));
    EXPECT_EQ (state.getBassName(), "F");
}

TEST (PitchChordManager, KeyNamesAndDiatonicChords)
{
    PitchChordManager state (nullptr);
    state.mainKey = 61;
    EXPECT_EQ (state.getMainKeyName(), utf8 ("D♭"));

    state.mainKey = 60;
    state.chordRoot = 62;
    EXPECT_EQ (state.getDiatonicChordNamesForCurrent(), getDiatonicChordNames (60, 62));
    // The triad on D with the notes of C major is D F A, which is minor; D major would need an F＃
    // that the key does not have.
    EXPECT_TRUE (state.getDiatonicChordNamesForCurrent().contains ("min"));
    EXPECT_FALSE (state.getDiatonicChordNamesForCurrent().contains ("Maj"));
}

//==============================================================================
TEST (PitchChordManager, SnapshotIsAnIndependentCopy)
{
    MidiMessageManager manager;
    PitchChordManager state (&manager);
    EXPECT_TRUE (state.getSnapshotNotes().isEmpty());

    state.takeSnapshot();
    // Stops the test on null, since the next lines follow the pointer.
    ASSERT_NE (state.getSnapshot(), nullptr);
    // A snapshot carries no snapshot of its own, so taking one repeatedly does not build an ever
    // longer chain.
    EXPECT_EQ (state.getSnapshot()->getSnapshot(), nullptr);

    ChordSettings { 62, 1, "min", "Inversion 1" }.applyTo (state);
    EXPECT_EQ (toVector (state.getCurrentChordNotes (false)), (std::vector<int> { 74, 65, 69 }));
    EXPECT_EQ (toVector (state.getSnapshotNotes()), (std::vector<int> { 60, 64, 67 }));
    EXPECT_EQ (state.getSnapshot()->getInversionName(), utf8 ("基本形"));

    // A second snapshot replaces the first.
    state.takeSnapshot();
    EXPECT_EQ (toVector (state.getSnapshotNotes()), (std::vector<int> { 74, 65, 69 }));
    EXPECT_EQ (state.getSnapshot()->getCurrentChordName(), "Dmin(F)");
}

TEST (PitchChordManager, CopyLimitsChannelVelocityAndStart)
{
    struct Case { int channel; float velocity, startBeat; int copiedChannel; float copiedVelocity, copiedStart; };

    // The public fields accept any value; copying brings them into range. Channels end up in
    // 1..16, velocities in 0..1 and the start at 0 or later, and the last row shows that values
    // already in range pass unchanged.
    const Case cases[] = {
        { 20, 1.5f, 0.0f, 16, 1.0f, 0.0f },
        { 0, -0.5f, -2.0f, 1, 0.0f, 0.0f },
        { 7, 0.25f, 3.0f, 7, 0.25f, 3.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "channel " << c.channel << ", velocity " << c.velocity);
        PitchChordManager original (nullptr);
        original.midiChannel = c.channel;
        original.velocity = c.velocity;
        original.startBeat = c.startBeat;

        const PitchChordManager copy (original);
        EXPECT_EQ (copy.midiChannel, c.copiedChannel);
        EXPECT_EQ (copy.velocity, c.copiedVelocity);
        EXPECT_EQ (copy.startBeat, c.copiedStart);
    }
}

TEST (PitchChordManager, CopyTakesTheChordAndItsSettings)
{
    MidiMessageManager manager;
    PitchChordManager original (&manager);
    // The values here and in the next lines differ from the initial ones, so a member left out of
    // the copy would show up as its default, such as "BAR" or export format 1.
    ChordSettings { 62, -1, "min", "第１転", 5, 0.5f }.applyTo (original);
    original.mainKey = 65;
    original.setNoteLength ("8TH");
    original.setExportFormat (2);
    original.takeSnapshot();

    PitchChordManager copy (original);
    // The original has a snapshot at this point; the copy starts without one.
    EXPECT_EQ (copy.getSnapshot(), nullptr);
    EXPECT_EQ (copy.chordRoot, 62);
    EXPECT_EQ (copy.octaveOffset, -1);
    EXPECT_EQ (copy.mainKey, 65);
    EXPECT_EQ (copy.getChordType(), "min");
    EXPECT_EQ (copy.getInversionName(), utf8 ("第１転"));
    EXPECT_EQ (copy.getNoteLength(), "8TH");
    EXPECT_EQ (copy.getExportFormat(), 2);
    EXPECT_EQ (copy.getCurrentChordNotes (false), original.getCurrentChordNotes (false));

    // The copy plays through the same manager, and changing it leaves the original alone.
    copy.sendChordNoteOn();
    EXPECT_EQ (drainSentNotes (manager), (std::vector<SentNote> { on (50, 63, 5), on (41, 63, 5), on (45, 63, 5) }));

    // Each state has its own voicing: if the two shared it, the original would now sound 50 53 57.
    copy.setInversionName ("Normal");
    EXPECT_EQ (toVector (original.getCurrentChordNotes (false)), (std::vector<int> { 50, 41, 45 }));
}

//==============================================================================
// The panel voices its chord for painting on the message thread while mouse handlers change
// it and voice other chords on their own threads: one voicing must never see another's notes.
TEST (PitchChordManager, ConcurrentVoicingsNeverMixTheirNotes)
{
    PitchChordManager state (nullptr);
    ChordSettings { 60, 0, "Maj", "Inversion 3" }.applyTo (state);
    const std::vector<int> current { 60, 64, 67, 48 };
    // Worked out before any thread starts, so it is a reference that no other voicing can have
    // disturbed.
    const auto expectedOther = toVector (state.getNotesFor (65, "m7", "Inversion 1", false));
    ASSERT_EQ (expectedOther.size(), 4u);

    constexpr int rounds = 20000;
    // The starting value of waiting must equal the number of threads that call startTogether. With
    // a larger one they would spin for ever, with a smaller one the first would not wait for the
    // second.
    std::atomic<int> mismatches { 0 }, waiting { 2 };

    // Each thread counts itself in and spins until the other has arrived. Otherwise the first
    // could finish its rounds before the second had started, and the voicings would hardly
    // overlap.
    const auto startTogether = [&waiting]
    {
        --waiting;

        while (waiting.load() > 0)
            std::this_thread::yield();
    };

    // Threads only count mismatches; the expectation is checked once, after both have ended.
    std::thread painter ([&]
    {
        startTogether();

        for (int i = 0; i < rounds; ++i)
            if (toVector (state.getCurrentChordNotes (false)) != current)
                ++mismatches;
    });

    // Reads the same state object as the painter but asks for another chord. Both chords have four
    // notes, so a mix-up shows in the note values and not in the length.
    std::thread handler ([&]
    {
        startTogether();

        for (int i = 0; i < rounds; ++i)
            if (toVector (state.getNotesFor (65, "m7", "Inversion 1", false)) != expectedOther)
                ++mismatches;
    });

    // Both joins come before the count is read, and before the locals captured by reference go out
    // of scope. Destroying a thread that is still joinable would end the program.
    painter.join();
    handler.join();
    EXPECT_EQ (mismatches.load(), 0);
}

} // namespace
} // namespace zuvi
