#pragma once

#include "drawing/BlackbarComp.h"
#include "drawing/Functional_MouseListener_Base.h"
#include "drawing/MenuBarLogo.h"
#include "editor/ZuviChordComponent_Analysis.h"
#include "editor/ZuviChordComponent_AnalysisDouble.h"
#include "editor/ZuviChordComponent_ButtonMode.h"
#include "editor/ZuviChordComponent_CircleOfFifth.h"
#include "editor/ZuviChordComponent_Information.h"
#include "editor/ZuviChordComponent_Progression.h"
#include "plugin/InstrumentState.h"
#include "plugin/MidiInputPlayer.h"

#include <array>
#include <memory>
#include <optional>

namespace zuvi
{

class MidiMessageManager;

/**
    Everything inside the plug-in window: the menu bar at the top, the four chord panels and
    the progression page (one visible at a time) and the information page in the body, and the
    black bar at the bottom.

    Menu items 0 to 3 show "Default Mode", "Circle Of Fifth Mode", "Analysis Mode 1" and
    "Analysis Mode 2", item 6 (the mark after them) "Progression Mode", item 4 the information
    page; the current mode's item is yellow, the others white. Item 5 (red) switches the process-wide display language on a press and on
    every wheel event, showing the V mark for English and the H mark for Japanese. Hidden
    panels live on with their settings.

    A panel, and the information page, is made when it is first shown or asked for, not with
    the window: opening then builds and lays out only the page it shows. Until then its kept
    settings wait in the state and are applied as it is made.
*/
class ZuviChordComponent_Top  : public juce::Component
{
public:
    static constexpr int menuBarHeight = 30;
    static constexpr int blackBarHeight = 2;

    /** Item indices of the menu bar. */
    enum Item
    {
        defaultItem = 0,
        circleItem,
        analysisItem,
        analysisDoubleItem,
        informationItem,
        languageItem,
        progressionItem
    };

    /** The chord panel (InstrumentState::panels index) of a mode item, or -1. */
    static int panelOfItem (int item) noexcept;

    /** The page mode (InstrumentState::mode) of a page's item, or -1. */
    static int modeOfItem (int item) noexcept;

    /** The item of a page mode, or -1. */
    static int itemOfMode (int mode) noexcept;

    static constexpr juce::uint32 currentModeColour = 0xFFFFFF00;
    static constexpr juce::uint32 otherModeColour = 0xFFFFFFFF;
    static constexpr juce::uint32 languageItemColour = 0xFFFF0000;

    /** The panels play through `manager` (not owned; may be null, then nothing is sent). Shows
        `initialState` as applyState() does. */
    ZuviChordComponent_Top (MidiMessageManager* manager, const InstrumentState& initialState);
    ~ZuviChordComponent_Top() override;

    void resized() override;

    //==============================================================================
    /** Shows the panel of mode item 0 ... 3 or progressionItem. */
    void showMode (int item);

    /** Shows the information page. */
    void showInformation();

    /** Switches both display-language flags, swaps the V / H mark and relabels every panel. */
    void toggleLanguage();

    /** The panel of mode item 0 ... 3 or progressionItem, made (hidden, with its kept settings)
        if it was not yet. */
    ZuviChordComponent_Base& getPanel (int item);

    /** The panel of mode item 0 ... 3 or progressionItem if it has been made, else null. */
    ZuviChordComponent_Base* findPanel (int item) const noexcept;

    /** True while the page of item 0 ... 4 or progressionItem is the one shown. */
    bool isShown (int item);

    MenuBarLogo& getMenuBar() noexcept                                      { return menuBar; }
    BlackbarComp& getBlackBar() noexcept                                    { return blackBar; }
    juce::Rectangle<int> getBodyBounds() const noexcept                     { return bodyBounds; }
    // Each made on first use, as getPanel() makes them.
    ZuviChordComponent_ButtonMode& getDefaultPanel();
    ZuviChordComponent_CircleOfFifth& getCirclePanel();
    ZuviChordComponent_Analysis& getAnalysisPanel();
    ZuviChordComponent_AnalysisDouble& getAnalysisDoublePanel();
    ZuviChordComponent_Progression& getProgressionPage();
    ZuviChordComponent_Information& getInformationPage();

    /** The mouse listener bound to menu item 0 ... 5. */
    Functional_MouseListener_Base& getItemListener (int item);

    //==============================================================================
    /** The page shown (as a page mode) and every panel's settings and the progression, read
        from the panels now (those of a panel not made yet are the ones it will be made with);
        the window's size is left to the editor. */
    InstrumentState captureState();

    /** The same, kept up to date as changes come: a change reads only the panel it changed. */
    const InstrumentState& getShownState() const noexcept { return shownState; }

    /** Shows kept settings in every panel, then the page that was shown; what it then shows
        counts as a change (onSettingsChanged). Message thread. */
    void applyState (const InstrumentState& state);

