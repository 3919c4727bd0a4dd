#pragma once

#include "harmony/PitchChordManager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace zuvi::test
{

/** One note message as it reached the processor's MIDI buffer. */
struct SentNote
{
    bool isNoteOn;
    int channel, note, velocity;

    bool operator== (const SentNote& other) const
    {
        return isNoteOn == other.isNoteOn && channel == other.channel
            && note == other.note && velocity == other.velocity;
    }

    friend std::ostream& operator<< (std::ostream& stream, const SentNote& sent)
    {
        return stream << (sent.isNoteOn ? "on" : "off") << " ch " << sent.channel
                      << " note " << sent.note << " vel " << sent.velocity;
    }
};

inline SentNote on (int note, int velocity = 100, int channel = 1)   { return { true, channel, note, velocity }; }
inline SentNote off (int note, int velocity = 100, int channel = 1)  { return { false, channel, note, velocity }; }

/** Runs processing steps, as the audio thread does, until the queue is empty, and returns the
    note messages written, in order. The status byte decides on or off (a note-on with velocity
    0 stays a note-on here); any other message fails the test, unless otherMessagesAllowed. */
inline std::vector<SentNote> drainSentNotes (MidiMessageManager& manager, bool otherMessagesAllowed = false)
{
    juce::MidiBuffer buffer;

    for (int step = 0; ! manager.isQueueEmpty(); ++step)
        manager.processStep (buffer, step);

    std::vector<SentNote> sent;

    for (const auto metadata : buffer)
    {
        const auto message = metadata.getMessage();
        const auto status = message.getRawData()[0] & 0xf0;

        if (otherMessagesAllowed && status != 0x90 && status != 0x80)
            continue;

        EXPECT_TRUE (status == 0x90 || status == 0x80) << "not a note message: " << message.getDescription();
        sent.push_back ({ status == 0x90, message.getChannel(), message.getNoteNumber(), (int) message.getVelocity() });
    }

    return sent;
}

/** The chord settings that the panel's controls write, applied to a chord state. */
struct ChordSettings
{
    int root = 60;
    int octaveOffset = 0;
    const char* chordType = "Maj";
    const char* inversion = "Normal";
    int channel = 1;
    float velocity = 0.79f;

    void applyTo (PitchChordManager& state) const
    {
        state.chordRoot = root;
        state.octaveOffset = octaveOffset;
        state.setChordType (juce::String (juce::CharPointer_UTF8 (chordType)));
        state.setInversionName (juce::String (juce::CharPointer_UTF8 (inversion)));
        state.midiChannel = channel;
        state.velocity = velocity;
    }
};

} // namespace zuvi::test
