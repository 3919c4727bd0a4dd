#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace zuvi
{

/**
    Has a component and all its children painted on the paint worker (Functional_PaintWorker)
    in one hand-over, while the message thread waits.

    A control whose entries paint through paint hooks would otherwise hand each entry to the
    worker on its own: a full repaint of a panel meant some fifty hand-overs, each costing two
    thread wake-ups. With the control's whole subtree painted on the worker, every hook inside
    it runs directly there (it is already on the worker), so a control costs one hand-over.
    The chord panels install one as well, so a repaint of the window costs one hand-over for
    the shown panel, whatever it holds.
    The hooks still draw on the worker at its raised priority, and the message thread stays
    blocked for the whole drawing.

    It works through JUCE's cached-image slot, which JUCE asks to paint a child in its
    parent's context; nothing is cached, so repaints go on to the window as before. Painting
    the component itself with paintEntireComponent() (a snapshot of it alone) does not pass
    through here and hands each hook over on its own.

    Only for components whose painting (their own and their children's) needs nothing of the
    message thread but what the paint hooks already may use.

    One installed with installKeepingPixels() also keeps the subtree's pixels: an opaque (RGB)
    image of the component in the pixels it is drawn at (3 x width x height x scale² bytes),
    into which only the areas repainted since the last paint, and those that the component's
    own check names, are painted again; every paint then copies the image in one piece. A
    control of many cells thus costs one copy rather than one per cell. Its children must
    cover it with opaque looks. The image lives as long as the component, hidden or not.
*/
class Functional_PaintWorker_Subtree : public juce::CachedComponentImage
{
public:
    /** Installs one on `component` (which owns it from then on). */
    static void install (juce::Component& component);

    /** Areas of the component that look different from what the kept image holds although
        no repaint said so; asked before each paint of the image. */
    using StaleAreas = std::function<juce::RectangleList<int>()>;

    /** Installs one that keeps the pixels, asking `staleAreas` (if set) before each paint. */
    static void installKeepingPixels (juce::Component& component, StaleAreas staleAreas);

    explicit Functional_PaintWorker_Subtree (juce::Component& component);
    Functional_PaintWorker_Subtree (juce::Component& component, StaleAreas staleAreas);

    void paint (juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;
    void releaseResources() override;

private:
    void paintKept (juce::Graphics& g);

    juce::Component& owner;
    const bool keepsPixels = false;
    StaleAreas staleAreas;

    juce::Image kept;
    juce::RectangleList<int> validArea;   // in the component's coordinates
    float keptScale = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Functional_PaintWorker_Subtree)
};

}   // namespace zuvi
