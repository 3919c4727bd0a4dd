// "Analysis Mode 1" and "Analysis Mode 2": their chord columns and layouts, the change
// operations that lay the chord on the keyboards again, and in Mode 2 the snapshot keyboard
// that follows the upper one's window and shows the chord kept by a right press.

#include "tests/support/AnalysisPanelTestSupport.h"

#include "drawing/GoldenRatio_Rectangle2D.h"
#include "editor/_zuviChord_ChordInvertTypeButton.h"
#include "editor/_zuviChord_CurrentChordRootButton.h"
#include "editor/_zuviChord_CurrentMainKeyComp.h"
#include "editor/_zuviChord_CurrentOctaveButton.h"
#include "editor/_zuviChord_MidiChannelButton.h"
#include "editor/_zuviChord_VelocityButton.h"
#include "harmony/ChordNames.h"

namespace zuvi
{
namespace
{

using namespace test;

using AnalysisMode1Test = AnalysisPanelFixture<AnalysisMode1Panel>;
using AnalysisMode2Test = AnalysisPanelFixture<ZuviChordComponent_AnalysisDouble>;

/** Counts the index changes a keyboard reports to its listeners. */
struct IndexChangeCounter  : public RouletteButton_Listener
{
    // The count rises whichever keyboard calls, so two keyboards can be told apart only by giving
    // each its own counter.
    void rouletteIndexChanged (RouletteButton&) override    { ++count; }
    void rouletteValuesChanged (RouletteButton&) override   {}
    int count = 0;
};

// Checks the columns in order from column 0, one expected slot count for each. The ASSERT leaves
// this helper but not the calling test, so a missing column ends the comparison here while the
// test goes on with its own checks. The circle must be absent because these panels put keyboards
// in its place.
void expectColumns (ZuviChordComponent_Base& panel, std::initializer_list<int> visibleSlots)
{
    int i = 0;

    for (const auto expected : visibleSlots)
    {
        auto* column = panel.getChordControl (i);
        ASSERT_NE (column, nullptr) << "column " << i;
        EXPECT_EQ (column->getVisibleSlots(), expected) << "column " << i;
        EXPECT_EQ (column->getValues(), getTriadNames()) << "column " << i;
        ++i;
    }

    EXPECT_EQ (panel.getCircleControl(), nullptr);
}

/** A wheel notch on the inversion selector, as the user turns it. */
void wheelSelector (RouletteButton& selector, float deltaY)
{
    auto& slot = *selector.getSlot (0);
    auto* entry = slot.getInfo();
    // As in any void helper, a failed ASSERT returns from here alone: the selector then stays
    // where it was, and the caller's next expectations show it.
    ASSERT_NE (entry, nullptr);
    const auto centre = slot.getLocalBounds().getCentre().toFloat();
    // The event goes straight to the entry without passing through the message loop, so its effect
    // can be read as soon as this returns. The position is given in the coordinates of the slot.
    entry->mouseWheelMove (makeMouseEvent (slot, centre, noModifiers, centre),
                           juce::MouseWheelDetails { 0.0f, deltaY, false, false, false });
}

//==============================================================================
TEST_F (AnalysisMode1Test, ThreeFullColumnsOfTriadsAndAFirstColumnOfFour)
{
    // The first column starts three rows down, below the selectors, so of seven rows it keeps 7 -
    // 3 = 4.
    expectColumns (panel, { 4, 7, 7, 7 });
    // Seven slots reach past "sus4", where "Maj" and "min" come round again.
    EXPECT_EQ (slotTexts (*panel.getChordControl2()), texts ({ "Maj", "min", "aug", "dim", "sus4", "Maj", "min" }));
    // The analysis keyboard is registered as the panel's pitch-name control, so code that
    // addresses that control reaches this very object.
    EXPECT_EQ (panel.getPitchNameControl(), &keyboard());
    EXPECT_TRUE (keyboard().isVisible());
    EXPECT_FALSE (panel.getMidiChannelSelector()->isVisible());
}

TEST_F (AnalysisMode2Test, ThreeFullColumnsOfTriadsAndAFirstColumnOfThree)
{
    // Six rows here instead of seven: the first column keeps 6 - 3 = 3, and the second shows one
    // entry fewer than in Mode 1.
    expectColumns (panel, { 3, 6, 6, 6 });
    EXPECT_EQ (slotTexts (*panel.getChordControl2()), texts ({ "Maj", "min", "aug", "dim", "sus4", "Maj" }));
    EXPECT_TRUE (panel.getSnapshotKeyboard().isVisible());
    EXPECT_EQ (panel.getSnapshotKeyboard().getControlId(), 3);
}

//==============================================================================
TEST (AnalysisLayout, KeyboardsTakeTheBottomBandBelowTheColumns)
{
    // "rows" divides the height of a full column, and "share" is the part of the sixth golden
    // rectangle's height that goes to the keyboards.
    struct Case { int width, height, rows; double share; bool withSnapshot; };

    // With a share of 0.7 the band is (int) 98.7 = 98 high for 647 x 368 and (int) 156.8 = 156 for
    // 1000 x 586. With 1.0 it is the whole 141 or 224.
    const Case cases[] = {
        {  647, 368, 7, 0.7, false },
        { 1000, 586, 7, 0.7, false },
        {  647, 368, 6, 1.0, true },
        { 1000, 586, 6, 1.0, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height) + ", share " + juce::String (c.share));
        const juce::Rectangle<int> bounds { c.width, c.height };
        const auto layout = ZuviChordComponent_Analysis::computeLayout (bounds, c.rows, c.share, c.withSnapshot);

        // The product is cut to an integer after the multiplication. Rounding it instead would
        // make the band 99 rather than 98 in the first case, and the keyboards would start a pixel
        // too high.
        const auto band = (int) (c.share * (double) GoldenRatio_Rectangle2D<int> (bounds).getSub (6).getHeight());
        // The union with an empty rectangle is the other rectangle, so without a snapshot keyboard
        // this is the analysis keyboard alone and the same check serves both modes.
        const auto keyboards = layout.analysisKeyboard.getUnion (layout.snapshotKeyboard);
        // withTop moves the top edge and leaves the bottom where it is, so this is the full-width
        // band at the foot of the panel.
        EXPECT_EQ (keyboards, bounds.withTop (c.height - band));

        if (c.withSnapshot)
        {
            // The lower keyboard takes the half that is rounded down, and the upper one gets the
            // odd pixel: 141 gives 70 and 71.
            EXPECT_EQ (layout.snapshotKeyboard.getHeight(), (int) (c.share * (double) GoldenRatio_Rectangle2D<int> (bounds).getSub (6).getHeight() * 0.5));
            EXPECT_EQ (layout.analysisKeyboard.getBottom(), layout.snapshotKeyboard.getY());
        }
        else
        {
            EXPECT_TRUE (layout.snapshotKeyboard.isEmpty());
        }

        // The columns end where the keyboards begin, and fill the width between them.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (layout.chordColumns[i].getBottom(), keyboards.getY()) << i;

        EXPECT_EQ (layout.chordColumns[1].getX(), layout.chordColumns[0].getRight());
        EXPECT_EQ (layout.chordColumns[3].getRight(), c.width);

        // Rows are rounded down, so a few pixels can be left over: 227 / 6 gives rows of 37, and 6
        // x 37 = 222 leaves 5. The first column takes them, as it runs from 3 x 37 = 111 down to
        // 227 and is 116 high.
        const auto row = (int) std::floor ((float) layout.chordColumns[1].getHeight() / (float) c.rows);
        EXPECT_EQ (layout.octave.getHeight(), row);
        EXPECT_EQ (layout.chordColumns[0].getY(), 3 * row);
        EXPECT_EQ (layout.chordRoot.getY(), row);
        EXPECT_EQ (layout.inversion.getY(), 2 * row);
    }
}

// Worked out by hand, as the Default layout: for 647 x 368 the sixth golden rectangle is 141
// high and Mode 2 gives the keyboards all of it (not 0.7): the columns take ceil (368 - 141) =
// 227, rows of floor (227 / 6) = 37; the band of 141 splits into (int) 70.5 = 70 below for
// the snapshot and 71 above for the current chord. For 1000 x 586 (the body of the largest
// window) the sixth rectangle is 224: columns of 362, rows of 60, keyboards of 112 and 112.
TEST_F (AnalysisMode2Test, GoldenRatioLayoutWithTheKeyboardBandSplitInTwo)
{
    using Rect = juce::Rectangle<int>;

    // Widths are rounded down too, and the last column takes the rest: 647 / 4 gives 161, and 647
    // - 3 x 161 = 164. The two selectors in a row share the first column's width, 65 + 96 = 161.
    const struct
    {
        int width, height;
        Rect columns[4], octave, velocity, root, chordName, key, inversion, keyboard, snapshotKeyboard;
        int logoWidth, logoHeight;
    } expectedLayouts[] = {
        { 647, 368,
          { { 0, 111, 161, 116 }, { 161, 0, 161, 227 }, { 322, 0, 161, 227 }, { 483, 0, 164, 227 } },
          { 0, 0, 65, 37 }, { 65, 0, 96, 37 }, { 0, 37, 65, 37 }, { 65, 37, 96, 37 }, { 0, 74, 65, 37 }, { 65, 74, 96, 37 },
          { 0, 227, 647, 71 }, { 0, 298, 647, 70 }, 20, 9 },
        { 1000, 586,
          { { 0, 180, 250, 182 }, { 250, 0, 250, 362 }, { 500, 0, 250, 362 }, { 750, 0, 250, 362 } },
          { 0, 0, 100, 60 }, { 100, 0, 150, 60 }, { 0, 60, 100, 60 }, { 100, 60, 150, 60 }, { 0, 120, 100, 60 }, { 100, 120, 150, 60 },
          { 0, 362, 1000, 112 }, { 0, 474, 1000, 112 }, 31, 15 },
    };

    for (const auto& expected : expectedLayouts)
    {
        SCOPED_TRACE (juce::String (expected.width) + " x " + juce::String (expected.height));
        // The bounds are read with no message loop in between, so the layout has to be in place
        // when setSize returns.
        panel.setSize (expected.width, expected.height);

        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (panel.getChordControl (i)->getBounds(), expected.columns[i]) << "column " << i + 1;

        EXPECT_EQ (panel.getOctaveSelector()->getBounds(), expected.octave);
        EXPECT_EQ (panel.getVelocitySelector()->getBounds(), expected.velocity);
        // The channel selector is expected in the same cell as the velocity selector, so the two
        // cover each other if both are visible.
        EXPECT_EQ (panel.getMidiChannelSelector()->getBounds(), expected.velocity);
        EXPECT_EQ (panel.getChordRootSelector()->getBounds(), expected.root);
        EXPECT_EQ (panel.getChordNameSelector()->getBounds(), expected.chordName);
        EXPECT_EQ (panel.getMainKeySelector()->getBounds(), expected.key);
        EXPECT_EQ (panel.getInversionSelector()->getBounds(), expected.inversion);
        EXPECT_EQ (keyboard().getBounds(), expected.keyboard);
        EXPECT_EQ (panel.getSnapshotKeyboard().getBounds(), expected.snapshotKeyboard);

        // The logo's own pixel size is checked, not the bounds of a component: the image has to
        // change with the panel, from 20 x 9 to 31 x 15.
        EXPECT_EQ (panel.getLogoImage().getWidth(), expected.logoWidth);
        EXPECT_EQ (panel.getLogoImage().getHeight(), expected.logoHeight);
    }
}

TEST_F (AnalysisMode2Test, PanelPlacesBothKeyboardsAsItsLayoutSays)
{
    // These arguments must be the ones the panel itself uses: six rows, the whole golden rectangle
    // and a snapshot keyboard. The layout's own numbers are checked above, so this test only ties
    // the panel to them.
    const auto layout = ZuviChordComponent_Analysis::computeLayout (panel.getLocalBounds(), 6, 1.0, true);
    EXPECT_EQ (keyboard().getBounds(), layout.analysisKeyboard);
    EXPECT_EQ (panel.getSnapshotKeyboard().getBounds(), layout.snapshotKeyboard);
    EXPECT_EQ (panel.getChordControl1()->getBounds(), layout.chordColumns[0]);
}

TEST_F (AnalysisMode1Test, PanelPlacesItsKeyboardAsItsLayoutSays)
{
    // Mode 1 differs in all three arguments: seven rows, a share of 0.7 and no snapshot keyboard.
    const auto layout = ZuviChordComponent_Analysis::computeLayout (panel.getLocalBounds(), 7, 0.7, false);
    EXPECT_EQ (keyboard().getBounds(), layout.analysisKeyboard);
    EXPECT_EQ (panel.getChordControl4()->getBounds(), layout.chordColumns[3]);
}

//==============================================================================
TEST_F (AnalysisMode1Test, ChangeOperationsLayTheChordOnTheKeyboardAgain)
{
    // A hover on a chord button is the first change.
    EXPECT_EQ (keyboard().getChordState(), nullptr);
    onChordButton (*panel.getChordControl2(), 1, ChordGesture::hover);
    // The keyboard refers to the panel itself as its chord state, so it follows the live chord.
    // Before the first change it has none.
    EXPECT_EQ (keyboard().getChordState(), &panel);
    EXPECT_EQ (markedNotes (keyboard()), (juce::Array<int> { 60, 63, 67 }));

    // Inversion selector: "Inversion 1" of C minor is 60, 51, 55.
    wheelSelector (*panel.getInversionSelector(), -1.0f);
    // A notch down steps forward in the list. The root stays at 60 while the third and the fifth
    // drop an octave: 63 - 12 = 51 and 67 - 12 = 55.
    EXPECT_EQ (panel.getInversionName(), "Inversion 1");
    EXPECT_EQ (keyboard().getChordNotes(), (juce::Array<int> { 60, 51, 55 }));
    EXPECT_EQ (markedNotes (keyboard()), (juce::Array<int> { 60 }));   // 51 and 55 lie left of 57

    // The main key changes the spelling, never the window.
    const auto index = keyboard().getIndex();
    // A notch down goes from C to G, the next key in fifths. The index was read just before, so a
    // keyboard that scrolled to the new key would fail here.
    wheelSelector (*panel.getMainKeySelector(), -1.0f);
    EXPECT_EQ (currentText (panel.getMainKeySelector()), "G");
    EXPECT_EQ (keyboard().getIndex(), index);
}

//==============================================================================
TEST_F (AnalysisMode2Test, BothKeyboardsShowTheSameWindowWithoutEchoes)
{
    auto& upper = keyboard();
    auto& lower = panel.getSnapshotKeyboard();
    IndexChangeCounter upperChanges, lowerChanges;
    upper.addListener (&upperChanges);
    lower.addListener (&lowerChanges);

    struct Step { bool onUpper; float deltaY; int firstNote; };
    // The window starts at 57. A notch up moves it one note lower and a notch down one note
    // higher, whichever keyboard is turned: 57, 56, 55, then 56 and 55 from the lower keyboard,
    // and 56 from the upper one.
    const Step steps[] = { { true, 1.0f, 56 }, { true, 1.0f, 55 }, { false, -1.0f, 56 }, { false, 1.0f, 55 }, { true, -1.0f, 56 } };

    for (const auto& step : steps)
    {
        // The counters run on through all steps, so each step compares with the values it started
        // from.
        const auto upperBefore = upperChanges.count, lowerBefore = lowerChanges.count;
        wheel (step.onUpper ? upper : lower, 3, step.deltaY);

        EXPECT_EQ (windowNotes (upper)[0], step.firstNote);
        EXPECT_EQ (windowNotes (lower), windowNotes (upper));

        // Only the keyboard that was turned reports the change, once.
        EXPECT_EQ (upperChanges.count - upperBefore, step.onUpper ? 1 : 0);
        // The other keyboard has to follow silently. If it reported its move as well, the two
        // could answer each other's changes.
        EXPECT_EQ (lowerChanges.count - lowerBefore, step.onUpper ? 0 : 1);
    }
}

TEST_F (AnalysisMode2Test, SnapshotKeyboardStaysBareUntilTheFirstRightPressThenKeepsTheSnapshot)
{
    auto& lower = panel.getSnapshotKeyboard();

    onChordButton (*panel.getChordControl2(), 1, ChordGesture::hover);   // C minor
    EXPECT_EQ (markedNotes (keyboard()), (juce::Array<int> { 60, 63, 67 }));
    // Hovering gives the chord to the upper keyboard alone; the lower one has no chord state, so
    // it has no marks and no name box.
    EXPECT_EQ (lower.getChordState(), nullptr);
    EXPECT_TRUE (lower.getMarkedEntries().isEmpty());
    EXPECT_FALSE (lower.computeOverlay().hasNameBox);
    // This pixel near the top left corner tells a bare keyboard from one with a chord: it takes
    // this grey after the right press below.
    EXPECT_NE (argbAt (snapshotOf (lower), 3, 3), 0xFFBFBFBFu);

    onChordButton (*panel.getChordControl2(), 1, ChordGesture::rightPress);
    // The lower keyboard points to the snapshot and not to the panel, as the upper one does. That
    // is why later changes of the panel do not reach it.
    EXPECT_EQ (lower.getChordState(), panel.getSnapshot());
    EXPECT_EQ (markedNotes (lower), (juce::Array<int> { 60, 63, 67 }));
    EXPECT_EQ (lower.computeOverlay().chordName, "Cmin");
    EXPECT_EQ (argbAt (snapshotOf (lower), 3, 3), 0xFFBFBFBFu);
    // The looks are compared as text so that a failure prints their names. 60 is the root and the
    // lowest note of this chord, hence the bass look.
    EXPECT_STREQ (toString (lookOfKey (snapshotOf (lower), lower, 60)), toString (KeyLook::bass));

    // The panel moves on; the lower keyboard keeps the snapshot.
    onChordButton (*panel.getChordControl2(), 0, ChordGesture::hover);   // C major
    // The first inversion of C major is 60, 52, 55, and of these only 60 lies inside the window.
    wheelSelector (*panel.getInversionSelector(), -1.0f);
    EXPECT_EQ (markedNotes (keyboard()), (juce::Array<int> { 60 }));
    EXPECT_EQ (markedNotes (lower), (juce::Array<int> { 60, 63, 67 }));
    EXPECT_EQ (lower.computeOverlay().chordName, "Cmin");

    // A press on the lower keyboard sets the panel's chord, not the snapshot.
    press (lower, 62, leftButton);
    // The press moves the panel's root to 62, while the snapshot keeps its own root of 60 and so
    // its name.
    EXPECT_EQ (panel.chordRoot.load(), 62);
    EXPECT_EQ (panel.getSnapshot()->chordRoot.load(), 60);
    EXPECT_EQ (lower.computeOverlay().chordName, "Cmin");
}

} // namespace
} // namespace zuvi
