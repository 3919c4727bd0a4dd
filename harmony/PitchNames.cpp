/*
 * Converts between MIDI note numbers and written pitch names, and spells chord roots, chord tones,
 * scales and intervals. Reading adds three independent scans of the text, for letter, accidental
 * and octave, so unexpected input still yields a number. Naming goes through getPitchName(), which
 * indexes a sharp or a flat table by pitch class. Chord spelling is layered on that:
 * spellAboveRoot() falls back to getChordRootName(), which in turn relies on getKeyName(). The
 * only state that changes is the pair of atomic language flags; the tables are function-local
 * statics.
 */
#include "harmony/PitchNames.h"

#include "harmony/StringN.h"

namespace zuvi
{

std::atomic<int> chordTextLanguage { 1 };
std::atomic<int> pitchTextLanguage { 1 };

namespace
{
    const juce::String& sharpSign()
    {
        static const juce::String sign (juce::CharPointer_UTF8 ("＃"));
        return sign;
    }

    const juce::String& flatSign()
    {
        static const juce::String sign (juce::CharPointer_UTF8 ("♭"));
        return sign;
    }

    juce::StringArray utf8Array (std::initializer_list<const char*> texts)
    {
        // The bytes are wrapped as UTF-8 explicitly because juce::String's plain const char*
        // constructor expects ASCII, and the signs here lie outside it.
        juce::StringArray array;

        for (const auto* text : texts)
            array.add (juce::String (juce::CharPointer_UTF8 (text)));

        return array;
    }

    const juce::StringArray& sharpTable()
    {
        static const auto table = utf8Array ({ "C", "C＃", "D", "D＃", "E", "F", "F＃", "G", "G＃", "A", "A＃", "B" });
        return table;
    }

    const juce::StringArray& flatTable()
    {
        static const auto table = utf8Array ({ "C", "D♭", "D", "E♭", "E", "F", "G♭", "G", "A♭", "A", "B♭", "B" });
        return table;
    }

    /** The first of C, D, E, F, G, A, B that the text contains, as a pitch class; 0 for none. */
    int readLetter (const juce::String& text)
    {
        // The search follows this table's order, not the order in the text, so "G/C" reads as C.
        // It is case-sensitive, which keeps the flat sign "b" apart from the note "B".
        static constexpr std::pair<juce::juce_wchar, int> letters[] = {
            { 'C', 0 }, { 'D', 2 }, { 'E', 4 }, { 'F', 5 }, { 'G', 7 }, { 'A', 9 }, { 'B', 11 }
        };

        for (const auto& [letter, pitchClass] : letters)
            if (text.containsChar (letter))
                return pitchClass;

        return 0;
    }

    /** +1 for a sharp sign, otherwise -1 for a flat sign, otherwise 0. */
    int readAccidental (const juce::String& text)
    {
        if (text.contains (sharpSign()) || text.containsChar ('#'))
            return 1;

        if (text.contains (flatSign()) || text.containsChar ('b'))
            return -1;

        return 0;
    }

    /** The octave number plus 2 read from the first digit, "-1" or "-2" in the text; 5 (that
        is, octave 3) when there is none. */
    int readOctaveIndex (const juce::String& text)
    {
        // Only one digit is matched at a time, so "C10" reads as octave 1. A minus sign counts
        // only before 1 or 2; "C-3" reads as octave 3.
        const auto matches = StringN (text.toStdString()).findAll (StringN ("[0-9]|-1|-2"));

        if (matches.empty())
            return 5;

        return juce::String (matches.front().getBytes()).getIntValue() + 2;
    }

    bool isLineTerminator (wchar_t c) noexcept
    {
        return c == L'\n' || c == L'\r' || c == L'\u2028' || c == L'\u2029';
    }

