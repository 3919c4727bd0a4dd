#include "drawing/Functional_PaintWorker_Subtree.h"

#include "drawing/Functional_PaintWorker.h"

namespace zuvi
{

void Functional_PaintWorker_Subtree::install (juce::Component& component)
{
    component.setCachedComponentImage (new Functional_PaintWorker_Subtree (component));
}

void Functional_PaintWorker_Subtree::installKeepingPixels (juce::Component& component, StaleAreas staleAreas)
{
    component.setCachedComponentImage (new Functional_PaintWorker_Subtree (component, std::move (staleAreas)));
}

Functional_PaintWorker_Subtree::Functional_PaintWorker_Subtree (juce::Component& component)
    : owner (component)
{
}

Functional_PaintWorker_Subtree::Functional_PaintWorker_Subtree (juce::Component& component, StaleAreas areas)
    : owner (component), keepsPixels (true), staleAreas (std::move (areas))
{
}

void Functional_PaintWorker_Subtree::paint (juce::Graphics& g)
{
    // What JUCE itself does for a child without a cached image, only on the worker.
    if (keepsPixels)
        Functional_PaintWorker::runAndWait ([this, &g]
                                            { paintKept (g); });
    else
        Functional_PaintWorker::runAndWait ([this, &g]
                                            { owner.paintEntireComponent (g, false); });
}

void Functional_PaintWorker_Subtree::paintKept (juce::Graphics& g)
{
    const auto scale = juce::jmax (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    const auto bounds = owner.getLocalBounds();
    const auto imageWidth = juce::jmax (1, juce::roundToInt ((float) bounds.getWidth() * scale));
    const auto imageHeight = juce::jmax (1, juce::roundToInt ((float) bounds.getHeight() * scale));

    if (! kept.isValid() || kept.getWidth() != imageWidth || kept.getHeight() != imageHeight || keptScale != scale)
    {
        kept = juce::Image (juce::Image::RGB, imageWidth, imageHeight, true);
        keptScale = scale;
        validArea.clear();
    }

    if (staleAreas != nullptr)
        validArea.subtract (staleAreas());

    if (! validArea.containsRectangle (bounds))
    {
        juce::Graphics imageGraphics (kept);
        imageGraphics.addTransform (juce::AffineTransform::scale (scale));

        for (const auto& area : validArea)
            imageGraphics.excludeClipRegion (area);

        owner.paintEntireComponent (imageGraphics, true);
        validArea = bounds;
    }

    if (scale == 1.0f)
        g.drawImageAt (kept, 0, 0);
    else
        g.drawImageTransformed (kept, juce::AffineTransform::scale ((float) bounds.getWidth() / (float) imageWidth, (float) bounds.getHeight() / (float) imageHeight));
}

// Every repaint goes on to the parent and the window as usual; one that keeps pixels also
// paints the area again into its image at the next paint.
bool Functional_PaintWorker_Subtree::invalidateAll()
{
    validArea.clear();
    return true;
}

bool Functional_PaintWorker_Subtree::invalidate (const juce::Rectangle<int>& area)
{
    validArea.subtract (area);
    return true;
}

// JUCE asks for this whenever the component or a parent is hidden, as a page is at every mode
// switch. The kept pixels stay, for the switch back to copy: what changes meanwhile still
// reaches them through invalidate() and the component's own check.
void Functional_PaintWorker_Subtree::releaseResources()
{
}

}   // namespace zuvi
