/*
 * Steps a chord button through a fixed table of chord lists. The constructor wraps each table row
 * in a function that installs the list, records whether it depends on the key, and posts the
 * label. cycle() runs the function due next and then moves the index, while refresh() reruns the
 * last one only if it depends on the key.
 */
#include "harmony/ChordListSelector.h"

#include "harmony/ChordNames.h"

namespace zuvi
{

namespace
{
    struct Filter
    {
        const char* label;
        juce::StringArray (*chordTypes) (const ChordListSelector::Target&);
        bool followsKey;
    };

    // Row order gives the indices their meaning, including those passed to restore().
    const Filter filterTable[ChordListSelector::numFilters] = {
        { "DiaTonic Chord Only", [] (const ChordListSelector::Target& t) { return getDiatonicChordNames (t.getMainKey(), t.getChordRoot()); }, true },
        { "3rd and 4th",         [] (const ChordListSelector::Target&) { return getTriadAndSeventhNames(); }, false },
        { "5th and 6th",         [] (const ChordListSelector::Target&) { return getAddNames(); }, false },
        { "All Major Chord",     [] (const ChordListSelector::Target&) { return getMajorFamilyNames(); }, false },
        { "All Minor Chord",     [] (const ChordListSelector::Target&) { return getMinorFamilyNames(); }, false },
        { "All Sus4 Chord",      [] (const ChordListSelector::Target&) { return getSus4FamilyNames(); }, false },
        { "All Chord",           [] (const ChordListSelector::Target&) { return getAllChordNames(); }, false },
    };
}

ChordListSelector::ChordListSelector()
{
    // Capturing the row by reference is sound because the table lives as long as the program.
    for (const auto& filter : filterTable)
        filters.push_back ([this, &filter] (Target& button)
        {
            button.setChordNames (filter.chordTypes (button));
            followsKey = filter.followsKey;
            button.postNotification (title + filter.label);
        });
}

void ChordListSelector::cycle (Target& button, int delta)
{
    // delta affects only the following call: with nextIndex 0 and delta -1, row 0 is applied now
    // and nextIndex becomes 6.
    filters[static_cast<size_t> (nextIndex)] (button);
    lastIndex = nextIndex;
    nextIndex = juce::negativeAwareModulo (nextIndex + delta, numFilters);
}

void ChordListSelector::refresh (Target& button)
{
    if (followsKey)
        filters[static_cast<size_t> (lastIndex)] (button);
}

juce::StringArray ChordListSelector::getFilterLabels()
{
    juce::StringArray labels;

    for (const auto& filter : filterTable)
        labels.add (filter.label);

    return labels;
}

void ChordListSelector::restore (int lastAppliedIndex, int nextIndexToApply, bool listFollowsKey)
{
    // Limiting keeps both values usable as subscripts of filters: 9 becomes 6, -1 becomes 0.
    lastIndex = juce::jlimit (0, numFilters - 1, lastAppliedIndex);
    nextIndex = juce::jlimit (0, numFilters - 1, nextIndexToApply);
    followsKey = listFollowsKey;
}

} // namespace zuvi
