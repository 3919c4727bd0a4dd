#include "harmony/ChordDetector.h"

#include "harmony/ChordShape.h"
#include "harmony/PitchNames.h"

#include <tuple>

namespace zuvi
{

namespace
{
/** A set of pitch classes: bit p stands for pitch class p (0 = C). */
using PitchClassSet = unsigned int;

constexpr int pitchClassCount = 12;
constexpr int highestMidiNote = 127;
constexpr int noNote = highestMidiNote + 1;
constexpr int fifthTone = 2;   // the fifth's index among a type's tones
constexpr int perfectFifth = 7;
constexpr int twoOctaves = 24;
constexpr int maxTones = 6;

/** How often a lead sheet writes a chord type: what a reading costs for its type alone. */
enum Commonness
{
    common = 0,   // CMaj, Cm7, C7Add9¯ (C7♭9), CAdd13 (C6), Cdim7
    lessCommon = 20,   // Cm△7, C7¯5, C7sus4Add9 (C9sus4), C7Add13¯ (C7♭13), Caug△7
    rare = 30,   // CAdd9¯, CmAdd13¯ (Cm♭6), Cm△7¯5
};

/** A chord type as the detector compares it. */
struct DetectableType
{
    const char* name;
    std::array<int, maxTones> tones;   // semitones above the root, ascending
    int numTones;
    Commonness commonness;
};

#define ZUVI_COUNT_TYPE(identifier, name, ...) +1
constexpr int numVoicedTypes = 0 ZUVI_CHORD_TYPES (ZUVI_COUNT_TYPE);
#undef ZUVI_COUNT_TYPE

/** How common each of the instrument's chord types is, in the order of ZUVI_CHORD_TYPES. */
// clang-format off
constexpr std::array<std::pair<const char*, Commonness>, numVoicedTypes> voicedTypeCommonness { {
    { "Maj", common },          { "min", common },          { "aug", common },
    { "dim", common },          { "sus4", common },         { "△7", common },
    { "7", common },            { "m△7", lessCommon },      { "m7", common },
    { "△7sus4", lessCommon },   { "7sus4", common },        { "△7¯5", lessCommon },
    { "7¯5", lessCommon },      { "m△7¯5", rare },          { "m7¯5", common },
    { "Add9", common },         { "△7Add9", common },       { "7Add9", common },
    { "Add9¯", rare },          { "△7Add9¯", rare },        { "7Add9¯", common },
    { "mAdd9", common },        { "m△7Add9", lessCommon },  { "m7Add9", common },
    { "mAdd9¯", rare },         { "m△7Add9¯", rare },       { "m7Add9¯", rare },
    { "sus4Add9", common },     { "△7sus4Add9", rare },     { "7sus4Add9", lessCommon },
    { "sus4Add9¯", rare },      { "sus4△7Add9¯", rare },    { "sus47Add9¯", lessCommon },
    { "Add13", common },        { "△7Add13", common },      { "7Add13", common },
    { "Add13¯", rare },         { "△7Add13¯", rare },       { "7Add13¯", lessCommon },
    { "mAdd13", common },       { "m△7Add13", rare },       { "m7Add13", lessCommon },
    { "mAdd13¯", rare },        { "m△7Add13¯", rare },      { "m7Add13¯", rare },
} };

/** The chord types that are only read, never voiced: name, how common, tones above the root. */
#define ZUVI_NAMING_ONLY_TYPES(X) \
    X ("dim7",          common,     0, 3, 6, 9)             \
    X ("sus2",          common,     0, 2, 7)                \
    X ("Add9Add13",     common,     0, 4, 7, 9, 14)         \
    X ("mAdd9Add13",    common,     0, 3, 7, 9, 14)         \
    X ("aug7",          common,     0, 4, 8, 10)            \
    X ("aug△7",         lessCommon, 0, 4, 8, 11)            \
    X ("7Add9+",        common,     0, 4, 7, 10, 15)        \
    X ("m7Add9Add11",   common,     0, 3, 7, 10, 14, 17)    \
    X ("7Add9Add13",    common,     0, 4, 7, 10, 14, 21)
// clang-format on

#define ZUVI_COUNT_NAMING_ONLY(name, commonness, ...) +1
constexpr int numNamingOnlyTypes = 0 ZUVI_NAMING_ONLY_TYPES (ZUVI_COUNT_NAMING_ONLY);
#undef ZUVI_COUNT_NAMING_ONLY

constexpr int numTypes = numVoicedTypes + numNamingOnlyTypes;

template <typename... Semitones>
constexpr DetectableType makeType (const char* name, Commonness commonness, Semitones... semitones)
{
    return { name, { semitones... }, (int) sizeof...(semitones), commonness };
}

constexpr bool sameText (const char* a, const char* b)
{
    while (*a != 0 && *a == *b)
    {
        ++a;
        ++b;
    }

    return *a == *b;
}

constexpr std::array<DetectableType, numTypes> makeTypes()
{
    std::array<DetectableType, numTypes> types {};
    size_t i = 0;

#define ZUVI_VOICED_TYPE(identifier, name, ...)                              \
    types[i] = makeType (name, voicedTypeCommonness[i].second, __VA_ARGS__); \
    ++i;
    ZUVI_CHORD_TYPES (ZUVI_VOICED_TYPE)
#undef ZUVI_VOICED_TYPE

#define ZUVI_NAMING_ONLY_TYPE(name, commonness, ...)     \
    types[i] = makeType (name, commonness, __VA_ARGS__); \
    ++i;
    ZUVI_NAMING_ONLY_TYPES (ZUVI_NAMING_ONLY_TYPE)
#undef ZUVI_NAMING_ONLY_TYPE

    return types;
}

constexpr auto types = makeTypes();

constexpr bool commonnessFollowsTheChordTypes()
{
    for (size_t i = 0; i < voicedTypeCommonness.size(); ++i)
        if (! sameText (voicedTypeCommonness[i].first, types[i].name))
            return false;

    return true;
}

static_assert (commonnessFollowsTheChordTypes(), "voicedTypeCommonness must list ZUVI_CHORD_TYPES in order");

constexpr PitchClassSet pitchClassBit (int pitchClass)
{
    return 1u << pitchClass;
}

constexpr PitchClassSet transposed (PitchClassSet set, int semitones)
{
    return ((set << semitones) | (set >> (pitchClassCount - semitones))) & 0xfffu;
}

constexpr int countPitchClasses (PitchClassSet set)
{
    int count = 0;

    for (; set != 0; set &= set - 1)
        ++count;

    return count;
}

/** What the detector compares of a chord type: its pitch classes on the root C. */
struct TypePitchClasses
{
    PitchClassSet pitchClasses = 0;
    int numPitchClasses = 0;
    bool mayOmitFifth = false;
};

constexpr std::array<TypePitchClasses, numTypes> makeTypePitchClasses()
{
    std::array<TypePitchClasses, numTypes> sets {};

    for (size_t i = 0; i < sets.size(); ++i)
    {
        const auto& type = types[i];

        for (int tone = 0; tone < type.numTones; ++tone)
            sets[i].pitchClasses |= pitchClassBit (type.tones[(size_t) tone] % pitchClassCount);

        sets[i].numPitchClasses = countPitchClasses (sets[i].pitchClasses);
        sets[i].mayOmitFifth = type.numTones >= 4 && type.tones[fifthTone] == perfectFifth;
    }

    return sets;
}

constexpr auto typePitchClasses = makeTypePitchClasses();

/** The index of the tone of the type on root that has the pitch class; -1 if none. */
int toneWithPitchClass (const DetectableType& type, int root, int pitchClass) noexcept
{
    for (int tone = 0; tone < type.numTones; ++tone)
        if ((root + type.tones[(size_t) tone]) % pitchClassCount == pitchClass)
            return tone;

    return -1;
}

//==============================================================================
// What a reading costs (the lowest cost wins); see the ranking in ChordDetector.h.
constexpr int bassIsThird = 10;   // the third, or the fourth of a sus4 chord
constexpr int bassIsFifth = 12;
constexpr int bassIsAlteredFifth = 20;   // a flattened or raised fifth
constexpr int bassIsSeventh = 20;   // a seventh, or a sixth below the octave (6/9, dim7)
constexpr int bassIsAddedTone = 35;   // a ninth, eleventh or thirteenth; the second of sus2
constexpr int sixthInverted = 5;   // a chord with a sixth or thirteenth, another tone than its root in the bass
constexpr int fifthOmitted = 15;
constexpr int slashBass = 28;   // a bass under a triad ...
constexpr int slashBassPerToneAboveThree = 2;   // ... and under larger chords

/** What a tone of a type in the bass costs. */
int bassCost (const DetectableType& type, int tone) noexcept
{
    const auto semitones = type.tones[(size_t) tone];

    if (tone == 0)
        return 0;

    if (semitones > pitchClassCount || semitones == 2)
        return bassIsAddedTone;

    if (tone == 1)
        return bassIsThird;

    if (tone == fifthTone)
        return semitones == perfectFifth ? bassIsFifth : bassIsAlteredFifth;

    return bassIsSeventh;
}

/** True for the chord types with a major sixth or thirteenth (CAdd13, C7Add13, CAdd9Add13),
    which lead sheets write over their root: inverted, the seventh chord of the same notes
    reads better (E G A C is "Am7(E)", not "CAdd13(E)"). */
constexpr bool hasSixth (const DetectableType& type)
{
    for (int tone = 3; tone < type.numTones; ++tone)
        if (type.tones[(size_t) tone] % pitchClassCount == 9)
            return true;

    return false;
}

/** One way of reading the held pitch classes, with what ranks it against the others. */
struct Candidate
{
    static constexpr int noCandidate = 1 << 20;

