#pragma once

#include <juce_graphics/juce_graphics.h>


namespace zuvi
{

/**
    One look kept as an image at the size it is drawn, in the pixels of the context it is drawn
    into (logical size times the display's pixel scale), and copied without a transform on
    every draw. The look is painted again only when the caller says it is out of date, or the
    size or the pixel scale changed.

    It holds one image of width x height x scale² pixels (3 bytes each for RGB, 4 for ARGB);
    a control that keeps one per slot or cell says in its own header how many it keeps.
*/
class KeptLookImage
{
public:
    /** Draws the kept look at the origin of `g`, first painting it anew with `paintLook` (given
        a context of `width` x `height` logical pixels) when `outOfDate` is set or the size or
        pixel scale differ from the last paint. An RGB look must cover every pixel. */
    template <typename PaintLook>
    void draw (juce::Graphics& g, int width, int height, juce::Image::PixelFormat format, bool outOfDate,
               PaintLook&& paintLook)
    {
        const auto pixelScale = pixelScaleOf (g);

        if (needsPainting (width, height, format, outOfDate, pixelScale))
        {
            juce::Graphics lookGraphics (prepareImage (width, height, format, pixelScale));
            lookGraphics.addTransform (juce::AffineTransform::scale (pixelScale));
            paintLook (lookGraphics);
        }

        copyTo (g);
    }

    /** The kept image (invalid before the first draw). */
    const juce::Image& getImage() const noexcept { return image; }

private:
    static float pixelScaleOf (juce::Graphics& g);
    bool needsPainting (int width, int height, juce::Image::PixelFormat format, bool outOfDate, float pixelScale) const;

    /** The image at the size and format given, cleared, recorded as painted at that size. */
    juce::Image& prepareImage (int width, int height, juce::Image::PixelFormat format, float pixelScale);

    void copyTo (juce::Graphics& g) const;

    juce::Image image;
    int keptWidth = 0, keptHeight = 0;
    float keptScale = 0.0f;
};

}   // namespace zuvi
