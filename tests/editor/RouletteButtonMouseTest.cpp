// The roulette button driven as a user drives it: a real window under the display, with the
// mouse moved, clicked and wheeled through the window's peer, whose callbacks run the entries'
// handlers at once, on the message thread.

#include "editor/RouletteButton.h"

#include "tests/support/RouletteButtonTestSupport.h"
#include "tests/support/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace zuvi
{
namespace
{

using test::texts;
using test::slotTexts;

/** What one listener call saw: whether it ran on the message thread, and the button's index. */
struct ListenerCall
{
    bool onMessageThread;
    int index;
};

//==============================================================================
/** A button of four values in three vertical slots of 60 x 30, shown in a window. */
struct RouletteButtonInWindow  : public ::testing::Test
{
    void SetUp() override
    {
        if (! test::prepareDisplayForWindows())
            GTEST_SKIP() << "no display";

        button = std::make_unique<RouletteButton> (texts ({ "A", "B", "C", "D" }), 3, RouletteButton::vertical);
        button->setBounds (100, 100, 60, 90);
        button->addToDesktop (0);
        button->setVisible (true);
        ASSERT_NE (button->getPeer(), nullptr);

        listener.onIndexChanged = [this] (RouletteButton&) { record (indexCalls); };
        listener.onValuesChanged = [this] (RouletteButton&) { record (valuesCalls); };
        button->addListener (&listener);

        test::runMessageLoopUntil ([] { return false; }, 50);
    }

    void TearDown() override
    {
        if (button != nullptr)
            moveMouse (outside, {});

        button.reset();
    }

    void record (std::vector<ListenerCall>& calls)
    {
        calls.push_back ({ juce::MessageManager::getInstance()->isThisTheMessageThread(), button->getIndex() });
    }

    static size_t numCalls (const std::vector<ListenerCall>& calls) { return calls.size(); }

    static juce::Point<float> centreOfSlot (int slot)      { return { 30.0f, 15.0f + 30.0f * (float) slot }; }

    void moveMouse (juce::Point<float> positionInPeer, juce::ModifierKeys modifiers)
    {
        // The mouse source reads the live pointer position, so the pointer itself moves too.
        juce::Desktop::setMousePosition (button->localPointToGlobal (positionInPeer).roundToInt());
        button->getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, positionInPeer,
                                             modifiers, juce::MouseInputSource::defaultPressure,
                                             juce::MouseInputSource::defaultOrientation,
                                             juce::Time::currentTimeMillis());
    }

    void click (juce::Point<float> position)
    {
        moveMouse (position, {});
        moveMouse (position, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
        moveMouse (position, {});
    }

    /** Turns the wheel over a slot; true when its handler notified a change before the
        callback returned. */
    bool wheelOverSlot (int slot, float deltaY)
    {
        const auto callsBefore = numCalls (indexCalls) + numCalls (valuesCalls);

        moveMouse (centreOfSlot (slot), {});
        button->getPeer()->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, centreOfSlot (slot),
                                             juce::Time::currentTimeMillis(),
                                             juce::MouseWheelDetails { 0.0f, deltaY, false, false, false });

        return numCalls (indexCalls) + numCalls (valuesCalls) > callsBefore;
    }

    juce::Image snapshot()
    {
        return button->createComponentSnapshot (button->getLocalBounds());
    }

    const juce::Point<float> outside { -50.0f, -50.0f };

    std::unique_ptr<RouletteButton> button;
    RouletteButton_ListenerFunctional listener;
    std::vector<ListenerCall> indexCalls, valuesCalls;
};

//==============================================================================
TEST_F (RouletteButtonInWindow, WheelUpShowsThePreviousValueAndWheelDownTheNext)
{
    struct Step { float deltaY; int expectedIndex; const char* expectedSlots[3]; };

    const Step steps[] = {
        { +0.5f, 3, { "D", "A", "B" } },   // from "A" back round to the last value
        { +0.5f, 2, { "C", "D", "A" } },
        { -0.5f, 3, { "D", "A", "B" } },
        { -0.5f, 0, { "A", "B", "C" } },   // past the end round to the first
        { -0.5f, 1, { "B", "C", "D" } },
        { 0.0f,  2, { "C", "D", "A" } },   // no vertical movement counts as down
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (juce::String::formatted ("delta %.1f to index %d", step.deltaY, step.expectedIndex).toStdString());

        ASSERT_TRUE (wheelOverSlot (1, step.deltaY));
        EXPECT_EQ (button->getIndex(), step.expectedIndex);
        EXPECT_EQ (slotTexts (*button), texts ({ step.expectedSlots[0], step.expectedSlots[1], step.expectedSlots[2] }));
    }

    // Each notch notified once, inside the wheel's callback on the message thread, with the
    // index it stepped to.
    ASSERT_EQ (numCalls (indexCalls), std::size (steps));

    for (size_t i = 0; i < std::size (steps); ++i)
    {
        EXPECT_TRUE (indexCalls[i].onMessageThread);
        EXPECT_EQ (indexCalls[i].index, steps[i].expectedIndex);
    }

    EXPECT_TRUE (valuesCalls.empty());
}

TEST_F (RouletteButtonInWindow, AStepFromTheMessageThreadNotifiesThere)
{
    button->stepIndex (1);

    ASSERT_EQ (numCalls (indexCalls), 1u);
    EXPECT_TRUE (indexCalls[0].onMessageThread);
    EXPECT_EQ (indexCalls[0].index, 1);
}

TEST_F (RouletteButtonInWindow, ClicksReachTheEntryTheSlotShowsAtThatMoment)
{
    juce::StringArray pressed;

    for (int i = 0; i < button->getNumInfos(); ++i)
    {
        auto* entry = button->getInfoAt (i);
        entry->setOnMouseDown ([&pressed, entry] (const juce::MouseEvent&)
                               { pressed.add (entry->text); });
    }

    // Each press reaches its handler before the click returns.
    const auto clickAndCount = [&] (int slot)
    {
        const auto before = pressed.size();
        click (centreOfSlot (slot));
        return pressed.size() - before;
    };

    ASSERT_EQ (clickAndCount (0), 1);
    button->stepIndex (1);
    ASSERT_EQ (clickAndCount (0), 1);
    ASSERT_EQ (clickAndCount (2), 1);

    EXPECT_EQ (pressed, texts ({ "A", "B", "D" }));
}

TEST_F (RouletteButtonInWindow, APlainClickChangesNothing)
{
    click (centreOfSlot (0));

    EXPECT_EQ (button->getIndex(), 0);
    EXPECT_EQ (slotTexts (*button), texts ({ "A", "B", "C" }));
    EXPECT_EQ (numCalls (indexCalls), 0u);
}

TEST_F (RouletteButtonInWindow, SlotResizesReachOnlyTheEntriesShown)
{
    juce::StringArray resized;

    for (int i = 0; i < button->getNumInfos(); ++i)
    {
        auto* entry = button->getInfoAt (i);
        entry->onMovedOrResized = [&resized, entry] (juce::Component& slot, bool, bool wasResized)
        {
            if (wasResized)
                resized.add (entry->text + " " + juce::String (slot.getWidth()) + "x" + juce::String (slot.getHeight()));
        };
    }

    button->setSize (80, 120);
    EXPECT_EQ (resized, texts ({ "A 80x40", "B 80x40", "C 80x40" }));

    resized.clear();
    button->stepIndex (1);
    button->setSize (40, 60);
    EXPECT_EQ (resized, texts ({ "B 40x20", "C 40x20", "D 40x20" }));
}

//==============================================================================
/** True when some pixel of the area is clearly red. */
bool hasRedPixels (const juce::Image& image, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (const auto c = image.getPixelAt (x, y); c.getRed() > 180 && c.getGreen() < 80 && c.getBlue() < 80)
                return true;

    return false;
}

/** True when some pixel of the area is dark (text on a light box). */
bool hasDarkPixels (const juce::Image& image, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getBrightness() < 0.3f)
                return true;

    return false;
}

