#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

namespace zuvi
{

/** One chord of a progression: what it sounds, for how long, and where it came from.

    A slot keeps its notes as they were voiced when it was added, so that it sounds the same
    whatever the panels show later. A slot made from a panel's chord also keeps that chord (root,
    chord type, inversion, octave and the key it was named in), from which voice leading picks
    another voicing of the same chord; a captured chord has notes only.
*/
struct ProgressionSlot
{
    /** More than the longest voicing of any chord type. */
    static constexpr int maxNotes = 8;

    /** The panel's chord a slot came from. */
    struct Chord
    {
        int root = 60;   // the panel's chord root, a note number (before the octave shift)
        juce::String chordType { "Maj" };
        int inversion = 0;   // 0 root position, 1 .. 3 the inversions
        int octaveOffset = 0;   // -3 .. 3
        int mainKey = 0;   // the key the chord was named in; only its pitch class counts

        bool operator== (const Chord& other) const;
        bool operator!= (const Chord& other) const { return ! operator== (other); }
    };

    juce::Array<int> notes;   // in voiced order, each 0 .. 127, at most maxNotes
    int midiChannel = 1;   // 1 .. 16
    int velocity = 100;   // 1 .. 127
    double lengthBeats = 4.0;   // quarter notes: one of Progression::lengthChoices
    bool hasChord = false;
    Chord chord;   // meaningful when hasChord

    bool operator== (const ProgressionSlot& other) const;
    bool operator!= (const ProgressionSlot& other) const { return ! operator== (other); }
};

/** Chords kept in a row: the progression a musician builds on the progression page, kept with the
    instance's state.

    Slots follow one another without gaps: slot i starts where the slots before it end, counted in
    quarter notes from 0. Every edit keeps the row valid (at most maxSlots slots, lengths among
    lengthChoices, the selected slot inside the row or -1) and returns false, changing nothing,
    when it cannot be made. Message thread; the audio thread reads a ProgressionTable made from it.
*/
struct Progression
{
    static constexpr int maxSlots = 16;

    /** The lengths a slot takes, in quarter notes, shortest first. */
    static constexpr std::array<double, 7> lengthChoices { 0.5, 1.0, 2.0, 3.0, 4.0, 6.0, 8.0 };
    static constexpr double defaultLength = 4.0;   // one bar of 4/4

    /** The longest chord-type text a slot keeps (every chord name is far shorter). */
    static constexpr int maxChordTypeLength = 32;

    std::vector<ProgressionSlot> slots;
    bool voiceLeading = false;
    int selected = -1;   // the selected slot, or -1

    int size() const noexcept { return (int) slots.size(); }
    bool isEmpty() const noexcept { return slots.empty(); }
    bool isFull() const noexcept { return size() >= maxSlots; }

    /** Where the slot starts, in quarter notes from the row's start; the whole length for size(). */
    double getStartBeats (int index) const noexcept;

    /** The sum of every slot's length. */
    double getTotalBeats() const noexcept { return getStartBeats (size()); }

    /** Appends the slot (made valid, see sanitised()); false when the row is full or the slot has
        no note in the MIDI range. */
    bool add (const ProgressionSlot& slot);

    /** Replaces the slot at index, keeping its length; false for an index outside the row, a slot
        without a note in the MIDI range, or one equal to the slot there. */
    bool replace (int index, const ProgressionSlot& slot);

    /** Removes the slot at index; the selection follows the slot it was on (or goes to the slot
        that takes the removed one's place, or to the one before at the end). */
    bool remove (int index);

    /** Moves the slot at `from` so that it ends up at index `to` (both inside the row); the
        selection follows the slot it was on. False when nothing would move. */
    bool move (int from, int to);

    /** Sets the slot's length to the nearest of lengthChoices; false when nothing changes. */
    bool setLength (int index, double beats);

    /** The slot's length one step longer (steps > 0) or shorter among lengthChoices; false at
        either end or for an index outside the row. */
    bool stepLength (int index, int steps);

    /** Selects a slot (or -1); false for an index outside the row or the slot already selected. */
    bool select (int index);

    /** Empties the row; false when it was empty. */
    bool clear();

    /** The entry of lengthChoices nearest to beats (the shorter on a tie). */
    static double nearestLength (double beats) noexcept;

    /** A slot made valid: channel, velocity and notes limited (notes outside 0..127 and beyond
        maxNotes left out), the length the nearest choice, the chord's numbers limited, and a
        chord whose type text the stored form would refuse dropped. */
    static ProgressionSlot sanitised (ProgressionSlot slot);

    bool operator== (const Progression& other) const;
    bool operator!= (const Progression& other) const { return ! operator== (other); }

    /** The stored form: <Progression voiceLeading=".." selected=".."> with one <Slot> per slot. */
    std::unique_ptr<juce::XmlElement> toXml() const;

    /** Reads the stored form. Anything damaged (a slot without notes, a number that is none, more
        than maxSlots slots, an unknown length) gives an empty progression, so that a damaged part
        never plays something other than what was kept. */
    static Progression fromXml (const juce::XmlElement* xml);

    static constexpr const char* xmlTag = "Progression";
};

}   // namespace zuvi
