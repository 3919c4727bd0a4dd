#pragma once

#include "plugin/InstrumentState.h"
#include "plugin/KeyChordTable.h"

#include <juce_core/juce_core.h>

namespace zuvi
{

/** Works out what every key of the MIDI input plays, for the panel whose chord the keys play
    (InstrumentState::getPlayingPanel()): the table that the processor hands to its audio thread.

    - Chord: each key plays the panel's chord type, with its inversion, rooted on the key: the
      key's pitch is the root and its octave the register, shifted by the panel's octave offset.
    - Triads and Sevenths: the white keys C, D, E, F, G, A, B play the diatonic triads (or seventh
      chords) of the panel's main key on the degrees I to VII, with the panel's inversion and
      octave offset; the root of degree n lies n scale steps above the key's tonic in the octave
      of the key played (white key G of octave 3 in E♭ major: degree V, B♭ above E♭3, so B♭3).
      Black keys play nothing.
    - Progression: the white keys from C3 (note 60, firstProgressionKey) upward play the
      progression's slots in order, C3 the first, D3 the second, and so on: each the notes its
      slot sounds (voice leading applied), on the slot's channel. Black keys, keys below C3 and
      white keys beyond the last slot play nothing. A key's chord names its slot's chord where
      the notes are one of that chord's voicings, and none otherwise (a captured slot).
    - Thru and Off: no key plays a chord of its own.

    Notes outside 0..127 are left out; the chord's other notes still play. Message thread (or any
    thread but the audio thread).
*/
class KeyChordVoicer
{
public:
    /** Fills the table for the state's MIDI In choice and playing panel. */
    static void makeTable (const InstrumentState& state, KeyChordTable& table);

    /** The chord types of the degrees I to VII of a major key: triads or seventh chords. */
    static juce::StringArray getDegreeChordTypes (bool sevenths);

    /** The semitones above the tonic of the degrees I to VII of a major key. */
    static constexpr int degreeSteps[7] { 0, 2, 4, 5, 7, 9, 11 };

    /** Which degree (0 .. 6) a key plays in the Triads and Sevenths choices: its white-key
        letter, C being I; -1 for a black key. */
    static int degreeOfKey (int key) noexcept;

    /** The key of the progression's first slot, C3. */
    static constexpr int firstProgressionKey = 60;

    /** Which slot (0 ..) a key plays in the Progression choice, whether or not the progression
        has that many; -1 for a black key or a key below C3. */
    static int slotOfKey (int key) noexcept;
};

}   // namespace zuvi
