#pragma once

#include "editor/RouletteButton.h"
#include "editor/SelectorSlotLook.h"
#include "editor/ZuviChordComponent_Base.h"

namespace zuvi
{

/**
    The chord-name selector: shows the panel's chord type (the chord buttons select it). A
    right click sends all notes off on every channel.

    Its handlers run on the message thread.
*/
class ZuviChordComponent_Base::_zuviChord_CurrentChordNameButton  : public RouletteButton,
                                                                  public ZuviChordComponent_Base::_zuviChord_ChildComponent_Base
{
public:
    explicit _zuviChord_CurrentChordNameButton (ZuviChordComponent_Base* owner);

    void rebuildInfos() override;

private:
    /** Asks the panel's chord state to silence all channels and says so. */
    void sendAllNotesOff();

    SelectorSlotLook::KeptLooks keptLooks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (_zuviChord_CurrentChordNameButton)
};

} // namespace zuvi
