/*
 * Paints a field of triangles by building ever larger tiles: one glyph, a pair of rows, a strip of
 * six rows, then the whole image. The radius determines the glyph bounds, and these give the
 * margins, the tile sizes and the scroll periods. The periods are set while the glyph is made, so
 * drawScrolled() needs a paint first.
 */
#include "drawing/Texture_Trianlge.h"

#include "drawing/Figure_Triangle.h"

namespace zuvi
{

namespace
{
    void blit (juce::Graphics& g, const juce::Image& source, int x, int y)
    {
        g.drawImageTransformed (source, juce::AffineTransform::translation ((float) x, (float) y), false);
    }
}

Texture_Trianlge::Texture_Trianlge()
{
    updateMargins();
}

juce::Rectangle<float> Texture_Trianlge::getGlyphBounds()
{
    const auto r = (float) radius;
    // Angles run clockwise from the top. With radius 20 the corners are about (20, 0), (37.3, 30)
    // and (2.7, 30), which gives bounds of about 34.6 by 30.
    const auto corner = [r] (float angle) { return juce::Point<float> (r + r * std::sin (angle), r - r * std::cos (angle)); };

    juce::Path outline;
    outline.addTriangle (corner (0.0f), corner (2.0943952f), corner (4.1887903f));
    return outline.getBounds();
}

void Texture_Trianlge::updateMargins()
{
    const auto glyph = getGlyphBounds();
    // Four glyph heights are two vertical periods, the farthest that drawScrolled() shifts its
    // source.
    const auto newMarginX = (int) (glyph.getWidth() * 4.0f);
    const auto newMarginY = (int) (glyph.getHeight() * 4.0f);

    if (newMarginX != marginX)
        marginX = newMarginX;

    if (newMarginY != marginY)
        marginY = newMarginY;
}

void Texture_Trianlge::setRadius (int newRadius, bool redrawNow)
{
    if (newRadius == radius)
        return;

    // Even at radius 4 a glyph is about 6.9 by 6 pixels, so the truncated steps in paintImage()
    // still advance.
    radius = juce::jlimit (4, 300, newRadius);
    updateMargins();

    if (redrawNow)
        redrawImage();
}

juce::Image Texture_Trianlge::createGlyph()
{
    const auto glyphBounds = getGlyphBounds();
    // The spare half leaves room for the outline and for the triangle's offset from the left edge:
    // at radius 20 it reaches x = 37.3, past its own width of 34.6.
    juce::Image glyph (pixelFormat,
                       juce::jmax (1, (int) (glyphBounds.getWidth() * 1.5f)),
                       juce::jmax (1, (int) (glyphBounds.getHeight() * 1.5f)),
                       true, juce::NativeImageType());

    Figure_Triangle<int> triangle;
    triangle.centre = { radius, radius };
    triangle.radius = (float) radius;
    triangle.rotation = 0.0f;
    triangle.rebuild();

    juce::Graphics g (glyph);
    g.setColour (colour.withAlpha (0.5f));

    if (fill)
        g.fillPath (triangle.toPath());

    triangle.stroke (g, 1.0f);

    stepX = glyphBounds.getWidth();
    // Every other row is shifted, so the pattern repeats vertically only after two rows.
    stepY = 2.0f * glyphBounds.getHeight();
    return glyph;
}

void Texture_Trianlge::paintImage()
{
    if (image == nullptr)
        return;

    const auto glyph = createGlyph();
    const auto glyphBounds = getGlyphBounds();
    const auto w = glyphBounds.getWidth();
    const auto h = glyphBounds.getHeight();
    const auto imageWidth = image->getWidth();
    const auto imageHeight = image->getHeight();

    // Two rows of glyphs, the second shifted left by half a glyph.
    juce::Image rowPair (pixelFormat, imageWidth, juce::jmax (1, (int) (3.0f * h)), true, juce::NativeImageType());
    {
        juce::Graphics g (rowPair);
        const auto halfGlyph = (int) (w * 0.5f);
        int row = 0;

        // The limit is below 2 because positions are truncated: with h = 31.5 the rows fall at 0
        // and 31, and the next value, 62, would still pass a limit of 63.
        for (int y = 0; (float) y < 1.9f * h; y = (int) ((float) y + h), ++row)
        {
            for (int x = halfGlyph; (float) x < (float) imageWidth + 2.0f * w; x = (int) ((float) x + w))
            {
                const auto glyphX = (row % 2 == 0) ? x : (int) std::ceil ((float) (x - halfGlyph));
                blit (g, glyph, glyphX, y);
            }
        }
    }

    // Three row pairs make a strip of six rows.
    juce::Image strip (pixelFormat, imageWidth, juce::jmax (1, (int) (7.0f * h)), true, juce::NativeImageType());
    {
        juce::Graphics g (strip);

        for (int y = 0; (float) y < 5.9f * h; y = (int) ((float) y + 2.0f * h))
            blit (g, rowPair, 0, y);
    }

    juce::Graphics g (*image);
    // Images are drawn with the context's opacity; the glyph already carries its half alpha.
    g.setColour (colour.withAlpha (1.0f));

    // Six rows are three whole periods, so each strip continues the alternation of the one above.
    const auto stripStep = juce::jmax (1, (int) (6.0f * h));

    for (int y = 0; (float) y <= (float) imageHeight + h; y += stripStep)
        blit (g, strip, 0, y);
}

} // namespace zuvi
