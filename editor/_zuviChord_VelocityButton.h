#pragma once

#include "editor/RouletteButton.h"
#include "editor/SelectorSlotLook.h"
#include "editor/ZuviChordComponent_Base.h"

namespace zuvi
{

/**
    The velocity selector: "0" to "127". The wheel steps the panel's velocity (up is +1,
    with wrap-around) and hovering posts the velocity.

    Its handlers run on the message thread.
*/
class ZuviChordComponent_Base::_zuviChord_VelocityButton  : public RouletteButton,
                                                          public ZuviChordComponent_Base::_zuviChord_ChildComponent_Base
{
public:
    explicit _zuviChord_VelocityButton (ZuviChordComponent_Base* owner);

    void rebuildInfos() override;

private:
    SelectorSlotLook::KeptLooks keptLooks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (_zuviChord_VelocityButton)
};

} // namespace zuvi
