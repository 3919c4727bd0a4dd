#pragma once

#include "plugin/BlockEventSource.h"
#include "plugin/OutputNoteGate.h"
#include "plugin/ProgressionTable.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

namespace zuvi
{

/** Plays the progression in time, on the audio thread: with the host's transport, or on its own
    clock.

    Slot i starts at the sum of the lengths of the slots before it, in quarter notes from position
    0, and the row repeats over its whole length; a slot's notes go out at the sample of the block
    on which its start falls and stop at the sample where its length ends (where the next slot
    starts). A position falls on sample (position - block's position) x samples per quarter note,
    rounded to the nearest sample; a block owns the positions whose sample lies inside it, so a
    start exactly on a block's first sample belongs to that block. Before position 0 nothing plays.

    Which clock drives a block:
    - the host's, while the host plays, tells its position and Sync is on;
    - else the own clock, while it was asked to play (setOwnClockPlaying()), at the tempo set with
      setOwnTempo(), starting from the row's first slot whenever it takes over;
    - else none: nothing sounds.
    When the host's clock takes over, the own clock's Play is over: the host's stop then means
    silence. Whenever the clock changes, what sounds stops at the block's first sample, and the
    slot under the new clock's position starts there.

    Following the host: the player counts its own position in samples (each block advances it by
    the block's samples at the block's tempo) and goes back to the host's position only when the
    two differ by more than jumpToleranceBeats, since hosts round the position they report (Ardour
    to 1/1920 of a quarter note). Up to jumpBeats the host's position is taken up quietly (a tempo
    that ramps inside the host's blocks drifts from the count); beyond it, it is a jump (a seek,
    the host's loop wrapping back): what sounded stops at the block's first sample and the slot
    that covers the new position starts there, from its beginning when the jump lands on its
    start, else at once for the rest of its length. A slot start is played once: the player keeps
    the next start to play, and only a jump, a new clock or a new table moves it other than
    forward (a start that a quiet correction passed plays at the block's first sample).

    A new table (an edit, an undo, a state load) is handed over with setTable() from the message
    thread, without a lock (three slots exchanged through one atomic word), and taken up at the
    next block: when the slot that covers the position in the new table sounds what sounds now,
    it goes on to its (new) end; otherwise what sounds stops at the block's first sample, and the
    next slot start plays as usual.

    The player remembers the notes it started (channel and notes of the slot), and stops exactly
    those, through the processor's OutputNoteGate, which every source of notes shares.

    The window reads what plays through the getters below (atomics): the sounding slot, the
    clock, whether the own clock's Play is on, and the host's last tempo and time signature.
*/
class ProgressionPlayer
{
public:
    ProgressionPlayer();

    /** The clock that drives the progression. */
    enum class Clock
    {
        none = 0,
        host = 1,
        own = 2
    };

    /** What the host's play head told for a block; fields the host left out are marked unknown. */
    struct HostPosition
    {
        bool isPlaying = false;
        bool hasPosition = false;
        double ppq = 0.0;   // quarter notes at the block's first sample
        double bpm = 0.0;   // 0 when the host told none
        int numerator = 0, denominator = 0;   // 0 when the host told none

        /** Reads the play head (which may be null, and whose every field is optional). */
        static HostPosition from (juce::AudioPlayHead* playHead);
    };

    /** The most the host's position may differ from the one counted before it is taken as a jump:
        two of Ardour's ticks (it rounds to 1/1920 of a quarter note), plus a sample (added where
        the tolerance is used). */
    static constexpr double jumpToleranceBeats = 2.0 / 1920.0;

    /** The least difference between the host's position and the counted one that is a jump: a
        64th note. */
    static constexpr double jumpBeats = 1.0 / 16.0;

    static constexpr int minTempo = 40, maxTempo = 240, defaultTempo = 120;

    //==============================================================================
    /** Hands a new table to the audio thread. Any thread but the audio thread. */
    void setTable (const ProgressionTable& table);

    /** Whether the host's transport drives the progression when it plays. Any thread. */
    void setSync (bool shouldFollowHost) noexcept { sync.store (shouldFollowHost, std::memory_order_release); }

    /** The own clock's tempo in BPM, limited to minTempo .. maxTempo. Any thread. */
    void setOwnTempo (double bpm) noexcept;

    /** The own clock's Play (true) and Stop (false). Any thread. */
    void setOwnClockPlaying (bool shouldPlay) noexcept { ownPlaying.store (shouldPlay, std::memory_order_release); }

    //==============================================================================
    /** Audio thread, at the start of each block: takes up the newest table and the settings,
        decides the clock and where the block lies, and plans the block's events. */
    void beginBlock (const HostPosition& host, int numSamples, double sampleRate) noexcept;

