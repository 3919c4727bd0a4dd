#include "harmony/ChordAnalysis.h"

#include "harmony/PitchChordManager.h"
#include "harmony/PitchNames.h"

namespace zuvi
{

int getIntervalAboveRoot (int root, int note)
{
    if (note > root)
        return note - root;

    return juce::negativeAwareModulo (note - root, 12);
}

juce::Array<NotePair> findNotePairs (const juce::Array<int>& notes, int interval)
{
    if (interval < 0)
        interval += 12;

    auto sorted = notes;
    sorted.sort();

    juce::Array<NotePair> pairs;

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

    if (note == chord.chordRoot)
        return ChordNoteRole::Root;

    return ChordNoteRole::Other;
}

ChordNoteRole getPitchClassRole (const PitchChordManager& chord, const juce::String& pitchName)
{
    if (pitchName == chord.getBassName())
        return ChordNoteRole::Bass;

    if (pitchName == chord.getRootName())
        return ChordNoteRole::Root;

    return ChordNoteRole::Other;
}

juce::String getPitchClassTag (const PitchChordManager& chord, const juce::String& pitchName)
{
    if (pitchName == chord.getRootName())
        return "Root";

    if (pitchName == chord.getBassName())
        return "Bass";

    return {};
}

int findFirstPosition (const juce::StringArray& voicedPitchNames, const juce::String& pitchName)
{
    return voicedPitchNames.indexOf (pitchName) + 1;
}

PitchClassMark getPitchClassMark (const PitchChordManager& chord, const juce::String& pitchName)
{
    return getPitchClassMark (chord, chord.getCurrentChordPitchNames(), pitchName);
}

PitchClassMark getPitchClassMark (const PitchChordManager& chord, const juce::StringArray& voicedPitchNames,
                                  const juce::String& pitchName)
{
    PitchClassMark mark;
    mark.position = findFirstPosition (voicedPitchNames, pitchName);

    if (mark.position == 0)
        return mark;

    mark.marked = true;
    mark.role = getPitchClassRole (chord, pitchName);
    mark.intervalName = getIntervalName (getIntervalAboveRoot (chord.chordRoot, parseNameInOctave3 (pitchName)));
    mark.positionText = juce::String::formatted ("# %d", mark.position);
    mark.tag = getPitchClassTag (chord, pitchName);
    return mark;
}

} // namespace zuvi
