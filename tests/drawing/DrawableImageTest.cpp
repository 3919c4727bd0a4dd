/*
 * Draws cached images into small ARGB targets and reads single pixels back to check what is
 * painted, when it is painted and where it lands. Most tests set some content, give the image a
 * size so that it gets pixels, draw it, and then look at colours, paint counts and the redraw
 * flag. Passing false to setPath or setColour leaves the flag alone, so those tests depend on a
 * mark from another call or check that none happened. The transform tests map points and
 * rectangles by hand-worked numbers, and the tiling tests inspect how copies of one image meet.
 */
#include "drawing/DrawableImage_FunctionalImage.h"
#include "drawing/DrawableImage_Path.h"

#include "tests/support/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zuvi
{
namespace
{

/** A path image that counts how often it paints. */
class CountingPathImage  : public DrawableImage_Path
{
public:
    // Counts first and then lets the base class paint, so the pixel checks see the same content as
    // with a plain path image.
    void paintImage() override
    {
        ++paints;
        DrawableImage_Path::paintImage();
    }

    int paints = 0;
};

juce::Path square (float size)
{
    juce::Path p;
    p.addRectangle (0.0f, 0.0f, size, size);
    return p;
}

// The target starts cleared, so a pixel that the image leaves alone reads back as 0. The last
// argument of draw is false to get the image's own colours rather than use it as a mask.
juce::Image drawOnto (DrawableImage_Bass& image, int width, int height)
{
    juce::Image target (juce::Image::ARGB, width, height, true);
    juce::Graphics g (target);
    image.draw (g, 0, 0, false);
    return target;
}

TEST (CachedImageRedrawRules, AFreshImageHasNoPixelsAndDrawsNothing)
{
    CountingPathImage image;
    image.setPath (square (10.0f), true);

    EXPECT_EQ (image.getImage(), nullptr);
    // A size is recorded before there are pixels, so non-empty bounds do not prove that there is
    // anything to draw; getImage() tells that.
    EXPECT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, 256, 256));

    const auto target = drawOnto (image, 8, 8);
    // With no pixels to paint into, draw skips paintImage even though a path has been set.
    EXPECT_EQ (image.paints, 0);
    EXPECT_EQ (test::argbAt (target, 4, 4), 0u);

    // Sizing to the recorded 256 x 256 is no change, so there are still no pixels.
    image.setSize (256, 256, true);
    EXPECT_EQ (image.getImage(), nullptr);
}

TEST (CachedImageRedrawRules, TheFirstDrawPaintsAndLaterDrawsOnlyBlit)
{
    CountingPathImage image;
    image.setPath (square (10.0f), false);
    image.setSize (20, 20, true);

    ASSERT_NE (image.getImage(), nullptr);
    // The path was set with false, so this mark does not come from setPath.
    EXPECT_TRUE (image.isMarkedForRedraw());

    const auto first = drawOnto (image, 20, 20);
    EXPECT_EQ (image.paints, 1);
    EXPECT_FALSE (image.isMarkedForRedraw());
    // No colour was set, so this is the default fill. The 10 x 10 square is fitted to the 20 x 20
    // image, which puts the probe well inside it.
    EXPECT_EQ (test::argbAt (first, 10, 10), juce::Colours::bisque.getARGB());

    drawOnto (image, 20, 20);
    drawOnto (image, 20, 20);
    // Three draws so far, and only the first one painted.
    EXPECT_EQ (image.paints, 1);

    image.setColour (juce::Colours::red, true);
    const auto recoloured = drawOnto (image, 20, 20);
    EXPECT_EQ (image.paints, 2);
    EXPECT_EQ (test::argbAt (recoloured, 10, 10), 0xFFFF0000u);
}

