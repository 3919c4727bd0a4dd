/*
 * Lets the user step the octave offset that the panel holds. Wheel and click handlers end in
 * stepAndApply(), which moves the index, turns the new entry's text into a number, stores it and
 * reports the change.
 */
#include "editor/_zuviChord_CurrentOctaveButton.h"

#include "editor/SelectorSlotLook.h"
#include "harmony/PitchNames.h"

namespace zuvi
{

ZuviChordComponent_Base::_zuviChord_CurrentOctaveButton::_zuviChord_CurrentOctaveButton (ZuviChordComponent_Base* owner)
    : RouletteButton (getOctaveOffsetNames(), 1, RouletteButton::vertical),
      _zuviChord_ChildComponent_Base (owner)
{
    deleteSlotsAndInfos();
    rebuildInfos();
    rebuildSlots();
    setIndex (0, true, false);
    controlId = octaveId;
}

void ZuviChordComponent_Base::_zuviChord_CurrentOctaveButton::rebuildInfos()
{
    rebuildInfosWith ([this] (One_RouletButton_Info& entry)
                      {
        entry.onPaint = [this, &entry] (juce::Graphics& g)
        {
            keptLooks.paint (g, *this, entry, label + entry.text, true, 0);
        };

        entry.setOnMouseWheelMove ([this] (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
        {
            // The direction argument is 1 here, where the root and main-key selectors pass -1.
            stepAndApply (SelectorSlotLook::wheelStep (wheel, 1));
        });

        entry.setOnMouseDown ([this] (const juce::MouseEvent& e)
        {
            stepAndApply (SelectorSlotLook::leftButtonStep (e, 1));
        });

        entry.setOnMouseEnter ([this, &entry] (const juce::MouseEvent&)
        {
            postNotification ("Octave Offset : " + entry.text);
        }); });
}

void ZuviChordComponent_Base::_zuviChord_CurrentOctaveButton::stepAndApply (int delta)
{
    stepIndex (delta);

    // getIntValue() gives 0 for text that does not begin with a number, so the entries must be
    // plain numbers. The analysis keyboard also selects the entry "0" by its text.
    ownerPanel->octaveOffset = SelectorSlotLook::getCurrentText (*this).getIntValue();
    ownerPanel->octaveChanged (this);
    repaint();
}

} // namespace zuvi