    int cost = noCandidate;
    int numTones = 0;
    int type = -1;
    int rootAboveBass = 0;   // only to make the choice among equals definite

    int root = -1;
    int bassTone = -1;
    int omittedTones = 0;
    bool slash = false;

    bool ranksBefore (const Candidate& other) const noexcept
    {
        return std::tie (cost, slash, numTones, type, rootAboveBass)
            < std::tie (other.cost, other.slash, other.numTones, other.type, other.rootAboveBass);
    }
};

/** Tries every chord type on every root as a reading of exactly these pitch classes with
    the bass (or, for a slash chord, the lowest note above the bass) on bassPitchClass, and
    keeps the best in `best`. A slash chord's upper part must be exact. */
void considerReadings (PitchClassSet held, int bassPitchClass, bool asSlashChord, Candidate& best) noexcept
{
    const auto numHeld = countPitchClasses (held);

    for (int typeIndex = 0; typeIndex < numTypes; ++typeIndex)
    {
        const auto& sets = typePitchClasses[(size_t) typeIndex];
        const auto canOmit = sets.mayOmitFifth && ! asSlashChord;

        if (sets.numPitchClasses != numHeld && ! (canOmit && sets.numPitchClasses == numHeld + 1))
            continue;

        const auto& type = types[(size_t) typeIndex];

        for (int root = 0; root < pitchClassCount; ++root)
        {
            const auto chord = transposed (sets.pitchClasses, root);
            auto omittedTones = 0;

            if (chord != held)
            {
                const auto fifth = pitchClassBit ((root + perfectFifth) % pitchClassCount);

                if (! canOmit || (chord & ~fifth) != held)
                    continue;

                omittedTones = 1 << fifthTone;
            }

            Candidate candidate;
            candidate.bassTone = toneWithPitchClass (type, root, bassPitchClass);
            candidate.cost = (int) type.commonness
                + (asSlashChord ? slashBass + slashBassPerToneAboveThree * (sets.numPitchClasses - 3)
                           + bassCost (type, candidate.bassTone) / 2
                                : bassCost (type, candidate.bassTone))
                + (omittedTones != 0 ? fifthOmitted : 0)
                + (candidate.bassTone != 0 && ! asSlashChord && hasSixth (type) ? sixthInverted : 0);
            candidate.numTones = type.numTones;
            candidate.type = typeIndex;
            candidate.rootAboveBass = (root - bassPitchClass + pitchClassCount) % pitchClassCount;
            candidate.root = root;
            candidate.omittedTones = omittedTones;
            candidate.slash = asSlashChord;

            if (candidate.ranksBefore (best))
                best = candidate;
        }
    }
}

/** What detect() needs to know of the held notes. */
struct HeldNotes
{
    std::array<int, pitchClassCount> lowestOfPitchClass;
    PitchClassSet pitchClasses = 0;
    int bass = noNote;
    int nextAboveBass = noNote;   // the lowest note above the bass, of any pitch class
    int lowestOfOtherPitchClasses = noNote;   // the lowest note not of the bass's pitch class

