/*
 * Shows a list of values through a row or column of slots that acts as a window onto a ring of
 * entries. The slots are child components that stay in place; each paints through the entry it
 * shows and passes its mouse events to it. Turning the ring changes the index, hands the slots new
 * entries and then tells the listeners. New values replace the entries, and the old ones are kept
 * aside until the message loop deletes them. A shared lock guards the lists, and entry and slot
 * point at each other, so both pointers must change together.
 */
#include "editor/RouletteButton.h"

#include "editor/PanelColours.h"

#include "drawing/GradientRows.h"

#include <algorithm>
#include <cmath>

namespace zuvi
{

//==============================================================================
RouletteButton::One_RouletButton_Comp::One_RouletButton_Comp()
{
    // The default look reads isMouseOver() while painting, so entering and leaving must trigger a
    // repaint.
    setRepaintsOnMouseActivity (true);
}

RouletteButton::One_RouletButton_Comp::~One_RouletButton_Comp()
{
    // The entry may already belong to another slot, so its back pointer is cleared only if it
    // still points here.
    if (auto* shown = getInfo())
        if (shown->slot == this)
            shown->slot = nullptr;

    setInfo (nullptr);
}

// Moves the mouse and component listener registrations from the old entry to the new one. It
// leaves the entry's own slot pointer alone: the caller has to set or clear that.
void RouletteButton::One_RouletButton_Comp::setInfo (One_RouletButton_Info* newInfo)
{
    const juce::ScopedLock sl (infoLock);

    if (newInfo == info)
        return;

    if (info != nullptr)
    {
        removeMouseListener (info);
        removeComponentListener (info);
    }

    info = newInfo;

    if (info != nullptr)
    {
        addMouseListener (info, true);
        addComponentListener (info);
    }
}

RouletteButton::One_RouletButton_Info* RouletteButton::One_RouletButton_Comp::getInfo() const
{
    const juce::ScopedLock sl (infoLock);
    return info;
}

void RouletteButton::One_RouletButton_Comp::paint (juce::Graphics& g)
{
    if (! g.clipRegionIntersects (getLocalBounds()))
        return;

    // Held for the whole paint, so that setInfo() on another thread cannot swap the entry out
    // halfway.
    const juce::ScopedLock sl (infoLock);

    if (info != nullptr)
        info->paint (g);
}

void RouletteButton::One_RouletButton_Comp::resized()
{
}

//==============================================================================
RouletteButton::One_RouletButton_Info::One_RouletButton_Info (RouletteButton* ownerButton)
    : owner (ownerButton)
{
}

// A slot that still shows this entry must drop it here, or it would keep a dangling listener and
// paint through it.
RouletteButton::One_RouletButton_Info::~One_RouletButton_Info()
{
    if (slot != nullptr && slot->getInfo() == this)
        slot->setInfo (nullptr);
}

//==============================================================================
RouletteButton::RouletteButton (juce::StringArray initialValues, int numVisibleSlots, int slotOrientation)
    : values (std::move (initialValues)),
      visibleSlots (numVisibleSlots),
      orientation (slotOrientation)
{
    // Entries come first, because rebuildSlots() looks them up to fill the new slots.
    rebuildInfos();
    rebuildSlots();

    // The frames cover every pixel opaquely (so must the functions that subclasses install):
    // without an alpha channel they are copied, not blended, into each slot.
    selectionImage.setPixelFormat (juce::Image::RGB);
    selectionImageDark.setPixelFormat (juce::Image::RGB);

    // Handing over the image as well as its Graphics lets drawSelectionFrame() fill the gradient
    // rows directly in the image.
    selectionImage.setDrawFunction ([] (juce::Graphics& g, DrawableImage_FunctionalImage* image)
                                    { drawSelectionFrame (g, image->getBounds().toFloat(), PanelColours::PanelGrey88, image->getImage()); });

    selectionImageDark.setDrawFunction ([] (juce::Graphics& g, DrawableImage_FunctionalImage* image)
                                        { drawSelectionFrame (g, image->getBounds().toFloat(), PanelColours::PanelGrey88.darker (0.25f), image->getImage()); });
}

RouletteButton::~RouletteButton()
{
    const juce::ScopedLock sl (lock);

    // Slots first: each detaches its entry before the entries go.
    slots.clear();
    infos.clear();
    retiredInfos.clear();
    listeners.clear();
}

//==============================================================================
void RouletteButton::rebuildInfos()
{
    rebuildInfosWith ([this] (One_RouletButton_Info& entry)
    {
        // The reference stays valid because the handler is stored in the very entry it refers to.
        entry.onPaint = [&entry] (juce::Graphics& g) { paintDefaultSlotLook (g, entry); };

        entry.setOnMouseWheelMove ([this] (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
        {
            // The size of the movement is ignored: a wheel event moves the ring by one entry,
            // backwards when deltaY is positive.
            stepIndex (wheel.deltaY > 0.0f ? -1 : 1);
            repaint();
        });

        entry.setOnMouseDown ([] (const juce::MouseEvent&) {});
    });
}

// Makes at least as many entries as there are visible slots, repeating a short list: two values A,
// B with five slots give A B A B A. Each entry has its text before installHandlers sees it.
void RouletteButton::rebuildInfosWith (const std::function<void (One_RouletButton_Info&)>& installHandlers)
{
    const juce::ScopedLock sl (lock);

    retireInfos();

    const auto numValues = values.size();
    const auto numEntries = juce::jmax (numValues, visibleSlots);

    for (int i = 0; i < numEntries; ++i)
    {
        auto* entry = infos.add (new One_RouletButton_Info (this));

        // An empty value list leaves the entries' texts empty.
        entry->text = values[numValues > 0 ? i % numValues : i];

        if (installHandlers)
            installHandlers (*entry);
    }
}

void RouletteButton::rebuildSlots()
{
    const juce::ScopedLock sl (lock);

    slots.clear();

    for (int i = 0; i < visibleSlots; ++i)
    {
        auto* slot = new One_RouletButton_Comp();

        if (auto* entry = getInfoAt (i + index))
        {
            slot->setInfo (entry);
            entry->slot = slot;
        }

        addAndMakeVisible (slot);
        slots.add (slot);
    }
}

// Shows consecutive entries from the index onwards, wrapping at the end: with index 3, four
// entries and three slots, the slots get entries 3, 0 and 1.
void RouletteButton::assignSlots()
{
    const juce::ScopedLock sl (lock);

    // Entries that leave the window get no new slot below, so their old pointers have to be
    // cleared first.
    for (auto* entry : infos)
        entry->slot = nullptr;

    for (int i = 0; i < slots.size(); ++i)
    {
        auto* entry = getInfoAt (i + index);

        if (entry != nullptr)
            entry->slot = slots[i];

        slots[i]->setInfo (entry);
    }
}

// Deletes at once, unlike retireInfos(), so it must not be reached from a handler of one of these
// entries. Slots go first because their destructors still use the entries.
void RouletteButton::deleteSlotsAndInfos()
{
    const juce::ScopedLock sl (lock);
    slots.clear();
    infos.clear();
}

void RouletteButton::retireInfos()
{
    const juce::ScopedLock sl (lock);

    if (infos.isEmpty())
        return;

    // The slots let go before the entries move, so that no retired entry receives further events
    // or paints.
    for (auto* slot : slots)
        slot->setInfo (nullptr);

    // A handler of one of these entries may be the caller (a click that changes its own
    // button's list): the entries must outlive it, so they go only once the loop is idle.
    while (! infos.isEmpty())
    {
        auto* entry = infos.removeAndReturn (infos.size() - 1);
        entry->slot = nullptr;
        retiredInfos.add (entry);
    }

    // The button may be gone before this runs; its destructor has then cleared the retired entries
    // itself.
    juce::MessageManager::callAsync ([safeThis = juce::Component::SafePointer<RouletteButton> (this)]
    {
        if (auto* button = safeThis.getComponent())
            button->deleteRetiredInfos();
    });
}

// Takes the whole list under the lock but runs the destructors after releasing it. If several
// retirements were pending, the first call removes them all and the later ones find an empty list.
void RouletteButton::deleteRetiredInfos()
{
    juce::OwnedArray<One_RouletButton_Info> toDelete;

    {
        const juce::ScopedLock sl (lock);
        toDelete.swapWith (retiredInfos);
    }

    toDelete.clear();
}

//==============================================================================
void RouletteButton::paint (juce::Graphics&)
{
}

// The slice is the first slot's place when vertical and the last slot's when horizontal. Heights
// round down and widths to nearest: 200 pixels over three slots give 66 high or 67 wide. Areas
// under 2 pixels are returned whole.
juce::Rectangle<int> RouletteButton::selectionSliceOf (juce::Rectangle<int> area) const
{
    if (area.getWidth() < 2 || area.getHeight() < 2 || visibleSlots < 1)
        return area;

    if (orientation == vertical)
        return area.removeFromTop ((int) std::floor ((double) area.getHeight() / visibleSlots));

    if (orientation == horizontal)
        return area.removeFromRight (juce::roundToInt ((double) area.getWidth() / visibleSlots));

    return area;
}

void RouletteButton::sizeSelectionImage (DrawableImage_FunctionalImage& image, juce::Rectangle<int> slice)
{
    image.setSize (slice, true);

    // A fresh image records 256 x 256 without pixels, so a slice of exactly that size would
    // not allocate them.
    if (image.getImage() == nullptr)
        image.createImage();
}

void RouletteButton::resized()
{
    const juce::ScopedLock sl (lock);

    const auto area = getLocalBounds();

    if (area.getWidth() < 2 || area.getHeight() < 2 || visibleSlots < 1
         || (orientation != vertical && orientation != horizontal))
        return;

    const auto slice = selectionSliceOf (area);
    sizeSelectionImage (selectionImage, slice);
    sizeSelectionImage (selectionImageDark, slice);

    const auto numSlots = slots.size();

    if (orientation == vertical)
    {
        const auto h = slice.getHeight();

        for (int i = 0; i < numSlots; ++i)
        {
            const auto top = area.getY() + i * h;
            // The last slot takes what the rounding left over: 100 pixels over three slots become
            // 33, 33 and 34.
            const auto bottom = (i == numSlots - 1) ? area.getBottom() : top + h;
            slots[i]->setBounds (area.getX(), top, area.getWidth(), bottom - top);
        }
    }
    else
    {
        const auto w = slice.getWidth();

        for (int i = 0; i < numSlots; ++i)
        {
            // Positions are counted from the right edge, so the leftmost slot absorbs the
            // rounding: 200 pixels over three slots give widths 66, 67 and 67. Rounding up with
            // many narrow slots can push its edge below zero, hence the limit on its width.
            const auto right = area.getRight() - (numSlots - 1 - i) * w;

            if (i == 0)
                slots[i]->setBounds (area.getX(), area.getY(), juce::jmax (0, right - area.getX()), area.getHeight());
            else
                slots[i]->setBounds (right - w, area.getY(), w, area.getHeight());
        }
    }
}

juce::Rectangle<int> RouletteButton::getSelectionBounds() const
{
    const auto area = getLocalBounds();

    if (orientation != vertical && orientation != horizontal)
        return area;

    return selectionSliceOf (area);
}

//==============================================================================
void RouletteButton::setValues (juce::StringArray newValues, bool notify)
{
    const juce::ScopedLock sl (lock);

    values = std::move (newValues);
    // rebuildInfos() retires entries too, but finds the list already empty and goes straight on to
    // making new ones.
    retireInfos();
    rebuildInfos();

    // The slots stay and show the new entries: JUCE sends a release to the component that was
    // pressed, so a slot made anew under a held button would leave its press unreleased (a
    // chord sounding on).
    if (slots.size() == visibleSlots)
        assignSlots();
    else
        rebuildSlots();

    // Slots made anew have no bounds until they are laid out here.
    resized();
    repaint();

    if (notify)
        notifyValuesChanged();
}

juce::StringArray RouletteButton::getValues() const
{
    const juce::ScopedLock sl (lock);
    return values;
}

// Stepping past either end lands on the opposite end, not on the remainder: with five entries, a
// step of 3 from 4 gives 0, not 2. The slots are updated before the listeners hear of it.
void RouletteButton::stepIndex (int delta)
{
    const auto count = getNumInfos();

    index += delta;

    if (index >= count)
        index = 0;
    else if (index < 0)
        index = juce::jmax (0, count - 1);

    assignSlots();
    notifyIndexChanged();
}

// Positions beyond the end wrap by remainder: 7 with five entries gives 2. Without reassign the
// slots go on showing their previous entries until assignSlots() runs.
void RouletteButton::setIndex (int i, bool reassign, bool notify)
{
    const auto count = getNumInfos();
    index = count > 0 ? i % count : 0;

    if (reassign)
        assignSlots();

    if (notify)
        notifyIndexChanged();
}

// Searches from the end, so of equal texts the last one wins: in A B A B A, "A" gives 4. An
// unknown text gives 0, which makes selectText() choose the first entry.
int RouletteButton::indexOfText (const juce::String& text) const
{
    const juce::ScopedLock sl (lock);

    for (int i = infos.size(); --i >= 0;)
        if (infos.getUnchecked (i)->text == text)
            return i;

    return 0;
}

void RouletteButton::selectText (const juce::String& text, bool reassign, bool notify)
{
    setIndex (indexOfText (text), reassign, notify);
}

// Unlike getInfoAt(), this does not wrap: an index outside the list gives nullptr.
RouletteButton::One_RouletButton_Info* RouletteButton::getCurrentInfo() const
{
    const juce::ScopedLock sl (lock);
    return juce::isPositiveAndBelow (index, infos.size()) ? infos.getUnchecked (index) : nullptr;
}

int RouletteButton::wrapPosition (int p) const
{
    const juce::ScopedLock sl (lock);
    const auto count = infos.size();

    if (count == 0)
        return -1;

    // The remainder keeps the sign of p, so a negative position needs count added: -1 with five
    // entries becomes 4.
    auto q = p % count;

    if (q >= count)
        q -= count;
    else if (q < 0)
        q += count;

    return juce::jlimit (0, count - 1, q);
}

RouletteButton::One_RouletButton_Info* RouletteButton::getInfoAt (int i) const
{
    // Held across both steps so that the position still fits the list when it is used; the lock is
    // re-entrant, so wrapPosition() can take it again.
    const juce::ScopedLock sl (lock);
    const auto position = wrapPosition (i);
    return position >= 0 ? infos.getUnchecked (position) : nullptr;
}

// Counts entries, not values: a list shorter than the visible slots is repeated and so counts
// higher.
int RouletteButton::getNumInfos() const
{
    const juce::ScopedLock sl (lock);
    return infos.size();
}

int RouletteButton::getNumSlots() const
{
    const juce::ScopedLock sl (lock);
    return slots.size();
}

RouletteButton::One_RouletButton_Comp* RouletteButton::getSlot (int slotIndex) const
{
    const juce::ScopedLock sl (lock);
    return slots[slotIndex];
}

//==============================================================================
void RouletteButton::addListener (RouletteButton_Listener* listener)
{
    if (listener == nullptr)
        return;

    const juce::ScopedLock sl (lock);

    // std::unique only drops neighbouring duplicates, so the list is sorted first. Listeners are
    // therefore called in pointer order, with the newest last.
    std::sort (listeners.begin(), listeners.end(), std::less<RouletteButton_Listener*>());
    listeners.erase (std::unique (listeners.begin(), listeners.end()), listeners.end());

    // Added again, it moves to the end rather than hearing every change twice.
    listeners.erase (std::remove (listeners.begin(), listeners.end(), listener), listeners.end());
    listeners.push_back (listener);
}

void RouletteButton::notifyIndexChanged()
{
    std::vector<RouletteButton_Listener*> toNotify;

    {
        const juce::ScopedLock sl (lock);
        // Listeners are called from this copy after the lock is released, so they may add
        // listeners or change the button. The list holds plain pointers, so a listener must stay
        // alive while it is in it.
        toNotify = listeners;
    }

    for (auto* listener : toNotify)
        listener->rouletteIndexChanged (*this);
}

void RouletteButton::notifyValuesChanged()
{
    // Here the lock stays held during the calls, so a listener must not wait for another thread
    // that needs this button.
    const juce::ScopedLock sl (lock);

    // A copy, so that a listener may add listeners.
    const auto toNotify = listeners;

    for (auto* listener : toNotify)
        listener->rouletteValuesChanged (*this);
}

//==============================================================================
void RouletteButton::drawSelectionFrame (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour base,
                                         juce::Image* drawnOnto)
{
    const juce::ColourGradient gradient (base.brighter (0.1f), area.getX(), area.getY(),
                                         base.darker (0.12f), area.getX(), area.getBottom(), false);
    // The row fill takes whole pixels, so a fractional area goes to the ordinary gradient fill, as
    // does a missing image or a fill that reports failure.
    const auto wholePixels = area.toNearestInt().toFloat() == area;

    if (drawnOnto == nullptr || ! wholePixels || ! fillVerticalGradientRows (*drawnOnto, area.toNearestInt(), gradient))
    {
        g.setGradientFill (gradient);
        g.fillRect (area);
    }

    g.setColour (juce::Colours::white.withAlpha (0.4f));
    // The light frame sits 0.8 pixels in from top and bottom. The dark frame drawn next covers the
    // outermost pixel, which leaves a thin light line inside those two edges.
    g.drawRect (area.withSizeKeepingCentre (area.getWidth(), juce::jmax (0.0f, area.getHeight() - 1.6f)), 1.0f);

    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.drawRect (area, 1.0f);
}

void RouletteButton::paintDefaultSlotLook (juce::Graphics& g, const One_RouletButton_Info& entry)
{
    const auto* slot = entry.slot;

    if (slot == nullptr)
        return;

    const auto bounds = slot->getLocalBounds();
    const auto mouseOver = slot->isMouseOver (false);

    // Fills the corners that the rounded rectangle leaves open.
    g.fillAll (juce::Colours::yellow);

    g.setColour (mouseOver ? juce::Colours::black : juce::Colours::white);
    g.fillRoundedRectangle (bounds.toFloat(), 2.0f);

    // The halving is an integer division: a shorter side of 41 gives 20, and so a font height of
    // 16.
    const auto fontHeight = (float) (juce::jmin (bounds.getWidth(), bounds.getHeight()) / 2) * 0.8f;
    g.setFont (juce::Font ("GenEi Antique N", fontHeight, juce::Font::plain));
    g.setColour (mouseOver ? juce::Colours::red : juce::Colours::black);
    g.drawFittedText (entry.text, bounds, juce::Justification::centred, 3, 0.0f);
}

} // namespace zuvi
