#pragma once

#include "drawing/NotificationText_Base.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace zuvi
{

/** The notification display: the visible lines, centred, in textColour and the embedded
    Japanese gothic at height 16.
*/
class NotificationText_Component  : public juce::Component,
                                    public NotificationText_Base
{
public:
    NotificationText_Component() = default;

    void paint (juce::Graphics& g) override;

    /** Repaints the whole display. */
    void refresh() override;

    juce::Colour textColour { 0xFF000000 };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NotificationText_Component)
};

} // namespace zuvi
