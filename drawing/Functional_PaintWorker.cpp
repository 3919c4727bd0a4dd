#include "drawing/Functional_PaintWorker.h"


#if JUCE_WINDOWS
 #include <windows.h>
#elif JUCE_LINUX || JUCE_BSD
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace zuvi
{

namespace
{
    /** Asks for the highest non-realtime priority for the calling thread; returns false when
        the system refuses (for example without the privilege to raise it).
    */
    bool raiseCurrentThreadPriority() noexcept
    {
       #if JUCE_WINDOWS
        return SetThreadPriority (GetCurrentThread(), THREAD_PRIORITY_HIGHEST) != 0;
       #elif JUCE_LINUX
        // On Linux a nice value set through the thread id applies to that thread alone.
        return setpriority (PRIO_PROCESS, (id_t) syscall (SYS_gettid), -10) == 0;
       #else
        return false;
       #endif
    }

    std::atomic<bool> workerRaised { false };
    std::atomic<juce::uint64> handOvers { 0 };

#if JUCE_LINUX
    std::atomic<pid_t> workerTid { 0 };
#endif

    /** Set on the worker's own thread: every paint hook asks, so it must be cheap. */
    thread_local bool onWorkerThread = false;
}

//==============================================================================
class Functional_PaintWorker::WorkerThread  : public juce::Thread
{
public:
    explicit WorkerThread (Functional_PaintWorker& w)  : juce::Thread ("zuvi_PaintWorker"), worker (w) {}

    void run() override
    {
#if JUCE_LINUX
        workerTid = (pid_t) syscall (SYS_gettid);
#endif
        onWorkerThread = true;
        workerRaised = raiseCurrentThreadPriority();
        worker.workLoop();
    }

private:
    Functional_PaintWorker& worker;
};

//==============================================================================
JUCE_IMPLEMENT_SINGLETON (Functional_PaintWorker)

Functional_PaintWorker::Functional_PaintWorker()
    : thread (std::make_unique<WorkerThread> (*this))
{
    thread->startThread (juce::Thread::Priority::highest);
}

Functional_PaintWorker::~Functional_PaintWorker()
{
    {
        const std::lock_guard<std::mutex> sl (stateLock);
        quit = true;
    }

    workPosted.notify_one();
    thread->stopThread (-1);
    workerRaised = false;
    clearSingletonInstance();
}

void Functional_PaintWorker::runAndWait (const std::function<void()>& work)
{
    if (isWorkerThread())
    {
        work();
        return;
    }

    ++handOvers;
    getInstance()->hand (work);
}

juce::uint64 Functional_PaintWorker::getNumHandOvers() noexcept
{
    return handOvers;
}

bool Functional_PaintWorker::isWorkerThread() noexcept
{
    return onWorkerThread;
}

bool Functional_PaintWorker::runsAtRaisedPriority() noexcept
{
    return workerRaised;
}

void Functional_PaintWorker::hand (const std::function<void()>& work)
{
    const std::lock_guard<std::mutex> oneCaller (callerLock);
    followCallersCore();
    juce::uint64 ticket;
    bool wakeWorker;

    {
        const std::lock_guard<std::mutex> sl (stateLock);
        pendingWork = &work;
        ticket = ++postedCount;
        wakeWorker = workerSleeping;
    }

    // Woken outside the lock: the worker, of higher priority, may take this core at once and
    // must not find the lock still held.
    if (wakeWorker)
        workPosted.notify_one();

    std::unique_lock<std::mutex> sl (stateLock);
    callerSleeping = true;
    workDone.wait (sl, [this, ticket] { return doneCount == ticket; });
    callerSleeping = false;
}

void Functional_PaintWorker::followCallersCore()
{
#if JUCE_LINUX
    const auto tid = workerTid.load();
    const auto core = sched_getcpu();

    if (tid == 0 || core < 0 || core == workerCore)
        return;

    cpu_set_t cores;
    CPU_ZERO (&cores);
    CPU_SET ((size_t) core, &cores);

    // Where the system refuses, the worker runs where the scheduler puts it, as before.
    if (sched_setaffinity (tid, sizeof (cores), &cores) == 0)
        workerCore = core;
#endif
}

void Functional_PaintWorker::workLoop()
{
    for (;;)
    {
        const std::function<void()>* work = nullptr;
        juce::uint64 ticket;

        {
            std::unique_lock<std::mutex> sl (stateLock);
            workerSleeping = true;
            workPosted.wait (sl, [this] { return quit || postedCount != doneCount; });
            workerSleeping = false;

            if (quit)
                return;

            work = pendingWork;
            ticket = postedCount;
        }

        (*work)();

        bool wakeCaller;

        {
            const std::lock_guard<std::mutex> sl (stateLock);
            doneCount = ticket;
            wakeCaller = callerSleeping;
        }

        if (wakeCaller)
            workDone.notify_one();
    }
}

} // namespace zuvi
