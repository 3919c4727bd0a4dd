#pragma once

#include <juce_core/juce_core.h>

namespace zuvi
{

class PitchChordManager;

/* How a chord state's chord is built: which of its notes is the bass and which the root, how
   far each lies above the root, and which pairs of notes stand a given interval apart.

   The root is the state's chordRoot as stored (without the octave offset); the bass is the
   lowest voiced note. Nothing is kept: every call analyses the chord as it is at that moment,
   through the chord state's own (locked) operations.
*/

/** The look in which a display draws a chord note. */
enum class ChordNoteRole
{
    Bass,
    Root,
    Other
};

/** Two notes of a chord that lie `distance` semitones apart. */
struct NotePair
{
    int distance = 0;       /**< semitones between the two notes */
    int lowerIndex = 0;     /**< the lower note's position in `notes` */
    int upperIndex = 0;     /**< the upper note's position in `notes`; never below lowerIndex */
    juce::Array<int> notes; /**< the chord's notes, ascending */
};

/** The intervals the analysis keyboard joins: perfect fifth, minor third, major third, octave. */
constexpr int analysedIntervals[] = { 7, 3, 4, 12 };

/** The semitones from the root up to the note. A note above the root gives the full distance
    (two octaves and a major third: 28); a note at or below the root gives the interval between
    their pitch classes, 0 to 11. */
int getIntervalAboveRoot (int root, int note);

/** Every pair of notes (each note also paired with itself) that lies `interval` semitones
    apart, ordered by the lower and then the upper note's position in the ascending notes. A
    negative interval is taken 12 semitones higher (-5 finds fifths). */
juce::Array<NotePair> findNotePairs (const juce::Array<int>& notes, int interval);

/** The role of one of the chord's notes: Bass for the lowest voiced note, else Root for the
    chord root, else Other. */
ChordNoteRole getNoteRole (const PitchChordManager& chord, int note);

/** The role of a pitch class of the chord, given by its sharp name: Bass when it is the bass's
    pitch class, else Root when it is the root's, else Other. */
ChordNoteRole getPitchClassRole (const PitchChordManager& chord, const juce::String& pitchName);

/** "Root" for the root's pitch class, else "Bass" for the bass's, else empty. In root position
    the root's pitch class has the Bass role but the tag "Root". */
juce::String getPitchClassTag (const PitchChordManager& chord, const juce::String& pitchName);

//==============================================================================
/** What a pitch-name button shows of the chord: the first chord note of its pitch class, in
    voiced order. */
struct PitchClassMark
{
    bool marked = false;                    /**< false when no chord note has this pitch class */
    int position = 0;                       /**< that note's place in the voiced order, from 1 */
    ChordNoteRole role = ChordNoteRole::Other;
    juce::String intervalName;              /**< interval above the root, current language */
    juce::String positionText;              /**< "# 1", "# 2", ... */
    juce::String tag;                       /**< "Root", "Bass" or empty */
};

/** The position of the first entry equal to pitchName among the chord's sharp pitch names in
    voiced order, counted from 1; 0 when there is none. Later notes of the same pitch class are
    skipped but still counted. */
int findFirstPosition (const juce::StringArray& voicedPitchNames, const juce::String& pitchName);

/** The mark of the pitch-name button labelled with a sharp pitch name ("C", "F＃"). The label
    is read as a note of octave 3 for its interval above the chord root. An unmarked result
    (a pitch class the chord does not sound, or a chord without notes) carries no texts. */
PitchClassMark getPitchClassMark (const PitchChordManager& chord, const juce::String& pitchName);

/** What getPitchClassMark() compares pitch names with, worked out once from a chord: for
    marking the twelve pitch classes of one chord without voicing it again for each. */
struct ChordNamesForMarks
{
    juce::StringArray voicedPitchNames; /**< getCurrentChordPitchNames() */
    juce::String rootName, bassName;
    int chordRoot = 0;
};

ChordNamesForMarks getChordNamesForMarks (const PitchChordManager& chord);

/** The mark of a pitch-name button, from the chord's names worked out beforehand: the same as
    getPitchClassMark (chord, pitchName) for the chord they were worked out from. */
PitchClassMark getPitchClassMark (const ChordNamesForMarks& chord, const juce::String& pitchName);

} // namespace zuvi
