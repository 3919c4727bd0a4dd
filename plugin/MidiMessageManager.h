#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include "plugin/OutputNoteGate.h"
#include "plugin/TimedMidiNote.h"

#include <array>
#include <atomic>
#include <vector>

namespace zuvi
{

/** The hand-over point between the editor, which decides what to play, and the host's audio
    thread, which alone writes the plug-in's MIDI output.

    Any thread queues complete messages with addMessage(); on each processing block the audio
    thread calls processStep() once per sample index, and every step moves at most one queued
    message into the block's MidiBuffer at that sample index. A step also advances the timed
    notes and, when requested, begins an all-notes-off burst for all sixteen channels (for
    channel 1 to 16: controller 123, controller 120, note-offs 0 to 127), which drops
    everything still queued and every timed note.

    No block carries more than maxEventsPerBlock MIDI events, counting those the host put in
    the buffer: JUCE's VST3 wrapper hands no more than that to the host and silently drops the
    rest. So the burst is written as far as the block has room and goes on, in order, at the
    first step of the following blocks until it is complete; a queued message likewise waits
    for a block with room. Messages queued while a burst runs follow the burst's end. A request
    made while a burst runs is absorbed by it: what is queued is dropped at once, and the
    running burst goes on to its end rather than starting over, since nothing of this manager
    reached the host since that burst began, so its remaining note-offs silence everything.

    The audio thread loops with hasMoreForThisBlock(): it keeps stepping while a message waits
    or a burst runs, and stops at once when there is nothing to do or the block is full.

    The manager also keeps the one record of what sounds: for every (channel, note), the note-ons
    queued minus the note-offs queued (a note-on of velocity 0 counts as a note-off), cleared for
    a channel by a queued controller 120 or 123 and for all channels when an all-notes-off burst
    begins. Whoever plays notes releases them with addNoteOffIfSounding(), so that a note the
    burst already stopped is not stopped again, and stopAllSoundingNotes() queues the note-offs
    for everything that still sounds, which is what closing the window does.

    What the queue writes leaves through the OutputNoteGate (getOutputGate()), which every other
    source of notes on the audio thread shares: on the output each (channel, note) alternates
    note-on and note-off, so a queued note-on for a note that sounds already starts it again and a
    queued note-off stops it only when its last holder lets go.

    Locks: timedNoteLock is always taken before queueLock. The audio thread checks the queue's
    emptiness and the all-notes-off request through atomics, and never waits for either lock: when
    a producer holds one, the step leaves what it guards for a later step.
*/
class MidiMessageManager
{
public:
    MidiMessageManager();
    virtual ~MidiMessageManager();

    /** Appends a copy of the message to the queue. Any thread. The message's time stamp is
        ignored: its position is the sample index of the step that writes it. */
    virtual void addMessage (const juce::MidiMessage& message);

    /** Takes ownership of the note, keeps it in the timed-note list and queues its note-on. */
    virtual void addTimedNote (TimedMidiNote* note);

    /** Audio thread only: one step of a processing block, writing into midiBuffer at
        sampleIndex. */
    virtual void processStep (juce::MidiBuffer& midiBuffer, int sampleIndex);

    /** Asks the audio thread to silence all sixteen channels at its next step. Any thread. */
    virtual void requestAllNotesOff();

    /** Queues a note-off for the note if it sounds (see the class comment), else nothing: an
        all-notes-off, or a release of the same note elsewhere, already stopped it. Any thread. */
    void addNoteOffIfSounding (int channel, int noteNumber, juce::uint8 velocity);

    /** Queues a note-off (velocity 0) for every note that sounds, as many as were started, in
        order of channel and note, and returns how many it queued. Any thread. */
    int stopAllSoundingNotes();

    /** How many notes sound: the sum over every (channel, note) of the record. */
    int getNumSoundingNotes() const;

    /** How many times the note sounds on the channel (1 to 16); 0 when it is silent. */
    int getSoundingCount (int channel, int noteNumber) const;

    /** True when no message waits in the queue. Lock-free; safe from the audio thread. */
    bool isQueueEmpty() const noexcept     { return queuedCount.load (std::memory_order_acquire) == 0; }

    /** The number of messages waiting in the queue. Lock-free. */
    int getNumQueuedMessages() const noexcept { return (int) queuedCount.load (std::memory_order_acquire); }

    /** True while an all-notes-off request waits for the audio thread. */
    bool isAllNotesOffRequested() const noexcept { return allNotesOffRequested.load (std::memory_order_acquire); }

    /** True from the step that begins an all-notes-off burst until the step that writes its
        last event. */
    bool isAllNotesOffInProgress() const noexcept { return burstEventsLeft.load (std::memory_order_acquire) > 0; }

