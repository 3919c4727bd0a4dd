/*
 * Pins how note numbers turn into names and back, with 60 as C3 and twelve notes to an octave. Two
 * readers stand side by side: parsePitchName heeds the octave number, while parseNameInOctave3
 * drops a bracketed part and stays around octave 3. The first is checked as the inverse of
 * getPitchNameWithOctave, the second against a regular expression making the same cut. Other tests
 * cover keys, scales, intervals, number lists and threads.
 */
#include <gtest/gtest.h>

#include "harmony/PitchNames.h"
#include "tests/support/HarmonyTestSupport.h"

#include <iterator>
#include <regex>
#include <thread>

namespace zuvi
{
namespace
{

using test::utf8;
using test::utf8Array;

TEST (PitchNames, TablesSpellBlackKeysWithSharpsOrFlats)
{
    EXPECT_EQ (getPitchNameTable (false),
               utf8Array ({ "C", "C＃", "D", "D＃", "E", "F", "F＃", "G", "G＃", "A", "A＃", "B" }));
    EXPECT_EQ (getPitchNameTable (true),
               utf8Array ({ "C", "D♭", "D", "E♭", "E", "F", "G♭", "G", "A♭", "A", "B♭", "B" }));
}

TEST (PitchNames, NameWithOctaveCountsOctavesFromMinusTwo)
{
    struct Case { int note; bool flats; const char* expected; };

    // Note 61 is 5 * 12 + 1: index 1 of the table in octave 5 - 2 = 3. Note 127 is 10 * 12 + 7,
    // which gives G8.
    for (const auto& c : { Case { 60, false, "C3" }, Case { 61, true, "D♭3" }, Case { 61, false, "C＃3" },
                           Case { 70, false, "A＃3" }, Case { 0, false, "C-2" }, Case { 127, false, "G8" },
                           Case { 24, false, "C0" }, Case { 11, true, "B-2" } })
        EXPECT_EQ (getPitchNameWithOctave (c.note, c.flats), utf8 (c.expected)) << c.note;
}

// In C++ a remainder takes the sign of the dividend: -1 % 12 is -1, which is no table index and
// gives an empty name, while -12 % 12 is 0 and gives C.
TEST (PitchNames, NegativeRemainderHasNoName)
{
    EXPECT_EQ (getPitchName (-1, false), juce::String());
    EXPECT_EQ (getPitchName (-5, true), juce::String());
    EXPECT_EQ (getPitchName (-12, false), "C");
}

TEST (PitchNames, ParsePitchNameReadsLetterAccidentalAndFirstOctaveMatch)
{
    struct Case { const char* text; int expected; };

    // The result is (octave + 2) * 12 plus the letter's place, moved by its sign: B♭-1 is 12 + 11
    // - 1 = 22. A missing octave reads as 3 and a missing letter as C, so an empty text gives 60
    // and a lone b gives 60 - 1.
    for (const auto& c : { Case { "C＃3", 61 }, Case { "D♭3", 61 }, Case { "Db3", 61 }, Case { "C#3", 61 },
                           Case { "B♭-1", 22 }, Case { "E", 64 }, Case { "C-2", 0 }, Case { "C＃-2", 1 },
                           Case { "C-1", 12 }, Case { "C3", 60 }, Case { "C", 60 }, Case { "B3", 71 },
                           Case { "C0", 24 }, Case { "G7", 115 }, Case { "G8", 127 }, Case { "", 60 },
                           // the digit 3 is found before "-3" could be: octave 3, not -3
                           Case { "C-3", 60 },
                           // C is looked for first, wherever it stands
                           Case { "AC", 60 },
                           // a lowercase b is a flat, never the letter B
                           Case { "b", 59 } })
        EXPECT_EQ (parsePitchName (utf8 (c.text)), c.expected) << c.text;
}

TEST (PitchNames, ParsePitchNameInvertsNameWithOctave)
{
    for (int note = 0; note < 128; ++note)
    {
        EXPECT_EQ (parsePitchName (getPitchNameWithOctave (note, false)), note);
        EXPECT_EQ (parsePitchName (getPitchNameWithOctave (note, true)), note);
    }
}

TEST (PitchNames, NameInOctave3IgnoresDigitsAndParentheses)
{
    struct Case { const char* text; int expected; };

    // A sign may carry the result past the octave's edge without wrapping: B＃ is 71 + 1 = 72 and
    // C♭ is 60 - 1 = 59. F＃7 stays 66, as its digit is ignored.
    for (const auto& c : { Case { "C", 60 }, Case { "B♭", 70 }, Case { "C♭", 59 }, Case { "B＃", 72 },
                           Case { "C-3", 60 }, Case { "F＃7", 66 }, Case { "G-2", 67 },
                           Case { "D(＃)", 62 }, Case { "E♭(D＃)", 63 } })
        EXPECT_EQ (parseNameInOctave3 (utf8 (c.text)), c.expected) << c.text;

    // A pitch class is folded into 0 to 11, so B＃ goes from 72 to 0 and C♭ from 59 to 11.
    EXPECT_EQ (getPitchClassOfName (utf8 ("B＃")), 0);
    EXPECT_EQ (getPitchClassOfName (utf8 ("C♭")), 11);
    EXPECT_EQ (getPitchClassOfName (utf8 ("A♭")), 8);
}

TEST (PitchNames, NameInOctave3DropsTheFirstParenthesisedPartOfALine)
{
    struct Case { const char* text; int expected; };

    // What remains after the cut is read as one text, so A(#)b becomes Ab, 69 - 1 = 68. Where
    // nothing is cut, signs next to the brackets count: G(b is 67 - 1 = 66. In the last case the
    // first line has no closing bracket, so the cut happens in the second line and D stays 62.
    for (const auto& c : { Case { "F＃(G♭)", 66 }, Case { "B♭(A＃)", 70 }, Case { "A(m)", 69 },
                           Case { "(C＃)E", 64 }, Case { "()C#", 61 }, Case { "A(#)b", 68 },
                           // the letter inside is gone too: E, not the C that is looked for first
                           Case { "E(C)", 64 },
                           // from the first "(" to the last ")": both brackets go
                           Case { "C(#)(b)", 60 }, Case { "E(b)x(#)", 64 },
                           // an unclosed or reversed pair is kept
                           Case { "G(b", 66 }, Case { "G)b(", 66 },
                           // a part ends at a line break; only the first part goes
                           Case { "E(\n#)", 65 }, Case { "E(\xe2\x80\xa8#)", 65 },
                           Case { "E(#)\n(b)", 63 }, Case { "D(\n)(#)", 62 } })
        EXPECT_EQ (parseNameInOctave3 (utf8 (c.text)), c.expected) << juce::String (c.text).quoted();
}

/** What the reading gave when the part was cut with the expression "\(.*\)" (first match). */
int nameInOctave3ThroughRegex (const juce::String& text)
{
    // In ECMAScript syntax the dot matches no line break, U+2028 included, and the star is greedy,
    // so a match stays within one line and runs to its last closing bracket. Being static, the
    // expression is compiled once for the thousands of calls.
    static const std::wregex parenthesised (L"\\(.*\\)", std::regex_constants::ECMAScript);
    const std::wstring wide (text.toWideCharPointer());
    const auto cut = juce::String (std::regex_replace (wide, parenthesised, L"", std::regex_constants::format_first_only).c_str());

    // Without brackets nothing more is cut, and letters and signs read as they stand.
    return parseNameInOctave3 (cut.removeCharacters ("()"));
}

TEST (PitchNames, NameInOctave3AgreesWithTheRegularExpressionOnEveryShortText)
{
    const juce::juce_wchar alphabet[] = { '(', ')', 'C', 'E', '#', 'b', '\n', 0x2028 };
    constexpr int numLetters = (int) std::size (alphabet);
    constexpr int maxLength = 5;

    int checked = 0;

    for (int length = 0; length <= maxLength; ++length)
    {
        int combinations = 1;

        for (int i = 0; i < length; ++i)
            combinations *= numLetters;

        for (int code = 0; code < combinations; ++code)
        {
            juce::String text;

            // Reads code as a base 8 number, lowest digit first, so different codes give different
            // texts: for length 2, code 10 has the digits 2 and 1 and gives "C)".
            for (int i = 0, rest = code; i < length; ++i, rest /= numLetters)
                text += juce::String::charToString (alphabet[rest % numLetters]);

            ASSERT_EQ (parseNameInOctave3 (text), nameInOctave3ThroughRegex (text)) << text.replace ("\n", "\\n").quoted();
            ++checked;
        }
    }

    // Guards against loops that end early and so compare too little.
    EXPECT_EQ (checked, 37449);   // 8^0 + ... + 8^5

    // Every name of this system's tables, with and without an octave number.
    for (auto flats : { false, true })
        for (int note = 0; note < 128; ++note)
            for (const auto& name : { getPitchName (note, flats), getPitchNameWithOctave (note, flats) })
                EXPECT_EQ (parseNameInOctave3 (name), nameInOctave3ThroughRegex (name)) << name;

    for (const auto& name : getCircleOfFifthsMinorKeyNames())
        EXPECT_EQ (parseNameInOctave3 (name), nameInOctave3ThroughRegex (name)) << name;
}

// Regression: the expression's recursion overflowed the stack at about 50 000 characters.
TEST (PitchNames, NameInOctave3ReadsTextOfAHundredThousandCharacters)
{
    constexpr int length = 100000;
    const auto repeated = [] (const char* piece, int times) { return juce::String::repeatedString (piece, times); };

    struct Case { juce::String text; int expected; };

    // The values tell a right cut from a wrong one: if the run of C in the first text stayed, C
    // would win over E and the flat would give 59, not 63.
    const Case cases[] = {
        { utf8 ("E♭(") + repeated ("C", length) + ")", 63 },        // a long part, cut
        { "(" + repeated ("x", length - 3) + ")F", 65 },
        { "B" + repeated ("(", length), 71 },                      // never closed, kept
        { repeated ("(\n", length / 2) + "A", 69 },                // an unclosed part on every line
        { repeated ("D", length) + "(#)", 62 },
    };

    for (const auto& c : cases)
    {
        EXPECT_GE (c.text.length(), length - 1);
        EXPECT_EQ (parseNameInOctave3 (c.text), c.expected) << c.text.substring (0, 8).quoted();
        EXPECT_EQ (getPitchClassOfName (c.text), c.expected % 12);
    }
}

TEST (PitchNames, RespellWithFlats)
{
    // The second argument asks for an octave number in the result. F＃ brings none and is read in
    // octave 3, so it comes back as G♭3.
    EXPECT_EQ (respellWithFlats (utf8 ("A＃"), false), utf8 ("B♭"));
    EXPECT_EQ (respellWithFlats (utf8 ("C＃3"), true), utf8 ("D♭3"));
    EXPECT_EQ (respellWithFlats (utf8 ("F＃"), true), utf8 ("G♭3"));
    EXPECT_EQ (respellWithFlats ("E", false), "E");
}

TEST (PitchNames, KeyNamesUseConventionalSpelling)
{
    // Neither pitch name table serves here: the black keys are flats except for F＃.
    const auto expected = utf8Array ({ "C", "D♭", "D", "E♭", "E", "F", "F＃", "G", "A♭", "A", "B♭", "B" });

    for (int key = 60; key < 72; ++key)
    {
        EXPECT_EQ (getKeyName (key), expected[key - 60]) << key;
        EXPECT_EQ (getKeyName (key - 60), expected[key - 60]) << key - 60;
    }
}

TEST (PitchNames, KeysWithFlatsAreFlatKeysAndF)
{
    // F has no flat sign in its own name, so searching the name for one would not be enough.
    for (const auto* name : { "F", "B♭", "E♭", "A♭", "D♭" })
        EXPECT_TRUE (keyUsesFlats (utf8 (name))) << name;

    for (const auto* name : { "F＃", "C", "G", "D", "A", "E", "B", "" })
        EXPECT_FALSE (keyUsesFlats (utf8 (name))) << name;
}

TEST (PitchNames, CircleOfFifthsListsPairKeysWithRelativeMinors)
{
    const auto keys = getCircleOfFifthsKeyNames();
    const auto minors = getCircleOfFifthsMinorKeyNames();

    EXPECT_EQ (keys, utf8Array ({ "C", "G", "D", "A", "E", "B", "F＃", "D♭", "A♭", "E♭", "B♭", "F" }));
    EXPECT_EQ (minors, utf8Array ({ "Am", "Em", "Bm", "F＃m", "D♭m", "A♭m", "E♭m", "B♭m", "Fm", "Cm", "Gm", "Dm" }));

    // each key's relative minor lies a minor third below it, and each step is a fifth up
    for (int i = 0; i < keys.size(); ++i)
    {
        // For i = 0, Am is 9 and (9 + 3) % 12 is 0, the C; 0 + 7 is G, the next key. The last
        // index wraps from F back to C. Comparing pitch classes ignores spelling, so A♭m may stand
        // under B.
        const auto key = getPitchClassOfName (keys[i]);
        EXPECT_EQ ((getPitchClassOfName (minors[i]) + 3) % 12, key) << keys[i];
        EXPECT_EQ ((key + 7) % 12, getPitchClassOfName (keys[(i + 1) % 12])) << keys[i];
    }
}

TEST (PitchNames, OctaveOffsetsAndMajorScale)
{
    // The negative offsets follow the others, so index and offset agree only up to 3: index 4
    // holds -3, which is 4 - 7.
    EXPECT_EQ (getOctaveOffsetNames(), juce::StringArray ({ "0", "1", "2", "3", "-3", "-2", "-1" }));
    EXPECT_EQ (test::toVector (getMajorScale (67)), (std::vector<int> { 67, 69, 71, 72, 74, 76, 78 }));
    EXPECT_EQ (getMajorScaleNames (67), utf8Array ({ "G", "A", "B", "C", "D", "E", "F＃" }));
    // Scale names use sharps whatever the key, so F major lists A＃ where getKeyName says B♭.
    EXPECT_EQ (getMajorScaleNames (65), utf8Array ({ "F", "G", "A", "A＃", "C", "D", "E" }));
}

TEST (PitchNames, IntervalNamesInBothLanguages)
{
    struct Case { int semitones; const char* english; const char* japanese; };

    // Names exist for 0 to 24 semitones. One step outside at either end gives dashes, still
    // followed by 度 in Japanese.
    for (const auto& c : { Case { 0, "P1", "完全1度" }, Case { 6, "tritone", "減5度トライトーン" },
                           Case { 7, "P5", "完全5度" }, Case { 11, "M7", "長7度" }, Case { 12, "P8", "完全8度" },
                           Case { 14, "M9", "長9度" }, Case { 18, "double Tritone", "減12度" },
                           Case { 21, "M13", "長13度" }, Case { 24, "P15", "完全15度" },
                           Case { 25, "---", "---度" }, Case { -1, "---", "---度" } })
    {
        {
            test::ScopedTextLanguage language (test::english);
            EXPECT_EQ (getIntervalName (c.semitones), utf8 (c.english)) << c.semitones;
        }
        {
            test::ScopedTextLanguage language (test::japanese);
            EXPECT_EQ (getIntervalName (c.semitones), utf8 (c.japanese)) << c.semitones;
        }
    }
}

TEST (PitchNames, EveryIntervalNameChangesWithTheLanguage)
{
    // The toggles below flip the current setting, so the start must be fixed: 1 is English and 0
    // is Japanese.
    test::ScopedTextLanguage language (test::english);
    juce::StringArray englishNames;

    for (int semitones = 0; semitones <= 24; ++semitones)
        englishNames.add (getIntervalName (semitones));

    toggleTextLanguages();
    EXPECT_EQ (chordTextLanguage.load(), 0);
    EXPECT_EQ (pitchTextLanguage.load(), 0);
    EXPECT_EQ (getLanguageLabel(), utf8 ("日本語"));

    for (int semitones = 0; semitones <= 24; ++semitones)
    {
        EXPECT_TRUE (getIntervalName (semitones).contains (utf8 ("度"))) << semitones;
        EXPECT_FALSE (englishNames.contains (getIntervalName (semitones))) << semitones;
    }

    toggleTextLanguages();
    EXPECT_EQ (chordTextLanguage.load(), 1);
    EXPECT_EQ (pitchTextLanguage.load(), 1);
    EXPECT_EQ (getLanguageLabel(), "English");

    for (int semitones = 0; semitones <= 24; ++semitones)
        EXPECT_EQ (getIntervalName (semitones), englishNames[semitones]);
}

TEST (PitchNames, NumberRanges)
{
    EXPECT_EQ (getNumberRange (1, 16).size(), 16);
    EXPECT_EQ (getNumberRange (1, 16)[15], "16");
    EXPECT_EQ (getNumberRange (-2, 1), juce::StringArray ({ "-2", "-1", "0", "1" }));
    EXPECT_TRUE (getNumberRange (5, 4).isEmpty());
    // At the top of the int range, a counter raised once more after the last item would overflow,
    // so this checks how the list ends.
    EXPECT_EQ (getNumberRange (std::numeric_limits<int>::max(), std::numeric_limits<int>::max()),
               juce::StringArray (juce::String (std::numeric_limits<int>::max())));

    // The bounds are pitch names, C0 for 24 and G7 for 115, both included, but the entries are
    // note numbers as text.
    const auto cells = getNoteNumberRange ("C0", "G7");
    ASSERT_EQ (cells.size(), 115 - 24 + 1);
    EXPECT_EQ (cells[0], "24");
    EXPECT_EQ (cells[cells.size() - 1], "115");
}

TEST (PitchNames, TablesAreSharedSafelyBetweenThreads)
{
    const auto expected = getPitchNameTable (false);
    std::vector<std::thread> threads;
    // Atomic because eight threads may add at once. The threads hold references to these locals,
    // so all must be joined before the test returns, and the count is final only then.
    std::atomic<int> mismatches { 0 };

    for (int t = 0; t < 8; ++t)
        threads.emplace_back ([&]
        {
            for (int i = 0; i < 200; ++i)
                if (getPitchNameTable (false) != expected || parsePitchName (getPitchNameWithOctave (i % 128, true)) != i % 128)
                    ++mismatches;
        });

    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ (mismatches.load(), 0);
}

} // namespace
} // namespace zuvi
