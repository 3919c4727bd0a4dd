#pragma once

#include <juce_events/juce_events.h>

#include <condition_variable>
#include <functional>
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

    Paints come in bursts (one hook per cell, one cell after the other), so both sides spin
    briefly before they sleep: the worker for the next cell, the caller for the cell it handed
    over. A burst then costs no thread wake-ups, and an idle worker sleeps.
*/
class Functional_PaintWorker  : private juce::DeletedAtShutdown
{
public:
    /** Runs `work` on the worker and returns once it has run. Calls from the worker itself (a
        hook that paints a component with hooks of its own) run `work` directly. Calls from
        several threads at once run one after the other.
    */
    static void runAndWait (const std::function<void()>& work);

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
    void workLoop();

    class WorkerThread;

    std::mutex callerLock;   // one caller at a time

    std::mutex stateLock;
    std::condition_variable workPosted, workDone;
    const std::function<void()>* pendingWork = nullptr;
    std::atomic<juce::uint64> postedCount { 0 }, doneCount { 0 };
    bool workerSleeping = false, callerSleeping = false, quit = false;

    std::unique_ptr<WorkerThread> thread;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Functional_PaintWorker)
};

} // namespace zuvi
