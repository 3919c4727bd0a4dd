#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace zuvi
{

/**
    The handler threads that the mouse listeners of the whole process share: a queue of jobs
    and numThreads worker threads that take them in the order they were handed over.

    A job calls its handler while holding the message-manager lock, so handlers may touch
    components and repaint; the message thread is blocked meanwhile. Handlers therefore never run
    at the same time, and more threads would not run more of them: numThreads is 2, so that while
    one worker runs a handler, the other has already asked for the lock for the next job, which
    then runs as soon as the first lets go; a job that waits long for the lock (the message
    thread is busy) holds up only one of them. The count never depends on how many listeners
    there are.

    Jobs are taken in the order they were handed over. A single worker therefore runs them in
    that order; with both at work, the job taken second may gain the lock first.

    The workers start with the first jobs. A worker that has waited idleMillisecondsBeforeEnding
    without a job ends, and the next job starts one again, so an idle process keeps no handler
    threads. The pool is deleted when JUCE shuts its GUI down (it is DeletedAtShutdown): jobs
    still queued or waiting for the lock are cancelled, and the workers are stopped.

    A Client is the handle of one owner (a listener) on the pool: it hands over jobs, each in a
    slot of its own (a listener's event kind), at most one per slot at a time. Everything a job
    needs of its owner after the handler has returned (the slot's state) is shared by the job, so
    an owner may go as soon as its Client has stopped.
*/
class Functional_HandlerPool : private juce::DeletedAtShutdown
{
public:
    /** See the class comment. */
    static constexpr int numThreads = 2;

    /** The workers are named this, followed by their number ("mouseHandler 1"). Linux keeps 15
        characters of a thread's name, which these fit.
    */
    static constexpr const char* threadNamePrefix = "mouseHandler";

    /** Handlers are short and take a lock and touch components: a small stack is plenty. */
    static constexpr size_t stackSize = 512 * 1024;

private:
    class Core;
    struct Slot;
    struct ClientState;

public:
    /** One owner's jobs. Thread-safe; its destructor calls stopAndWait(). */
    class Client
    {
    public:
        explicit Client (int numSlots);
        ~Client();

        /** Queues `handler` for a worker, unless the slot's previous job has not run yet or the
            client was asked to stop (then returns false and drops it). The handler runs on a
            worker, holding the message-manager lock.
        */
        bool tryHand (int slot, std::function<void()> handler);

        /** True from the moment a job of the slot is handed over until it has run, or until it
            was cancelled and its worker has let go of it.
        */
        bool isBusy (int slot) const noexcept;

        /** From now on hands over nothing: the client's queued jobs are removed, and one that
            waits for the message-manager lock gives up and calls nothing. Does not wait for a
            handler that is running.
        */
        void requestStop();

        /** requestStop(), then waits until no handler of the client runs, unless the handler
            is the caller. A handler holds the message-manager lock, so this never waits on the
            message thread nor inside another handler: there, none of the client's handlers can
            be running.
        */
        void stopAndWait();

    private:
        std::shared_ptr<Core> getCore();

        const std::shared_ptr<ClientState> state;

        std::mutex coreLock;   // guards core and the stop flag's setting with respect to tryHand()
        std::shared_ptr<Core> core;   // the pool that holds its jobs: set by the first hand-over

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Client)
    };

    //==============================================================================
    /** The workers alive now (started and not ended after their idle time). */
    static int getNumThreadsAlive();

    /** The jobs in the queue, not yet taken by a worker. */
    static int getNumJobsQueued();

    /** The jobs that a worker has taken and that wait for the message-manager lock. */
    static int getNumJobsWaitingForLock();

    /** How many workers have been started since the process started. */
    static int getNumThreadsStarted() noexcept;

    /** True on one of the pool's workers. */
    static bool isPoolThread() noexcept;

    /** How long an idle worker waits for a job before it ends (4 s unless changed). */
    static void setIdleMillisecondsBeforeEnding (int milliseconds);
    static int getIdleMillisecondsBeforeEnding();

    ~Functional_HandlerPool() override;

    JUCE_DECLARE_SINGLETON (Functional_HandlerPool, false)

private:
    Functional_HandlerPool();

    std::shared_ptr<Core> core;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Functional_HandlerPool)
};

}   // namespace zuvi
