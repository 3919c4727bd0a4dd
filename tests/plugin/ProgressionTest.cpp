// The progression's row: what every edit leaves, what it refuses, and where the selection goes.

#include "plugin/Progression.h"

#include <gtest/gtest.h>

#include <functional>

namespace progression_test
{
using zuvi::Progression;
using zuvi::ProgressionSlot;

/** A slot told apart by its letter: 'A' sounds 60 64 67, 'B' 61 65 68, and so on. */
ProgressionSlot slot (char letter, double lengthBeats = Progression::defaultLength)
{
    // The letter lives only in the first note: 'C' gives 60 + 2 = 62, and describe() turns 62 back
    // into 'C'. The tests go up to 'Q', whose notes 76 80 83 are still inside the MIDI range.
    const auto root = 60 + (letter - 'A');
    ProgressionSlot s;
    s.notes = { root, root + 4, root + 7 };
    s.lengthBeats = lengthBeats;
    s.midiChannel = 2;
    s.velocity = 90;
    s.hasChord = true;
    s.chord.root = root;
    return s;
}

/** The row as text: each slot's letter and length, the selected one marked with "*"
    ("A4 *B0.5 C8"); "(empty)" for no slot. */
std::string describe (const Progression& p)
{
    // An empty row that still has a selection gets a text of its own, so a remove or clear that
    // leaves a stale index behind fails against the expected "(empty)".
    if (p.isEmpty())
        return p.selected == -1 ? "(empty)" : "(empty, selected " + std::to_string (p.selected) + ")";

    juce::StringArray parts;

    for (int i = 0; i < p.size(); ++i)
    {
        const auto& s = p.slots[(size_t) i];
        // The inverse of slot(): a first note of 63 is 'A' + 3 and shows as 'D'. A slot without
        // notes has no first note to read and shows as "?".
        const auto letter = s.notes.isEmpty() ? juce::String ("?") : juce::String::charToString ((juce::juce_wchar) ('A' + s.notes[0] - 60));
        parts.add ((p.selected == i ? "*" : "") + letter + juce::String (s.lengthBeats));
    }

    // A selection outside the row would show nowhere above.
    if (p.selected < -1 || p.selected >= p.size())
        parts.add ("selected " + juce::String (p.selected));

    return parts.joinIntoString (" ").toStdString();
}

using Edit = std::function<bool (Progression&)>;

// One edit of a script with the value it must return. An edit returns whether it changed the row,
// so false covers both a refusal and an edit that would leave everything as it was.
struct Step
{
    const char* what;
    Edit edit;
    bool changes;   // what the edit returns
};

// The arguments are captured by value, because the edit runs only when afterSteps() reaches its
// step, long after this call has returned.
Edit add (char letter, double length = Progression::defaultLength)
{
    return [=] (Progression& p)
    { return p.add (slot (letter, length)); };
}

// Captures the pointer and not the text, so the letters must outlive the edit; string literals do.
Edit addAll (const char* letters)
{
    return [=] (Progression& p)
    {
        // Stops at the first refused add. The slots added before it stay in the row, so a false
        // here does not mean that nothing changed.
        for (auto* l = letters; *l != 0; ++l)
            if (! p.add (slot (*l)))
                return false;
        return true;
    };
}

// clang-format off
Edit select (int i) { return [=] (Progression& p) { return p.select (i); }; }
// The selection follows its slot: in ABCD with C selected, remove 0 leaves BCD with C selected at
// index 1. If the selected slot itself goes, the index stays and means the next slot, or drops by
// one when the last slot went.
Edit remove (int i) { return [=] (Progression& p) { return p.remove (i); }; }
// The target is the index the slot has after the move, not a gap to insert it in: in ABCD, 0 to 2
// gives B C A D. In a row of three, index 3 is therefore outside and refused.
Edit move (int from, int to) { return [=] (Progression& p) { return p.move (from, to); }; }
// The beats are rounded to the nearest choice before they are compared with the present length, so
// 7.5 on a slot of 8 beats becomes 8 and returns false.
Edit setLength (int i, double beats) { return [=] (Progression& p) { return p.setLength (i, beats); }; }
// Steps count positions in the list of choices, not beats: two down from 3 beats is 1. A step past
// an end stops there, so +9 from 4 gives 8 and returns true, while +1 at 8 changes nothing and
// returns false.
Edit stepLength (int i, int steps) { return [=] (Progression& p) { return p.stepLength (i, steps); }; }
// The new slot brings the default length of 4, but the row keeps the old one: B of 2 beats
// replaced by D shows as D2. Replacing by D once more returns false, although the length handed in
// differs from the one kept.
Edit replace (int i, char letter) { return [=] (Progression& p) { return p.replace (i, slot (letter)); }; }
Edit clear() { return [] (Progression& p) { return p.clear(); }; }
// clang-format on

/** A slot whose notes are changed: none, or only notes outside the MIDI range. */
ProgressionSlot withNotes (char letter, const juce::Array<int>& notes)
{
    auto s = slot (letter);
    s.notes = notes;
    return s;
}

// Runs a script on a row that starts empty and hands back what it leaves. The checks are
// non-fatal, so the later steps still run after a failure; a fatal one could not be used in a
// function that returns a value.
Progression afterSteps (const std::vector<Step>& steps)
{
    Progression p;

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        // The message is built only after the comparison has failed, so the row it describes is
        // the one the edit left, not the one it started from.
        EXPECT_EQ (step.edit (p), step.changes) << "row then: " << describe (p);
    }

