/*
 * Lets the user choose the MIDI channel; the shared stepping handlers hand the new text to a
 * callback that stores the channel and reports changed settings.
 */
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
    // The start entry is found by the panel's current channel, not by index: channel 10 selects
    // "10".
    selectText (juce::String (owner->midiChannel.load()), true, false);
    controlId = midiChannelId;
}

void ZuviChordComponent_Base::_zuviChord_MidiChannelButton::rebuildInfos()
{
    rebuildInfosWith ([this] (One_RouletButton_Info& entry)
                      { SelectorSlotLook::installSteppingValueHandlers (*this, entry, keptLooks, "Midi Note Channel : ", [this] (const juce::String& value)
                                                                        {
            // The limit keeps the channel within 1 to 16 whatever the text holds; text without a
            // number counts as 0 and becomes 1.
            ownerPanel->midiChannel = juce::jlimit (1, 16, value.getIntValue());
            ownerPanel->settingsChanged(); }); });
}

} // namespace zuvi
