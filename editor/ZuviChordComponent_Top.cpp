#include "editor/ZuviChordComponent_Top.h"

#include "editor/UserSettings.h"
#include "editor/_zuviChord_PitchNameAnalysisButton.h"
#include "harmony/PitchNames.h"

namespace zuvi
{

namespace
{
    constexpr const char* modeNotifications[] = { "Default Mode", "Circle Of Fifth Mode",
                                                  "Analysis Mode 1", "Analysis Mode 2" };
    constexpr int numModes = 4;

    int flipped (int languageFlag)     { return languageFlag == 1 ? 0 : 1; }

    // A new window starts with the V mark, whatever language the process is in; the mark is
    // swapped by the toggle only.
    DrawableImage_Path* createInitialLanguageMark()
    {
        return new DrawableImage_Path_LogoBoxMark_V();
    }
}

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

std::unique_ptr<ZuviChordComponent_Base> ZuviChordComponent_Top::makePanel (int item)
{
    switch (item)
    {
        case circleItem:
            return std::make_unique<ZuviChordComponent_CircleOfFifth> (midiManager);
        case analysisItem:
            return std::make_unique<ZuviChordComponent_Analysis> (midiManager, ZuviChordComponent_Analysis::numRows);
        case analysisDoubleItem:
            return std::make_unique<ZuviChordComponent_AnalysisDouble> (midiManager);
        default:
            jassert (item == defaultItem);
            return std::make_unique<ZuviChordComponent_ButtonMode> (midiManager);
    }
}

ZuviChordComponent_Top::~ZuviChordComponent_Top()
{
    for (int item = 0; item < MenuBarLogo::numItems; ++item)
        menuBar.getItem (item).removeMouseListener (&itemListeners[(size_t) item]);
}

void ZuviChordComponent_Top::bindMenu()
{
    for (int item = 0; item < numModes; ++item)
        itemListeners[(size_t) item].setOnMouseDown ([this, item] (const juce::MouseEvent&) { showMode (item); });

    itemListeners[informationItem].setOnMouseDown ([this] (const juce::MouseEvent&) { showInformation(); });

    auto& language = itemListeners[languageItem];
    language.setOnMouseDown ([this] (const juce::MouseEvent&) { toggleLanguage(); });
    language.setOnMouseWheelMove ([this] (const juce::MouseEvent&, const juce::MouseWheelDetails&)
    {
        toggleLanguage();
        menuBar.languageItem.repaint();
    });

    for (int item = 0; item < MenuBarLogo::numItems; ++item)
        menuBar.getItem (item).addMouseListener (&itemListeners[(size_t) item], true);
}

void ZuviChordComponent_Top::resized()
{
    menuBar.notificationText.showText (firstLayout ? "zuviChord 2" : "-- Resizing --");
    firstLayout = false;

    auto bounds = getLocalBounds();
    menuBar.setBounds (bounds.removeFromTop (menuBarHeight));
    blackBar.setBounds (bounds.removeFromBottom (blackBarHeight));
    bodyBounds = bounds;

    for (int item = 0; item <= informationItem; ++item)
        if (auto* page = findPage (item))
            page->setBounds (bodyBounds);
}

//==============================================================================
ZuviChordComponent_Base* ZuviChordComponent_Top::findPanel (int item) const noexcept
{
    return juce::isPositiveAndBelow (item, numModes) ? panels[(size_t) item].get() : nullptr;
}

ZuviChordComponent_Base& ZuviChordComponent_Top::getPanel (int item)
{
    jassert (juce::isPositiveAndBelow (item, numModes));
    item = juce::jlimit (0, numModes - 1, item);
    auto& panel = panels[(size_t) item];

    if (panel != nullptr)
        return *panel;

    panel = makePanel (item);

    // Behind the black bar in the children's order, as every page is.
    addChildComponent (*panel, getIndexOfChildComponent (&blackBar));
    panel->setNotificationTarget (&menuBar.notificationText);

    if (! bodyBounds.isEmpty())
        panel->setBounds (bodyBounds);

    {
        // Made with what the state keeps for it: that is no change the musician made.
        const juce::ScopedValueSetter<bool> applying (applyingState, true);
        panel->applySettings (shownState.panels[(size_t) item]);
    }

    shownState.panels[(size_t) item] = panel->captureSettings();

    panel->onSettingsChanged = [this, item]
    {
        shownState.panels[(size_t) item] = panels[(size_t) item]->captureSettings();
        settingsChanged();
    };

    panel->showMidiInChoice (shownState.midiIn);
    panel->onMidiInChosen = [this] (int choice)
    { setMidiIn (choice); };
    showHeldChordOn (item);
    panel->showPlayedNotes (playedNotes);

    return *panel;
}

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

juce::Component* ZuviChordComponent_Top::findPage (int item) const noexcept
{
    if (item == informationItem)
        return informationPage.get();

    return findPanel (item);
}

bool ZuviChordComponent_Top::isShown (int item)
{
    auto* page = findPage (item);
    return page != nullptr && page->isVisible();
}

Functional_MouseListener_Base& ZuviChordComponent_Top::getItemListener (int item)
{
    jassert (juce::isPositiveAndBelow (item, MenuBarLogo::numItems));
    return itemListeners[(size_t) juce::jlimit (0, MenuBarLogo::numItems - 1, item)];
}

void ZuviChordComponent_Top::showPage (int item)
{
    for (int other = 0; other <= informationItem; ++other)
        if (auto* shown = findPage (other); shown != nullptr && other != item)
            shown->setVisible (false);

    auto& page = getPage (item);
    page.setVisible (true);
    page.setBounds (bodyBounds);
    page.repaint();
}

void ZuviChordComponent_Top::colourModeItems (int currentItem)
{
    for (int item = 0; item < numModes; ++item)
    {
        auto& component = menuBar.getItem (item);
        component.normalColour = juce::Colour (item == currentItem ? currentModeColour : otherModeColour);
        component.repaint();
    }
}

void ZuviChordComponent_Top::showMode (int item)
{
    if (! juce::isPositiveAndBelow (item, numModes))
        return;

    showPage (item);
    colourModeItems (item);
    menuBar.notificationText.showText (modeNotifications[item]);
    shownState.mode = item;

    if (item == defaultItem || item == circleItem)
        shownState.playingPanel = item;

    for (int other = 0; other < numModes; ++other)
        showHeldChordOn (other);

    settingsChanged();
}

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
    state.mode = informationItem;

