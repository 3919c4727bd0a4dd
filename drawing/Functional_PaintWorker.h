#pragma once

#include <juce_events/juce_events.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace zuvi
{

/**
    The thread on which paint hooks draw: one per process, started when the first hook paints
    and stopped when JUCE shuts its GUI down (it is DeletedAtShutdown).

    runAndWait() hands the worker a function and blocks until the function has run, so the
    caller (a paint callback on the message thread) stays blocked for the whole drawing and
    whatever the function draws into is never used by two threads at once. The worker asks for
    a raised scheduling priority when it starts; where the system refuses, it runs at normal
    priority.

    A hand-over costs one wake-up on each side: the worker, of raised priority, takes the
    waiting caller's core at once. (Spinning on either side measured slower on a busy machine,
    where the two threads end up sharing one core.) On Linux the worker follows the caller's
    core: it may run only on the core that last handed it work, moved whenever a caller hands
    it work from another. A wake-up on the waker's own core needs no interrupt to another core,
    which on a virtual machine costs about ten times the rest of the hand-over (measured here:
    about 35 against 3 microseconds of CPU per hand-over); the caller waits anyway, so the two
    never compete for the core.
*/
class Functional_PaintWorker  : private juce::DeletedAtShutdown
{
public:
    /** Runs `work` on the worker and returns once it has run. Calls from the worker itself (a
        hook that paints a component with hooks of its own) run `work` directly. Calls from
        several threads at once run one after the other.
    */
    static void runAndWait (const std::function<void()>& work);

    /** How many times, since the process started, a caller has handed work to the worker and
        waited for it (calls from the worker itself, which run directly, do not count). Each
        hand-over costs a thread wake-up on both sides, so a repaint should need few.
    */
    static juce::uint64 getNumHandOvers() noexcept;

    /** True on the worker thread. */
    static bool isWorkerThread() noexcept;

    /** True when the worker thread runs at the raised priority it asked for (false before its
        first paint and where the system refused).
    */
    static bool runsAtRaisedPriority() noexcept;

    ~Functional_PaintWorker() override;

    JUCE_DECLARE_SINGLETON (Functional_PaintWorker, false)

private:
    Functional_PaintWorker();

    void hand (const std::function<void()>& work);
    void followCallersCore();
    void workLoop();

    class WorkerThread;

    std::mutex callerLock;   // one caller at a time
    int workerCore = -1;   // the only core the worker may run on (-1: any); the caller's lock guards it

    std::mutex stateLock;
    std::condition_variable workPosted, workDone;
    const std::function<void()>* pendingWork = nullptr;
    juce::uint64 postedCount = 0, doneCount = 0;
    bool workerSleeping = false, callerSleeping = false, quit = false;

    std::unique_ptr<WorkerThread> thread;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Functional_PaintWorker)
};

} // namespace zuvi
