#include "drawing/Functional_PaintWorker.h"

#include <chrono>

#if JUCE_WINDOWS
 #include <windows.h>
#elif JUCE_LINUX || JUCE_BSD
 #include <sys/resource.h>
 #include <sys/syscall.h>
 #include <unistd.h>
#endif

#if JUCE_MSVC && (JUCE_INTEL)
 #include <intrin.h>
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

    inline void cpuRelax() noexcept
    {
       #if JUCE_INTEL && (JUCE_GCC || JUCE_CLANG)
        __builtin_ia32_pause();
       #elif JUCE_INTEL && JUCE_MSVC
        _mm_pause();
       #endif
    }

    /** Polls `condition` for at most `limit`; true as soon as it holds. */
    template <typename Condition>
    bool spinUntil (Condition&& condition, std::chrono::microseconds limit) noexcept
    {
        const auto end = std::chrono::steady_clock::now() + limit;

        for (int i = 1;; ++i)
        {
            if (condition())
                return true;

            if ((i & 31) == 0 && std::chrono::steady_clock::now() >= end)
                return false;

            cpuRelax();
        }
    }

    // A cell draws in some tens of microseconds, and the message thread reaches the next cell
    // about as fast: spinning that long is cheaper than a sleep and a wake-up on either side.
    constexpr std::chrono::microseconds callerSpin { 200 };
    constexpr std::chrono::microseconds workerSpin { 100 };

    std::atomic<bool> workerRaised { false };
}

//==============================================================================
class Functional_PaintWorker::WorkerThread  : public juce::Thread
{
public:
    explicit WorkerThread (Functional_PaintWorker& w)  : juce::Thread ("zuvi_PaintWorker"), worker (w) {}

    void run() override
    {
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

    getInstance()->hand (work);
}

bool Functional_PaintWorker::isWorkerThread() noexcept
{
    auto* current = juce::Thread::getCurrentThread();
    return current != nullptr && dynamic_cast<WorkerThread*> (current) != nullptr;
}

bool Functional_PaintWorker::runsAtRaisedPriority() noexcept
{
    return workerRaised;
}

void Functional_PaintWorker::hand (const std::function<void()>& work)
{
    const std::lock_guard<std::mutex> oneCaller (callerLock);
    juce::uint64 ticket;

    {
        const std::lock_guard<std::mutex> sl (stateLock);
        pendingWork = &work;
        ticket = postedCount.load (std::memory_order_relaxed) + 1;
        postedCount.store (ticket, std::memory_order_release);

        if (workerSleeping)
            workPosted.notify_one();
    }

    const auto isDone = [this, ticket] { return doneCount.load (std::memory_order_acquire) == ticket; };

    if (spinUntil (isDone, callerSpin))
        return;

    std::unique_lock<std::mutex> sl (stateLock);
    callerSleeping = true;
    workDone.wait (sl, isDone);
    callerSleeping = false;
}

void Functional_PaintWorker::workLoop()
{
    juce::uint64 seen = 0;

    for (;;)
    {
        const auto hasWork = [this, &seen] { return postedCount.load (std::memory_order_acquire) != seen; };

        if (! spinUntil (hasWork, workerSpin))
        {
            std::unique_lock<std::mutex> sl (stateLock);
            workerSleeping = true;
            workPosted.wait (sl, [&] { return quit || hasWork(); });
            workerSleeping = false;
        }

        const std::function<void()>* work = nullptr;

        {
            const std::lock_guard<std::mutex> sl (stateLock);

            if (quit)
                return;

            work = pendingWork;
            seen = postedCount.load (std::memory_order_relaxed);
        }

        (*work)();

        const std::lock_guard<std::mutex> sl (stateLock);
        doneCount.store (seen, std::memory_order_release);

        if (callerSleeping)
            workDone.notify_one();
    }
}

} // namespace zuvi
