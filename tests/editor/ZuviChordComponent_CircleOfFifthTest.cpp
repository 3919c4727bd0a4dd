// The circle-of-fifths panel: where its layout puts everything, what it is made of, how the
// ring drives the rest of the panel, and how its background looks.

#include "editor/ZuviChordComponent_CircleOfFifth.h"
#include "editor/_zuviChord_ChordInvertTypeButton.h"
#include "editor/_zuviChord_CircleOfFifth.h"
#include "editor/_zuviChord_CurrentChordNameButton.h"
#include "editor/_zuviChord_CurrentChordRootButton.h"
#include "editor/_zuviChord_CurrentMainKeyComp.h"
#include "editor/_zuviChord_CurrentOctaveButton.h"
#include "editor/_zuviChord_MidiChannelButton.h"
#include "editor/_zuviChord_MidiInButton.h"
#include "editor/_zuviChord_PitchNameButton.h"
#include "editor/_zuviChord_VelocityButton.h"

#include "tests/support/DefaultPanelTestSupport.h"
#include "harmony/ChordNames.h"
#include "harmony/PitchNames.h"

#include <cmath>

namespace zuvi
{
namespace
{

using test::currentText;
using test::utf8;
using CircleOfFifth = ZuviChordComponent_Base::_zuviChord_CircleOfFifth;
using Layout = ZuviChordComponent_CircleOfFifth::Layout;


//==============================================================================
TEST (CircleOfFifthPanelLayout, GoldenRatioLayoutAtTwoSizes)
{
    struct Expected
    {
        juce::Rectangle<int> bounds;
        juce::Rectangle<int> columns[3];
        juce::Rectangle<int> octave, velocity, root, name, key, inversion, midiIn, strip, circleArea, circle;
        int logoWidth, logoHeight;
    };

    // 647 x 368: the sixth golden rectangle is 141 high, so the strip is 98 and the top 270;
    // the columns share 647 - 161 = 486; rows of 38; the circle area starts below row 3; the MIDI
    // In choice takes the first column's top row.
    // 1000 x 618: sixth rectangle 237 high, strip 165, top 453; columns share 750; rows of 64.
    const Expected cases[] = {
        { { 0, 0, 647, 368 },
          { { 161, 38, 162, 232 }, { 323, 0, 162, 270 }, { 485, 0, 162, 270 } },
          { 0, 0, 65, 38 },
          { 65, 0, 96, 38 },
          { 0, 38, 65, 38 },
          { 65, 38, 96, 38 },
          { 0, 76, 65, 38 },
          { 65, 76, 96, 38 },
          { 161, 0, 162, 38 },
          { 0, 270, 647, 98 },
          { 1, 115, 159, 153 },
          { 6, 120, 149, 143 },
          20,
          11 },
        { { 0, 0, 1000, 618 },
          { { 250, 64, 250, 389 }, { 500, 0, 250, 453 }, { 750, 0, 250, 453 } },
          { 0, 0, 100, 64 },
          { 100, 0, 150, 64 },
          { 0, 64, 100, 64 },
          { 100, 64, 150, 64 },
          { 0, 128, 100, 64 },
          { 100, 128, 150, 64 },
          { 250, 0, 250, 64 },
          { 0, 453, 1000, 165 },
          { 1, 193, 248, 258 },
          { 6, 198, 238, 248 },
          31,
          18 },
    };

    for (const auto& e : cases)
    {
        SCOPED_TRACE (e.bounds.toString().toStdString());
        const auto layout = ZuviChordComponent_CircleOfFifth::computeLayout (e.bounds, 7);

        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (layout.chordColumns[i], e.columns[i]) << "column " << i;

        EXPECT_EQ (layout.octave, e.octave);
        EXPECT_EQ (layout.velocityAndChannel, e.velocity);
        EXPECT_EQ (layout.chordRoot, e.root);
        EXPECT_EQ (layout.chordName, e.name);
        EXPECT_EQ (layout.mainKey, e.key);
        EXPECT_EQ (layout.inversion, e.inversion);
        EXPECT_EQ (layout.midiIn, e.midiIn);
        EXPECT_EQ (layout.pitchNameStrip, e.strip);
        EXPECT_EQ (layout.circleArea, e.circleArea);
        EXPECT_EQ (layout.circle, e.circle);
        EXPECT_EQ (layout.logoWidth, e.logoWidth);
        EXPECT_EQ (layout.logoHeight, e.logoHeight);
    }
}

TEST (CircleOfFifthPanelLayout, TinyPanelsClampTheCircleAreaAtZero)
{
    const auto layout = ZuviChordComponent_CircleOfFifth::computeLayout ({ 0, 0, 4, 3 }, 7);
    EXPECT_GE (layout.circleArea.getWidth(), 0);
    EXPECT_EQ (layout.circleArea.getHeight(), 0);
    EXPECT_TRUE (layout.circle.isEmpty());
}

//==============================================================================
/** The panel at its opening size on a real MIDI message manager, with a notification line. */
struct CircleOfFifthPanel  : public ::testing::Test
{
    CircleOfFifthPanel()
    {
        panel.setBounds (0, 0, 647, 368);
        panel.setNotificationTarget (&line);
    }

