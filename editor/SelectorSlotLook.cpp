/*
 * Paints the slots of a roulette selector from stored pictures where it can, and turns mouse
 * gestures into index steps. A paint call finds the slot's index, checks that the selection frame
 * can serve as an opaque background, compares the inputs with those remembered for that slot, and
 * asks the stored image for a redraw when something differs. Without such a frame the same drawing
 * routine paints straight to the target, so both ways give the same look. The step helpers keep no
 * state.
 */
#include "editor/SelectorSlotLook.h"

#include "drawing/FontCache.h"
#include "drawing/TextArrangementCache.h"

namespace zuvi::SelectorSlotLook
{

namespace
{
void paintLook (juce::Graphics& g, RouletteButton& selector, juce::Rectangle<int> bounds, const juce::String& text,
                bool reducedFont, int horizontalInset, bool mouseOver, int maxFontHeight)
{
    selector.getSelectionImage().draw (g, 0, 0, false);

    if (mouseOver)
    {
        g.setColour (juce::Colour (0xFF000000));
        g.fillRoundedRectangle (bounds.toFloat(), 2.0f);
    }

    // A slot of 65 x 38 gives 38 / 2 = 19; reduced, 19 * 0.9 = 17.1 is cut to 17.
    const auto halfSide = juce::jmin (bounds.getWidth(), bounds.getHeight()) / 2;
    auto fontHeight = reducedFont ? (int) ((float) halfSide * 0.9f) : halfSide;

    if (maxFontHeight > 0)
        fontHeight = juce::jmin (fontHeight, maxFontHeight);

    g.setFont (getFont (0, fontHeight, 1, 0.0f));
    g.setColour (juce::Colour (mouseOver ? 0xFFFF0000 : 0xFF000000));
    TextArrangementCache::drawFittedText (g, text, bounds.reduced (horizontalInset, 0), juce::Justification::centred, 3, 0.0f);
}
}

void KeptLooks::paint (juce::Graphics& g, RouletteButton& selector, const RouletteButton::One_RouletButton_Info& entry,
                       const juce::String& text, bool reducedFont, int horizontalInset, int maxFontHeight)
{
    const auto* slot = entry.slot;

    if (slot == nullptr)
        return;

    const auto bounds = slot->getLocalBounds();

    // Leaving here keeps the remembered inputs untouched, so a change made while the slot is
    // outside the clip is still noticed at its next paint.
    if (! g.clipRegionIntersects (bounds))
        return;

    // Stays -1 when the entry's slot is not one of the selector's; the slot is then painted
    // directly.
    auto slotIndex = -1;

    for (int i = 0; i < selector.getNumSlots(); ++i)
        if (selector.getSlot (i) == slot)
            slotIndex = i;

    auto& frame = selector.getSelectionImage();

    // The kept image is opaque: the frame must cover the slot with opaque pixels.
    if (slotIndex < 0 || frame.getImage() == nullptr || frame.getPixelFormat() != juce::Image::RGB
        || frame.getWidth() != bounds.getWidth() || frame.getHeight() != bounds.getHeight())
    {
        paintLook (g, selector, bounds, text, reducedFont, horizontalInset, slot->isMouseOver (false), maxFontHeight);
        return;
    }

    // True at the first paint too, when the vector is empty. Looks are found by index alone, so a
    // new number of slots drops them all.
    if (bySlot.size() != (size_t) selector.getNumSlots())
        bySlot.assign ((size_t) selector.getNumSlots(), {});

    auto& look = bySlot[(size_t) slotIndex];
    const auto mouseOver = slot->isMouseOver (false);
    // Must be worked out before the fields below are overwritten, or no difference would be found.
    // The frame's own mark counts because its pixels are part of the kept picture.
    const auto outOfDate = frame.isMarkedForRedraw() || look.text != text || look.mouseOver != mouseOver
        || look.reducedFont != reducedFont || look.horizontalInset != horizontalInset || look.maxFontHeight != maxFontHeight;

    look.text = text;
    look.mouseOver = mouseOver;
    look.reducedFont = reducedFont;
    look.horizontalInset = horizontalInset;
    look.maxFontHeight = maxFontHeight;

    look.image.draw (g, bounds.getWidth(), bounds.getHeight(), juce::Image::RGB, outOfDate, [&] (juce::Graphics& lookGraphics)
                     { paintLook (lookGraphics, selector, bounds, text, reducedFont, horizontalInset, mouseOver, maxFontHeight); });
}

juce::String getCurrentText (const RouletteButton& selector)
{
    if (const auto* entry = selector.getCurrentInfo())
        return entry->text;

    return {};
}

int wheelStep (const juce::MouseWheelDetails& wheel, int stepForUp) noexcept
{
    // Only the sign counts: with a stepForUp of 1, deltas of 0.1 and 2.0 both give 1.
    return wheel.deltaY > 0.0f ? stepForUp : -stepForUp;
}

int leftButtonStep (const juce::MouseEvent& e, int stepForLeft) noexcept
{
    return e.mods.isLeftButtonDown() ? stepForLeft : -stepForLeft;
}

} // namespace zuvi::SelectorSlotLook
