/*
 * Supplies the steps that draw() runs in order: read the pixel scale, test the kept image, prepare
 * it if needed, copy it. prepareImage() records the values that needsPainting() compares next time
 * and the scale that copyTo() divides by.
 */
#include "drawing/KeptLookImage.h"

namespace zuvi
{

float KeptLookImage::pixelScaleOf (juce::Graphics& g)
{
    return juce::jmax (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
}

bool KeptLookImage::needsPainting (int width, int height, juce::Image::PixelFormat format, bool outOfDate,
                                   float pixelScale) const
{
    return outOfDate || ! image.isValid() || image.getFormat() != format || keptWidth != width
        || keptHeight != height || keptScale != pixelScale;
}

juce::Image& KeptLookImage::prepareImage (int width, int height, juce::Image::PixelFormat format, float pixelScale)
{
    // At least one pixel, even for an empty size; 33 wide at scale 1.5 gives 49.5, so 50.
    const auto imageWidth = juce::jmax (1, juce::roundToInt ((float) width * pixelScale));
    const auto imageHeight = juce::jmax (1, juce::roundToInt ((float) height * pixelScale));

    // A reused image is cleared, or a look with transparent parts would blend over the previous
    // one.
    if (image.getWidth() != imageWidth || image.getHeight() != imageHeight || image.getFormat() != format)
        image = juce::Image (format, imageWidth, imageHeight, true);
    else
        image.clear (image.getBounds());

    keptWidth = width;
    keptHeight = height;
    keptScale = pixelScale;
    return image;
}

void KeptLookImage::copyTo (juce::Graphics& g) const
{
    if (keptScale == 1.0f)
        g.drawImageAt (image, 0, 0);
    else
        g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / keptScale));
}

}   // namespace zuvi
