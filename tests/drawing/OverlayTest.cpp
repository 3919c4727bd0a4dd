#include "drawing/BlackbarComp.h"
#include "drawing/FontCache.h"
#include "drawing/MenuBarLogo.h"

#include "tests/support/GuiTestSupport.h"

#include <gtest/gtest.h>

namespace zuvi
{
namespace
{

/** A notification display that counts its refreshes. */
struct CountingNotification  : public NotificationText_Base
{
    void refresh() override     { ++refreshes; }
    int refreshes = 0;
};

TEST (NotificationText, KeepsTheNewestLinesFirstAndShowsTheNewest)
{
    CountingNotification text;
    EXPECT_EQ (text.getLines(), juce::StringArray ({ "", "", "" }));

    for (auto* line : { "A", "B", "C", "D" })
        text.showText (line);

    EXPECT_EQ (text.getLines(), juce::StringArray ({ "D", "C", "B" }));
    EXPECT_EQ (text.getVisibleText(), "D\n");
    EXPECT_EQ (text.refreshes, 4);
}

TEST (NotificationText, VisibleLinesNeverExceedTheCapacity)
{
    struct Case { int capacity, visible; int expectedCapacity, expectedVisible; int storedLines; };

    for (const auto c : { Case { 3, 5, 3, 3, 3 }, Case { 0, 1, 1, 1, 1 }, Case { -4, 2, 1, 1, 1 },
                          Case { 5, 2, 5, 2, 5 } })
    {
        CountingNotification text;
        text.setCapacity (c.capacity);
        text.setVisibleLines (c.visible);

        EXPECT_EQ (text.getCapacity(), c.expectedCapacity) << c.capacity << " / " << c.visible;
        EXPECT_EQ (text.getVisibleLines(), c.expectedVisible) << c.capacity << " / " << c.visible;
        EXPECT_EQ (text.getLines().size(), c.storedLines);
    }

    CountingNotification text;
    text.showText ("old");
    text.setVisibleLines (3);
    EXPECT_EQ (text.getVisibleText(), "old\n\n\n");

    // Shrinking the capacity clears the lines and takes the visible lines down with it.
    text.setCapacity (0);
    EXPECT_EQ (text.getLines(), juce::StringArray ({ "" }));
    EXPECT_EQ (text.getVisibleLines(), 1);
    EXPECT_EQ (text.getVisibleText(), "\n");
}

/** The horizontal extent of the pixels brighter than the background. */
juce::Range<int> inkExtent (const juce::Image& image)
{
    int left = image.getWidth(), right = -1;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getBrightness() > 0.5f)
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
            }

    return { left, right + 1 };
}

