#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace zuvi
{

/** The plug-in's MIDI output as it leaves the processor, on the audio thread. Every event that
    any source sends (the panels' queued chords, the chords that keys start, what passes through
    from the input) goes out through it, so that one rule holds for all of them:

    - on the output each (channel, note) alternates note-on and note-off: a note-on for a note
      that sounds already is sent as a note-off then a note-on at the same sample (the synth
      starts it again), and counts one more holder of that note;
    - a note-off releases one holder; the note stops only when its last holder lets go, and a
      note-off for a note that does not sound is dropped;
    - no block carries more than maxEventsPerBlock events, counting those already in the buffer
      (JUCE's VST3 wrapper passes no more to the host and drops the rest): what does not fit is
      carried over, in order, and goes out at the start of the next blocks before anything else.

    Allocates nothing once constructed (the carry has room for carryCapacityBytes of events; an
    overflow beyond it drops events other than note-offs, which are never dropped while a holder
    counts them). Not thread-safe: the audio thread alone uses it.
*/
class OutputNoteGate
{
public:
    OutputNoteGate();

    /** The most MIDI events one block carries, the host's own included. */
    static constexpr int maxEventsPerBlock = 2048;

    /** How many of `wanted` more events the buffer can take before it holds maxEventsPerBlock. */
    int roomIn (const juce::MidiBuffer& buffer, int wanted) noexcept;

    /** A note-on from a source; velocity 0 counts as a note-off. */
    void noteOn (juce::MidiBuffer& out, int channel, int noteNumber, juce::uint8 velocity, int sample);

    /** A note-off from a source that holds the note. */
    void noteOff (juce::MidiBuffer& out, int channel, int noteNumber, juce::uint8 velocity, int sample);

    /** Any message: note-ons and note-offs follow the rule above, everything else goes out as it
        is, in its order among the notes. */
    void send (juce::MidiBuffer& out, const juce::MidiMessage& message, int sample);

    /** Any event given as raw bytes, as send() does. */
    void sendBytes (juce::MidiBuffer& out, const juce::uint8* data, int numBytes, int sample);

    /** A note-off (velocity 0) for every note that sounds, in order of channel and note; then
        nothing sounds. */
    void stopAll (juce::MidiBuffer& out, int sample);

    /** Forgets every holder and drops what is carried: an all-notes-off burst has silenced
        everything. */
    void reset() noexcept;

    /** At the start of a block: writes what earlier blocks could not take, at sample 0, as far as
        the block has room. */
    void writeCarried (juce::MidiBuffer& out);

    /** While set, notes wait (an all-notes-off burst is on its way out over several blocks: a
        note that went out before its end would be stopped by it); the rest goes out in place. */
    void setHoldingBack (bool shouldHoldBack) noexcept { holdingBack = shouldHoldBack; }

    /** True while events wait for a later block: whatever comes next must wait behind them. */
    bool isCarrying() const noexcept { return ! carried.isEmpty(); }

    /** How many events the message takes on the output: two for a note-on of a note that sounds
        (note-off, note-on), else one. */
    int eventsFor (const juce::MidiMessage& message) const noexcept;

    /** How many holders the note has on the channel (1 to 16). */
    int holders (int channel, int noteNumber) const noexcept;

    /** How many notes sound: the number of (channel, note) pairs with a holder. */
    int getNumSoundingNotes() const noexcept { return soundingPairs; }

    static constexpr int carryCapacityBytes = 64 * 1024;

private:
    static int indexOf (int channel, int noteNumber) noexcept { return (channel - 1) * 128 + noteNumber; }

    void write (juce::MidiBuffer& out, const juce::uint8* data, int numBytes, int sample, bool mayDrop);

    /** Adds the event where MidiBuffer::addEvent would put it. MidiBuffer searches from its start
        for that place; the sources write in time order, so an event not earlier than the buffer's
        last goes straight to the end. */
    void addToBuffer (juce::MidiBuffer& out, const juce::uint8* data, int numBytes, int sample);

    /** What is known of the buffer the gate writes to: its size in bytes when last seen, its
        events and the sample of its last event, so that neither counting the events for the
        block's limit nor finding the end walks the buffer for every event. */
    struct BufferFacts
    {
        const juce::MidiBuffer* buffer = nullptr;
        int numBytes = -1, numEvents = 0, lastSample = 0;
    };

    const BufferFacts& factsOf (const juce::MidiBuffer& out) noexcept;

    std::array<juce::uint16, 16 * 128> counts {};
    int soundingPairs = 0;
    bool holdingBack = false;
    juce::MidiBuffer carried, carriedRest;

    BufferFacts facts;

    JUCE_DECLARE_NON_COPYABLE (OutputNoteGate)
};

}   // namespace zuvi
