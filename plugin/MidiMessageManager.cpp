#include "plugin/MidiMessageManager.h"

#include <cstring>
#include <limits>

namespace zuvi
{

namespace
{
    // Enough for a few dozen chords queued at once before the ring ever needs to grow.
    constexpr size_t initialQueueCapacity = 256;

    // MidiBuffer's storage layout, which the burst is written into directly: for each event its
    // sample position, its byte count, then its bytes.
    constexpr int eventHeaderBytes = (int) (sizeof (juce::int32) + sizeof (juce::uint16));
    constexpr int burstEventBytes = eventHeaderBytes + 3;

    // The three-byte messages of an all-notes-off burst, in order: for each channel in turn,
    // controller 123, controller 120, then a note-off (velocity 0) for every note.
    struct BurstMessages
    {
        juce::uint8 bytes[MidiMessageManager::eventsPerAllNotesOff][3];
    };

    constexpr BurstMessages makeBurstMessages()
    {
        BurstMessages burst {};
        int index = 0;

        for (int channel = 0; channel < 16; ++channel)
        {
            for (const int controller : { 123, 120 })
            {
                auto* message = burst.bytes[index++];
                message[0] = (juce::uint8) (0xb0 | channel);
                message[1] = (juce::uint8) controller;
            }

            for (int note = 0; note < 128; ++note)
            {
                auto* message = burst.bytes[index++];
                message[0] = (juce::uint8) (0x80 | channel);
                message[1] = (juce::uint8) note;
            }
        }

        return burst;
    }

    constexpr BurstMessages burstMessages = makeBurstMessages();

    // The byte offset at which an event at sampleIndex goes: after every event at or before it.
    int insertionOffset (const juce::MidiBuffer& buffer, int sampleIndex) noexcept
    {
        const auto* const start = buffer.data.begin();
        const auto* const end = buffer.data.end();
        auto* d = start;

        while (d < end && juce::readUnaligned<juce::int32> (d) <= sampleIndex)
            d += eventHeaderBytes + juce::readUnaligned<juce::uint16> (d + sizeof (juce::int32));

        return (int) (d - start);
    }

