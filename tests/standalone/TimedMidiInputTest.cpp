// What the standalone program's MIDI inputs play while no audio device runs: the clock's blocks
// take each message at the sample of its arrival, in order, without dropping any, and the
// processor plays the keys that come in that way.

#include "plugin/ZuviChord2AudioProcessor.h"
#include "standalone/TimedMidiInput.h"
#include "tests/support/MidiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace timed_midi_input_test
{
constexpr double sampleRate = 44100.0;
constexpr int blockSize = 441;   // 10 ms

/** A message as a MIDI input stamps it: seconds on the millisecond counter. */
juce::MidiMessage arriving (juce::MidiMessage message, double ms)
{
    message.setTimeStamp (ms * 0.001);
    return message;
}

juce::MidiMessage keyAt (int note, double ms) { return arriving (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), ms); }

/** "@<sample> <note number or controller value>" for each event. */
std::vector<std::string> describe (const juce::MidiBuffer& midi)
{
    std::vector<std::string> out;

    for (const auto metadata : midi)
    {
        const auto m = metadata.getMessage();
        const auto value = m.isNoteOnOrOff() ? m.getNoteNumber() : m.getControllerValue();
        out.push_back ("@" + std::to_string (metadata.samplePosition) + " " + (m.isNoteOn() ? "on " : m.isNoteOff() ? "off "
                                                                                                                    : "cc ")
                       + std::to_string (value));
    }

    return out;
}

std::vector<std::string> takeBlock (TimedMidiInput& input, double startMs)
{
    juce::MidiBuffer midi;
    input.takeBlock (startMs, sampleRate, blockSize, midi);
    return describe (midi);
}
}   // namespace timed_midi_input_test

using namespace timed_midi_input_test;

TEST (TimedMidiInput, EachMessageLandsAtTheSampleOfItsArrivalInTheBlockThatSpansIt)
{
    TimedMidiInput input;
    input.handleIncomingMidiMessage (nullptr, keyAt (60, 1000.0));   // the block's first sample
    input.handleIncomingMidiMessage (nullptr, keyAt (62, 1002.5));   // 2.5 ms: sample 110
    input.handleIncomingMidiMessage (nullptr, keyAt (64, 1009.99));   // the last sample, 440
    input.handleIncomingMidiMessage (nullptr, keyAt (65, 1010.0));   // the next block's first
    input.handleIncomingMidiMessage (nullptr, keyAt (67, 1031.0));   // the block after that, 1 ms in

    EXPECT_EQ (takeBlock (input, 1000.0), (std::vector<std::string> { "@0 on 60", "@110 on 62", "@440 on 64" }));
    EXPECT_EQ (input.getNumWaiting(), 2u);
    EXPECT_EQ (takeBlock (input, 1010.0), (std::vector<std::string> { "@0 on 65" }));
    EXPECT_EQ (takeBlock (input, 1020.0), (std::vector<std::string>()));
    EXPECT_EQ (takeBlock (input, 1030.0), (std::vector<std::string> { "@44 on 67" }));
    EXPECT_EQ (input.getNumWaiting(), 0u);
}

TEST (TimedMidiInput, NothingIsDroppedOrReorderedAfterAStall)
{
    // Two seconds of a busy keyboard while the clock did not run: the late block takes every
    // message, at its first sample, in the order they came.
    TimedMidiInput input;
    std::vector<std::string> expected;

    for (int i = 0; i < 2000; ++i)
    {
        const auto note = 36 + i % 48;
        const auto message = i % 2 == 0 ? juce::MidiMessage::noteOn (1, note, (juce::uint8) 90) : juce::MidiMessage::noteOff (1, note);
        input.handleIncomingMidiMessage (nullptr, arriving (message, 5000.0 + i));
        expected.push_back (std::string ("@0 ") + (i % 2 == 0 ? "on " : "off ") + std::to_string (note));
    }

    EXPECT_EQ (takeBlock (input, 7000.0), expected);
    EXPECT_EQ (input.getNumWaiting(), 0u);
}

TEST (TimedMidiInput, AMessageOfAnotherClockIsTakenAtOnceAndClearForgetsWhatWaits)
{
    TimedMidiInput input;
    input.handleIncomingMidiMessage (nullptr, keyAt (60, 500000.0));   // far ahead of the clock
    EXPECT_EQ (takeBlock (input, 1000.0), (std::vector<std::string> { "@440 on 60" }));

    input.handleIncomingMidiMessage (nullptr, keyAt (61, 1500.0));   // half a second ahead: in time
    EXPECT_EQ (takeBlock (input, 1000.0), (std::vector<std::string>()));
    EXPECT_EQ (input.getNumWaiting(), 1u);
    input.clear();
    EXPECT_EQ (input.getNumWaiting(), 0u);
    EXPECT_EQ (takeBlock (input, 1500.0), (std::vector<std::string>()));
}

TEST (TimedMidiInput, KeysFromAnInputThreadPlayTheirChordsInTheClocksBlocks)
{
    // The program's clock, in small: the processor runs block after block on this thread, each
    // block's input taken from what a MIDI input thread played, the pedal included.
    std::unique_ptr<ZuviChord2AudioProcessor> processor (dynamic_cast<ZuviChord2AudioProcessor*> (createPluginFilter()));
    ASSERT_NE (processor, nullptr);
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);

    TimedMidiInput input;
    const double startMs = 20000.0;

    std::thread device ([&input, startMs]
                        {
        input.handleIncomingMidiMessage (nullptr, keyAt (60, startMs + 5.0));   // block 0, sample 220
        input.handleIncomingMidiMessage (nullptr, arriving (juce::MidiMessage::controllerEvent (1, 64, 127), startMs + 6.0));
        input.handleIncomingMidiMessage (nullptr, arriving (juce::MidiMessage::noteOff (1, 60), startMs + 32.0)); });
    device.join();

    std::vector<std::string> played;
    zuvi::test::SoundingCounter sounding;
    juce::AudioBuffer<float> audio (2, blockSize);

    for (int block = 0; block < 5; ++block)
    {
        juce::MidiBuffer midi;
        input.takeBlock (startMs + block * 10.0, sampleRate, blockSize, midi);
        audio.clear();
        processor->processBlock (audio, midi);
        sounding.take (midi);

        for (const auto& event : describe (midi))
            played.push_back (std::to_string (block) + event);
    }

    EXPECT_EQ (played, (std::vector<std::string> { "0@220 on 60", "0@220 on 64", "0@220 on 67", "0@264 cc 127", "3@88 off 60", "3@88 off 64", "3@88 off 67" }));
    EXPECT_EQ (sounding.sounding(), 0) << sounding.describeSounding();
    processor->releaseResources();
}
