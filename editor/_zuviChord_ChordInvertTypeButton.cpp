/*
 * Shows one inversion name at a time and turns wheel and mouse presses into steps through the
 * list. Both go through stepAndApply(), which moves the index, stores the name in the panel and
 * then notifies it.
 */
#include "editor/_zuviChord_ChordInvertTypeButton.h"

#include "editor/SelectorSlotLook.h"
#include "harmony/ChordGeneration.h"

namespace zuvi
{

ZuviChordComponent_Base::_zuviChord_ChordInvertTypeButton::_zuviChord_ChordInvertTypeButton (ZuviChordComponent_Base* owner)
    : RouletteButton (getInversionNames(), 1, RouletteButton::vertical),
      _zuviChord_ChildComponent_Base (owner)
{
    // Built again here because the base constructor cannot reach this class's rebuildInfos().
    deleteSlotsAndInfos();
    rebuildInfos();
    rebuildSlots();
    setIndex (0, true, false);
    controlId = inversionId;
}

void ZuviChordComponent_Base::_zuviChord_ChordInvertTypeButton::rebuildInfos()
{
    rebuildInfosWith ([this] (One_RouletButton_Info& entry)
                      {
        // The handlers refer to `entry` itself, so it must not move while they are installed.
        entry.onPaint = [this, &entry] (juce::Graphics& g)
        {
            keptLooks.paint (g, *this, entry, entry.text, true, 0);
        };

        entry.setOnMouseWheelMove ([this] (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
        {
            stepAndApply (SelectorSlotLook::wheelStep (wheel, -1));
        });

        entry.setOnMouseDown ([this] (const juce::MouseEvent& e)
        {
            stepAndApply (SelectorSlotLook::leftButtonStep (e, 1));
        });

        entry.setOnMouseEnter ([this, &entry] (const juce::MouseEvent&)
        {
            postNotification (" Chord Inversion : " + entry.text);
        }); });
}

void ZuviChordComponent_Base::_zuviChord_ChordInvertTypeButton::stepAndApply (int delta)
{
    stepIndex (delta);

    // The name is stored before inversionChanged(), so the panel reacts to the new inversion.
    // Without a current entry the old name stays.
    if (const auto* entry = getCurrentInfo())
        ownerPanel->setInversionName (entry->text);

    ownerPanel->inversionChanged (this);
    repaint();
}

} // namespace zuvi
