/*
 * Fills a 128-entry table with the notes that each MIDI key plays, picked by the state's MIDI In
 * mode. The table is cleared first, so a mode only has to write the keys that sound. Chord shapes
 * are voiced once as offsets from a root and then shifted to each key, which spares a generator
 * run per key. Progression mode goes the other way: the notes are already given, and the shapes
 * serve to find out which chord and root they spell.
 */
#include "harmony/KeyChordVoicer.h"

#include "export/FileCreator_Memory.h"
#include "harmony/ChordGeneration.h"
#include "harmony/ChordNames.h"
#include "harmony/ProgressionVoicer.h"

namespace zuvi
{

namespace
{
/** The chord's notes as offsets from its root, in voiced order, with one generator of each
        inversion: every voicing is the same shape on every root. */
class ShapeVoicer
{
public:
    // Voices the chord on a fixed root and subtracts that root, so notes 60, 64, 67 come back as
    // 0, 4, 7. The inversion is limited to 0..3 because it indexes the generator array, and the
    // result is empty when the type yields no notes.
    juce::Array<int> offsetsOf (const juce::String& chordType, int inversion)
    {
        ChordGenerator_Base* generators[] { &normal, &inversion1, &inversion2, &inversion3 };
        constexpr int referenceRoot = 60;

        // The sink outlives the call; without this, notes of the chord voiced before would be read
        // back too.
        sink.clearNotes();
        generateChord (chordType, *generators[juce::jlimit (0, 3, inversion)], &sink,
                       referenceRoot, 0.0f, 1.0f, 1.0f, 1);

        auto offsets = sink.getNoteNumbers();

        for (auto& note : offsets)
            note -= referenceRoot;

        return offsets;
    }

private:
    ChordGeneratorType_1 normal;
    ChordGeneratorType_2 inversion1;
    ChordGeneratorType_3 inversion2;
    ChordGeneratorType_4 inversion3;
    FileCreator_Memory sink;
};

void setChord (KeyChordTable::Chord& chord, int root, const juce::Array<int>& offsets, int chordType, int inversion)
{
    chord = {};
    chord.root = (juce::int16) root;
    chord.chordType = (juce::int8) chordType;
    chord.inversion = (juce::int8) inversion;

    for (const auto offset : offsets)
    {
        const auto note = root + offset;

        // The range is tested per note: root 120 with offsets 0, 4, 7, 11 keeps 120, 124 and 127
        // and drops 131. The count test keeps the write inside the notes array.
        if (juce::isPositiveAndBelow (note, 128) && chord.numNotes < KeyChordTable::maxNotesPerKey)
            chord.notes[chord.numNotes++] = (juce::uint8) note;
    }
}

/** A slot's chord as a key plays it: the notes it sounds, on its channel, and the chord it came
    from where those notes are one of that chord's voicings (so that the window can name it). */
void setSlotChord (KeyChordTable::Chord& chord, const ProgressionSlot& slot, const juce::Array<int>& sounding,
                   const juce::StringArray& allTypes, ShapeVoicer& voicer)
{
    chord = {};
    chord.channel = (juce::uint8) juce::jlimit (1, 16, slot.midiChannel);

    for (const auto note : sounding)
        if (juce::isPositiveAndBelow (note, 128) && chord.numNotes < KeyChordTable::maxNotesPerKey)
            chord.notes[chord.numNotes++] = (juce::uint8) note;

    if (chord.numNotes == 0)
        return;

    chord.root = chord.notes[0];
    const auto type = allTypes.indexOf (slot.chord.chordType);

    if (! slot.hasChord || type < 0)
        return;

    // Compared as sets, lowest first: a voicing is the same chord whatever order its notes were
    // listed in.
    juce::Array<int> notes;

    for (int i = 0; i < chord.numNotes; ++i)
        notes.add (chord.notes[(size_t) i]);

    notes.sort();

    // The slot's own inversion goes first so that it wins when several fit; the others follow
    // because voice leading may have turned the chord.
    for (const auto inversion : { slot.chord.inversion, 0, 1, 2, 3 })
    {
        auto offsets = voicer.offsetsOf (slot.chord.chordType, inversion);
        offsets.sort();

        if (offsets.size() != notes.size())
            continue;

        // Lines up the lowest notes to get a candidate root. Notes 64, 67, 72 against offsets 4,
        // 7, 12 give root 60 and match throughout, while offsets 0, 4, 7 give root 64 and fail at
        // 67, where 68 is expected.
        const auto root = notes[0] - offsets[0];
        auto matches = true;

        for (int i = 0; i < notes.size(); ++i)
            matches = matches && notes[i] == root + offsets[i];

        if (matches)
        {
            chord.root = (juce::int16) root;
            chord.chordType = (juce::int8) type;
            chord.inversion = (juce::int8) inversion;
            return;
        }
    }
}
}

juce::StringArray KeyChordVoicer::getDegreeChordTypes (bool sevenths)
{
    static const char* const triads[] { "Maj", "min", "min", "Maj", "Maj", "min", "dim" };
    static const char* const seventhChords[] { "△7", "m7", "m7", "△7", "7", "m7", "m7¯5" };

    juce::StringArray types;

    for (const auto* type : sevenths ? seventhChords : triads)
        types.add (juce::String::fromUTF8 (type));

    return types;
}

int KeyChordVoicer::degreeOfKey (int key) noexcept
{
    constexpr int degreeOfPitchClass[12] { 0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6 };
    return degreeOfPitchClass[((key % 12) + 12) % 12];
}

// Seven slots per octave: key 62 is slot 1, key 72 slot 7 and key 76 slot 9. This works because
// the first key is a C, where degreeOfKey also starts counting.
int KeyChordVoicer::slotOfKey (int key) noexcept
{
    if (key < firstProgressionKey || degreeOfKey (key) < 0)
        return -1;

    return 7 * ((key - firstProgressionKey) / 12) + degreeOfKey (key);
}

void KeyChordVoicer::makeTable (const InstrumentState& state, KeyChordTable& table)
{
    const auto& panel = state.panels[(size_t) state.getPlayingPanel()];
    const auto mode = (MidiInMode) juce::jlimit (0, numMidiInModes - 1, state.midiIn);

    table.mode = mode;
    table.channel = juce::jlimit (1, 16, panel.midiChannel);

    for (auto& chord : table.keys)
        chord = {};

    const auto allTypes = getAllChordNames();
    const auto octaveShift = 12 * panel.octaveOffset;
    ShapeVoicer voicer;

    if (mode == MidiInMode::chord)
    {
        const auto offsets = voicer.offsetsOf (panel.chordType, panel.inversion);
        const auto type = allTypes.indexOf (panel.chordType);

        if (offsets.isEmpty())
            return;

        for (int key = 0; key < 128; ++key)
            setChord (table.keys[(size_t) key], key + octaveShift, offsets, type, panel.inversion);
    }
    else if (mode == MidiInMode::triads || mode == MidiInMode::sevenths)
    {
        const auto types = getDegreeChordTypes (mode == MidiInMode::sevenths);
        juce::Array<int> offsets[7];

        for (int degree = 0; degree < 7; ++degree)
            offsets[degree] = voicer.offsetsOf (types[degree], panel.inversion);

        const auto tonic = ((panel.mainKey % 12) + 12) % 12;

        for (int key = 0; key < 128; ++key)
        {
            const auto degree = degreeOfKey (key);

            if (degree < 0)
                continue;

            // Counts from the tonic in the played key's octave, so the root can spill into the
            // next one: key 71 in A major gives 60 + 9 + 11 = 80.
            const auto root = 12 * (key / 12) + tonic + degreeSteps[degree] + octaveShift;
            setChord (table.keys[(size_t) key], root, offsets[degree], allTypes.indexOf (types[degree]), panel.inversion);
        }
    }
    else if (mode == MidiInMode::progression)
    {
        const auto& slots = state.progression.slots;
        const auto sounding = ProgressionVoicer::soundingNotes (state.progression);

        for (int key = firstProgressionKey; key < 128; ++key)
        {
            const auto slot = slotOfKey (key);

            // Rejects -1 for keys without a slot, and takes the shorter list so that both
            // indexings stay in bounds.
            if (juce::isPositiveAndBelow (slot, juce::jmin ((int) slots.size(), (int) sounding.size())))
                setSlotChord (table.keys[(size_t) key], slots[(size_t) slot], sounding[(size_t) slot], allTypes, voicer);
        }
    }
}

}   // namespace zuvi