    return p;
}

// A table of scripts. Each is checked twice: afterSteps() compares what the edits return, and
// describe() compares the letters, lengths and selection of the row at the end. An edit that
// refuses but still alters the row passes the first check and is caught by the second, unless a
// later step hides the change.
TEST (Progression, EveryEditLeavesTheRowItMust)
{
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        const char* row;
    };

    // clang-format off
    const Case cases[] = {
        { "adds go to the end with their own lengths, made the nearest choice",
          { { "A", add ('A'), true }, { "B 2", add ('B', 2.0), true }, { "C 2.6 -> 3", add ('C', 2.6), true },
            { "D 5 -> 4 (the shorter of two)", add ('D', 5.0), true }, { "E 0.1 -> 0.5", add ('E', 0.1), true },
            { "F 100 -> 8", add ('F', 100.0), true } },
          "A4 B2 C3 D4 E0.5 F8" },

        { "replace keeps the slot's length and selection; the same slot or an index outside changes nothing",
          { { "ABC", addAll ("ABC"), true }, { "B 2", setLength (1, 2.0), true },
            { "select 1", select (1), true },
            { "replace 1 by D", replace (1, 'D'), true },
            { "replace 1 by D again", replace (1, 'D'), false },
            { "replace 3", replace (3, 'E'), false },
            { "replace -1", replace (-1, 'E'), false } },
          "A4 *D2 C4" },

        { "deleting the selected slot selects the one that takes its place",
          { { "ABCD", addAll ("ABCD"), true }, { "select 1", select (1), true },
            { "remove 1", remove (1), true } },
          "A4 *C4 D4" },

        { "deleting the selected last slot selects the one before",
          { { "ABC", addAll ("ABC"), true }, { "select 2", select (2), true },
            { "remove 2", remove (2), true } },
          "A4 *B4" },

        { "deleting before the selection moves it with its slot; after it leaves it",
          { { "ABCD", addAll ("ABCD"), true }, { "select 2", select (2), true },
            { "remove 0", remove (0), true },
            { "remove 2", remove (2), true } },
          "B4 *C4" },

        { "deleting the only slot leaves nothing selected; outside the row nothing is deleted",
          { { "A", add ('A'), true }, { "select 0", select (0), true },
            { "remove 1", remove (1), false },
            { "remove -1", remove (-1), false },
            { "remove 0", remove (0), true },
            { "remove 0 again", remove (0), false } },
          "(empty)" },

        { "moving forward: the slot ends up at the index given, the selection follows its slot",
          { { "ABCD", addAll ("ABCD"), true }, { "select 1", select (1), true },
            { "move 0 -> 2", move (0, 2), true } },
          "*B4 C4 A4 D4" },

        { "moving backward",
          { { "ABCD", addAll ("ABCD"), true }, { "select 1", select (1), true },
            { "move 3 -> 0", move (3, 0), true } },
          "D4 A4 *B4 C4" },

        { "moving the selected slot both ways, with its length",
          { { "ABCD", addAll ("ABCD"), true }, { "B 0.5", setLength (1, 0.5), true },
            { "select 1", select (1), true },
            { "move 1 -> 3", move (1, 3), true },
            { "move 3 -> 0", move (3, 0), true } },
          "*B0.5 A4 C4 D4" },

        { "moves that would not move anything change nothing",
          { { "ABC", addAll ("ABC"), true }, { "move 1 -> 1", move (1, 1), false },
            { "move 0 -> 3", move (0, 3), false },
            { "move -1 -> 0", move (-1, 0), false } },
          "A4 B4 C4" },

        { "every length can be set; setting the same one changes nothing",
          { { "ABCDEFG", addAll ("ABCDEFG"), true },
            { "A 0.5", setLength (0, 0.5), true },
            { "B 1", setLength (1, 1.0), true },
            { "C 2", setLength (2, 2.0), true },
            { "D 3", setLength (3, 3.0), true },
            { "E 4 (already)", setLength (4, 4.0), false },
            { "F 6", setLength (5, 6.0), true },
            { "G 8", setLength (6, 8.0), true },
            { "G 7.5 -> 8", setLength (6, 7.5), false },
            { "outside", setLength (7, 1.0), false } },
          "A0.5 B1 C2 D3 E4 F6 G8" },

        { "the wheel steps up through every length and stops at 8",
          { { "A", add ('A', 0.5), true }, { "+1", stepLength (0, 1), true },
            { "+1 -> 2", stepLength (0, 1), true },
            { "+1 -> 3", stepLength (0, 1), true },
            { "+1 -> 4", stepLength (0, 1), true },
            { "+1 -> 6", stepLength (0, 1), true },
            { "+1 -> 8", stepLength (0, 1), true },
            { "+1 at 8", stepLength (0, 1), false } },
          "A8" },

        { "the wheel steps down to half a beat and stops; no step or a slot outside changes nothing",
          { { "AB", addAll ("AB"), true }, { "-1 -> 3", stepLength (1, -1), true },
            { "-2 -> 1", stepLength (1, -2), true },
            { "-1 -> 0.5", stepLength (1, -1), true },
            { "-1 at 0.5", stepLength (1, -1), false },
            { "0", stepLength (0, 0), false },
            { "outside", stepLength (2, 1), false },
            { "+9 from 4 -> 8", stepLength (0, 9), true } },
          "A8 B0.5" },

        { "clear empties the row and the selection; a second clear changes nothing",
          { { "ABC", addAll ("ABC"), true }, { "select 2", select (2), true },
            { "clear", clear(), true },
            { "clear again", clear(), false } },
          "(empty)" },

        { "select: a slot of the row or none; the same selection again or one outside changes nothing",
          { { "ABC", addAll ("ABC"), true }, { "select 2", select (2), true },
            { "select 2 again", select (2), false },
            { "select 3", select (3), false },
            { "select -2", select (-2), false },
            { "select -1", select (-1), true },
            { "select 0", select (0), true } },
          "*A4 B4 C4" },

        { "the 17th add is refused and the row stays as it was",
          { { "16 slots", addAll ("ABCDEFGHIJKLMNOP"), true }, { "Q", add ('Q'), false } },
          "A4 B4 C4 D4 E4 F4 G4 H4 I4 J4 K4 L4 M4 N4 O4 P4" },

        { "a slot without a note in the MIDI range is neither added nor put in place of another",
          { { "A", add ('A'), true },
            { "no notes", [] (Progression& p) { return p.add (withNotes ('B', {})); }, false },
            { "only notes outside 0..127",
              [] (Progression& p) { return p.add (withNotes ('B', { -1, 128, 200 })); }, false },
            { "replace by one without notes",
              [] (Progression& p) { return p.replace (0, withNotes ('B', {})); }, false } },
          "A4" },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (describe (afterSteps (c.steps)), c.row);
    }
}