    // MidiBuffer::addEvent searches the buffer from its start, so adding a burst's events one
    // by one costs milliseconds. Instead events [first, first + count) of the burst are
    // inserted in one go, in MidiBuffer's own storage layout, where addEvent would put them.
    void insertBurstEvents (juce::MidiBuffer& buffer, int sampleIndex, int first, int count)
    {
        auto& data = buffer.data;
        const auto offset = insertionOffset (buffer, sampleIndex);
        data.insertMultiple (offset, 0, count * burstEventBytes);

        auto* d = data.begin() + offset;

        for (int index = first; index < first + count; ++index)
        {
            juce::writeUnaligned<juce::int32> (d, sampleIndex);
            juce::writeUnaligned<juce::uint16> (d + sizeof (juce::int32), (juce::uint16) 3);
            std::memcpy (d + eventHeaderBytes, burstMessages.bytes[index], 3);
            d += burstEventBytes;
        }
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
void MidiMessageManager::SoundingNotes::noteQueued (const juce::MidiMessage& message) noexcept
{
    const auto channel = message.getChannel();

    if (channel < 1 || channel > 16)
        return;

    if (message.isNoteOn())
    {
        auto& count = counts[(size_t) indexOf (channel, message.getNoteNumber())];

        if (count < std::numeric_limits<juce::uint16>::max())
        {
            ++count;
            ++totalCount;
        }
    }
    else if (message.isNoteOff())   // a note-on of velocity 0 included
    {
        release (channel, message.getNoteNumber());
    }
    else if (message.isAllNotesOff() || message.isAllSoundOff())
    {
        clearChannel (channel);
    }
}

bool MidiMessageManager::SoundingNotes::release (int channel, int noteNumber) noexcept
{
    if (channel < 1 || channel > 16 || ! juce::isPositiveAndBelow (noteNumber, 128))
        return false;

    auto& count = counts[(size_t) indexOf (channel, noteNumber)];

    if (count == 0)
        return false;

    --count;
    --totalCount;
    return true;
}

int MidiMessageManager::SoundingNotes::count (int channel, int noteNumber) const noexcept
{
    if (channel < 1 || channel > 16 || ! juce::isPositiveAndBelow (noteNumber, 128))
        return 0;

    return counts[(size_t) indexOf (channel, noteNumber)];
}

void MidiMessageManager::SoundingNotes::clear() noexcept
{
    if (totalCount == 0)
        return;

    counts.fill (0);
    totalCount = 0;
}

void MidiMessageManager::SoundingNotes::clearChannel (int channel) noexcept
{
    for (int note = 0; note < 128; ++note)
    {
        auto& count = counts[(size_t) indexOf (channel, note)];
        totalCount -= count;
        count = 0;
    }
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

void MidiMessageManager::pushLocked (const juce::MidiMessage& message)
{
    messageQueue.pushBack (message);
    soundingNotes.noteQueued (message);
    publishQueueSize();
}

void MidiMessageManager::addMessage (const juce::MidiMessage& message)
{
    const juce::ScopedLock scope (queueLock);
    pushLocked (message);
}

void MidiMessageManager::addNoteOffIfSounding (int channel, int noteNumber, juce::uint8 velocity)
{
    const juce::ScopedLock scope (queueLock);

    if (soundingNotes.count (channel, noteNumber) > 0)
        pushLocked (juce::MidiMessage::noteOff (channel, noteNumber, velocity));
}

int MidiMessageManager::stopAllSoundingNotes()
{
    const juce::ScopedLock scope (queueLock);
    int queued = 0;

    for (int channel = 1; channel <= 16 && soundingNotes.total() > 0; ++channel)
        for (int note = 0; note < 128; ++note)
            for (auto count = soundingNotes.count (channel, note); count > 0; --count, ++queued)
                pushLocked (juce::MidiMessage::noteOff (channel, note, (juce::uint8) 0));

    return queued;
}

int MidiMessageManager::getNumSoundingNotes() const
{
    const juce::ScopedLock scope (queueLock);
    return soundingNotes.total();
}

int MidiMessageManager::getSoundingCount (int channel, int noteNumber) const
{
    const juce::ScopedLock scope (queueLock);
    return soundingNotes.count (channel, noteNumber);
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

int MidiMessageManager::claimRoom (const juce::MidiBuffer& midiBuffer, int wanted) noexcept
{
    // Asking for one more than wanted tells whether the block is full after these.
    const auto room = outputGate.roomIn (midiBuffer, wanted + 1 + roomKeptForOthers) - roomKeptForOthers;

    if (room <= wanted)
        lastStepFilledBlock = true;

    return juce::jmin (room, wanted);
}

void MidiMessageManager::processStep (juce::MidiBuffer& midiBuffer, int sampleIndex)
{
    lastStepFilledBlock = false;

    // Messages queued behind a running burst wait for its end.
    if (! isAllNotesOffInProgress())
        writeFrontMessage (midiBuffer, sampleIndex);

    tickTimedNotes();

    if (isAllNotesOffRequested())
        beginAllNotesOff();

    if (isAllNotesOffInProgress())
        sendAllNotesOff (midiBuffer, sampleIndex);
}

void MidiMessageManager::writeFrontMessage (juce::MidiBuffer& midiBuffer, int sampleIndex)
{
    if (isQueueEmpty())
        return;

    // What waits in the gate goes first; a note-on that starts a sounding note again takes two
    // events.
    if (outputGate.isCarrying())
    {
        lastStepFilledBlock = true;
        return;
    }

    const juce::ScopedTryLock scope (queueLock);

    if (scope.isLocked() && messageQueue.size() > 0)
    {
        const auto needed = outputGate.eventsFor (messageQueue.front());

        if (claimRoom (midiBuffer, needed) < needed)
            return;

        outputGate.send (midiBuffer, messageQueue.front(), sampleIndex);
        messageQueue.popFront();
        publishQueueSize();
    }
}

void MidiMessageManager::tickTimedNotes()
{
    if (timedNoteCount.load (std::memory_order_acquire) == 0)
        return;

    const juce::ScopedTryLock scope (timedNoteLock);

    if (! scope.isLocked())
        return;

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

void MidiMessageManager::beginAllNotesOff()
{
    // Both locks or none: with either held by a producer, the request waits for a later step.
    const juce::ScopedTryLock timedScope (timedNoteLock);

    if (! timedScope.isLocked())
        return;

    const juce::ScopedTryLock queueScope (queueLock);

    if (! queueScope.isLocked())
        return;

    messageQueue.clear();
    soundingNotes.clear();   // the burst silences every note, and drops what was queued
    publishQueueSize();
    allNotesOffRequested.store (false, std::memory_order_release);

    // A running burst absorbs the request: nothing has gone out since it began.
    if (! isAllNotesOffInProgress())
        burstEventsLeft.store (eventsPerAllNotesOff, std::memory_order_release);

    outputGate.setHoldingBack (true);

    // Deleting the timed notes frees memory on the audio thread; they are rare (nothing in the
    // window makes them) and an all-notes-off is a panic.
    timedNotes.clear (true);
    timedNoteCount.store (0, std::memory_order_release);

    outputGate.reset();
    allNotesOffBegins();
}

void MidiMessageManager::sendAllNotesOff (juce::MidiBuffer& midiBuffer, int sampleIndex)
{
    const auto left = burstEventsLeft.load (std::memory_order_acquire);
    const auto count = claimRoom (midiBuffer, left);

    if (count == 0)
        return;

    insertBurstEvents (midiBuffer, sampleIndex, eventsPerAllNotesOff - left, count);
    burstEventsLeft.store (left - count, std::memory_order_release);

    // Whatever the other sources send meanwhile goes out after the burst's last event.
    outputGate.setHoldingBack (left - count > 0);
}

} // namespace zuvi
