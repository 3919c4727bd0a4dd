#pragma once

#include "plugin/KeyChordTable.h"
#include "plugin/OutputNoteGate.h"

#include <atomic>

namespace zuvi
{

/** Plays the MIDI input: turns the keys that arrive in a block into the chords they start, and
    passes everything else on.

    What each key plays comes from a KeyChordTable that the message thread hands over with
    setTable() whenever the active panel or the "MIDI In" choice changes; the audio thread picks
    the newest one up at the start of each block, without locking (three slots, exchanged through
    one atomic word).

    A key's press copies the chord it plays into the key's own record, and its release stops
    exactly that, whatever changed in between (the choice, the panel's chord, key, inversion,
    octave or channel, the progression). A key's chord goes out on its own channel where the table
    gives it one (the progression's slots), else on the table's. Keys are told apart by their
    channel and note. A note-on of velocity 0 is a note-off; a note-off of a key that started
    nothing is dropped; a second note-on of a held key stops what the first started before it
    starts again. Controller 120 or 123 stops everything the input started and passes on. Every
    other event passes on unchanged, in its place among the notes; with the choice Off nothing
    passes and no key starts anything (keys held from before still stop what they started).

    Every note goes out through the processor's OutputNoteGate, the one place that knows what
    sounds, so keys and the panels' chords share notes without cutting each other.

    The window follows the held keys through a first-in-first-out list of HeldKeyEvent that the
    audio thread fills, without locking or allocating, while a window listens.
*/
class MidiInputPlayer
{
public:
    MidiInputPlayer();

    //==============================================================================
    /** Hands a new table to the audio thread. Any thread but the audio thread. */
    void setTable (const KeyChordTable& table);

    //==============================================================================
    /** Audio thread, at the start of each block of numSamples at sampleRate: takes up the newest
        table, and moves the clock of the held keys' times on to the block's first sample. */
    void beginBlock (int numSamples, double sampleRate) noexcept
    {
        blockStartSeconds = nextBlockSeconds;
        secondsPerSample = sampleRate > 0.0 ? 1.0 / sampleRate : 0.0;
        nextBlockSeconds += juce::jmax (0, numSamples) * secondsPerSample;

        if ((sharedSlot.load (std::memory_order_acquire) & freshBit) != 0)
            readSlot = sharedSlot.exchange (readSlot, std::memory_order_acq_rel) & ~freshBit;

        if (heldKeysWanted.load (std::memory_order_acquire) && listening.load (std::memory_order_acquire))
            reportHeldKeys();
    }

    /** Audio thread: one event of the input, at its sample in the block. */
    void handleEvent (juce::MidiBuffer& out, OutputNoteGate& gate, const juce::uint8* data, int numBytes, int sample);

    /** Audio thread: stops everything the input started. */
    void releaseAll (juce::MidiBuffer& out, OutputNoteGate& gate, int sample);

    /** Audio thread: forgets every held key without stopping anything, because something else
        (an all-notes-off burst, a stop of everything) already silenced it. */
    void forgetAll() noexcept;

    /** How many keys hold a chord (or a passed-through note). */
    int getNumHeldKeys() const noexcept { return numHeld.load (std::memory_order_relaxed); }

    //==============================================================================
    /** What the window learns about the keys. */
    struct HeldKeyEvent
    {
        enum class Kind : juce::uint8
        {
            pressed, /**< a key started `chord` (its notes on `channel`) */
            released, /**< the key let go of what it started */
            allReleased /**< no key holds anything now */
        };

        Kind kind = Kind::allReleased;
        juce::uint8 inputChannel = 1, key = 0;   // the key as it arrived
        juce::uint8 channel = 1, velocity = 0;
        MidiInMode mode = MidiInMode::chord;   // the choice the key was pressed in
        KeyChordTable::Chord chord;

        /** When it happened, at its sample: seconds of audio the player's blocks have run
            through since it was made (a press reported again keeps its own time). A clock of its
            own, which runs only while the host processes: compare its times with each other. */
        double timeSeconds = 0.0;
    };

    /** Message thread: while a window listens, the audio thread reports each press and release;
        starting to listen asks for the keys held now (an allReleased, then a pressed for each). */
    void setListening (bool shouldListen) noexcept;

    /** Message thread: the next event, or false when there is none. */
    bool popHeldKeyEvent (HeldKeyEvent& event) noexcept;

    static constexpr int heldKeyEventCapacity = 512;

private:
    struct KeyRecord
    {
        bool held = false;
        juce::uint8 channel = 1, velocity = 0;
        MidiInMode mode = MidiInMode::chord;
        KeyChordTable::Chord chord;
        double pressSeconds = 0.0;
    };

    static int recordIndex (int inputChannel, int key) noexcept { return (inputChannel - 1) * 128 + key; }

    void press (juce::MidiBuffer& out, OutputNoteGate& gate, int inputChannel, int key, juce::uint8 velocity, int sample);
    void release (juce::MidiBuffer& out, OutputNoteGate& gate, int inputChannel, int key, juce::uint8 velocity, int sample);
    static HeldKeyEvent eventOf (HeldKeyEvent::Kind kind, int inputChannel, int key, const KeyRecord& record,
                                 double timeSeconds) noexcept;
    double timeOf (int sample) const noexcept { return blockStartSeconds + sample * secondsPerSample; }
    void report (const HeldKeyEvent& event) noexcept;
    void reportHeldKeys() noexcept;

    // The tables: the writer fills its own slot and exchanges it with the shared one; the reader
    // takes the shared one when it is marked fresh.
    static constexpr int freshBit = 4;
    KeyChordTable slots[3];
    std::atomic<int> sharedSlot { 1 };
    int writeSlot = 0;   // guarded by writeLock
    int readSlot = 2;   // audio thread
    juce::CriticalSection writeLock;

    KeyRecord records[16 * 128];
    double blockStartSeconds = 0.0, nextBlockSeconds = 0.0, secondsPerSample = 0.0;   // audio thread
    std::atomic<int> numHeld { 0 };

    juce::AbstractFifo heldKeyFifo { heldKeyEventCapacity };
    HeldKeyEvent heldKeyEvents[heldKeyEventCapacity];
    std::atomic<bool> listening { false }, heldKeysWanted { false };

    JUCE_DECLARE_NON_COPYABLE (MidiInputPlayer)
};

}   // namespace zuvi
