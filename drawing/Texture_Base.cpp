/*
 * Keeps an image's bounds larger than the covered area by the margins and draws it shifted back by
 * half of them.
 */
#include "drawing/Texture_Base.h"

namespace zuvi
{

void Texture_Base::draw (juce::Graphics& g, int x, int y, bool fillAlphaChannelWithCurrentBrush)
{
    if (image == nullptr)
        return;

    // With a margin of 80 the image starts 40 pixels before x, leaving the other 40 beyond the far
    // edge.
    g.drawImageTransformed (*image,
                            juce::AffineTransform::translation ((float) (x - marginX / 2),
                                                                (float) (y - marginY / 2)),
                            fillAlphaChannelWithCurrentBrush);
}

void Texture_Base::setWidth (int w, bool redrawNow)
{
    if (w == bounds.getWidth())
        return;

    // At least one pixel, even when the width and margin are both 0.
    bounds.setWidth (juce::jmax (1, w + marginX));

    if (redrawNow)
        redrawImage();
}

void Texture_Base::setHeight (int h, bool redrawNow)
{
    if (h == bounds.getHeight())
        return;

    bounds.setHeight (juce::jmax (1, h + marginY));

    if (redrawNow)
        redrawImage();
}

void Texture_Base::setSize (juce::Rectangle<int> newSize, bool redrawNow)
{
    setSize (newSize.getWidth(), newSize.getHeight(), redrawNow);
}

void Texture_Base::setSize (int w, int h, bool redrawNow)
{
    if (w == bounds.getWidth() && h == bounds.getHeight())
        return;

    // A covered width of 300 with a margin of 80 is recorded as 380.
    bounds.setSize (juce::jmax (1, w + marginX), juce::jmax (1, h + marginY));
    // The image must have its new size before redrawImage() paints into it.
    createImage();

    if (redrawNow)
        redrawImage();
}

} // namespace zuvi
