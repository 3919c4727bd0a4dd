#include "plugin/MidiMessageManager.h"

namespace zuvi
{

namespace
{
    // Enough for a few dozen chords queued at once before the ring ever needs to grow.
    constexpr size_t initialQueueCapacity = 256;

    // The three-byte messages of an all-notes-off burst, in order: for each channel,
    // controller 123, controller 120, then a note-off (velocity 0) for every note.
    template <typename Callback>
    void forEachBurstMessage (Callback&& callback)
    {
        for (int channel = 0; channel < 16; ++channel)
        {
            const auto controller = (juce::uint8) (0xb0 | channel);
            callback (controller, (juce::uint8) 123, (juce::uint8) 0);
            callback (controller, (juce::uint8) 120, (juce::uint8) 0);

            for (int note = 0; note < 128; ++note)
                callback ((juce::uint8) (0x80 | channel), (juce::uint8) note, (juce::uint8) 0);
        }
    }

    // MidiBuffer::addEvent searches the buffer from its start, so adding the 2080 events one
    // by one costs milliseconds. When nothing in the buffer lies after sampleIndex the burst
    // belongs at the very end, and is appended in one go in MidiBuffer's own storage layout
    // (sample position, byte count, message bytes).
    void appendAllNotesOffBurst (juce::MidiBuffer& buffer, int sampleIndex)
    {
        if (buffer.getLastEventTime() > sampleIndex)
        {
            forEachBurstMessage ([&] (juce::uint8 a, juce::uint8 b, juce::uint8 c)
            {
                const juce::uint8 bytes[] = { a, b, c };
                buffer.addEvent (bytes, 3, sampleIndex);
            });
            return;
        }

        constexpr int bytesPerEvent = (int) (sizeof (juce::int32) + sizeof (juce::uint16)) + 3;
        auto& data = buffer.data;
        const auto start = data.size();
        data.insertMultiple (start, 0, MidiMessageManager::eventsPerAllNotesOff * bytesPerEvent);

        auto* d = data.begin() + start;

        forEachBurstMessage ([&] (juce::uint8 a, juce::uint8 b, juce::uint8 c)
        {
            juce::writeUnaligned<juce::int32> (d, sampleIndex);
            d += sizeof (juce::int32);
            juce::writeUnaligned<juce::uint16> (d, (juce::uint16) 3);
            d += sizeof (juce::uint16);
            *d++ = a;
            *d++ = b;
            *d++ = c;
        });
    }
}

//==============================================================================
MidiMessageManager::MessageRing::MessageRing (size_t initialCapacity)
    : slots (initialCapacity)
{
}

void MidiMessageManager::MessageRing::pushBack (const juce::MidiMessage& message)
{
    if (count == slots.size())
    {
        // Full: unroll into a ring twice the size, oldest message first.
        std::vector<juce::MidiMessage> grown (slots.size() * 2);

        for (size_t i = 0; i < count; ++i)
            grown[i] = std::move (slots[(head + i) % slots.size()]);

        slots.swap (grown);
        head = 0;
    }

    slots[(head + count) % slots.size()] = message;
    ++count;
}

void MidiMessageManager::MessageRing::popFront() noexcept
{
    jassert (count > 0);
    head = (head + 1) % slots.size();
    --count;
}

//==============================================================================
MidiMessageManager::MidiMessageManager()
    : messageQueue (initialQueueCapacity)
{
}

MidiMessageManager::~MidiMessageManager()
{
    const juce::ScopedLock timedScope (timedNoteLock);
    timedNotes.clear (true);

    const juce::ScopedLock queueScope (queueLock);
    messageQueue.clear();
}

juce::uint8 MidiMessageManager::velocityToByte (float velocity) noexcept
{
    return (juce::uint8) juce::jlimit (0, 127, juce::roundToInt (velocity * 127.0f));
}

void MidiMessageManager::addMessage (const juce::MidiMessage& message)
{
    const juce::ScopedLock scope (queueLock);
    messageQueue.pushBack (message);
    publishQueueSize();
}

void MidiMessageManager::addTimedNote (TimedMidiNote* note)
{
    if (note == nullptr)
        return;

    const juce::ScopedLock scope (timedNoteLock);
    timedNotes.add (note);
    timedNoteCount.store (timedNotes.size(), std::memory_order_release);

    addMessage (juce::MidiMessage::noteOn (note->channel, note->noteNumber,
                                           velocityToByte (note->velocity)));
}

void MidiMessageManager::requestAllNotesOff()
{
    allNotesOffRequested.store (true, std::memory_order_release);
}

void MidiMessageManager::processStep (juce::MidiBuffer& midiBuffer, int sampleIndex)
{
    if (! isQueueEmpty())
    {
        const juce::ScopedLock scope (queueLock);

        if (messageQueue.size() > 0)
        {
            midiBuffer.addEvent (messageQueue.front(), sampleIndex);
            messageQueue.popFront();
            publishQueueSize();
        }
    }

    tickTimedNotes();

    if (isAllNotesOffRequested())
        sendAllNotesOff (midiBuffer, sampleIndex);
}

void MidiMessageManager::tickTimedNotes()
{
    if (timedNoteCount.load (std::memory_order_acquire) == 0)
        return;

    const juce::ScopedLock scope (timedNoteLock);

    for (int i = 0; i < timedNotes.size(); ++i)
    {
        auto* note = timedNotes.getUnchecked (i);

        if (note->active)
        {
            ++note->elapsedSteps;

            if (note->elapsedSteps > note->lengthInSteps)
                note->active = false;
        }

        if (note->active)
            continue;

        // One release per step: later entries wait (and do not advance) until the next one.
        addMessage (juce::MidiMessage::noteOff (note->channel, note->noteNumber,
                                                velocityToByte (note->velocity)));
        timedNotes.remove (i, true);
        timedNoteCount.store (timedNotes.size(), std::memory_order_release);
        break;
    }
}

void MidiMessageManager::sendAllNotesOff (juce::MidiBuffer& midiBuffer, int sampleIndex)
{
    {
        const juce::ScopedLock scope (queueLock);

        appendAllNotesOffBurst (midiBuffer, sampleIndex);
        messageQueue.clear();
        publishQueueSize();
        allNotesOffRequested.store (false, std::memory_order_release);
    }

    const juce::ScopedLock scope (timedNoteLock);
    timedNotes.clear (true);
    timedNoteCount.store (0, std::memory_order_release);
}

} // namespace zuvi
