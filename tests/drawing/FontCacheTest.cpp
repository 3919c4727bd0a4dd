/*
 * Checks how fonts are named, cached and made, and then that the embedded typefaces can draw the
 * texts of the system. A request is family, height, style and kerning; the same four values give
 * back the same object until the cache is cleared. The glyph test at the end works on the
 * typefaces directly and needs no cache, so it stands outside the fixture.
 */
#include "drawing/FontCache.h"

#include <gtest/gtest.h>

namespace zuvi
{
namespace
{

// The cache outlives a single test, so it is emptied before and after each one. Otherwise the
// counts would depend on which tests ran earlier.
struct FontCacheTest  : public ::testing::Test
{
    void SetUp() override       { clearFontCache(); }
    void TearDown() override    { clearFontCache(); }
};

TEST_F (FontCacheTest, KeysNameFamilyHeightStyleAndKerning)
{
    struct Case { int family, height, style; float kerning; const char* key; };

    // Kerning is written with six decimals, so 0.1f appears as 0.100000, and values that agree to
    // that precision get the same key.
    for (const auto& c : { Case { 0, 14, 0, 0.0f, "M1T_14_PLAIN_0.000000" },
                           Case { 1, 12, 1, 0.1f, "GEAQ_12_BOLD_0.100000" },
                           Case { 2, 16, 0, 0.1f, "NTK_16_PLAIN_0.100000" },
                           Case { 0, 20, 2, -0.25f, "M1T_20_ITALIC_-0.250000" } })
    {
        EXPECT_EQ (getFontKey (c.family, c.height, c.style, c.kerning), c.key);
    }
}

TEST_F (FontCacheTest, EachCombinationIsMadeOnceAndReturnedAsTheSameObject)
{
    auto& first = getFont (0, 14, 0, 0.0f);
    auto& second = getFont (0, 14, 0, 0.0f);

    // Compares addresses, because two separately made fonts could also be equal.
    EXPECT_EQ (&first, &second);
    EXPECT_EQ (getNumCachedFonts(), 1u);

    getFont (0, 14, 1, 0.0f);
    getFont (0, 15, 0, 0.0f);
    getFont (0, 14, 0, 0.1f);
    // One font from before plus three that each differ from it in a single value: style, height or
    // kerning.
    EXPECT_EQ (getNumCachedFonts(), 4u);

    clearFontCache();
    EXPECT_EQ (getNumCachedFonts(), 0u);
    getFont (0, 14, 0, 0.0f);
    EXPECT_EQ (getNumCachedFonts(), 1u);
}

TEST_F (FontCacheTest, EmbeddedFamiliesUseTheirTypefacesWithHeightAndKerning)
{
    struct Case { int family, style; const char* familyName; };

    // Each embedded face is a family of its own, under a name no installed font has: Windows
    // finds a typeface made from memory by name, and an installed "M PLUS 1" lacks signs that
    // the subsets carry.
    for (const auto& c : { Case { 0, 0, "zuviChord2 M PLUS 1 Regular" }, Case { 0, 1, "zuviChord2 M PLUS 1 Bold" },
                           Case { 2, 0, "zuviChord2 Noto Sans CJK JP" },
                           Case { 2, 1, "zuviChord2 Noto Sans CJK JP Medium" } })
    {
        const auto typeface = getEmbeddedTypeface (c.family, c.style);
        ASSERT_NE (typeface, nullptr) << c.family << "/" << c.style;
        EXPECT_EQ (typeface->getName(), c.familyName);

        const auto& font = getFont (c.family, 18, c.style, 0.25f);
        // The font must hold the very typeface that getEmbeddedTypeface returns, not another one
        // with the same name.
        EXPECT_EQ (font.getTypefacePtr(), typeface);
        EXPECT_FLOAT_EQ (font.getHeight(), 18.0f);
        EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), 0.25f);
    }

    // One typeface per face, made once.
    EXPECT_EQ (getEmbeddedTypeface (0, 0), getEmbeddedTypeface (0, 0));
    // Family 1 has no embedded face, and family 2 has none for style 2, so callers must expect
    // null.
    EXPECT_EQ (getEmbeddedTypeface (1, 0), nullptr);
    EXPECT_EQ (getEmbeddedTypeface (2, 2), nullptr);
}

TEST_F (FontCacheTest, ItalicOfAnEmbeddedFamilyOrAnUnknownFamilyIsTheDefaultFont)
{
    for (const auto family : { 0, 2, 3, -1 })
    {
        // Families 0 and 2 are asked for style 2, which they lack; 3 and -1 are unknown in any
        // style and are asked for style 0.
        auto& font = getFont (family, 14, family >= 0 && family <= 2 ? 2 : 0, 0.0f);
        EXPECT_TRUE (font == juce::Font()) << family;
        // The fallback is cached like any other font: asking again gives the same object.
        EXPECT_EQ (&font, &getFont (family, 14, family >= 0 && family <= 2 ? 2 : 0, 0.0f)) << family;
    }
}

