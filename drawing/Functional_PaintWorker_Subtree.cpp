#include "drawing/Functional_PaintWorker_Subtree.h"

#include "drawing/Functional_PaintWorker.h"

namespace zuvi
{

void Functional_PaintWorker_Subtree::install (juce::Component& component)
{
    component.setCachedComponentImage (new Functional_PaintWorker_Subtree (component));
}

Functional_PaintWorker_Subtree::Functional_PaintWorker_Subtree (juce::Component& component)
    : owner (component)
{
}

void Functional_PaintWorker_Subtree::paint (juce::Graphics& g)
{
    // What JUCE itself does for a child without a cached image, only on the worker.
    Functional_PaintWorker::runAndWait ([this, &g]
                                        { owner.paintEntireComponent (g, false); });
}

// Nothing is kept, so every repaint goes on to the parent and the window as usual.
bool Functional_PaintWorker_Subtree::invalidateAll()
{
    return true;
}

bool Functional_PaintWorker_Subtree::invalidate (const juce::Rectangle<int>&)
{
    return true;
}

void Functional_PaintWorker_Subtree::releaseResources()
{
}

}   // namespace zuvi
