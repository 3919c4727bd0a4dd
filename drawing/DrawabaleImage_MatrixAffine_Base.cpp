/*
 * Blits the cached image through the matrix from getTransform(), after prepareForDrawing() has
 * repainted a marked image or stopped the draw for want of pixels.
 */
#include "drawing/DrawabaleImage_MatrixAffine_Base.h"

namespace zuvi
{

void DrawabaleImage_MatrixAffine_Base::draw (juce::Graphics& g, int x, int y,
                                             bool fillAlphaChannelWithCurrentBrush)
{
    if (! prepareForDrawing())
        return;

    g.drawImageTransformed (*image, getTransform().translated ((float) x, (float) y),
                            fillAlphaChannelWithCurrentBrush);
}

void DrawabaleImage_MatrixAffine_Base::drawWithin (juce::Graphics& g, int x, int y, int w, int h,
                                                   bool fillAlphaChannelWithCurrentBrush)
{
    if (! prepareForDrawing())
        return;

    // An image 100 pixels wide drawn at w = 150 gives sx = 1.5; the casts keep that fraction.
    const auto sx = (float) w / (float) image->getWidth();
    const auto sy = (float) h / (float) image->getHeight();

    // Translation comes last, so x and y are not scaled.
    g.drawImageTransformed (*image, getTransform().scaled (sx, sy).translated ((float) x, (float) y),
                            fillAlphaChannelWithCurrentBrush);
}

} // namespace zuvi
