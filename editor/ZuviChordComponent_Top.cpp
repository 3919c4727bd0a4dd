/*
 * Keeps the chord panels and the information page behind one menu bar, shows one page at a time
 * and holds the state that a window is saved with and restored from. Pages are made on first need:
 * until then a panel's settings live in `shownState`, and `getPanel()` hands them over when it
 * makes the panel. Changes come back from the panels through callbacks into `shownState`, then go
 * out through `settingsChanged()`, which is silent while a state is being applied. Held keys,
 * played notes and the progression's playing are stored here too, so a page made late starts with
 * what the others already show.
 */
#include "editor/ZuviChordComponent_Top.h"

#include "editor/UserSettings.h"
#include "editor/_zuviChord_PitchNameAnalysisButton.h"
#include "harmony/PitchNames.h"
#include "harmony/ProgressionVoicer.h"

namespace zuvi
{

namespace
{
    // Indexed by menu item, so the order must follow the items 0 to 3; the progression page has
    // its own text and no entry here.
    constexpr const char* modeNotifications[] = { "Default Mode", "Circle Of Fifth Mode",
                                                  "Analysis Mode 1", "Analysis Mode 2" };
    constexpr int numModes = 4;

    using Top = ZuviChordComponent_Top;

    /** The items of the chord panels, in the order of the menu bar. */
    constexpr int panelItems[] = { Top::defaultItem, Top::circleItem, Top::analysisItem,
                                   Top::analysisDoubleItem, Top::progressionItem };

    /** The items of every page. */
    constexpr int pageItems[] = { Top::defaultItem, Top::circleItem, Top::analysisItem, Top::analysisDoubleItem,
                                  Top::progressionItem, Top::informationItem };

    // 1 becomes 0; 0, or anything else, becomes 1.
    int flipped (int languageFlag)     { return languageFlag == 1 ? 0 : 1; }

