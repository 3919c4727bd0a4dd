#pragma once

#include "editor/RouletteButton.h"
#include "editor/SelectorSlotLook.h"
#include "editor/ZuviChordComponent_Base.h"

namespace zuvi
{

/**
    The chord-root selector: the twelve sharp pitch names, shown with flats when the panel's
    main key is spelled with flats. Wheel and clicks step the panel's chord root.

    Its handlers run on the message thread.
*/
class ZuviChordComponent_Base::_zuviChord_CurrentChordRootButton  : public RouletteButton,
                                                                  public ZuviChordComponent_Base::_zuviChord_ChildComponent_Base
{
public:
    explicit _zuviChord_CurrentChordRootButton (ZuviChordComponent_Base* owner);

    void rebuildInfos() override;

    /** What a slot shows of the entry: the label and the pitch name, spelled with flats when
        the panel's main key uses them. */
    juce::String getSlotText (const One_RouletButton_Info& entry) const;

private:
    /** Steps the index and passes the new value on to the panel. */
    void stepAndApply (int delta);

    SelectorSlotLook::KeptLooks keptLooks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (_zuviChord_CurrentChordRootButton)
};

} // namespace zuvi