TEST (NotificationText, PaintsTheNewestLineCentred)
{
    NotificationText_Component text;
    text.textColour = juce::Colours::white;
    text.setBounds (0, 0, 300, 30);

    const auto snapshotOnBlack = [&text]
    {
        juce::Image image (juce::Image::ARGB, 300, 30, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        g.drawImageAt (text.createComponentSnapshot (text.getLocalBounds()), 0, 0);
        return image;
    };

    EXPECT_TRUE (inkExtent (snapshotOnBlack()).isEmpty());

    text.showText ("older line that is much longer");
    text.showText (juce::String (juce::CharPointer_UTF8 ("基本形")));
    const auto ink = inkExtent (snapshotOnBlack());

    ASSERT_FALSE (ink.isEmpty());
    EXPECT_LT (ink.getLength(), 80);      // only the newest, short line
    EXPECT_NEAR ((ink.getStart() + ink.getEnd()) / 2.0, 150.0, 3.0);

    clearFontCache();
}

TEST (MenuBar, LayoutFollowsTheArtsProportions)
{
    MenuBarLogo bar;

    // The layout factors rest on the widths of the title and box-mark art.
    EXPECT_NEAR (bar.titleItem.getPathImage().getPath().getBounds().getWidth(), 792.6f, 0.05f);
    EXPECT_NEAR (bar.boxMarkItem.getPathImage().getPath().getBounds().getWidth(), 88.9f, 0.05f);

    struct Case
    {
        int width;
        juce::Rectangle<int> title, language, boxMark, mark3, progression, notification;
    };

    const juce::Rectangle<int> none;

    // Slots of 44 (half the box mark) while the six fit left of the title; narrower bars share
    // the room left of the title between them; at 380 and below only the text and title remain.
    for (const auto& c : { Case { 1000, { 817, 6, 188, 18 }, { 0, 5, 44, 20 }, { 44, 5, 44, 20 }, { 176, 5, 44, 20 }, { 220, 5, 44, 20 }, { 264, 0, 553, 30 } },
                           Case { 647, { 464, 6, 188, 18 }, { 0, 5, 44, 20 }, { 44, 5, 44, 20 }, { 176, 5, 44, 20 }, { 220, 5, 44, 20 }, { 264, 0, 200, 30 } },
                           Case { 447, { 264, 6, 188, 18 }, { 0, 5, 44, 20 }, { 44, 5, 44, 20 }, { 176, 5, 44, 20 }, { 220, 5, 44, 20 }, { 264, 0, 0, 30 } },
                           Case { 446, { 263, 6, 188, 18 }, { 0, 5, 43, 20 }, { 43, 5, 43, 20 }, { 172, 5, 43, 20 }, { 215, 5, 43, 20 }, { 258, 0, 5, 30 } },
                           Case { 400, { 217, 6, 188, 18 }, { 0, 5, 36, 20 }, { 36, 5, 36, 20 }, { 144, 5, 36, 20 }, { 180, 5, 36, 20 }, { 216, 0, 1, 30 } },
                           Case { 381, { 198, 6, 188, 18 }, { 0, 5, 33, 20 }, { 33, 5, 33, 20 }, { 132, 5, 33, 20 }, { 165, 5, 33, 20 }, { 198, 0, 0, 30 } },
                           Case { 380, { 197, 6, 188, 18 }, none, none, none, none, { 0, 0, 197, 30 } },
                           Case { 200, { 17, 6, 188, 18 }, none, none, none, none, { 0, 0, 17, 30 } } })
    {
        bar.setBounds (0, 0, c.width, 30);

        EXPECT_EQ (bar.titleItem.getBounds(), c.title) << c.width;
        EXPECT_EQ (bar.titleItem.getRight(), c.width + 5) << c.width;
        EXPECT_EQ (bar.languageItem.getBounds(), c.language) << c.width;
        EXPECT_EQ (bar.boxMarkItem.getBounds(), c.boxMark) << c.width;
        EXPECT_EQ (bar.mark1Item.getX(), 2 * c.language.getWidth()) << c.width;
        EXPECT_EQ (bar.mark2Item.getX(), 3 * c.language.getWidth()) << c.width;
        EXPECT_EQ (bar.mark3Item.getBounds(), c.mark3) << c.width;
        EXPECT_EQ (bar.progressionItem.getBounds(), c.progression) << c.width;
        EXPECT_EQ (bar.notificationText.getBounds(), c.notification) << c.width;
    }
}

// Regression: bars 381 to 402 wide (the narrowest window is 400) started the title up to 22
// pixels inside mark 3, so a click on the end of mark 3 opened the information page, and
// gave the notification text a negative width.
TEST (MenuBar, AtEveryWidthTheTitleCoversNoItemAndTheTextFitsBetweenThem)
{
    MenuBarLogo bar;

    for (int width = 200; width <= 1000; ++width)
    {
        bar.setBounds (0, 0, width, 30);
        const auto title = bar.titleItem.getBounds();
        const auto text = bar.notificationText.getBounds();

        for (int i = 0; i < MenuBarLogo::numItems; ++i)
        {
            if (i != 4)
            {
                EXPECT_FALSE (bar.getItem (i).getBounds().intersects (title)) << "item " << i << " at " << width;
            }
        }

        // The text runs from the end of the items (or the bar's left edge) to the title: a
        // width clamped up from a negative one would leave its right edge past the title's left.
        EXPECT_EQ (text.getX(), bar.progressionItem.getRight()) << width;
        EXPECT_EQ (text.getRight(), title.getX()) << width;

        // Away from the mended band the title keeps its size and place: x = width - 183.
        if (width <= 380 || width >= 403)
        {
            EXPECT_EQ (title, juce::Rectangle<int> (width - 183, 6, 188, 18)) << width;
        }
    }
}

TEST (MenuBar, TheGradientRunsFromTopToBottomGreyAtAnyHeight)
{
    for (const auto height : { 30, 100 })
    {
        MenuBarLogo bar;
        bar.setBounds (0, 0, 647, height);
        const auto image = bar.createComponentSnapshot (bar.getLocalBounds());

        // x 300 lies in the (empty) notification area.
        EXPECT_TRUE (test::coloursMatch (image.getPixelAt (300, 0), juce::Colour (0xFF5B5B5B))) << height;
        EXPECT_TRUE (test::coloursMatch (image.getPixelAt (300, height - 1), juce::Colour (0xFF414141))) << height;
        EXPECT_EQ (image.getPixelAt (300, height / 2).getRed(), image.getPixelAt (300, height / 2).getBlue());
    }

    EXPECT_EQ (juce::Colour (0xFF808080).darker (0.4f).getARGB(), 0xFF5B5B5Bu);
    EXPECT_EQ (juce::Colour (0xFF808080).darker (0.4f).darker (0.4f).getARGB(), 0xFF414141u);
}

/** The bar fills its background row by row: pixel for pixel JUCE's own gradient fill, painted
    whole or through a clip that starts inside it, on an RGB or an ARGB image. */
TEST (MenuBar, ItsBackgroundIsJucesGradientPixelForPixel)
{
    const auto grey = juce::Colour (0xFF808080);

    for (const auto format : { juce::Image::RGB, juce::Image::ARGB })
    {
        for (const auto height : { 32, 100 })
        {
            for (const auto clip : { juce::Rectangle<int> (0, 0, 647, height), juce::Rectangle<int> (100, 7, 200, height / 2) })
            {
                SCOPED_TRACE (testing::Message() << "format " << (int) format << ", height " << height << ", clip " << clip.toString());
                MenuBarLogo bar;
                bar.setBounds (0, 0, 647, height);

                juce::Image painted (format, 647, height, true);
                juce::Image expected (format, 647, height, true);

                {
                    juce::Graphics g (painted);
                    g.reduceClipRegion (clip);
                    bar.paint (g);
                }

                {
                    juce::Graphics g (expected);
                    g.reduceClipRegion (clip);
                    g.setGradientFill (juce::ColourGradient (grey.darker (0.4f), 323.0f, 0.0f,
                                                             grey.darker (0.4f).darker (0.4f), 323.0f, (float) height, false));
                    g.fillAll();
                }

                EXPECT_EQ (test::countDifferingPixels (painted, expected), 0);
            }
        }
    }
}

TEST (MenuBar, ItemsAreWhiteGlyphsAndTheBarEmptiesTheFontCacheWhenDestroyed)
{
    {
        MenuBarLogo bar;
        bar.setBounds (0, 0, 647, 30);
        bar.notificationText.showText ("Default Mode");

        for (int i = 0; i < MenuBarLogo::numItems; ++i)
        {
            EXPECT_EQ (bar.getItem (i).getNormalColour().getARGB(), 0xFFFFFFFFu) << i;
            EXPECT_EQ (bar.getItem (i).getHoverColour().getARGB(), 0xFFFF0000u) << i;
            EXPECT_TRUE (bar.getItem (i).isVisible()) << i;
        }

        EXPECT_EQ (bar.notificationText.textColour.getARGB(), 0xFFFFFFFFu);

        // The box mark fills the height of its slot, centred; its middle note is drawn in white.
        const auto image = bar.createComponentSnapshot (bar.getLocalBounds());
        EXPECT_EQ (image.getPixelAt (bar.boxMarkItem.getBounds().getCentreX() - 1, 14).getARGB(), 0xFFFFFFFFu);

        EXPECT_GT (getNumCachedFonts(), 0u);
    }

    EXPECT_EQ (getNumCachedFonts(), 0u);
}

TEST (BlackBar, FillsItselfWithItsColour)
{
    BlackbarComp strip;
    strip.setBounds (0, 0, 20, 2);
    EXPECT_EQ (strip.getColour().getARGB(), 0xFF000000u);
    EXPECT_EQ (strip.createComponentSnapshot (strip.getLocalBounds()).getPixelAt (10, 1).getARGB(), 0xFF000000u);

    strip.colour = juce::Colours::orange;
    EXPECT_EQ (strip.createComponentSnapshot (strip.getLocalBounds()).getPixelAt (19, 0).getARGB(),
               juce::Colours::orange.getARGB());
}

} // namespace
} // namespace zuvi
