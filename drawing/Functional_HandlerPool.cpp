#include "drawing/Functional_HandlerPool.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

namespace zuvi
{

namespace
{
std::atomic<int> idleMilliseconds { 4000 };
std::atomic<int> threadsStarted { 0 };
}

//==============================================================================
/** A client's slot: where its one job at a time stands. */
struct Functional_HandlerPool::Slot
{
    enum class Stage
    {
        idle,
        queued,
        waitingForLock,
        running
    };

    // Guarded by the core's mutex.
    Stage stage = Stage::idle;
    const juce::MessageManager::Lock* lockWaitedFor = nullptr;   // set while waitingForLock, once the worker has made it
    juce::Thread::ThreadID runningOn = nullptr;   // set while running

    std::atomic<bool> busy { false };   // stage != idle, for readers without the mutex
};

/** What a client shares with its jobs: they may outlive the client's owner. */
struct Functional_HandlerPool::ClientState
{
    explicit ClientState (int n) : slots (new Slot[(size_t) n]), numSlots (n) {}

    std::unique_ptr<Slot[]> slots;
    const int numSlots;

    // Set under the client's coreLock and, once the client has a core, under the core's mutex.
    std::atomic<bool> stopped { false };

    int numQueued = 0;   // guarded by the core's mutex: jobs of the client in the queue, not cancelled
};

//==============================================================================
class Functional_HandlerPool::Core
{
public:
    class Worker;

    struct Job
    {
        std::shared_ptr<ClientState> client;
        int slot = 0;
        std::function<void()> handler;
    };

    Core() = default;
    ~Core();

    bool hand (const std::shared_ptr<ClientState>& client, int slot, std::function<void()> handler);
    void cancel (ClientState& client);
    void waitUntilNoneRunning (const ClientState& client);
    void shutDown();
    void workLoop (Worker& worker);

    int countAlive();
    int countQueued();
    int countWaitingForLock();
    void wakeIdleWorkers();

private:
    bool startWorker();
    void runJob (Job& job, Worker& worker);
    void finish (Slot& slot, Worker& worker);   // with the mutex held

    std::mutex mutex;
    std::condition_variable jobAvailable, jobFinished;

    // Cancelled jobs stay in the queue (their client is stopped) until a worker takes and drops
    // them: cancelling then costs nothing however long the queue is.
    std::deque<Job> queue;
    int numQueued = 0, numWaitingForLock = 0, numIdle = 0, numAlive = 0;
    bool closed = false;

    std::array<std::unique_ptr<Worker>, numThreads> workers;
    std::vector<std::unique_ptr<Worker>> ended;   // returned from their loop, thread maybe still ending

    // Message-manager locks that were gained and given back. JUCE's message thread may still be
    // inside the lock's own signal when the handler has already run and exited, so a lock is
    // only destroyed once a later lock has been gained (the message thread has then finished
    // with the earlier one), or with the pool.
    std::vector<std::unique_ptr<juce::MessageManager::Lock>> retiredLocks;

    JUCE_DECLARE_NON_COPYABLE (Core)
};

//==============================================================================
class Functional_HandlerPool::Core::Worker : public juce::Thread
{
public:
    Worker (Core& c, int index)
        : juce::Thread (juce::String (threadNamePrefix) + " " + juce::String (index + 1), stackSize),
          core (c)
    {
    }

    ~Worker() override
    {
        stopThread (-1);
    }

    void run() override
    {
        core.workLoop (*this);
    }

    // Guarded by the core's mutex.
    bool alive = false;   // started and not yet ended after an idle spell
    Slot* currentSlot = nullptr;   // the slot of the job it has taken

private:
    Core& core;

