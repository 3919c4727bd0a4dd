/*
 * Merges the notes of several sources into one MIDI stream by counting the holders of each channel
 * and note, so a note shared by two sources stops with the last of them. An event enters through
 * send() or sendBytes(), which pass note events to noteOn() and noteOff(), and whatever has to go
 * out reaches write(). That puts it in the block's buffer, or in the carry when it has to wait.
 * writeCarried() empties the carry in a later block, so it has to be called before that block's
 * other events are written.
 */
#include "plugin/OutputNoteGate.h"

#include <cstring>
#include <limits>

namespace zuvi
{

namespace gate
{
// MidiBuffer's storage: for each event its sample position, its byte count, then its bytes.
constexpr int eventHeaderBytes = (int) (sizeof (juce::int32) + sizeof (juce::uint16));
// An event has at least one byte after its 6-byte header, so a buffer's size divided by these 7
// bytes is an upper limit on its number of events.
constexpr int smallestEventBytes = eventHeaderBytes + 1;

bool isNoteOn (const juce::uint8* data, int numBytes) noexcept
{
    return numBytes >= 3 && (data[0] & 0xf0) == 0x90 && data[2] != 0;
}

bool isNoteOff (const juce::uint8* data, int numBytes) noexcept
{
    // MIDI treats a note-on of velocity 0 as a note-off, so the bytes 0x93, 60, 0 match here and
    // not in isNoteOn().
    return numBytes >= 3 && ((data[0] & 0xf0) == 0x80 || ((data[0] & 0xf0) == 0x90 && data[2] == 0));
}
}

OutputNoteGate::OutputNoteGate()
{
    // Both get the full capacity because writeCarried() swaps them, so each serves as the carry in
    // turn.
    carried.ensureSize ((size_t) carryCapacityBytes);
    carriedRest.ensureSize ((size_t) carryCapacityBytes);
}

int OutputNoteGate::holders (int channel, int noteNumber) const noexcept
{
    if (channel < 1 || channel > 16 || ! juce::isPositiveAndBelow (noteNumber, 128))
        return 0;

    return counts[(size_t) indexOf (channel, noteNumber)];
}

int OutputNoteGate::eventsFor (const juce::MidiMessage& message) const noexcept
{
    // This is an upper limit: a note-off counts as 1 even when noteOff() will write nothing
    // because other holders remain.
    return message.isNoteOn() && holders (message.getChannel(), message.getNoteNumber()) > 0 ? 2 : 1;
}

void OutputNoteGate::noteOn (juce::MidiBuffer& out, int channel, int noteNumber, juce::uint8 velocity, int sample)
{
    if (velocity == 0)
    {
        noteOff (out, channel, noteNumber, 0, sample);
        return;
    }

    if (channel < 1 || channel > 16 || ! juce::isPositiveAndBelow (noteNumber, 128))
        return;

    auto& count = counts[(size_t) indexOf (channel, noteNumber)];
    const auto status = (juce::uint8) (channel - 1);

    // This note-off only restarts the sound. It leaves the count alone, since the earlier holders
    // have not let go.
    if (count > 0)
    {
        const juce::uint8 off[] { (juce::uint8) (0x80 | status), (juce::uint8) noteNumber, 0 };
        write (out, off, 3, sample, false);
    }
    else
    {
        ++soundingPairs;
    }

    // The count stops at 65535, as wrapping to 0 would make a sounding note look silent while
    // soundingPairs still includes it.
    if (count < std::numeric_limits<juce::uint16>::max())
        ++count;

    const juce::uint8 on[] { (juce::uint8) (0x90 | status), (juce::uint8) noteNumber, velocity };
    write (out, on, 3, sample, false);
}

void OutputNoteGate::noteOff (juce::MidiBuffer& out, int channel, int noteNumber, juce::uint8 velocity, int sample)
{
    if (channel < 1 || channel > 16 || ! juce::isPositiveAndBelow (noteNumber, 128))
        return;

    auto& count = counts[(size_t) indexOf (channel, noteNumber)];

    // With two holders, the first release takes the count from 2 to 1 and writes nothing; the
    // second takes it to 0 and goes on to the note-off. Testing for 0 first keeps the unsigned
    // count from wrapping.
    if (count == 0 || --count > 0)
        return;

    --soundingPairs;
    const juce::uint8 off[] { (juce::uint8) (0x80 | (channel - 1)), (juce::uint8) noteNumber, (juce::uint8) (velocity & 0x7f) };
    write (out, off, 3, sample, false);
}

void OutputNoteGate::send (juce::MidiBuffer& out, const juce::MidiMessage& message, int sample)
{
    sendBytes (out, message.getRawData(), message.getRawDataSize(), sample);
}

void OutputNoteGate::sendBytes (juce::MidiBuffer& out, const juce::uint8* data, int numBytes, int sample)
{
    if (numBytes <= 0)
        return;

    // The low four bits hold a channel only in channel messages. For a system message the value
    // goes unused, because such a message ends in write().
    const auto channel = (data[0] & 0x0f) + 1;

    if (gate::isNoteOn (data, numBytes))
        noteOn (out, channel, data[1] & 0x7f, data[2], sample);
    else if (gate::isNoteOff (data, numBytes))
        noteOff (out, channel, data[1] & 0x7f, data[2], sample);
    else
        write (out, data, numBytes, sample, true);
}

// Drops all holders of a note at once: three holders still give one note-off, and their later
// releases find a count of 0 and write nothing.
void OutputNoteGate::stopAll (juce::MidiBuffer& out, int sample)
{
    for (int channel = 1; channel <= 16 && soundingPairs > 0; ++channel)
    {
        for (int note = 0; note < 128; ++note)
        {
            auto& count = counts[(size_t) indexOf (channel, note)];

            if (count == 0)
                continue;

            count = 0;
            --soundingPairs;
            const juce::uint8 off[] { (juce::uint8) (0x80 | (channel - 1)), (juce::uint8) note, 0 };
            write (out, off, 3, sample, false);
        }
    }
}

void OutputNoteGate::reset() noexcept
{
    // soundingPairs is 0 only when every count is 0, so the 2048 counters need filling only when
    // it is not.
    if (soundingPairs > 0)
        counts.fill (0);

    soundingPairs = 0;
    carried.clear();
}

void OutputNoteGate::write (juce::MidiBuffer& out, const juce::uint8* data, int numBytes, int sample, bool mayDrop)
{
    // Behind a burst only notes wait (the burst's rest would stop a note that went out before
    // it); the rest goes out in its place.
    const auto waitsForRoom = holdingBack ? ! mayDrop : isCarrying();

    if (! waitsForRoom && roomIn (out, 1) > 0)
    {
        addToBuffer (out, data, numBytes, sample);
        return;
    }

    // The carry is kept in order and goes out at sample 0. Only when it is full is anything dropped, and never
    // a note event: the holders count it, so dropping it would leave a note sounding.
    if (mayDrop && carried.data.size() + gate::eventHeaderBytes + numBytes > carryCapacityBytes)
        return;

    // The event is packed in MidiBuffer's own layout, so writeCarried() can iterate the carry like
    // any other buffer. A three-byte note takes 9 bytes, so the next header can start at an odd
    // offset and needs unaligned writes.
    const auto offset = carried.data.size();
    carried.data.insertMultiple (offset, 0, gate::eventHeaderBytes + numBytes);
    auto* d = carried.data.begin() + offset;
    juce::writeUnaligned<juce::int32> (d, 0);
    juce::writeUnaligned<juce::uint16> (d + sizeof (juce::int32), (juce::uint16) numBytes);
    std::memcpy (d + gate::eventHeaderBytes, data, (size_t) numBytes);
}

const OutputNoteGate::BufferFacts& OutputNoteGate::factsOf (const juce::MidiBuffer& out) noexcept
{
    // Something else wrote to the buffer since (an all-notes-off burst, the host), or it is
    // another buffer: walk it once.
    if (&out != facts.buffer || out.data.size() != facts.numBytes)
    {
        facts.buffer = &out;
        facts.numBytes = out.data.size();
        facts.numEvents = out.getNumEvents();
        facts.lastSample = out.isEmpty() ? 0 : out.getLastEventTime();
    }

    return facts;
}

// The first test avoids counting: 1400 bytes hold at most 1400 / 7 = 200 events, so two more fit.
int OutputNoteGate::roomIn (const juce::MidiBuffer& buffer, int wanted) noexcept
{
    // Every event takes at least smallestEventBytes, so a buffer of few bytes is known to have
    // room without counting its events.
    if (buffer.data.size() / gate::smallestEventBytes + wanted <= maxEventsPerBlock)
        return wanted;

    // A buffer that already holds more than the limit gives a negative difference, which becomes
    // 0.
    return juce::jlimit (0, wanted, maxEventsPerBlock - factsOf (buffer).numEvents);
}

void OutputNoteGate::addToBuffer (juce::MidiBuffer& out, const juce::uint8* data, int numBytes, int sample)
{
    // This has to come before the buffer changes: it brings the facts up to date, and the lines at
    // the end add just this one event to them.
    const auto& known = factsOf (out);
    // An event at the same sample as the last one also goes behind it, which keeps a restarted
    // note's note-off ahead of its note-on.
    const auto atTheEnd = out.data.isEmpty() || sample >= known.lastSample;

    if (atTheEnd)
    {
        const auto offset = out.data.size();
        out.data.insertMultiple (offset, 0, gate::eventHeaderBytes + numBytes);
        auto* d = out.data.begin() + offset;
        juce::writeUnaligned<juce::int32> (d, sample);
        juce::writeUnaligned<juce::uint16> (d + sizeof (juce::int32), (juce::uint16) numBytes);
        std::memcpy (d + gate::eventHeaderBytes, data, (size_t) numBytes);
    }
    else
    {
        out.addEvent (data, numBytes, sample);
    }

    facts.numBytes = out.data.size();
    facts.numEvents += 1;
    facts.lastSample = juce::jmax (facts.lastSample, sample);
}

void OutputNoteGate::writeCarried (juce::MidiBuffer& out)
{
    if (! isCarrying() || holdingBack)
        return;

    const auto room = roomIn (out, carried.getNumEvents());
    int written = 0;
    carriedRest.clear();

    // Uses addToBuffer() because write() would find the carry occupied and append to the buffer
    // being walked. With five events waiting and room for three, the first three go out and the
    // other two are copied, header included, to carriedRest.
    for (const auto metadata : carried)
    {
        if (written < room)
            addToBuffer (out, metadata.data, metadata.numBytes, 0);
        else
            carriedRest.data.addArray (metadata.data - gate::eventHeaderBytes, gate::eventHeaderBytes + metadata.numBytes);

        ++written;
    }

    carried.swapWith (carriedRest);
}

}   // namespace zuvi
