#include "standalone/TimedMidiInput.h"

#include <algorithm>
#include <cmath>

namespace
{
// Enough for a keyboard played hard between two ticks of the clock; more is kept all the same.
constexpr size_t expectedMessagesBetweenTicks = 1024;

// A time stamp further ahead than this is not of the clock's time (a device on a clock of its
// own): such a message is taken at once rather than held back for ever.
constexpr double maximumWaitMs = 1000.0;
}

TimedMidiInput::TimedMidiInput()
{
    waiting.reserve (expectedMessagesBetweenTicks);
    taken.reserve (expectedMessagesBetweenTicks);
}

void TimedMidiInput::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    const juce::ScopedLock sl (lock);
    waiting.push_back (message);
}

void TimedMidiInput::takeBlock (double blockStartMs, double sampleRate, int numSamples, juce::MidiBuffer& destination)
{
    if (numSamples <= 0 || sampleRate <= 0.0)
        return;

    const auto blockEndMs = blockStartMs + numSamples * 1000.0 / sampleRate;

    {
        const juce::ScopedLock sl (lock);

        // Kept in order of arrival: the block takes the first ones up to the first that is due
        // later (a device's clock running backwards holds the rest back rather than reorder).
        const auto due = std::find_if (waiting.begin(), waiting.end(), [blockEndMs] (const juce::MidiMessage& m)
                                       {
            const auto ms = m.getTimeStamp() * 1000.0;
            return ms >= blockEndMs && ms < blockEndMs + maximumWaitMs; });
        taken.assign (waiting.begin(), due);
        waiting.erase (waiting.begin(), due);
    }

    for (const auto& message : taken)
    {
        const auto offsetMs = message.getTimeStamp() * 1000.0 - blockStartMs;
        const auto sample = juce::jlimit (0, numSamples - 1, (int) std::floor (offsetMs * sampleRate / 1000.0));
        destination.addEvent (message, sample);
    }

    taken.clear();
}

void TimedMidiInput::clear()
{
    const juce::ScopedLock sl (lock);
    waiting.clear();
}

size_t TimedMidiInput::getNumWaiting() const
{
    const juce::ScopedLock sl (lock);
    return waiting.size();
}
