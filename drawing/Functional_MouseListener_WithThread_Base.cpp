#include "drawing/Functional_MouseListener_WithThread_Base.h"

namespace zuvi
{

//==============================================================================
Functional_MouseListener_WithThread_Base::inner_Functional_Thread::inner_Functional_Thread (const juce::String& name)
    : juce::Thread (name)
{
}

Functional_MouseListener_WithThread_Base::inner_Functional_Thread::~inner_Functional_Thread()
{
    stopThread (-1);
}

void Functional_MouseListener_WithThread_Base::inner_Functional_Thread::setJob (std::function<void()> newJob)
{
    const juce::ScopedLock sl (lock);
    job = std::move (newJob);
}

void Functional_MouseListener_WithThread_Base::inner_Functional_Thread::run()
{
    const juce::ScopedLock sl (lock);

    if (! threadShouldExit() && job)
        job();
}

//==============================================================================
Functional_MouseListener_WithThread_Base::Functional_MouseListener_WithThread_Base()
{
    static const char* const names[numEventKinds] = { "mouseMOveThread", "mouseEnterThread", "mouseExitThread",
                                                      "mouseDragThread", "mouseDownThread", "mouseUpThread",
                                                      "mouseDoubleThread", "mouseWheelThread" };

    runOnThread.fill (true);

    for (int kind = 0; kind < numEventKinds; ++kind)
    {
        threads[(size_t) kind] = std::make_unique<inner_Functional_Thread> (names[kind]);
        threads[(size_t) kind]->priority = juce::Thread::Priority::highest;
    }
}

Functional_MouseListener_WithThread_Base::~Functional_MouseListener_WithThread_Base()
{
    // Each job either finishes its handler or, while still waiting for the message-manager
    // lock, gives up as soon as its thread is asked to exit.
    for (auto& thread : threads)
        thread->stopThread (-1);
}

bool Functional_MouseListener_WithThread_Base::isHandlerThreadBusy (EventKind kind) const
{
    return threads[(size_t) kind]->isThreadRunning();
}

bool Functional_MouseListener_WithThread_Base::hasHandler (EventKind kind)
{
    const juce::ScopedLock sl (lock);

    switch (kind)
    {
        case moveEvent:         return onMouseMove != nullptr;
        case enterEvent:        return onMouseEnter != nullptr;
        case exitEvent:         return onMouseExit != nullptr;
        case dragEvent:         return onMouseDrag != nullptr;
        case downEvent:         return onMouseDown != nullptr;
        case upEvent:           return onMouseUp != nullptr;
        case doubleClickEvent:  return onMouseDoubleClick != nullptr;
        case wheelEvent:        return onMouseWheelMove != nullptr;
        case numEventKinds:
        default:           return false;
    }
}

void Functional_MouseListener_WithThread_Base::dispatch (EventKind kind, std::function<void()> callHandler)
{
    if (! hasHandler (kind))
        return;

    const auto callUnderMessageManagerLock = [callHandler]
    {
        const juce::MessageManagerLock mml (juce::Thread::getCurrentThread());

        // Not gained only when the handler thread is being stopped: then touch nothing.
        if (mml.lockWasGained())
            callHandler();
    };

    if (! runOnThread[(size_t) kind])
    {
        if (kind == enterEvent || kind == exitEvent || kind == downEvent || kind == dragEvent)
        {
            const juce::ScopedLock sl (lock);
            callUnderMessageManagerLock();
        }
        else
        {
            callUnderMessageManagerLock();
        }

        return;
    }

    const juce::ScopedLock sl (lock);
    auto& thread = *threads[(size_t) kind];

    if (thread.isThreadRunning())
        return;

    thread.setJob (callUnderMessageManagerLock);
    thread.startThread (thread.priority);
}

void Functional_MouseListener_WithThread_Base::mouseMove (const juce::MouseEvent& e)
{
    dispatch (moveEvent, [this, e] { if (auto h = onMouseMove) h (e); });
}

void Functional_MouseListener_WithThread_Base::mouseEnter (const juce::MouseEvent& e)
{
    dispatch (enterEvent, [this, e] { if (auto h = onMouseEnter) h (e); });
}

void Functional_MouseListener_WithThread_Base::mouseExit (const juce::MouseEvent& e)
{
    dispatch (exitEvent, [this, e] { if (auto h = onMouseExit) h (e); });
}

void Functional_MouseListener_WithThread_Base::mouseDown (const juce::MouseEvent& e)
{
    dispatch (downEvent, [this, e] { if (auto h = onMouseDown) h (e); });
}

void Functional_MouseListener_WithThread_Base::mouseDrag (const juce::MouseEvent& e)
{
    dispatch (dragEvent, [this, e] { if (auto h = onMouseDrag) h (e); });
}

void Functional_MouseListener_WithThread_Base::mouseUp (const juce::MouseEvent& e)
{
    dispatch (upEvent, [this, e] { if (auto h = onMouseUp) h (e); });
}

void Functional_MouseListener_WithThread_Base::mouseDoubleClick (const juce::MouseEvent& e)
{
    dispatch (doubleClickEvent, [this, e] { if (auto h = onMouseDoubleClick) h (e); });
}

void Functional_MouseListener_WithThread_Base::mouseWheelMove (const juce::MouseEvent& e,
                                                               const juce::MouseWheelDetails& wheel)
{
    dispatch (wheelEvent, [this, e, wheel] { if (auto h = onMouseWheelMove) h (e, wheel); });
}

} // namespace zuvi
