/*
 * Runs an entry's mouse, wheel and highlight handlers straight on the caller's thread. The mouse
 * and wheel forwards name the plain listener base explicitly, which binds the call statically, so
 * the threaded listener's versions of the same callbacks are passed over.
 */
#include "editor/One_CircleButtonInfo.h"

namespace zuvi
{

void One_CircleButtonInfo::handleDirectly (EventKind kind, const juce::MouseEvent& e)
{
    // The plain listener's callbacks run the handler on the calling thread.
    switch (kind)
    {
        case moveEvent:         Functional_MouseListener_Base::mouseMove (e);        break;
        case enterEvent:        Functional_MouseListener_Base::mouseEnter (e);       break;
        case exitEvent:         Functional_MouseListener_Base::mouseExit (e);        break;
        case dragEvent:         Functional_MouseListener_Base::mouseDrag (e);        break;
        case downEvent:         Functional_MouseListener_Base::mouseDown (e);        break;
        case upEvent:           Functional_MouseListener_Base::mouseUp (e);          break;
        case doubleClickEvent:  Functional_MouseListener_Base::mouseDoubleClick (e); break;
        // Nothing runs for a wheel event here: its handler also needs the MouseWheelDetails, which
        // handleWheelDirectly() takes.
        case wheelEvent:
        case numEventKinds:
        default:                break;
    }
}

void One_CircleButtonInfo::handleWheelDirectly (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    Functional_MouseListener_Base::mouseWheelMove (e, wheel);
}

void One_CircleButtonInfo::drawHighlight (juce::Graphics& g) const
{
    // Calling an empty std::function would throw, so an entry without a highlight draws nothing.
    if (highlightFunction)
        highlightFunction (g);
}

} // namespace zuvi
