#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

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

} // namespace zuvi::test