TEST_F (FontCacheTest, TheSystemFamilyIsCalibriWithItsHeightLimited)
{
    struct Case { int height, style; float expectedHeight; bool bold, italic; };

    // Heights are held between 0.1 and 10000, so 0 becomes 0.1 and 20000 becomes 10000. Style 1 is
    // bold and style 2 is italic.
    for (const auto c : { Case { 0, 0, 0.1f, false, false }, Case { 20, 1, 20.0f, true, false },
                          Case { 30, 2, 30.0f, false, true }, Case { 20000, 0, 10000.0f, false, false } })
    {
        const auto& font = getFont (1, c.height, c.style, 0.5f);
        // This is the name the font was asked for, so the check does not need Calibri to be
        // installed.
        EXPECT_EQ (font.getTypefaceName(), "Calibri");
        EXPECT_FLOAT_EQ (font.getHeight(), c.expectedHeight) << c.height;
        EXPECT_EQ (font.isBold(), c.bold);
        EXPECT_EQ (font.isItalic(), c.italic);
        EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), 0.5f);
    }
}

//==============================================================================
juce::StringArray readSystemTexts()
{
    juce::StringArray lines;
    // A file that cannot be read gives an empty string and so no texts, which the size check in
    // the test below catches.
    lines.addLines (juce::File (ZUVI_SOURCE_DIR).getChildFile ("resources/fonts/SystemTexts.txt").loadFileAsString());
    lines.removeEmptyStrings();

    juce::StringArray texts;

    // Lines that start with # are notes, so a text that itself begins with # cannot be listed in
    // the file.
    for (const auto& line : lines)
        if (! line.startsWith ("#"))
            texts.add (line);

    return texts;
}

/** True when the typeface draws the character with an outline of its own, rather than
    the box it shows for characters it lacks. */
bool hasOwnGlyph (juce::Typeface& typeface, juce::juce_wchar c, const juce::Path& missingGlyph)
{
    juce::Path outline;
    typeface.getOutlineForGlyph ((int) c, outline);
    // A space has an empty outline too and would count as missing, which is why the caller skips
    // whitespace.
    return ! outline.isEmpty() && outline != missingGlyph;
}

TEST (EmbeddedFonts, EveryTextOfTheSystemHasItsGlyphs)
{
    const auto texts = readSystemTexts();
    // Without enough texts the loops below would pass while checking next to nothing.
    ASSERT_GT (texts.size(), 50);
    // A known Japanese entry shows that the characters were decoded properly, which the number of
    // lines cannot tell.
    ASSERT_TRUE (texts.contains ("基本形"));

    auto allTexts = texts;
    allTexts.addArray ({ "Default Mode", "Circle Of Fifth Mode", "Analysis Mode 1",
                         "Analysis Mode 2", "Information", "-- Resizing --", "zuviChord 2",
                         "C# D#m7 F#maj7(b5) Add9 sus4 # 0123456789" });

    for (const auto family : { 0, 2 })
    {
        for (const auto style : { 0, 1 })
        {
            const auto typeface = getEmbeddedTypeface (family, style);
            ASSERT_NE (typeface, nullptr);

            // A private-use character is certainly not in the subset: it shows the missing-glyph box.
            juce::Path missingGlyph;
            typeface->getOutlineForGlyph (0xE000, missingGlyph);
            ASSERT_FALSE (missingGlyph.isEmpty()) << "the check needs a visible missing-glyph box";
            // Shows that the check can fail at all: a character the subset lacks must be reported
            // as missing.
            ASSERT_FALSE (hasOwnGlyph (*typeface, 0x9B31, missingGlyph)) << "a character outside the subset";

            for (const auto& text : allTexts)
            {
                // Steps by whole characters and not bytes, so a Japanese sign is looked up as one
                // code.
                for (auto t = text.getCharPointer(); ! t.isEmpty(); ++t)
                {
                    const auto c = *t;

                    if (! juce::CharacterFunctions::isWhitespace (c))
                    {
                        EXPECT_TRUE (hasOwnGlyph (*typeface, c, missingGlyph))
                            << "family " << family << " style " << style << ": " << juce::String::charToString (c) << " in " << text;
                    }
                }

                // And the whole text renders.
                juce::Image image (juce::Image::ARGB, 400, 40, true);
                juce::Graphics g (image);
                g.setColour (juce::Colours::white);
                // At height 24 with the baseline at y 30, the text fits the 40 rows with room
                // below for descenders.
                g.setFont (juce::Font (typeface).withHeight (24.0f));
                g.drawSingleLineText (text, 2, 30);

                // Counts pixels more than half opaque, so faint antialiased edges do not pass as
                // text. A text wider than 400 pixels is cut off, which does no harm since one such
                // pixel is enough.
                int ink = 0;

                for (int y = 0; y < image.getHeight(); ++y)
                    for (int x = 0; x < image.getWidth(); ++x)
                        ink += image.getPixelAt (x, y).getAlpha() > 128 ? 1 : 0;

                EXPECT_GT (ink, 0) << text;
            }
        }
    }
}

} // namespace
} // namespace zuvi
