#include "harmony/ProgressionVoicer.h"

#include "harmony/ChordDetector.h"
#include "harmony/ChordGeneration.h"
#include "harmony/PitchChordManager.h"

#include <array>
#include <cstdlib>
#include <limits>

namespace zuvi
{

namespace
{
constexpr int numInversions = 4;

/** The notes of one voicing, kept without allocating. */
struct Voicing
{
    static constexpr int capacity = 16;   // more than any generator hands out

    std::array<int, capacity> notes {};
    int numNotes = 0;
    int inversion = 0;
    int shift = 0;   // octaves added to the chord's own register
    int cost = 0;

    const int* begin() const noexcept { return notes.data(); }
    const int* end() const noexcept { return notes.data() + numNotes; }

    int bass() const noexcept
    {
        auto lowest = std::numeric_limits<int>::max();

        for (const auto note : *this)
            lowest = juce::jmin (lowest, note);

        return lowest;
    }

    bool isWithinMidiRange() const noexcept
    {
        if (numNotes == 0)
            return false;

        for (const auto note : *this)
            if (! juce::isPositiveAndBelow (note, 128))
                return false;

        return true;
    }

    juce::Array<int> toArray() const { return juce::Array<int> (notes.data(), numNotes); }
};

/** A note sink that keeps one chord's notes in a Voicing, in the order they are handed out. */
class VoicingSink : public FileCreator_Base
{
public:
    explicit VoicingSink (Voicing& target) : voicing (target) { voicing.numNotes = 0; }

    void clearNotes() override { voicing.numNotes = 0; }

    void addNote (int noteNumber, float, float, float, int) override
    {
        if (voicing.numNotes < Voicing::capacity)
            voicing.notes[(size_t) voicing.numNotes++] = noteNumber;
    }

