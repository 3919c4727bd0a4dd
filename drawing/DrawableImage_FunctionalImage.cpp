/*
 * Paints through the owner's function, at the image's own size or into one of a few copies at
 * other sizes. Drawing at a size first brings the main image up to date, which advances paintCount
 * when it repaints; a copy whose paintedAt differs from that count is then repainted too.
 */
#include "drawing/DrawableImage_FunctionalImage.h"

#include <algorithm>

namespace zuvi
{

void DrawableImage_FunctionalImage::setDrawFunction (DrawFunction newFunction)
{
    drawFunction = std::move (newFunction);
    needsRedraw = true;
}

void DrawableImage_FunctionalImage::paintImage()
{
    // Counted even without a function, so that copies painted by an earlier one become stale.
    ++paintCount;

    if (! drawFunction || image == nullptr)
        return;

    juce::Graphics g (*image);
    drawFunction (g, this);
}

void DrawableImage_FunctionalImage::drawAtSize (juce::Graphics& g, int x, int y, int w, int h,
                                                bool fillAlphaChannelWithCurrentBrush)
{
    if (! getTransform().isIdentity())
    {
        drawWithin (g, x, y, w, h, fillAlphaChannelWithCurrentBrush);
        return;
    }

    // Brought up to date first: the copies follow this image's repaints.
    if (! prepareForDrawing())
        return;

    if (w == image->getWidth() && h == image->getHeight())
    {
        draw (g, x, y, fillAlphaChannelWithCurrentBrush);
        return;
    }

    // setSize() would raise a zero to 1 and a stray line of pixels would be drawn.
    if (w < 1 || h < 1)
        return;

    copyAtSize (w, h).draw (g, x, y, fillAlphaChannelWithCurrentBrush);
}

DrawableImage_FunctionalImage& DrawableImage_FunctionalImage::copyAtSize (int w, int h)
{
    const auto hasTheSize = [w, h] (const SizedCopy& c)
    { return c.image->getWidth() == w && c.image->getHeight() == h; };
    auto found = std::find_if (sizedCopies.begin(), sizedCopies.end(), hasTheSize);

    if (found == sizedCopies.end())
    {
        // The front is the copy unused for longest.
        if (sizedCopies.size() == maxSizedCopies)
            sizedCopies.erase (sizedCopies.begin());

        SizedCopy copy;
        copy.image = std::make_unique<DrawableImage_FunctionalImage>();
        copy.image->pixelFormat = pixelFormat;
        copy.image->setSize (w, h, true);

        // A fresh image records 256 x 256 without pixels, so that size allocates none.
        if (copy.image->getImage() == nullptr)
            copy.image->createImage();

        sizedCopies.push_back (std::move (copy));
    }
    else if (found != sizedCopies.end() - 1)
    {
        // Moves the found copy to the back: A, B, C with A found becomes B, C, A.
        std::rotate (found, found + 1, sizedCopies.end());
    }

    auto& copy = sizedCopies.back();

    // A new copy's paintedAt of 0 can equal paintCount, so its own mark is tested as well.
    if (copy.paintedAt != paintCount || copy.image->isMarkedForRedraw())
    {
        copy.image->drawFunction = drawFunction;
        // No mark is needed, as redrawImage() follows unconditionally.
        copy.image->setColour (colour, false);
        copy.image->redrawImage();
        copy.paintedAt = paintCount;
    }

    return *copy.image;
}

} // namespace zuvi
