#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include "plugin/TimedMidiNote.h"

#include <atomic>
#include <vector>

namespace zuvi
{

/** The hand-over point between the editor, which decides what to play, and the host's audio
    thread, which alone writes the plug-in's MIDI output.

    Any thread queues complete messages with addMessage(); on each processing block the audio
    thread calls processStep() once per sample index, and every step moves at most one queued
    message into the block's MidiBuffer at that sample index. A step also advances the timed
    notes and, when requested, writes an all-notes-off burst for all sixteen channels, which
    drops everything still queued.

    Locks: timedNoteLock is always taken before queueLock. The audio thread checks the queue's
    emptiness and the all-notes-off request through atomics, without locking.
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

    /** True when no message waits in the queue. Lock-free; safe from the audio thread. */
    bool isQueueEmpty() const noexcept     { return queuedCount.load (std::memory_order_acquire) == 0; }

    /** The number of messages waiting in the queue. Lock-free. */
    int getNumQueuedMessages() const noexcept { return (int) queuedCount.load (std::memory_order_acquire); }

    /** True while an all-notes-off request waits for the audio thread. */
    bool isAllNotesOffRequested() const noexcept { return allNotesOffRequested.load (std::memory_order_acquire); }

    /** The number of events of one all-notes-off burst: for each channel, controller 123,
        controller 120 and note-offs for all 128 notes. */
    static constexpr int eventsPerAllNotesOff = 16 * 130;

    /** The velocity byte sent for a float velocity: velocity x 127, rounded, limited to 0..127. */
    static juce::uint8 velocityToByte (float velocity) noexcept;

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

    void tickTimedNotes();
    void sendAllNotesOff (juce::MidiBuffer& midiBuffer, int sampleIndex);
    void publishQueueSize() noexcept        { queuedCount.store (messageQueue.size(), std::memory_order_release); }

    juce::CriticalSection queueLock;
    juce::CriticalSection timedNoteLock;
    std::atomic<bool> allNotesOffRequested { false };
    MessageRing messageQueue;
    juce::OwnedArray<TimedMidiNote> timedNotes;

    std::atomic<size_t> queuedCount { 0 };
    std::atomic<int> timedNoteCount { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiMessageManager)
};

} // namespace zuvi
