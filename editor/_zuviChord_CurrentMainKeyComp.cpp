/*
 * Lets the user step through the keys and passes the choice on to the rest of the panel. Wheel and
 * click handlers end in stepAndApply(), which stores the key, turns the circle, selects the key in
 * the pitch-name strip and reports the change last, when the controls already agree.
 */
#include "editor/_zuviChord_CurrentMainKeyComp.h"

#include "editor/SelectorSlotLook.h"
#include "editor/_zuviChord_PitchNameButton.h"
#include "harmony/PitchNames.h"

namespace zuvi
{

ZuviChordComponent_Base::_zuviChord_CurrentMainKeyComp::_zuviChord_CurrentMainKeyComp (ZuviChordComponent_Base* owner)
    : RouletteButton (getCircleOfFifthsKeyNames(), 1, RouletteButton::vertical),
      _zuviChord_ChildComponent_Base (owner)
{
    deleteSlotsAndInfos();
    rebuildInfos();
    rebuildSlots();
    setIndex (0, true, false);
    controlId = mainKeyId;
}

void ZuviChordComponent_Base::_zuviChord_CurrentMainKeyComp::rebuildInfos()
{
    rebuildInfosWith ([this] (One_RouletButton_Info& entry)
                      {
        entry.onPaint = [this, &entry] (juce::Graphics& g)
        {
            keptLooks.paint (g, *this, entry, getSlotText (entry), true, 0);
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
            postNotification (" Main Root Key : " + entry.text);
        }); });
}

juce::String ZuviChordComponent_Base::_zuviChord_CurrentMainKeyComp::getSlotText (const One_RouletButton_Info& entry) const
{
    // The entry's own text is parsed and named again, so the shown spelling may differ from the
    // text by which the entry is selected.
    return label + getKeyName (parsePitchName (entry.text));
}

void ZuviChordComponent_Base::_zuviChord_CurrentMainKeyComp::stepAndApply (int delta)
{
    stepIndex (delta);

    const auto value = SelectorSlotLook::getCurrentText (*this);
    const auto key = parsePitchName (value);
    ownerPanel->mainKey = key;
    // The circle is given the entry's text and not the parsed key, because its labels are looked
    // up by name.
    ownerPanel->turnCircleTo (value);

    if (auto* strip = ownerPanel->getPitchNameControl())
        if (strip->getControlId() != analysisKeyboardId)
            strip->selectText (getPitchName (key, false), true, true);

    repaint();
    ownerPanel->mainKeyChanged (this);
}

} // namespace zuvi