    ~CircleOfFifthPanel() override
    {
        juce::ModifierKeys::currentModifiers = {};
    }

    CircleOfFifth& circle()                 { return *panel.getCircleControl(); }

    /** A point on the ring at an angle (degrees, 0 up, clockwise) and a fraction of its radius. */
    juce::Point<float> onRing (float degrees, float fractionOfRadius)
    {
        const auto a = juce::degreesToRadians (degrees);
        const auto centre = circle().getLocalBounds().toFloat().getCentre();
        const auto r = fractionOfRadius * circle().outerRadius;
        return { centre.x + r * std::sin (a), centre.y - r * std::cos (a) };
    }

    void wheelOnRing (float deltaY)
    {
        const auto e = test::makeMouseEvent (circle(), onRing (100.0f, 0.9f));
        circle().mouseMove (e);
        circle().mouseWheelMove (e, { 0.0f, deltaY, false, false, false });
    }

    void leftClickOnRing (float degrees, float fractionOfRadius)
    {
        const auto e = test::makeMouseEvent (circle(), onRing (degrees, fractionOfRadius), test::leftButton);
        circle().mouseDown (e);
        circle().mouseUp (test::makeMouseEvent (circle(), onRing (degrees, fractionOfRadius)));
    }

    /** Alt-left-click on the first slot of a chord column: its first list filter. */
    void applyDiatonicFilter (RouletteButton& column)
    {
        auto& slot = *column.getSlot (0);
        auto* entry = slot.getInfo();
        const auto centre = slot.getLocalBounds().getCentre().toFloat();
        const juce::ModifierKeys mods (juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier);

        juce::ModifierKeys::currentModifiers = mods;
        entry->mouseDown (test::makeMouseEvent (slot, centre, mods, centre));
        juce::ModifierKeys::currentModifiers = {};
    }

