#include "drawing/Functional_MouseListener_WithThread_Base.h"

namespace zuvi
{

//==============================================================================
Functional_MouseListener_WithThread_Base::inner_Functional_Thread::inner_Functional_Thread (const juce::String& name)
    : juce::Thread (name, stackSize)
{
}

Functional_MouseListener_WithThread_Base::inner_Functional_Thread::~inner_Functional_Thread()
{
    stop();
}

void Functional_MouseListener_WithThread_Base::inner_Functional_Thread::setJob (std::function<void()> newJob)
{
    const juce::ScopedLock sl (lock);
    job = std::move (newJob);
}

bool Functional_MouseListener_WithThread_Base::inner_Functional_Thread::tryRunJob (std::function<void()> newJob)
{
    if (busy.exchange (true))
        return false;

    setJob (std::move (newJob));

    {
        const std::lock_guard<std::mutex> sl (stateLock);
        jobPending = true;

        if (accepting)
        {
            notify();
            return true;
        }

        accepting = true;
    }

    // Never started, or ended after an idle spell.
    if (startAgain())
        return true;

    const std::lock_guard<std::mutex> sl (stateLock);
    jobPending = accepting = false;
    busy = false;
    return false;
}

bool Functional_MouseListener_WithThread_Base::inner_Functional_Thread::startAgain()
{
    // A body that has just decided to end still has to return and release its handle, which
    // takes moments; JUCE would not start the thread again before that.
    if (started)
    {
        ended.wait (-1);

        for (int i = 0; i < 100000 && isThreadRunning(); ++i)
            juce::Thread::yield();

        stopThread (-1);
    }

    ended.reset();
    started = true;

    if (startThread (priority))
        return true;

    ended.signal();
    return false;
}

void Functional_MouseListener_WithThread_Base::inner_Functional_Thread::requestStop()
{
    if (started)
    {
        // Wakes a job waiting for the message-manager lock (the lock listens for this).
        signalThreadShouldExit();
        notify();
    }
}

void Functional_MouseListener_WithThread_Base::inner_Functional_Thread::stop()
{
    if (! started)
        return;

    requestStop();
    ended.wait (-1);

    // run() has returned; the thread itself ends a moment later. Waiting for that here spares
    // stopThread() its polling sleeps, which would add up over the many entries of a window.
    for (int i = 0; i < 10000 && isThreadRunning(); ++i)
        juce::Thread::yield();

    stopThread (-1);
}

void Functional_MouseListener_WithThread_Base::inner_Functional_Thread::run()
{
    while (! threadShouldExit())
    {
        bool hasJob;

        {
            const std::lock_guard<std::mutex> sl (stateLock);
            hasJob = jobPending;
            jobPending = false;
        }

        if (! hasJob)
        {
            if (wait (idleMillisecondsBeforeEnding))
                continue;

            const std::lock_guard<std::mutex> sl (stateLock);

            // Idle for long enough: end, unless a job came in meanwhile. The next job starts
            // the thread again.
            if (! jobPending)
            {
                accepting = false;
                break;
            }

            continue;
        }

        {
            const juce::ScopedLock sl (lock);

            if (! threadShouldExit() && job)
                job();

            job = nullptr;
        }

        busy = false;
    }

    {
        const std::lock_guard<std::mutex> sl (stateLock);
        accepting = false;
        jobPending = false;
    }

    ended.signal();
}

//==============================================================================
Functional_MouseListener_WithThread_Base::Functional_MouseListener_WithThread_Base()
{
    runOnThread.fill (true);
}

Functional_MouseListener_WithThread_Base::inner_Functional_Thread& Functional_MouseListener_WithThread_Base::getThread (EventKind kind)
{
    static const char* const names[numEventKinds] = { "mouseMOveThread", "mouseEnterThread", "mouseExitThread",
                                                      "mouseDragThread", "mouseDownThread", "mouseUpThread",
                                                      "mouseDoubleThread", "mouseWheelThread" };

    // Made with the kind's first event: a window has hundreds of entries, most of which never
    // see most kinds of event.
    auto& thread = threads[(size_t) kind];

    if (thread == nullptr)
    {
        thread = std::make_unique<inner_Functional_Thread> (names[kind]);
        thread->priority = juce::Thread::Priority::highest;
    }

    return *thread;
}

Functional_MouseListener_WithThread_Base::~Functional_MouseListener_WithThread_Base()
{
    // Each job either finishes its handler or, while still waiting for the message-manager
    // lock, gives up as soon as its thread is asked to exit. All are asked first, so that
    // they wind down together.
    requestHandlerThreadsStop();

    for (auto& thread : threads)
        if (thread != nullptr)
            thread->stop();
}

void Functional_MouseListener_WithThread_Base::requestHandlerThreadsStop()
{
    const juce::ScopedLock sl (lock);
    stopRequested = true;

    for (auto& thread : threads)
        if (thread != nullptr)
            thread->requestStop();
}

bool Functional_MouseListener_WithThread_Base::isHandlerThreadBusy (EventKind kind) const
{
    const juce::ScopedLock sl (lock);
    const auto& thread = threads[(size_t) kind];
    return thread != nullptr && thread->isBusy();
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

    // Dropped while the kind's thread still runs the previous event, and once the listener is
    // about to go.
    const juce::ScopedLock sl (lock);

    if (! stopRequested)
        getThread (kind).tryRunJob (callUnderMessageManagerLock);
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