TEST (CachedImageRedrawRules, SettingTheRecordedSizeChangesNotEvenTheFlag)
{
    CountingPathImage image;
    image.setSize (30, 40, true);
    // This draw clears the flag. Without it, the flag check at the end could not show that the
    // four calls leave the flag alone.
    drawOnto (image, 4, 4);
    auto* pixels = image.getImage();

    image.setSize (30, 40, true);
    // The position (5, 5) must not count as a change; only the 30 x 40 size is compared.
    image.setSize (juce::Rectangle<int> (5, 5, 30, 40), true);
    image.setWidth (30, true);
    image.setHeight (40, true);

    EXPECT_EQ (image.getImage(), pixels);
    EXPECT_FALSE (image.isMarkedForRedraw());
}

TEST (CachedImageRedrawRules, SizesBelowOneBecomeOne)
{
    struct Case { int w, h; };

    for (const auto c : { Case { 0, -5 }, Case { -100, 0 }, Case { 0, 0 } })
    {
        CountingPathImage image;
        image.setSize (c.w, c.h, true);
        // Stops the test here on a null image, because the next line dereferences it.
        ASSERT_NE (image.getImage(), nullptr);
        EXPECT_EQ (image.getImage()->getBounds(), juce::Rectangle<int> (0, 0, 1, 1)) << c.w << " x " << c.h;
    }

    // Each of these setters limits one side, so it takes both to bring the recorded 256 x 256 down
    // to 1 x 1.
    CountingPathImage image;
    image.setWidth (0, true);
    image.setHeight (-3, true);
    EXPECT_EQ (image.getImage()->getBounds(), juce::Rectangle<int> (0, 0, 1, 1));
}

TEST (CachedImageRedrawRules, AnUnmarkedPathChangeKeepsShowingTheOldContent)
{
    DrawableImage_Path image;
    image.setPath (square (20.0f), false);
    image.setSize (20, 20, true);
    drawOnto (image, 20, 20);

    // Two corner dots: fitted, they leave the centre empty.
    juce::Path dots;
    dots.addRectangle (0.0f, 0.0f, 1.0f, 1.0f);
    // Together the dots span 0 to 20 on both axes, the same bounds as the square, so the fit stays
    // the same and only the content differs.
    dots.addRectangle (19.0f, 19.0f, 1.0f, 1.0f);
    image.setPath (dots, false);

    EXPECT_EQ (test::argbAt (drawOnto (image, 20, 20), 10, 10), juce::Colours::bisque.getARGB());

    // Sets the colour the image already has, so the mark alone has an effect. The centre then
    // reads 0, which also shows that the old fill is cleared before the new path is painted.
    image.setColour (image.getColour(), true);
    EXPECT_EQ (test::argbAt (drawOnto (image, 20, 20), 10, 10), 0u);
}

TEST (PathImage, AWidePathIsFittedToTheWidthAndCentredVertically)
{
    DrawableImage_Path image;
    juce::Path wide;
    // The smaller scale wins: 100 / 200 = 0.5 for the width against 100 / 100 = 1 for the height.
    // That leaves 50 spare rows, split evenly above and below.
    wide.addRectangle (0.0f, 0.0f, 200.0f, 100.0f);
    image.setPath (wide, false);
    image.setColour (juce::Colours::white, false);
    image.setSize (100, 100, true);

    const auto target = drawOnto (image, 100, 100);

    // The path becomes 100 x 50, from y 25 to 75.
    struct Probe { int x, y; bool filled; };

    // The probes stay at least one pixel away from the fitted edges, so antialiasing there cannot
    // decide a result.
    for (const auto p : { Probe { 1, 50, true }, Probe { 98, 50, true }, Probe { 50, 26, true },
                          Probe { 50, 73, true }, Probe { 50, 23, false }, Probe { 50, 77, false },
                          Probe { 2, 2, false }, Probe { 97, 97, false } })
    {
        EXPECT_EQ (target.getPixelAt (p.x, p.y).getAlpha() == 255, p.filled) << p.x << ", " << p.y;
    }
}

