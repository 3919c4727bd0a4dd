#pragma once

#include "drawing/KeptLookImage.h"
#include "editor/RouletteButton.h"

#include <functional>
#include <vector>

namespace zuvi::SelectorSlotLook
{

/**
    The looks of a panel selector's slots: the selector's grey selection frame, a black rounded
    box while the mouse is over the slot, and the text centred in bold, red under the mouse and
    black otherwise. The font height is half the slot's shorter side, times 0.9 when
    `reducedFont` is set, and at most `maxFontHeight` when that is above 0; the text is fitted
    into the slot's bounds less `horizontalInset` pixels on the left and right.

    Each slot keeps its look as an opaque image of its size in the pixels it is drawn at, with
    what it was drawn from (the text, the mouse over the slot, the font and inset), and copies
    it on every other paint. The look is drawn again when any of that, the slot's size, the
    display scale or the selection frame changed.

    It holds one image per slot of 3 x width x height x scale² bytes: about 7 KB for a
    Default-panel selector of 65 x 38, 11 KB for one of 96 x 38.

    Where the selection frame does not cover the slot opaquely (no RGB frame of the slot's
    size yet), the slot is painted directly, as the frame leaves the panel showing through.
    Used from the paint hooks only, which run one at a time.
*/
class KeptLooks
{
public:
    void paint (juce::Graphics& g, RouletteButton& selector, const RouletteButton::One_RouletButton_Info& entry,
                const juce::String& text, bool reducedFont, int horizontalInset, int maxFontHeight = 0);

private:
    struct Look
    {
        juce::String text;
        bool mouseOver = false, reducedFont = false;
        int horizontalInset = 0, maxFontHeight = 0;
        KeptLookImage image;
    };

    std::vector<Look> bySlot;   // by slot index
};

/** The text of the selector's current entry; empty when it has none. */
juce::String getCurrentText (const RouletteButton& selector);

/** The index step of a wheel event: `stepForUp` for a positive vertical delta, else its
    opposite. */
int wheelStep (const juce::MouseWheelDetails& wheel, int stepForUp) noexcept;

/** The index step of a mouse press: `stepForLeft` for the left button, else its opposite. */
int leftButtonStep (const juce::MouseEvent& e, int stepForLeft) noexcept;

/** Installs on one entry the handlers of a selector that shows its label and value (kept in
    `looks`) and whose wheel steps one value at a time (up is the next value, with wrap-around). Hovering posts
    notificationPrefix + the entry's value; a step hands the new value to valueChosen, which
    stores it in the panel, then posts it the same way.
*/
template <typename Selector>
void installSteppingValueHandlers (Selector& selector, RouletteButton::One_RouletButton_Info& entry, KeptLooks& looks,
                                   const juce::String& notificationPrefix,
                                   std::function<void (const juce::String&)> valueChosen)
{
    entry.onPaint = [&selector, &entry, &looks] (juce::Graphics& g)
    {
        looks.paint (g, selector, entry, selector.label + entry.text, true, 0);
    };

    entry.setOnMouseWheelMove ([&selector, notificationPrefix, valueChosen] (const juce::MouseEvent&,
                                                                             const juce::MouseWheelDetails& wheel)
    {
        selector.stepIndex (wheelStep (wheel, 1));

        const auto value = getCurrentText (selector);
        valueChosen (value);
        selector.postNotification (notificationPrefix + value);
        selector.repaint();
    });

    entry.setOnMouseEnter ([&selector, &entry, notificationPrefix] (const juce::MouseEvent&)
    {
        selector.postNotification (notificationPrefix + entry.text);
    });
}

} // namespace zuvi::SelectorSlotLook
