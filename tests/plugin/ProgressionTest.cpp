// The progression's row: what every edit leaves, what it refuses, and where the selection goes.

#include "plugin/Progression.h"

#include <gtest/gtest.h>

#include <functional>

using zuvi::Progression;
using zuvi::ProgressionSlot;

namespace
{
/** A slot told apart by its letter: 'A' sounds 60 64 67, 'B' 61 65 68, and so on. */
ProgressionSlot slot (char letter, double lengthBeats = Progression::defaultLength)
{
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
    if (p.isEmpty())
        return p.selected == -1 ? "(empty)" : "(empty, selected " + std::to_string (p.selected) + ")";

    juce::StringArray parts;

    for (int i = 0; i < p.size(); ++i)
    {
        const auto& s = p.slots[(size_t) i];
        const auto letter = s.notes.isEmpty() ? juce::String ("?") : juce::String::charToString ((juce::juce_wchar) ('A' + s.notes[0] - 60));
        parts.add ((p.selected == i ? "*" : "") + letter + juce::String (s.lengthBeats));
    }

    // A selection outside the row would show nowhere above.
    if (p.selected < -1 || p.selected >= p.size())
        parts.add ("selected " + juce::String (p.selected));

    return parts.joinIntoString (" ").toStdString();
}

struct Step
{
    const char* what;
    std::function<bool (Progression&)> edit;
    bool changes;   // what the edit returns
};

std::function<bool (Progression&)> add (char letter, double length = Progression::defaultLength)
{
    return [=] (Progression& p) { return p.add (slot (letter, length)); };
}

std::function<bool (Progression&)> addAll (const char* letters)
{
    return [=] (Progression& p)
    {
        for (auto* l = letters; *l != 0; ++l)
            if (! p.add (slot (*l)))
                return false;
        return true;
    };
}

Progression afterSteps (const std::vector<Step>& steps)
{
    Progression p;

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        EXPECT_EQ (step.edit (p), step.changes) << "row then: " << describe (p);
    }

    return p;
}
}

