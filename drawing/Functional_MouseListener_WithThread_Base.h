#pragma once

#include "drawing/Functional_HandlerPool.h"
#include "drawing/Functional_MouseListener_Base.h"

#include <array>
#include <functional>

namespace zuvi
{

/**
    A functional mouse listener that runs each kind of event off the message thread, so that slow
    handlers never stall it.

    Handlers run on the small pool of handler threads that all listeners of the process share
    (Functional_HandlerPool: two threads, started with the first events and ending after a few
    idle seconds). The pool holds a queue of jobs, one per event handed over, and takes them in
    that order; a job takes the message-manager lock before it calls the handler, so handlers may
    touch components and repaint, and the message thread is blocked meanwhile. A window with
    hundreds of entries that have all seen the mouse thus costs no more threads than one entry.

    While a kind's previous event has not run yet (from the hand-over until its handler has
    returned), further events of that kind are dropped: a burst of moves collapses to the first.
    Clear a kind's runOnThread flag to run its handler directly inside the callback instead.

    Destroying the listener cancels its queued jobs (they never run), makes a job of it that
    waits for the message-manager lock give up and call nothing, and waits for a handler of it
    that is running. It may be destroyed on the message thread or inside another listener's
    handler: a handler of this listener cannot be running there, as it would hold the lock.
*/
class Functional_MouseListener_WithThread_Base  : public Functional_MouseListener_Base
{
public:
    /** The event kinds, in the order of the flags and the pool's slots. */
    enum EventKind
    {
        moveEvent = 0, enterEvent, exitEvent, dragEvent, downEvent, upEvent, doubleClickEvent, wheelEvent,
        numEventKinds
    };

    Functional_MouseListener_WithThread_Base();
    ~Functional_MouseListener_WithThread_Base() override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    /** True from the moment an event of that kind is handed to the handler threads until its
        handler has run (or, once the listener is asked to stop, the job has been cancelled).
    */
    bool isHandlerThreadBusy (EventKind kind) const;

    /** From now on the listener hands no event to the handler threads: its queued jobs are
        cancelled, and one waiting for the message-manager lock gives up and calls nothing. Does
        not wait for a handler that is running; the destructor does, and calls this first. Call
        it only on a listener about to go.

        An owner that destroys many listeners at once asks all of them first (deleteAll() does),
        so that no job of the others starts to wait for the lock while the first ones go.
    */
    void requestHandlerThreadsStop();

    /** Deletes every listener of the array, having asked all of them to stop handing events
        over before the first listener goes.
    */
    template <typename ListenerType>
    static void deleteAll (juce::OwnedArray<ListenerType>& listeners)
    {
        for (auto* listener : listeners)
            if (listener != nullptr)
                listener->requestHandlerThreadsStop();

        listeners.clear();
    }

    /** Per kind: run the handler on the handler threads (the default) or directly in the
        callback. */
    std::array<bool, numEventKinds> runOnThread;

private:
    bool hasHandler (EventKind kind);
    void dispatch (EventKind kind, std::function<void()> callHandler);

    Functional_HandlerPool::Client handlerJobs { numEventKinds };   // a slot per event kind

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Functional_MouseListener_WithThread_Base)
};

} // namespace zuvi
