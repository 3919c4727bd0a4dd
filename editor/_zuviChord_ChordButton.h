#pragma once

#include "editor/RouletteButton.h"
#include "editor/ZuviChordComponent_Base.h"
#include "harmony/ChordListSelector.h"

#include <optional>
#include <vector>

namespace zuvi
{

/**
    A column of chord buttons: a vertical roulette of chord-type names that plays its chords
    through the owner panel's chord state.

    Moving onto a slot makes its chord type the panel's chord (unless the left button is held,
    so that a drag across the column keeps the chord it started with); pressing plays the
    chord and releasing stops it; a right press first keeps a snapshot of the chord state.
    Alt with a click steps the column's chord list to the next (left button) or previous
    (other buttons) list filter. The wheel scrolls the column and moves the chord along it;
    with Ctrl it steps the chord root instead, with Shift the inversion. A Ctrl-drag of more
    than 10 pixels drags the chord out of the window as a file.

    A window that opens under a resting pointer makes nothing current: an enter that comes
    before the pointer has moved since the column came on screen (a new window mapped under it)
    waits for the first move, which then makes the slot's chord the panel's; a press before any
    move makes it the panel's too, and plays it.

    A slot is drawn light when its chord lies in the panel's key and dark when it does not; a
    chord type without notes ("---") is struck through. All handlers run on the message thread.

    The column keeps its pixels as one opaque image of its size in the pixels it is drawn at
    (3 x width x height x scale² bytes: about 130 KB for a Default-panel column of 161 x 270),
    copied in one piece on every paint. A slot is painted into it again when it was repainted,
    or when its look changed: the chord type, whether the chord lies in the key and has notes,
    the mouse over it or pressed. Whether the chord lies in the key is worked out again only
    when the chord type, root, key or inversion changed.
*/
class ZuviChordComponent_Base::_zuviChord_ChordButton  : public RouletteButton,
                                                         public ZuviChordComponent_Base::_zuviChord_ChildComponent_Base,
                                                         public ChordListSelector::Target
{
public:
    /** A column of the panel showing `chordTypes` in `visibleSlots` slots, starting with the
        first of them.
    */
    _zuviChord_ChordButton (ZuviChordComponent_Base* owner, juce::StringArray chordTypes, int visibleSlots);
    ~_zuviChord_ChordButton() override;

    /** Gives every chord type its slot look and its mouse and wheel handlers. */
    void rebuildInfos() override;

    /** Lets the chord list follow the panel's key and root while the diatonic filter shows. */
    void refreshChordList();

    ChordListSelector& getChordListSelector() noexcept     { return chordListSelector; }

    //==============================================================================
    /** ChordListSelector::Target: installs the list and selects its first chord type. */
    void setChordNames (const juce::StringArray& chordTypes) override;

    /** ChordListSelector::Target: posts to the button's notification line, if it has one. */
    void postNotification (const juce::String& text) override;

    int getMainKey() const override;
    int getChordRoot() const override;

    /** What the button posts when a Ctrl-drag could not write the chord's file. */
    static juce::String exportFailedText();

    /** What the button posts when a Ctrl-drag finds every note of the chord outside the MIDI
        range, so that no file is made. */
    static juce::String outsideMidiRangeText();

private:
    ZuviChordComponent_Base& panel() const noexcept       { return *ownerPanel; }

    void installHandlers (One_RouletButton_Info& entry);
    /** Paints the slot's look straight into `g` (the column's kept image, as a rule). */
    void paintSlot (juce::Graphics& g, const One_RouletButton_Info& entry);

    /** What a slot's look is drawn from: whether its chord type lies in the key and has notes
        (and what that was worked out for), the mouse over it and pressed. */
    struct SlotLook
    {
        juce::String chordType;
        int root = -1, key = -1, inversion = -1;
        bool inKey = false, hasNotes = false;

        bool mouseOver = false, buttonDown = false;
        bool held = false;   // a held key of the MIDI input plays this chord type
    };

    /** Brings the slot's look up to date; true when it changed. */
    bool updateSlotLook (int slotIndex);

    /** The slots whose look changed since the kept image last painted them. */
    juce::RectangleList<int> findStaleSlots();

    /** Draws the look of a slot of the given size at the origin. */
    void paintSlotLook (juce::Graphics& g, const juce::String& chordType, int w, int h,
                        bool inKey, bool hasNotes, bool mouseOver, bool buttonDown, bool held);
    void drawSelectionFrameWithMark (juce::Graphics& g, DrawableImage_FunctionalImage& image, juce::Colour base);

    void mouseEnteredSlot (const One_RouletButton_Info& entry, const juce::MouseEvent& e);
    void mouseMovedOverSlot (const One_RouletButton_Info& entry, const juce::MouseEvent& e);

    /** Notes where the pointer rests when the column comes on a window of its own. */
    void parentHierarchyChanged() override;

    /** True while the pointer has not moved from where it rested when the column came on
        screen. */
    bool pointerStillRests (const juce::MouseEvent& e) const;
    void mousePressedSlot (const One_RouletButton_Info& entry, const juce::MouseEvent& e);
    void mouseDraggedSlot (const juce::MouseEvent& e);
    void wheelMovedOverSlot (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel);

    /** Makes the chord type the panel's chord, shows it on the chord-name selector and tells
        the panel. */
    void makeCurrentChordType (const juce::String& chordType);

    /** After the slots took other chord types (a new list under a mouse that stays still): the
        chord of the slot under the mouse becomes the panel's, as if the mouse had entered it. */
    void followSlotUnderMouse();

    ChordListSelector chordListSelector;

    std::vector<SlotLook> slotLooks;   // by slot index

    /** The window the column is on, and where the pointer rested when it came there, until
        the pointer moves. */
    juce::uint32 shownOnPeer = 0;   // its ComponentPeer::getUniqueID(), 0 for none
    std::optional<juce::Point<float>> restingPointer;

    /** Set once a Ctrl-drag of the current press has written (or failed to write) the file. */
    bool exportTriedThisPress = false;

    /** Stops a held chord whose release reached no slot of the column: the button is up for
        JUCE (the press's mouse source and the modifier state say so), yet no slot heard the
        release. It runs only while a press holds notes, every 50 ms.
    */
    class ReleaseWatch : private juce::Timer
    {
    public:
        explicit ReleaseWatch (_zuviChord_ChordButton& owner) : column (owner) {}
        ~ReleaseWatch() override { stopTimer(); }

        /** Watches the press of `source` until the panel holds no notes. */
        void watch (const juce::MouseInputSource& source);

    private:
        void timerCallback() override;

        _zuviChord_ChordButton& column;
        std::optional<juce::MouseInputSource> pressSource;
    };

    ReleaseWatch releaseWatch { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (_zuviChord_ChordButton)
};

} // namespace zuvi
