#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace zuvi::test
{

/** A mouse event at a position of a component, as the component's own callbacks receive it. */
juce::MouseEvent makeMouseEvent (juce::Component& component, juce::Point<float> position,
                                 juce::ModifierKeys modifiers = {});

/** Pumps the message loop until the condition holds or the time limit passes; returns the
    condition's last value. */
bool runMessageLoopUntil (const std::function<bool()>& condition, int timeLimitMs = 5000);

/** Prepares the X display for a real window: creates the window-manager atoms that a bare
    server lacks and installs an X error handler that logs instead of ending the process.
    Returns false when there is no display. */
bool prepareDisplayForWindows();

/** The colour of a pixel, as ARGB. */
juce::uint32 argbAt (const juce::Image& image, int x, int y);

/** True when two colours differ by at most `tolerance` in every channel. */
bool coloursMatch (juce::Colour a, juce::Colour b, int tolerance = 2);

} // namespace zuvi::test
