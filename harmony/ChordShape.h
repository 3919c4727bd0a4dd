#pragma once

#include <algorithm>
#include <array>

namespace zuvi
{

/** Every chord type that the generators voice, in one table: an identifier (the generate
    operation of a type is generate<identifier>), the chord's name as the user sees it, and its
    chord tones as semitones above the root, ascending. The third (or the fourth of a sus
    chord) is always the second tone and the fifth the third tone; sevenths, ninths and
    thirteenths follow.

    Expand it with a macro taking (identifier, name, tones...).
*/
#define ZUVI_CHORD_TYPES(X) \
    X (Maj,                   "Maj",          0, 4, 7)            \
    X (Min,                   "min",          0, 3, 7)            \
    X (Aug,                   "aug",          0, 4, 8)            \
    X (Dim,                   "dim",          0, 3, 6)            \
    X (Sus4,                  "sus4",         0, 5, 7)            \
    X (Major7,                "△7",           0, 4, 7, 11)        \
    X (Dominant7,             "7",            0, 4, 7, 10)        \
    X (MinorMajor7,           "m△7",          0, 3, 7, 11)        \
    X (Minor7,                "m7",           0, 3, 7, 10)        \
    X (Major7Sus4,            "△7sus4",       0, 5, 7, 11)        \
    X (Dominant7Sus4,         "7sus4",        0, 5, 7, 10)        \
    X (Major7Flat5,           "△7¯5",         0, 4, 6, 11)        \
    X (Dominant7Flat5,        "7¯5",          0, 4, 6, 10)        \
    X (MinorMajor7Flat5,      "m△7¯5",        0, 3, 6, 11)        \
    X (Minor7Flat5,           "m7¯5",         0, 3, 6, 10)        \
    X (Add9,                  "Add9",         0, 4, 7, 14)        \
    X (Major7Add9,            "△7Add9",       0, 4, 7, 11, 14)    \
    X (Dominant7Add9,         "7Add9",        0, 4, 7, 10, 14)    \
    X (AddFlat9,              "Add9¯",        0, 4, 7, 13)        \
    X (Major7AddFlat9,        "△7Add9¯",      0, 4, 7, 11, 13)    \
    X (Dominant7AddFlat9,     "7Add9¯",       0, 4, 7, 10, 13)    \
    X (MinorAdd9,             "mAdd9",        0, 3, 7, 14)        \
    X (MinorMajor7Add9,       "m△7Add9",      0, 3, 7, 11, 14)    \
    X (Minor7Add9,            "m7Add9",       0, 3, 7, 10, 14)    \
    X (MinorAddFlat9,         "mAdd9¯",       0, 3, 7, 13)        \
    X (MinorMajor7AddFlat9,   "m△7Add9¯",     0, 3, 7, 11, 13)    \
    X (Minor7AddFlat9,        "m7Add9¯",      0, 3, 7, 10, 13)    \
    X (Sus4Add9,              "sus4Add9",     0, 5, 7, 14)        \
    X (Major7Sus4Add9,        "△7sus4Add9",   0, 5, 7, 11, 14)    \
    X (Dominant7Sus4Add9,     "7sus4Add9",    0, 5, 7, 10, 14)    \
    X (Sus4AddFlat9,          "sus4Add9¯",    0, 5, 7, 13)        \
    X (Major7Sus4AddFlat9,    "sus4△7Add9¯",  0, 5, 7, 11, 13)    \
    X (Dominant7Sus4AddFlat9, "sus47Add9¯",   0, 5, 7, 10, 13)    \
    X (Add13,                 "Add13",        0, 4, 7, 21)        \
    X (Major7Add13,           "△7Add13",      0, 4, 7, 11, 21)    \
    X (Dominant7Add13,        "7Add13",       0, 4, 7, 10, 21)    \
    X (AddFlat13,             "Add13¯",       0, 4, 7, 20)        \
    X (Major7AddFlat13,       "△7Add13¯",     0, 4, 7, 11, 20)    \
    X (Dominant7AddFlat13,    "7Add13¯",      0, 4, 7, 10, 20)    \
    X (MinorAdd13,            "mAdd13",       0, 3, 7, 21)        \
    X (MinorMajor7Add13,      "m△7Add13",     0, 3, 7, 11, 21)    \
    X (Minor7Add13,           "m7Add13",      0, 3, 7, 10, 21)    \
    X (MinorAddFlat13,        "mAdd13¯",      0, 3, 7, 20)        \
    X (MinorMajor7AddFlat13,  "m△7Add13¯",    0, 3, 7, 11, 20)    \
    X (Minor7AddFlat13,       "m7Add13¯",     0, 3, 7, 10, 20)

/** The chord tones of one chord type, as semitones above the root, ascending. */
struct ChordShape
{
    static constexpr int maxTones = 5;

    template <typename... Semitones>
    constexpr explicit ChordShape (Semitones... semitones)
        : tones { semitones... }, numTones (static_cast<int> (sizeof... (semitones)))
    {
        static_assert (sizeof... (semitones) >= 3 && sizeof... (semitones) <= maxTones);
    }

    std::array<int, maxTones> tones;
    int numTones;
};

/** The notes of one voiced chord, in the order in which they are handed to a note sink. */
struct ChordVoicing
{
    static constexpr int maxNotes = ChordShape::maxTones + 1;

    void add (int note) noexcept        { notes[static_cast<size_t> (numNotes++)] = note; }

    int lowest() const noexcept         { return *std::min_element (begin(), end()); }

    const int* begin() const noexcept   { return notes.data(); }
    const int* end() const noexcept     { return notes.data() + numNotes; }

    std::array<int, maxNotes> notes {};
    int numNotes = 0;
};

} // namespace zuvi
