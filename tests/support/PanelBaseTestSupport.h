#pragma once

#include "editor/ZuviChordComponent_Base.h"
#include "editor/_zuviChord_ChordInvertTypeButton.h"
#include "editor/_zuviChord_CurrentChordNameButton.h"
#include "editor/_zuviChord_CurrentChordRootButton.h"
#include "editor/_zuviChord_CurrentMainKeyComp.h"
#include "editor/_zuviChord_CurrentOctaveButton.h"
#include "editor/_zuviChord_MidiChannelButton.h"
#include "editor/_zuviChord_PitchNameButton.h"
#include "editor/_zuviChord_VelocityButton.h"

#include "tests/support/GuiTestSupport.h"
#include "tests/support/ChordStateTestSupport.h"
#include "tests/support/NotificationTestSupport.h"
#include "tests/support/TextTestSupport.h"
#include "harmony/PitchNames.h"

#include <gtest/gtest.h>

namespace zuvi::test::panelbase
{

/** A panel with the seven selectors and the pitch-name strip, as the modes create them: the
    selectors stacked in rows of 40 pixels from the top (velocity and MIDI channel sharing one),
    the strip along the bottom 80 pixels.
*/
class SelectorPanel  : public ZuviChordComponent_Base
{
public:
    explicit SelectorPanel (MidiMessageManager* manager)
        : ZuviChordComponent_Base (manager, 7)
    {
        addAndMakeVisible (setChordRootSelector (new _zuviChord_CurrentChordRootButton (this)));
        addAndMakeVisible (setInversionSelector (new _zuviChord_ChordInvertTypeButton (this)));
        addAndMakeVisible (setPitchNameControl (new _zuviChord_PitchNameButton (this, getPitchNameTable (false), 12)));
        addAndMakeVisible (setChordNameSelector (new _zuviChord_CurrentChordNameButton (this)));
        addAndMakeVisible (setOctaveSelector (new _zuviChord_CurrentOctaveButton (this)));
        addAndMakeVisible (setMainKeySelector (new _zuviChord_CurrentMainKeyComp (this)));
        addAndMakeVisible (setVelocitySelector (new _zuviChord_VelocityButton (this)));
        addChildComponent (setMidiChannelSelector (new _zuviChord_MidiChannelButton (this)));

        setStandardLabels();
        installVelocityChannelToggle();

        resizeThread.setJob ([this]
                             {
            auto rows = getLocalBounds();
            getPitchNameControl()->setBounds (rows.removeFromBottom (80));

            const auto nextRow = [&rows] { return rows.removeFromTop (40).withWidth (160); };
            getChordRootSelector()->setBounds (nextRow());
            getChordNameSelector()->setBounds (nextRow());
            getInversionSelector()->setBounds (nextRow());
            getOctaveSelector()->setBounds (nextRow());
            getMainKeySelector()->setBounds (nextRow());

            const auto shared = nextRow();
            getVelocitySelector()->setBounds (shared);
            getMidiChannelSelector()->setBounds (shared); });
    }
};

/**
    The panel in a window of its own at 647 x 368 on a real MIDI message manager. Mouse input
    goes through the window's peer, so JUCE delivers it to the slots and their listeners as it
    does for a user, whose callbacks run the handlers at once.
*/
struct PanelInWindow  : public ::testing::Test
{
    void SetUp() override
    {
        if (! prepareDisplayForWindows())
            GTEST_SKIP() << "no display";

        panel = std::make_unique<SelectorPanel> (&midi);
        panel->setNotificationTarget (&posted);
        panel->setBounds (0, 0, 647, 368);
        panel->addToDesktop (0);
        panel->setVisible (true);
        ASSERT_NE (panel->getPeer(), nullptr);
        runMessageLoopUntil ([] { return false; }, 50);
    }

    void TearDown() override
    {
        if (panel != nullptr)
            mouseTo ({ -50.0f, -50.0f }, {});

        panel.reset();
    }

    /** The centre of a slot of a control, in panel coordinates. */
    juce::Point<float> centreOf (RouletteButton& control, int slot = 0) const
    {
        auto* slotComp = control.getSlot (slot);
        return panel->getLocalPoint (slotComp, slotComp->getLocalBounds().getCentre()).toFloat();
    }

    void mouseTo (juce::Point<float> position, juce::ModifierKeys mods)
    {
        juce::Desktop::setMousePosition (panel->localPointToGlobal (position).roundToInt());
        panel->getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, mods,
                                            juce::MouseInputSource::defaultPressure,
                                            juce::MouseInputSource::defaultOrientation,
                                            juce::Time::currentTimeMillis());
    }

    /** Hover, press and release; marks the notification line first (see NotificationRecorder). */
    void click (RouletteButton& control, juce::ModifierKeys::Flags button, int slot = 0)
    {
        posted.mark();
        const auto at = centreOf (control, slot);
        mouseTo (at, {});
        mouseTo (at, juce::ModifierKeys (button));
        mouseTo (at, {});
    }

    /** Hover and one wheel notch; marks the notification line first. */
    void wheel (RouletteButton& control, float deltaY, int slot = 0)
    {
        posted.mark();
        const auto at = centreOf (control, slot);
        mouseTo (at, {});
        panel->getPeer()->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, at,
                                            juce::Time::currentTimeMillis(),
                                            juce::MouseWheelDetails { 0.0f, deltaY, false, false, false });
    }

    static juce::String shown (const RouletteButton& control)
    {
        auto* entry = control.getCurrentInfo();
        return entry != nullptr ? entry->text : juce::String ("<none>");
    }

    MidiMessageManager midi;
    NotificationRecorder posted;
    std::unique_ptr<SelectorPanel> panel;
};

} // namespace zuvi::test::panelbase
