/*
 * Lets the user step through the pitch names to choose the chord root. Wheel and click handlers
 * all end in stepAndApply(), which moves the index, writes the new root to the panel and then
 * reports the change. Painting goes through getSlotText(), so the spelling follows the main key at
 * the time of painting.
 */
#include "editor/_zuviChord_CurrentChordRootButton.h"

#include "editor/SelectorSlotLook.h"
#include "harmony/PitchNames.h"

namespace zuvi
{

ZuviChordComponent_Base::_zuviChord_CurrentChordRootButton::_zuviChord_CurrentChordRootButton (ZuviChordComponent_Base* owner)
    : RouletteButton (getPitchNameTable (false), 1, RouletteButton::vertical),
      _zuviChord_ChildComponent_Base (owner)
{
    deleteSlotsAndInfos();
    rebuildInfos();
    rebuildSlots();
    setIndex (0, true, false);
    controlId = chordRootId;
}

void ZuviChordComponent_Base::_zuviChord_CurrentChordRootButton::rebuildInfos()
{
    rebuildInfosWith ([this] (One_RouletButton_Info& entry)
                      {
        entry.onPaint = [this, &entry] (juce::Graphics& g)
        {
            keptLooks.paint (g, *this, entry, getSlotText (entry), false, 0);
        };

        entry.setOnMouseWheelMove ([this] (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
        {
            stepAndApply (SelectorSlotLook::wheelStep (wheel, -1));
        });

        entry.setOnMouseDown ([this] (const juce::MouseEvent& e)
        {
            // Any button other than the right one steps forward.
            stepAndApply (e.mods.isRightButtonDown() ? -1 : 1);
        });

        entry.setOnMouseEnter ([this, &entry] (const juce::MouseEvent&)
        {
            postNotification (" Chord Root : " + entry.text);
        }); });
}

juce::String ZuviChordComponent_Base::_zuviChord_CurrentChordRootButton::getSlotText (const One_RouletButton_Info& entry) const
{
    // Only the shown text is respelled. The entry keeps its sharp name, which is what
    // stepAndApply() parses and what other controls use to select it.
    const auto name = keyUsesFlats (ownerPanel->getMainKeyName()) ? respellWithFlats (entry.text, false)
                                                                   : entry.text;
    return label + name;
}

void ZuviChordComponent_Base::_zuviChord_CurrentChordRootButton::stepAndApply (int delta)
{
    stepIndex (delta);

    // Read after the step, so this is the new entry's text; the root must be stored before
    // chordRootChanged() tells the panel.
    ownerPanel->chordRoot = parsePitchName (SelectorSlotLook::getCurrentText (*this));
    repaint();
    ownerPanel->chordRootChanged (this);
}

} // namespace zuvi
