#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace zuvi::host
{

/** Runs one block through a prepared plug-in instance, with every output sample pre-filled
    with non-zero garbage and an empty MIDI buffer, and reports what came out although it
    should not have: non-zero samples or MIDI events.

    Returns an empty string when the block came back silent and without MIDI; otherwise a
    description of the first offending sample and of the MIDI events.
*/
juce::String findOutputOfIdleBlock (juce::AudioPluginInstance& instance, int numChannels, int numSamples);

} // namespace zuvi::host
