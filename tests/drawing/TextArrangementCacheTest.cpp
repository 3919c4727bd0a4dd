/*
 * Draws the same text twice, once by JUCE's own call and once through TextArrangementCache, and
 * compares the two images pixel by pixel. The cache is reached through static calls, so its
 * entries outlive a single drawing and are shared by all tests here; the fixture empties it around
 * each one by way of the font cache. Besides the pixels, the tests watch the number of kept
 * entries: a repeated drawing must add none, a changed argument must add one, and the number must
 * stay within the capacity.
 */
#include "drawing/TextArrangementCache.h"

#include "drawing/FontCache.h"

#include <gtest/gtest.h>

#include <functional>

namespace zuvi
{
namespace
{

// Clearing the font cache also empties the arrangement cache, as the last test checks. Without it
// the exact entry counts below would depend on which tests ran before.
struct TextArrangementCacheTest : public ::testing::Test
{
    void SetUp() override { clearFontCache(); }
    void TearDown() override { clearFontCache(); }
};

using Draw = std::function<void (juce::Graphics&)>;

// Each call paints a new image of the same size with the same colours, so two results can differ
// only through what draw does. The font is set before draw runs, because the drawing calls take it
// from the graphics context.
juce::Image paintWith (juce::Font font, const Draw& draw)
{
    juce::Image image (juce::Image::ARGB, 120, 60, true);
    juce::Graphics g (image);
    // compare() takes any pixel that is not white as a sign of drawn text, so the ground has to be
    // opaque white.
    g.fillAll (juce::Colours::white);
    g.setColour (juce::Colours::black);
    g.setFont (font);
    draw (g);
    return image;
}

/** The number of pixels that differ, and whether the text drew anything at all. */
struct Comparison
{
    int differing = 0;
    bool drewSomething = false;
};

// Walks the bounds of expected, so both images must have the same size, as those from paintWith
// do. drewSomething is judged on expected alone; when differing is 0 it holds for actual as well.
Comparison compare (const juce::Image& expected, const juce::Image& actual)
{
    Comparison result;

    for (int y = 0; y < expected.getHeight(); ++y)
    {
        for (int x = 0; x < expected.getWidth(); ++x)
        {
            const auto pixel = expected.getPixelAt (x, y);
            result.differing += pixel == actual.getPixelAt (x, y) ? 0 : 1;
            result.drewSomething = result.drewSomething || pixel != juce::Colours::white;
        }
    }

    return result;
}

/** One text, drawn both ways: by JUCE's own call and through the cache. */
struct TextCase
{
    enum Layout
    {
        fitted,
        singleLine
    };

    const char* name;
    juce::Font font;
    Layout layout;
    juce::String text;
    juce::Rectangle<float> area;   // whole pixels for fitted texts
    juce::Justification justification;
    // The line count and the scale matter to fitted texts, the ellipsis flag to single lines. Rows
    // for single lines still fill in 0 and 0.0f to reach the flag behind them.
    int maximumNumberOfLines = 0;
    float minimumHorizontalScale = 0.0f;
    bool useEllipsesIfTooBig = false;
    bool drawsSomething = true;

    void drawWithJuce (juce::Graphics& g) const
    {
        if (layout == fitted)
            g.drawFittedText (text, area.toNearestInt(), justification, maximumNumberOfLines, minimumHorizontalScale);
        else
            g.drawText (text, area, justification, useEllipsesIfTooBig);
    }

