#pragma once

#include "editor/RouletteButton.h"
#include "editor/ZuviChordComponent_Base.h"
#include "harmony/ChordListSelector.h"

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

    A slot is drawn light when its chord lies in the panel's key and dark when it does not; a
    chord type without notes ("---") is struck through. All handlers run on the message thread.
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
    void paintSlot (juce::Graphics& g, const One_RouletButton_Info& entry);
    void drawSelectionFrameWithMark (juce::Graphics& g, DrawableImage_FunctionalImage& image, juce::Colour base);

    void mouseEnteredSlot (const One_RouletButton_Info& entry, const juce::MouseEvent& e);
    void mousePressedSlot (const juce::MouseEvent& e);
    void mouseDraggedSlot (const juce::MouseEvent& e);
    void wheelMovedOverSlot (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel);

    /** Makes the chord type the panel's chord, shows it on the chord-name selector and tells
        the panel. */
    void makeCurrentChordType (const juce::String& chordType);

    ChordListSelector chordListSelector;

    /** Set once a Ctrl-drag of the current press has written (or failed to write) the file. */
    bool exportTriedThisPress = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (_zuviChord_ChordButton)
};

} // namespace zuvi