TEST_F (RouletteButtonInWindow, SlotsAreWhiteBoxesWithBlackTextAndBlackWithRedTextUnderTheMouse)
{
    const auto slotArea = [] (int slot) { return juce::Rectangle<int> (0, 30 * slot, 60, 30); };
    const auto textArea = [&] (int slot) { return slotArea (slot).reduced (8, 4); };

    const auto expectPlain = [&] (const juce::Image& image, int slot)
    {
        SCOPED_TRACE ("plain slot " + std::to_string (slot));
        const auto area = slotArea (slot);
        EXPECT_EQ (image.getPixelAt (area.getX() + 3, area.getY() + 15).getARGB(), 0xFFFFFFFFu);
        EXPECT_TRUE (hasDarkPixels (image, textArea (slot)));
        EXPECT_FALSE (hasRedPixels (image, area));

        // The rounded corner lets the yellow ground show.
        const auto corner = image.getPixelAt (area.getX(), area.getY());
        EXPECT_GT (corner.getRed(), 240);
        EXPECT_GT (corner.getGreen(), 240);
        EXPECT_LT (corner.getBlue(), 200);
    };

    const auto plain = snapshot();

    for (int slot = 0; slot < 3; ++slot)
        expectPlain (plain, slot);

    moveMouse (centreOfSlot (1), {});
    ASSERT_TRUE (button->getSlot (1)->isMouseOver());
    const auto hovered = snapshot();

    EXPECT_EQ (hovered.getPixelAt (3, 45).getARGB(), 0xFF000000u);
    EXPECT_TRUE (hasRedPixels (hovered, textArea (1)));

    const auto corner = hovered.getPixelAt (0, 30);
    EXPECT_LT (corner.getBlue(), 30);
    EXPECT_GT (corner.getRed(), 60);
    EXPECT_NEAR (corner.getRed(), corner.getGreen(), 3);

    expectPlain (hovered, 0);
    expectPlain (hovered, 2);

    moveMouse (outside, {});
    expectPlain (snapshot(), 1);
}

