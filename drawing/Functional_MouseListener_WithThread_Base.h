#pragma once

#include "drawing/Functional_MouseListener_Base.h"

#include <array>
#include <atomic>
#include <memory>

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
    so an event costs a hand-over rather than a new thread. Destroying the listener asks every handler
    thread to stop and waits for it; a job still waiting for the message-manager lock gives up
    and calls nothing.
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
        A handler thread: started with its first job, it then waits for the next one and lives
        until its owner stops it. It runs one job at a time; a job handed over while the
        previous one still runs is refused.
    */
    class inner_Functional_Thread  : public juce::Thread
    {
    public:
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

        /** The thread's body: runs each job handed over, until asked to exit. */
        void run() override;

        juce::Thread::Priority priority = juce::Thread::Priority::normal;

    private:
        juce::CriticalSection lock;
        std::function<void()> job;

        std::atomic<bool> busy { false }, jobPending { false }, started { false };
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

    /** Per kind: run the handler on its thread (the default) or directly in the callback. */
    std::array<bool, numEventKinds> runOnThread;

private:
    bool hasHandler (EventKind kind);
    inner_Functional_Thread& getThread (EventKind kind);
    void dispatch (EventKind kind, std::function<void()> callHandler);

    std::array<std::unique_ptr<inner_Functional_Thread>, numEventKinds> threads;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Functional_MouseListener_WithThread_Base)
};

} // namespace zuvi