    MidiMessageManager midi;
    test::NotificationRecorder line;
    ZuviChordComponent_CircleOfFifth panel { &midi };
};

TEST_F (CircleOfFifthPanel, ChildrenTakeTheirPlacesFromTheLayout)
{
    const auto layout = ZuviChordComponent_CircleOfFifth::computeLayout (panel.getLocalBounds(), 7);

    EXPECT_EQ (panel.getChordControl1()->getBounds(), layout.chordColumns[0]);
    EXPECT_EQ (panel.getChordControl2()->getBounds(), layout.chordColumns[1]);
    EXPECT_EQ (panel.getChordControl3()->getBounds(), layout.chordColumns[2]);
    EXPECT_EQ (panel.getOctaveSelector()->getBounds(), layout.octave);
    EXPECT_EQ (panel.getVelocitySelector()->getBounds(), layout.velocityAndChannel);
    EXPECT_EQ (panel.getMidiChannelSelector()->getBounds(), layout.velocityAndChannel);
    EXPECT_EQ (panel.getChordRootSelector()->getBounds(), layout.chordRoot);
    EXPECT_EQ (panel.getChordNameSelector()->getBounds(), layout.chordName);
    EXPECT_EQ (panel.getMainKeySelector()->getBounds(), layout.mainKey);
    EXPECT_EQ (panel.getInversionSelector()->getBounds(), layout.inversion);
    EXPECT_EQ (panel.getPitchNameControl()->getBounds(), layout.pitchNameStrip);
    EXPECT_EQ (circle().getBounds(), layout.circle);
    EXPECT_EQ (panel.getBackgroundImage().getBounds().getWidth(), layout.circleArea.getWidth());
    EXPECT_EQ (panel.getBackgroundImage().getBounds().getHeight(), layout.circleArea.getHeight());
    EXPECT_EQ (panel.getLogoImage().getWidth(), layout.logoWidth);
    EXPECT_EQ (panel.getLogoImage().getHeight(), layout.logoHeight);
}

TEST_F (CircleOfFifthPanel, ThreeTriadColumnsTheSelectorsTheStripAndTheRingInStyleZero)
{
    const auto triads = test::texts ({ "Maj", "min", "aug", "dim", "sus4", "Maj", "min" });
    const auto belowMidiIn = test::texts ({ "Maj", "min", "aug", "dim", "sus4", "Maj" });

    for (auto* column : { panel.getChordControl1(), panel.getChordControl2(), panel.getChordControl3() })
    {
        ASSERT_NE (column, nullptr);
        EXPECT_EQ (column->getValues(), getTriadNames());
        EXPECT_EQ (test::slotTexts (*column), column == panel.getChordControl1() ? belowMidiIn : triads);
    }

    ASSERT_NE (panel.getMidiInSelector(), nullptr);
    EXPECT_TRUE (panel.getMidiInSelector()->isVisible());

    EXPECT_EQ (panel.getChordControl4(), nullptr);
    EXPECT_EQ (panel.getPitchNameControl()->getNumSlots(), 12);
    EXPECT_TRUE (panel.getVelocitySelector()->isVisible());
    EXPECT_FALSE (panel.getMidiChannelSelector()->isVisible());
    EXPECT_EQ (panel.getMainKeySelector()->getLabel(), "Key : ");
    EXPECT_EQ (panel.getRowCount(), 7);

    auto& ring = circle();
    EXPECT_EQ (ring.getControlId(), ZuviChordComponent_Base::circleOfFifthsId);
    EXPECT_EQ (ring.getNumSegments(), 12);
    EXPECT_EQ (ring.labels, getCircleOfFifthsKeyNames());
    EXPECT_EQ (ring.innerLabels, getCircleOfFifthsMinorKeyNames());
    EXPECT_TRUE (ring.fitToBounds);
    EXPECT_FLOAT_EQ (ring.innerFactor, 0.37f);
    EXPECT_FLOAT_EQ (ring.hueStart, 0.0f);
    EXPECT_FLOAT_EQ (ring.hueRange, 360.0f);
    EXPECT_FLOAT_EQ (ring.saturation, 0.7f);
    EXPECT_FLOAT_EQ (ring.brightness, 1.0f);
    EXPECT_EQ (ring.textColour, juce::Colours::black);
    EXPECT_EQ (ring.getStyles().getIndex(), 0);

    for (int i = 0; i < 12; ++i)
    {
        EXPECT_FLOAT_EQ (ring.getDoubleSegment (i)->splitFactor, 0.45f);
        EXPECT_EQ (ring.getDoubleSegment (i)->getPieceCount(), 2);
    }
}

TEST_F (CircleOfFifthPanel, TurningTheRingSetsTheKeyAndTheDiatonicColumnFollows)
{
    // Root D from the ring, then the diatonic filter on column 2: in C major, D minor belongs
    // to the key and D major does not.
    leftClickOnRing (60.0f, 0.85f);
    ASSERT_EQ (panel.chordRoot.load(), 62);

    auto& diatonic = *panel.getChordControl2();
    applyDiatonicFilter (diatonic);
    ASSERT_TRUE (diatonic.getValues().contains ("min"));
    ASSERT_FALSE (diatonic.getValues().contains ("Maj"));

    line.mark();
    wheelOnRing (-0.5f);

    EXPECT_EQ (circle().getSegment (0)->entry->text, "G");
    EXPECT_EQ (panel.mainKey % 12, 7);
    EXPECT_EQ (currentText (panel.getMainKeySelector()), "G");
    EXPECT_EQ (currentText (panel.getPitchNameControl()), "G");
    EXPECT_TRUE (line.wasPosted (" Main Root Key : G"));

    // In G major it is the other way round; the unfiltered columns keep their triads.
    EXPECT_TRUE (diatonic.getValues().contains ("Maj"));
    EXPECT_FALSE (diatonic.getValues().contains ("min"));
    EXPECT_EQ (panel.getChordControl1()->getValues(), getTriadNames());
    EXPECT_EQ (panel.getChordControl3()->getValues(), getTriadNames());
}

TEST_F (CircleOfFifthPanel, ChoosingEFlatOnTheKeySelectorTurnsEFlatAndCMinorToTheTop)
{
    auto& selector = *panel.getMainKeySelector();
    auto& slot = *selector.getSlot (0);
    const auto centre = slot.getLocalBounds().getCentre().toFloat();

    // C, F, B♭, E♭: three notches up
    for (int notch = 0; notch < 3; ++notch)
    {
        auto* entry = slot.getInfo();
        entry->mouseWheelMove (test::makeMouseEvent (slot, centre, {}, centre), { 0.0f, 0.5f, false, false, false });
    }

    EXPECT_EQ (currentText (&selector), utf8 ("E♭"));
    EXPECT_EQ (circle().getSegment (0)->entry->text, utf8 ("E♭"));
    EXPECT_EQ (circle().getSegment (0)->entry->innerText, "Cm");
}

//==============================================================================
/** The background as the panel shows it, read from a snapshot of the whole panel. */
struct CircleOfFifthBackground  : public CircleOfFifthPanel
{
    CircleOfFifthBackground()
    {
        image = panel.createComponentSnapshot (panel.getLocalBounds());
        area = ZuviChordComponent_CircleOfFifth::computeLayout (panel.getLocalBounds(), 7).circleArea;
    }