    for (int item = 0; item < numModes; ++item)
    {
        if (auto* panel = findPanel (item))
            state.panels[(size_t) item] = panel->captureSettings();
        else
            state.panels[(size_t) item] = shownState.panels[(size_t) item];

        if (isShown (item))
            state.mode = item;
    }

    state.midiIn = shownState.midiIn;
    state.playingPanel = state.mode == defaultItem || state.mode == circleItem ? state.mode : shownState.playingPanel;
    return state;
}

void ZuviChordComponent_Top::applyState (const InstrumentState& state)
{
    {
        const juce::ScopedValueSetter<bool> applying (applyingState, true);

        shownState.midiIn = juce::jlimit (0, InstrumentState::numMidiInChoices - 1, state.midiIn);
        shownState.playingPanel = state.playingPanel == circleItem ? (int) circleItem : (int) defaultItem;

        for (int item = 0; item < numModes; ++item)
        {
            // A panel not made yet is made with these when it is first shown.
            shownState.panels[(size_t) item] = state.panels[(size_t) item];

            if (auto* panel = findPanel (item))
            {
                panel->applySettings (state.panels[(size_t) item]);
                panel->showMidiInChoice (shownState.midiIn);
            }
        }

        // The page comes back as it was left, without a notification: the line greets as a
        // new window does.
        const auto page = juce::isPositiveAndBelow (state.mode, numModes) ? state.mode : (int) informationItem;
        showPage (page);
        colourModeItems (page == informationItem ? -1 : page);
    }

    shownState = captureState();

    for (int item = 0; item < numModes; ++item)
        showHeldChordOn (item);

    settingsChanged();
}

void ZuviChordComponent_Top::setMidiIn (int choice)
{
    shownState.midiIn = juce::jlimit (0, InstrumentState::numMidiInChoices - 1, choice);

    for (auto item : { defaultItem, circleItem })
        if (auto* panel = findPanel (item))
            panel->showMidiInChoice (shownState.midiIn);

    settingsChanged();
}

void ZuviChordComponent_Top::showHeldChord (const KeyChordTable::Chord* chord)
{
    if (chord != nullptr)
        heldChord = *chord;
    else
        heldChord.reset();

    for (int item = 0; item < numModes; ++item)
        showHeldChordOn (item);
}

void ZuviChordComponent_Top::showPlayedNotes (const juce::Array<int>& notes)
{
    if (notes == playedNotes)
        return;

    playedNotes = notes;

    for (auto& panel : panels)
        if (panel != nullptr)
            panel->showPlayedNotes (playedNotes);

    const auto keyPanel = juce::isPositiveAndBelow (shownState.mode, numModes) ? shownState.mode : shownState.getPlayingPanel();
    const auto* panel = findPanel (keyPanel);

    // Let go, the line says what a button's release leaves there: the panel's own chord.
    if (playedNotes.isEmpty())
    {
        if (panel != nullptr)
            menuBar.notificationText.showText (ZuviChordComponent_Base::getChordNameText (panel->getCurrentChordName()));

        return;
    }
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
    const auto follows = item == analysisItem || item == analysisDoubleItem || item == shownState.getPlayingPanel();
    panel->showHeldChord (follows && heldChord.has_value() ? &*heldChord : nullptr);
}

void ZuviChordComponent_Top::settingsChanged()
{
    if (! applyingState && onSettingsChanged != nullptr)
        onSettingsChanged();
}

} // namespace zuvi
