// The roulette button's model and layout: entries and slots, index steps and their wrap,
// text selection, value replacement, listeners, the slot layout of both orientations and the
// selection frames.

#include "editor/PanelColours.h"
#include "editor/RouletteButton.h"

#include "tests/support/RouletteButtonTestSupport.h"
#include "tests/support/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>

namespace zuvi
{
namespace
{

using test::texts;
using test::slotTexts;

/** The texts of all entries, in order. */
juce::StringArray entryTexts (const RouletteButton& button)
{
    juce::StringArray result;

    // Walks the entries whether or not a slot shows them, while slotTexts gives what the slots
    // display. The tests compare the two to tell the model apart from the window onto it.
    for (int i = 0; i < button.getNumInfos(); ++i)
        result.add (button.getInfoAt (i)->text);

    return result;
}

/** Counts the notifications of one button. */
struct NotificationCounter
{
    // The lambdas capture this and the button receives the address of the member listener, so a
    // counter has to stay where it was built. Its atomic members already rule out copying.
    explicit NotificationCounter (RouletteButton& button)
    {
        listener.onIndexChanged = [this] (RouletteButton&) { ++indexChanges; };
        listener.onValuesChanged = [this] (RouletteButton&) { ++valuesChanges; };
        button.addListener (&listener);
    }