    /** Audio thread: true when another step of the same block could write something: a message
        waits or a burst runs, and the last step did not find the block full. */
    bool hasMoreForThisBlock() const noexcept
    {
        return ! lastStepFilledBlock && (! isQueueEmpty() || isAllNotesOffInProgress());
    }

    /** The number of events of one all-notes-off burst: for each channel, controller 123,
        controller 120 and note-offs for all 128 notes. */
    static constexpr int eventsPerAllNotesOff = 16 * 130;

    /** The most MIDI events one block carries, the host's own included: JUCE's VST3 wrapper
        passes no more than this many output events per block (the VST3 host checker's limit). */
    static constexpr int maxEventsPerBlock = OutputNoteGate::maxEventsPerBlock;

    /** The velocity byte sent for a float velocity: velocity x 127, rounded, limited to 0..127. */
    static juce::uint8 velocityToByte (float velocity) noexcept;

    /** True while a message waits, an all-notes-off is requested or its burst runs: what a caller
        that drains the manager block by block outside the host (the standalone program) waits
        for. */
    bool hasPendingOutput() const noexcept
    {
        return ! isQueueEmpty() || isAllNotesOffRequested() || isAllNotesOffInProgress() || outputGate.isCarrying();
    }

    /** Audio thread: how many events of the block to leave for others (the MIDI input still to
        come in this block): the queue and the burst take only what is left beyond them. */
    void setRoomKeptForOthers (int numEvents) noexcept { roomKeptForOthers = juce::jmax (0, numEvents); }

    /** Audio thread: where every note of the plug-in's output goes through. */
    OutputNoteGate& getOutputGate() noexcept { return outputGate; }

protected:
    /** Audio thread: an all-notes-off burst begins, which silences everything; whoever else keeps
        notes on the audio thread forgets them here. */
    virtual void allNotesOffBegins() {}

private:
    /** A first-in-first-out queue of messages kept in a ring that only grows: once it has held
        a number of messages, queueing and removing that many never allocates again, so the
        audio thread never frees memory when it takes a message. Guarded by queueLock. */
    class MessageRing
    {
    public:
        explicit MessageRing (size_t initialCapacity);

        void pushBack (const juce::MidiMessage& message);
        juce::MidiMessage& front() noexcept     { return slots[head]; }
        void popFront() noexcept;
        void clear() noexcept                   { head = 0; count = 0; }
        size_t size() const noexcept            { return count; }

    private:
        std::vector<juce::MidiMessage> slots;
        size_t head = 0, count = 0;
    };

    /** Counts of sounding notes per (channel, note), 16 x 128. Guarded by queueLock. */
    class SoundingNotes
    {
    public:
        /** Follows what a queued message does to the sounding notes. */
        void noteQueued (const juce::MidiMessage& message) noexcept;

        /** One release of the note; false when it was not sounding. */
        bool release (int channel, int noteNumber) noexcept;

        int count (int channel, int noteNumber) const noexcept;
        int total() const noexcept { return totalCount; }
        void clear() noexcept;
        void clearChannel (int channel) noexcept;

    private:
        static int indexOf (int channel, int noteNumber) noexcept { return (channel - 1) * 128 + noteNumber; }

        std::array<juce::uint16, 16 * 128> counts {};
        int totalCount = 0;
    };

    /** Appends the message and follows it in the sounding record; queueLock held. */
    void pushLocked (const juce::MidiMessage& message);

    void writeFrontMessage (juce::MidiBuffer& midiBuffer, int sampleIndex);
    void tickTimedNotes();
    void beginAllNotesOff();
    void sendAllNotesOff (juce::MidiBuffer& midiBuffer, int sampleIndex);

    /** How many of `wanted` events the block can still take; notes when it is full then. */
    int claimRoom (const juce::MidiBuffer& midiBuffer, int wanted) noexcept;
    void publishQueueSize() noexcept        { queuedCount.store (messageQueue.size(), std::memory_order_release); }

    juce::CriticalSection queueLock;
    juce::CriticalSection timedNoteLock;
    std::atomic<bool> allNotesOffRequested { false };
    MessageRing messageQueue;
    SoundingNotes soundingNotes;
    juce::OwnedArray<TimedMidiNote> timedNotes;

    std::atomic<size_t> queuedCount { 0 };
    std::atomic<int> timedNoteCount { 0 };

    // Written by the audio thread only.
    std::atomic<int> burstEventsLeft { 0 };     // events of the running burst still to write
    bool lastStepFilledBlock = false;
    int roomKeptForOthers = 0;
    OutputNoteGate outputGate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiMessageManager)
};

} // namespace zuvi
