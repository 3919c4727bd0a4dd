/*
 * Turns JUCE mouse callbacks into calls of replaceable functions, one per event kind. The setters
 * store a function under the listener's lock, and the callbacks test, copy and call it under the
 * same lock. A setter on another thread therefore waits until a running handler has returned,
 * while one called inside a handler goes straight through.
 */
#include "drawing/Functional_MouseListener_Base.h"

namespace zuvi
{

// The old function is let go under the lock; a handler that replaces itself keeps running on the
// copy its callback made. An empty function detaches the kind.
void Functional_MouseListener_Base::replace (MouseHandler& slot, MouseHandler h)
{
    const juce::ScopedLock sl (lock);
    slot = std::move (h);
}

void Functional_MouseListener_Base::setOnMouseMove (MouseHandler h)         { replace (onMouseMove, std::move (h)); }
void Functional_MouseListener_Base::setOnMouseEnter (MouseHandler h)        { replace (onMouseEnter, std::move (h)); }
void Functional_MouseListener_Base::setOnMouseExit (MouseHandler h)         { replace (onMouseExit, std::move (h)); }
void Functional_MouseListener_Base::setOnMouseDown (MouseHandler h)         { replace (onMouseDown, std::move (h)); }
void Functional_MouseListener_Base::setOnMouseDrag (MouseHandler h)         { replace (onMouseDrag, std::move (h)); }
void Functional_MouseListener_Base::setOnMouseUp (MouseHandler h)           { replace (onMouseUp, std::move (h)); }
void Functional_MouseListener_Base::setOnMouseDoubleClick (MouseHandler h)  { replace (onMouseDoubleClick, std::move (h)); }

void Functional_MouseListener_Base::setOnMouseWheelMove (WheelHandler h)
{
    const juce::ScopedLock sl (lock);
    onMouseWheelMove = std::move (h);
}

// Takes the member by reference so that it is read only once the lock is held; a copy made at the
// call could race with a setter.
void Functional_MouseListener_Base::callLocked (const MouseHandler& handler, const juce::MouseEvent& e)
{
    const juce::ScopedLock sl (lock);

    if (handler)
    {
        // A copy, so that the handler may replace itself while it runs.
        const auto call = handler;
        call (e);
    }
}

void Functional_MouseListener_Base::mouseMove (const juce::MouseEvent& e)         { callLocked (onMouseMove, e); }
void Functional_MouseListener_Base::mouseEnter (const juce::MouseEvent& e)        { callLocked (onMouseEnter, e); }
void Functional_MouseListener_Base::mouseExit (const juce::MouseEvent& e)         { callLocked (onMouseExit, e); }
void Functional_MouseListener_Base::mouseDown (const juce::MouseEvent& e)         { callLocked (onMouseDown, e); }
void Functional_MouseListener_Base::mouseDrag (const juce::MouseEvent& e)         { callLocked (onMouseDrag, e); }
void Functional_MouseListener_Base::mouseUp (const juce::MouseEvent& e)           { callLocked (onMouseUp, e); }
void Functional_MouseListener_Base::mouseDoubleClick (const juce::MouseEvent& e)  { callLocked (onMouseDoubleClick, e); }

void Functional_MouseListener_Base::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const juce::ScopedLock sl (lock);

    if (onMouseWheelMove)
    {
        // Copied as in callLocked(), which cannot serve here because a WheelHandler takes a second
        // argument.
        const auto call = onMouseWheelMove;
        call (e, wheel);
    }
}

} // namespace zuvi