    // A new window starts with the V mark, whatever language the process is in; the mark is
    // swapped by the toggle only.
    DrawableImage_Path* createInitialLanguageMark()
    {
        return new DrawableImage_Path_LogoBoxMark_V();
    }
}

// Applying the state makes and shows the first page while `bodyBounds` may still be empty; the
// first `resized()` gives it its real size. A settings callback assigned after construction does
// not hear of this first state.
ZuviChordComponent_Top::ZuviChordComponent_Top (MidiMessageManager* manager, const InstrumentState& initialState)
    : midiManager (manager)
{
    addAndMakeVisible (menuBar);
    addAndMakeVisible (blackBar);

    // Every new window shows the V mark, even when another window of this process has switched
    // the shared language to Japanese; only the toggle swaps the mark after that.
    menuBar.languageItem.setPathImage (createInitialLanguageMark());
    menuBar.languageItem.normalColour = juce::Colour (languageItemColour);

    bindMenu();
    applyState (initialState);
}

// Only constructs the panel; `getPanel()` stores it, adds it as a child, and connects its
// callbacks.
std::unique_ptr<ZuviChordComponent_Base> ZuviChordComponent_Top::makePanel (int item)
{
    switch (item)
    {
        case progressionItem:
            return std::make_unique<ZuviChordComponent_Progression> (midiManager);
        case circleItem:
            return std::make_unique<ZuviChordComponent_CircleOfFifth> (midiManager);
        case analysisItem:
            return std::make_unique<ZuviChordComponent_Analysis> (midiManager, ZuviChordComponent_Analysis::numRows);
        case analysisDoubleItem:
            return std::make_unique<ZuviChordComponent_AnalysisDouble> (midiManager);
        default:
            // An unknown item stops a debug build here; a release build gets the Default panel.
            jassert (item == defaultItem);
            return std::make_unique<ZuviChordComponent_ButtonMode> (midiManager);
    }
}

ZuviChordComponent_Top::~ZuviChordComponent_Top()
{
    // Done in the destructor's body, before any member goes, so no item keeps a pointer to a
    // listener already destroyed, whichever of the two is destroyed first.
    for (int item = 0; item < MenuBarLogo::numItems; ++item)
        menuBar.getItem (item).removeMouseListener (&itemListeners[(size_t) item]);
}

void ZuviChordComponent_Top::bindMenu()
{
    // `item` is captured by value, because the loop variable is gone by the time of the press.
    for (const auto item : panelItems)
        itemListeners[(size_t) item].setOnMouseDown ([this, item] (const juce::MouseEvent&) { showMode (item); });

    itemListeners[informationItem].setOnMouseDown ([this] (const juce::MouseEvent&) { showInformation(); });

    auto& language = itemListeners[languageItem];
    language.setOnMouseDown ([this] (const juce::MouseEvent&) { toggleLanguage(); });
    // Each wheel event toggles once, whatever its direction or distance.
    language.setOnMouseWheelMove ([this] (const juce::MouseEvent&, const juce::MouseWheelDetails&)
    {
        toggleLanguage();
        menuBar.languageItem.repaint();
    });

    // `true` lets presses on an item's child components reach the listener as well as presses on
    // the item itself.
    for (int item = 0; item < MenuBarLogo::numItems; ++item)
        menuBar.getItem (item).addMouseListener (&itemListeners[(size_t) item], true);
}

void ZuviChordComponent_Top::resized()
{
    // The first layout greets with the name; later ones say that the window is being resized.
    menuBar.notificationText.showText (firstLayout ? "zuviChord 2" : "-- Resizing --");
    firstLayout = false;

    auto bounds = getLocalBounds();
    menuBar.setBounds (bounds.removeFromTop (menuBarHeight));
    blackBar.setBounds (bounds.removeFromBottom (blackBarHeight));
    bodyBounds = bounds;

    // Hidden pages are laid out as well. `findPage()` makes nothing, so a resize never creates a
    // page.
    for (const auto item : pageItems)
        if (auto* page = findPage (item))
            page->setBounds (bodyBounds);
}

// The index into `panels` and `InstrumentState::panels`, or -1 for an item without a panel. Items
// 0 to 3 are their own index; the progression is mapped by name because its item number need not
// equal its panel number.
int ZuviChordComponent_Top::panelOfItem (int item) noexcept
{
    if (item == progressionItem)
        return InstrumentState::progressionPanel;

    return juce::isPositiveAndBelow (item, numModes) ? item : -1;
}

// The number kept in the state for the page of this item. Unlike `panelOfItem()`, it also accepts
// the information page, which has a mode but no panel.
int ZuviChordComponent_Top::modeOfItem (int item) noexcept
{
    if (item == progressionItem)
        return InstrumentState::progressionMode;

    return juce::isPositiveAndBelow (item, informationItem + 1) ? item : -1;
}

// The way back from a kept mode to its item; -1 for a number that belongs to no page, which
// `applyState()` has to handle.
int ZuviChordComponent_Top::itemOfMode (int mode) noexcept
{
    if (mode == InstrumentState::progressionMode)
        return progressionItem;

    return juce::isPositiveAndBelow (mode, informationItem + 1) ? mode : -1;
}

//==============================================================================
ZuviChordComponent_Base* ZuviChordComponent_Top::findPanel (int item) const noexcept
{
    return findPanelAt (panelOfItem (item));
}

// Null both for an index outside the array and for a panel not made yet, so callers can pass on
// the -1 of `panelOfItem()` unchecked.
ZuviChordComponent_Base* ZuviChordComponent_Top::findPanelAt (int panelIndex) const noexcept
{
    return juce::isPositiveAndBelow (panelIndex, InstrumentState::numPanels) ? panels[(size_t) panelIndex].get() : nullptr;
}

// Returns the panel, making it on the first call. Use `findPanel()` where a missing panel should
// stay missing. The order inside matters: kept settings go in before the callbacks are connected,
// so that filling a new panel is not reported as a change.
ZuviChordComponent_Base& ZuviChordComponent_Top::getPanel (int item)
{
    jassert (panelOfItem (item) >= 0);

    if (panelOfItem (item) < 0)
        item = defaultItem;

    const auto index = (size_t) panelOfItem (item);
    auto& panel = panels[index];

    if (panel != nullptr)
        return *panel;

    // `panel` refers to the array's element, so from here on `findPanel()` finds the new panel, as
    // `showHeldChordOn()` below needs.
    panel = makePanel (item);

    // Behind the black bar in the children's order, as every page is.
    addChildComponent (*panel, getIndexOfChildComponent (&blackBar));
    panel->setNotificationTarget (&menuBar.notificationText);

    if (! bodyBounds.isEmpty())
        panel->setBounds (bodyBounds);

    {
        // Made with what the state keeps for it: that is no change the musician made.
        const juce::ScopedValueSetter<bool> applying (applyingState, true);
        panel->applySettings (shownState.panels[index]);
    }

    // Read back, so that the kept settings are what the panel made of them, should it have
    // adjusted any.
    shownState.panels[index] = panel->captureSettings();

    // Captures the index and looks the panel up when called; `panels[index]` is filled by then.
    panel->onSettingsChanged = [this, index]
    {
        shownState.panels[index] = panels[index]->captureSettings();
        settingsChanged();
    };

    if (auto* page = dynamic_cast<ZuviChordComponent_Progression*> (panel.get()))
    {
        // The page takes both its kept data and the present playing state before its callbacks are
        // set: it may be opened for the first time while the progression already plays.
        page->setProgression (shownState.progression);
        page->showTiming (shownState.progressionTempo, shownState.progressionSync);
        page->showOwnClockPlaying (shownPlay.ownClockPlaying);
        page->showSoundingSlot (shownPlay.soundingSlot);
        page->showHostTiming (shownPlay.hostTempo, shownPlay.numerator, shownPlay.denominator);
        // The raw `page` pointer is good here because the callback is a member of that page and
        // goes with it.
        page->onProgressionChanged = [this, page]
        {
            shownState.progression = page->getProgression();
            settingsChanged();
        };
        page->onTimingChanged = [this, page]
        {
            shownState.progressionTempo = page->getTempo();
            shownState.progressionSync = page->isSyncOn();
            settingsChanged();
        };
        page->onPlayPressed = [this] (bool play)
        {
            if (onProgressionPlayPressed != nullptr)
                onProgressionPlayPressed (play);
        };
    }

    // The chords a press starts, for the progression page's capture (a slot's press is none).
    panel->onChordSounded = [this] (const juce::Array<int>& notes, int channel, int velocity)
    {
        // Looked up at each chord, not captured, since the progression page may be made after this
        // panel. Without that page nothing captures, and the chord is passed over.
        if (auto* page = dynamic_cast<ZuviChordComponent_Progression*> (findPanel (progressionItem)))
            page->captureChordStarted (notes, channel, velocity);
    };
    panel->onChordReleased = [this]
    {
        if (auto* page = dynamic_cast<ZuviChordComponent_Progression*> (findPanel (progressionItem)))
            page->captureChordStopped();
    };

    panel->showMidiInChoice (shownState.midiIn);
    panel->onMidiInChosen = [this] (int choice)
    { setMidiIn (choice); };
    // A panel first opened while keys are down shows them at once, not only at the next key.
    showHeldChordOn (item);
    panel->showPlayedNotes (playedNotes);

    return *panel;
}

// This and the four getters below make the panel if need be. The unchecked cast relies on
// `makePanel()` building exactly this type for the item, so change both together.
ZuviChordComponent_ButtonMode& ZuviChordComponent_Top::getDefaultPanel()
{
    return static_cast<ZuviChordComponent_ButtonMode&> (getPanel (defaultItem));
}

ZuviChordComponent_CircleOfFifth& ZuviChordComponent_Top::getCirclePanel()
{
    return static_cast<ZuviChordComponent_CircleOfFifth&> (getPanel (circleItem));
}

ZuviChordComponent_Analysis& ZuviChordComponent_Top::getAnalysisPanel()
{
    return static_cast<ZuviChordComponent_Analysis&> (getPanel (analysisItem));
}

ZuviChordComponent_AnalysisDouble& ZuviChordComponent_Top::getAnalysisDoublePanel()
{
    return static_cast<ZuviChordComponent_AnalysisDouble&> (getPanel (analysisDoubleItem));
}

ZuviChordComponent_Progression& ZuviChordComponent_Top::getProgressionPage()
{
    return static_cast<ZuviChordComponent_Progression&> (getPanel (progressionItem));
}

// Kept apart from `panels`: it has no chord settings to keep and none of the panels' callbacks.
ZuviChordComponent_Information& ZuviChordComponent_Top::getInformationPage()
{
    if (informationPage == nullptr)
    {
        informationPage = std::make_unique<ZuviChordComponent_Information>();
        addChildComponent (*informationPage, getIndexOfChildComponent (&blackBar));

        if (! bodyBounds.isEmpty())
            informationPage->setBounds (bodyBounds);
    }

    return *informationPage;
}

juce::Component& ZuviChordComponent_Top::getPage (int item)
{
    if (item == informationItem)
        return getInformationPage();

    return getPanel (item);
}

// The counterpart of `getPage()` that makes nothing: null for a page not made yet and for an item
// without a page.
juce::Component* ZuviChordComponent_Top::findPage (int item) const noexcept
{
    if (item == informationItem)
        return informationPage.get();

    return findPanel (item);
}

// `isVisible()` is the component's own flag, not whether it is on the screen, so this answers
// correctly before the window is open.
bool ZuviChordComponent_Top::isShown (int item)
{
    auto* page = findPage (item);
    return page != nullptr && page->isVisible();
}

Functional_MouseListener_Base& ZuviChordComponent_Top::getItemListener (int item)
{
    jassert (juce::isPositiveAndBelow (item, MenuBarLogo::numItems));
    // An index out of range is clamped to the nearest item in a release build.
    return itemListeners[(size_t) juce::jlimit (0, MenuBarLogo::numItems - 1, item)];
}

// Hides the others first, through `findPage()` so that none is made just to be hidden, then makes
// the wanted page if needed.
void ZuviChordComponent_Top::showPage (int item)
{
    for (const auto other : pageItems)
        if (auto* shown = findPage (other); shown != nullptr && other != item)
            shown->setVisible (false);

    auto& page = getPage (item);
    page.setVisible (true);
    page.setBounds (bodyBounds);
    page.repaint();
}

// -1 matches no panel, which leaves all of them in the other colour; the information page uses
// that.
void ZuviChordComponent_Top::colourModeItems (int currentItem)
{
    for (const auto item : panelItems)
    {
        auto& component = menuBar.getItem (item);
        component.normalColour = juce::Colour (item == currentItem ? currentModeColour : otherModeColour);
        component.repaint();
    }
}

void ZuviChordComponent_Top::showMode (int item)
{
    const auto panel = panelOfItem (item);

    if (panel < 0)
        return;

    showPage (item);
    colourModeItems (item);
    // The array access is within bounds: a panel item other than the progression is 0 to 3 here.
    // Item 2, for example, posts "Analysis Mode 1".
    menuBar.notificationText.showText (item == progressionItem ? ZuviChordComponent_Progression::getOpeningText()
                                                               : juce::String (modeNotifications[item]));
    shownState.mode = modeOfItem (item);

    // A panel that the keys do not play from leaves the earlier playing panel in place.
    if (InstrumentState::isPlayingPanel (panel))
        shownState.playingPanel = panel;

    // The playing panel may have changed, so the held chord has to leave one panel and appear on
    // another.
    for (const auto other : panelItems)
        showHeldChordOn (other);

    settingsChanged();
}

// The playing panel is not touched, so the keys keep the chord of the panel that had them before.
void ZuviChordComponent_Top::showInformation()
{
    showPage (informationItem);
    colourModeItems (-1);
    menuBar.notificationText.showText ("Information");
    shownState.mode = informationItem;
    settingsChanged();
}

void ZuviChordComponent_Top::toggleLanguage()
{
    // Read before the flip below, because the choice of the mark depends on the old value: from 1
    // the flag goes to 0 and the H mark is set, from 0 it goes to 1 and the V mark is set.
    const auto wasEnglish = chordTextLanguage.load() == 1;

    chordTextLanguage = flipped (chordTextLanguage.load());
    pitchTextLanguage = flipped (pitchTextLanguage.load());

    if (wasEnglish)
        menuBar.languageItem.setPathImage (new DrawableImage_Path_LogoBoxMark_H());
    else
        menuBar.languageItem.setPathImage (new DrawableImage_Path_LogoBoxMark_V());

    menuBar.languageItem.repaint();

    // Panels made later read the language as they are made. Each panel posts the new
    // language; with none made yet (the information page open since the window opened), the
    // line shows it all the same.
    bool posted = false;

    for (auto& panel : panels)
    {
        if (panel != nullptr)
        {
            panel->languageChanged();
            posted = true;
        }
    }

    if (! posted)
        menuBar.notificationText.showText (" Language : " + getLanguageLabel());

    // Remembered for the musician's next session, not with the project.
    UserSettings::writeLanguage (chordTextLanguage.load());
}

//==============================================================================
InstrumentState ZuviChordComponent_Top::captureState()
{
    InstrumentState state;
    // Stands when the loop finds no panel visible, which is the case while the information page is
    // shown.
    state.mode = InstrumentState::informationMode;

    for (const auto item : panelItems)
    {
        const auto index = (size_t) panelOfItem (item);

        // A panel that exists is asked directly; one not made yet still has its settings in
        // `shownState`, and they must not be lost on saving.
        if (auto* panel = findPanel (item))
            state.panels[index] = panel->captureSettings();
        else
            state.panels[index] = shownState.panels[index];

        if (isShown (item))
            state.mode = modeOfItem (item);
    }

    state.midiIn = shownState.midiIn;
    // The visible panel decides if the keys can play from it; otherwise the last one that could is
    // kept.
    const auto shownPanel = InstrumentState::panelOfMode (state.mode);
    state.playingPanel = InstrumentState::isPlayingPanel (shownPanel) ? shownPanel : shownState.playingPanel;

    if (const auto* page = dynamic_cast<ZuviChordComponent_Progression*> (findPanel (progressionItem)))
    {
        state.progression = page->getProgression();
        state.progressionTempo = page->getTempo();
        state.progressionSync = page->isSyncOn();
    }
    else
    {
        state.progression = shownState.progression;
        state.progressionTempo = shownState.progressionTempo;
        state.progressionSync = shownState.progressionSync;
    }

    return state;
}

// Replaces everything shown with a kept state. The values go into `shownState` first, because
// `showPage()` may make a panel, and `getPanel()` fills it from there.
void ZuviChordComponent_Top::applyState (const InstrumentState& state)
{
    {
        // `getPanel()` may set this flag again inside; its setter restores the value it found, so
        // the flag stays true until this block ends.
        const juce::ScopedValueSetter<bool> applying (applyingState, true);

        // Kept values may be out of range: the choice is clamped, and a panel that the keys cannot
        // play from becomes panel 0.
        shownState.midiIn = juce::jlimit (0, InstrumentState::numMidiInChoices - 1, state.midiIn);
        shownState.playingPanel = InstrumentState::isPlayingPanel (state.playingPanel) ? state.playingPanel : 0;
        shownState.progression = state.progression;
        shownState.progressionTempo = state.progressionTempo;
        shownState.progressionSync = state.progressionSync;

        for (const auto item : panelItems)
        {
            // A panel not made yet is made with these when it is first shown.
            const auto index = (size_t) panelOfItem (item);
            shownState.panels[index] = state.panels[index];

            if (auto* panel = findPanel (item))
            {
                panel->applySettings (state.panels[index]);
                panel->showMidiInChoice (shownState.midiIn);
            }
        }

        if (auto* progressionPage = dynamic_cast<ZuviChordComponent_Progression*> (findPanel (progressionItem)))
        {
            progressionPage->setProgression (state.progression);
            progressionPage->showTiming (state.progressionTempo, state.progressionSync);
        }

        // The page comes back as it was left, without a notification: the line greets as a
        // new window does.
        const auto shownItem = itemOfMode (state.mode);
        // A mode that belongs to no page opens the information page.
        const auto page = shownItem >= 0 ? shownItem : (int) informationItem;
        showPage (page);
        colourModeItems (page == informationItem ? -1 : page);
    }

    // Read back from the pages, which also sets the mode from the page now visible. The choice and
    // the playing panel set above pass through `captureState()` unchanged, save that a visible
    // playing panel takes over.
    shownState = captureState();

    for (const auto item : panelItems)
        showHeldChordOn (item);

    // After the block, so that the whole state is reported once and not piece by piece.
    settingsChanged();
}

// Also reached from a panel's own choice, so the panels that offer it stay in step, whichever one
// was pressed.
void ZuviChordComponent_Top::setMidiIn (int choice)
{
    shownState.midiIn = juce::jlimit (0, InstrumentState::numMidiInChoices - 1, choice);

    for (auto item : { defaultItem, circleItem, progressionItem })
        if (auto* panel = findPanel (item))
            panel->showMidiInChoice (shownState.midiIn);

    settingsChanged();
}

// The chord is copied, so the caller's pointer is not needed after the call; null means that no
// chord is held.
void ZuviChordComponent_Top::showHeldChord (const KeyChordTable::Chord* chord)
{
    if (chord != nullptr)
        heldChord = *chord;
    else
        heldChord.reset();

    for (const auto item : panelItems)
        showHeldChordOn (item);
}

void ZuviChordComponent_Top::showPlayedNotes (const juce::Array<int>& notes)
{
    // The same notes again change nothing, and above all do not overwrite a newer text in the
    // notification line.
    if (notes == playedNotes)
        return;

    playedNotes = notes;

    for (auto& panel : panels)
        if (panel != nullptr)
            panel->showPlayedNotes (playedNotes);

    // A page without a panel, such as the information page, falls back to the panel whose chord
    // the keys play.
    const auto shownPanel = InstrumentState::panelOfMode (shownState.mode);
    const auto keyPanel = shownPanel >= 0 ? shownPanel : shownState.getPlayingPanel();
    const auto* panel = findPanelAt (keyPanel);

    // Let go, the line says what a button's release leaves there: the panel's own chord.
    if (playedNotes.isEmpty())
    {
        if (panel != nullptr)
            menuBar.notificationText.showText (ZuviChordComponent_Base::getChordNameText (panel->getCurrentChordName()));

        return;
    }

    // The main key decides how the notes are read. With the panel not made yet, its kept key is
    // used.
    const auto key = panel != nullptr ? panel->mainKey.load() : shownState.panels[(size_t) keyPanel].mainKey;
    const auto played = ZuviChordComponent_Base::_zuviChord_PitchNameAnalysisButton::readPlayedNotes (playedNotes, key);
    menuBar.notificationText.showText (getPlayingText (played.name));
}

void ZuviChordComponent_Top::showHeldChordOn (int item)
{
    auto* panel = findPanel (item);

    if (panel == nullptr)
        return;

    // The analysis panels show what sounds beside their own chord; of the other two, only the
    // one whose chord the keys play.
    const auto follows = item == analysisItem || item == analysisDoubleItem || panelOfItem (item) == shownState.getPlayingPanel();
    // Null clears what the panel showed, so a panel that stops following does not keep an old
    // chord.
    panel->showHeldChord (follows && heldChord.has_value() ? &*heldChord : nullptr);
}

// The one way out for changes. While `applyingState` is true nothing is passed on, so restoring a
// state does not look like the musician's edit.
void ZuviChordComponent_Top::settingsChanged()
{
    if (! applyingState && onSettingsChanged != nullptr)
        onSettingsChanged();
}

//==============================================================================
void ZuviChordComponent_Top::showProgressionPlay (const ProgressionPlay& play)
{
    if (play == shownPlay)
        return;

    // Stored before anything is shown, so that a page made later starts from it; the old values
    // are needed below to tell what changed.
    const auto before = std::exchange (shownPlay, play);
    auto* page = dynamic_cast<ZuviChordComponent_Progression*> (findPanel (progressionItem));

    if (page != nullptr)
    {
        page->showOwnClockPlaying (play.ownClockPlaying);
        page->showSoundingSlot (play.soundingSlot);
        page->showHostTiming (play.hostTempo, play.numerator, play.denominator);
    }

    // The own clock stopped while the host's plays: this message takes precedence, and the return
    // keeps a slot's name from replacing it.
    if (before.ownClockPlaying && ! play.ownClockPlaying && play.hostClockPlaying)
    {
        menuBar.notificationText.showText (getHostTakesOverText());
        return;
    }

    // Only a newly started slot is named. Going from slot 2 to 3 posts a name; a new tempo during
    // slot 3 does not, nor does anything while the progression page itself is shown.
    if (play.soundingSlot < 0 || play.soundingSlot == before.soundingSlot || isShown (progressionItem))
        return;

    // Elsewhere the line names the slot as it starts, spelled as the page spells it.
    juce::String name;

    // Without the page the name is worked out from the kept progression and the main key kept for
    // that page.
    if (page != nullptr)
        name = page->getSlotName (play.soundingSlot);
    else
        name = ProgressionVoicer::slotNames (shownState.progression, shownState.panels[InstrumentState::progressionPanel].mainKey)[play.soundingSlot];

    // `getSlotName()` is empty for an index outside the row, and the line then keeps its text.
    if (name.isNotEmpty())
        menuBar.notificationText.showText (getSoundingSlotText (play.soundingSlot, name));
}

// Passed on only if the progression page exists; its capture switch starts off, so keys played
// before the page is made have nowhere to go.
void ZuviChordComponent_Top::captureKeyEvent (const MidiInputPlayer::HeldKeyEvent& event)
{
    if (auto* page = dynamic_cast<ZuviChordComponent_Progression*> (findPanel (progressionItem)))
        page->captureKeyEvent (event);
}

} // namespace zuvi
