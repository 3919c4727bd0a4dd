/*
 * Holds fillVerticalGradientRows to JUCE's own renderer, pixel for pixel. A patterned image is
 * copied twice, one copy is filled by JUCE and the other by the function, and the two must not
 * differ anywhere, inside the area or outside it. A second test passes gradients and formats the
 * function has to refuse, where it must return false and leave every pixel as it was.
 */
#include "drawing/GradientRows.h"

#include "tests/support/GuiTestSupport.h"

#include <gtest/gtest.h>

namespace zuvi
{
namespace
{

/** An image of the given format filled with a pattern, so that pixels left alone show. */
juce::Image patterned (juce::Image::PixelFormat format, int w, int h)
{
    juce::Image image (format, w, h, true);

    // The casts wrap at 256, so at x = 40 the red value is 280 - 256 = 24. Alpha stays 255, which
    // keeps the pattern opaque in both RGB and ARGB.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) (x * 7), (juce::uint8) (y * 5), (juce::uint8) (x + y), (juce::uint8) 255));

    return image;
}

/** What JUCE's renderer draws: the gradient filled into the area through a Graphics on the image. */
juce::Image filledByJuce (juce::Image image, juce::Rectangle<int> area, const juce::ColourGradient& gradient)
{
    // juce::Image is a shared handle to its pixels, so without this copy the fill would also
    // change the caller's image, which the test still needs as its untouched reference.
    image = image.createCopy();
    juce::Graphics g (image);
    g.setGradientFill (gradient);
    g.fillRect (area.toFloat());
    return image;
}

TEST (GradientRows, GiveTheRenderersPixelsForEveryOpaqueVerticalGradient)
{
    const auto grey = juce::Colour (0xffe0e0e0);
    const auto blue = juce::Colour (0xff3050d0);

    struct Case
    {
        const char* what;
        juce::Image::PixelFormat format;
        // Only the size of the image rectangle is used; the area may start above or left of the
        // image or reach past it.
        juce::Rectangle<int> image, area;
        juce::Colour top, bottom;
        float fromY, toY;   // the gradient's ends; x does not matter for a vertical one
    };

    const Case cases[] = {
        { "a grey frame over a whole RGB image", juce::Image::RGB, { 0, 0, 161, 38 }, { 0, 0, 161, 38 }, grey.brighter (0.1f), grey.darker (0.12f), 0.0f, 38.0f },
        { "the same, ARGB", juce::Image::ARGB, { 0, 0, 161, 38 }, { 0, 0, 161, 38 }, grey.brighter (0.1f), grey.darker (0.12f), 0.0f, 38.0f },
        { "a tall one (more rows than table entries)", juce::Image::RGB, { 0, 0, 20, 400 }, { 0, 0, 20, 400 }, grey, juce::Colours::black, 0.0f, 400.0f },
        { "one row", juce::Image::RGB, { 0, 0, 30, 1 }, { 0, 0, 30, 1 }, grey, blue, 0.0f, 1.0f },
        { "coloured, below a clear band", juce::Image::RGB, { 0, 0, 54, 98 }, { 0, 16, 54, 82 }, blue.brighter (0.1f), blue.darker (0.12f), 16.0f, 98.0f },
        { "coloured, ARGB, inside the image", juce::Image::ARGB, { 0, 0, 70, 60 }, { 5, 7, 50, 40 }, juce::Colour (0xffff4c4c), blue, 7.0f, 47.0f },
        { "ends beyond the area, upside down", juce::Image::RGB, { 0, 0, 40, 50 }, { 0, 10, 40, 30 }, juce::Colours::white, blue, 60.0f, -5.0f },
        { "an area partly outside the image", juce::Image::RGB, { 0, 0, 40, 30 }, { -5, -5, 60, 50 }, grey, blue, -5.0f, 45.0f },
    };

    for (const auto& c : cases)
    {
        // Both ends share x = 3, which makes the gradient vertical.
        const juce::ColourGradient gradient (c.top, 3.0f, c.fromY, c.bottom, 3.0f, c.toY, false);
        const auto before = patterned (c.format, c.image.getWidth(), c.image.getHeight());
        const auto expected = filledByJuce (before, c.area, gradient);

        auto rows = before.createCopy();
        ASSERT_TRUE (fillVerticalGradientRows (rows, c.area, gradient)) << c.what;
        // The whole image is compared, so in the case with the clear band, rows 0 to 15 must still
        // hold the pattern.
        EXPECT_EQ (test::countDifferingPixels (rows, expected), 0) << c.what;
        // Guards against a function that returns true without drawing.
        EXPECT_GT (test::countDifferingPixels (rows, before), 0) << c.what;
    }

    // A gradient of more than two colours.
    juce::ColourGradient threeColours (grey, 0.0f, 0.0f, blue, 0.0f, 90.0f, false);
    // The extra stop sits at 0.3 of the way from 0 to 90, which is y = 27, so the rows pass
    // through two separate blends.
    threeColours.addColour (0.3, juce::Colours::orange);
    const auto before = patterned (juce::Image::RGB, 33, 90);
    auto rows = before.createCopy();
    ASSERT_TRUE (fillVerticalGradientRows (rows, before.getBounds(), threeColours));
    EXPECT_EQ (test::countDifferingPixels (rows, filledByJuce (before, before.getBounds(), threeColours)), 0);
}

TEST (GradientRows, RefuseWhatTheyCannotDrawTheSameAndLeaveTheImageAlone)
{
    // Each entry below breaks one condition only. The last has an acceptable gradient, opaque and
    // vertical, so its pixel format is the sole reason to refuse it.
    const auto opaque = juce::Colours::grey;
    const auto before = patterned (juce::Image::RGB, 20, 20);

    const struct
    {
        const char* what;
        juce::ColourGradient gradient;
        juce::Image::PixelFormat format;
    } refused[] = {
        { "translucent", juce::ColourGradient (opaque.withAlpha (0.5f), 0.0f, 0.0f, opaque, 0.0f, 20.0f, false), juce::Image::RGB },
        { "horizontal", juce::ColourGradient (opaque, 0.0f, 0.0f, juce::Colours::black, 20.0f, 0.0f, false), juce::Image::RGB },
        { "slanted", juce::ColourGradient (opaque, 0.0f, 0.0f, juce::Colours::black, 20.0f, 20.0f, false), juce::Image::RGB },
        { "radial", juce::ColourGradient (opaque, 10.0f, 10.0f, juce::Colours::black, 10.0f, 20.0f, true), juce::Image::RGB },
        { "single channel", juce::ColourGradient (opaque, 0.0f, 0.0f, juce::Colours::black, 0.0f, 20.0f, false), juce::Image::SingleChannel },
    };

    for (const auto& r : refused)
    {
        // The pattern exists only as RGB, so another format starts from a cleared image of the
        // same size.
        auto image = r.format == juce::Image::RGB ? before.createCopy() : juce::Image (r.format, 20, 20, true);
        // Has to be a real copy: a second handle would share the pixels, and the comparison below
        // could not fail.
        const auto untouched = image.createCopy();
        EXPECT_FALSE (fillVerticalGradientRows (image, image.getBounds(), r.gradient)) << r.what;
        EXPECT_EQ (test::countDifferingPixels (image, untouched), 0) << r.what;
    }
}

}   // namespace
}   // namespace zuvi
