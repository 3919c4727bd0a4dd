/*
 * Pins down how the selector steps through seven chord name filters and when it renews a list
 * without being stepped. A fake button takes the selector's output and supplies its key and root,
 * so the tests read results back from what the button recorded. A cycle applies the filter that is
 * due, then moves the due index by the given direction, wrapping at both ends. A refresh leaves
 * that position alone and acts only while the key-dependent filter is the current one.
 */
#include <gtest/gtest.h>

#include "harmony/ChordListSelector.h"
#include "harmony/ChordNames.h"
#include "tests/support/HarmonyTestSupport.h"

namespace zuvi
{
namespace
{

/** Stands in for a chord button: records what the selector installs and posts. */
struct FakeChordButton  : public ChordListSelector::Target
{
    void setChordNames (const juce::StringArray& chordTypes) override   { installed.push_back (chordTypes); }
    void postNotification (const juce::String& text) override          { notifications.add (text); }
    int getMainKey() const override                                     { return mainKey; }
    int getChordRoot() const override                                   { return chordRoot; }

    // Key 60 with root 62 is D in C major, so the diatonic list holds "min". Tests overwrite both
    // fields to play a user moving the key or root.
    int mainKey = 60, chordRoot = 62;
    std::vector<juce::StringArray> installed;
    juce::StringArray notifications;
};

TEST (ChordListSelector, StepsForwardThroughTheSevenFilters)
{
    ChordListSelector selector;
    FakeChordButton button;

    EXPECT_FALSE (selector.isFollowingKey());
    EXPECT_EQ (selector.getNextIndex(), 0);
    EXPECT_EQ (selector.getLastIndex(), 0);

    const juce::StringArray expectedLists[] = {
        getDiatonicChordNames (60, 62), getTriadAndSeventhNames(), getAddNames(), getMajorFamilyNames(),
        getMinorFamilyNames(), getSus4FamilyNames(), getAllChordNames()
    };

    const juce::StringArray labels { "DiaTonic Chord Only", "3rd and 4th", "5th and 6th", "All Major Chord",
                                     "All Minor Chord", "All Sus4 Chord", "All Chord" };
    EXPECT_EQ (ChordListSelector::getFilterLabels(), labels);

    for (int step = 0; step < 7; ++step)
    {
        selector.cycle (button, +1);

        // Asserted because back() on an empty vector is undefined. The exact size also proves that
        // one cycle installs one list.
        ASSERT_EQ (button.installed.size(), (size_t) step + 1);
        EXPECT_EQ (button.installed.back(), expectedLists[step]) << labels[step];
        EXPECT_EQ (button.notifications[step], "Chord Name List : " + labels[step]);
        EXPECT_EQ (selector.isFollowingKey(), step == 0) << step;
        EXPECT_EQ (selector.getLastIndex(), step);
        // After the last step, (6 + 1) % 7 gives 0, so the eighth press would start over.
        EXPECT_EQ (selector.getNextIndex(), (step + 1) % 7);
    }

    EXPECT_TRUE (button.installed[0].contains ("min"));
    EXPECT_EQ (selector.getNextIndex(), 0);
}

TEST (ChordListSelector, StepsBackwardAfterApplyingTheFilterDue)
{
    ChordListSelector selector;
    FakeChordButton button;

    // The direction decides what comes next, not what is applied now: filter 0 is installed first,
    // then 0 - 1 wraps to 6.
    selector.cycle (button, -1);
    EXPECT_EQ (button.notifications[0], "Chord Name List : DiaTonic Chord Only");
    EXPECT_EQ (selector.getNextIndex(), 6);

    selector.cycle (button, -1);
    EXPECT_EQ (button.notifications[1], "Chord Name List : All Chord");
    EXPECT_EQ (selector.getLastIndex(), 6);
    EXPECT_EQ (selector.getNextIndex(), 5);

    // Filter 5 was left due by the backward steps, so turning round applies it before the index
    // rises to 6.
    selector.cycle (button, +1);
    EXPECT_EQ (button.notifications[2], "Chord Name List : All Sus4 Chord");
    EXPECT_EQ (selector.getNextIndex(), 6);
}

TEST (ChordListSelector, RefreshFollowsKeyAndRootOnlyAfterTheDiatonicFilter)
{
    ChordListSelector selector;
    FakeChordButton button;

    // The last index already reads 0 here, as it does after the first filter, yet nothing may be
    // installed before a first cycle.
    selector.refresh (button);
    EXPECT_TRUE (button.installed.empty());

    selector.cycle (button, +1);
    // The selector is not told of the new root; refresh has to ask the button for it.
    button.chordRoot = 71;
    selector.refresh (button);

    ASSERT_EQ (button.installed.size(), 2u);
    EXPECT_EQ (button.installed[1], getDiatonicChordNames (60, 71));
    EXPECT_TRUE (button.installed[1].contains ("dim"));
    EXPECT_EQ (button.notifications[1], "Chord Name List : DiaTonic Chord Only");
    EXPECT_EQ (selector.getNextIndex(), 1);

    selector.cycle (button, +1);
    // Two cycles and one refresh made three lists. "3rd and 4th" does not depend on the key, so
    // the count must stay at three.
    button.mainKey = 62;
    selector.refresh (button);
    EXPECT_EQ (button.installed.size(), 3u);
    EXPECT_FALSE (selector.isFollowingKey());
}

} // namespace
} // namespace zuvi