//==============================================================================
TEST_F (RouletteButtonInWindow, AHandlerMayReplaceTheValuesOfItsOwnButton)
{
    // A press handler (as a chord column's filter change does) replaces the list that holds its
    // own entry, then still reads that entry.
    auto* first = button->getInfoAt (0);

    juce::String textAfterReplacing;
    first->setOnMouseDown ([this, first, &textAfterReplacing] (const juce::MouseEvent&)
    {
        button->setValues (texts ({ "X", "Y", "Z", "W", "V" }), true);
        textAfterReplacing = first->text;
    });

    click (centreOfSlot (0));

    EXPECT_EQ (textAfterReplacing, "A");
    EXPECT_EQ (slotTexts (*button), texts ({ "X", "Y", "Z" }));
    EXPECT_EQ (numCalls (valuesCalls), 1u);

    // A wheel handler does the same.
    for (int i = 0; i < button->getNumInfos(); ++i)
        button->getInfoAt (i)->setOnMouseWheelMove ([this] (const juce::MouseEvent&, const juce::MouseWheelDetails&)
        {
            button->setValues (texts ({ "p", "q", "r" }), true);
        });

    ASSERT_TRUE (wheelOverSlot (2, -0.5f));
    EXPECT_EQ (slotTexts (*button), texts ({ "p", "q", "r" }));
    EXPECT_TRUE (valuesCalls.back().onMessageThread);

    // The new entries work as usual once the old ones are gone (the message loop deletes them).
    ASSERT_TRUE (test::runMessageLoopUntilPostedMessagesArrived());
    ASSERT_TRUE (wheelOverSlot (0, -0.5f));
    EXPECT_EQ (button->getIndex(), 1);
    EXPECT_EQ (slotTexts (*button), texts ({ "q", "r", "p" }));
}

} // namespace
} // namespace zuvi
