/*
 * Shows the panel's velocity, a float from 0 to 1, as a whole number from 0 to 127, and turns a
 * stepped number back into that float.
 */
#include "editor/_zuviChord_VelocityButton.h"

#include "editor/SelectorSlotLook.h"
#include "harmony/PitchNames.h"

namespace zuvi
{

ZuviChordComponent_Base::_zuviChord_VelocityButton::_zuviChord_VelocityButton (ZuviChordComponent_Base* owner)
    : RouletteButton (getNumberRange (0, 127), 1, RouletteButton::vertical),
      _zuviChord_ChildComponent_Base (owner)
{
    // Virtual calls in the base constructors cannot reach this class's rebuildInfos(), so the
    // entries are built again here.
    deleteSlotsAndInfos();
    rebuildInfos();
    rebuildSlots();

    // Truncates: 0.79 gives 100.33, which selects "100".
    const auto midiVelocity = (int) (owner->velocity.load() * 127.0f);
    setIndex (indexOfText (juce::String (midiVelocity)), true, false);
    controlId = velocityId;
}

void ZuviChordComponent_Base::_zuviChord_VelocityButton::rebuildInfos()
{
    rebuildInfosWith ([this] (One_RouletButton_Info& entry)
                      { SelectorSlotLook::installSteppingValueHandlers (*this, entry, keptLooks, "Midi Velocity : ", [this] (const juce::String& value)
                                                                        {
            // "100" is stored as about 0.787, before settingsChanged() runs.
            ownerPanel->velocity = juce::jlimit (0.0f, 1.0f, (float) value.getIntValue() / 127.0f);
            ownerPanel->settingsChanged(); }); });
}

} // namespace zuvi
