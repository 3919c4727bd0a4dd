#pragma once

#include "harmony/ChordGeneratorTypes.h"

namespace zuvi
{

/** Voices the chord type named by the text (exact, case-sensitive: "Maj", "min", "m7",
    "△7Add9", ...) with the given generator and returns its lowest note. A text that names no
    chord type (such as "---") voices nothing and returns 0; the sink and the generator's last
    chord are then left as they were. */
int generateChord (const juce::String& chordType, ChordGenerator_Base& generator, FileCreator_Base* sink,
                   int rootNote, float startBeat, float lengthBeats, float velocity, int channel);

/** True when generateChord() knows the text as a chord type. */
bool isChordTypeName (const juce::String& chordType);

/** The four inversion names in the current chord-text language, in generator order:
    "Normal", "Inversion 1", "Inversion 2", "Inversion 3" or "基本形", "第１転", "第２転", "第３転". */
juce::StringArray getInversionNames();

/** The generator whose English or Japanese inversion name equals the text, whatever the
    current language; nullptr for any other text. The four generators are given in the order
    of getInversionNames(). */
ChordGenerator_Base* selectGenerator (const juce::String& inversionName,
                                      ChordGenerator_Base& normal, ChordGenerator_Base& inversion1,
                                      ChordGenerator_Base& inversion2, ChordGenerator_Base& inversion3);

/** The process-wide root-position generator used to test which chords belong to a key.
    Hold getDiatonicGeneratorLock() around each generate-and-read pair on it. */
ChordGeneratorType_1& getDiatonicGenerator();

/** The lock that serialises the uses of getDiatonicGenerator(). */
juce::CriticalSection& getDiatonicGeneratorLock();

} // namespace zuvi