    /** Audio thread: the sample of the next event of this block, or noEvent. */
    int nextEventSample() const noexcept { return nextSample; }

    /** Audio thread: plays the event at nextEventSample(). */
    void playNextEvent (juce::MidiBuffer& out, OutputNoteGate& gate);

    /** Audio thread: stops what the progression sounds (controller 120 or 123 at the input); the
        next slot start plays as usual. */
    void stopSounding (juce::MidiBuffer& out, OutputNoteGate& gate, int sample);

    /** Audio thread: forgets what sounds without stopping it (an all-notes-off burst or a stop of
        everything silenced it). */
    void forgetSounding() noexcept;

    /** Audio thread: as after a new start of processing (the host stopped processing): the next
        block finds its clock anew. Forgets what sounds. */
    void restart() noexcept;

    static constexpr int noEvent = BlockEventSource::noEvent;

    //==============================================================================
    /** The slot that sounds, or -1. Any thread. */
    int getSoundingSlot() const noexcept { return soundingSlotShown.load (std::memory_order_acquire); }

    /** The clock that drove the last block. Any thread. */
    Clock getClock() const noexcept { return (Clock) clockShown.load (std::memory_order_acquire); }

    /** True while a clock plays the progression. Any thread. */
    bool isPlaying() const noexcept { return getClock() != Clock::none; }

    /** True while the own clock's Play is on (it may wait for the host's transport to stop, or
        for Sync to be turned off). Any thread. */
    bool isOwnClockPlaying() const noexcept { return ownPlaying.load (std::memory_order_acquire); }

    /** The host's last tempo in BPM, 0 when it never told one. Any thread. */
    double getHostTempo() const noexcept { return hostTempo.load (std::memory_order_relaxed); }

    /** The host's last time signature; both 0 when it never told one. Any thread. */
    int getHostTimeSignatureNumerator() const noexcept { return hostNumerator.load (std::memory_order_relaxed); }
    int getHostTimeSignatureDenominator() const noexcept { return hostDenominator.load (std::memory_order_relaxed); }

private:
    struct Sounding
    {
        int slot = -1;
        juce::uint8 channel = 1, velocity = 0, numNotes = 0;
        std::array<juce::uint8, ProgressionTable::maxNotes> notes {};
    };

    const ProgressionTable& table() const noexcept { return slots[readSlot]; }

    Clock chooseClock (const HostPosition& host) noexcept;

    /** The position in quarter notes of the slot start with this running number (over the
        repeats of the row). */
    double beatOfStart (juce::int64 index) const noexcept;

    /** Places the next start to play at or after the position, and returns the slot that covers
        the position without starting on it (-1 when it lies on a start or before 0). */
    int placeCursor() noexcept;

    /** The sample of the block at which a position falls (may lie outside the block). */
    double sampleOf (double beats) const noexcept { return (beats - position) * samplesPerBeat; }

    void planNextEvent() noexcept;
    void takeUpTable() noexcept;
    bool soundsLike (const ProgressionTable::Slot& slot) const noexcept;
    void startSlot (juce::MidiBuffer& out, OutputNoteGate& gate, int slot, int sample);
    void showSounding() noexcept { soundingSlotShown.store (sounding.slot, std::memory_order_release); }

    // The tables: the writer fills its own slot and exchanges it with the shared one; the reader
    // takes the shared one when it is marked fresh.
    static constexpr int freshBit = 4;
    ProgressionTable slots[3];
    std::atomic<int> sharedSlot { 1 };
    int writeSlot = 0;   // guarded by writeLock
    int readSlot = 2;   // audio thread
    juce::CriticalSection writeLock;

    std::atomic<bool> sync { true }, ownPlaying { false };
    std::atomic<double> ownTempo { (double) defaultTempo };

    // Audio thread.
    Clock clock = Clock::none;
    bool restartPending = true;
    double position = 0.0;   // quarter notes at this block's first sample
    double samplesPerBeat = 24000.0;   // this block's
    int blockSamples = 0;
    double lastHostTempo = (double) defaultTempo;
    juce::int64 cursor = 0;   // running number of the next slot start to play
    bool stopAtStart = false;   // what sounds stops at the block's first sample
    int resumeAtStart = -1;   // the slot that starts at the block's first sample for the rest of its length
    int nextSample = noEvent;
    Sounding sounding;

    std::atomic<int> soundingSlotShown { -1 }, clockShown { 0 };
    std::atomic<double> hostTempo { 0.0 };
    std::atomic<int> hostNumerator { 0 }, hostDenominator { 0 };

    JUCE_DECLARE_NON_COPYABLE (ProgressionPlayer)
};

}   // namespace zuvi
