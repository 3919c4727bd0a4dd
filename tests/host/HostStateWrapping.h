#pragma once

#include "tests/host/HostedPlugin.h"

namespace zuvi::host
{

/** The plug-in's own state (what its getStateInformation writes) in the form in which the
    plug-in's format hosting keeps it, so that setStateInformation on the hosted instance hands
    exactly `payload` to the plug-in:

    - VST3: JUCE's VST3 hosting keeps XML holding the component's and the controller's streams in
      base64;
    - VST2: an FXB bank of the plug-in's own chunk;
    - LV2: an LV2 preset in Turtle, in which JUCE's LV2 wrapper keeps the state as one base64
      string property. */
juce::MemoryBlock wrapStateForHost (const HostedPlugin& plugin, const juce::MemoryBlock& payload);

/** The plug-in's own state for an XML text of its kept state, in the host's wrapping. */
juce::MemoryBlock wrapStateForHost (const HostedPlugin& plugin, const juce::String& stateXml);

}   // namespace zuvi::host