    RouletteButton_ListenerFunctional listener;
    // Atomic because a button can also notify from a handler thread, as it does after a wheel
    // event in a real window.
    std::atomic<int> indexChanges { 0 };
    std::atomic<int> valuesChanges { 0 };
};

//==============================================================================
TEST (RouletteButtonEntries, FewerValuesThanSlotsRepeatInOrder)
{
    RouletteButton button (texts ({ "Maj", "min", "aug" }), 5, RouletteButton::vertical);

    // The entry count is the larger of the value count and the slot count. Entry i takes value i
    // modulo 3 here, so entries 3 and 4 repeat "Maj" and "min", and getNumInfos() gives 5 although
    // there are three values.
    EXPECT_EQ (entryTexts (button), texts ({ "Maj", "min", "aug", "Maj", "min" }));
    EXPECT_EQ (slotTexts (button), texts ({ "Maj", "min", "aug", "Maj", "min" }));
    EXPECT_EQ (button.getNumSlots(), 5);
    EXPECT_EQ (button.getIndex(), 0);
    EXPECT_EQ (button.getCurrentInfo()->text, "Maj");
}

TEST (RouletteButtonEntries, MoreValuesThanSlotsShowAWindowThatWraps)
{
    RouletteButton button (texts ({ "a", "b", "c", "d", "e" }), 3, RouletteButton::vertical);

    EXPECT_EQ (entryTexts (button), texts ({ "a", "b", "c", "d", "e" }));
    EXPECT_EQ (slotTexts (button), texts ({ "a", "b", "c" }));

    // The second argument reassigns the slots at once and the third notifies the listeners. Slot s
    // shows the entry at index + s, wrapped: positions 4, 5 and 6 become 4, 0 and 1, hence "e",
    // "a", "b".
    button.setIndex (4, true, false);
    EXPECT_EQ (slotTexts (button), texts ({ "e", "a", "b" }));
}

TEST (RouletteButtonEntries, EveryEntryKnowsItsOwnerAndTheSlotShowingIt)
{
    RouletteButton button (texts ({ "a", "b", "c", "d", "e" }), 3, RouletteButton::vertical);
    button.setIndex (3, true, false);

    for (int slot = 0; slot < button.getNumSlots(); ++slot)
    {
        auto* shown = button.getSlot (slot)->getInfo();
        ASSERT_NE (shown, nullptr);
        // Slot and entry point at each other, and both directions have to be updated together when
        // the window moves.
        EXPECT_EQ (shown->slot, button.getSlot (slot));
        EXPECT_EQ (shown->owner, &button);
    }

    // "c" (position 2) is outside the window 3, 4, 0.
    EXPECT_EQ (button.getInfoAt (2)->slot, nullptr);
    // Ownership does not depend on being shown: an entry outside the window loses its slot pointer
    // but keeps its owner. Code that follows entry->slot therefore has to expect null.
    EXPECT_EQ (button.getInfoAt (2)->owner, &button);
}

TEST (RouletteButtonEntries, TheSlotsAreChildrenOfTheButton)
{
    RouletteButton button (texts ({ "a", "b" }), 4, RouletteButton::horizontal);

    ASSERT_EQ (button.getNumChildComponents(), 4);

    for (int i = 0; i < 4; ++i)
    {
        // Child order equals slot order, so a child index can be used as a slot index. This holds
        // as long as the button has no other children, which the count above also checks.
        EXPECT_EQ (button.getChildComponent (i), button.getSlot (i));
        EXPECT_TRUE (button.getSlot (i)->isVisible());
    }
}

TEST (RouletteButtonEntries, AnEmptyValueListGivesEmptyTextsInsteadOfACrash)
{
    // With two slots to fill, two entries are still made, both with empty text, so the slots have
    // something to show.
    RouletteButton button ({}, 2, RouletteButton::vertical);

    EXPECT_EQ (entryTexts (button), texts ({ "", "" }));

    // With neither values nor slots there are no entries at all. A remainder by a count of zero is
    // undefined, so the lookups give null and both stepIndex and setIndex leave the index at 0.
    RouletteButton noSlots ({}, 0, RouletteButton::vertical);
    EXPECT_EQ (noSlots.getNumInfos(), 0);
    EXPECT_EQ (noSlots.getCurrentInfo(), nullptr);
    EXPECT_EQ (noSlots.getInfoAt (3), nullptr);

    noSlots.stepIndex (-1);
    EXPECT_EQ (noSlots.getIndex(), 0);
    noSlots.setIndex (5, true, true);
    EXPECT_EQ (noSlots.getIndex(), 0);
}

//==============================================================================
TEST (RouletteButtonIndex, StepsWrapByOneStepNotByModulo)
{
    // Two of the cases separate this rule from a modulo. From 3 a step of +2 reaches 5, which
    // modulo 4 would be 1, but 0 is expected. From 0 a step of -2 would be 2 by modulo, but 3 is
    // expected.
    struct Case { int start; int delta; int expected; };

    // Four entries: past the end gives 0 and below 0 the last entry, however far the step.
    const Case cases[] = {
        { 3, +1, 0 }, { 0, -1, 3 }, { 2, +2, 0 }, { 1, +2, 3 },
        { 3, +2, 0 }, { 0, -2, 3 }, { 1, -1, 0 }, { 1, +1, 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String::formatted ("start %d, delta %d", c.start, c.delta).toStdString());

        RouletteButton button (texts ({ "w", "x", "y", "z" }), 2, RouletteButton::vertical);
        button.setIndex (c.start, true, false);
        // Attached after the starting index is set, so the counts below belong to the step alone.
        NotificationCounter counter (button);

        button.stepIndex (c.delta);

        EXPECT_EQ (button.getIndex(), c.expected);
        EXPECT_EQ (counter.indexChanges, 1);
        EXPECT_EQ (counter.valuesChanges, 0);
        EXPECT_EQ (slotTexts (button)[0], button.getInfoAt (c.expected)->text);
        // The position may be one past the last entry: for an expected index of 3 it is 4, which
        // getInfoAt wraps to entry 0, just as the second slot does.
        EXPECT_EQ (slotTexts (button)[1], button.getInfoAt (c.expected + 1)->text);
    }
}

TEST (RouletteButtonIndex, SetIndexTakesTheRemainderAndReassignsAndNotifiesOnRequest)
{
    RouletteButton button (texts ({ "w", "x", "y", "z" }), 2, RouletteButton::vertical);
    NotificationCounter counter (button);

    // Unlike stepIndex, setIndex takes the remainder: 6 modulo 4 is 2. Without reassignment the
    // current entry moves on while the slots keep showing the old window, so the two disagree
    // until assignSlots runs.
    button.setIndex (6, false, false);
    EXPECT_EQ (button.getIndex(), 2);
    EXPECT_EQ (button.getCurrentInfo()->text, "y");
    EXPECT_EQ (slotTexts (button), texts ({ "w", "x" }));   // not reassigned yet
    EXPECT_EQ (counter.indexChanges, 0);

    button.assignSlots();
    EXPECT_EQ (slotTexts (button), texts ({ "y", "z" }));
    // Entry 0 was in the first slot before. Reassigning has to clear the pointer of an entry that
    // leaves the window, or it would still claim a slot that now shows "y".
    EXPECT_EQ (button.getInfoAt (0)->slot, nullptr);

    button.setIndex (3, true, true);
    EXPECT_EQ (slotTexts (button), texts ({ "z", "w" }));
    EXPECT_EQ (counter.indexChanges, 1);
}

TEST (RouletteButtonIndex, SelectTextTakesTheLastExactMatchOrZero)
{
    struct Case { const char* text; int expected; };

    const Case cases[] = {
        { "Maj", 2 },    // occurs at 0 and 2: the later one
        { "min", 1 },
        { "maj", 0 },    // case-sensitive: no match
        { "dim", 0 },    // absent
        { "", 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);

        RouletteButton button (texts ({ "Maj", "min", "Maj", "sus4" }), 1, RouletteButton::vertical);
        // No case expects index 3, so each one has to move the index. Starting from 0 would hide
        // whether a failed search really falls back to 0.
        button.setIndex (3, true, false);
        NotificationCounter counter (button);

        // A result of 0 is ambiguous: it means either a match at the first entry or no match. A
        // caller who needs to know has to compare the text as well.
        EXPECT_EQ (button.indexOfText (c.text), c.expected);
        button.selectText (c.text, true, true);

        EXPECT_EQ (button.getIndex(), c.expected);
        EXPECT_EQ (button.getSlot (0)->getInfo(), button.getInfoAt (c.expected));
        // The notification is also sent when the text was not found, since the selection still
        // went to entry 0.
        EXPECT_EQ (counter.indexChanges, 1);
    }
}

TEST (RouletteButtonIndex, PositionsWrapIntoTheEntriesInBothDirections)
{
    RouletteButton button (texts ({ "a", "b", "c", "d", "e" }), 1, RouletteButton::vertical);

    // The C++ remainder keeps the sign of the dividend, so negative positions need a correction:
    // -13 % 5 is -3, and adding 5 gives 2, the entry "c". An exact multiple such as -5 must give 0
    // and not 5.
    struct Case { int position; const char* expected; };

    const Case cases[] = {
        { 0, "a" }, { 4, "e" }, { 5, "a" }, { 12, "c" }, { -1, "e" }, { -5, "a" }, { -6, "e" }, { -13, "c" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.position);
        ASSERT_NE (button.getInfoAt (c.position), nullptr);
        EXPECT_EQ (button.getInfoAt (c.position)->text, c.expected);
    }
}

//==============================================================================
TEST (RouletteButtonValues, AShorterListKeepsTheIndexWhileTheSlotsWrap)
{
    RouletteButton button (texts ({ "a", "b", "c", "d", "e" }), 2, RouletteButton::vertical);
    button.setSize (40, 40);
    // Puts the index on the last of five entries, so that it lies beyond the end once the list has
    // shrunk to three.
    button.setIndex (4, true, false);
    NotificationCounter counter (button);

    button.setValues (texts ({ "x", "y", "z" }), true);

    EXPECT_EQ (button.getValues(), texts ({ "x", "y", "z" }));
    EXPECT_EQ (button.getIndex(), 4);
    // getCurrentInfo does not wrap the index, whereas the slots and getInfoAt do. After a list has
    // become shorter it can be null even though the slots show entries, so its result has to be
    // checked.
    EXPECT_EQ (button.getCurrentInfo(), nullptr);
    EXPECT_EQ (slotTexts (button), texts ({ "y", "z" }));  // 4 and 5 wrapped into three entries
    EXPECT_EQ (counter.valuesChanges, 1);
    EXPECT_EQ (counter.indexChanges, 0);

    // The new slots are laid out at once.
    EXPECT_EQ (button.getSlot (0)->getBounds(), juce::Rectangle<int> (0, 0, 40, 20));
    EXPECT_EQ (button.getSlot (1)->getBounds(), juce::Rectangle<int> (0, 20, 40, 20));

    // Setting the index to its own value brings it back into range: 4 modulo 3 is 1, the entry "y"
    // that the first slot already showed. It is the way to make the current entry valid again
    // after shortening the list.
    button.setIndex (button.getIndex(), true, false);
    ASSERT_NE (button.getCurrentInfo(), nullptr);
    EXPECT_EQ (button.getCurrentInfo()->text, "y");
}

TEST (RouletteButtonValues, ReplacingWithoutNotificationTellsNoOne)
{
    RouletteButton button (texts ({ "a", "b" }), 1, RouletteButton::vertical);
    NotificationCounter counter (button);

    button.setValues (texts ({ "p", "q", "r" }), false);

    EXPECT_EQ (entryTexts (button), texts ({ "p", "q", "r" }));
    // The slot count is fixed by the constructor argument and does not grow with the longer list.
    EXPECT_EQ (button.getNumSlots(), 1);
    EXPECT_EQ (counter.valuesChanges, 0);
    EXPECT_EQ (counter.indexChanges, 0);

    auto copy = button.getValues();
    copy.set (0, "changed");
    EXPECT_EQ (button.getValues()[0], "p");
}

//==============================================================================
TEST (RouletteButtonListeners, EarlierListenersHearInPointerOrderThenTheNewest)
{
    RouletteButton button (texts ({ "a", "b" }), 1, RouletteButton::vertical);

    std::vector<int> heard;
    // An array, because its elements have rising addresses. With separate variables the pointer
    // order, and so the expected call order, would not be known.
    RouletteButton_ListenerFunctional listeners[4];

    for (int i = 0; i < 4; ++i)
        listeners[i].onIndexChanged = [&heard, i] (RouletteButton&) { heard.push_back (i); };

    // Added against their address order (the array's), so that the sorting shows: each
    // insertion sorts the earlier ones and appends the new one.
    for (int i : { 2, 1, 0 })
        button.addListener (&listeners[i]);

    button.stepIndex (1);
    // Traced: adding 2 gives [2]. Adding 1 sorts [2] and appends, giving [2, 1]. Adding 0 sorts
    // those two into [1, 2] and appends, giving [1, 2, 0].
    EXPECT_EQ (heard, (std::vector<int> { 1, 2, 0 }));

    button.addListener (&listeners[3]);
    heard.clear();
    button.stepIndex (1);
    // Adding 3 first sorts [1, 2, 0] into [0, 1, 2], so listener 0 moves from last place to first.
    // Listeners must not rely on keeping their position when another one is added.
    EXPECT_EQ (heard, (std::vector<int> { 0, 1, 2, 3 }));
}

TEST (RouletteButtonListeners, AListenerAddedTwiceHearsEachChangeOnce)
{
    RouletteButton button (texts ({ "a", "b" }), 1, RouletteButton::vertical);

    int first = 0, second = 0;
    RouletteButton_ListenerFunctional a, b;
    a.onIndexChanged = [&first] (RouletteButton&) { ++first; };
    b.onIndexChanged = [&second] (RouletteButton&) { ++second; };

    button.addListener (&a);
    button.addListener (&a);
    button.addListener (&b);
    // Here the duplicate is no longer the newest listener, so the check has to look through the
    // whole list and not just at its end.
    button.addListener (&a);
    // A null listener is dropped when it is added; if it were kept, the step below would call
    // through it.
    button.addListener (nullptr);

    button.stepIndex (1);
    EXPECT_EQ (first, 1);
    EXPECT_EQ (second, 1);
}

TEST (RouletteButtonListeners, EmptyFunctionsDoNothingAndTheButtonIsPassed)
{
    RouletteButton button (texts ({ "a", "b" }), 1, RouletteButton::vertical);

    // Both of its functions are empty. Calling an empty std::function throws, so the listener has
    // to test each one before the call.
    RouletteButton_ListenerFunctional silent;
    RouletteButton_ListenerFunctional values;
    RouletteButton* reported = nullptr;
    values.onValuesChanged = [&reported] (RouletteButton& b) { reported = &b; };

    button.addListener (&silent);
    button.addListener (&values);

    button.stepIndex (1);
    // The index step reaches this listener too, but its index function is empty and its values
    // function must not run for an index change.
    EXPECT_EQ (reported, nullptr);

    button.setValues (texts ({ "c" }), true);
    EXPECT_EQ (reported, &button);
}

//==============================================================================
struct LayoutCase
{
    // The slot rectangles and the selection are in the button's coordinates. The selection is the
    // first slot of a vertical button and the last, rightmost slot of a horizontal one.
    int width, height, numSlots;
    std::vector<juce::Rectangle<int>> slots;   // in slot order
    juce::Rectangle<int> selection;
};

void expectLayout (int orientation, const LayoutCase& c)
{
    SCOPED_TRACE (juce::String::formatted ("%d x %d, %d slots", c.width, c.height, c.numSlots).toStdString());

    juce::StringArray values;

    for (int i = 0; i < c.numSlots; ++i)
        values.add (juce::String (i));

    // There are as many values as slots, so nothing repeats. The button starts without a size, and
    // setSize is what triggers the layout under test.
    RouletteButton button (values, c.numSlots, orientation);
    button.setSize (c.width, c.height);

    // Guards the indexing of c.slots below. A failed ASSERT returns from this helper alone, so the
    // caller still goes on to the next case.
    ASSERT_EQ (button.getNumSlots(), (int) c.slots.size());

    for (int i = 0; i < button.getNumSlots(); ++i)
        EXPECT_EQ (button.getSlot (i)->getBounds(), c.slots[(size_t) i]) << "slot " << i;

    EXPECT_EQ (button.getSelectionBounds(), c.selection);
    // The frame images have the size of the selection but start at the origin, because they are
    // drawn at a position chosen by the caller.
    EXPECT_EQ (button.getSelectionImage().getBounds(), c.selection.withZeroOrigin());
    EXPECT_EQ (button.getSelectionImageDark().getBounds(), c.selection.withZeroOrigin());
}

TEST (RouletteButtonLayout, VerticalSlotsStackFromTheTopAndTheLastTakesTheRest)
{
    using R = juce::Rectangle<int>;

    // The slice is the height divided by the slot count, rounded down. For 100 and 3 it is 33: the
    // slots start at 0, 33 and 66, and the last takes the remaining 34. For 20 and 3 the slice is
    // 6 and the last slot gets 8.
    const LayoutCase cases[] = {
        { 60, 100, 3, { R (0, 0, 60, 33), R (0, 33, 60, 33), R (0, 66, 60, 34) }, R (0, 0, 60, 33) },
        { 40, 20, 3, { R (0, 0, 40, 6), R (0, 6, 40, 6), R (0, 12, 40, 8) }, R (0, 0, 40, 6) },
        { 30, 7, 7, { R (0, 0, 30, 1), R (0, 1, 30, 1), R (0, 2, 30, 1), R (0, 3, 30, 1),
                      R (0, 4, 30, 1), R (0, 5, 30, 1), R (0, 6, 30, 1) }, R (0, 0, 30, 1) },
        { 50, 50, 1, { R (0, 0, 50, 50) }, R (0, 0, 50, 50) },
    };

    for (const auto& c : cases)
        expectLayout (RouletteButton::vertical, c);
}

TEST (RouletteButtonLayout, HorizontalSlotsPackFromTheRightAndSlotZeroTakesTheRest)
{
    using R = juce::Rectangle<int>;

    // The slice is the width divided by the slot count, rounded to the nearest pixel, and slot i
    // starts at width - (count - i) * slice. For 100 and 6 it is 17, leaving 100 - 5 * 17 = 15 for
    // slot 0. For 3 and 5 the slice is 1, and slot 0 would get 3 - 4 = -1, which is held at 0.
    const LayoutCase cases[] = {
        { 100, 20, 3, { R (0, 0, 34, 20), R (34, 0, 33, 20), R (67, 0, 33, 20) }, R (67, 0, 33, 20) },
        { 100, 20, 6, { R (0, 0, 15, 20), R (15, 0, 17, 20), R (32, 0, 17, 20), R (49, 0, 17, 20),
                        R (66, 0, 17, 20), R (83, 0, 17, 20) }, R (83, 0, 17, 20) },
        { 10, 5, 3, { R (0, 0, 4, 5), R (4, 0, 3, 5), R (7, 0, 3, 5) }, R (7, 0, 3, 5) },
        // Rounded up, the slices overrun the width: slot 0 is left with no width at all.
        { 3, 5, 5, { R (0, 0, 0, 5), R (-1, 0, 1, 5), R (0, 0, 1, 5), R (1, 0, 1, 5), R (2, 0, 1, 5) }, R (2, 0, 1, 5) },
        { 48, 16, 1, { R (0, 0, 48, 16) }, R (0, 0, 48, 16) },
    };

    for (const auto& c : cases)
        expectLayout (RouletteButton::horizontal, c);
}

TEST (RouletteButtonLayout, TooSmallOrWithoutOrientationNothingIsPlaced)
{
    RouletteButton button (texts ({ "a", "b", "c" }), 3, RouletteButton::vertical);
    // A valid layout first, so that there are slot bounds and frames whose survival can be
    // checked.
    button.setSize (60, 90);
    const auto slotBefore = button.getSlot (2)->getBounds();
    ASSERT_EQ (slotBefore, juce::Rectangle<int> (0, 60, 60, 30));

    for (const auto size : { juce::Point<int> (1, 90), juce::Point<int> (60, 1), juce::Point<int> (0, 0) })
    {
        button.setSize (size.x, size.y);
        EXPECT_EQ (button.getSlot (2)->getBounds(), slotBefore);
        // The selection bounds follow the new size while the slots and the frame image keep the
        // last valid layout. In this state the selection and its image can differ in size.
        EXPECT_EQ (button.getSelectionBounds(), button.getLocalBounds());
        EXPECT_EQ (button.getSelectionImage().getBounds(), juce::Rectangle<int> (0, 0, 60, 30));
    }

    RouletteButton unoriented (texts ({ "a", "b" }), 2, 0);
    unoriented.setSize (80, 40);
    EXPECT_EQ (unoriented.getSlot (0)->getBounds(), juce::Rectangle<int>());
    EXPECT_EQ (unoriented.getSlot (1)->getBounds(), juce::Rectangle<int>());
    EXPECT_EQ (unoriented.getSelectionBounds(), juce::Rectangle<int> (0, 0, 80, 40));
    // No layout ever succeeded here, so there is no earlier frame to keep and getImage() is null.
    // Code that uses the image directly has to allow for that.
    EXPECT_EQ (unoriented.getSelectionImage().getImage(), nullptr);
}

//==============================================================================
/** The colour of `over` composited onto the opaque `under` with the given coverage. */
juce::Colour blend (juce::Colour under, juce::Colour over, float coverage)
{
    // The coverage multiplies the alpha that the colour already has. Opaque white at 0.4 * 0.8
    // contributes 0.32, and the remaining 0.68 comes from the colour underneath.
    return under.overlaidWith (over.withMultipliedAlpha (coverage));
}

juce::Image renderedFrame (DrawableImage_FunctionalImage& image)
{
    // The target starts fully transparent, so any alpha read back was put there by the frame. It
    // has the frame's own size, so pixel coordinates are the same in both.
    juce::Image target (juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
    juce::Graphics g (target);
    image.draw (g, 0, 0, false);
    return target;
}

TEST (RouletteButtonLook, SelectionFramesAreLightAndDarkGradientBoxesWithHighlightAndOutline)
{
    RouletteButton button (texts ({ "a", "b", "c" }), 3, RouletteButton::vertical);
    button.setSize (60, 150);   // a selection slice of 60 x 50

    struct Case { DrawableImage_FunctionalImage* image; juce::Colour base; };
    const Case cases[] = {
        { &button.getSelectionImage(),     PanelColours::PanelGrey88 },
        { &button.getSelectionImageDark(), PanelColours::PanelGrey88.darker (0.25f) },
    };

    for (const auto& c : cases)
    {
        ASSERT_EQ (c.image->getBounds(), juce::Rectangle<int> (0, 0, 60, 50));
        const auto frame = renderedFrame (*c.image);

        const auto top = c.base.brighter (0.1f);
        const auto bottom = c.base.darker (0.12f);
        // Samples the gradient at the pixel's centre, hence the half: row 25 lies at 25.5 / 50 =
        // 0.51 of the way from top to bottom.
        const auto gradientAt = [&] (int y) { return top.interpolatedWith (bottom, ((float) y + 0.5f) / 50.0f); };

        // Inside: the vertical gradient, lighter at the top.
        EXPECT_TRUE (test::coloursMatch (frame.getPixelAt (30, 25), gradientAt (25), 3))
            << frame.getPixelAt (30, 25).toDisplayString (true) << " vs " << gradientAt (25).toDisplayString (true);
        EXPECT_TRUE (test::coloursMatch (frame.getPixelAt (30, 10), gradientAt (10), 3));
        EXPECT_GT (frame.getPixelAt (30, 10).getBrightness(), frame.getPixelAt (30, 40).getBrightness());

        // The highlight: the row 0.8 to 1.8 below the top is mostly white at alpha 0.4, and
        // so is the row above the bottom one.
        EXPECT_TRUE (test::coloursMatch (frame.getPixelAt (30, 1), blend (gradientAt (1), juce::Colours::white, 0.4f * 0.8f), 4));
        // Mirrored, the bottom highlight runs from 48.2 to 49.2. Row 48 spans 48 to 49, so 0.8 of
        // it is covered, which gives the factor beside the alpha of 0.4.
        EXPECT_TRUE (test::coloursMatch (frame.getPixelAt (30, 48), blend (gradientAt (48), juce::Colours::white, 0.4f * 0.8f), 4));

        // The outline: black at alpha 0.7 all round, over the highlight at the sides.
        const auto side = blend (blend (gradientAt (25), juce::Colours::white, 0.4f), juce::Colours::black, 0.7f);
        // The order of the blends matters: white goes on first and black at 0.7 then leaves 0.3 of
        // that result. The other way round the edge would come out much lighter.
        EXPECT_TRUE (test::coloursMatch (frame.getPixelAt (0, 25), side, 4)) << frame.getPixelAt (0, 25).toDisplayString (true);
        EXPECT_TRUE (test::coloursMatch (frame.getPixelAt (59, 25), side, 4));
        EXPECT_LT (frame.getPixelAt (30, 0).getBrightness(), 0.4f);
        EXPECT_LT (frame.getPixelAt (30, 49).getBrightness(), 0.4f);
        // The outline is translucent but lies over the opaque gradient, so the edge must stay
        // opaque; less would mean that the gradient does not reach it.
        EXPECT_EQ (frame.getPixelAt (30, 0).getAlpha(), 255);
    }
}

TEST (RouletteButtonLook, SelectionFramesOfExactly256PixelsAreStillDrawn)
{
    // A fresh cached image records 256 x 256 without pixels; a slice of that size must still
    // get them.
    RouletteButton button (texts ({ "a" }), 1, RouletteButton::vertical);
    button.setSize (256, 256);

    ASSERT_NE (button.getSelectionImage().getImage(), nullptr);
    ASSERT_NE (button.getSelectionImageDark().getImage(), nullptr);
    // The bounds alone cannot show that anything was painted, so the centre pixel is checked: it
    // would stay transparent if the frame had been skipped.
    EXPECT_EQ (renderedFrame (button.getSelectionImage()).getPixelAt (128, 128).getAlpha(), 255);
    EXPECT_EQ (renderedFrame (button.getSelectionImageDark()).getPixelAt (128, 128).getAlpha(), 255);
}

TEST (RouletteButtonLook, TheButtonItselfPaintsNothingUnderItsSlots)
{
    // One value and no slots: the entry exists but no child covers the button, so the snapshot
    // holds just what the button paints itself. An alpha of 0 in the middle means it left the
    // pixel untouched.
    RouletteButton button (texts ({ "a" }), 0, RouletteButton::vertical);
    button.setSize (20, 20);

    const auto snapshot = button.createComponentSnapshot (button.getLocalBounds());
    EXPECT_EQ (snapshot.getPixelAt (10, 10).getAlpha(), 0);
}

} // namespace
} // namespace zuvi
