/*
 * Hands each mouse event as a closure to the shared handler pool, or runs it inside the callback
 * when its kind's flag is cleared. The callbacks all go through dispatch(), which stops early when
 * no handler is set. The closures hold a raw pointer to the listener and look the handler up when
 * they run, so the destructor has to settle the jobs before any member goes.
 */
#include "drawing/Functional_MouseListener_WithThread_Base.h"

namespace zuvi
{

//==============================================================================
Functional_MouseListener_WithThread_Base::Functional_MouseListener_WithThread_Base()
{
    // The array has no initialiser, so without this the flags would hold indeterminate values.
    runOnThread.fill (true);
}

Functional_MouseListener_WithThread_Base::~Functional_MouseListener_WithThread_Base()
{
    // Queued jobs are cancelled, one waiting for the message-manager lock gives up, a running
    // handler is waited for (unless it is the caller).
    handlerJobs.stopAndWait();
}

// Affects the pool only: a kind whose runOnThread flag is cleared still runs its handler inside
// the callback.
void Functional_MouseListener_WithThread_Base::requestHandlerThreadsStop()
{
    handlerJobs.requestStop();
}

bool Functional_MouseListener_WithThread_Base::isHandlerThreadBusy (EventKind kind) const
{
    return handlerJobs.isBusy ((int) kind);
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
        // The count, 8, is not a kind: false makes dispatch() return before it indexes
        // runOnThread, whose last index is 7.
        case numEventKinds:
        default:           return false;
    }
}

void Functional_MouseListener_WithThread_Base::dispatch (EventKind kind, std::function<void()> callHandler)
{
    // Without a handler, neither a pool slot nor the message-manager lock is taken. The closure
    // tests again, as the handler may have been cleared before it runs.
    if (! hasHandler (kind))
        return;

    if (! runOnThread[(size_t) kind])
    {
        const auto callUnderMessageManagerLock = [&callHandler]
        {
            const juce::MessageManagerLock mml (juce::Thread::getCurrentThread());

            // Not gained only when the calling thread is being stopped: then touch nothing.
            if (mml.lockWasGained())
                callHandler();
        };

        // Handlers of these four kinds also run with the listener's lock held, taken before the
        // message-manager lock, so setters on other threads wait for them.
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

    // The pool calls it holding the message-manager lock. Dropped while the kind's previous
    // event has not run yet, and once the listener is about to go.
    handlerJobs.tryHand ((int) kind, std::move (callHandler));
}

// The event is captured by value because the job may run after the callback has returned. The
// handler is copied into h, so it may replace itself while it runs.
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