    bool writeToFile (const juce::File&) override { return false; }
    juce::String toText() override { return {}; }

private:
    Voicing& voicing;
};

/** One generator of each inversion, as a panel has them. */
class Generators
{
public:
    /** The chord voiced as a panel voices it, on root + 12 * octaveOffset with the inversion's
        generator; no notes for a chord type the generators do not know. */
    Voicing voice (const ProgressionSlot::Chord& chord, int inversion, int octaveOffset)
    {
        ChordGenerator_Base* const generators[numInversions] { &normal, &inversion1, &inversion2, &inversion3 };

        Voicing voicing;
        voicing.inversion = inversion;
        VoicingSink sink (voicing);
        generateChord (chord.chordType, *generators[juce::jlimit (0, numInversions - 1, inversion)], &sink,
                       chord.root + 12 * octaveOffset, 0.0f, 1.0f, 1.0f, 1);
        return voicing;
    }

private:
    ChordGeneratorType_1 normal;
    ChordGeneratorType_2 inversion1;
    ChordGeneratorType_3 inversion2;
    ChordGeneratorType_4 inversion3;
};

bool canBeVoiced (const ProgressionSlot& slot)
{
    return slot.hasChord && isChordTypeName (slot.chord.chordType);
}

/** The sum, over the voicing's notes, of each note's distance to the nearest of the notes before. */
int distanceTo (const Voicing& voicing, const juce::Array<int>& before)
{
    int sum = 0;

    for (const auto note : voicing)
    {
        auto nearest = std::numeric_limits<int>::max();

        for (const auto previous : before)
            nearest = juce::jmin (nearest, std::abs (note - previous));

        sum += nearest;
    }

    return sum;
}

/** True when a is the better of two voicings of equal standing in the rule below. */
bool isPreferred (const Voicing& a, const Voicing& b, int ownInversion)
{
    if (a.cost != b.cost)
        return a.cost < b.cost;

    const auto aIsOwn = a.inversion == ownInversion, bIsOwn = b.inversion == ownInversion;

    if (aIsOwn != bIsOwn)
        return aIsOwn;

    if (a.bass() != b.bass())
        return a.bass() < b.bass();

    return a.inversion < b.inversion;
}

/*  Voice leading: the voicing a slot sounds after the slot before.

    Among the slot's chord in each of its four inversions (the panel's generators: root position,
    first, second, and root position with the root doubled below), each shifted by -1, 0 and +1
    octaves from the chord's own register, and with every note inside 0..127, the slot sounds the
    voicing whose notes lie nearest the notes of the slot before as that slot sounds: the one with
    the smallest sum, over the new voicing's notes, of each note's distance in semitones to the
    nearest note of the slot before. Ties go to the slot's own inversion, then to the voicing with
    the lower bass (and, should two still tie, to the earlier inversion in the order above).

    Example, C - Am - F - G in C, every chord in root position on the panel's octave 3:
    - C sounds its own notes, C3 E3 G3 (60 64 67): the first slot is never moved.
    - Am: root position on A3 (69 72 76) lies 2 + 5 + 9 = 16 semitones away, an octave down
      (57 60 64) 3 + 0 + 0 = 3; the first inversion on A3 (69 60 64, bass C3) only 2 + 0 + 0 = 2:
      Am sounds 69 60 64, named "Amin(C)".
    - F after 60 64 69: the second inversion on F3 (65 69 60, bass C3) is 1 + 0 + 0 = 1 away, the
      root position 65 69 72 four: F sounds "FMaj(C)".
    - G after 60 65 69: the first inversion on G3 (67 59 62, bass B2) is 2 + 1 + 2 = 5 away, the
      second inversion 67 71 62 six, root position an octave down (55 59 62) eight: "GMaj(B)".
    A slot without a chord (captured notes), a slot whose chord type the generators do not voice,
    the first slot, and every slot while voice leading is off sound their own notes; the slot
    after such a slot is led from those notes.
*/
Voicing chooseNearestVoicing (Generators& generators, const ProgressionSlot::Chord& chord,
                              const juce::Array<int>& before, bool& found)
{
    Voicing best;
    found = false;

    for (int inversion = 0; inversion < numInversions; ++inversion)
    {
        for (int shift = -1; shift <= 1; ++shift)
        {
            auto candidate = generators.voice (chord, inversion, chord.octaveOffset + shift);
            candidate.shift = shift;

            if (! candidate.isWithinMidiRange() || candidate.numNotes > ProgressionSlot::maxNotes)
                continue;

            candidate.cost = distanceTo (candidate, before);

            if (! found || isPreferred (candidate, best, chord.inversion))
            {
                best = candidate;
                found = true;
            }
        }
    }

    return best;
}

ProgressionVoicer::SoundingSlot ownSound (const ProgressionSlot& slot)
{
    ProgressionVoicer::SoundingSlot sounding;

    for (const auto note : slot.notes)
        if (juce::isPositiveAndBelow (note, 128) && sounding.notes.size() < ProgressionSlot::maxNotes)
            sounding.notes.add (note);

    sounding.inversion = slot.chord.inversion;
    sounding.octaveOffset = slot.chord.octaveOffset;
    return sounding;
}

/** Names chords as a panel does, with one chord state reused for every slot. */
class ChordNamer
{
public:
    juce::String name (const ProgressionSlot& slot, const ProgressionVoicer::SoundingSlot& sounding, int key)
    {
        if (! canBeVoiced (slot))
            return ChordDetector::nameNotes (sounding.notes.begin(), sounding.notes.size(), key);

        panel.chordRoot = slot.chord.root;
        panel.octaveOffset = sounding.octaveOffset;
        panel.mainKey = slot.chord.mainKey;
        panel.setChordType (slot.chord.chordType);
        panel.setInversionName (getInversionNames()[juce::jlimit (0, numInversions - 1, sounding.inversion)]);
        return panel.getCurrentChordName();
    }

private:
    PitchChordManager panel { nullptr };
};
}

//==============================================================================
std::vector<ProgressionVoicer::SoundingSlot> ProgressionVoicer::soundingSlots (const Progression& progression)
{
    std::vector<SoundingSlot> result;
    result.reserve (progression.slots.size());

    Generators generators;

    for (const auto& slot : progression.slots)
    {
        auto sounding = ownSound (slot);

        if (progression.voiceLeading && ! result.empty() && canBeVoiced (slot) && ! result.back().notes.isEmpty())
        {
            bool found = false;
            const auto nearest = chooseNearestVoicing (generators, slot.chord, result.back().notes, found);

            if (found)
            {
                sounding.notes = nearest.toArray();
                sounding.voiceLed = true;
                sounding.inversion = nearest.inversion;
                sounding.octaveOffset = slot.chord.octaveOffset + nearest.shift;
            }
        }

        result.push_back (std::move (sounding));
    }

    return result;
}

std::vector<juce::Array<int>> ProgressionVoicer::soundingNotes (const Progression& progression)
{
    std::vector<juce::Array<int>> notes;

    for (auto& slot : soundingSlots (progression))
        notes.push_back (std::move (slot.notes));

    return notes;
}

void ProgressionVoicer::makeTable (const Progression& progression, ProgressionTable& table)
{
    table = {};

    const auto sounding = soundingSlots (progression);
    const auto numSlots = juce::jmin ((int) sounding.size(), ProgressionTable::maxSlots);
    double start = 0.0;

    for (int i = 0; i < numSlots; ++i)
    {
        const auto& slot = progression.slots[(size_t) i];
        auto& entry = table.slots[(size_t) i];

        for (const auto note : sounding[(size_t) i].notes)
            if (entry.numNotes < ProgressionTable::maxNotes)
                entry.notes[entry.numNotes++] = (juce::uint8) note;

        entry.channel = (juce::uint8) juce::jlimit (1, 16, slot.midiChannel);
        entry.velocity = (juce::uint8) juce::jlimit (1, 127, slot.velocity);
        entry.startBeats = start;
        entry.lengthBeats = slot.lengthBeats;
        start += slot.lengthBeats;
    }

    table.numSlots = numSlots;
    table.totalBeats = start;
}

ProgressionSlot ProgressionVoicer::slotFromChordState (const PitchChordManager& panel)
{
    ProgressionSlot slot;

    for (const auto note : panel.getCurrentChordNotes (false))
        if (juce::isPositiveAndBelow (note, 128) && slot.notes.size() < ProgressionSlot::maxNotes)
            slot.notes.add (note);

    slot.midiChannel = juce::jlimit (1, 16, panel.midiChannel.load());
    // The byte a press of the panel sends (velocity x 127, truncated), at least 1: a note-on of
    // velocity 0 would be a note-off.
    slot.velocity = juce::jlimit (1, 127, (int) (panel.velocity.load() * 127.0f));
    slot.lengthBeats = Progression::defaultLength;

    const auto chordType = panel.getChordType();
    slot.hasChord = isChordTypeName (chordType);

    if (slot.hasChord)
    {
        slot.chord.root = panel.chordRoot.load();
        slot.chord.chordType = chordType;
        slot.chord.inversion = panel.getInversionIndex();
        slot.chord.octaveOffset = panel.octaveOffset.load();
        slot.chord.mainKey = panel.mainKey.load();
    }

    return slot;
}

juce::StringArray ProgressionVoicer::slotNames (const Progression& progression, int keyOfSlotsWithoutChord)
{
    const auto sounding = soundingSlots (progression);
    ChordNamer namer;
    juce::StringArray names;

    for (size_t i = 0; i < sounding.size(); ++i)
        names.add (namer.name (progression.slots[i], sounding[i], keyOfSlotsWithoutChord));

    return names;
}

juce::String ProgressionVoicer::slotName (const ProgressionSlot& slot, const SoundingSlot& sounding,
                                          int keyOfSlotsWithoutChord)
{
    ChordNamer namer;
    return namer.name (slot, sounding, keyOfSlotsWithoutChord);
}

}   // namespace zuvi
