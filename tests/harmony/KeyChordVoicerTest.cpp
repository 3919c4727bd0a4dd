// What the keys play in the "Progression" MIDI In choice: which key plays which slot, with which
// notes, on which channel, and which chord the window is told it is.

#include "harmony/ChordNames.h"
#include "harmony/KeyChordVoicer.h"
#include "harmony/ProgressionVoicer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace key_chord_voicer_test
{
using zuvi::InstrumentState;
using zuvi::KeyChordTable;
using zuvi::KeyChordVoicer;
using zuvi::MidiInMode;
using zuvi::ProgressionSlot;

ProgressionSlot capturedSlot (std::vector<int> notes, int channel = 1)
{
    ProgressionSlot slot;
    slot.notes = juce::Array<int> (notes.data(), (int) notes.size());
    slot.midiChannel = channel;
    return slot;
}

ProgressionSlot panelSlot (std::vector<int> notes, const char* chordType, int root, int inversion, int channel = 1)
{
    auto slot = capturedSlot (std::move (notes), channel);
    slot.hasChord = true;
    slot.chord.chordType = juce::String::fromUTF8 (chordType);
    slot.chord.root = root;
    slot.chord.inversion = inversion;
    return slot;
}

KeyChordTable tableFor (const std::vector<ProgressionSlot>& slots, int panelChannel = 1, bool voiceLeading = false)
{
    InstrumentState state;
    state.progression.voiceLeading = voiceLeading;
    state.midiIn = (int) MidiInMode::progression;
    state.panels[(size_t) state.getPlayingPanel()].midiChannel = panelChannel;
    state.progression.slots = slots;

    KeyChordTable table;
    KeyChordVoicer::makeTable (state, table);
    return table;
}

std::vector<int> notesOf (const KeyChordTable::Chord& chord)
{
    return { chord.notes.begin(), chord.notes.begin() + chord.numNotes };
}

/** Sixteen slots of one note each, slot i sounding note 30 + i on channel 1 + i. */
std::vector<ProgressionSlot> sixteenSlots()
{
    std::vector<ProgressionSlot> slots;

    for (int i = 0; i < zuvi::Progression::maxSlots; ++i)
        slots.push_back (capturedSlot ({ 30 + i }, 1 + i));

    return slots;
}
}   // namespace key_chord_voicer_test

using namespace key_chord_voicer_test;

TEST (KeyChordVoicer, TheWhiteKeysFromC3UpPlayTheSlotsInOrder)
{
    // The key of each slot: C3 .. B3, then C4 .. D5.
    const int keyOfSlot[] { 60, 62, 64, 65, 67, 69, 71, 72, 74, 76, 77, 79, 81, 83, 84, 86 };

    // Beyond the sixteenth slot, black keys, below C3.
    const int silentKeys[] { 88, 127, 61, 63, 66, 73, 85, 59, 57, 48, 0 };

    const auto table = tableFor (sixteenSlots(), 5);
    EXPECT_EQ (table.mode, MidiInMode::progression);

    for (int slot = 0; slot < zuvi::Progression::maxSlots; ++slot)
    {
        SCOPED_TRACE (slot);
        const auto& chord = table.keys[(size_t) keyOfSlot[slot]];
        EXPECT_EQ (KeyChordVoicer::slotOfKey (keyOfSlot[slot]), slot);
        EXPECT_EQ (notesOf (chord), std::vector<int> { 30 + slot });
        EXPECT_EQ (chord.channel, 1 + slot);   // the slot's own channel, not the panel's 5
    }

    for (const auto key : silentKeys)
    {
        EXPECT_TRUE (KeyChordVoicer::slotOfKey (key) < 0 || KeyChordVoicer::slotOfKey (key) >= 16) << key;
    }

    // Every key but the sixteen plays nothing.
    for (int key = 0; key < 128; ++key)
    {
        if (std::find (std::begin (keyOfSlot), std::end (keyOfSlot), key) == std::end (keyOfSlot))
        {
            EXPECT_EQ (table.keys[(size_t) key].numNotes, 0) << key;
        }
    }
}