TEST (PathImage, DrawnAsAMaskItTakesTheContextsColour)
{
    DrawableImage_Path image;
    image.setPath (square (4.0f), false);
    image.setSize (10, 10, true);

    juce::Image target (juce::Image::ARGB, 10, 10, true);
    {
        // The block ends the graphics context before the target's pixels are read.
        juce::Graphics g (target);
        g.setColour (juce::Colours::blue);
        // With true, the image's alpha acts as a stencil for the context's colour, so blue appears
        // and not the default fill.
        image.draw (g, 0, 0, true);
    }

    EXPECT_EQ (test::argbAt (target, 5, 5), 0xFF0000FFu);
}

TEST (FunctionalImage, TheFunctionDrawsOnlyWhenMarked)
{
    DrawableImage_FunctionalImage image;
    image.setSize (8, 6, true);

    // Without a function the image stays transparent.
    EXPECT_EQ (test::argbAt (drawOnto (image, 8, 6), 3, 3), 0u);

    int calls = 0;
    juce::Rectangle<int> seenSize;
    image.setColour (juce::Colours::green, false);
    // The function holds references to calls and seenSize, so both must stay alive for as long as
    // the image may still paint.
    image.setDrawFunction ([&] (juce::Graphics& g, DrawableImage_FunctionalImage* self)
    {
        ++calls;
        seenSize = self->getBounds();
        g.fillAll (self->getColour());
    });

    // The colour was set with false, so it is setDrawFunction that marks the image again after the
    // draw above.
    EXPECT_TRUE (image.isMarkedForRedraw());
    const auto target = drawOnto (image, 8, 6);
    drawOnto (image, 8, 6);

    EXPECT_EQ (calls, 1);
    EXPECT_EQ (seenSize, juce::Rectangle<int> (0, 0, 8, 6));
    // (7, 5) is the last pixel of an 8 x 6 image, so the fill reached the far corner.
    EXPECT_EQ (test::argbAt (target, 7, 5), juce::Colours::green.getARGB());
}

TEST (FunctionalImage, DrawnAtAnotherSizeTheFunctionPaintsACopyAtThatSize)
{
    // A one-pixel frame along the image's edges: resampled to another size it would blur and
    // miss the new edges; painted at that size it lies on them.
    std::vector<juce::Rectangle<int>> paintedSizes;
    DrawableImage_FunctionalImage image;
    image.setSize (10, 6, true);
    image.setColour (juce::Colours::red, false);
    const auto frameAlongTheEdges = [&] (juce::Graphics& g, DrawableImage_FunctionalImage* self)
    {
        paintedSizes.push_back (self->getBounds());
        g.setColour (self->getColour());
        g.drawRect (self->getBounds());
    };
    image.setDrawFunction (frameAlongTheEdges);

    // Each call draws on a new target at (2, 3), away from the origin, so neither an earlier draw
    // nor a lost offset can go unnoticed.
    const auto drawAt = [&image] (int w, int h)
    {
        juce::Image target (juce::Image::ARGB, 20, 20, true);
        juce::Graphics g (target);
        image.drawAtSize (g, 2, 3, w, h, false);
        return target;
    };

    struct Case
    {
        int w, h;
    };

    // The first case is the image's own size; the others change one side each, so both width and
    // height have to tell the copies apart.
    for (const auto& c : { Case { 10, 6 }, Case { 10, 9 }, Case { 13, 6 } })
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h));
        const auto target = drawAt (c.w, c.h);
        const auto red = juce::Colours::red.getARGB();

        // The frame's first and last pixels: at 10 x 9 these are (2, 3) and (11, 11).
        for (const auto& corner : { juce::Point<int> (2, 3), juce::Point<int> (2 + c.w - 1, 3 + c.h - 1) })
            EXPECT_EQ (test::argbAt (target, corner.x, corner.y), red);

        EXPECT_EQ (test::argbAt (target, 2 + c.w / 2, 3 + c.h / 2), 0u);
        // One pixel past the right edge, and then one below the bottom edge, must stay empty. A
        // frame that was drawn too large would show here.
        EXPECT_EQ (test::argbAt (target, 2 + c.w, 3 + c.h - 1), 0u);
        EXPECT_EQ (test::argbAt (target, 2 + c.w - 1, 3 + c.h), 0u);
    }

    EXPECT_EQ (paintedSizes, (std::vector<juce::Rectangle<int>> { { 0, 0, 10, 6 }, { 0, 0, 10, 9 }, { 0, 0, 13, 6 } }));

    // Kept: drawn again at any of these sizes, nothing is painted anew...
    for (const auto& c : { Case { 10, 9 }, Case { 10, 6 }, Case { 13, 6 } })
        drawAt (c.w, c.h);

    EXPECT_EQ (paintedSizes.size(), 3u);

    // ...until the image is marked: then every copy follows with the new content.
    image.setColour (juce::Colours::blue, true);

    for (const auto& c : { Case { 13, 6 }, Case { 10, 9 } })
        EXPECT_EQ (test::argbAt (drawAt (c.w, c.h), 2, 3), juce::Colours::blue.getARGB());

    // Three more paints for only two draws: the mark covers the image's own 10 x 6 pixels as well
    // as the two copies.
    EXPECT_EQ (paintedSizes.size(), 6u);
}

