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
constexpr int detectedFifthTone = 2;   // the fifth's index among a shape's tones
constexpr int perfectFifth = 7;
constexpr int twoOctaves = 24;

#define ZUVI_COUNT_TYPE(identifier, name, ...) +1
constexpr int numDetectableTypes = 0 ZUVI_CHORD_TYPES (ZUVI_COUNT_TYPE);
#undef ZUVI_COUNT_TYPE

#define ZUVI_DETECTABLE_SHAPE(identifier, name, ...) ChordShape { __VA_ARGS__ },
constexpr std::array<ChordShape, numDetectableTypes> detectableShapes { { ZUVI_CHORD_TYPES (ZUVI_DETECTABLE_SHAPE) } };
#undef ZUVI_DETECTABLE_SHAPE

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

/** A chord type as the detector compares it: its pitch classes on the root C. */
struct DetectableType
{
    PitchClassSet pitchClasses = 0;
    int numPitchClasses = 0;
    bool mayOmitFifth = false;
};

constexpr std::array<DetectableType, numDetectableTypes> makeDetectableTypes()
{
    std::array<DetectableType, numDetectableTypes> types {};

    for (size_t i = 0; i < types.size(); ++i)
    {
        const auto& shape = detectableShapes[i];

        for (int tone = 0; tone < shape.numTones; ++tone)
            types[i].pitchClasses |= pitchClassBit (shape.tones[(size_t) tone] % pitchClassCount);

        types[i].numPitchClasses = countPitchClasses (types[i].pitchClasses);
        types[i].mayOmitFifth = shape.numTones >= 4 && shape.tones[detectedFifthTone] == perfectFifth;
    }

    return types;
}

constexpr auto detectableTypes = makeDetectableTypes();

/** The index of the tone of the shape on root that has the pitch class; -1 if none. */
int toneWithPitchClass (const ChordShape& shape, int root, int pitchClass)
{
    for (int tone = 0; tone < shape.numTones; ++tone)
        if ((root + shape.tones[(size_t) tone]) % pitchClassCount == pitchClass)
            return tone;

    return -1;
}

/** True for the added ninths and thirteenths: the tones above the octave. */
bool isAddedTone (const ChordShape& shape, int tone)
{
    return shape.tones[(size_t) tone] > pitchClassCount;
}

/** One way of reading the held pitch classes, with what ranks it against the others. */
struct Candidate
{
    enum Tier
    {
        exact,   // every pitch class of the chord, the bass one of its tones
        slash,   // a bass under an exact chord of the other notes
        fifthOmitted,
        exactOverAddedTone,   // a ninth or thirteenth in the bass
        fifthOmittedOverAddedTone,
        none
    };

    int tier = none;
    bool rootIsNotBass = true;
    int numTones = 0;
    int type = -1;
    int bassTone = -1;
    int rootAboveBass = 0;   // only to make the choice among equals definite

    int root = -1;
    int omittedTones = 0;

    bool ranksBefore (const Candidate& other) const noexcept
    {
        return std::tie (tier, rootIsNotBass, numTones, type, bassTone, rootAboveBass)
            < std::tie (other.tier, other.rootIsNotBass, other.numTones, other.type, other.bassTone, other.rootAboveBass);
    }
};

/** Tries every chord type on every root as a reading of exactly these pitch classes with
    the bass (or, for a slash chord, the lowest note above the bass) on bassPitchClass, and
    keeps the best in `best`. A slash chord's upper part must be exact. */
void considerReadings (PitchClassSet held, int bassPitchClass, bool asSlashChord, Candidate& best) noexcept
{
    const auto numHeld = countPitchClasses (held);

    for (int type = 0; type < numDetectableTypes; ++type)
    {
        const auto& detectable = detectableTypes[(size_t) type];
        const auto canOmit = detectable.mayOmitFifth && ! asSlashChord;

        if (detectable.numPitchClasses != numHeld && ! (canOmit && detectable.numPitchClasses == numHeld + 1))
            continue;

        const auto& shape = detectableShapes[(size_t) type];

        for (int root = 0; root < pitchClassCount; ++root)
        {
            const auto chord = transposed (detectable.pitchClasses, root);
            auto omittedTones = 0;

            if (chord != held)
            {
                const auto fifth = pitchClassBit ((root + perfectFifth) % pitchClassCount);

                if (! canOmit || (chord & ~fifth) != held)
                    continue;

                omittedTones = 1 << detectedFifthTone;
            }

            Candidate candidate;
            candidate.bassTone = toneWithPitchClass (shape, root, bassPitchClass);

            if (asSlashChord)
                candidate.tier = Candidate::slash;
            else if (isAddedTone (shape, candidate.bassTone))
                candidate.tier = omittedTones != 0 ? Candidate::fifthOmittedOverAddedTone : Candidate::exactOverAddedTone;
            else
                candidate.tier = omittedTones != 0 ? Candidate::fifthOmitted : Candidate::exact;

            candidate.rootIsNotBass = root != bassPitchClass;
            candidate.numTones = shape.numTones;
            candidate.type = type;
            candidate.rootAboveBass = (root - bassPitchClass + pitchClassCount) % pitchClassCount;
            candidate.root = root;
            candidate.omittedTones = omittedTones;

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

const std::array<juce::String, numDetectableTypes>& detectableTypeNames()
{
    static const std::array<juce::String, numDetectableTypes> names {
#define ZUVI_DETECTABLE_NAME(identifier, name, ...) juce::String (juce::CharPointer_UTF8 (name)),
        ZUVI_CHORD_TYPES (ZUVI_DETECTABLE_NAME)
#undef ZUVI_DETECTABLE_NAME
    };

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

    if (reading.numPitchClasses >= 4)
        considerReadings (held.pitchClasses & ~pitchClassBit (bassPitchClass),
                          held.lowestOfOtherPitchClasses % pitchClassCount, true, best);

    if (best.tier == Candidate::none)
    {
        reading.kind = Kind::noChord;
        return reading;
    }

    reading.root = best.root;
    reading.chordType = best.type;
    reading.omittedTones = best.omittedTones;

    if (best.tier == Candidate::slash)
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

juce::String ChordDetector::getChordTypeName (const Reading& reading)
{
    if (! reading.isChord() || ! juce::isPositiveAndBelow (reading.chordType, numDetectableTypes))
        return {};

    return detectableTypeNames()[(size_t) reading.chordType];
}

juce::String ChordDetector::getDisplayName (const Reading& reading, int key)
{
    const auto flats = keyUsesFlats (getKeyName (key));
    const auto pitchName = [flats] (int note)
    { return getPitchName (note, flats); };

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
            auto name = pitchName (reading.root) + getChordTypeName (reading);

            if (reading.inversion != 0)
                name << "(" << pitchName (reading.bassNote) << ")";

            return name;
        }

        case Kind::slashChord:
            return pitchName (reading.root) + getChordTypeName (reading) + "/" + pitchName (reading.bassNote);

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