TEST (KeyChordVoicer, KeysBeyondTheLastSlotPlayNothing)
{
    const auto table = tableFor ({ capturedSlot ({ 60, 64, 67 }), capturedSlot ({ 57, 60, 64 }, 2) });

    EXPECT_EQ (notesOf (table.keys[60]), (std::vector<int> { 60, 64, 67 }));
    EXPECT_EQ (notesOf (table.keys[62]), (std::vector<int> { 57, 60, 64 }));
    EXPECT_EQ (table.keys[62].channel, 2);

    for (int key = 0; key < 128; ++key)
        if (key != 60 && key != 62)
        {
            EXPECT_EQ (table.keys[(size_t) key].numNotes, 0) << key;
        }

    // An empty progression: no key plays.
    const auto empty = tableFor ({});

    for (const auto& chord : empty.keys)
        EXPECT_EQ (chord.numNotes, 0);
}

TEST (KeyChordVoicer, AKeyNamesItsSlotsChordWhereTheNotesAreOneOfItsVoicings)
{
    const auto allTypes = zuvi::getAllChordNames();

    struct Case
    {
        const char* description;
        ProgressionSlot slot;
        int chordType;   // index into getAllChordNames(), -1: named by its notes only
        int root, inversion;
    };

    const Case cases[] = {
        { "A minor seventh in root position", panelSlot ({ 57, 60, 64, 67 }, "m7", 57, 0), allTypes.indexOf ("m7"), 57, 0 },
        { "D major, first inversion, listed in voiced order", panelSlot ({ 62, 54, 57 }, "Maj", 62, 1), allTypes.indexOf ("Maj"), 62, 1 },
        { "C major an octave up (the slot kept the panel's root before the octave shift)", panelSlot ({ 72, 76, 79 }, "Maj", 60, 0), allTypes.indexOf ("Maj"), 72, 0 },
        { "C major kept in root position, sounding as its first inversion (voice leading moved it): C4 above E3 and G3",
          panelSlot ({ 64, 67, 72 }, "Maj", 60, 0), allTypes.indexOf ("Maj"), 72, 1 },
        { "notes that are none of the chord's voicings", panelSlot ({ 60, 63, 67 }, "Maj", 60, 0), -1, 60, 0 },
        { "a captured chord keeps no chord", capturedSlot ({ 57, 60, 64 }), -1, 57, 0 },
        { "an unknown chord type", panelSlot ({ 60, 64, 67 }, "nonsense", 60, 0), -1, 60, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        const auto chord = tableFor ({ c.slot }).keys[60];
        EXPECT_EQ (chord.chordType, c.chordType);

        if (c.root >= 0)
        {
            EXPECT_EQ (chord.root, c.root);
            EXPECT_EQ (chord.inversion, c.inversion);
        }
    }
}

TEST (KeyChordVoicer, KeysPlayTheSlotsAsTheProgressionSoundsThemWithVoiceLeading)
{
    // C major, then F major and G major in root position: led from C major, F and G move to the
    // voicings nearest the chord before, which the keys play too.
    const std::vector<ProgressionSlot> slots { panelSlot ({ 60, 64, 67 }, "Maj", 60, 0), panelSlot ({ 65, 69, 72 }, "Maj", 65, 0),
                                               panelSlot ({ 67, 71, 74 }, "Maj", 67, 0, 3) };

    zuvi::Progression progression;
    progression.slots = slots;
    progression.voiceLeading = true;
    const auto sounding = zuvi::ProgressionVoicer::soundingNotes (progression);
    ASSERT_EQ (sounding.size(), 3u);

    const auto table = tableFor (slots, 1, true);
    const int keys[] { 60, 62, 64 };

    for (size_t slot = 0; slot < 3; ++slot)
    {
        SCOPED_TRACE (slot);
        const auto& chord = table.keys[(size_t) keys[slot]];
        EXPECT_EQ (notesOf (chord), std::vector<int> (sounding[slot].begin(), sounding[slot].end()));
        EXPECT_EQ (chord.channel, slots[slot].midiChannel);
        EXPECT_EQ (chord.chordType, zuvi::getAllChordNames().indexOf ("Maj"));   // still named
    }

    // Voice leading moved F major (it is nearer C major in another inversion); off, the keys play
    // the slots' own notes.
    EXPECT_NE (notesOf (table.keys[62]), (std::vector<int> { 65, 69, 72 }));
    EXPECT_EQ (notesOf (tableFor (slots).keys[62]), (std::vector<int> { 65, 69, 72 }));
}
