/*
 * Checks the functions that analyse a chord: intervals above a root, pairs of notes a given
 * distance apart, the role of a note, and the mark shown for a pitch name. The interval and pair
 * tests pass plain note numbers, while the role and mark tests put a PitchChordManager into a
 * known state and query that. Interval names follow the current text language, so tests that
 * compare them hold a ScopedTextLanguage while they do. Two tables drive the parameterised tests,
 * one test per row.
 */
#include <gtest/gtest.h>

#include "harmony/ChordAnalysis.h"
#include "harmony/PitchChordManager.h"
#include "tests/support/ChordStateTestSupport.h"
#include "tests/support/HarmonyTestSupport.h"

namespace zuvi
{
namespace
{

using test::ChordSettings;
using test::toVector;
using test::utf8;
using test::utf8Array;

// Turns a role into text so that a failed EXPECT_STREQ prints a readable name rather than a
// number. The final return covers a value that matches no enumerator.
const char* roleName (ChordNoteRole role)
{
    switch (role)
    {
        case ChordNoteRole::Bass:  return "Bass";
        case ChordNoteRole::Root:  return "Root";
        case ChordNoteRole::Other: return "Other";
    }

    return "?";
}

//==============================================================================
TEST (ChordAnalysis, IntervalAboveTheRoot)
{
    struct Case { int root, note, semitones; const char* name; };

    // Above the root the distance is kept as it is, so 79 over 60 gives 19, and 28 is still
    // returned although it has no name. Below the root, octaves are added until the result lies in
    // 0 to 11: 52 - 60 = -8 becomes 4, and -5 - 60 = -65 becomes 7.
    const Case cases[] = {
        { 60, 60, 0, "P1" },  { 60, 64, 4, "M3" },   { 60, 67, 7, "P5" },
        { 60, 72, 12, "P8" }, { 60, 76, 16, "M10" }, { 60, 79, 19, "P12" },
        { 60, 88, 28, "---" },                                  // two octaves and a major third
        { 60, 52, 4, "M3" },  { 60, 55, 7, "P5" },   { 60, 48, 0, "P1" },   // at or below the root
        { 60, 59, 11, "M7" }, { 69, 60, 3, "m3" },   { 69, 64, 7, "P5" },
        { 60, -5, 7, "P5" },  { 60, -12, 0, "P1" },  { 11, -11, 2, "M2" },  // below MIDI's range
    };

    // Has to live through the loop, because the names are looked up on each getIntervalName call.
    const test::ScopedTextLanguage english (test::english);

    for (const auto& c : cases)
    {
        EXPECT_EQ (getIntervalAboveRoot (c.root, c.note), c.semitones) << c.root << " " << c.note;
        EXPECT_EQ (getIntervalName (getIntervalAboveRoot (c.root, c.note)), c.name) << c.root << " " << c.note;
    }
}

//==============================================================================
struct ExpectedPair { int distance, lowerIndex, upperIndex; };

// Expects exactly these pairs in this order. The indices are positions in the sorted chord, not in
// the array passed in.
void expectPairs (const juce::Array<int>& notes, int interval, const std::vector<ExpectedPair>& expected)
{
    SCOPED_TRACE (testing::Message() << "interval " << interval);

    // Only this copy is sorted. The function receives the notes in their original order, so its
    // own sorting is tested too.
    auto sorted = notes;
    sorted.sort();

    const auto pairs = findNotePairs (notes, interval);
    // Stops here on a mismatch, since the loop below indexes the pairs by the expected count.
    ASSERT_EQ ((size_t) pairs.size(), expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& pair = pairs.getReference ((int) i);
        EXPECT_EQ (pair.distance, expected[i].distance);
        EXPECT_EQ (pair.lowerIndex, expected[i].lowerIndex);
        EXPECT_EQ (pair.upperIndex, expected[i].upperIndex);
        // Each pair carries the whole sorted chord, which is what gives its two indices a meaning.
        EXPECT_EQ (pair.notes, sorted);
    }
}

TEST (ChordAnalysis, NotePairsOfCMajor)
{
    // 67 - 60 = 7 joins positions 0 and 2, 67 - 64 = 3 joins 1 and 2, and no two notes lie 12
    // apart.
    const juce::Array<int> rootPosition { 60, 64, 67 };
    expectPairs (rootPosition, 7, { { 7, 0, 2 } });
    expectPairs (rootPosition, 3, { { 3, 1, 2 } });
    expectPairs (rootPosition, 4, { { 4, 0, 1 } });
    expectPairs (rootPosition, 12, {});

    // The fourth voicing adds the root an octave below: 48, 60, 64, 67 once sorted.
    const juce::Array<int> fourthVoicing { 60, 64, 67, 48 };
    // The low 48 moves the other notes up one position, so the fifth 60 to 67 is now 1 and 3.
    // Distances are matched exactly: 48 to 67 is 19 and does not count as a fifth.
    expectPairs (fourthVoicing, 12, { { 12, 0, 1 } });
    expectPairs (fourthVoicing, 7, { { 7, 1, 3 } });
    expectPairs (fourthVoicing, 4, { { 4, 1, 2 } });

    // The first inversion, 52, 55, 60 once sorted: the third and fifth lie below the root.
    const juce::Array<int> firstInversion { 60, 52, 55 };
    expectPairs (firstInversion, 3, { { 3, 0, 1 } });
    expectPairs (firstInversion, 5, { { 5, 1, 2 } });
    expectPairs (firstInversion, 8, { { 8, 0, 2 } });
    // With the fifth below the root, 55 to 60 is a fourth, so a search for 7 finds nothing.
    expectPairs (firstInversion, 7, {});
}

TEST (ChordAnalysis, NotePairsEdgeCases)
{
    // A negative interval is taken an octave higher.
    const juce::Array<int> cMajor { 60, 64, 67 };
    const auto fifths = findNotePairs (cMajor, 7);
    // -5 + 12 = 7, so this must find the same pair as the search for a fifth.
    const auto fromMinusFive = findNotePairs (cMajor, -5);
    ASSERT_EQ (fromMinusFive.size(), fifths.size());
    EXPECT_EQ (fromMinusFive.getFirst().lowerIndex, fifths.getFirst().lowerIndex);
    EXPECT_EQ (fromMinusFive.getFirst().upperIndex, fifths.getFirst().upperIndex);

    // Each note is paired with itself too, and the pairs run by lower, then upper position.
    expectPairs ({ 60, 60, 67 }, 0, { { 0, 0, 0 }, { 0, 0, 1 }, { 0, 1, 1 }, { 0, 2, 2 } });
    // Sorted, the chord is 48, 55, 60, 72. The note 60 takes part twice, as the upper note over 48
    // and the lower note under 72.
    expectPairs ({ 48, 60, 72, 55 }, 12, { { 12, 0, 2 }, { 12, 2, 3 } });

    // A chord without notes has no pairs.
    for (const auto interval : analysedIntervals)
        EXPECT_TRUE (findNotePairs ({}, interval).isEmpty());
}

//==============================================================================
struct NoteRoleCase
{
    const char* description;
    ChordSettings settings;
    // In hand-out order with the root first, not sorted; roles and intervalNames run parallel to
    // it.
    std::vector<int> voiced;
    std::vector<ChordNoteRole> roles;   // of the voiced notes, in voiced order
    std::vector<const char*> intervalNames;
};

// gtest finds this overload through the namespace of the type, so it has to stay beside the
// struct. It makes a failing case print its description.
void PrintTo (const NoteRoleCase& c, std::ostream* stream)  { *stream << c.description; }

// Bass takes precedence over Root: in root position 60 is both and is listed as Bass. Once another
// note is lower, as 52 is in the first inversion or 48 in the fourth voicing, 60 becomes Root.
const NoteRoleCase noteRoleCases[] = {
    { "C major", { 60, 0, "Maj", "Normal" }, { 60, 64, 67 },
      { ChordNoteRole::Bass, ChordNoteRole::Other, ChordNoteRole::Other }, { "P1", "M3", "P5" } },
    { "C major, first inversion", { 60, 0, "Maj", "Inversion 1" }, { 60, 52, 55 },
      { ChordNoteRole::Root, ChordNoteRole::Bass, ChordNoteRole::Other }, { "P1", "M3", "P5" } },
    { "A minor, first inversion", { 69, 0, "min", "Inversion 1" }, { 69, 60, 64 },
      { ChordNoteRole::Root, ChordNoteRole::Bass, ChordNoteRole::Other }, { "P1", "m3", "P5" } },
    { "C major, fourth voicing", { 60, 0, "Maj", "Inversion 3" }, { 60, 64, 67, 48 },
      { ChordNoteRole::Root, ChordNoteRole::Other, ChordNoteRole::Other, ChordNoteRole::Bass },
      { "P1", "M3", "P5", "P1" } },
    // Measured from the stored root: an octave up, no note is the root.
    { "C major an octave up", { 60, 1, "Maj", "Normal" }, { 72, 76, 79 },
      { ChordNoteRole::Bass, ChordNoteRole::Other, ChordNoteRole::Other }, { "P8", "M10", "P12" } },
};

class ChordAnalysisNoteRoles  : public ::testing::TestWithParam<NoteRoleCase> {};

TEST_P (ChordAnalysisNoteRoles, KeyboardCellsOfTheChordNotes)
{
    const auto& expected = GetParam();
    const test::ScopedTextLanguage english (test::english);
    PitchChordManager state (nullptr);
    expected.settings.applyTo (state);

    const auto notes = state.getCurrentChordNotes (false);
    // Asserted first, because the roles and names below are matched to the notes by index.
    ASSERT_EQ (toVector (notes), expected.voiced);

    for (size_t i = 0; i < expected.voiced.size(); ++i)
    {
        const auto note = expected.voiced[i];
        EXPECT_STREQ (roleName (getNoteRole (state, note)), roleName (expected.roles[i])) << "note " << note;
        EXPECT_EQ (getIntervalName (getIntervalAboveRoot (state.chordRoot, note)), expected.intervalNames[i])
            << "note " << note;
    }
}

// A TEST_P body runs only through an instantiation. ValuesIn takes the whole table, so a new row
// needs no further code.
INSTANTIATE_TEST_SUITE_P (Chords, ChordAnalysisNoteRoles, ::testing::ValuesIn (noteRoleCases));

//==============================================================================
TEST (ChordAnalysis, FirstPositionCountsSkippedNotes)
{
    // Positions start at 1 and repeats count: F is third although it is the second distinct name.
    // 0 means not found, also for an empty list.
    const auto voiced = utf8Array ({ "C", "C", "F", "G", "F" });

    EXPECT_EQ (findFirstPosition (voiced, "C"), 1);
    EXPECT_EQ (findFirstPosition (voiced, "F"), 3);
    EXPECT_EQ (findFirstPosition (voiced, "G"), 4);
    EXPECT_EQ (findFirstPosition (voiced, "D"), 0);
    EXPECT_EQ (findFirstPosition ({}, "C"), 0);
}

struct MarkCase
{
    const char* description;
    ChordSettings settings;
    // UTF-8 text, since names such as F＃ hold characters outside ASCII; the test converts it with
    // utf8() before use.
    const char* label;
    bool marked;
    ChordNoteRole role;
    const char* intervalName;
    const char* positionText;
    // Here the root comes before the bass, the reverse of role: C in root position has the role
    // Bass but the tag "Root".
    const char* tag;
};

void PrintTo (const MarkCase& c, std::ostream* stream)  { *stream << c.description; }

// The position is that of the first note of the class in hand-out order. In the fourth voicing of
// sus4 the notes are 60, 48, 65, 67, so F is third. In the fourth voicing of the major chord C is
// first through 60, yet its role is Bass because the low 48 belongs to the same class.
const MarkCase markCases[] = {
    { "C major: C", { 60, 0, "Maj", "Normal" }, "C", true, ChordNoteRole::Bass, "P1", "# 1", "Root" },
    { "C major: E", { 60, 0, "Maj", "Normal" }, "E", true, ChordNoteRole::Other, "M3", "# 2", "" },
    { "C major: G", { 60, 0, "Maj", "Normal" }, "G", true, ChordNoteRole::Other, "P5", "# 3", "" },
    { "C major: D", { 60, 0, "Maj", "Normal" }, "D", false, ChordNoteRole::Other, "", "", "" },
    { "first inversion: E", { 60, 0, "Maj", "Inversion 1" }, "E", true, ChordNoteRole::Bass, "M3", "# 2", "Bass" },
    { "first inversion: C", { 60, 0, "Maj", "Inversion 1" }, "C", true, ChordNoteRole::Root, "P1", "# 1", "Root" },
    { "fourth voicing: C once", { 60, 0, "Maj", "Inversion 3" }, "C", true, ChordNoteRole::Bass, "P1", "# 1", "Root" },
    { "fourth voicing of sus4: the low C is counted", { 60, 0, "sus4", "Inversion 3" }, "F", true,
      ChordNoteRole::Other, "P4", "# 3", "" },
    { "F＃ minor, first inversion: A", { 66, 0, "min", "第１転" }, "A", true, ChordNoteRole::Bass, "m3", "# 2", "Bass" },
    { "F＃ minor, first inversion: F＃", { 66, 0, "min", "第１転" }, "F＃", true, ChordNoteRole::Root, "P1", "# 1", "Root" },
    { "B major: D＃ lies below the label's octave", { 71, 0, "Maj", "Normal" }, "D＃", true,
      ChordNoteRole::Other, "M3", "# 2", "" },
    { "no chord", { 60, 0, "---", "Normal" }, "C", false, ChordNoteRole::Other, "", "", "" },
};

class ChordAnalysisPitchClassMarks  : public ::testing::TestWithParam<MarkCase> {};

TEST_P (ChordAnalysisPitchClassMarks, PitchNameButtonShowsTheFirstNoteOfItsClass)
{
    const auto& expected = GetParam();
    const test::ScopedTextLanguage english (test::english);
    PitchChordManager state (nullptr);
    expected.settings.applyTo (state);
    const auto label = utf8 (expected.label);

    const auto mark = getPitchClassMark (state, label);

    EXPECT_EQ (mark.marked, expected.marked);
    EXPECT_STREQ (roleName (mark.role), roleName (expected.role));
    EXPECT_EQ (mark.intervalName, expected.intervalName);
    EXPECT_EQ (mark.positionText, expected.positionText);
    EXPECT_EQ (mark.tag, expected.tag);

    // The single-purpose functions must agree with the combined mark. Names outside the chord have
    // a test of their own below.
    if (expected.marked)
    {
        EXPECT_STREQ (roleName (getPitchClassRole (state, label)), roleName (expected.role));
        EXPECT_EQ (getPitchClassTag (state, label), expected.tag);
    }
}

INSTANTIATE_TEST_SUITE_P (Chords, ChordAnalysisPitchClassMarks, ::testing::ValuesIn (markCases));

TEST (ChordAnalysis, PitchClassMarkSpeaksTheCurrentLanguage)
{
    // No settings are applied, so the expectations rest on the manager's default chord having C as
    // its root and E a major third above it.
    PitchChordManager state (nullptr);

    const test::ScopedTextLanguage japanese (test::japanese);
    EXPECT_EQ (getPitchClassMark (state, "E").intervalName, utf8 ("長3度"));
    // The tag stays in English while the interval name is translated.
    EXPECT_EQ (getPitchClassMark (state, "C").tag, "Root");
}

TEST (ChordAnalysis, PitchClassesOutsideTheChordHaveNoRoleAndNoTag)
{
    PitchChordManager state (nullptr);
    ChordSettings { 60, 0, "Maj", "Inversion 2" }.applyTo (state);     // 60, 64, 55

    for (const auto* name : { "C＃", "D", "F", "A", "B" })
    {
        EXPECT_STREQ (roleName (getPitchClassRole (state, utf8 (name))), "Other") << name;
        EXPECT_EQ (getPitchClassTag (state, utf8 (name)), "") << name;
    }

    // A counter-check with a chord note: G is the lowest note here, 55, so the functions do not
    // simply answer "Other" and an empty tag for everything.
    EXPECT_STREQ (roleName (getPitchClassRole (state, "G")), "Bass");
    EXPECT_EQ (getPitchClassTag (state, "G"), "Bass");
}

} // namespace
} // namespace zuvi