TEST (ImageTransform, PointsMapThroughRotationThenScaleThenTranslation)
{
    struct Case
    {
        float angle, rotationCentreX, rotationCentreY, scaleX, scaleY, scaleCentreX, scaleCentreY, dx, dy;
        juce::Point<float> in, expected;
    };

    // This is pi / 2, a quarter turn. With y pointing down it takes a point above the centre to
    // the right of it.
    const auto halfTurn = juce::MathConstants<float>::halfPi;

    // First case: (50, 0) turns about (50, 50) to (100, 50), doubles to (200, 100) and moves to
    // (210, 100). If the translation came before the scale, x would end at 220. In the third case
    // the scale centre stays fixed: 10 + 10 * 3 = 40 and 10 + 20 * 0.5 = 20.
    for (const auto& c : { Case { halfTurn, 50, 50, 2, 2, 0, 0, 10, 0, { 50, 0 }, { 210, 100 } },
                           Case { 0, 0, 0, 1, 1, 0, 0, 0, 0, { 7, -3 }, { 7, -3 } },
                           Case { 0, 0, 0, 3, 0.5f, 10, 10, 0, 0, { 20, 30 }, { 40, 20 } },
                           Case { halfTurn, 0, 0, 1, 1, 0, 0, 5, 5, { 1, 0 }, { 5, 6 } } })
    {
        DrawableImage_FunctionalImage image;
        image.setRotation (c.angle);
        image.setRotationCentre (c.rotationCentreX, c.rotationCentreY);
        image.setScale (c.scaleX, c.scaleY);
        image.setScaleCentre (c.scaleCentreX, c.scaleCentreY);
        image.setTranslation (c.dx, c.dy);

        const auto out = c.in.transformedBy (image.getTransform());
        // The tolerance is needed because pi / 2 is not exact as a float, so its cosine is not
        // quite zero.
        EXPECT_NEAR (out.x, c.expected.x, 1.0e-3f);
        EXPECT_NEAR (out.y, c.expected.y, 1.0e-3f);
    }
}

TEST (ImageTransform, TheTransformIsRebuiltOnlyAfterAChange)
{
    Matrix_Editable_Base matrix;
    matrix.setTranslation (3.0f, 4.0f);
    EXPECT_TRUE (matrix.transformDirty);
    EXPECT_EQ (matrix.getTransform().getTranslationX(), 3.0f);
    // Reading the transform rebuilds it and clears the flag, which lets the next check show that
    // setting equal values does not raise it again.
    EXPECT_FALSE (matrix.transformDirty);

    matrix.setTranslation (3.0f, 4.0f);
    EXPECT_FALSE (matrix.transformDirty);

    // A NaN never equals the stored value, so it always counts as a change.
    matrix.setRotation (std::nanf (""));
    EXPECT_TRUE (matrix.transformDirty);
    // Called only to clear the flag, so that the second NaN has to raise it by itself.
    matrix.getTransform();
    matrix.setRotation (std::nanf (""));
    EXPECT_TRUE (matrix.transformDirty);

    // Written directly, a parameter only counts once the owner sets the flag.
    Matrix_Editable_Base direct;
    // Builds the identity and clears the flag. The direct write below then goes unseen, and the
    // cached identity is returned until the flag is set.
    direct.getTransform();
    direct.scaleX = 2.0f;
    EXPECT_TRUE (direct.getTransform().isIdentity());
    direct.transformDirty = true;
    EXPECT_EQ (direct.getTransform().mat00, 2.0f);
}

