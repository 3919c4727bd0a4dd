#pragma once

#include "drawing/DrawableImage_Path_Art.h"
#include "drawing/NotificationText_Component.h"
#include "drawing/SingleDrawblePathComponent.h"

namespace zuvi
{

/**
    The menu bar: the language item and the five mode items on the left (the four chord
    panels', then the progression page's), the notification text in the middle and the title
    lettering (the information item) on the right, over a dark grey gradient. The item slots
    are as wide as half the box mark's art, and narrower where the window is so narrow that
    they would reach the title; when the bar is too narrow for the items, only the
    notification text and the title remain.

    The owner colours the items, swaps the language item's art and attaches mouse listeners;
    the items are numbered as getItem (0 ... 6): box mark, marks 1 to 3, title, language,
    progression mark.
*/
class MenuBarLogo  : public juce::Component
{
public:
    static constexpr int numItems = 7;

    MenuBarLogo();
    ~MenuBarLogo() override;

    SingleDrawblePathComponent& getItem (int index);

    void resized() override;
    void paint (juce::Graphics& g) override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    SingleDrawblePathComponent boxMarkItem     { new DrawableImage_Path_LogoBoxMark_01() };
    SingleDrawblePathComponent mark1Item       { new DrawableImage_Path_LogoMark_01() };
    SingleDrawblePathComponent mark2Item       { new DrawableImage_Path_LogoMark_02() };
    SingleDrawblePathComponent mark3Item       { new DrawableImage_Path_LogoMark_03() };
    SingleDrawblePathComponent titleItem       { new DrawableImage_Path_LogoTitle_01() };
    SingleDrawblePathComponent languageItem    { new DrawableImage_Path_LogoBoxMark_V() };
    SingleDrawblePathComponent progressionItem { new DrawableImage_Path_LogoMark_04() };
    NotificationText_Component notificationText;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MenuBarLogo)
};

} // namespace zuvi