TEST (Progression, EveryEditLeavesTheRowItMust)
{
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        const char* row;
    };

    const Case cases[] = {
        { "adds go to the end with their own lengths, made the nearest choice",
          { { "A", add ('A'), true }, { "B 2", add ('B', 2.0), true }, { "C 2.6 -> 3", add ('C', 2.6), true },
            { "D 5 -> 4 (the shorter of two)", add ('D', 5.0), true }, { "E 0.1 -> 0.5", add ('E', 0.1), true },
            { "F 100 -> 8", add ('F', 100.0), true } },
          "A4 B2 C3 D4 E0.5 F8" },

        { "replace keeps the slot's length and selection; the same slot or an index outside changes nothing",
          { { "ABC", addAll ("ABC"), true }, { "B 2", [] (Progression& p) { return p.setLength (1, 2.0); }, true },
            { "select 1", [] (Progression& p) { return p.select (1); }, true },
            { "replace 1 by D", [] (Progression& p) { return p.replace (1, slot ('D', 8.0)); }, true },
            { "replace 1 by D again", [] (Progression& p) { return p.replace (1, slot ('D')); }, false },
            { "replace 3", [] (Progression& p) { return p.replace (3, slot ('E')); }, false },
            { "replace -1", [] (Progression& p) { return p.replace (-1, slot ('E')); }, false } },
          "A4 *D2 C4" },

        { "deleting the selected slot selects the one that takes its place",
          { { "ABCD", addAll ("ABCD"), true }, { "select 1", [] (Progression& p) { return p.select (1); }, true },
            { "remove 1", [] (Progression& p) { return p.remove (1); }, true } },
          "A4 *C4 D4" },

        { "deleting the selected last slot selects the one before",
          { { "ABC", addAll ("ABC"), true }, { "select 2", [] (Progression& p) { return p.select (2); }, true },
            { "remove 2", [] (Progression& p) { return p.remove (2); }, true } },
          "A4 *B4" },

        { "deleting before the selection moves it with its slot; after it leaves it",
          { { "ABCD", addAll ("ABCD"), true }, { "select 2", [] (Progression& p) { return p.select (2); }, true },
            { "remove 0", [] (Progression& p) { return p.remove (0); }, true },
            { "remove 2", [] (Progression& p) { return p.remove (2); }, true } },
          "B4 *C4" },

        { "deleting the only slot leaves nothing selected; outside the row nothing is deleted",
          { { "A", add ('A'), true }, { "select 0", [] (Progression& p) { return p.select (0); }, true },
            { "remove 1", [] (Progression& p) { return p.remove (1); }, false },
            { "remove -1", [] (Progression& p) { return p.remove (-1); }, false },
            { "remove 0", [] (Progression& p) { return p.remove (0); }, true },
            { "remove 0 again", [] (Progression& p) { return p.remove (0); }, false } },
          "(empty)" },

        { "moving forward: the slot ends up at the index given, the selection follows its slot",
          { { "ABCD", addAll ("ABCD"), true }, { "select 1", [] (Progression& p) { return p.select (1); }, true },
            { "move 0 -> 2", [] (Progression& p) { return p.move (0, 2); }, true } },
          "*B4 C4 A4 D4" },

        { "moving backward",
          { { "ABCD", addAll ("ABCD"), true }, { "select 1", [] (Progression& p) { return p.select (1); }, true },
            { "move 3 -> 0", [] (Progression& p) { return p.move (3, 0); }, true } },
          "D4 A4 *B4 C4" },

        { "moving the selected slot both ways, with its length",
          { { "ABCD", addAll ("ABCD"), true }, { "B 0.5", [] (Progression& p) { return p.setLength (1, 0.5); }, true },
            { "select 1", [] (Progression& p) { return p.select (1); }, true },
            { "move 1 -> 3", [] (Progression& p) { return p.move (1, 3); }, true },
            { "move 3 -> 0", [] (Progression& p) { return p.move (3, 0); }, true } },
          "*B0.5 A4 C4 D4" },

        { "moves that would not move anything change nothing",
          { { "ABC", addAll ("ABC"), true }, { "move 1 -> 1", [] (Progression& p) { return p.move (1, 1); }, false },
            { "move 0 -> 3", [] (Progression& p) { return p.move (0, 3); }, false },
            { "move -1 -> 0", [] (Progression& p) { return p.move (-1, 0); }, false } },
          "A4 B4 C4" },

        { "every length can be set; setting the same one changes nothing",
          { { "ABCDEFG", addAll ("ABCDEFG"), true },
            { "A 0.5", [] (Progression& p) { return p.setLength (0, 0.5); }, true },
            { "B 1", [] (Progression& p) { return p.setLength (1, 1.0); }, true },
            { "C 2", [] (Progression& p) { return p.setLength (2, 2.0); }, true },
            { "D 3", [] (Progression& p) { return p.setLength (3, 3.0); }, true },
            { "E 4 (already)", [] (Progression& p) { return p.setLength (4, 4.0); }, false },
            { "F 6", [] (Progression& p) { return p.setLength (5, 6.0); }, true },
            { "G 8", [] (Progression& p) { return p.setLength (6, 8.0); }, true },
            { "G 7.5 -> 8", [] (Progression& p) { return p.setLength (6, 7.5); }, false },
            { "outside", [] (Progression& p) { return p.setLength (7, 1.0); }, false } },
          "A0.5 B1 C2 D3 E4 F6 G8" },

        { "the wheel steps up through every length and stops at 8",
          { { "A", add ('A', 0.5), true }, { "+1", [] (Progression& p) { return p.stepLength (0, 1); }, true },
            { "+1 -> 2", [] (Progression& p) { return p.stepLength (0, 1); }, true },
            { "+1 -> 3", [] (Progression& p) { return p.stepLength (0, 1); }, true },
            { "+1 -> 4", [] (Progression& p) { return p.stepLength (0, 1); }, true },
            { "+1 -> 6", [] (Progression& p) { return p.stepLength (0, 1); }, true },
            { "+1 -> 8", [] (Progression& p) { return p.stepLength (0, 1); }, true },
            { "+1 at 8", [] (Progression& p) { return p.stepLength (0, 1); }, false } },
          "A8" },

        { "the wheel steps down to half a beat and stops; no step or a slot outside changes nothing",
          { { "AB", addAll ("AB"), true }, { "-1 -> 3", [] (Progression& p) { return p.stepLength (1, -1); }, true },
            { "-2 -> 1", [] (Progression& p) { return p.stepLength (1, -2); }, true },
            { "-1 -> 0.5", [] (Progression& p) { return p.stepLength (1, -1); }, true },
            { "-1 at 0.5", [] (Progression& p) { return p.stepLength (1, -1); }, false },
            { "0", [] (Progression& p) { return p.stepLength (0, 0); }, false },
            { "outside", [] (Progression& p) { return p.stepLength (2, 1); }, false },
            { "+9 from 4 -> 8", [] (Progression& p) { return p.stepLength (0, 9); }, true } },
          "A8 B0.5" },

        { "clear empties the row and the selection; a second clear changes nothing",
          { { "ABC", addAll ("ABC"), true }, { "select 2", [] (Progression& p) { return p.select (2); }, true },
            { "clear", [] (Progression& p) { return p.clear(); }, true },
            { "clear again", [] (Progression& p) { return p.clear(); }, false } },
          "(empty)" },

        { "select: a slot of the row or none; the same selection again or one outside changes nothing",
          { { "ABC", addAll ("ABC"), true }, { "select 2", [] (Progression& p) { return p.select (2); }, true },
            { "select 2 again", [] (Progression& p) { return p.select (2); }, false },
            { "select 3", [] (Progression& p) { return p.select (3); }, false },
            { "select -2", [] (Progression& p) { return p.select (-2); }, false },
            { "select -1", [] (Progression& p) { return p.select (-1); }, true },
            { "select 0", [] (Progression& p) { return p.select (0); }, true } },
          "*A4 B4 C4" },

        { "the 17th add is refused and the row stays as it was",
          { { "16 slots", addAll ("ABCDEFGHIJKLMNOP"), true }, { "Q", add ('Q'), false } },
          "A4 B4 C4 D4 E4 F4 G4 H4 I4 J4 K4 L4 M4 N4 O4 P4" },

        { "a slot without a note in the MIDI range is neither added nor put in place of another",
          { { "A", add ('A'), true },
            { "no notes", [] (Progression& p) { auto s = slot ('B'); s.notes.clear(); return p.add (s); }, false },
            { "only notes outside 0..127",
              [] (Progression& p) { auto s = slot ('B'); s.notes = { -1, 128, 200 }; return p.add (s); }, false },
            { "replace by one without notes",
              [] (Progression& p) { auto s = slot ('B'); s.notes.clear(); return p.replace (0, s); }, false } },
          "A4" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (describe (afterSteps (c.steps)), c.row);
    }
}

TEST (Progression, SlotsStartWhereTheSlotsBeforeThemEnd)
{
    Progression p;

    for (const auto length : Progression::lengthChoices)
        ASSERT_TRUE (p.add (slot ('A', length)));

    const double expectedStarts[] { 0.0, 0.5, 1.5, 3.5, 6.5, 10.5, 16.5, 24.5 };

    for (int i = 0; i <= p.size(); ++i)
        EXPECT_EQ (p.getStartBeats (i), expectedStarts[i]) << "slot " << i;

    EXPECT_EQ (p.getTotalBeats(), 24.5);
}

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
    unnamed.chord.chordType = {};
    ASSERT_TRUE (p.add (unnamed));
    EXPECT_FALSE (p.slots.back().hasChord);

    // Whatever was added reads back from the stored form as it is.
    p.voiceLeading = true;
    p.selected = 1;
    EXPECT_EQ (Progression::fromXml (p.toXml().get()), p);
}
