#pragma once

#include "drawing/Functional_MouseListener_Base.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

namespace zuvi
{

/**
    A functional mouse listener that runs each kind of event on a handler thread of its own,
    so that slow handlers never stall the message thread.

    A handler job takes the message-manager lock before it calls the handler, so handlers may
    touch components and repaint; the message thread is blocked meanwhile. While a kind's
    thread still runs one event, further events of that kind are dropped: a burst of moves
    collapses to the first. Clear a kind's runOnThread flag to run its handler directly inside
    the callback instead.

    A kind's thread is made and started with its first event and then waits for the next one,
    so an event costs a hand-over rather than a new thread; after a few idle seconds it ends,
    and the kind's next event starts it again, so a window whose every entry has seen the mouse
    keeps no hundreds of waiting threads. Destroying the listener asks every handler thread to
    stop and waits for it; a job still waiting for the message-manager lock gives up and calls
    nothing.
*/
class Functional_MouseListener_WithThread_Base  : public Functional_MouseListener_Base
{
public:
    /** The event kinds, in the order of the flags and threads. */
    enum EventKind
    {
        moveEvent = 0, enterEvent, exitEvent, dragEvent, downEvent, upEvent, doubleClickEvent, wheelEvent,
        numEventKinds
    };

    /**
        A handler thread: started with its first job, it then waits for the next one. Having
        waited idleMillisecondsBeforeEnding without a job, it ends by itself; the next job
        starts it again. It runs one job at a time; a job handed over while the previous one
        still runs is refused.
    */
    class inner_Functional_Thread  : public juce::Thread
    {
    public:
        /** Handler threads run short handlers that take a lock and touch components: a
            small stack is plenty and keeps many of them cheap. */
        static constexpr size_t stackSize = 512 * 1024;

        explicit inner_Functional_Thread (const juce::String& name);

        /** Stops the thread (see stop()). */
        ~inner_Functional_Thread() override;

        /** Replaces the job; only call this while the thread is not busy. */
        void setJob (std::function<void()> newJob);

        /** Hands the thread a job unless it is still busy with the previous one (then returns
            false and drops the job). The first job starts the thread.
        */
        bool tryRunJob (std::function<void()> newJob);

        /** True from the moment a job is handed over until it has run. */
        bool isBusy() const noexcept                { return busy; }

        /** Asks the thread to end without waiting for it: a job still waiting for the
            message-manager lock gives up, a running job is asked to exit.
        */
        void requestStop();

        /** Asks the thread to end, if it was ever started, and waits until it has. */
        void stop();

        /** The thread's body: runs each job handed over, until asked to exit or idle for
            idleMillisecondsBeforeEnding.
        */
        void run() override;

        juce::Thread::Priority priority = juce::Thread::Priority::normal;

        /** How long the thread waits for a job before it ends by itself. */
        int idleMillisecondsBeforeEnding = 4000;

    private:
        /** Starts the thread, after the previous run of it, if any, has fully ended. */
        bool startAgain();

        juce::CriticalSection lock;
        std::function<void()> job;

        // Whether a job waits, and whether the body runs and will look for it: changed together,
        // so that a job is never handed to a body that has just decided to end.
        std::mutex stateLock;
        bool jobPending = false, accepting = false;

        std::atomic<bool> busy { false }, started { false };
        juce::WaitableEvent ended { true };

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (inner_Functional_Thread)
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

    /** True while the handler thread of that kind runs an event. */
    bool isHandlerThreadBusy (EventKind kind) const;

    /** Asks every handler thread of this listener to end, without waiting for them, as the
        destructor does first; from then on the listener hands no event to a thread. Call it only
        on a listener about to go.

        An owner that destroys many listeners at once asks all of them first (deleteAll() does):
        their threads then wind down together, and each destructor finds its threads ended or
        ending instead of waking them one listener after another.
    */
    void requestHandlerThreadsStop();

    /** Deletes every listener of the array, having asked all their handler threads to end
        before the first listener goes.
    */
    template <typename ListenerType>
    static void deleteAll (juce::OwnedArray<ListenerType>& listeners)
    {
        for (auto* listener : listeners)
            if (listener != nullptr)
                listener->requestHandlerThreadsStop();

        listeners.clear();
    }

    /** Per kind: run the handler on its thread (the default) or directly in the callback. */
    std::array<bool, numEventKinds> runOnThread;

private:
    bool hasHandler (EventKind kind);
    inner_Functional_Thread& getThread (EventKind kind);
    void dispatch (EventKind kind, std::function<void()> callHandler);

    std::array<std::unique_ptr<inner_Functional_Thread>, numEventKinds> threads;
    bool stopRequested = false;   // guarded by lock

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Functional_MouseListener_WithThread_Base)
};

} // namespace zuvi
