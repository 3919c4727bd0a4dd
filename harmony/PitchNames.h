#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

namespace zuvi
{

/** The display language of chord texts (inversion names): 1 for English, 0 for Japanese.
    Shared by every plug-in instance in the process; 1 at load. */
extern std::atomic<int> chordTextLanguage;

/** The display language of pitch texts (interval names, harmonic functions and the language
    label): 1 for English, 0 for Japanese. Shared by every plug-in instance; 1 at load. */
extern std::atomic<int> pitchTextLanguage;

/** Switches both language flags: each becomes 1 if it was 0, and 0 otherwise. */
void toggleTextLanguages() noexcept;

/** "English" while pitch texts are English, "日本語" while they are Japanese. */
juce::String getLanguageLabel();

//==============================================================================
/* Pitch and note naming.

   A pitch is a MIDI note number; its pitch class is the note modulo 12 (0 = C) and its octave
   number note / 12 - 2 (so 60 is "C3"). Sharps are written "＃" and flats "♭"; on input the
   ASCII "#" and "b" are read as well. All functions are stateless and thread-safe; the
   constant tables are built once, on first use, and handed out as copies.
*/

/** The twelve pitch names by pitch class, spelled with flats or with sharps. */
juce::StringArray getPitchNameTable (bool flats);

/** The name of the note's pitch class; the empty text for a note whose remainder modulo 12
    is negative. */
juce::String getPitchName (int note, bool flats);

/** The pitch name followed by the octave number: 60 gives "C3", 61 with flats "D♭3". */
juce::String getPitchNameWithOctave (int note, bool flats);

/** Reads a pitch name with an optional octave number ("C＃3", "Db3", "B♭-1", "E"). Never
    fails: text without a letter reads as C, text without an octave as octave 3. */
int parsePitchName (const juce::String& text);

/** Reads a pitch name in octave 3, ignoring any octave digits and any parenthesised part:
    "C" gives 60, "B♭" 70, "C♭" 59 and "B＃" 72. */
int parseNameInOctave3 (const juce::String& text);

/** parseNameInOctave3 (text) modulo 12. */
int getPitchClassOfName (const juce::String& text);

/** The same pitch named from the flat table, with or without its octave number. */
juce::String respellWithFlats (const juce::String& name, bool withOctave);

/** The conventional name of a key: C, D♭, D, E♭, E, F, F＃, G, A♭, A, B♭ or B. */
juce::String getKeyName (int key);

/** True for the keys whose black keys are named with flats: a name containing "♭", or "F". */
bool keyUsesFlats (const juce::String& keyName);

/** The name of a chord's root as a lead sheet spells it in a key (a note number; only its
    pitch class counts): with flats in the keys whose black keys are named with flats
    (keyUsesFlats (getKeyName (key))); in the other keys with sharps for the black keys of the
    key's major scale and, for the black keys outside it, as the keys are named (D♭, E♭, F＃,
    A♭, B♭). In C the chord on 63 is "E♭", in G the chord on 66 "F＃" and on 70 "B♭". */
juce::String getChordRootName (int root, int key);

/** The scale degree (1 to 7) that names a chord tone `semitones` above its root, as chord
    names count it (0 to 23; larger values are brought within two octaves): 1 the root; 2 a
    ninth, flattened, raised or plain, and the second of a sus2 chord; 3 a third; 4 a fourth or
    an eleventh; 5 a fifth, flattened or raised; 6 a sixth or a thirteenth (the diminished
    seventh too, as lead sheets write it: the A of Cdim7); 7 a seventh. */
int getChordToneDegree (int semitones);

/** The scale degree (1 to 7) that names a bass `semitones` above a chord's root that is no
    tone of the chord (a slash bass): 1 and 2 a second (D♭ and D under C), 3 a third, 4 a fourth
    and a raised fourth (F＃ under C), 5 a fifth, 6 a sixth (A♭ and A under C), 7 a seventh. */
int getSlashBassDegree (int semitones);

/** The name of the note `semitones` above a root named rootName, as the degree requires
    (the letter `degree` - 1 steps above the root's letter): the minor third of "C" is "E♭",
    the major third of "A♭" "C", the fifth of "B" "F＃", the second of "D♭" "E♭". A spelling
    that would need a double sharp or flat gives the pitch class's name by getChordRootName
    (pitch class, key) instead. */
juce::String spellAboveRoot (const juce::String& rootName, int semitones, int degree, int key);

/** The twelve keys in circle-of-fifths order, from "C" to "F". */
juce::StringArray getCircleOfFifthsKeyNames();

/** The relative minors of getCircleOfFifthsKeyNames(), entry by entry, from "Am" to "Dm". */
juce::StringArray getCircleOfFifthsMinorKeyNames();

/** The octave offsets offered to the user: "0", "1", "2", "3", "-3", "-2", "-1". */
juce::StringArray getOctaveOffsetNames();

/** key + 0, 2, 4, 5, 7, 9, 11, not reduced modulo 12. */
juce::Array<int> getMajorScale (int key);

/** The sharp names of getMajorScale (key). */
juce::StringArray getMajorScaleNames (int key);

/** The name of an interval of 0 to 24 semitones in the current pitch-text language;
    "---" (English) or "---度" (Japanese) for any other value. */
juce::String getIntervalName (int semitones);

/** The decimal texts of every integer from `from` to `to` inclusive; empty if to < from. */
juce::StringArray getNumberRange (int from, int to);

/** getNumberRange of the two names read with parsePitchName. */
juce::StringArray getNoteNumberRange (const juce::String& fromName, const juce::String& toName);

} // namespace zuvi