    JUCE_DECLARE_NON_COPYABLE (Worker)
};

//==============================================================================
Functional_HandlerPool::Core::~Core()
{
    // shutDown() has stopped the workers; a core whose pool never shut down has none left
    // running either, as the pool alone owns one with workers.
    jassert (numAlive == 0);
}

bool Functional_HandlerPool::Core::hand (const std::shared_ptr<ClientState>& client, int slotIndex,
                                         std::function<void()> handler)
{
    auto& slot = client->slots[(size_t) slotIndex];

    {
        const std::lock_guard<std::mutex> sl (mutex);

        if (closed || client->stopped || slot.stage != Slot::Stage::idle)
            return false;

        queue.push_back ({ client, slotIndex, std::move (handler) });

        // A worker for every queued job, as far as there are threads for them.
        if (queue.size() > (size_t) numIdle && numAlive < numThreads && ! startWorker() && numAlive == 0)
        {
            queue.pop_back();
            return false;
        }

        slot.stage = Slot::Stage::queued;
        slot.busy = true;
        ++client->numQueued;
        ++numQueued;
    }

    jobAvailable.notify_one();
    return true;
}

bool Functional_HandlerPool::Core::startWorker()
{
    for (size_t i = 0; i < workers.size(); ++i)
    {
        auto& worker = workers[i];

        if (worker != nullptr && worker->alive)
            continue;

        // The previous worker of that place has left its loop; its thread may take a moment
        // more to end, so a new one takes its place.
        if (worker != nullptr)
            ended.push_back (std::move (worker));

        ended.erase (std::remove_if (ended.begin(), ended.end(), [] (const auto& w)
                                     { return ! w->isThreadRunning(); }),
                     ended.end());

        worker = std::make_unique<Worker> (*this, (int) i);
        worker->alive = true;
        ++numAlive;

        if (worker->startThread (juce::Thread::Priority::highest))
        {
            ++threadsStarted;
            return true;
        }

        --numAlive;
        worker.reset();
        return false;
    }

    return false;
}

void Functional_HandlerPool::Core::cancel (ClientState& client)
{
    const std::lock_guard<std::mutex> sl (mutex);
    client.stopped = true;

    numQueued -= client.numQueued;
    client.numQueued = 0;

    for (int i = 0; i < client.numSlots; ++i)
    {
        auto& slot = client.slots[(size_t) i];

        if (slot.stage == Slot::Stage::queued)
        {
            slot.stage = Slot::Stage::idle;
            slot.busy = false;
        }
        else if (slot.stage == Slot::Stage::waitingForLock && slot.lockWaitedFor != nullptr)
        {
            // Wakes the worker, which then finds the client stopped.
            slot.lockWaitedFor->abort();
        }
    }
}

void Functional_HandlerPool::Core::waitUntilNoneRunning (const ClientState& client)
{
    const auto caller = juce::Thread::getCurrentThreadId();
    const auto runsElsewhere = [&client, caller]
    {
        for (int i = 0; i < client.numSlots; ++i)
        {
            const auto& slot = client.slots[(size_t) i];

            if (slot.stage == Slot::Stage::running && slot.runningOn != caller)
                return true;
        }

        return false;
    };

    std::unique_lock<std::mutex> sl (mutex);

    while (runsElsewhere())
        jobFinished.wait (sl);
}

void Functional_HandlerPool::Core::shutDown()
{
    std::deque<Job> dropped;
    std::vector<std::unique_ptr<Worker>> toStop;

    {
        const std::lock_guard<std::mutex> sl (mutex);
        closed = true;

        for (auto& job : queue)
        {
            if (! job.client->stopped)
            {
                auto& slot = job.client->slots[(size_t) job.slot];
                slot.stage = Slot::Stage::idle;
                slot.busy = false;
                job.client->numQueued = 0;
            }
        }

        dropped.swap (queue);
        numQueued = 0;

        for (auto& worker : workers)
        {
            if (worker != nullptr)
            {
                if (worker->currentSlot != nullptr && worker->currentSlot->lockWaitedFor != nullptr)
                    worker->currentSlot->lockWaitedFor->abort();

                toStop.push_back (std::move (worker));
            }
        }

        for (auto& worker : ended)
            toStop.push_back (std::move (worker));

        ended.clear();
    }

    jobAvailable.notify_all();

    // This runs on the message thread, so no handler can be running (each holds the
    // message-manager lock): every worker is about to leave its loop.
    for (auto& worker : toStop)
        worker->stopThread (-1);
}

void Functional_HandlerPool::Core::workLoop (Worker& worker)
{
    std::unique_lock<std::mutex> sl (mutex);

    while (! closed)
    {
        if (queue.empty())
        {
            const auto idleSince = std::chrono::steady_clock::now();
            ++numIdle;

            while (! closed && queue.empty())
            {
                // Read each time: a changed idle time wakes the idle workers.
                const auto deadline = idleSince + std::chrono::milliseconds (idleMilliseconds.load());

                if (std::chrono::steady_clock::now() >= deadline)
                    break;

                jobAvailable.wait_until (sl, deadline);
            }

            --numIdle;

            // Idle for long enough: end. The next job starts a worker again.
            if (! closed && queue.empty())
                break;

            continue;
        }

        auto job = std::move (queue.front());
        queue.pop_front();

        if (job.client->stopped)
        {
            // Cancelled while queued: its slot was released then.
            sl.unlock();
            job = {};
            sl.lock();
            continue;
        }

        auto& slot = job.client->slots[(size_t) job.slot];
        slot.stage = Slot::Stage::waitingForLock;
        worker.currentSlot = &slot;
        --job.client->numQueued;
        --numQueued;
        ++numWaitingForLock;

        sl.unlock();
        runJob (job, worker);
        job = {};   // the handler and what it holds go outside the mutex
        sl.lock();
    }

    worker.alive = false;
    --numAlive;
}

void Functional_HandlerPool::Core::runJob (Job& job, Worker& worker)
{
    auto& client = *job.client;
    auto& slot = client.slots[(size_t) job.slot];
    auto messageManagerLock = std::make_unique<juce::MessageManager::Lock>();

    {
        const std::lock_guard<std::mutex> sl (mutex);

        if (closed || client.stopped)
        {
            finish (slot, worker);
            return;
        }

        slot.lockWaitedFor = messageManagerLock.get();
    }

    std::vector<std::unique_ptr<juce::MessageManager::Lock>> finishedWith;

    for (;;)
    {
        // Returns false without the lock when cancel() or shutDown() aborts the wait.
        const auto hasMessageManager = juce::MessageManager::getInstanceWithoutCreating() != nullptr;
        const auto gained = hasMessageManager && messageManagerLock->tryEnter();

        std::unique_lock<std::mutex> sl (mutex);

        if (gained)
            finishedWith.swap (retiredLocks);

        if (closed || client.stopped || ! hasMessageManager)
        {
            finish (slot, worker);

            if (gained)
            {
                messageManagerLock->exit();
                retiredLocks.push_back (std::move (messageManagerLock));
            }

            return;
        }

        if (gained)
        {
            slot.lockWaitedFor = nullptr;
            slot.stage = Slot::Stage::running;
            slot.runningOn = juce::Thread::getCurrentThreadId();
            --numWaitingForLock;
            break;
        }

        // Refused without an abort: the message manager takes no more messages (its loop is
        // quitting). Ask again a little later, unless the job is cancelled meanwhile.
        jobFinished.wait_for (sl, std::chrono::milliseconds (10));
    }

    finishedWith.clear();
    job.handler();

    {
        const std::lock_guard<std::mutex> sl (mutex);
        finish (slot, worker);
    }

    messageManagerLock->exit();

    const std::lock_guard<std::mutex> sl (mutex);
    retiredLocks.push_back (std::move (messageManagerLock));
}

void Functional_HandlerPool::Core::finish (Slot& slot, Worker& worker)
{
    if (slot.stage == Slot::Stage::waitingForLock)
        --numWaitingForLock;

    slot.stage = Slot::Stage::idle;
    slot.lockWaitedFor = nullptr;
    slot.runningOn = nullptr;
    slot.busy = false;
    worker.currentSlot = nullptr;
    jobFinished.notify_all();
}

int Functional_HandlerPool::Core::countAlive()
{
    const std::lock_guard<std::mutex> sl (mutex);
    return numAlive;
}

int Functional_HandlerPool::Core::countQueued()
{
    const std::lock_guard<std::mutex> sl (mutex);
    return numQueued;
}

int Functional_HandlerPool::Core::countWaitingForLock()
{
    const std::lock_guard<std::mutex> sl (mutex);
    return numWaitingForLock;
}

void Functional_HandlerPool::Core::wakeIdleWorkers()
{
    // Taking the mutex first: a worker between reading the idle time and waiting holds it, so
    // it either reads the new time or is already waiting when the notification comes.
    std::unique_lock<std::mutex> sl (mutex);
    sl.unlock();
    jobAvailable.notify_all();
}

//==============================================================================
Functional_HandlerPool::Client::Client (int numSlots)
    : state (std::make_shared<ClientState> (numSlots))
{
}

Functional_HandlerPool::Client::~Client()
{
    stopAndWait();
}

std::shared_ptr<Functional_HandlerPool::Core> Functional_HandlerPool::Client::getCore()
{
    if (core == nullptr)
        if (auto* pool = Functional_HandlerPool::getInstance())
            core = pool->core;

    return core;
}

bool Functional_HandlerPool::Client::tryHand (int slot, std::function<void()> handler)
{
    jassert (slot >= 0 && slot < state->numSlots);

    if (state->slots[(size_t) slot].busy)
        return false;

    const std::lock_guard<std::mutex> sl (coreLock);

    if (state->stopped)
        return false;

    auto c = getCore();
    return c != nullptr && c->hand (state, slot, std::move (handler));
}

bool Functional_HandlerPool::Client::isBusy (int slot) const noexcept
{
    jassert (slot >= 0 && slot < state->numSlots);
    return state->slots[(size_t) slot].busy;
}

void Functional_HandlerPool::Client::requestStop()
{
    const std::lock_guard<std::mutex> sl (coreLock);

    if (core != nullptr)
        core->cancel (*state);
    else
        state->stopped = true;
}

void Functional_HandlerPool::Client::stopAndWait()
{
    requestStop();

    std::shared_ptr<Core> c;

    {
        const std::lock_guard<std::mutex> sl (coreLock);
        c = core;
    }

    if (c != nullptr)
        c->waitUntilNoneRunning (*state);
}

//==============================================================================
JUCE_IMPLEMENT_SINGLETON (Functional_HandlerPool)

Functional_HandlerPool::Functional_HandlerPool()
    : core (std::make_shared<Core>())
{
}

Functional_HandlerPool::~Functional_HandlerPool()
{
    core->shutDown();
    clearSingletonInstance();
}

int Functional_HandlerPool::getNumThreadsAlive()
{
    auto* pool = getInstanceWithoutCreating();
    return pool != nullptr ? pool->core->countAlive() : 0;
}

int Functional_HandlerPool::getNumJobsQueued()
{
    auto* pool = getInstanceWithoutCreating();
    return pool != nullptr ? pool->core->countQueued() : 0;
}

int Functional_HandlerPool::getNumJobsWaitingForLock()
{
    auto* pool = getInstanceWithoutCreating();
    return pool != nullptr ? pool->core->countWaitingForLock() : 0;
}

int Functional_HandlerPool::getNumThreadsStarted() noexcept
{
    return threadsStarted;
}

bool Functional_HandlerPool::isPoolThread() noexcept
{
    return dynamic_cast<Core::Worker*> (juce::Thread::getCurrentThread()) != nullptr;
}

void Functional_HandlerPool::setIdleMillisecondsBeforeEnding (int milliseconds)
{
    idleMilliseconds = juce::jmax (0, milliseconds);

    if (auto* pool = getInstanceWithoutCreating())
        pool->core->wakeIdleWorkers();
}

int Functional_HandlerPool::getIdleMillisecondsBeforeEnding()
{
    return idleMilliseconds;
}

}   // namespace zuvi