    HeldNotes (const int* notes, int numNotes) noexcept
    {
        lowestOfPitchClass.fill (noNote);
        numNotes = juce::jlimit (0, ChordDetector::maxNotes, numNotes);

        for (int i = 0; i < numNotes; ++i)
        {
            const auto note = notes[i];

            if (! juce::isPositiveAndNotGreaterThan (note, highestMidiNote))
                continue;

            auto& lowest = lowestOfPitchClass[(size_t) (note % pitchClassCount)];
            lowest = juce::jmin (lowest, note);
            pitchClasses |= pitchClassBit (note % pitchClassCount);
            bass = juce::jmin (bass, note);
        }

        if (bass == noNote)
            return;

        for (int i = 0; i < numNotes; ++i)
            if (notes[i] > bass && notes[i] <= highestMidiNote)
                nextAboveBass = juce::jmin (nextAboveBass, notes[i]);

        for (int pitchClass = 0; pitchClass < pitchClassCount; ++pitchClass)
            if (pitchClass != bass % pitchClassCount)
                lowestOfOtherPitchClasses = juce::jmin (lowestOfOtherPitchClasses, lowestOfPitchClass[(size_t) pitchClass]);
    }

    /** The held pitch classes in the order of their lowest notes. */
    void listFromBass (ChordDetector::Reading& reading) const noexcept
    {
        reading.numPitchClasses = 0;

        for (int pitchClass = 0; pitchClass < pitchClassCount; ++pitchClass)
        {
            if (lowestOfPitchClass[(size_t) pitchClass] == noNote)
                continue;

            auto position = reading.numPitchClasses++;

            for (; position > 0 && lowestOfPitchClass[(size_t) reading.pitchClasses[(size_t) position - 1]] > lowestOfPitchClass[(size_t) pitchClass];
                 --position)
                reading.pitchClasses[(size_t) position] = reading.pitchClasses[(size_t) position - 1];

            reading.pitchClasses[(size_t) position] = pitchClass;
        }
    }
};

int withinTwoOctaves (int semitones) noexcept
{
    while (semitones > twoOctaves)
        semitones -= 12;

    return semitones;
}

int inversionOf (int bassTone, bool rootDoubledAboveBass) noexcept
{
    switch (bassTone)
    {
        case 0: return rootDoubledAboveBass ? 3 : 0;
        case 1: return 1;
        case 2: return 2;
        default: return ChordDetector::noInversion;
    }
}

const std::array<juce::String, numTypes>& typeNames()
{
    static const auto names = []
    {
        std::array<juce::String, numTypes> texts;

        for (size_t i = 0; i < texts.size(); ++i)
            texts[i] = juce::String (juce::CharPointer_UTF8 (types[i].name));

        return texts;
    }();

    return names;
}

juce::String noChordMark()
{
    static const juce::String english (" (no chord)");
    static const juce::String japanese (juce::CharPointer_UTF8 (" (コードなし)"));
    return chordTextLanguage.load() != 0 ? english : japanese;
}
}

//==============================================================================
ChordDetector::Reading ChordDetector::detect (const int* notes, int numNotes) noexcept
{
    Reading reading;

    if (notes == nullptr)
        return reading;

    const HeldNotes held (notes, numNotes);

    if (held.bass == noNote)
        return reading;

    reading.bassNote = held.bass;
    held.listFromBass (reading);

    if (held.nextAboveBass == noNote)
    {
        reading.kind = Kind::note;
        reading.root = held.bass % pitchClassCount;
        return reading;
    }

    if (reading.numPitchClasses <= 2)
    {
        const auto upper = reading.numPitchClasses == 2 ? held.lowestOfOtherPitchClasses : held.nextAboveBass;
        reading.kind = Kind::interval;
        reading.semitones = withinTwoOctaves (upper - held.bass);
        return reading;
    }

    const auto bassPitchClass = held.bass % pitchClassCount;
    Candidate best;
    considerReadings (held.pitchClasses, bassPitchClass, false, best);

    // A slash bass under a chord of three to five pitch classes: seven pitch classes are a
    // cluster, not a thirteenth chord over a bass.
    if (reading.numPitchClasses >= 4 && reading.numPitchClasses <= 6)
        considerReadings (held.pitchClasses & ~pitchClassBit (bassPitchClass),
                          held.lowestOfOtherPitchClasses % pitchClassCount, true, best);

    if (best.cost == Candidate::noCandidate)
    {
        reading.kind = Kind::noChord;
        return reading;
    }

    reading.root = best.root;
    reading.chordType = best.type;
    reading.omittedTones = best.omittedTones;

    if (best.slash)
    {
        reading.kind = Kind::slashChord;
    }
    else
    {
        reading.kind = Kind::chord;
        reading.bassTone = best.bassTone;
        reading.inversion = inversionOf (best.bassTone, held.nextAboveBass % pitchClassCount == best.root);
    }

    return reading;
}

ChordDetector::Reading ChordDetector::detect (const juce::Array<int>& notes) noexcept
{
    return detect (notes.begin(), notes.size());
}

int ChordDetector::getNumChordTypes() noexcept
{
    return numTypes;
}

bool ChordDetector::isNamingOnly (int chordType) noexcept
{
    return chordType >= numVoicedTypes && chordType < numTypes;
}

juce::String ChordDetector::getChordTypeName (int chordType)
{
    return juce::isPositiveAndBelow (chordType, numTypes) ? typeNames()[(size_t) chordType] : juce::String();
}

juce::String ChordDetector::getChordTypeName (const Reading& reading)
{
    return reading.isChord() ? getChordTypeName (reading.chordType) : juce::String();
}

juce::String ChordDetector::getDisplayName (const Reading& reading, int key)
{
    const auto flats = keyUsesFlats (getKeyName (key));
    const auto pitchName = [flats] (int note)
    { return getPitchName (note, flats); };

    const auto typeName = getChordTypeName (reading);

    if (reading.isChord() && typeName.isEmpty())
        return {};

    switch (reading.kind)
    {
        case Kind::nothing:
            return {};

        case Kind::note:
            return pitchName (reading.root);

        case Kind::interval:
            return getIntervalName (reading.semitones);

        case Kind::chord:
        {
            const auto rootName = getChordRootName (reading.root, key);
            auto name = rootName + typeName;

            if (reading.inversion != 0)
            {
                const auto& type = types[(size_t) reading.chordType];
                const auto bassTone = juce::jlimit (0, type.numTones - 1, reading.bassTone);
                const auto semitones = type.tones[(size_t) bassTone];
                name << "(" << spellAboveRoot (rootName, semitones, getChordToneDegree (semitones), key) << ")";
            }

            return name;
        }

        case Kind::slashChord:
        {
            const auto rootName = getChordRootName (reading.root, key);
            const auto semitones = ((reading.bassNote - reading.root) % pitchClassCount + pitchClassCount) % pitchClassCount;
            return rootName + typeName + "/" + spellAboveRoot (rootName, semitones, getSlashBassDegree (semitones), key);
        }

        case Kind::noChord:
        {
            juce::String names;

            for (int i = 0; i < reading.numPitchClasses; ++i)
                names << (i > 0 ? " " : "") << pitchName (reading.pitchClasses[(size_t) i]);

            return names + noChordMark();
        }
    }

    return {};
}

juce::String ChordDetector::nameNotes (const int* notes, int numNotes, int key)
{
    return getDisplayName (detect (notes, numNotes), key);
}

}   // namespace zuvi
