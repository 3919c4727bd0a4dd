/*
 * Relates a chord's notes to its root and bass in two ways: by exact note number, and by sharp
 * pitch name, which ignores the octave. Button marks use the names, gathered once in a
 * ChordNamesForMarks; the overload that takes a chord gathers them anew on each call.
 */
#include "harmony/ChordAnalysis.h"

#include "harmony/PitchChordManager.h"
#include "harmony/PitchNames.h"

namespace zuvi
{

int getIntervalAboveRoot (int root, int note)
{
    if (note > root)
        return note - root;

    // A note 5 semitones below the root gives 7, and the root itself gives 0.
    return juce::negativeAwareModulo (note - root, 12);
}

juce::Array<NotePair> findNotePairs (const juce::Array<int>& notes, int interval)
{
    // Only one octave is added, so an interval below -12 stays negative and matches no pair.
    if (interval < 0)
        interval += 12;

    auto sorted = notes;
    sorted.sort();

    juce::Array<NotePair> pairs;

    // Starting at lower visits each pair once and lets interval 0 match a note with itself. For
    // 60, 64, 67 and interval 7 the result is one pair, positions 0 and 2.
    for (int lower = 0; lower < sorted.size(); ++lower)
        for (int upper = lower; upper < sorted.size(); ++upper)
            if (const auto distance = std::abs (sorted[upper] - sorted[lower]); distance == interval)
                pairs.add ({ distance, lower, upper, sorted });

    return pairs;
}

ChordNoteRole getNoteRole (const PitchChordManager& chord, int note)
{
    if (note == chord.renderCurrentChord())
        return ChordNoteRole::Bass;

    // Exact numbers are compared, so the root doubled an octave higher is Other here, though its
    // pitch name still has the root's role or the bass's.
    if (note == chord.chordRoot)
        return ChordNoteRole::Root;

    return ChordNoteRole::Other;
}

namespace
{
ChordNoteRole roleAmong (const juce::String& rootName, const juce::String& bassName, const juce::String& pitchName)
{
    if (pitchName == bassName)
        return ChordNoteRole::Bass;

    if (pitchName == rootName)
        return ChordNoteRole::Root;

    return ChordNoteRole::Other;
}

juce::String tagAmong (const juce::String& rootName, const juce::String& bassName, const juce::String& pitchName)
{
    // Tests the root first, the reverse of roleAmong(), which matters only when both names are
    // equal.
    if (pitchName == rootName)
        return "Root";

    if (pitchName == bassName)
        return "Bass";

    return {};
}
}

ChordNoteRole getPitchClassRole (const PitchChordManager& chord, const juce::String& pitchName)
{
    return roleAmong (chord.getRootName(), chord.getBassName(), pitchName);
}

juce::String getPitchClassTag (const PitchChordManager& chord, const juce::String& pitchName)
{
    return tagAmong (chord.getRootName(), chord.getBassName(), pitchName);
}

int findFirstPosition (const juce::StringArray& voicedPitchNames, const juce::String& pitchName)
{
    // indexOf() returns -1 for a missing name, which becomes 0.
    return voicedPitchNames.indexOf (pitchName) + 1;
}

ChordNamesForMarks getChordNamesForMarks (const PitchChordManager& chord)
{
    return { chord.getCurrentChordPitchNames(), chord.getRootName(), chord.getBassName(), chord.chordRoot };
}

PitchClassMark getPitchClassMark (const PitchChordManager& chord, const juce::String& pitchName)
{
    return getPitchClassMark (getChordNamesForMarks (chord), pitchName);
}

PitchClassMark getPitchClassMark (const ChordNamesForMarks& chord, const juce::String& pitchName)
{
    PitchClassMark mark;
    mark.position = findFirstPosition (chord.voicedPitchNames, pitchName);

    if (mark.position == 0)
        return mark;

    mark.marked = true;
    mark.role = roleAmong (chord.rootName, chord.bassName, pitchName);
    // A label read as 4 above the root or 8 below it gives 4 either way.
    mark.intervalName = getIntervalName (getIntervalAboveRoot (chord.chordRoot, parseNameInOctave3 (pitchName)));
    mark.positionText = "# " + juce::String (mark.position);
    mark.tag = tagAmong (chord.rootName, chord.bassName, pitchName);
    return mark;
}

} // namespace zuvi
