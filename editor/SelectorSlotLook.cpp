#include "editor/SelectorSlotLook.h"

#include "drawing/FontCache.h"
#include "drawing/TextArrangementCache.h"

namespace zuvi::SelectorSlotLook
{

void paint (juce::Graphics& g, RouletteButton& selector, const RouletteButton::One_RouletButton_Info& entry,
            const juce::String& text, bool reducedFont, int horizontalInset)
{
    const auto* slot = entry.slot;

    if (slot == nullptr)
        return;

    const auto bounds = slot->getLocalBounds();

    if (! g.clipRegionIntersects (bounds))
        return;

    selector.getSelectionImage().draw (g, 0, 0, false);

    const auto mouseOver = slot->isMouseOver (false);

    if (mouseOver)
    {
        g.setColour (juce::Colour (0xFF000000));
        g.fillRoundedRectangle (bounds.toFloat(), 2.0f);
    }

    const auto halfSide = juce::jmin (bounds.getWidth(), bounds.getHeight()) / 2;
    const auto fontHeight = reducedFont ? (int) ((float) halfSide * 0.9f) : halfSide;

    g.setFont (getFont (0, fontHeight, 1, 0.0f));
    g.setColour (juce::Colour (mouseOver ? 0xFFFF0000 : 0xFF000000));
    TextArrangementCache::drawFittedText (g, text, bounds.reduced (horizontalInset, 0), juce::Justification::centred, 3, 0.0f);
}

juce::String getCurrentText (const RouletteButton& selector)
{
    if (const auto* entry = selector.getCurrentInfo())
        return entry->text;

    return {};
}

int wheelStep (const juce::MouseWheelDetails& wheel, int stepForUp) noexcept
{
    return wheel.deltaY > 0.0f ? stepForUp : -stepForUp;
}

int leftButtonStep (const juce::MouseEvent& e, int stepForLeft) noexcept
{
    return e.mods.isLeftButtonDown() ? stepForLeft : -stepForLeft;
}

} // namespace zuvi::SelectorSlotLook
