#pragma once

#include "drawing/DrawableImage_FunctionalImage.h"
#include "drawing/Functional_Component_Base.h"
#include "drawing/Functional_MouseListener_WithThread_Base.h"
#include "drawing/Functional_PaintListener_Base.h"
#include "editor/RouletteButton_Listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace zuvi
{

/**
    The value selector from which the chord panels' controls are made.

    It holds a cyclic list of texts and shows a window of N consecutive values in N slot
    components, stacked from the top (vertical) or packed from the right edge (horizontal).
    The value in slot 0 is the current one. The wheel steps the current index by one with
    wrap-around; changes are reported to RouletteButton_Listener objects.

    The button draws nothing itself: each slot delegates its painting and mouse handling to
    the value entry (One_RouletButton_Info) it currently shows, and the entry runs the
    handlers attached to it, on the message thread.

    Subclasses override rebuildInfos() to attach their own handlers, building their entries
    with rebuildInfosWith(). Their constructors first call deleteSlotsAndInfos(), then their
    own rebuildInfos() and rebuildSlots(), then set the initial index without notification.
*/
class RouletteButton  : public juce::Component
{
public:
    /** Values of `orientation`; any other value leaves slots and images unplaced. */
    enum Orientation
    {
        vertical = 1,
        horizontal = 2
    };

    class One_RouletButton_Info;

    //==============================================================================
    /**
        One slot of the window: it paints through the entry it shows and passes that entry
        its mouse events and its move and resize notifications.
    */
    class One_RouletButton_Comp  : public juce::Component
    {
    public:
        One_RouletButton_Comp();

        /** Detaches the entry first (and clears the entry's pointer back to this slot). */
        ~One_RouletButton_Comp() override;

        /** Shows another entry (or none): moves the mouse and component listening from the old
            entry to the new one. Message thread. The caller sets the entry's
            `slot`.
        */
        void setInfo (One_RouletButton_Info* newInfo);

        One_RouletButton_Info* getInfo() const;

        void paint (juce::Graphics& g) override;
        void resized() override;

    private:
        One_RouletButton_Info* info = nullptr;
        juce::CriticalSection infoLock;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (One_RouletButton_Comp)
    };

    //==============================================================================
    /**
        One value of the list, with the handlers that paint it and react to the mouse while a
        slot shows it: paint handler onPaint (it receives the slot's Graphics), mouse and
        wheel handlers (run on the message thread), and the component handlers that receive the
        slot's move and resize notifications.
    */
    class One_RouletButton_Info  : public Functional_MouseListener_WithThread_Base,
                                   public Functional_PaintListener_Base,
                                   public Functional_Component_Base
    {
    public:
        explicit One_RouletButton_Info (RouletteButton* ownerButton);
        ~One_RouletButton_Info() override;

        /** The value text. */
        juce::String text { "non Named" };

        /** The slot showing this entry, or nullptr. */
        One_RouletButton_Comp* slot = nullptr;

        /** The button this entry belongs to. */
        RouletteButton* const owner;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (One_RouletButton_Info)
    };

    //==============================================================================
    /** Stores the values, builds the entries and slots and installs the default looks of the
        two selection frames. The index starts at 0.
    */
    RouletteButton (juce::StringArray values, int visibleSlots, int orientation);
    ~RouletteButton() override;

    /** Rebuilds the entries from the values: one per value, and at least one per slot (the
        values repeat in order), each with the default look, the wheel handler and an empty
        mouse-down handler. Subclasses install their own handlers instead.
    */
    virtual void rebuildInfos();

    /** Deletes the slots and creates visibleSlots new ones, slot i showing entry index + i. */
    virtual void rebuildSlots();

    /** Lets slot i show entry index + i (wrapped) and clears the slot of every other entry. */
    virtual void assignSlots();

    void paint (juce::Graphics& g) override;
    void resized() override;

    //==============================================================================
    /** Replaces the values and rebuilds the entries; the slots stay (one may be under a held
        button) and show the new entries. The index is kept. With notify, every listener hears
        rouletteValuesChanged.
    */
    void setValues (juce::StringArray newValues, bool notify);
    juce::StringArray getValues() const;

    /** Adds delta to the index with a wrap of one step (past the end gives 0, below 0 the last
        entry), shows the new window and notifies the listeners.
    */
    void stepIndex (int delta);

    /** Sets the index to i modulo the number of entries (i >= 0). */
    void setIndex (int i, bool reassign, bool notify);

    /** The position of the last entry whose text equals `text` exactly; 0 when none does. */
    int indexOfText (const juce::String& text) const;

    /** setIndex (indexOfText (text), reassign, notify). */
    void selectText (const juce::String& text, bool reassign, bool notify);

    int getIndex() const noexcept                   { return index; }

    /** The entry at the index, or nullptr while the index is not below the number of entries. */
    One_RouletButton_Info* getCurrentInfo() const;

    /** The entry at position i wrapped into the entries, or nullptr when there are none. */
    One_RouletButton_Info* getInfoAt (int i) const;

    int getNumInfos() const;
    int getNumSlots() const;
    One_RouletButton_Comp* getSlot (int slotIndex) const;
    int getVisibleSlots() const noexcept            { return visibleSlots; }
    int getOrientation() const noexcept             { return orientation; }

    /** The area of the selection slot: the top slice (vertical) or the right-most slice
        (horizontal); the whole local bounds when the button is narrower or lower than 2
        pixels or has no orientation.
    */
    juce::Rectangle<int> getSelectionBounds() const;

    /** Adds a listener (not owned, never removed). Listeners hear changes in the sorted order
        of the earlier ones, then the newest; each is notified once however often it was added.
    */
    void addListener (RouletteButton_Listener* listener);

    DrawableImage_FunctionalImage& getSelectionImage() noexcept       { return selectionImage; }
    DrawableImage_FunctionalImage& getSelectionImageDark() noexcept   { return selectionImageDark; }

    /** Draws the selection frame into `area`: a vertical gradient from base.brighter (0.1) to
        base.darker (0.12), an inner white highlight 0.8 inside the top and bottom edges and a
        black outline.

        `drawnOnto` may name the image that `g` was made on, unmoved and unscaled (as a cached
        image's drawing function gets it): the gradient is then written into it row by row,
        the same pixels in a fraction of the time.
    */
    static void drawSelectionFrame (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour base,
                                    juce::Image* drawnOnto = nullptr);

    /** The look of a slot of a plain RouletteButton: a white rounded box with black text,
        or black with red text while the mouse is over the slot.
    */
    static void paintDefaultSlotLook (juce::Graphics& g, const One_RouletButton_Info& entry);

protected:
    /** The frame of every rebuildInfos(): under the lock, retires the present entries and
        creates max (number of values, visibleSlots) new ones, entry i with the text of value
        i modulo the number of values; `installHandlers` then prepares each of them.
    */
    void rebuildInfosWith (const std::function<void (One_RouletButton_Info&)>& installHandlers);

    /** Deletes all slots and entries at once; for subclass constructors, before they build
        their own.
    */
    void deleteSlotsAndInfos();

    /** The position p wrapped into 0 .. number of entries - 1; -1 when there are no entries. */
    int wrapPosition (int p) const;

    juce::CriticalSection lock;
    DrawableImage_FunctionalImage selectionImage;
    DrawableImage_FunctionalImage selectionImageDark;
    juce::OwnedArray<One_RouletButton_Comp> slots;
    juce::OwnedArray<One_RouletButton_Info> infos;
    std::vector<RouletteButton_Listener*> listeners;
    juce::StringArray values;
    int visibleSlots;
    int index = 0;
    int orientation;

private:
    void notifyIndexChanged();
    void notifyValuesChanged();
    void retireInfos();
    void deleteRetiredInfos();
    juce::Rectangle<int> selectionSliceOf (juce::Rectangle<int> area) const;
    static void sizeSelectionImage (DrawableImage_FunctionalImage& image, juce::Rectangle<int> slice);

    /** Entries replaced while one of their own handlers may still be running; deleted from
        the message loop once that handler has returned.
    */
    juce::OwnedArray<One_RouletButton_Info> retiredInfos;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RouletteButton)
};

} // namespace zuvi
