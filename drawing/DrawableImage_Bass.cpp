/*
 * Gathers changes into one mark, needsRedraw, and settles it at the next draw. Both ways of
 * drawing ask prepareForDrawing(), which sends a marked image through redrawImage() to the
 * subclass's paintImage(). A change of size replaces the pixels at once through createImage(),
 * while the painting still waits for a draw.
 */
#include "drawing/DrawableImage_Bass.h"

namespace zuvi
{

bool DrawableImage_Bass::prepareForDrawing()
{
    // Tested before the mark, because redrawImage() would allocate the missing pixels instead of
    // drawing nothing.
    if (image == nullptr)
        return false;

    if (needsRedraw)
        redrawImage();

    return true;
}

void DrawableImage_Bass::draw (juce::Graphics& g, int x, int y, bool fillAlphaChannelWithCurrentBrush)
{
    if (! prepareForDrawing())
        return;

    g.drawImageTransformed (*image, juce::AffineTransform::translation ((float) x, (float) y),
                            fillAlphaChannelWithCurrentBrush);
}

void DrawableImage_Bass::drawTiled (juce::Graphics& g)
{
    if (! prepareForDrawing())
        return;

    const auto w = image->getWidth();
    const auto h = image->getHeight();

    // Each tile leaves out the first row and column; an image without a second row or column
    // has nothing left to tile (and would never advance).
    if (w < 2 || h < 2)
        return;

    const auto clip = g.getClipBounds();

    // The source starts at pixel (1, 1), so a 64 pixel wide image yields 63 columns and the next
    // tile starts at x + 63; a step of 64 would leave a gap.
    for (int y = 0; y < clip.getHeight() + h; y += h - 1)
        for (int x = 0; x < clip.getWidth() + w; x += w - 1)
            g.drawImage (*image, x, y, w, h, 1, 1, w, h);
}

void DrawableImage_Bass::redrawImage()
{
    if (image != nullptr)
    {
        image->clear (image->getBounds());
        needsRedraw = true;
        paintImage();
    }
    else
    {
        createImage();
        paintImage();
    }

    // Reset last, since createImage() above sets the mark again.
    needsRedraw = false;
}

void DrawableImage_Bass::setWidth (int newWidth, bool redraw)
{
    if (newWidth == bounds.getWidth())
        return;

    bounds.setWidth (juce::jmax (1, newWidth));
    createImage();
    // Must follow createImage(), which always marks; with redraw false the new image stays cleared
    // until something marks it.
    needsRedraw = redraw;
}

void DrawableImage_Bass::setHeight (int newHeight, bool redraw)
{
    if (newHeight == bounds.getHeight())
        return;

    bounds.setHeight (juce::jmax (1, newHeight));
    createImage();
    needsRedraw = redraw;
}

void DrawableImage_Bass::setSize (juce::Rectangle<int> newSize, bool redraw)
{
    setSize (newSize.getWidth(), newSize.getHeight(), redraw);
}

void DrawableImage_Bass::setSize (int newWidth, int newHeight, bool redraw)
{
    if (newWidth == bounds.getWidth() && newHeight == bounds.getHeight())
        return;

    bounds.setSize (juce::jmax (1, newWidth), juce::jmax (1, newHeight));
    createImage();
    needsRedraw = redraw;
}

void DrawableImage_Bass::setColour (juce::Colour newColour, bool redraw)
{
    colour = newColour;
    needsRedraw = redraw;
}

void DrawableImage_Bass::setPixelFormat (juce::Image::PixelFormat newFormat)
{
    if (newFormat == pixelFormat)
        return;

    pixelFormat = newFormat;

    // Without pixels the format is just recorded, for the next createImage() to use.
    if (image != nullptr)
        createImage();
}

void DrawableImage_Bass::createImage()
{
    image = std::make_unique<juce::Image> (pixelFormat, bounds.getWidth(), bounds.getHeight(),
                                           true, juce::NativeImageType());
    needsRedraw = true;
}

} // namespace zuvi
