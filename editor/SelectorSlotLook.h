#pragma once

#include "editor/RouletteButton.h"

#include <functional>

namespace zuvi::SelectorSlotLook
{

/** The look of a panel selector's slot: the selector's grey selection frame, a black rounded
    box while the mouse is over the slot, and the text centred in bold, red under the mouse and
    black otherwise.

    The font height is half the slot's shorter side, times 0.9 when `reducedFont` is set; the
    text is fitted into the slot's bounds less `horizontalInset` pixels on the left and right.
*/
void paint (juce::Graphics& g, RouletteButton& selector, const RouletteButton::One_RouletButton_Info& entry,
            const juce::String& text, bool reducedFont, int horizontalInset);

/** The text of the selector's current entry; empty when it has none. */
juce::String getCurrentText (const RouletteButton& selector);

/** The index step of a wheel event: `stepForUp` for a positive vertical delta, else its
    opposite. */
int wheelStep (const juce::MouseWheelDetails& wheel, int stepForUp) noexcept;

/** The index step of a mouse press: `stepForLeft` for the left button, else its opposite. */
int leftButtonStep (const juce::MouseEvent& e, int stepForLeft) noexcept;

/** Installs on one entry the handlers of a selector that shows its label and value and whose
    wheel steps one value at a time (up is the next value, with wrap-around). Hovering posts
    notificationPrefix + the entry's value; a step hands the new value to valueChosen, which
    stores it in the panel, then posts it the same way.
*/
template <typename Selector>
void installSteppingValueHandlers (Selector& selector, RouletteButton::One_RouletButton_Info& entry,
                                   const juce::String& notificationPrefix,
                                   std::function<void (const juce::String&)> valueChosen)
{
    entry.onPaint = [&selector, &entry] (juce::Graphics& g)
    {
        paint (g, selector, entry, selector.label + entry.text, true, 0);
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
