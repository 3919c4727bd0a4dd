#pragma once

#include "drawing/DrawableImage_Bass.h"

namespace zuvi
{

/**
    A cached image that is larger than the area it covers by a margin, and is drawn centred on
    that area so that the margin is split evenly around it (the surplus is clipped away).

    Unlike the other cached images, the flag of the size setters means "repaint at once", and
    draw() never repaints: a texture is painted when it is sized, not when it is drawn.
*/
class Texture_Base  : public DrawableImage_Bass
{
public:
    /** Blits the image at (x, y) shifted by half the margins; no repaint. */
    void draw (juce::Graphics& g, int x, int y, bool fillAlphaChannelWithCurrentBrush) override;

    /** Records w plus the horizontal margin, without reallocating the image. */
    void setWidth (int w, bool redrawNow) override;

    /** Records h plus the vertical margin, without reallocating the image. */
    void setHeight (int h, bool redrawNow) override;

    void setSize (juce::Rectangle<int> newSize, bool redrawNow) override;

    /** Records the covered size plus the margins and reallocates the image. */
    void setSize (int w, int h, bool redrawNow) override;

    ~Texture_Base() override = default;

    int getMarginX() const noexcept     { return marginX; }
    int getMarginY() const noexcept     { return marginY; }

protected:
    int marginX = 0;
    int marginY = 0;
};

} // namespace zuvi
