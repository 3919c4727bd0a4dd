/*
 * Turns note messages into chords by looking the key up in the table in slots[readSlot], and keeps
 * what it started in a record per input channel and key. A press fills the record from the table
 * and a release works from the record alone, so a table swapped in between cannot leave notes
 * sounding. Both feed a queue of events for the window, which is refilled from the records when
 * the window starts listening or the queue overflows. Block start times and the table in use come
 * from beginBlock(), which has to run before the block's events are handled.
 */
#include "plugin/MidiInputPlayer.h"

namespace zuvi
{

MidiInputPlayer::MidiInputPlayer()
{
    // Until the first setTable(), whichever slot is read holds a table that plays nothing.
    for (auto& slot : slots)
        slot = KeyChordTable::silent (MidiInMode::chord);
}

//==============================================================================
void MidiInputPlayer::setTable (const KeyChordTable& table)
{
    const juce::ScopedLock scope (writeLock);
    slots[writeSlot] = table;
    // The table is written before its index is published. With writeSlot 0 and 1 shared, this
    // stores 4 (slot 0, fresh) and takes back slot 1 for the next write. If the reader has not
    // collected slot 0 by then, that next call gets it back and the unread table is simply
    // superseded.
    writeSlot = sharedSlot.exchange (writeSlot | freshBit, std::memory_order_acq_rel) & ~freshBit;
}

//==============================================================================
void MidiInputPlayer::handleEvent (juce::MidiBuffer& out, OutputNoteGate& gate, const juce::uint8* data, int numBytes, int sample)
{
    if (numBytes <= 0)
        return;

    const auto& table = slots[readSlot];
    const auto passes = table.mode != MidiInMode::off;
    const auto status = data[0] & 0xf0;
    const auto inputChannel = (data[0] & 0x0f) + 1;
    // From 0xf0 up the low four bits are part of the message type, not a channel.
    const auto isChannelMessage = data[0] < 0xf0;

    if (isChannelMessage && numBytes >= 3 && (status == 0x80 || status == 0x90))
    {
        const auto key = data[1] & 0x7f;
        const auto velocity = (juce::uint8) (data[2] & 0x7f);

        if (status == 0x90 && velocity > 0)
        {
            if (passes)
                press (out, gate, inputChannel, key, velocity, sample);
        }
        else
        {
            // Not conditional on passes, so a key held while the choice turns to Off still gets
            // its note-offs.
            release (out, gate, inputChannel, key, status == 0x80 ? velocity : (juce::uint8) 0, sample);
        }

        return;
    }

    const auto stopsEverything = isChannelMessage && status == 0xb0 && numBytes >= 3
        && (data[1] == 120 || data[1] == 123);

    // Runs before the message is forwarded, and covers keys of all input channels, not just the
    // one the controller arrived on.
    if (stopsEverything)
        releaseAll (out, gate, sample);

    if (passes)
        gate.sendBytes (out, data, numBytes, sample);
}

void MidiInputPlayer::press (juce::MidiBuffer& out, OutputNoteGate& gate, int inputChannel, int key,
                             juce::uint8 velocity, int sample)
{
    auto& record = records[recordIndex (inputChannel, key)];

    // A key pressed again without a release in between (some keyboards, some clips) stops what
    // it started before it starts anew.
    if (record.held)
        release (out, gate, inputChannel, key, 0, sample);

    // Filled only after the release above, which still needs the old chord and channel.
    const auto& table = slots[readSlot];
    record.mode = table.mode;
    record.velocity = velocity;

    if (table.mode == MidiInMode::thru)
    {
        record.channel = (juce::uint8) inputChannel;
        record.chord = {};
        record.chord.numNotes = 1;
        record.chord.notes[0] = (juce::uint8) key;
        record.chord.root = (juce::int16) key;
    }
    else
    {
        record.chord = table.keys[(size_t) key];
        record.channel = (juce::uint8) (record.chord.channel != 0 ? record.chord.channel : table.channel);
    }

    // Set even if the chord has no notes, so such a key also counts as held and its release is
    // reported.
    record.held = true;
    record.pressSeconds = timeOf (sample);
    numHeld.fetch_add (1, std::memory_order_relaxed);

    for (int i = 0; i < record.chord.numNotes; ++i)
        gate.noteOn (out, record.channel, record.chord.notes[(size_t) i], velocity, sample);

    report (eventOf (HeldKeyEvent::Kind::pressed, inputChannel, key, record, record.pressSeconds));
}

void MidiInputPlayer::release (juce::MidiBuffer& out, OutputNoteGate& gate, int inputChannel, int key,
                               juce::uint8 velocity, int sample)
{
    auto& record = records[recordIndex (inputChannel, key)];

    // Drops unmatched note-offs, and lets releaseAll() call this for keys that are not held.
    if (! record.held)
        return;

    for (int i = 0; i < record.chord.numNotes; ++i)
        gate.noteOff (out, record.channel, record.chord.notes[(size_t) i], velocity, sample);

    record.held = false;
    numHeld.fetch_sub (1, std::memory_order_relaxed);

    report (eventOf (HeldKeyEvent::Kind::released, inputChannel, key, record, timeOf (sample)));
}

MidiInputPlayer::HeldKeyEvent MidiInputPlayer::eventOf (HeldKeyEvent::Kind kind, int inputChannel, int key,
                                                        const KeyRecord& record, double timeSeconds) noexcept
{
    HeldKeyEvent event;
    event.kind = kind;
    event.inputChannel = (juce::uint8) inputChannel;
    event.key = (juce::uint8) key;
    event.channel = record.channel;
    // The velocity of the press, also in a released event; the release velocity goes only to the
    // gate.
    event.velocity = record.velocity;
    event.mode = record.mode;
    event.chord = record.chord;
    event.timeSeconds = timeSeconds;
    return event;
}

void MidiInputPlayer::releaseAll (juce::MidiBuffer& out, OutputNoteGate& gate, int sample)
{
    // The count is checked between channels, so the scan ends after the last channel with a held
    // key.
    for (int inputChannel = 1; inputChannel <= 16 && getNumHeldKeys() > 0; ++inputChannel)
        for (int key = 0; key < 128; ++key)
            release (out, gate, inputChannel, key, 0, sample);
}

void MidiInputPlayer::forgetAll() noexcept
{
    if (getNumHeldKeys() == 0)
        return;

    for (auto& record : records)
        record.held = false;

    numHeld.store (0, std::memory_order_relaxed);

    // One event stands for all the keys, timed at the block's start because no sample position is
    // given here.
    HeldKeyEvent event;
    event.kind = HeldKeyEvent::Kind::allReleased;
    event.timeSeconds = blockStartSeconds;
    report (event);
}

//==============================================================================
void MidiInputPlayer::setListening (bool shouldListen) noexcept
{
    // Stored before heldKeysWanted, which beginBlock() loads first: seeing the request there means
    // seeing this too.
    listening.store (shouldListen, std::memory_order_release);

    if (shouldListen)
        heldKeysWanted.store (true, std::memory_order_release);
}

bool MidiInputPlayer::popHeldKeyEvent (HeldKeyEvent& event) noexcept
{
    const auto scope = heldKeyFifo.read (1);

    if (scope.blockSize1 + scope.blockSize2 == 0)
        return false;

    // Copied while scope is alive; its destructor is what frees the place for the writer.
    event = heldKeyEvents[scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2];
    return true;
}

void MidiInputPlayer::report (const HeldKeyEvent& event) noexcept
{
    // While a full report is pending, single events are dropped: the records already hold their
    // effect, and that report is made from them.
    if (! listening.load (std::memory_order_acquire) || heldKeysWanted.load (std::memory_order_acquire))
        return;

    const auto scope = heldKeyFifo.write (1);

    if (scope.blockSize1 + scope.blockSize2 == 0)
    {
        // The window fell behind: it gets the whole set of held keys once there is room.
        heldKeysWanted.store (true, std::memory_order_release);
        return;
    }

    heldKeyEvents[scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2] = event;
}

void MidiInputPlayer::reportHeldKeys() noexcept
{
    // Room for the allReleased and every held key is needed up front, so 3 held keys take 4 free
    // places. Otherwise the request stays set and the next block tries again.
    if (heldKeyFifo.getFreeSpace() < getNumHeldKeys() + 1)
        return;

    // Cleared first, because report() drops everything while it is set.
    heldKeysWanted.store (false, std::memory_order_release);

    HeldKeyEvent cleared;
    cleared.kind = HeldKeyEvent::Kind::allReleased;
    cleared.timeSeconds = blockStartSeconds;
    report (cleared);

    for (int inputChannel = 1; inputChannel <= 16; ++inputChannel)
    {
        for (int key = 0; key < 128; ++key)
        {
            const auto& record = records[recordIndex (inputChannel, key)];

            if (! record.held)
                continue;

            // These come in channel and key order, not in order of pressing, and their times may
            // lie before that of the allReleased ahead of them.
            report (eventOf (HeldKeyEvent::Kind::pressed, inputChannel, key, record, record.pressSeconds));
        }
    }
}

}   // namespace zuvi
