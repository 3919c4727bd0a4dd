#include "drawing/KeptLookImage.h"

namespace zuvi
{

void KeptLookImage::draw (juce::Graphics& g, int width, int height, juce::Image::PixelFormat format, bool outOfDate,
                          const std::function<void (juce::Graphics&)>& paintLook)
{
    const auto pixelScale = juce::jmax (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());

    if (outOfDate || ! image.isValid() || image.getFormat() != format || keptWidth != width
        || keptHeight != height || keptScale != pixelScale)
    {
        const auto imageWidth = juce::jmax (1, juce::roundToInt ((float) width * pixelScale));
        const auto imageHeight = juce::jmax (1, juce::roundToInt ((float) height * pixelScale));

        if (image.getWidth() != imageWidth || image.getHeight() != imageHeight || image.getFormat() != format)
            image = juce::Image (format, imageWidth, imageHeight, true);
        else
            image.clear (image.getBounds());

        juce::Graphics lookGraphics (image);
        lookGraphics.addTransform (juce::AffineTransform::scale (pixelScale));
        paintLook (lookGraphics);

        keptWidth = width;
        keptHeight = height;
        keptScale = pixelScale;
    }

    if (keptScale == 1.0f)
        g.drawImageAt (image, 0, 0);
    else
        g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / keptScale));
}

}   // namespace zuvi
