#include "editor/ZuviChordComponent_Top.h"

#include "editor/UserSettings.h"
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

ZuviChordComponent_Top::ZuviChordComponent_Top (MidiMessageManager* manager)
    : circlePanel (manager),
      defaultPanel (manager),
      analysisPanel (manager, ZuviChordComponent_Analysis::numRows),
      analysisDoublePanel (manager),
      informationPage (std::make_unique<ZuviChordComponent_Information>())
{
    addAndMakeVisible (menuBar);

    for (int item = 0; item < numModes; ++item)
        addChildComponent (getPanel (item));

    addChildComponent (*informationPage);
    addAndMakeVisible (blackBar);

    for (int item = 0; item < numModes; ++item)
    {
        auto& panel = getPanel (item);
        panel.setNotificationTarget (&menuBar.notificationText);
        panel.onSettingsChanged = [this, item]
        {
            shownState.panels[(size_t) item] = getPanel (item).captureSettings();
            settingsChanged();
        };
    }

    // Every new window shows the V mark, even when another window of this process has switched
    // the shared language to Japanese; only the toggle swaps the mark after that.
    menuBar.languageItem.setPathImage (createInitialLanguageMark());
    menuBar.languageItem.normalColour = juce::Colour (languageItemColour);

    defaultPanel.setVisible (true);
    colourModeItems (defaultItem);

    bindMenu();
    shownState = captureState();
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

    for (int item = 0; item < numModes; ++item)
        getPanel (item).setBounds (bodyBounds);

    informationPage->setBounds (bodyBounds);
}

//==============================================================================
ZuviChordComponent_Base& ZuviChordComponent_Top::getPanel (int item)
{
    switch (item)
    {
        case circleItem:            return circlePanel;
        case analysisItem:          return analysisPanel;
        case analysisDoubleItem:    return analysisDoublePanel;
        default:                    jassert (item == defaultItem); return defaultPanel;
    }
}

juce::Component& ZuviChordComponent_Top::getPage (int item)
{
    if (item == informationItem)
        return *informationPage;

    return getPanel (item);
}

bool ZuviChordComponent_Top::isShown (int item)
{
    return juce::isPositiveAndBelow (item, numModes + 1) && getPage (item).isVisible();
}

Functional_MouseListener_Base& ZuviChordComponent_Top::getItemListener (int item)
{
    jassert (juce::isPositiveAndBelow (item, MenuBarLogo::numItems));
    return itemListeners[(size_t) juce::jlimit (0, MenuBarLogo::numItems - 1, item)];
}

void ZuviChordComponent_Top::showPage (int item)
{
    for (int other = 0; other <= informationItem; ++other)
        if (other != item)
            getPage (other).setVisible (false);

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

    defaultPanel.languageChanged();
    circlePanel.languageChanged();
    analysisPanel.languageChanged();
    analysisDoublePanel.languageChanged();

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
        state.panels[(size_t) item] = getPanel (item).captureSettings();

        if (isShown (item))
            state.mode = item;
    }

    return state;
}

void ZuviChordComponent_Top::applyState (const InstrumentState& state)
{
    {
        const juce::ScopedValueSetter<bool> applying (applyingState, true);

        for (int item = 0; item < numModes; ++item)
            getPanel (item).applySettings (state.panels[(size_t) item]);

        // The page comes back as it was left, without a notification: the line greets as a
        // new window does.
        const auto page = juce::isPositiveAndBelow (state.mode, numModes) ? state.mode : (int) informationItem;
        showPage (page);
        colourModeItems (page == informationItem ? -1 : page);
    }

    shownState = captureState();
    settingsChanged();
}

void ZuviChordComponent_Top::settingsChanged()
{
    if (! applyingState && onSettingsChanged != nullptr)
        onSettingsChanged();
}

} // namespace zuvi
