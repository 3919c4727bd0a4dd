/*
 * Shows one chord name at a time and doubles as the button that silences MIDI notes. The
 * constructor replaces the entries with ones that carry this class's handlers; a right click on
 * them goes through sendAllNotesOff() to the panel, and other buttons do nothing here.
 */
#include "editor/_zuviChord_CurrentChordNameButton.h"

#include "editor/SelectorSlotLook.h"
#include "harmony/ChordNames.h"

namespace zuvi
{

ZuviChordComponent_Base::_zuviChord_CurrentChordNameButton::_zuviChord_CurrentChordNameButton (ZuviChordComponent_Base* owner)
    : RouletteButton (getAllChordNames(), 1, RouletteButton::vertical),
      _zuviChord_ChildComponent_Base (owner)
{
    // The slots go together with the entries they show, and are made again only once the new
    // entries exist; index 0 is chosen last, when there is something to show.
    deleteSlotsAndInfos();
    rebuildInfos();
    rebuildSlots();
    setIndex (0, true, false);
    controlId = chordNameId;
}

void ZuviChordComponent_Base::_zuviChord_CurrentChordNameButton::rebuildInfos()
{
    rebuildInfosWith ([this] (One_RouletButton_Info& entry)
                      {
        entry.onPaint = [this, &entry] (juce::Graphics& g)
        {
            keptLooks.paint (g, *this, entry, entry.text, true, 5);
        };

        entry.setOnMouseDown ([this] (const juce::MouseEvent& e)
        {
            if (e.mods.isRightButtonDown())
                sendAllNotesOff();
        });

        entry.setOnMouseEnter ([this] (const juce::MouseEvent&)
        {
            postNotification (" *Right Click* \"All Note Off\" Message.");
        }); });
}

void ZuviChordComponent_Base::_zuviChord_CurrentChordNameButton::sendAllNotesOff()
{
    ownerPanel->requestAllNotesOff();
    postNotification (" Send MIDI All Note Off Message. ");
}

} // namespace zuvi
