#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace zuvi
{

/** What the MIDI input does with a key: the "MIDI In" choice of an instance, in the order its
    selector shows them and its stored form keeps them. */
enum class MidiInMode
{
    chord = 0, /**< each key plays the panel's chord type, with its inversion, rooted on the key */
    triads = 1, /**< the white keys play the diatonic triads of the panel's key, I to VII */
    sevenths = 2, /**< the same with the diatonic seventh chords */
    thru = 3, /**< notes pass unchanged */
    off = 4, /**< the input is ignored */
    progression = 5 /**< the white keys from C3 (note 60) up play the progression's slots in order */
};

constexpr int numMidiInModes = 6;

/** What every key of the MIDI input plays: worked out on the message thread whenever what the
    active panel plays changes, and read by the audio thread, which copies the chord a key starts
    into its own record of that key.

    Only notes inside 0..127 are kept; a chord reaching outside the range plays its other notes.
*/
struct KeyChordTable
{
    /** More than the longest voicing of any chord type (an added-tone chord with the root doubled
        below has six notes). */
    static constexpr int maxNotesPerKey = 8;

    /** The chord one key plays. */
    struct Chord
    {
        juce::uint8 numNotes = 0;
        std::array<juce::uint8, maxNotesPerKey> notes {};   // in voiced order
        juce::int16 root = 0;   // the chord's root as the voicing had it (may lie outside 0..127)
        juce::int8 chordType = -1;   // index into the list of all chord types; -1 for none
        juce::int8 inversion = 0;   // 0 root position, 1 .. 3 the inversions
        juce::uint8 channel = 0;   // 1 .. 16 where this key's chord goes; 0: the table's channel
    };

    MidiInMode mode = MidiInMode::chord;
    int channel = 1;   // 1 .. 16: where the chords go (unless a key's chord has its own)
    std::array<Chord, 128> keys {};

    /** A table whose keys play nothing: what a processor without a chord voicer uses. */
    static KeyChordTable silent (MidiInMode mode)
    {
        KeyChordTable table;
        table.mode = mode;
        return table;
    }
};

}   // namespace zuvi
