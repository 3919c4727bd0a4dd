#include "drawing/KeptSubtreeImage.h"

namespace zuvi
{

void KeptSubtreeImage::install (juce::Component& component, StaleAreas staleAreas)
{
    component.setCachedComponentImage (new KeptSubtreeImage (component, std::move (staleAreas)));
}

KeptSubtreeImage::KeptSubtreeImage (juce::Component& component, StaleAreas areas)
    : owner (component), staleAreas (std::move (areas))
{
}

void KeptSubtreeImage::paint (juce::Graphics& g)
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

// Every repaint goes on to the parent and the window as usual, and paints the area again into
// the image at the next paint.
bool KeptSubtreeImage::invalidateAll()
{
    validArea.clear();
    return true;
}

bool KeptSubtreeImage::invalidate (const juce::Rectangle<int>& area)
{
    validArea.subtract (area);
    return true;
}

// JUCE asks for this whenever the component or a parent is hidden, as a page is at every mode
// switch. The kept pixels stay, for the switch back to copy: what changes meanwhile still
// reaches them through invalidate() and the component's own check.
void KeptSubtreeImage::releaseResources()
{
}

}   // namespace zuvi
