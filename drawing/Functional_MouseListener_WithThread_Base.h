#pragma once

#include "drawing/Functional_MouseListener_Base.h"

namespace zuvi
{

/**
    The mouse listener of the roulette and circle entries: panels and controls attach its
    handlers through the setters of Functional_MouseListener_Base, as on any functional
    listener.

    Every handler runs inside its callback, on the message thread, in the order JUCE delivers
    the events, with the listener's lock held (see Functional_MouseListener_Base). No event is
    dropped: a handler returns before the next event is delivered.
*/
class Functional_MouseListener_WithThread_Base  : public Functional_MouseListener_Base
{
public:
    /** The event kinds, for owners that pass events on by kind (One_CircleButtonInfo). */
    enum EventKind
    {
        moveEvent = 0, enterEvent, exitEvent, dragEvent, downEvent, upEvent, doubleClickEvent, wheelEvent,
        numEventKinds
    };

    Functional_MouseListener_WithThread_Base() = default;
    ~Functional_MouseListener_WithThread_Base() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Functional_MouseListener_WithThread_Base)
};

} // namespace zuvi
