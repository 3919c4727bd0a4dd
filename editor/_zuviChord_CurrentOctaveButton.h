#pragma once

#include "editor/RouletteButton.h"
#include "editor/SelectorSlotLook.h"
#include "editor/ZuviChordComponent_Base.h"

namespace zuvi
{

/**
    The octave-offset selector: "0", "1", "2", "3", "-3", "-2", "-1". Wheel and clicks step
    the panel's octave offset.

    Its handlers run on the message thread.
*/
class ZuviChordComponent_Base::_zuviChord_CurrentOctaveButton  : public RouletteButton,
                                                               public ZuviChordComponent_Base::_zuviChord_ChildComponent_Base
{
public:
    explicit _zuviChord_CurrentOctaveButton (ZuviChordComponent_Base* owner);

    void rebuildInfos() override;

private:
    /** Steps the index and passes the new value on to the panel. */
    void stepAndApply (int delta);

    SelectorSlotLook::KeptLooks keptLooks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (_zuviChord_CurrentOctaveButton)
};

} // namespace zuvi
