#pragma once

#include "editor/RouletteButton.h"
#include "editor/SelectorSlotLook.h"
#include "editor/ZuviChordComponent_Base.h"

namespace zuvi
{

/**
    The MIDI-channel selector: "1" to "16". The wheel steps the panel's channel (up is +1,
    with wrap-around) and hovering posts the channel. It shares its place with the velocity
    selector and starts hidden.

    Its handlers run on the message thread.
*/
class ZuviChordComponent_Base::_zuviChord_MidiChannelButton  : public RouletteButton,
                                                             public ZuviChordComponent_Base::_zuviChord_ChildComponent_Base
{
public:
    explicit _zuviChord_MidiChannelButton (ZuviChordComponent_Base* owner);

    void rebuildInfos() override;

private:
    SelectorSlotLook::KeptLooks keptLooks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (_zuviChord_MidiChannelButton)
};

} // namespace zuvi
