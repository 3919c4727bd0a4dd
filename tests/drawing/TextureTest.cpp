#include "drawing/Texture_Trianlge.h"

#include "tests/support/GuiTestSupport.h"

#include <gtest/gtest.h>

namespace zuvi
{
namespace
{

TEST (TriangleTexture, GlyphBoundsAndMarginsFollowTheRadius)
{
    struct Case { int radius; float glyphWidth, glyphHeight; int marginX, marginY; };

    for (const auto c : { Case { 20, 34.641f, 30.0f, 138, 120 },
                          Case { 4, 6.9282f, 6.0f, 27, 24 },
                          Case { 300, 519.615f, 450.0f, 2078, 1800 } })
    {
        Texture_Trianlge texture;
        texture.setRadius (c.radius, false);

        const auto glyph = texture.getGlyphBounds();
        EXPECT_NEAR (glyph.getWidth(), c.glyphWidth, 1.0e-2f) << c.radius;
        EXPECT_NEAR (glyph.getHeight(), c.glyphHeight, 1.0e-2f) << c.radius;
        EXPECT_EQ (texture.getMarginX(), c.marginX) << c.radius;
        EXPECT_EQ (texture.getMarginY(), c.marginY) << c.radius;
    }
}

TEST (TriangleTexture, TheRadiusIsClampedAndAChangeKeepsThePixels)
{
    struct Case { int requested, expected; };

    for (const auto c : { Case { 1, 4 }, Case { -7, 4 }, Case { 301, 300 }, Case { 50, 50 } })
    {
        Texture_Trianlge texture;
        texture.setRadius (c.requested, false);
        EXPECT_EQ (texture.getRadius(), c.expected) << c.requested;
    }

    Texture_Trianlge texture;
    texture.setSize (100, 100, true);
    auto* pixels = texture.getImage();
    texture.setRadius (30, true);
    EXPECT_EQ (texture.getImage(), pixels);
    EXPECT_EQ (texture.getWidth(), 238);
}

TEST (TriangleTexture, AnImageWithMarginsIsDrawnCentredOnTheArea)
{
    Texture_Trianlge texture;
    texture.setColour (juce::Colours::white, false);
    texture.setSize (300, 200, true);

    ASSERT_NE (texture.getImage(), nullptr);
    EXPECT_EQ (texture.getImage()->getBounds(), juce::Rectangle<int> (0, 0, 438, 320));

    // Drawn at (0, 0), the image's top-left corner lands at (-69, -60): a target large enough
    // to hold the whole image, moved by (69, 60), shows the same pixels as the image itself.
    juce::Image target (juce::Image::ARGB, 438, 320, true);
    {
        juce::Graphics g (target);
        g.setOrigin (69, 60);
        texture.draw (g, 0, 0, false);
    }

    int compared = 0;

    for (int y = 0; y < 320; y += 7)
        for (int x = 0; x < 438; x += 5, ++compared)
            ASSERT_EQ (test::argbAt (target, x, y), test::argbAt (*texture.getImage(), x, y)) << x << ", " << y;

    EXPECT_GT (compared, 1000);
}

TEST (TriangleTexture, SizeSettersCountTheMargins)
{
    Texture_Trianlge texture;
    texture.setSize (300, 200, false);
    auto* pixels = texture.getImage();

    // The covered width never equals the recorded one, so each call writes it again.
    texture.setWidth (300, false);
    EXPECT_EQ (texture.getWidth(), 438);
    EXPECT_EQ (texture.getImage(), pixels);

    texture.setHeight (10, false);
    EXPECT_EQ (texture.getHeight(), 130);

    // The recorded size itself is no change.
    texture.setSize (438, 130, false);
    EXPECT_EQ (texture.getImage(), pixels);
}

TEST (TriangleTexture, PaintsTriangleOutlinesAtHalfAlphaAndNeverRepaintsOnDraw)
{
    Texture_Trianlge texture;
    texture.setColour (juce::Colours::white, false);
    texture.setSize (100, 100, true);

    const auto& image = *texture.getImage();
    int visible = 0, clear = 0;
    juce::uint8 maxAlpha = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto alpha = image.getPixelAt (x, y).getAlpha();
            (alpha > 0 ? visible : clear)++;
            maxAlpha = juce::jmax (maxAlpha, alpha);
        }

    EXPECT_GT (visible, 1000);
    EXPECT_GT (clear, visible);
    // Half-alpha strokes: even where two glyphs' edges overlap, never above 192.
    EXPECT_LE (maxAlpha, 192);

    // The colour only takes effect at the next repaint, which draw() never makes.
    texture.setColour (juce::Colours::red, true);
    juce::Image target (juce::Image::ARGB, 100, 100, true);
    juce::Graphics g (target);
    texture.draw (g, 0, 0, false);

    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ (target.getPixelAt (x, y).getRed(), target.getPixelAt (x, y).getGreen());
}

TEST (TriangleTexture, ScrollingMovesTheSourceWindowBySteps)
{
    // Drawing scrolled at phase p copies the image from a source offset; compare with a copy
    // of the image taken at the offset the directions give.
    Texture_Trianlge texture;
    texture.setColour (juce::Colours::white, false);
    texture.setSize (60, 60, true);

    const auto stepX = texture.getStepX();
    const auto stepY = texture.getStepY();
    ASSERT_NEAR (stepX, 34.641f, 1.0e-2f);
    ASSERT_NEAR (stepY, 60.0f, 1.0e-2f);

    struct Case { int direction; float phase; int sx, sy; };

    for (const auto c : { Case { 0, 0.0f, 17, 30 }, Case { 1, 0.5f, 34, 90 }, Case { 2, 1.0f, 51, 0 },
                          Case { 3, 0.0f, 69, 30 }, Case { 4, 1.0f, 34, 60 }, Case { 5, 0.5f, 51, 0 },
                          Case { 9, 0.5f, 0, 0 } })
    {
        juce::Image target (juce::Image::ARGB, 40, 40, true);
        {
            juce::Graphics g (target);
            texture.drawScrolled (g, c.phase, c.direction, 0, 0);
        }

        for (int y = 0; y < 40; y += 3)
            for (int x = 0; x < 40; x += 3)
                ASSERT_EQ (test::argbAt (target, x, y), test::argbAt (*texture.getImage(), x + c.sx, y + c.sy))
                    << "direction " << c.direction << " at " << x << ", " << y;
    }
}

} // namespace
} // namespace zuvi
