#pragma once

#include "drawing/Functional_MouseListener_WithThread_Base.h"
#include "drawing/Functional_PaintListener_Base.h"

#include <functional>

namespace zuvi
{

class One_CircleButton;

/**
    One value of a circular roulette: its label (and inner label), its own hue, and the
    handlers that paint it and react to the mouse while a segment shows it.

    The ring calls the mouse handlers itself, on the message thread, through
    handleDirectly(). The paint handler (onPaint) receives the ring's Graphics;
    highlightFunction is drawn over the segment under the mouse.
*/
class One_CircleButtonInfo  : public Functional_MouseListener_WithThread_Base,
                              public Functional_PaintListener_Base
{
public:
    One_CircleButtonInfo() = default;
    ~One_CircleButtonInfo() override = default;

    /** Runs the handler of one mouse event kind at once on the calling thread, under the
        listener's lock. Kinds without a handler do nothing.
    */
    void handleDirectly (EventKind kind, const juce::MouseEvent& e);

    /** Runs the wheel handler at once on the calling thread, under the listener's lock. */
    void handleWheelDirectly (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel);

    /** Draws highlightFunction, if set. */
    void drawHighlight (juce::Graphics& g) const;

    /** The label shown in the outer band. */
    juce::String text { "non Named" };

    /** The label shown in the inner band (empty on a single ring). */
    juce::String innerText;

    /** The entry's own hue in degrees, used where colours follow the entries. */
    float hue = 0.0f;

    /** The segment showing this entry, or nullptr. */
    One_CircleButton* segment = nullptr;

    /** Drawn for the segment under the mouse. */
    std::function<void (juce::Graphics&)> highlightFunction;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (One_CircleButtonInfo)
};

} // namespace zuvi
