#pragma once

#include "editor/ZuviChordComponent_ButtonMode.h"
#include "editor/_zuviChord_ChordButton.h"

#include "tests/support/RouletteButtonTestSupport.h"
#include "tests/support/GuiTestSupport.h"
#include "tests/support/ExportTestSupport.h"
#include "tests/support/ChordStateTestSupport.h"
#include "tests/support/NotificationTestSupport.h"
#include "tests/support/TextTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace zuvi::test
{

/** The Default panel with its file drag replaced by a record of the files it would drag. */
class DragRecordingDefaultPanel  : public ZuviChordComponent_ButtonMode
{
public:
    using ZuviChordComponent_ButtonMode::ZuviChordComponent_ButtonMode;

    std::vector<juce::File> draggedFiles;

protected:
    void startFileDrag (const juce::File& file, juce::Component*) override
    {
        draggedFiles.push_back (file);
    }
};

using ChordButton = ZuviChordComponent_Base::_zuviChord_ChordButton;

/** The text of the entry that a roulette button shows as its current value. */
inline juce::String currentText (const RouletteButton* button)
{
    if (button == nullptr)
        return "<no control>";

    auto* info = button->getCurrentInfo();
    return info != nullptr ? info->text : juce::String ("<none>");
}

inline const juce::ModifierKeys noModifiers;
inline const juce::ModifierKeys leftButton  { juce::ModifierKeys::leftButtonModifier };
inline const juce::ModifierKeys rightButton { juce::ModifierKeys::rightButtonModifier };
inline const juce::ModifierKeys ctrlKey     { juce::ModifierKeys::ctrlModifier };
inline const juce::ModifierKeys shiftKey    { juce::ModifierKeys::shiftModifier };
inline const juce::ModifierKeys altKey      { juce::ModifierKeys::altModifier };

inline juce::ModifierKeys operator| (juce::ModifierKeys a, juce::ModifierKeys b)
{
    return a.withFlags (b.getRawFlags());
}

//==============================================================================
/** The kinds of mouse event that the tests deliver to a slot. */
enum class SlotAction
{
    enter,
    down,
    drag,
    up
};

/** Delivers one mouse event to a slot of a roulette button at its centre (moved by `offset`),
    as JUCE would, with the modifier state that the windowing layer records; its handlers run
    before this returns. */
inline void deliverToSlot (SlotAction action, RouletteButton& button, int slot, juce::ModifierKeys mods,
                           juce::Point<float> offset = {})
{
    auto& comp = *button.getSlot (slot);
    auto* entry = comp.getInfo();
    ASSERT_NE (entry, nullptr);

    const auto centre = comp.getLocalBounds().getCentre().toFloat();
    const auto event = makeMouseEvent (comp, centre + offset, mods, centre);
    juce::ModifierKeys::currentModifiers = mods;

    switch (action)
    {
        case SlotAction::enter: entry->mouseEnter (event); break;
        case SlotAction::down: entry->mouseDown (event); break;
        case SlotAction::drag: entry->mouseDrag (event); break;
        case SlotAction::up: entry->mouseUp (event); break;
    }


    if (action == SlotAction::up)
        juce::ModifierKeys::currentModifiers = mods.withoutMouseButtons();
}

/** Turns the wheel by deltaY over a slot of a roulette button; its handlers run before this
    returns. */
inline void wheelOverSlot (RouletteButton& button, int slot, float deltaY, juce::ModifierKeys mods)
{
    auto& comp = *button.getSlot (slot);
    auto* entry = comp.getInfo();
    ASSERT_NE (entry, nullptr);

    juce::ModifierKeys::currentModifiers = mods;
    const auto centre = comp.getLocalBounds().getCentre().toFloat();
    entry->mouseWheelMove (makeMouseEvent (comp, centre, mods, centre),
                           juce::MouseWheelDetails { 0.0f, deltaY, false, false, false });
}

//==============================================================================
/**
    The Default panel at its opening size (647 x 368) on a real MIDI message manager, with a
    notification line and export folders of its own. The mouse is driven through the listener
    callbacks of the slots, as JUCE delivers them, with the modifier state that the windowing
    layer would record; the handlers run inside those callbacks.
*/
struct DefaultPanelFixture  : public ::testing::Test
{
    DefaultPanelFixture()
    {
        panel.setBounds (0, 0, 647, 368);
        panel.setNotificationTarget (&line);
        panel.savePathGetter.setBaseFolders (exportBase.getChildFile ("common"), exportBase.getChildFile ("user"));
    }

    ~DefaultPanelFixture() override
    {
        juce::ModifierKeys::currentModifiers = {};
    }

    ChordButton& column (int i)
    {
        auto* button = panel.getChordControl (i);
        EXPECT_NE (button, nullptr);
        return *button;
    }

    static RouletteButton::One_RouletButton_Comp& slotOf (RouletteButton& button, int slot)
    {
        return *button.getSlot (slot);
    }

    /** One mouse event of the given kind on a slot, at its centre (moved by `offset` for drags).
        Each action (mouse, wheel, click) marks the notification line first, so that a test looks
        for the texts the action posted (see NotificationRecorder). */
    using Action = SlotAction;

    void mouse (Action action, RouletteButton& button, int slot, juce::ModifierKeys mods,
                juce::Point<float> offset = {})
    {
        line.mark();
        deliver (action, button, slot, mods, offset);
    }

    void wheel (RouletteButton& button, int slot, float deltaY, juce::ModifierKeys mods)
    {
        line.mark();
        wheelOverSlot (button, slot, deltaY, mods);
    }

    /** Hover, press and release one slot with the left button. */
    void click (RouletteButton& button, int slot, juce::ModifierKeys keys = {})
    {
        line.mark();
        deliver (Action::enter, button, slot, keys, {});
        deliver (Action::down, button, slot, keys | leftButton, {});
        deliver (Action::up, button, slot, keys | leftButton, {});
    }

    std::vector<SentNote> sentNotes()     { return drainSentNotes (midi); }

    void deliver (Action action, RouletteButton& button, int slot, juce::ModifierKeys mods,
                  juce::Point<float> offset)
    {
        deliverToSlot (action, button, slot, mods, offset);
    }

    MidiMessageManager midi;
    NotificationRecorder line;
    TemporaryFolder exportBase;
    DragRecordingDefaultPanel panel { &midi };
};

} // namespace zuvi::test
