/*
 * Has the instance process a garbage-filled buffer in place, then turns leftover samples and MIDI
 * events into text for the caller's failure message.
 */
#include "tests/host/SilentBlock.h"

namespace zuvi::host
{

juce::String findOutputOfIdleBlock (juce::AudioPluginInstance& instance, int numChannels, int numSamples)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    // The seed depends on the block's shape alone, so a failure repeats with the same input: 2
    // channels of 512 samples give 200518.
    juce::Random garbage (numChannels * 100003 + numSamples);

    // The values run from 0.5 to 1.5, so a sample the plug-in leaves unwritten cannot pass for
    // silence.
    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, 0.5f + garbage.nextFloat());

    juce::MidiBuffer midi;
    instance.processBlock (buffer, midi);

    juce::String problems;

    for (int channel = 0; channel < numChannels && problems.isEmpty(); ++channel)
        for (int i = 0; i < numSamples; ++i)
            if (const auto sample = buffer.getSample (channel, i); sample != 0.0f)
            {
                problems << "channel " << channel << " sample " << i << " is " << sample << " (not 0); ";
                break;
            }

    if (! midi.isEmpty())
    {
        const auto first = *midi.begin();
        problems << midi.getNumEvents() << " MIDI events came out, the first at sample "
                 << first.samplePosition << ": " << first.getMessage().getDescription();
    }

    return problems;
}

} // namespace zuvi::host
