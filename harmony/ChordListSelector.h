#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

namespace zuvi
{

/** The seven chord lists that a chord button steps through, and which one it shows.

    Each step (cycle()) applies the next list filter to the button: the filter installs its
    list of chord types as the button's values, selects the first, and posts
    "Chord Name List : " and its label to the button's notification line. The first filter,
    "DiaTonic Chord Only", installs the chord types that belong to the main key on the current
    chord root; while it is the one applied last, refresh() applies it again, so that the list
    follows a change of key or root.

    The selector does not know the chord button's class: the button implements Target.
*/
class ChordListSelector
{
public:
    /** What a chord button offers to its list selector. */
    class Target
    {
    public:
        virtual ~Target() = default;

        /** Installs the chord types as the button's values and selects the first of them,
            notifying the button's listeners. */
        virtual void setChordNames (const juce::StringArray& chordTypes) = 0;

        /** Shows a short text on the button's notification line, if it has one. */
        virtual void postNotification (const juce::String& text) = 0;

        /** The main key of the chord state the button belongs to, as a note number. */
        virtual int getMainKey() const = 0;

        /** The chord root of the chord state the button belongs to, as a note number. */
        virtual int getChordRoot() const = 0;
    };

    static constexpr int numFilters = 7;

    ChordListSelector();

    /** Applies the filter due next, then moves the next filter by delta (+1 or -1), wrapping
        around the seven filters. */
    void cycle (Target& button, int delta);

    /** Applies the diatonic filter again if it was the one applied last; otherwise does
        nothing. */
    void refresh (Target& button);

    /** True after the diatonic filter was applied, false after any other and at first. */
    bool isFollowingKey() const noexcept    { return followsKey; }

    int getNextIndex() const noexcept       { return nextIndex; }

    /** Takes up where a selector left off: which filter was applied last, whether the list
        follows the key, and which filter comes next (indices limited to the seven filters).
        The button's list itself is not touched. */
    void restore (int lastAppliedIndex, int nextIndexToApply, bool listFollowsKey);
    int getLastIndex() const noexcept       { return lastIndex; }

    /** The filters' labels, in order: "DiaTonic Chord Only", "3rd and 4th", "5th and 6th",
        "All Major Chord", "All Minor Chord", "All Sus4 Chord", "All Chord". */
    static juce::StringArray getFilterLabels();

private:
    juce::String title { "Chord Name List : " };
    bool followsKey = false;
    int nextIndex = 0;
    int lastIndex = 0;
    std::vector<std::function<void (Target&)>> filters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChordListSelector)
};

} // namespace zuvi
