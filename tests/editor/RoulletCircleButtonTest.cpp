// The circular roulette on its own: where its segments lie and which band a point falls in,
// how the index turns the labels, how the ring is coloured, and how the mouse reaches the
// entry under it.

#include "editor/RoulletCircleButton_Double.h"

#include "tests/support/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <memory>

namespace zuvi
{
namespace
{

// The outer labels, clockwise in steps of a fifth. Their places matter: at index 0, entry i lies
// 30 x i degrees from the top, so "A" (3) is hit at 90 degrees and "Eb" (9) at 270. minors() is
// paired with this list by position, so the two have to be reordered together.
juce::StringArray keys()
{
    juce::StringArray result;

    for (auto* key : { "C", "G", "D", "A", "E", "B", "F#", "Db", "Ab", "Eb", "Bb", "F" })
        result.add (key);

    return result;
}

juce::StringArray minors()
{
    juce::StringArray result;

    for (auto* key : { "Am", "Em", "Bm", "F#m", "Dbm", "Abm", "Ebm", "Bbm", "Fm", "Cm", "Gm", "Dm" })
        result.add (key);

    return result;
}

/** A point at an angle (degrees, 0 up, clockwise) and radius around a centre. */
juce::Point<float> polar (juce::Point<float> centre, float degrees, float radius)
{
    // Screen y grows downwards, so up is minus cosine: with centre (100, 100) and radius 90, 0
    // degrees gives (100, 10) and 90 degrees gives (190, 100).
    const auto a = juce::degreesToRadians (degrees);
    return { centre.x + radius * std::sin (a), centre.y - radius * std::cos (a) };
}

/** Twelve two-band segments in a 200 x 200 square: R 100, inner radius 50, split at 75. */
struct CircleOf200  : public ::testing::Test
{
    void SetUp() override
    {
        circle = std::make_unique<RoulletCircleButton_Double> (keys(), minors(), 12);
        circle->setBounds (0, 0, 200, 200);
    }

    /** The segment and band of a point, as "index/outer", "index/inner" or "none". */
    juce::String whereIs (juce::Point<float> p)
    {
        // The search also rewrites the hover flags, so asking where a point lies changes the
        // circle's state.
        auto* segment = circle->findSegmentAt (p);

        if (segment == nullptr)
            return "none";

        // findSegmentAt() takes a point of the component, getBandAt() one of the unstretched ring,
        // so the point goes back through the inverse transform first. Without this a stretched
        // ring would report the wrong band: 100 left of the centre in a 300 x 200 circle is about
        // 67 on the ring, inside the split at 75.
        const auto onRing = p.transformedBy (circle->getRingTransform().inverted());
        const auto band = static_cast<One_CircleButton_Double*> (segment)->getBandAt (onRing);
        return juce::String (circle->segments.indexOf (segment)) + (band == One_CircleButton_Double::outerBand ? "/outer" : "/inner");
    }

    juce::StringArray topLabels() const
    {
        auto* top = circle->getSegment (0)->entry;
        return { top->text, top->innerText };
    }

