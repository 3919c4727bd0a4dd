#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace zuvi::host
{

/** Questions put straight to a hosted VST2 plug-in through its dispatcher, for answers that
    JUCE's VST2 hosting decides by itself instead of asking the plug-in (it reports every
    synth as accepting MIDI, and judges bus layouts only by the number of channels). */
namespace Vst2Probe
{
    /** The plug-in's answer to effCanDo: 1 yes, -1 no, 0 don't know. */
    int canDo (juce::AudioPluginInstance& vst2Instance, const char* capability);

    /** Offers the plug-in a layout for its one output bus (and none for the absent input) with
        effSetSpeakerArrangement; true if it accepts. Supports mono, stereo and 5.1. */
    bool offerOutputLayout (juce::AudioPluginInstance& vst2Instance, const juce::AudioChannelSet& output);
}

} // namespace zuvi::host
