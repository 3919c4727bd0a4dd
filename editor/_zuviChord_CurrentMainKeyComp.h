#pragma once

#include "editor/RouletteButton.h"
#include "editor/SelectorSlotLook.h"
#include "editor/ZuviChordComponent_Base.h"

namespace zuvi
{

/**
    The main-key selector: the twelve keys in circle-of-fifths order, shown in their
    conventional spelling. Wheel and clicks step the panel's main key; the circle and the
    pitch-name strip follow it.

    Its handlers run on the message thread.
*/
class ZuviChordComponent_Base::_zuviChord_CurrentMainKeyComp  : public RouletteButton,
                                                              public ZuviChordComponent_Base::_zuviChord_ChildComponent_Base
{
public:
    explicit _zuviChord_CurrentMainKeyComp (ZuviChordComponent_Base* owner);

    void rebuildInfos() override;

    /** What a slot shows of the entry: the label and the key's conventional name. */
    juce::String getSlotText (const One_RouletButton_Info& entry) const;

private:
    /** Steps the index and passes the new value on to the panel. */
    void stepAndApply (int delta);

    SelectorSlotLook::KeptLooks keptLooks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (_zuviChord_CurrentMainKeyComp)
};

} // namespace zuvi
