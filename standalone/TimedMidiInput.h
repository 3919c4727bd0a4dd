#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <vector>

/** What the program's MIDI input devices play while no audio device runs the processor: each
    message is kept with the time it arrived and handed to the block whose span holds that time,
    at the sample the time falls on, so that keys come out in time and in order whatever the
    clock's ticks look like. Nothing is dropped: a message that arrived before the block's start
    (a late block, after a stall) goes at its first sample, and one stamped more than a second
    after the block's end (a device on another clock) is taken at once.

    JUCE's MIDI inputs call handleIncomingMidiMessage() on their own thread, with the message's
    time stamp in seconds on juce::Time::getMillisecondCounter()'s clock; the clock takes the
    blocks on the message thread. The lock between them is never taken on an audio thread. */
class TimedMidiInput final : public juce::MidiInputCallback
{
public:
    TimedMidiInput();

    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;

    /** Moves every message that arrived before the end of the block that starts at
        `blockStartMs` (on the millisecond counter) and lasts `numSamples` at `sampleRate` into
        `destination`, each at the sample of its arrival within the block (0 for one that arrived
        before the block), in the order they arrived. Later ones wait for later blocks. */
    void takeBlock (double blockStartMs, double sampleRate, int numSamples, juce::MidiBuffer& destination);

    /** Forgets what arrived: while an audio device runs, JUCE's player takes the devices' input. */
    void clear();

    /** How many messages wait for a block. */
    size_t getNumWaiting() const;

private:
    juce::CriticalSection lock;
    std::vector<juce::MidiMessage> waiting;   // in order of arrival; time stamps in seconds
    std::vector<juce::MidiMessage> taken;   // reused by takeBlock, outside the lock

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimedMidiInput)
};
