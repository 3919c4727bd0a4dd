#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace zuvi
{

/**
    Keeps the pixels of a component and all its children: an opaque (RGB) image of the
    component in the pixels it is drawn at (3 x width x height x scale² bytes), into which only
    the areas repainted since the last paint, and those that the component's own check names,
    are painted again; every paint then copies the image in one piece. A control of many cells
    thus costs one copy rather than one per cell. Its children must cover it with opaque looks.

    It works through JUCE's cached-image slot, which JUCE asks to paint a child in its parent's
    context; every repaint still goes on to the parent and the window as usual. The image lives
    as long as the component, hidden or not.
*/
class KeptSubtreeImage : public juce::CachedComponentImage
{
public:
    /** Areas of the component that look different from what the kept image holds although
        no repaint said so; asked before each paint of the image. */
    using StaleAreas = std::function<juce::RectangleList<int>()>;

    /** Installs one on `component` (which owns it from then on), asking `staleAreas` (if set)
        before each paint. */
    static void install (juce::Component& component, StaleAreas staleAreas);

    KeptSubtreeImage (juce::Component& component, StaleAreas staleAreas);

    void paint (juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;
    void releaseResources() override;

private:
    juce::Component& owner;
    StaleAreas staleAreas;

    juce::Image kept;
    juce::RectangleList<int> validArea;   // in the component's coordinates
    float keptScale = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeptSubtreeImage)
};

}   // namespace zuvi
