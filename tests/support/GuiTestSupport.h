#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

namespace zuvi::test
{

/** A mouse event at a position of a component, as the component's own callbacks receive it.
    `downPosition` is where the button went down (the position itself when not given); an event
    away from it counts as a drag. */
juce::MouseEvent makeMouseEvent (juce::Component& component, juce::Point<float> position,
                                 juce::ModifierKeys modifiers = {},
                                 std::optional<juce::Point<float>> downPosition = std::nullopt);

/** Pumps the message loop until the condition holds or the time limit passes; returns the
    condition's last value. The limit is generous on purpose: tests wait for a result, and a busy
    machine may take long to deliver it. */
bool runMessageLoopUntil (const std::function<bool()>& condition, int timeLimitMs = 10000);

/** Pumps the message loop until every message posted before the call has been delivered (a
    message posted now comes after them), or the time limit passes; false if it did not come.
    What a test then finds not to have happened did not happen, rather than not yet. */
bool runMessageLoopUntilPostedMessagesArrived (int timeLimitMs = 10000);

/** Prepares the X display for real windows (see XDisplaySupport::prepare). Returns false when
    there is no display. */
bool prepareDisplayForWindows();

/** The colour of a pixel, as ARGB. */
juce::uint32 argbAt (const juce::Image& image, int x, int y);

/** True when two colours differ by at most `tolerance` in every channel. */
bool coloursMatch (juce::Colour a, juce::Colour b, int tolerance = 2);

/** The number of pixels in which two images of the same size differ at all. */
int countDifferingPixels (const juce::Image& a, const juce::Image& b);

/** Collects the areas that a component's children ask to repaint, where a window's peer would
    receive them: installed as the component's cached image (which the component then owns),
    it sees every repaint() below on its way up. The component must be visible, since a hidden
    one passes no repaint on; it paints as usual. */
struct RepaintRecorder : public juce::CachedComponentImage
{
    explicit RepaintRecorder (juce::Component& c) : component (c) {}

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        asked.add (component.getLocalBounds());
        return true;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        asked.add (area);
        return true;
    }
    void releaseResources() override {}

    juce::Component& component;
    juce::RectangleList<int> asked;
};

} // namespace zuvi::test
