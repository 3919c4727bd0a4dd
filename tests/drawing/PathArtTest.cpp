/*
 * Checks the vector path art in three stages: the shape, colour and coverage of each piece, the
 * mark cut out of JUCE's splash logo, and the component that shows a piece and recolours it under
 * the mouse. Appearance is judged by rendering into images or component snapshots and reading
 * pixels back. The mouse test needs a real window, so a fixture opens one, sends events through
 * its peer and is skipped when there is no display; the other tests run without a window.
 */
#include "drawing/DrawableImage_Path_Art.h"
#include "drawing/SingleDrawblePathComponent.h"

#include "tests/support/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace zuvi
{
namespace
{

// Counts only pixels with alpha exactly 255, so antialiased edges and translucent fills add
// nothing.
int countOpaquePixels (const juce::Image& image)
{
    int count = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += image.getPixelAt (x, y).getAlpha() == 255 ? 1 : 0;

    return count;
}

TEST (PathArt, EveryPieceIsAFilledShapeOfItsOwn)
{
    // The aspect is path width over height, taken before any fitting; 0 switches that check off,
    // as for the framework mark.
    struct Case { const char* name; std::function<DrawableImage_Path*()> make; float aspect; };

    const Case cases[] = {
        { "box mark", []
          { return new DrawableImage_Path_LogoBoxMark_01(); },
          1.0f },
        { "box mark H", []
          { return new DrawableImage_Path_LogoBoxMark_H(); },
          2.38f },
        { "box mark V", []
          { return new DrawableImage_Path_LogoBoxMark_V(); },
          0.42f },
        { "mark 1", []
          { return new DrawableImage_Path_LogoMark_01(); },
          1.0f },
        { "mark 2", []
          { return new DrawableImage_Path_LogoMark_02(); },
          1.0f },
        { "mark 3", []
          { return new DrawableImage_Path_LogoMark_03(); },
          2.08f },
        { "mark 4", []
          { return new DrawableImage_Path_LogoMark_04(); },
          1.15f },
        { "title", []
          { return new DrawableImage_Path_LogoTitle_01(); },
          7.73f },
        { "title, type 3", []
          { return new DrawableImage_Path_LogoTitle_Type3(); },
          6.49f },
        { "framework mark", []
          { return new DrawableImage_Path_JuceLogo(); },
          0.0f },
        { "VST3 mark", []
          { return new DrawableImage_Path_VST3Logo(); },
          2.63f },
    };

    for (const auto& c : cases)
    {
        std::unique_ptr<DrawableImage_Path> art (c.make());
        const auto bounds = art->getPath().getBounds();

        ASSERT_FALSE (bounds.isEmpty()) << c.name;
        EXPECT_EQ (art->getColour().getARGB(), 0xFFFFE4C4u) << c.name;

        if (c.aspect > 0.0f)
        {
            EXPECT_NEAR (bounds.getWidth() / bounds.getHeight(), c.aspect, 0.02f) << c.name;
        }

        // Fitted into a square it covers some of it, never all of it.
        art->setSize (192, 192, true);
        juce::Image target (juce::Image::ARGB, 192, 192, true);
        {
            // The inner scope destroys the Graphics before the pixels are read, so no drawing is
            // still pending.
            juce::Graphics g (target);
            art->draw (g, 0, 0, false);
        }

        const auto covered = countOpaquePixels (target);
        // The bounds are 384 and 27648 of 36864 pixels: an art that draws nothing fails the first,
        // a filled square the second.
        EXPECT_GT (covered, 192 * 2) << c.name;
        EXPECT_LT (covered, 192 * 192 * 3 / 4) << c.name;
    }
}

TEST (PathArt, TheFrameworkMarkLeavesOutTheCardBehindIt)
{
    const auto mark = DrawableImage_Path_JuceLogo::createFrameworkMarkPath();
    const auto logoBounds = juce::JUCESplashScreen::getSplashScreenLogo()->getDrawableBounds();

    ASSERT_FALSE (mark.isEmpty());
    // Even-odd winding lets a subpath inside another cut a hole, which the open gap tested below
    // relies on.
    EXPECT_FALSE (mark.isUsingNonZeroWinding());

    // Without the card, the mark is smaller than the whole logo, and its corners are empty.
    EXPECT_LT (mark.getBounds().getWidth(), logoBounds.getWidth() - 10.0f);
    EXPECT_FALSE (mark.contains (logoBounds.getX() + 2.0f, logoBounds.getY() + 2.0f));

    // The emblem (a ring of 37.3 units from (4.9, 10.7)) is kept with its lettering beside it;
    // the ring is filled and the gap between ring and petals is open.
    EXPECT_NEAR (mark.getBounds().getX(), 4.943f, 0.01f);
    EXPECT_GT (mark.getBounds().getRight(), 100.0f);
    // Both points lie on the ring's vertical centre line, x = 4.943 + 18.665 = 23.608: 1 unit
    // below its top is still ring, 3.3 units below is already gap.
    EXPECT_TRUE (mark.contains (4.943f + 37.33f / 2.0f, 10.657f + 1.0f));
    EXPECT_FALSE (mark.contains (4.943f + 37.33f / 2.0f, 10.657f + 3.3f));
}

//==============================================================================
/** Shows a path component in a real window and drives the main mouse through the window's
    peer, so that the component sees the mouse over it and pressed. */
struct PathComponentInWindow  : public ::testing::Test
{
    // A skip here leaves the component null; GoogleTest then omits the test body but still calls
    // TearDown.
    void SetUp() override
    {
        if (! test::prepareDisplayForWindows())
            GTEST_SKIP() << "no display";

        juce::Path block;
        block.addRectangle (0.0f, 0.0f, 10.0f, 10.0f);
        auto* art = new DrawableImage_Path();
        art->setPath (block, false);

        component = std::make_unique<SingleDrawblePathComponent> (art);
        component->setBounds (100, 100, 40, 40);
        component->addToDesktop (0);
        component->setVisible (true);
        ASSERT_NE (component->getPeer(), nullptr);
        // The condition never holds, so the loop keeps running until the time limit, letting the
        // new window's pending messages be handled.
        test::runMessageLoopUntil ([] { return false; }, 50);
    }

    void TearDown() override
    {
        // Takes the pointer off with no button held while the peer still exists; after the reset
        // there would be nothing to send the event to.
        if (component != nullptr)
            moveMouse ({ -50.0f, -50.0f }, {});

        component.reset();
    }

    // The modifiers carry the button state: a left-button flag where there was none is a press,
    // and empty modifiers afterwards are a release. The component is itself the desktop window, so
    // its local coordinates serve as peer coordinates.
    void moveMouse (juce::Point<float> positionInPeer, juce::ModifierKeys modifiers)
    {
        // The mouse source reads the live pointer position, so the pointer itself moves too.
        juce::Desktop::setMousePosition (component->localPointToGlobal (positionInPeer).roundToInt());
        component->getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, positionInPeer,
                                                modifiers, juce::MouseInputSource::defaultPressure,
                                                juce::MouseInputSource::defaultOrientation,
                                                juce::Time::currentTimeMillis());
    }

    juce::Colour colourAtCentre()
    {
        // Each call paints a fresh snapshot, so the colour reflects the mouse state at that
        // moment; (20, 20) is the middle of the 40 x 40 component.
        return component->createComponentSnapshot (component->getLocalBounds()).getPixelAt (20, 20);
    }

    std::unique_ptr<SingleDrawblePathComponent> component;
};

TEST_F (PathComponentInWindow, WhiteThenRedUnderTheMouseThenLighterWhilePressed)
{
    EXPECT_EQ (component->getPathImage().getWidth(), 40);
    EXPECT_EQ (colourAtCentre().getARGB(), 0xFFFFFFFFu);

    moveMouse ({ 20.0f, 20.0f }, {});
    ASSERT_TRUE (component->isMouseOver());
    EXPECT_EQ (colourAtCentre().getARGB(), 0xFFFF0000u);

    const auto pressed = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    moveMouse ({ 20.0f, 20.0f }, pressed);
    ASSERT_TRUE (component->isMouseButtonDown());
    EXPECT_EQ (colourAtCentre().getARGB(), juce::Colour (0xFFFF0000).brighter (0.5f).getARGB());
    // Guards the check above: brightening leaves red at 255 but lifts green and blue from 0 to
    // about 85, so a press must differ from plain hover.
    EXPECT_NE (colourAtCentre().getARGB(), 0xFFFF0000u);

    // The release comes before the move away because JUCE keeps sending a drag to the component
    // where it began, even outside its bounds.
    moveMouse ({ 20.0f, 20.0f }, {});
    moveMouse ({ -50.0f, -50.0f }, {});
    EXPECT_FALSE (component->isMouseOver());
    EXPECT_EQ (colourAtCentre().getARGB(), 0xFFFFFFFFu);
}

TEST (SingleDrawblePath, ItsImageFollowsTheComponentsSizeAndCanBeReplaced)
{
    SingleDrawblePathComponent component (new DrawableImage_Path_LogoBoxMark_V());
    component.setSize (44, 20);
    EXPECT_EQ (component.getPathImage().getBounds(), juce::Rectangle<int> (0, 0, 44, 20));

    component.setPathImage (new DrawableImage_Path_LogoBoxMark_H());
    EXPECT_NE (dynamic_cast<DrawableImage_Path_LogoBoxMark_H*> (&component.getPathImage()), nullptr);
    // The replacement has taken on the component's 44 x 20 without another setSize call.
    EXPECT_EQ (component.getPathImage().getBounds(), juce::Rectangle<int> (0, 0, 44, 20));
    EXPECT_TRUE (component.getPathImage().isMarkedForRedraw());

    // The horizontal form, 44 x 20, shows its solid right-hand box in white.
    const auto image = component.createComponentSnapshot (component.getLocalBounds());
    EXPECT_EQ (image.getPixelAt (34, 10).getARGB(), 0xFFFFFFFFu);
    EXPECT_EQ (image.getPixelAt (22, 10).getAlpha(), 0);
}

} // namespace
} // namespace zuvi