    juce::Colour at (int x, int y) const    { return image.getPixelAt (area.getX() + x, area.getY() + y); }

    /** The darkest and brightest grey level in a rectangle of the background around (x, y). */
    std::pair<int, int> greyRange (int x, int y, int halfWidth, int halfHeight) const
    {
        int low = 255, high = 0;

        for (int dy = -halfHeight; dy <= halfHeight; ++dy)
        {
            for (int dx = -halfWidth; dx <= halfWidth; ++dx)
            {
                const auto c = at (x + dx, y + dy);
                EXPECT_LE (std::abs ((int) c.getRed() - (int) c.getBlue()), 2) << "not grey at " << x + dx << ", " << y + dy;
                low = juce::jmin (low, (int) c.getRed());
                high = juce::jmax (high, (int) c.getRed());
            }
        }

        return { low, high };
    }

    juce::Image image;
    juce::Rectangle<int> area;
};

TEST_F (CircleOfFifthBackground, FourWhiteSquaresMarkEachCorner)
{
    const auto w = area.getWidth(), h = area.getHeight();

    // the top-left cluster, and the other corners mirrored
    const auto mirrored = [&] (int corner, int x, int y)
    {
        return juce::Point<int> ((corner & 1) ? w - 1 - x : x, (corner & 2) ? h - 1 - y : y);
    };

    for (int corner = 0; corner < 4; ++corner)
    {
        for (const auto& square : { juce::Point<int> (10, 10), { 14, 10 }, { 14, 14 }, { 10, 14 } })
        {
            for (const auto& pixel : { square, square + juce::Point<int> (1, 1) })
            {
                const auto p = mirrored (corner, pixel.x, pixel.y);
                EXPECT_EQ (at (p.x, p.y).getARGB(), 0xFFFFFFFFu) << "corner " << corner << " at " << p.toString();
            }
        }

        // between and around the squares, the dark frame
        for (const auto& gap : { juce::Point<int> (12, 10), { 10, 12 }, { 13, 13 }, { 9, 9 }, { 16, 16 } })
        {
            const auto p = mirrored (corner, gap.x, gap.y);
            EXPECT_LT (at (p.x, p.y).getRed(), 0x90) << "corner " << corner << " at " << p.toString();
        }
    }
}

TEST_F (CircleOfFifthBackground, AFramedDarkGradientWithAFaintTriangleTexture)
{
    // Off the disc, the frame is the dark grey gradient from 0x3A brightened by 0.2 (0x5B) at
    // the top to 0x3A darkened by 0.1 (0x35) at the bottom; the texture's lines lie lighter.
    const auto frameTop = greyRange (8, 30, 3, 3);
    const auto frameBottom = greyRange (8, area.getHeight() - 30, 3, 3);

    EXPECT_NEAR (frameTop.first, 0x5B - (0x5B - 0x35) * 28 / (area.getHeight() - 4), 6);
    EXPECT_NEAR (frameBottom.first, 0x35 + (0x5B - 0x35) * 28 / (area.getHeight() - 4), 6);
    EXPECT_GT (frameTop.first, frameBottom.first);
    EXPECT_GT (frameTop.second, frameTop.first + 10) << "no texture on the frame";

    // Outside the frame's dark outline, a one-pixel light edge of 0xE0; nothing outside that.
    for (const auto y : { 20, area.getHeight() / 2, area.getHeight() - 20 })
    {
        EXPECT_EQ (at (1, y).getARGB(), 0xFFE0E0E0u) << y;
        EXPECT_EQ (at (area.getWidth() - 2, y).getARGB(), 0xFFE0E0E0u) << y;
        EXPECT_LT (at (2, y).getRed(), 0x30) << y;
        EXPECT_EQ (at (0, y).getAlpha(), 0) << y;
    }
}

TEST_F (CircleOfFifthBackground, AGreyDiscShowsInTheHoleOfTheRing)
{
    // PanelGrey75 darkened by 0.2 is 0x9F; the texture lies lighter at 0.6. Look left of the
    // key written in the middle, clear of the ring's inner edge (27 by 26 pixels).
    const auto hole = circle().getBounds().getCentre() - area.getPosition() + juce::Point<int> (-20, 0);

    const auto disc = greyRange (hole.x, hole.y, 2, 10);
    EXPECT_NEAR (disc.first, 0x9F, 4);
    EXPECT_GT (disc.second, disc.first + 8) << "no texture on the disc";
}

} // namespace
} // namespace zuvi