    const juce::Point<float> centre { 100.0f, 100.0f };
    std::unique_ptr<RoulletCircleButton_Double> circle;
};

//==============================================================================
TEST_F (CircleOf200, LayoutGivesRadiiFromTheSmallerSideAndCentresSegmentZeroStraightUp)
{
    EXPECT_FLOAT_EQ (circle->outerRadius, 100.0f);
    EXPECT_FLOAT_EQ (circle->innerRadius, 50.0f);

    const auto step = juce::MathConstants<float>::twoPi / 12.0f;

    for (int i = 0; i < 12; ++i)
    {
        const auto* segment = circle->getSegment (i);
        // Half a step is taken off so that the middle of segment 0, not its edge, points up: it
        // runs from -15 to 15 degrees, segment 1 from 15 to 45.
        EXPECT_NEAR (segment->startAngle, (float) i * step - step / 2.0f, 1.0e-5f) << "segment " << i;
        EXPECT_NEAR (segment->sweep, step, 1.0e-5f);
        EXPECT_EQ (segment->centre, centre);
        EXPECT_FLOAT_EQ (segment->getSplitRadius(), 75.0f);
    }

    // A wide component takes its radii from its height.
    circle->setBounds (0, 0, 301, 120);
    // Half the smaller side, 120 / 2 = 60, and half of that again for the hole. The centre keeps
    // its half pixel, 301 / 2 = 150.5.
    EXPECT_FLOAT_EQ (circle->outerRadius, 60.0f);
    EXPECT_FLOAT_EQ (circle->innerRadius, 30.0f);
    EXPECT_EQ (circle->getSegment (0)->centre, juce::Point<float> (150.5f, 60.0f));
}

TEST_F (CircleOf200, PointsFallInTheSegmentAndBandAroundThem)
{
    struct Case { float degrees; float radius; const char* expected; };

    // The points keep at least one degree or two pixels away from the boundaries, so rounding in
    // sine and cosine can't tip them over. Radius 0 is the centre itself, where the angle means
    // nothing and the radius alone must rule the point out.
    const Case cases[] = {
        { 0.0f,    90.0f, "0/outer" },
        { 0.0f,    60.0f, "0/inner" },
        { 30.0f,   90.0f, "1/outer" },
        { 90.0f,   60.0f, "3/inner" },
        { 180.0f,  80.0f, "6/outer" },
        { 330.0f,  60.0f, "11/inner" },
        { 14.0f,   90.0f, "0/outer" },    // either side of the boundary at 15 degrees
        { 16.0f,   90.0f, "1/outer" },
        { 344.0f,  60.0f, "11/inner" },   // either side of the boundary at 345 degrees
        { 346.0f,  60.0f, "0/inner" },
        { 0.0f,    73.0f, "0/inner" },    // either side of the split at 75
        { 0.0f,    77.0f, "0/outer" },
        { 0.0f,    45.0f, "none" },       // the centre hole
        { 200.0f,   0.0f, "none" },
        { 45.0f,  104.0f, "none" },       // outside the ring
    };

    for (const auto& c : cases)
        EXPECT_EQ (whereIs (polar (centre, c.degrees, c.radius)), juce::String (c.expected))
            << c.degrees << " degrees, radius " << c.radius;
}

TEST_F (CircleOf200, TheHitTestSetsTheHoverFlagOfTheSegmentUnderThePointOnly)
{
    circle->findSegmentAt (polar (centre, 60.0f, 90.0f));

    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (circle->getSegment (i)->hover, i == 2) << "segment " << i;

    // A point in the hole hits no segment and must still clear the flag set by the search before
    // it.
    circle->findSegmentAt ({ 100.0f, 100.0f });

    for (int i = 0; i < 12; ++i)
        EXPECT_FALSE (circle->getSegment (i)->hover) << "segment " << i;
}

TEST_F (CircleOf200, AStretchedRingIsHitWhereItIsDrawn)
{
    // 300 x 200 fitted: the ring is drawn 299 wide, so a point 140 right of the centre still
    // lies on the segment at 90 degrees, and one 96 above the centre on segment 0.
    circle->fitToBounds = true;
    circle->setBounds (0, 0, 300, 200);

    // The width is stretched by about 299 / 200 = 1.5, the height hardly at all. So 140 to the
    // right is about 94 on the ring, in the outer band, though it would miss an unstretched ring
    // of radius 100. 100 to the left is about 67, in the inner band, and 101 down is still
    // outside.
    const juce::Point<float> middle { 150.0f, 100.0f };

    EXPECT_EQ (whereIs (middle + juce::Point<float> (140.0f, 0.0f)), "3/outer");
    EXPECT_EQ (whereIs (middle + juce::Point<float> (-100.0f, 0.0f)), "9/inner");
    EXPECT_EQ (whereIs (middle + juce::Point<float> (0.0f, -96.0f)), "0/outer");
    EXPECT_EQ (whereIs (middle + juce::Point<float> (0.0f, 101.0f)), "none");
}

TEST_F (CircleOf200, PiecesAreLimitedAndCutBothBandsAtTheSameAngles)
{
    struct Case { int requested; int expected; };

    // Requests are held between 1 and 10, so a segment keeps at least one piece even for 0 or a
    // negative count. Both bands must end up with the same number, because piece k of one lies
    // beside piece k of the other.
    for (const auto& c : { Case { 0, 1 }, Case { 1, 1 }, Case { 3, 3 }, Case { 10, 10 }, Case { 11, 10 }, Case { -4, 1 } })
    {
        circle->setPieceCount (c.requested);

        for (int i = 0; i < 12; ++i)
        {
            auto* segment = circle->getDoubleSegment (i);
            ASSERT_EQ (segment->getPieceCount(), c.expected);
            ASSERT_EQ ((int) segment->pieces.size(), c.expected);
            ASSERT_EQ ((int) segment->innerPieces.size(), c.expected);
        }
    }

    circle->setPieceCount (3);
    const auto* segment = circle->getDoubleSegment (4);

    for (int k = 0; k < 3; ++k)
    {
        // Segment 4 starts at 105 degrees and spans 30, so its three pieces run 105 to 115, 115 to
        // 125 and 125 to 135. setPieceCount() has rebuilt them itself; no redraw is needed before
        // reading them.
        const auto from = segment->startAngle + segment->sweep * (float) k / 3.0f;
        const auto to = segment->startAngle + segment->sweep * (float) (k + 1) / 3.0f;

        // outline: inner start, outer start, outer end, inner end
        const auto& outer = segment->pieces[(size_t) k].vertices;
        const auto& inner = segment->innerPieces[(size_t) k].vertices;
        ASSERT_EQ (outer.size(), 4u);
        EXPECT_LT (outer[1].getDistanceFrom (segment->pointAt (100.0f, from)), 0.01f) << "piece " << k;
        EXPECT_LT (outer[2].getDistanceFrom (segment->pointAt (100.0f, to)), 0.01f);
        EXPECT_LT (outer[0].getDistanceFrom (segment->pointAt (75.0f, from)), 0.01f);
        EXPECT_LT (inner[1].getDistanceFrom (segment->pointAt (75.0f, from)), 0.01f);
        EXPECT_LT (inner[3].getDistanceFrom (segment->pointAt (50.0f, to)), 0.01f);
    }
}

TEST_F (CircleOf200, LabelsSitHalfwayAcrossTheirBandsAtTheMiddleAngle)
{
    circle->setSplitFactor (0.45f);   // split at 50 + 50 x 0.45 = 72.5

    for (int i = 0; i < 12; ++i)
    {
        const auto* segment = circle->getDoubleSegment (i);
        const auto middle = (float) i * 30.0f;

        // Outer band: (72.5 + 100) / 2 = 86.25. Inner band: (50 + 72.5) / 2 = 61.25. Moving the
        // split therefore moves both labels.
        EXPECT_LT (segment->labelAnchor.getDistanceFrom (polar (centre, middle, 86.25f)), 0.01f) << "segment " << i;
        EXPECT_LT (segment->innerLabelAnchor.getDistanceFrom (polar (centre, middle, 61.25f)), 0.01f);

        // 0.55 of the chord between neighbouring anchors, 2 x 86.25 x sin 15 = 44.6
        EXPECT_NEAR (segment->labelFontHeight, 0.55 * 44.6, 1.0);
        EXPECT_EQ (segment->innerLabelFontHeight, segment->labelFontHeight / 2);
    }
}

TEST_F (CircleOf200, StepsWrapOnceAndLabelsTurnWithTheIndex)
{
    struct Step { int delta; int expectedIndex; const char* top; const char* topInner; };

    // The rows build on one another: each delta starts from the index the row before left.
    // Wrapping adds or takes off twelve a single time and a limit follows, so 11 + 25 = 36 becomes
    // 24 and then 11, where a full modulo would give 0.
    const Step steps[] = {
        { +1,  1, "G",  "Em" },
        { -1,  0, "C",  "Am" },
        { -1, 11, "F",  "Dm" },    // below 0 to the last entry
        { +2,  1, "G",  "Em" },    // 13 wraps once to 1
        { +10, 11, "F", "Dm" },
        { +25, 11, "F", "Dm" },    // 36 wraps once to 24, then is held at the last entry
    };

    for (const auto& step : steps)
    {
        circle->stepIndex (step.delta);
        EXPECT_EQ (circle->getIndex(), step.expectedIndex) << "delta " << step.delta;
        EXPECT_EQ (topLabels(), juce::StringArray (step.top, step.topInner));
        EXPECT_EQ (circle->getCurrentEntry()->text, step.top);

        // every segment i shows entry index + i, and the entry points back at it
        for (int i = 0; i < 12; ++i)
        {
            // The modulo carries on from the last entry to the first: at index 11, segment 1 shows
            // entry 0. Both links are checked because they are two separate pointers that a turn
            // must change together.
            auto* entry = circle->getEntry ((step.expectedIndex + i) % 12);
            ASSERT_EQ (circle->getSegment (i)->entry, entry);
            ASSERT_EQ (entry->segment, circle->getSegment (i));
        }
    }
}

TEST_F (CircleOf200, SelectingALabelTurnsItToTheTop)
{
    struct Case { const char* label; int expectedIndex; };

    for (const auto& c : { Case { "Eb", 9 }, Case { "G", 1 }, Case { "F", 11 }, Case { "H", 0 }, Case { "Cm", 0 } })
    {
        // Moves away from the expected index first, so that 0 for an unknown label comes from the
        // selection and isn't a leftover. "H" is no label at all, and "Cm" is an inner text, which
        // the search passes over; both fall back to entry 0.
        circle->stepIndex (5);
        circle->selectLabel (c.label, true);
        EXPECT_EQ (circle->getIndex(), c.expectedIndex) << c.label;
        EXPECT_EQ (circle->getSegment (0)->entry, circle->getEntry (c.expectedIndex));
    }

    // without reassigning, the segments keep what they showed
    circle->selectLabel ("D", false);
    EXPECT_EQ (circle->getIndex(), 2);
    EXPECT_EQ (circle->getSegment (0)->entry->text, "C");

    // a repeated label selects its last occurrence
    RoulletCircleButton repeated ({ "X", "Y", "X", "Z" }, 4);
    repeated.selectLabel ("X", true);
    EXPECT_EQ (repeated.getIndex(), 2);
}

TEST (RoulletCircleButtonEntries, FewerLabelsThanSegmentsRepeatAndHuesSpreadOverTheLabels)
{
    // There is an entry for each segment, not for each label, and the labels start over when they
    // run out: entry 3 is "A" again, and the single inner label serves all five.
    RoulletCircleButton_Double circle ({ "A", "B", "C" }, { "a" }, 5);

    ASSERT_EQ (circle.getNumEntries(), 5);

    const char* texts[] = { "A", "B", "C", "A", "B" };

    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (circle.getEntry (i)->text, texts[i]);
        EXPECT_EQ (circle.getEntry (i)->innerText, "a");
        // The step is 120 degrees divided by the number of labels, 3, not of segments, and it runs
        // on when the labels repeat: 30, 70, 110, 150, 190. The two entries named "A" thus have
        // hues 30 and 150.
        EXPECT_FLOAT_EQ (circle.getEntry (i)->hue, 120.0f / 3.0f * (float) i + 30.0f);
    }
}

//==============================================================================
TEST_F (CircleOf200, TheRingImageIsColouredByPositionPieceByPiece)
{
    struct Case { bool greyscale; int step; };

    // The second case turns the labels by one and expects the same colours, because a colour
    // belongs to the position on the ring and not to the entry. The index stays at 1 for the
    // greyscale case.
    for (const auto& c : { Case { false, 0 }, Case { false, 1 }, Case { true, 0 } })
    {
        circle->greyscale = c.greyscale;
        circle->stepIndex (c.step);
        circle->redrawImage();
        const auto& ring = *circle->getImage();

        for (int i = 0; i < 12; ++i)
        {
            for (int k = 0; k < 2; ++k)
            {
                // each piece spans 15 degrees; look at its middle, in both bands
                const auto degrees = (float) i * 30.0f - 15.0f + 7.5f + 15.0f * (float) k;
                // The hue rises by 10 degrees a segment and by 5 from a segment's first piece to
                // its second: segment 0 has 30 and 35, segment 11 has 140 and 145. The band plays
                // no part.
                auto expected = makePanelColour (30.0f + 10.0f * (float) i + 5.0f * (float) k, 0.7f, 0.8f);

                if (c.greyscale)
                {
                    const auto grey = (juce::uint8) (((int) expected.getRed() + expected.getGreen() + expected.getBlue()) / 3);
                    expected = juce::Colour (grey, grey, grey);
                }

                for (const auto radius : { 88.0f, 62.0f })
                {
                    const auto p = polar (centre, degrees, radius).roundToInt();
                    EXPECT_TRUE (test::coloursMatch (ring.getPixelAt (p.x, p.y), expected))
                        << "segment " << i << " piece " << k << " radius " << radius << " greyscale " << c.greyscale
                        << ": " << ring.getPixelAt (p.x, p.y).toDisplayString (true) << " instead of "
                        << expected.toDisplayString (true);
                }
            }
        }

        // the hole and the corners stay transparent
        EXPECT_EQ (ring.getPixelAt (100, 100).getAlpha(), 0);
        EXPECT_EQ (ring.getPixelAt (3, 3).getAlpha(), 0);
    }
}

/** The ring, its labels and outlines are kept as one image (the face) and copied on each paint.
    The circle painted that way must look as the ring drawn straight onto the panel through its
    transform, in every state that changes the face: were the face out of date, whole labels or
    segments would differ. */
TEST_F (CircleOf200, TheKeptFaceLooksAsTheRingDrawnStraightOntoThePanel)
{
    const auto background = juce::Colour (0xFF404040);

    const auto paintedByTheCircle = [&]
    {
        juce::Image image (juce::Image::ARGB, circle->getWidth(), circle->getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (background);
        circle->paintEntireComponent (g, true);
        return image;
    };

    const auto drawnStraight = [&]
    {
        juce::Image image (juce::Image::ARGB, circle->getWidth(), circle->getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (background);
        g.addTransform (circle->getRingTransform());
        static_cast<DrawableImage_Bass&> (*circle).draw (g, 0, 0, false);
        g.setColour (juce::Colours::black);

        for (auto* segment : circle->segments)
            if (segment->entry != nullptr)
                segment->entry->paint (g);

        // Highlights come in a pass of their own after the labels, so the label of a later segment
        // can't cover one.
        for (auto* segment : circle->segments)
            if (segment->hover && segment->entry != nullptr)
                segment->entry->drawHighlight (g);

        return image;
    };

    struct Step
    {
        const char* what;
        std::function<void()> change;
    };

    // The states add up: the arc at the end is drawn on a small, grey, one-piece ring with white
    // labels, so reordering the steps changes what the later ones test. Where a step is a bare
    // stepIndex() or setBounds(), that call has to bring the face up to date itself; a changed
    // field is followed by redrawImage() or invalidateFace().
    const Step steps[] = {
        { "as made", [] {} },
        { "hovered", [&]
          { circle->findSegmentAt (polar (centre, 40.0f, 90.0f)); } },
        { "turned", [&]
          { circle->stepIndex (1); } },
        { "turned back twice", [&]
          { circle->stepIndex (-2); } },
        { "one piece", [&]
          { circle->setPieceCount (1); circle->redrawImage(); } },
        { "greyscale", [&]
          { circle->greyscale = true; circle->redrawImage(); } },
        { "white labels", [&]
          { circle->textColour = juce::Colours::white; circle->invalidateFace(); } },
        { "resized", [&]
          { circle->setBounds (0, 0, 150, 120); } },
        { "an arc", [&]
          { circle->endAngle = 4.0f; circle->layoutSegments(); circle->assignSegments(); circle->redrawImage(); } },
        { "the arc turned", [&]
          { circle->stepIndex (3); circle->redrawImage(); } },
    };

    int largest = 0;

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        step.change();

        const auto kept = paintedByTheCircle();
        const auto straight = drawnStraight();
        int stepLargest = 0;

        for (int y = 0; y < kept.getHeight(); ++y)
        {
            for (int x = 0; x < kept.getWidth(); ++x)
            {
                const auto a = kept.getPixelAt (x, y), b = straight.getPixelAt (x, y);
                stepLargest = juce::jmax (stepLargest, std::abs (a.getRed() - b.getRed()),
                                          std::abs (a.getGreen() - b.getGreen()), std::abs (a.getBlue() - b.getBlue()));
            }
        }

        // Edge pixels blend once more (onto the face, then onto the panel): a few levels at most.
        EXPECT_LE (stepLargest, 8);
        largest = juce::jmax (largest, stepLargest);
    }

    std::cout << "largest difference of a colour channel: " << largest << std::endl;
}

TEST (PanelColour, HuesAreDegreesWrappedIntoOneTurn)
{
    struct Case { float hue; juce::uint32 argb; };

    // Hues outside one turn are brought back by whole turns: 480 - 360 = 120 is green, -120 + 360
    // = 240 is blue.
    for (const auto& c : { Case { 0.0f, 0xFFFF0000 }, Case { 120.0f, 0xFF00FF00 }, Case { 240.0f, 0xFF0000FF },
                           Case { 360.0f, 0xFFFF0000 }, Case { 480.0f, 0xFF00FF00 }, Case { -120.0f, 0xFF0000FF } })
        EXPECT_TRUE (test::coloursMatch (makePanelColour (c.hue, 1.0f, 1.0f), juce::Colour (c.argb), 1)) << c.hue;

    EXPECT_TRUE (test::coloursMatch (makePanelColour (60.0f, 0.0f, 0.2f), juce::Colour (0xFF333333), 1));
}

//==============================================================================
TEST_F (CircleOf200, MouseEventsReachTheEntryUnderTheMouseOnTheMessageThread)
{
    juce::StringArray calls;

    for (int i = 0; i < circle->getNumEntries(); ++i)
    {
        auto* entry = circle->getEntry (i);
        // entry is captured by value, because the loop variable is gone when the callback runs;
        // calls is captured by reference and collects in the order of arrival.
        entry->setOnMouseDown ([&calls, entry] (const juce::MouseEvent&)
        {
            // A call from another thread adds a suffix, so the one comparison at the end checks
            // the thread along with the order.
            calls.add ("down " + entry->text + (juce::MessageManager::getInstance()->isThisTheMessageThread() ? "" : " elsewhere"));
        });
        entry->setOnMouseUp ([&calls, entry] (const juce::MouseEvent&) { calls.add ("up " + entry->text); });
        entry->setOnMouseWheelMove ([&calls, entry] (const juce::MouseEvent&, const juce::MouseWheelDetails& w)
        {
            calls.add ("wheel " + entry->text + " " + juce::String (w.deltaY));
        });
    }

    const auto at = [this] (float degrees, float radius) { return test::makeMouseEvent (*circle, polar (centre, degrees, radius)); };

    circle->mouseDown (at (90.0f, 90.0f));
    circle->mouseUp (at (90.0f, 90.0f));
    circle->mouseDown (at (270.0f, 60.0f));         // the inner band reaches the same entry
    // After the turn "G" stands at the top: the wheel event goes to the entry now shown there, not
    // to the one that was there when the callbacks were set.
    circle->stepIndex (1);
    circle->mouseWheelMove (at (0.0f, 80.0f), { 0.0f, 0.5f, false, false, false });
    circle->mouseDown (at (0.0f, 20.0f));           // the hole: nobody
    circle->mouseDown (at (0.0f, 120.0f));          // outside the ring: nobody

    EXPECT_EQ (calls, juce::StringArray ({ "down A", "up A", "down Eb", "wheel G 0.5" }));
}

TEST_F (CircleOf200, MovingTheMouseMarksTheSegmentUnderItAndLeavingClearsIt)
{
    // 120 degrees is the middle of segment 4 and 150 that of segment 5, so the second move has to
    // clear one flag as it sets the other.
    circle->mouseMove (test::makeMouseEvent (*circle, polar (centre, 120.0f, 90.0f)));
    EXPECT_TRUE (circle->getSegment (4)->hover);

    circle->mouseMove (test::makeMouseEvent (*circle, polar (centre, 150.0f, 90.0f)));
    EXPECT_FALSE (circle->getSegment (4)->hover);
    EXPECT_TRUE (circle->getSegment (5)->hover);

    circle->mouseExit (test::makeMouseEvent (*circle, { -10.0f, -10.0f }));

    for (int i = 0; i < 12; ++i)
        EXPECT_FALSE (circle->getSegment (i)->hover);
}

} // namespace
} // namespace zuvi