    /** The text without its first parenthesised part: from the first "(" that has a ")" after
        it on the same line, to the last ")" of that line. A plain scan, linear in the length
        of the text, so that text of any length is safe.
    */
    juce::String withoutParenthesisedPart (const juce::String& text)
    {
        const std::wstring wide (text.toWideCharPointer());

        // Resuming at a line end lets a later line still match; at the end of the text, find()
        // returns npos and the loop stops.
        for (size_t open = wide.find (L'('); open != std::wstring::npos; open = wide.find (L'(', open))
        {
            auto lineEnd = open + 1;

            while (lineEnd < wide.size() && ! isLineTerminator (wide[lineEnd]))
                ++lineEnd;

            // Searching backwards makes the last ")" win, so "C(9)(11)" loses both groups and
            // gives "C".
            for (auto close = lineEnd - 1; close > open; --close)
                if (wide[close] == L')')
                    return juce::String ((wide.substr (0, open) + wide.substr (close + 1)).c_str());

            // No ")" after this "(" on its line, so none after a later "(" of that line either.
            open = lineEnd;
        }

        return text;
    }
}

void toggleTextLanguages() noexcept
{
    for (auto* flag : { &chordTextLanguage, &pitchTextLanguage })
        flag->store (flag->load() == 0 ? 1 : 0);
}

juce::String getLanguageLabel()
{
    return pitchTextLanguage.load() != 0 ? juce::String ("English")
                                         : juce::String (juce::CharPointer_UTF8 ("日本語"));
}

juce::StringArray getPitchNameTable (bool flats)
{
    return flats ? flatTable() : sharpTable();
}

juce::String getPitchName (int note, bool flats)
{
    // The remainder keeps the sign of the note: -1 gives -1 and so the empty text, while -12 gives
    // 0 and so "C".
    const auto pitchClass = note % 12;

    if (pitchClass < 0)
        return {};

    return flats ? flatTable()[pitchClass] : sharpTable()[pitchClass];
}

juce::String getPitchNameWithOctave (int note, bool flats)
{
    return getPitchName (note, flats) + juce::String (note / 12 - 2);
}

int parsePitchName (const juce::String& text)
{
    // "D♭3" gives 2 - 1 + 12 * 5 = 61. An accidental may cross the octave: "B＃3" gives 11 + 1 + 60
    // = 72, and "C♭-2" gives -1.
    return readLetter (text) + readAccidental (text) + 12 * readOctaveIndex (text);
}

int parseNameInOctave3 (const juce::String& text)
{
    // The part in parentheses has to go before the letter is read: in "F(C)" readLetter() would
    // otherwise find the C first.
    const auto name = withoutParenthesisedPart (text);
    return readLetter (name) + readAccidental (name) + 60;
}

int getPitchClassOfName (const juce::String& text)
{
    // The parsed value lies between 59 ("C♭") and 72 ("B＃"), so the remainder is never negative;
    // "C♭" gives 11.
    return parseNameInOctave3 (text) % 12;
}

juce::String respellWithFlats (const juce::String& name, bool withOctave)
{
    // Going through the note number can change letter and octave: "B＃3" becomes 72 and comes back
    // as "C4". A name without an octave gets a 3 when withOctave is set.
    const auto note = parsePitchName (name);
    return withOctave ? getPitchNameWithOctave (note, true) : getPitchName (note, true);
}

juce::String getKeyName (int key)
{
    // The sharp name decides: 1 gives "C＃", which is matched below and becomes "D♭", while 6 gives
    // "F＃", which is not in the list and stays.
    const auto name = getPitchName (key, false);

    // C＃, D＃, G＃ and A＃ are conventionally written as the flat keys D♭, E♭, A♭ and B♭.
    for (const auto letter : { "A", "D", "G", "C" })
        if (name == letter + sharpSign() || name == juce::String (letter) + "#")
            return getPitchName (key, true);

    return name;
}

bool keyUsesFlats (const juce::String& keyName)
{
    // F major has a B♭ but no flat sign in its own name, hence the extra test. An ASCII "b" is not
    // recognised here, so pass names spelled with "♭", as getKeyName() gives them.
    return keyName.contains (flatSign()) || keyName == "F";
}

juce::String getChordRootName (int root, int key)
{
    const auto pitchClass = ((root % 12) + 12) % 12;

    if (keyUsesFlats (getKeyName (key)))
        return getPitchName (pitchClass, true);

    // Scale notes can pass 11 and are reduced before comparing: in G the last one is 7 + 11 = 18,
    // which matches pitch class 6 and gives "F＃". Pitch class 10 matches none and gets its key
    // name, "B♭".
    for (const auto scaleNote : getMajorScale (key % 12))
        if (scaleNote % 12 == pitchClass)
            return getPitchName (pitchClass, false);

    return getKeyName (pitchClass);
}

int getChordToneDegree (int semitones)
{
    //                                          0  1  2  3  4  5  6  7  8  9 10 11
    static constexpr int degreeOfSemitones[] { 1, 2, 2, 3, 3, 4, 5, 5, 5, 6, 7, 7,
                                               1, 2, 2, 2, 3, 4, 4, 5, 6, 6, 7, 7 };
    //                                         12 13 14 15 16 17 18 19 20 21 22 23
    while (semitones >= 24)
        semitones -= 12;

    // The loop stops within the second octave, where the same pitch class can have another degree:
    // 27 becomes 15 and counts as 2, whereas 3 counts as 3. Negative values are clamped to the
    // root.
    return degreeOfSemitones[juce::jlimit (0, 23, semitones)];
}

int getSlashBassDegree (int semitones)
{
    //                                          0  1  2  3  4  5  6  7  8  9 10 11
    static constexpr int degreeOfSemitones[] { 1, 2, 2, 3, 3, 4, 4, 5, 6, 6, 7, 7 };
    // Unlike a chord tone, a bass is folded into one octave, negative values included: -1 becomes
    // 11, a seventh.
    return degreeOfSemitones[((semitones % 12) + 12) % 12];
}

juce::String spellAboveRoot (const juce::String& rootName, int semitones, int degree, int key)
{
    static const juce::String letters ("CDEFGAB");
    static constexpr int naturalPitchClasses[] { 0, 2, 4, 5, 7, 9, 11 };

    const auto rootPitchClass = getPitchClassOfName (rootName);
    const auto pitchClass = ((rootPitchClass + semitones) % 12 + 12) % 12;
    // The letter is taken from the first character alone, so a name that does not start with a
    // capital A to G has no letter to count from and is named by pitch class.
    const auto rootLetter = letters.indexOfChar (rootName[0]);

    if (rootLetter < 0)
        return getChordRootName (pitchClass, key);

    // For "C", 3 semitones and degree 3, the letter is E (4) and the pitch class 3, so the
    // accidental is (3 - 4 + 12) % 12 = 11, folded below to -1: "E♭".
    const auto letter = (rootLetter + juce::jlimit (1, 7, degree) - 1) % 7;
    auto accidental = (pitchClass - naturalPitchClasses[letter] + 12) % 12;

    if (accidental > 6)
        accidental -= 12;

    const auto name = juce::String::charToString (letters[letter]);

    switch (accidental)
    {
        case 0: return name;
        case 1: return name + sharpSign();
        case -1: return name + flatSign();
        // A minor third above "G♭" would need B lowered twice (-2), so it is named "A" instead.
        default: return getChordRootName (pitchClass, key);
    }
}

juce::StringArray getCircleOfFifthsKeyNames()
{
    // Each key lies 7 semitones above the one before, modulo 12. The minor list is matched to this
    // one by index, so the two must be reordered together.
    static const auto names = utf8Array ({ "C", "G", "D", "A", "E", "B", "F＃", "D♭", "A♭", "E♭", "B♭", "F" });
    return names;
}

juce::StringArray getCircleOfFifthsMinorKeyNames()
{
    static const auto names = []
    {
        const auto minor = juce::String ("m");
        return juce::StringArray { "Am", "Em", "Bm", "F" + sharpSign() + minor, "D" + flatSign() + minor,
                                   "A" + flatSign() + minor, "E" + flatSign() + minor, "B" + flatSign() + minor,
                                   "Fm", "Cm", "Gm", "Dm" };
    }();

    return names;
}

juce::StringArray getOctaveOffsetNames()
{
    // The index is not the offset: entries 0 to 3 equal their index, entries 4 to 6 are the index
    // minus 7.
    static const juce::StringArray names { "0", "1", "2", "3", "-3", "-2", "-1" };
    return names;
}

juce::Array<int> getMajorScale (int key)
{
    return { key, key + 2, key + 4, key + 5, key + 7, key + 9, key + 11 };
}

juce::StringArray getMajorScaleNames (int key)
{
    juce::StringArray names;

    // Sharps are used whatever the key, so F major lists "A＃" rather than "B♭".
    for (const auto note : getMajorScale (key))
        names.add (getPitchName (note, false));

    return names;
}

juce::String getIntervalName (int semitones)
{
    static const juce::StringArray english {
        "P1", "m2", "M2", "m3", "M3", "P4", "tritone", "P5", "m6", "M6", "m7", "M7", "P8",
        "m9", "M9", "m10", "M10", "P11", "double Tritone", "P12", "m13", "M13", "m14", "M14", "P15"
    };

    static const auto japanese = utf8Array ({
        "完全1度", "短2度", "長2度", "短3度", "長3度", "完全4度", "減5度トライトーン", "完全5度",
        "短6度", "長6度", "短7度", "長7度", "完全8度", "短9度", "長9度", "短10度", "長10度",
        "完全11度", "減12度", "完全12度", "短13度", "長13度", "短14度", "長14度", "完全15度"
    });

    // Read once, so that one call keeps to one language even if the flag is switched meanwhile.
    const bool inEnglish = pitchTextLanguage.load() != 0;

    // The bounds come from the English table alone, so the Japanese one must keep the same 25
    // entries.
    if (! juce::isPositiveAndBelow (semitones, english.size()))
        return inEnglish ? juce::String ("---") : juce::String (juce::CharPointer_UTF8 ("---度"));

    return inEnglish ? english[semitones] : japanese[semitones];
}

juce::StringArray getNumberRange (int from, int to)
{
    juce::StringArray numbers;

    // 64-bit counting, so that a range ending at the largest int still ends.
    for (auto number = (juce::int64) from; number <= to; ++number)
        numbers.add (juce::String (number));

    return numbers;
}

juce::StringArray getNoteNumberRange (const juce::String& fromName, const juce::String& toName)
{
    // "C3" to "D3" gives "60", "61", "62". An unreadable name counts as 60, and names in
    // descending order give an empty list.
    return getNumberRange (parsePitchName (fromName), parsePitchName (toName));
}

} // namespace zuvi
