#pragma once

#include "editor/RouletteButton.h"
#include "editor/SelectorSlotLook.h"
#include "editor/ZuviChordComponent_Base.h"

namespace zuvi
{

/**
    The inversion selector: the four inversion names of the current language. Wheel and
    clicks step the panel's inversion.

    Its handlers run on the message thread.
*/
class ZuviChordComponent_Base::_zuviChord_ChordInvertTypeButton  : public RouletteButton,
                                                                 public ZuviChordComponent_Base::_zuviChord_ChildComponent_Base
{
public:
    explicit _zuviChord_ChordInvertTypeButton (ZuviChordComponent_Base* owner);

    void rebuildInfos() override;

private:
    /** Steps the index and passes the new value on to the panel. */
    void stepAndApply (int delta);

    SelectorSlotLook::KeptLooks keptLooks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (_zuviChord_ChordInvertTypeButton)
};

} // namespace zuvi
