#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace zuvi::test
{

/** One event of a MidiBuffer, copied out with its sample position. */
struct PlacedMessage
{
    int sample;
    juce::MidiMessage message;
};

inline std::vector<PlacedMessage> eventsOf (const juce::MidiBuffer& buffer)
{
    std::vector<PlacedMessage> events;

    for (const auto metadata : buffer)
        events.push_back ({ metadata.samplePosition, metadata.getMessage() });

    return events;
}

inline juce::MidiMessage noteOn (int channel, int note)   { return juce::MidiMessage::noteOn (channel, note, (juce::uint8) 100); }
inline juce::MidiMessage noteOff (int channel, int note)  { return juce::MidiMessage::noteOff (channel, note, (juce::uint8) 100); }

inline bool sameBytes (const juce::MidiMessage& a, const juce::MidiMessage& b)
{
    return a.getRawDataSize() == b.getRawDataSize()
        && std::equal (a.getRawData(), a.getRawData() + a.getRawDataSize(), b.getRawData());
}

/** Note-ons minus note-offs per (channel, note) over a stream of MIDI, as a synth behind the host
    would hear it: a note-off of a silent note changes nothing, and controller 120 or 123 silences
    its channel. */
class SoundingCounter
{
public:
    void take (const juce::MidiMessage& message)
    {
        const auto channel = message.getChannel();

        if (message.isNoteOn())
        {
            ++counts[key (channel, message.getNoteNumber())];
        }
        else if (message.isNoteOff())
        {
            auto& count = counts[key (channel, message.getNoteNumber())];
            count = std::max (0, count - 1);
        }
        else if (message.isAllNotesOff() || message.isAllSoundOff())
        {
            for (int note = 0; note < 128; ++note)
                counts[key (channel, note)] = 0;
        }
    }

    void take (const juce::MidiBuffer& buffer)
    {
        for (const auto metadata : buffer)
            take (metadata.getMessage());
    }

    /** How many notes sound, all channels together. */
    int sounding() const
    {
        int total = 0;

        for (const auto count : counts)
            total += count;

        return total;
    }

    /** The sounding notes as "channel/note" texts, for a failure message. */
    std::string describeSounding() const
    {
        std::string text;

        for (size_t i = 0; i < counts.size(); ++i)
            if (counts[i] > 0)
                text += std::to_string (i / 128 + 1) + "/" + std::to_string (i % 128) + " ";

        return text;
    }

private:
    static size_t key (int channel, int note) { return (size_t) ((juce::jlimit (1, 16, channel) - 1) * 128 + (note & 127)); }

    std::array<int, 16 * 128> counts {};
};

} // namespace zuvi::test
