#pragma once

#include <juce_core/juce_core.h>

namespace zuvi
{

/* The vocabulary of chord types and what is said about a chord in a key.

   A chord type is its text, compared exactly ("Maj", "min", "m7", "△7Add9", ...); "---" stands
   for no chord. The lists are built once and handed out as copies. The diatonic test caches
   its answers for the life of the process; every function here may be called from any thread.
*/

/** "Maj", "min", "aug", "dim", "sus4". */
juce::StringArray getTriadNames();

/** The ten seventh chords, from "△7" to "m7¯5". */
juce::StringArray getSeventhNames();

/** The eighteen chords with an added ninth, from "Add9" to "sus47Add9¯". */
juce::StringArray getAdd9Names();

/** The twelve chords with an added thirteenth, from "Add13" to "m7Add13¯". */
juce::StringArray getAdd13Names();

/** Triads, sevenths, Add9 and Add13 chords: all 45 chord types. */
juce::StringArray getAllChordNames();

/** Triads, then sevenths. */
juce::StringArray getTriadAndSeventhNames();

/** Add9, then Add13 chords. */
juce::StringArray getAddNames();

/** The 17 chord types with a major third. */
juce::StringArray getMajorFamilyNames();

/** The 17 chord types with a minor third. */
juce::StringArray getMinorFamilyNames();

/** "aug", "dim" and the sus4 chords: 17 entries, of which the six sus4 chords with an added
    ninth appear twice. */
juce::StringArray getSus4FamilyNames();

/** True when the note's pitch class belongs to the major scale of the key. */
bool isPitchInKey (int key, int note);

/** True when the notes are not empty and all of them belong to the major scale of the key.
    The answer is cached by chord root, key and chord type: a later question about the same
    three returns the first answer without looking at its notes. */
bool isChordInKey (int chordRoot, int key, const juce::String& chordType, const juce::Array<int>& notes);

/** The chord types, in the order of getAllChordNames(), whose root-position notes on the chord
    root all belong to the key; the single entry "---" when none does. Cached per pair of pitch
    classes. */
juce::StringArray getDiatonicChordNames (int key, int chordRoot);

/** The harmonic function of a pitch in a key, in the current pitch-text language: "Tonic",
    "SubDominant", "Dominant" or "Leading tone" (Japanese "主音", "下属音", "属音", "導音"); empty
    for any other pitch. */
juce::String getHarmonicFunctionName (int key, const juce::String& pitchName);

} // namespace zuvi