    void drawThroughCache (juce::Graphics& g) const
    {
        if (layout == fitted)
            TextArrangementCache::drawFittedText (g, text, area.toNearestInt(), justification, maximumNumberOfLines,
                                                  minimumHorizontalScale);
        else
            TextArrangementCache::drawText (g, text, area, justification, useEllipsesIfTooBig);
    }
};

std::vector<TextCase> cases()
{
    // The bytes are UTF-8 and need CharPointer_UTF8, since juce::String expects ASCII from a plain
    // char pointer.
    const juce::String chord ("CMaj7"), longText ("Circle Of Fifth Mode and more"),
        japanese (juce::CharPointer_UTF8 ("\xe3\x83\x8f\xe9\x95\xb7\xe8\xaa\xbf"));
    // The image is 120 pixels wide, so a text placed from x = 200 falls wholly outside the clip.
    const juce::Rectangle<float> cell (4, 6, 60, 40), narrow (2, 2, 40, 20), outside (200, 0, 40, 20);
    const auto centred = juce::Justification::centred, topRight = juce::Justification::topRight;

    // Some rows differ in a single argument. The two texts cut short share font, text, area and
    // justification, and only the ellipsis flag tells them apart, so it has to be part of the key.
    return {
        { "fitted, one line", getFont (0, 14, 1, 0.1f), TextCase::fitted, chord, cell, centred, 3 },
        { "fitted, wrapped onto lines", getFont (0, 14, 0, 0.0f), TextCase::fitted, longText, cell, centred, 3 },
        { "fitted, squeezed onto one line", getFont (0, 14, 0, 0.0f), TextCase::fitted, longText, narrow,
          juce::Justification::centredLeft, 1, 0.5f },
        { "fitted, Japanese in the embedded font", getFont (2, 16, 0, 0.1f), TextCase::fitted, japanese, cell, centred, 2 },
        { "one line at a fractional place", getFont (0, 18, 1, 0.1f), TextCase::singleLine, chord, { 3.5f, 4.25f, 70.0f, 30.0f }, centred, 0, 0.0f, true },
        { "one line, cut short with an ellipsis", getFont (0, 14, 0, 0.0f), TextCase::singleLine, longText, narrow,
          topRight, 0, 0.0f, true },
        { "one line, cut short without one", getFont (0, 14, 0, 0.0f), TextCase::singleLine, longText, narrow,
          topRight, 0, 0.0f, false },
        { "outside the clip", getFont (0, 14, 0, 0.0f), TextCase::singleLine, chord, outside, centred, 0, 0.0f, true, false },
        { "empty text", getFont (0, 14, 0, 0.0f), TextCase::fitted, {}, cell, centred, 3, 0.0f, false, false },
    };
}

TEST_F (TextArrangementCacheTest, DrawsEveryTextExactlyAsJuceDoesWhetherLaidOutAnewOrKept)
{
    const auto table = cases();

    // Twice through the table into one cache: the first pass lays each text out, the second
    // draws what was kept, and any argument that a key missed would draw another case's text.
    for (const auto pass : { "laid out", "kept" })
    {
        for (const auto& c : table)
        {
            SCOPED_TRACE (juce::String (c.name) + ", " + pass);
            const auto expected = paintWith (c.font, [&c] (auto& g)
                                             { c.drawWithJuce (g); });
            const auto result = compare (expected, paintWith (c.font, [&c] (auto& g)
                                                              { c.drawThroughCache (g); }));

            EXPECT_EQ (result.differing, 0);
            EXPECT_EQ (result.drewSomething, c.drawsSomething);
        }
    }

    // The two texts that draw nothing keep nothing.
    EXPECT_EQ (TextArrangementCache::size(), table.size() - 2);
}

TEST_F (TextArrangementCacheTest, AChangeOfFontTextOrPlaceLaysTheTextOutAnew)
{
    const juce::Rectangle<int> cell (4, 6, 60, 40);
    const auto centred = juce::Justification::centred;

    // Each row changes one thing against the row before it, so a new entry can be put down to that
    // one argument. The last row moves the cell to (34, 16) and keeps its size.
    const struct
    {
        const char* change;
        juce::Font font;
        juce::String text;
        juce::Rectangle<int> area;
    } steps[] = {
        { "first", getFont (0, 14, 0, 0.1f), "Maj", cell },
        { "text", getFont (0, 14, 0, 0.1f), "min", cell },
        { "font height", getFont (0, 20, 0, 0.1f), "min", cell },
        { "font style", getFont (0, 20, 1, 0.1f), "min", cell },
        { "font family", getFont (2, 20, 1, 0.1f), "min", cell },
        { "kerning", getFont (2, 20, 1, 0.3f), "min", cell },
        { "place", getFont (2, 20, 1, 0.3f), "min", cell.translated (30, 10) },
    };

    size_t expectedSize = 0;

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.change);
        const auto expected = paintWith (step.font, [&] (auto& g)
                                         { g.drawFittedText (step.text, step.area, centred, 3, 0.0f); });
        const auto cached = paintWith (step.font, [&] (auto& g)
                                       { TextArrangementCache::drawFittedText (g, step.text, step.area, centred, 3, 0.0f); });

        EXPECT_EQ (compare (expected, cached).differing, 0);
        // Earlier entries stay, so the size runs from 1 to 7 along with the steps. An argument
        // missing from the key would leave the size behind.
        EXPECT_EQ (TextArrangementCache::size(), ++expectedSize);
    }
}

TEST_F (TextArrangementCacheTest, StaysWithinItsCapacityAndEmptiesWithTheFontCache)
{
    juce::Image image (juce::Image::ARGB, 40, 20, true);
    juce::Graphics g (image);
    g.setFont (getFont (0, 12, 0, 0.0f));

    // The number itself is the text, so each round asks for an entry not seen before, ten more
    // than the capacity allows.
    for (size_t i = 0; i < TextArrangementCache::capacity + 10; ++i)
    {
        TextArrangementCache::drawText (g, juce::String ((int) i), image.getBounds(), juce::Justification::centred, false);
        ASSERT_LE (TextArrangementCache::size(), TextArrangementCache::capacity);
    }

    // A cache that kept nothing would also pass the limit above, and the check after clearing
    // would then show nothing.
    EXPECT_GT (TextArrangementCache::size(), 0u);

    clearFontCache();
    EXPECT_EQ (TextArrangementCache::size(), 0u);
}

}   // namespace
}   // namespace zuvi
