#include "editor/_zuviChord_MidiChannelButton.h"

#include "editor/SelectorSlotLook.h"
#include "harmony/PitchNames.h"

namespace zuvi
{

ZuviChordComponent_Base::_zuviChord_MidiChannelButton::_zuviChord_MidiChannelButton (ZuviChordComponent_Base* owner)
    : RouletteButton (getNumberRange (1, 16), 1, RouletteButton::vertical),
      _zuviChord_ChildComponent_Base (owner)
{
    deleteSlotsAndInfos();
    rebuildInfos();
    rebuildSlots();
    selectText (juce::String (owner->midiChannel.load()), true, false);
    controlId = midiChannelId;
}

void ZuviChordComponent_Base::_zuviChord_MidiChannelButton::rebuildInfos()
{
    rebuildInfosWith ([this] (One_RouletButton_Info& entry)
    {
        entry.onPaint = [this, &entry] (juce::Graphics& g)
        {
            SelectorSlotLook::paint (g, *this, entry, label + entry.text, true, 0);
        };

        entry.setOnMouseWheelMove ([this] (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
        {
            stepAndApply (SelectorSlotLook::wheelStep (wheel, 1));
        });

        entry.setOnMouseEnter ([this, &entry] (const juce::MouseEvent&)
        {
            postNotification ("Midi Note Channel : " + entry.text);
        });
    });
}

void ZuviChordComponent_Base::_zuviChord_MidiChannelButton::stepAndApply (int delta)
{
    stepIndex (delta);

    const auto value = SelectorSlotLook::getCurrentText (*this);
    ownerPanel->midiChannel = juce::jlimit (1, 16, value.getIntValue());
    postNotification ("Midi Note Channel : " + value);
    repaint();
}

} // namespace zuvi