// One slot for each length choice, so a start is the sum of the choices before it: slot 3 starts
// at 0.5 + 1 + 2 = 3.5 beats.
TEST (Progression, SlotsStartWhereTheSlotsBeforeThemEnd)
{
    Progression p;

    for (const auto length : Progression::lengthChoices)
        ASSERT_TRUE (p.add (slot ('A', length)));

    // Eight values for seven slots: the last is where the row ends. They are all multiples of a
    // half, which a double holds exactly, so the comparison needs no tolerance.
    const double expectedStarts[] { 0.0, 0.5, 1.5, 3.5, 6.5, 10.5, 16.5, 24.5 };

    // The index one past the last slot is asked for on purpose: it must give the end of the row,
    // the same 24.5 as getTotalBeats().
    for (int i = 0; i <= p.size(); ++i)
        EXPECT_EQ (p.getStartBeats (i), expectedStarts[i]) << "slot " << i;

    EXPECT_EQ (p.getTotalBeats(), 24.5);
}

// Values outside their range are pulled to the nearest end instead of refusing the slot, since it
// has at least one playable note. Notes are treated differently: those outside 0 to 127 are
// dropped, not pulled in, and the rest keep their order up to the limit of eight.
TEST (Progression, AnAddedSlotIsMadeValid)
{
    auto s = slot ('A');
    s.notes = { -5, 60, 130, 61, 62, 63, 64, 65, 66, 67, 68 };   // nine in range: the ninth is left out
    s.midiChannel = 0;
    s.velocity = 0;
    s.chord.inversion = 7;
    s.chord.octaveOffset = -9;
    s.chord.root = 300;
    s.chord.mainKey = -4;

    Progression p;
    ASSERT_TRUE (p.add (s));

    // A reference into the row, read only before the next add, which could move the slots in
    // memory.
    const auto& added = p.slots.front();
    EXPECT_EQ (added.notes, juce::Array<int> ({ 60, 61, 62, 63, 64, 65, 66, 67 }));
    EXPECT_EQ (added.midiChannel, 1);
    EXPECT_EQ (added.velocity, 1);   // a note-on of velocity 0 would be a note-off
    EXPECT_EQ (added.chord.inversion, 3);
    EXPECT_EQ (added.chord.octaveOffset, -3);
    EXPECT_EQ (added.chord.root, 127);
    EXPECT_EQ (added.chord.mainKey, 0);

    // A chord type the stored form would refuse is dropped, not kept to spoil the saved row.
    auto unnamed = slot ('B');
    // Only the chord's description is lost: the add still succeeds, because the notes alone are
    // enough to play the slot.
    unnamed.chord.chordType = {};
    ASSERT_TRUE (p.add (unnamed));
    EXPECT_FALSE (p.slots.back().hasChord);

    // Whatever was added reads back from the stored form as it is.
    p.voiceLeading = true;
    // Selects the slot whose chord was dropped. An untouched row has -1 here, so a selection
    // missing from the stored form would show in the comparison.
    p.selected = 1;
    // The XML object is a temporary that lives until the end of this statement, so the bare
    // pointer stays valid while fromXml() reads it.
    EXPECT_EQ (Progression::fromXml (p.toXml().get()), p);
}

}   // namespace progression_test