    //==============================================================================
    /** The instance's "MIDI In" choice (0 .. 4, MidiInMode), shown on the Default and the circle
        panels and the progression page, which offer it; a change counts as one the musician
        made. */
    void setMidiIn (int choice);

    /** Shows the chord a held key of the MIDI input plays on the panel whose chord the keys play
        and on the analysis panels' current chords, as a press would, without changing what any
        panel keeps (see ZuviChordComponent_Base::showHeldChord()); the others show their own.
        Null shows every panel's own chord again. The panels made later, and the playing panel
        after a mode switch, follow it. Message thread. */
    void showHeldChord (const KeyChordTable::Chord* chord);

    /** Shows what the held keys of the MIDI input sound: their notes (any order; empty when no
        key is held). The analysis panels lay them out (ZuviChordComponent_Base::showPlayedNotes()),
        and each time the set changes the notification line names it, " Playing : Am7(C)"
        (ChordDetector, in the display language, spelled by the main key of the page shown, or
        of the playing panel while the information page shows). Letting go of every key posts
        what a chord button's release leaves on the line, the chord name of that panel
        (ZuviChordComponent_Base::getChordNameText()), so that the line never names a chord that
        no longer sounds. The panels made later follow it. Message thread. */
    void showPlayedNotes (const juce::Array<int>& notes);

    /** The notification text that names the notes played (see showPlayedNotes()). */
    static juce::String getPlayingText (const juce::String& name) { return " Playing : " + name; }

    /** Called after each change the musician makes in a panel or of the page shown. */
    std::function<void()> onSettingsChanged;

    //==============================================================================
    /** What the processor says of the progression playing in time. */
    struct ProgressionPlay
    {
        int soundingSlot = -1;   // -1: none
        bool ownClockPlaying = false;
        bool hostClockPlaying = false;   // the host's transport plays the progression
        double hostTempo = 0.0;   // 0: never told
        int numerator = 0, denominator = 0;   // 0: never told

        bool operator== (const ProgressionPlay& other) const noexcept
        {
            return soundingSlot == other.soundingSlot && ownClockPlaying == other.ownClockPlaying && hostClockPlaying == other.hostClockPlaying
                && hostTempo == other.hostTempo && numerator == other.numerator && denominator == other.denominator;
        }
        bool operator!= (const ProgressionPlay& other) const noexcept { return ! operator== (other); }
    };

    /** Shows what plays: on the progression page the sounding slot pressed and "Stop" while the
        own clock plays; on any other page the notification line names the slot as it starts
        (getSoundingSlotText()); when the host's transport ends the own clock's Play, the line
        says so (getHostTakesOverText()). The host's tempo and time signature go to the page's bars, file
        and capture. Nothing of it is kept or counts as a change; what did not change since the
        last call costs nothing. Message thread. */
    void showProgressionPlay (const ProgressionPlay& play);

    /** The notification text when the host's transport ends the own clock's Play. */
    static juce::String getHostTakesOverText() { return " The host's transport plays the progression (Sync : On)"; }

    /** The notification text naming a slot that starts sounding. */
    static juce::String getSoundingSlotText (int slot, const juce::String& name)
    {
        return getPlayingText (name) + "  (slot " + juce::String (slot + 1) + ")";
    }

    /** Called when "Play" (true) or "Stop" (false) is pressed on the progression page. */
    std::function<void (bool)> onProgressionPlayPressed;

    /** A key of the MIDI input, for the progression page's capture. Message thread. */
    void captureKeyEvent (const MidiInputPlayer::HeldKeyEvent& event);

private:
    juce::Component& getPage (int item);
    juce::Component* findPage (int item) const noexcept;
    std::unique_ptr<ZuviChordComponent_Base> makePanel (int item);
    void showPage (int item);
    void colourModeItems (int currentItem);
    void bindMenu();
    void settingsChanged();
    void showHeldChordOn (int item);
    ZuviChordComponent_Base* findPanelAt (int panelIndex) const noexcept;

    MenuBarLogo menuBar;
    BlackbarComp blackBar;
    bool firstLayout = true;
    bool applyingState = false;
    InstrumentState shownState;   // holds, too, what the panels not made yet are made with
    juce::Rectangle<int> bodyBounds;
    MidiMessageManager* const midiManager;
    std::array<std::unique_ptr<ZuviChordComponent_Base>, InstrumentState::numPanels> panels;
    std::unique_ptr<ZuviChordComponent_Information> informationPage;
    std::array<Functional_MouseListener_Base, MenuBarLogo::numItems> itemListeners;
    std::optional<KeyChordTable::Chord> heldChord;
    juce::Array<int> playedNotes;
    ProgressionPlay shownPlay;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZuviChordComponent_Top)
};

} // namespace zuvi
