// The circle of fifths of a chord panel, driven as a user drives it: the wheel over the ring,
// left and right clicks on its bands, the key chosen on the main-key selector; and how it
// looks, read from its rendered pixels.

#include "editor/_zuviChord_CircleOfFifth.h"
#include "editor/_zuviChord_CurrentChordRootButton.h"
#include "editor/_zuviChord_CurrentMainKeyComp.h"
#include "editor/_zuviChord_PitchNameButton.h"
#include "harmony/PitchNames.h"

#include "tests/support/DefaultPanelTestSupport.h"
#include "tests/support/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace zuvi
{
namespace
{

using CircleOfFifth = ZuviChordComponent_Base::_zuviChord_CircleOfFifth;

/** How often a text was posted. */
int timesPosted (const test::NotificationRecorder& line, const juce::String& text)
{
    int n = 0;

    for (const auto& posted : line.getLines())
        if (posted == text)
            ++n;

    return n;
}

/** A panel with the circle and the controls it talks to: the main-key and chord-root
    selectors and the pitch-name strip. The circle fills a 200 x 200 square.
*/
class PanelWithCircle  : public ZuviChordComponent_Base
{
public:
    PanelWithCircle()
        : ZuviChordComponent_Base (nullptr, 7)
    {
        circle = setCircleControl (new CircleOfFifth (this, getCircleOfFifthsKeyNames(),
                                                      getCircleOfFifthsMinorKeyNames(), 12));
        circle->innerFactor = 0.37f;
        circle->setSplitFactor (0.45f);
        circle->fitToBounds = true;
        circle->hueStart = 0.0f;
        circle->hueRange = 360.0f;
        circle->brightness = 1.0f;
        addAndMakeVisible (circle);

        addAndMakeVisible (setMainKeySelector (new _zuviChord_CurrentMainKeyComp (this)));
        addAndMakeVisible (setChordRootSelector (new _zuviChord_CurrentChordRootButton (this)));
        addAndMakeVisible (setPitchNameControl (new _zuviChord_PitchNameButton (this, getPitchNameTable (false), 12)));
        setStandardLabels();
        setNotificationTarget (&lines);

        resizeThread.setJob ([this]
        {
            circle->setBounds (0, 0, 200, 200);
            getMainKeySelector()->setBounds (200, 0, 80, 30);
            getChordRootSelector()->setBounds (200, 30, 80, 30);
            getPitchNameControl()->setBounds (0, 200, 280, 30);
        });

        setSize (280, 230);
    }

    test::NotificationRecorder lines;
    CircleOfFifth* circle = nullptr;
};

juce::Point<float> polar (float degrees, float radius)
{
    const auto a = juce::degreesToRadians (degrees);
    return { 100.0f + radius * std::sin (a), 100.0f - radius * std::cos (a) };
}

using test::currentText;
using test::utf8;

struct CircleOfFifthControl  : public ::testing::Test
{
    juce::MouseEvent eventAt (juce::Point<float> p, juce::ModifierKeys mods = {})
    {
        return test::makeMouseEvent (*panel.circle, p, mods);
    }

    // Each action marks the notification line first (see NotificationRecorder).
    void wheel (juce::Point<float> p, float deltaY)
    {
        panel.lines.mark();
        panel.circle->mouseMove (eventAt (p));
        panel.circle->mouseWheelMove (eventAt (p), { 0.0f, deltaY, false, false, false });
    }

    void click (juce::Point<float> p, juce::ModifierKeys::Flags button)
    {
        panel.lines.mark();
        panel.circle->mouseMove (eventAt (p));
        panel.circle->mouseDown (eventAt (p, juce::ModifierKeys (button)));
        panel.circle->mouseUp (eventAt (p));
    }

    juce::StringArray top() const
    {
        auto* entry = panel.circle->getSegment (0)->entry;
        return { entry->text, entry->innerText };
    }

    juce::Image snapshot() const
    {
        return panel.circle->createComponentSnapshot (panel.circle->getLocalBounds());
    }

    PanelWithCircle panel;
    const juce::Point<float> onTheRing = polar (200.0f, 80.0f);
};


/** The number of pixels in a square around a point whose channels all lie in a range. */
int countPixels (const juce::Image& image, juce::Point<int> centre, int halfSide, int low, int high)
{
    int n = 0;

    for (int y = centre.y - halfSide; y <= centre.y + halfSide; ++y)
    {
        for (int x = centre.x - halfSide; x <= centre.x + halfSide; ++x)
        {
            const auto c = image.getPixelAt (x, y);

            if (c.getAlpha() == 255
                && juce::jmin (c.getRed(), c.getGreen(), c.getBlue()) >= low
                && juce::jmax (c.getRed(), c.getGreen(), c.getBlue()) <= high)
                ++n;
        }
    }

    return n;
}

//==============================================================================
TEST_F (CircleOfFifthControl, TheWheelTurnsTheRingAndSetsTheKeyAtTheTopEverywhere)
{
    struct Notch { float deltaY; const char* top; const char* topMinor; int key; };

    const Notch notches[] = {
        { -0.5f, "G",    "Em", 7 },     // down: the next key in fifths
        { +0.5f, "C",    "Am", 0 },
        { +0.5f, "F",    "Dm", 5 },     // up from C
        { +1.0f, "B♭",   "Gm", 10 },
        { -0.5f, "F",    "Dm", 5 },
        { -0.5f, "C",    "Am", 0 },
        { 0.0f,  "G",    "Em", 7 },     // no vertical movement counts as down
    };

    // The ring image is painted when the circle is first drawn, and again whenever it must be.
    const auto paintCircle = [&]
    { panel.circle->createComponentSnapshot (panel.circle->getLocalBounds()); };
    paintCircle();
    const auto ringBefore = panel.circle->getImage()->createCopy();

    for (const auto& notch : notches)
    {
        SCOPED_TRACE (utf8 (notch.top).toStdString());
        wheel (onTheRing, notch.deltaY);

        EXPECT_EQ (top(), juce::StringArray (utf8 (notch.top), notch.topMinor));
        EXPECT_EQ (panel.circle->getCurrentEntry()->text, utf8 (notch.top));
        EXPECT_EQ (panel.mainKey % 12, notch.key);
        EXPECT_EQ (currentText (panel.getMainKeySelector()), utf8 (notch.top));
        EXPECT_EQ (currentText (panel.getPitchNameControl()), getPitchName (notch.key, false));
        EXPECT_TRUE (panel.lines.wasPosted (" Main Root Key : " + getKeyName (notch.key)));
    }

    // The colours stay where they are: only the labels move.
    paintCircle();
    const auto& ringAfter = *panel.circle->getImage();

    for (const auto degrees : { -7.5f, 7.5f, 97.5f, 200.0f })
    {
        const auto p = polar (degrees, 85.0f).roundToInt();
        EXPECT_EQ (ringAfter.getPixelAt (p.x, p.y).getARGB(), ringBefore.getPixelAt (p.x, p.y).getARGB()) << degrees;
    }
}

TEST_F (CircleOfFifthControl, TheWheelOverTheHoleOrOutsideTheRingDoesNothing)
{
    for (const auto& p : { juce::Point<float> (100.0f, 100.0f), polar (30.0f, 20.0f), juce::Point<float> (2.0f, 2.0f) })
        wheel (p, -0.5f);

    EXPECT_EQ (top(), juce::StringArray ("C", "Am"));
    EXPECT_EQ (panel.mainKey.load(), 0);
    EXPECT_EQ (currentText (panel.getMainKeySelector()), "C");
    EXPECT_EQ (panel.lines.count(), 0) << test::NotificationRecorder::describe (panel.lines.since (0));
}

TEST_F (CircleOfFifthControl, ALeftClickOnEitherBandMakesTheSegmentsKeyTheChordRoot)
{
    struct Click { int wheelSteps; float degrees; float radius; int root; const char* rootSelector; };

    const Click clicks[] = {
        { 0,  90.0f, 50.0f, 69, "A" },      // the inner band of "A" shows "F＃m": the root is still A
        { 0,  90.0f, 85.0f, 69, "A" },
        { 0, 210.0f, 85.0f, 61, "C＃" },     // "D♭" is chosen by its sharp name
        { 0, 330.0f, 45.0f, 65, "F" },
        { 1,   0.0f, 85.0f, 67, "G" },      // after a turn, the top is G
        { 0, 150.0f, 60.0f, 66, "F＃" },    // still turned: segment 5 shows the seventh key
    };

    for (const auto& c : clicks)
    {
        SCOPED_TRACE (juce::String (c.degrees).toStdString());

        for (int i = 0; i < c.wheelSteps; ++i)
            wheel (onTheRing, -0.5f);

        click (polar (c.degrees, c.radius), juce::ModifierKeys::leftButtonModifier);

        EXPECT_EQ (panel.chordRoot.load(), c.root);
        EXPECT_EQ (currentText (panel.getChordRootSelector()), utf8 (c.rootSelector));
        EXPECT_TRUE (panel.lines.postedStartingWith (" Chord Root : ").isNotEmpty())
            << test::NotificationRecorder::describe (panel.lines.postedSinceMark());
    }
}

TEST_F (CircleOfFifthControl, OtherButtonsAndClicksOffTheRingLeaveTheRootAlone)
{
    click (polar (90.0f, 85.0f), juce::ModifierKeys::middleButtonModifier);
    click ({ 100.0f, 100.0f }, juce::ModifierKeys::leftButtonModifier);
    click ({ 1.0f, 199.0f }, juce::ModifierKeys::leftButtonModifier);

    EXPECT_EQ (panel.chordRoot.load(), 60);
    EXPECT_EQ (panel.lines.count(), 0) << test::NotificationRecorder::describe (panel.lines.since (0));
    EXPECT_EQ (panel.circle->getStyles().getIndex(), 0);
}

TEST_F (CircleOfFifthControl, RightClicksCycleThroughTheStylesAndTogglePiecesAtTheLast)
{
    struct State { int clicks; int style; int pieces; float innerFactor; float splitFactor; bool grey; juce::uint32 text; };

    const State states[] = {
        { 1,  1,  2, 0.5f,  0.45f, false, 0xFF000000 },   // the first click applies style 1
        { 2,  2,  2, 0.5f,  0.0f,  false, 0xFF000000 },
        { 3,  3,  2, 0.37f, 0.45f, false, 0xFF000000 },
        { 11, 11, 2, 0.37f, 0.45f, true,  0xFFFFFFFF },
        { 12, 12, 1, 0.5f,  0.0f,  true,  0xFFFFFFFF },   // the last style halves the pieces
        { 13, 0,  1, 0.37f, 0.45f, false, 0xFF000000 },   // style 0 keeps that one piece
        { 24, 11, 1, 0.37f, 0.45f, true,  0xFFFFFFFF },
        { 25, 12, 2, 0.5f,  0.0f,  true,  0xFFFFFFFF },   // and the next round doubles them again
        { 26, 0,  2, 0.37f, 0.45f, false, 0xFF000000 },
    };

    int clicked = 0;

    for (const auto& state : states)
    {
        SCOPED_TRACE (state.clicks);

        while (clicked < state.clicks)
        {
            click (polar ((float) (clicked * 37 % 360), 85.0f), juce::ModifierKeys::rightButtonModifier);
            ++clicked;
        }

        const auto& circle = *panel.circle;
        EXPECT_EQ (circle.getStyles().getIndex(), state.style);
        EXPECT_EQ (circle.getStyles().getPieceCountToggle(), state.pieces);
        EXPECT_FLOAT_EQ (circle.outerFactor, 1.0f);
        EXPECT_FLOAT_EQ (circle.innerFactor, state.innerFactor);
        EXPECT_FLOAT_EQ (circle.innerRadius, state.innerFactor * 100.0f);
        EXPECT_EQ (circle.greyscale, state.grey);
        EXPECT_EQ (circle.textColour.getARGB(), state.text);

        for (int i = 0; i < 12; ++i)
        {
            const auto* segment = circle.getDoubleSegment (i);
            ASSERT_EQ (segment->getPieceCount(), state.pieces);
            ASSERT_FLOAT_EQ (segment->splitFactor, state.splitFactor);
            ASSERT_FLOAT_EQ (segment->innerRadius, state.innerFactor * 100.0f);
        }

        EXPECT_EQ (timesPosted (panel.lines, "Circle Of Fifth Style"), state.clicks);
    }

    // Styles only restyle: key and root stay.
    EXPECT_EQ (panel.chordRoot.load(), 60);
    EXPECT_EQ (panel.mainKey.load(), 0);
    EXPECT_EQ (top(), juce::StringArray ("C", "Am"));
}

TEST_F (CircleOfFifthControl, EachStyleColoursTheRingAsItSays)
{
    // The first piece of the top segment (hue = hueStart) and the first piece of the segment
    // at the bottom (hue = hueStart + hueRange / 2).
    struct Look { int style; juce::uint32 top; juce::uint32 bottom; };

    const Look looks[] = {
        { 0,  0xFFFF4D4D, 0xFF4DFFFF },   // full hue circle, saturation 0.7
        { 3,  0xFFFF3333, 0xFFFF9933 },   // 60 degrees from red, saturation 0.8
        { 5,  0xFF33FF33, 0xFF33FF99 },   // from green
        { 7,  0xFF3333FF, 0xFF9933FF },   // from blue
        { 9,  0xFF777777, 0xFF999999 },   // the reds and oranges of style 3 in grey
        { 11, 0xFF333333, 0xFF333333 },   // dark grey
        { 12, 0xFF333333, 0xFF333333 },
    };

    int style = 0;

    for (const auto& look : looks)
    {
        while (style != look.style)
        {
            panel.circle->advanceStyle();
            style = panel.circle->getStyles().getIndex();
        }

        panel.circle->createComponentSnapshot (panel.circle->getLocalBounds());   // the ring is painted when drawn
        const auto& ring = *panel.circle->getImage();
        const auto top = polar (-7.5f, 90.0f).roundToInt();
        const auto bottom = polar (172.5f, 90.0f).roundToInt();

        EXPECT_TRUE (test::coloursMatch (ring.getPixelAt (top.x, top.y), juce::Colour (look.top)))
            << "style " << look.style << ": " << ring.getPixelAt (top.x, top.y).toDisplayString (true);
        EXPECT_TRUE (test::coloursMatch (ring.getPixelAt (bottom.x, bottom.y), juce::Colour (look.bottom)))
            << "style " << look.style << ": " << ring.getPixelAt (bottom.x, bottom.y).toDisplayString (true);
    }
}

TEST_F (CircleOfFifthControl, ChoosingAKeyOnTheMainKeySelectorTurnsTheRing)
{
    auto* selector = panel.getMainKeySelector();
    auto* slot = selector->getSlot (0);

    // Three notches up on the selector: C, F, B♭, E♭.
    for (int notch = 0; notch < 3; ++notch)
    {
        auto* entry = slot->getInfo();
        const auto before = selector->getIndex();
        entry->mouseWheelMove (test::makeMouseEvent (*slot, { 10.0f, 10.0f }), { 0.0f, 0.5f, false, false, false });
        ASSERT_NE (selector->getIndex(), before);
    }

    EXPECT_EQ (currentText (selector), utf8 ("E♭"));
    EXPECT_EQ (top(), juce::StringArray (utf8 ("E♭"), "Cm"));
    EXPECT_EQ (panel.circle->getIndex(), 9);
    EXPECT_EQ (panel.mainKey % 12, 3);
}

TEST_F (CircleOfFifthControl, TheSegmentUnderTheMouseIsOutlinedInWhite)
{
    // The outer band's inner edge of the top segment, at the split radius (37 + 63 x 0.45,
    // scaled by 199 / 200 to fit), between the two labels.
    const auto edgeY = (int) (100.0f - 65.35f * 0.995f);

    const auto whitenessAtEdge = [&]
    {
        const auto image = snapshot();
        const auto c = image.getPixelAt (100, edgeY);
        return juce::jmin (c.getRed(), c.getGreen(), c.getBlue());
    };

    panel.circle->mouseMove (eventAt (polar (120.0f, 85.0f)));
    EXPECT_LT (whitenessAtEdge(), 200);

    panel.circle->mouseMove (eventAt (polar (3.0f, 50.0f)));   // the inner band counts too
    EXPECT_GE (whitenessAtEdge(), 250);

    panel.circle->mouseExit (eventAt ({ -5.0f, -5.0f }));
    EXPECT_LT (whitenessAtEdge(), 200);
}

TEST_F (CircleOfFifthControl, LabelsTakeTheStylesTextColourAndTheCentreShowsTheKeyInWhite)
{
    const auto outerLabel = polar (90.0f, 82.0f).roundToInt();     // "A"
    const auto hole = juce::Point<int> (100, 100);
    const int black = 0, nearBlack = 60, nearWhite = 250, white = 255;

    auto image = snapshot();
    EXPECT_GT (countPixels (image, outerLabel, 8, black, nearBlack), 15);
    EXPECT_EQ (countPixels (image, outerLabel, 8, nearWhite, white), 0);
    EXPECT_GT (countPixels (image, hole, 25, nearWhite, white), 30);

    while (panel.circle->getStyles().getIndex() != 11)
        panel.circle->advanceStyle();

    image = snapshot();
    EXPECT_GT (countPixels (image, outerLabel, 8, nearWhite, white), 15);
    EXPECT_EQ (countPixels (image, outerLabel, 8, black, nearBlack - 20), 0);
    EXPECT_GT (countPixels (image, hole, 25, nearWhite, white), 30);

    // Without its centre function, the hole shows nothing.
    panel.circle->centreDrawFunction = nullptr;
    EXPECT_EQ (countPixels (snapshot(), hole, 25, nearWhite, white), 0);
}

TEST_F (CircleOfFifthControl, NeighbouringInnerLabelsDoNotRunIntoEachOther)
{
    // Inner labels are drawn at the inner band's own label height. No text may cross the
    // boundary between two segments within the inner band (37 to 65 from the centre).
    const auto image = snapshot();

    for (int i = 0; i < 12; ++i)
    {
        const auto boundary = 15.0f + 30.0f * (float) i;

        for (auto radius = 40.0f; radius <= 62.0f; radius += 0.5f)
        {
            const auto p = polar (boundary, radius * 0.995f).roundToInt();
            const auto c = image.getPixelAt (p.x, p.y);
            ASSERT_GT (juce::jmax (c.getRed(), c.getGreen(), c.getBlue()), 100)
                << "text on the boundary at " << boundary << " degrees, radius " << radius;
        }
    }
}

} // namespace
} // namespace zuvi
