/*
 * Gives harmony tests plain values to compare: JUCE arrays become standard vectors, and a fixed
 * table lists the expected tones of each chord type. Names depend on two global language flags, so
 * a test holds a ScopedTextLanguage while it reads them. The printers at the end make failed
 * comparisons of JUCE texts readable.
 */
#pragma once

#include <juce_core/juce_core.h>

#include "harmony/PitchNames.h"
#include "tests/support/TextTestSupport.h"

#include <vector>

namespace zuvi::test
{

inline std::vector<int> toVector (const juce::Array<int>& notes)
{
    // begin() and end() are pointers, not ints, so the braces pick the vector's range constructor
    // instead of making a list of two elements.
    return { notes.begin(), notes.end() };
}

inline std::vector<juce::String> toVector (const juce::StringArray& texts)
{
    return { texts.begin(), texts.end() };
}

/** Sets both language flags for the lifetime of the object and restores them afterwards. */
class ScopedTextLanguage
{
public:
    // The old values are read in the initialiser list, before the body overwrites the flags.
    explicit ScopedTextLanguage (int language)
        : savedChord (chordTextLanguage.load()), savedPitch (pitchTextLanguage.load())
    {
        chordTextLanguage = language;
        pitchTextLanguage = language;
    }

    ~ScopedTextLanguage()
    {
        // Each flag gets its own value back, since the two may have differed before. Nested
        // objects unwind in reverse order, so the outer language returns first.
        chordTextLanguage = savedChord;
        pitchTextLanguage = savedPitch;
    }

private:
    int savedChord, savedPitch;
};

/** Every chord type as musicians read its name, with its tones in semitones above the root,
    in the order of the full chord list: triads, sevenths, Add9 and Add13 chords. */
struct ChordTypeTones
{
    // Raw UTF-8, with signs such as △; pass it through utf8() to get a correct juce::String.
    const char* name;
    // Ascending from 0 and not folded into one octave: Add9 on note 60 gives 60, 64, 67, 74.
    std::vector<int> tones;
};

inline const std::vector<ChordTypeTones>& allChordTypeTones()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The sign ¯ lowers a tone by a semitone: it stands before the 5 (7 becomes 6) but
    // after the 9 or 13 (14 becomes 13, 21 becomes 20).
    static const std::vector<ChordTypeTones> table {
        { "Maj", { 0, 4, 7 } }, { "min", { 0, 3, 7 } }, { "aug", { 0, 4, 8 } },
        { "dim", { 0, 3, 6 } }, { "sus4", { 0, 5, 7 } },

        { "△7", { 0, 4, 7, 11 } },        { "7", { 0, 4, 7, 10 } },
        { "m△7", { 0, 3, 7, 11 } },       { "m7", { 0, 3, 7, 10 } },
        { "△7sus4", { 0, 5, 7, 11 } },    { "7sus4", { 0, 5, 7, 10 } },
        { "△7¯5", { 0, 4, 6, 11 } },      { "7¯5", { 0, 4, 6, 10 } },
        { "m△7¯5", { 0, 3, 6, 11 } },     { "m7¯5", { 0, 3, 6, 10 } },

        { "Add9", { 0, 4, 7, 14 } },            { "△7Add9", { 0, 4, 7, 11, 14 } },
        { "7Add9", { 0, 4, 7, 10, 14 } },       { "Add9¯", { 0, 4, 7, 13 } },
        { "△7Add9¯", { 0, 4, 7, 11, 13 } },     { "7Add9¯", { 0, 4, 7, 10, 13 } },
        { "mAdd9", { 0, 3, 7, 14 } },           { "m△7Add9", { 0, 3, 7, 11, 14 } },
        { "m7Add9", { 0, 3, 7, 10, 14 } },      { "mAdd9¯", { 0, 3, 7, 13 } },
        { "m△7Add9¯", { 0, 3, 7, 11, 13 } },    { "m7Add9¯", { 0, 3, 7, 10, 13 } },
        { "sus4Add9", { 0, 5, 7, 14 } },        { "△7sus4Add9", { 0, 5, 7, 11, 14 } },
        { "7sus4Add9", { 0, 5, 7, 10, 14 } },   { "sus4Add9¯", { 0, 5, 7, 13 } },
        { "sus4△7Add9¯", { 0, 5, 7, 11, 13 } }, { "sus47Add9¯", { 0, 5, 7, 10, 13 } },

        { "Add13", { 0, 4, 7, 21 } },           { "△7Add13", { 0, 4, 7, 11, 21 } },
        { "7Add13", { 0, 4, 7, 10, 21 } },      { "Add13¯", { 0, 4, 7, 20 } },
        { "△7Add13¯", { 0, 4, 7, 11, 20 } },    { "7Add13¯", { 0, 4, 7, 10, 20 } },
        { "mAdd13", { 0, 3, 7, 21 } },          { "m△7Add13", { 0, 3, 7, 11, 21 } },
        { "m7Add13", { 0, 3, 7, 10, 21 } },     { "mAdd13¯", { 0, 3, 7, 20 } },
        { "m△7Add13¯", { 0, 3, 7, 11, 20 } },   { "m7Add13¯", { 0, 3, 7, 10, 20 } },
    };

    return table;
}

// Values for ScopedTextLanguage, which stores them in both flags.
constexpr int english = 1;
constexpr int japanese = 0;

} // namespace zuvi::test

// Lets GoogleTest print juce::Strings in failure messages.
namespace juce
{
// GoogleTest finds these by argument-dependent lookup, so they must stay in namespace juce. The
// quotes make empty texts and outer spaces visible.
inline void PrintTo (const String& text, std::ostream* stream)        { *stream << '"' << text.toStdString() << '"'; }
inline void PrintTo (const StringArray& texts, std::ostream* stream)  { *stream << '{' << texts.joinIntoString (", ").toStdString() << '}'; }
}