TEST (ImageTransform, DrawAndDrawWithinPlaceTheImage)
{
    DrawableImage_FunctionalImage image;
    image.setSize (4, 4, true);
    image.setDrawFunction ([] (juce::Graphics& g, DrawableImage_FunctionalImage*) { g.fillAll (juce::Colours::white); });
    image.setTranslation (10.0f, 0.0f);

    juce::Image target (juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g (target);
        image.draw (g, 2, 3, false);
    }

    // The translation adds to the draw position: x runs from 2 + 10 = 12 to 15 and y from 3 to 6.
    // The probes are two opposite corners and the pixels just left and right of the image.
    EXPECT_EQ (target.getPixelAt (12, 3).getAlpha(), 255);
    EXPECT_EQ (target.getPixelAt (15, 6).getAlpha(), 255);
    EXPECT_EQ (target.getPixelAt (11, 3).getAlpha(), 0);
    EXPECT_EQ (target.getPixelAt (16, 3).getAlpha(), 0);

    juce::Image stretched (juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g (stretched);
        // The shift of 10 from the first half would otherwise move the stretched image too.
        image.setTranslation (0.0f, 0.0f);
        // The 4 x 4 image fills x 4 to 23 and y 4 to 11, with each axis scaled separately. If the
        // aspect ratio were kept it would be 8 x 8 and miss at least one of the two inner probes.
        image.drawWithin (g, 4, 4, 20, 8, false);
    }

    EXPECT_EQ (stretched.getPixelAt (5, 5).getAlpha(), 255);
    EXPECT_EQ (stretched.getPixelAt (22, 10).getAlpha(), 255);
    EXPECT_EQ (stretched.getPixelAt (25, 5).getAlpha(), 0);
    EXPECT_EQ (stretched.getPixelAt (5, 13).getAlpha(), 0);
}

TEST (TiledImage, TilesAbutWithoutTheFirstRowAndColumn)
{
    // A 4 x 4 tile whose first row and column are red and the rest white.
    DrawableImage_FunctionalImage tile;
    tile.setSize (4, 4, true);
    tile.setDrawFunction ([] (juce::Graphics& g, DrawableImage_FunctionalImage*)
    {
        g.fillAll (juce::Colours::white);
        g.setColour (juce::Colours::red);
        g.fillRect (0, 0, 4, 1);
        g.fillRect (0, 0, 1, 4);
    });

    // Only the white 3 x 3 part of the tile may show, even along the top and left edges. As 10 is
    // no multiple of 3, the last tiles are also cut off by the target.
    juce::Image target (juce::Image::ARGB, 10, 10, true);
    {
        juce::Graphics g (target);
        tile.drawTiled (g);
    }

    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ (test::argbAt (target, x, y), 0xFFFFFFFFu) << x << ", " << y;
}

TEST (TiledImage, AOnePixelImageTilesNothingAndReturns)
{
    DrawableImage_FunctionalImage tile;
    // The size becomes 1 x 1. Without its first row and column nothing is left of the tile, and a
    // step of 0 would never get across the target, so drawTiled has to return without drawing.
    tile.setSize (0, -5, true);
    tile.setDrawFunction ([] (juce::Graphics& g, DrawableImage_FunctionalImage*) { g.fillAll (juce::Colours::white); });

    juce::Image target (juce::Image::ARGB, 10, 10, true);
    juce::Graphics g (target);
    tile.drawTiled (g);

    EXPECT_EQ (test::argbAt (target, 0, 0), 0u);
}

} // namespace
} // namespace zuvi
