/*
 * Tests JUCE mouse, component, thread and paint callbacks supplied as functions, and where those
 * functions run: in the caller, on a shared pool of handler threads, or on a paint worker. Mouse
 * tests call the listener directly and then pump the message loop, because a pooled handler runs
 * under the message-manager lock, which the message thread has to give up first. Where jobs must
 * stay waiting or queued, the tests poll with waitUntil, which leaves the loop still. Paint calls
 * block until the drawing is done, so their results are read straight afterwards. Handlers record
 * what happened in captured locals, which must outlive the job, and the pool's counters and idle
 * time are shared by all the tests.
 */
#include "drawing/Functional_Component_Base.h"
#include "drawing/Functional_HandlerPool.h"
#include "drawing/Functional_MouseListener_WithThread_Base.h"
#include "drawing/Functional_PaintListener_Base.h"
#include "drawing/Functional_PaintWorker.h"
#include "drawing/Functional_PaintWorker_Subtree.h"
#include "drawing/Functional_Thread.h"

#include "tests/support/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#if JUCE_LINUX
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace zuvi
{
namespace
{

using Listener = Functional_MouseListener_WithThread_Base;

bool onMessageThread()
{
    return juce::MessageManager::getInstance()->isThisTheMessageThread();
}

bool holdsMessageManagerLock()
{
    // JUCE also answers true here on the message thread itself, so this alone does not show that a
    // handler ran on another thread under the lock. The tests pair it with onPoolThread() or
    // onMessageThread().
    return juce::MessageManager::getInstance()->currentThreadHasLockedMessageManager();
}

bool allHandlerThreadsIdle (const Listener& listener)
{
    // The kinds are read one after another, so the answer holds only while nobody hands over a new
    // event. Waits usually pair it with a run counter: a handler raises its counter while its kind
    // is still busy, and "idle" alone would also be true before anything was sent.
    for (int kind = 0; kind < Listener::numEventKinds; ++kind)
        if (listener.isHandlerThreadBusy ((Listener::EventKind) kind))
            return false;

    return true;
}

/** Counts the calls made on the calling operating-system thread: a thread started afresh
    answers 1 to its first call. */
int callsOnThisThread()
{
    // Each thread has its own counter beginning at zero. A thread id may be used again after its
    // thread has ended, so comparing ids could mistake a new worker for the old one; this count
    // cannot.
    static thread_local int calls = 0;
    return ++calls;
}

/** Waits, without blocking the message thread, until the flag is set or a few seconds passed. */
void waitForFlag (const std::atomic<bool>& flag)
{
    // At most 500 sleeps of 10 ms, about five seconds. Nothing is returned, so a flag that never
    // came shows only in what the caller checks later.
    for (int i = 0; i < 500 && ! flag; ++i)
        juce::Thread::sleep (10);
}

TEST (PlainMouseListener, HandlersRunInsideTheCallbackAndMayReplaceThemselves)
{
    juce::Component component;
    Functional_MouseListener_Base listener;
    std::vector<juce::String> calls;

    // The handler assigns over itself while it is still running, so the function being called has
    // to survive its own replacement. The first mouseDown records "down 3, 4" and the second
    // reaches the new function, giving "replaced".
    listener.setOnMouseDown ([&] (const juce::MouseEvent& e)
    {
        calls.push_back ("down " + e.position.toString());
        listener.setOnMouseDown ([&] (const juce::MouseEvent&) { calls.push_back ("replaced"); });
    });
    listener.setOnMouseWheelMove ([&] (const juce::MouseEvent&, const juce::MouseWheelDetails& w)
    {
        calls.push_back ("wheel " + juce::String (w.deltaY));
    });

    const auto e = test::makeMouseEvent (component, { 3.0f, 4.0f });
    // The message loop is not pumped in this test: the handlers have finished when each call
    // returns, so a plain vector can collect their results and be compared at once.
    listener.mouseDown (e);
    listener.mouseDown (e);
    listener.mouseUp (e);      // no handler: nothing happens
    listener.mouseWheelMove (e, juce::MouseWheelDetails { 0.0f, 0.25f, false, false, false });

    EXPECT_EQ (calls, (std::vector<juce::String> { "down 3, 4", "replaced", "wheel 0.25" }));
}

/** Waits, with a bounded loop and without pumping the message loop, until the condition holds;
    false after about ten seconds. */
template <typename Condition>
bool waitUntil (Condition condition)
{
    for (int i = 0; i < 2000; ++i)
    {
        // Checked before the first sleep, so a condition that already holds costs no delay. The
        // check after the loop covers a change during the last 5 ms sleep.
        if (condition())
            return true;

        juce::Thread::sleep (5);
    }

    return condition();
}

bool onPoolThread()
{
    // getCurrentThread() gives null on threads that JUCE did not start as juce::Thread objects,
    // the message thread among them, hence the null check before the name is read. The pool's own
    // answer and the thread's name must agree.
    auto* thread = juce::Thread::getCurrentThread();
    return Functional_HandlerPool::isPoolThread() && thread != nullptr
        && thread->getThreadName().startsWith (Functional_HandlerPool::threadNamePrefix);
}

/** The process's threads (Linux; -1 elsewhere), or only those whose name starts with the prefix. */
int countProcessThreads (const juce::String& namePrefix = {})
{
#if JUCE_LINUX
    int count = 0;

    // Linux lists one directory per thread of the process here, and its "comm" file holds the
    // thread's name. The kernel keeps at most 15 characters of a name, so a longer prefix could
    // not match.
    for (const auto& task : std::filesystem::directory_iterator ("/proc/self/task"))
    {
        // A thread that ends meanwhile leaves an empty name.
        std::ifstream file (task.path() / "comm");
        std::string name;
        std::getline (file, name);

        // With no prefix, a thread that has just ended still counts as one entry; with a prefix,
        // its empty name does not.
        if (juce::String (name).startsWith (namePrefix) && (namePrefix.isEmpty() || ! name.empty()))
            ++count;
    }

    return count;
#else
    juce::ignoreUnused (namePrefix);
    // A negative count marks a platform without this listing. Callers test for a result of at
    // least 0 and otherwise skip their process-wide checks.
    return -1;
#endif
}

/** Sets the pool's idle time for the scope of a test. */
struct ScopedIdleTime
{
    explicit ScopedIdleTime (int ms) { Functional_HandlerPool::setIdleMillisecondsBeforeEnding (ms); }
    ~ScopedIdleTime() { Functional_HandlerPool::setIdleMillisecondsBeforeEnding (previous); }

    // Members are initialised before the constructor's body runs, so this reads the old idle time
    // before the new one is set. The destructor then restores it even when an ASSERT leaves the
    // test early.
    const int previous = Functional_HandlerPool::getIdleMillisecondsBeforeEnding();
};

TEST (ThreadedMouseListener, HandlersRunOnAPoolThreadUnderTheMessageManagerLock)
{
    juce::Component component;
    Listener listener;
    std::atomic<bool> ran { false }, onHandlerThread { false }, locked { false };

    listener.setOnMouseEnter ([&] (const juce::MouseEvent&)
                              {
        onHandlerThread = ! onMessageThread() && onPoolThread();
        locked = holdsMessageManagerLock();
        // Set last, so once the message thread sees it, the two results above are already in
        // place.
        ran = true; });

    listener.mouseEnter (test::makeMouseEvent (component, { 1.0f, 1.0f }));

    // Waiting for the flag alone would not do: it is raised inside the handler, while the job is
    // still ending. The idle check keeps the test from going on before the job is over.
    ASSERT_TRUE (test::runMessageLoopUntil ([&] { return ran && allHandlerThreadsIdle (listener); }));
    EXPECT_TRUE (onHandlerThread);
    EXPECT_TRUE (locked);
}

TEST (ThreadedMouseListener, AMoveWhileTheKindsPreviousOneHasNotRunIsDropped)
{
    juce::Component component;
    Listener listener;
    std::atomic<int> runs { 0 };
    std::atomic<bool> busyInsideHandler { false };
    // Not atomic: the handler writes it before raising the run counter, and the test reads it
    // after seeing the new count and the kind idle.
    juce::Point<float> seen;
    const auto moveWhileRunning = test::makeMouseEvent (component, { 50.0f, 60.0f });

    listener.setOnMouseMove ([&] (const juce::MouseEvent& e)
    {
        seen = e.position;

        // A move that comes while the handler runs goes nowhere either.
        busyInsideHandler = listener.isHandlerThreadBusy (Listener::moveEvent);
        // Sent from the handler's own thread. Had it been kept instead of dropped, a second run
        // would follow and the position seen would become 50, 60.
        listener.mouseMove (moveWhileRunning);

        juce::Thread::sleep (20);   // a slow handler
        ++runs;
    });

    // The second move comes before the message loop lets the first one take the lock.
    listener.mouseMove (test::makeMouseEvent (component, { 10.0f, 20.0f }));
    // The kind counts as busy from the hand-over on, not from the moment its handler starts. That
    // is why the move to 30, 40 below is dropped although nothing has run yet.
    EXPECT_TRUE (listener.isHandlerThreadBusy (Listener::moveEvent));
    listener.mouseMove (test::makeMouseEvent (component, { 30.0f, 40.0f }));

    ASSERT_TRUE (test::runMessageLoopUntil ([&] { return runs > 0 && allHandlerThreadsIdle (listener); }));
    // A condition that is never true makes this pump the loop for its whole time, which gives a
    // wrongly kept move the chance to run before the count is checked.
    test::runMessageLoopUntil ([] { return false; }, 50);

    EXPECT_EQ (runs, 1);
    EXPECT_TRUE (busyInsideHandler);
    EXPECT_EQ (seen, juce::Point<float> (10.0f, 20.0f));

    // Once the first has run, the next move runs.
    listener.mouseMove (test::makeMouseEvent (component, { 5.0f, 6.0f }));
    ASSERT_TRUE (test::runMessageLoopUntil ([&] { return runs == 2 && allHandlerThreadsIdle (listener); }));
    EXPECT_EQ (seen, juce::Point<float> (5.0f, 6.0f));
}

TEST (ThreadedMouseListener, AllListenersAndKindsShareThePoolsThreads)
{
    juce::Component component;
    std::array<Listener, 3> listeners;
    std::set<juce::Thread::ThreadID> threads;   // written by one handler at a time, under the lock
    std::atomic<int> numCalls { 0 }, callsOffThePool { 0 };

    const auto record = [&] (const juce::MouseEvent&)
    {
        threads.insert (juce::Thread::getCurrentThreadId());
        callsOffThePool += onPoolThread() ? 0 : 1;
        ++numCalls;
    };

    for (auto& listener : listeners)
    {
        listener.setOnMouseEnter (record);
        listener.setOnMouseExit (record);
        listener.setOnMouseWheelMove ([&] (const juce::MouseEvent& e, const juce::MouseWheelDetails&)
                                      { record (e); });
    }

    // One event at a time, each run before the next is sent: a thread per listener or per kind
    // would show up as a new thread for each.
    const auto e = test::makeMouseEvent (component, {});
    int sent = 0;

    // Two rounds over three listeners and three kinds send 18 events. If each listener and kind
    // had a thread of its own, the set would end with nine ids; the second round shows that the
    // threads are used again.
    for (int round = 0; round < 2; ++round)
    {
        for (auto& listener : listeners)
        {
            for (int kind = 0; kind < 3; ++kind)
            {
                if (kind == 0)
                    listener.mouseEnter (e);
                else if (kind == 1)
                    listener.mouseWheelMove (e, {});
                else
                    listener.mouseExit (e);

                ++sent;
                // Waiting for both the count and the idle state keeps the jobs strictly one after
                // another, so no event is dropped because its kind is still busy.
                ASSERT_TRUE (test::runMessageLoopUntil ([&]
                                                        { return numCalls == sent && allHandlerThreadsIdle (listener); }));
            }
        }
    }

    EXPECT_EQ (callsOffThePool, 0);
    // How many workers took part depends on which one picked up each job, so only the bounds are
    // fixed: at least one, and no more than the pool has.
    EXPECT_GE (threads.size(), 1u);
    EXPECT_LE (threads.size(), (size_t) Functional_HandlerPool::numThreads);
}

TEST (ThreadedMouseListener, HundredsOfListenersNeverUseMoreThreadsThanThePoolHas)
{
    constexpr int numListeners = 300;
    juce::Component component;
    juce::OwnedArray<Listener> listeners;
    std::set<juce::Thread::ThreadID> threads;   // written by one handler at a time, under the lock
    std::atomic<int> numCalls { 0 }, callsOffThePool { 0 };

    const auto record = [&] (const juce::MouseEvent&)
    {
        threads.insert (juce::Thread::getCurrentThreadId());
        callsOffThePool += onPoolThread() ? 0 : 1;
        ++numCalls;
    };

    for (int i = 0; i < numListeners; ++i)
    {
        auto* listener = listeners.add (new Listener());
        listener->setOnMouseEnter (record);
        listener->setOnMouseMove (record);
        listener->setOnMouseExit (record);
    }

    // Pool workers left alive by earlier tests are already in this count, so the growth measured
    // later can be smaller than the pool's size but must not exceed it.
    const auto threadsBefore = countProcessThreads();
    const auto e = test::makeMouseEvent (component, {});
    int handedOver = 0;

    // The mouse passes over every listener before the message loop lets any handler run: all
    // the jobs wait at once.
    for (auto* listener : listeners)
    {
        listener->mouseEnter (e);
        listener->mouseMove (e);
        listener->mouseExit (e);

        for (auto kind : { Listener::enterEvent, Listener::moveEvent, Listener::exitEvent })
            handedOver += listener->isHandlerThreadBusy (kind) ? 1 : 0;
    }

    // Busy state is kept per listener and kind, so the three events of one listener do not
    // displace each other: 300 listeners give 900 accepted jobs, none dropped.
    EXPECT_EQ (handedOver, 3 * numListeners);
    EXPECT_LE (Functional_HandlerPool::getNumThreadsAlive(), Functional_HandlerPool::numThreads);

    if (threadsBefore >= 0)
    {
        EXPECT_LE (countProcessThreads() - threadsBefore, Functional_HandlerPool::numThreads);
    }

    int mostThreadsAlive = 0;
    const auto allRan = test::runMessageLoopUntil ([&]
                                                   {
        // Sampled at each check of the condition, so the thread limit is tested while the 900 jobs
        // drain and not just before and after.
        mostThreadsAlive = std::max (mostThreadsAlive, Functional_HandlerPool::getNumThreadsAlive());
        return numCalls == 3 * numListeners; },
                                                   30000);

    ASSERT_TRUE (allRan) << numCalls << " of " << 3 * numListeners << " ran";
    EXPECT_EQ (callsOffThePool, 0);
    EXPECT_LE (threads.size(), (size_t) Functional_HandlerPool::numThreads);
    EXPECT_LE (mostThreadsAlive, Functional_HandlerPool::numThreads);

    // The count reaches its goal inside the last handler, which may still be returning. Locals are
    // destroyed in reverse order, so at the end of the test the captured set and counters would go
    // before the array of listeners; this call comes while they still exist.
    Listener::deleteAll (listeners);
}

TEST (ThreadedMouseListener, AWheelDeltaOutlivesTheCallersEvent)

{
    Listener listener;
    std::atomic<bool> ran { false };
    float deltaY = 0.0f;
    juce::Point<float> position;

    listener.setOnMouseWheelMove ([&] (const juce::MouseEvent& e, const juce::MouseWheelDetails& w)
    {
        deltaY = w.deltaY;
        position = e.position;
        ran = true;
    });

    {
        // The component the event refers to is destroyed at the end of this block, before the loop
        // is pumped. The handler therefore runs after its event's component has gone, and reads
        // only the position and the wheel details.
        auto component = std::make_unique<juce::Component>();
        juce::MouseWheelDetails wheel { 0.0f, -0.375f, false, false, false };
        listener.mouseWheelMove (test::makeMouseEvent (*component, { 7.0f, 8.0f }), wheel);
        // Changes the caller's struct after the hand-over: a listener that had kept a reference
        // would report 99 instead of -0.375. That value is exact in binary floating point, so a
        // plain equality check is enough.
        wheel.deltaY = 99.0f;
    }

    ASSERT_TRUE (test::runMessageLoopUntil ([&] { return ran && allHandlerThreadsIdle (listener); }));
    EXPECT_EQ (deltaY, -0.375f);
    EXPECT_EQ (position, juce::Point<float> (7.0f, 8.0f));
}

TEST (ThreadedMouseListener, KindsRunDirectlyWhenTheirFlagIsCleared)
{
    juce::Component component;
    Listener listener;
    // The switch is per kind and is set before any event is sent. Only the down and up kinds are
    // used below, so no pool job is expected in this test.
    listener.runOnThread[Listener::downEvent] = false;
    listener.runOnThread[Listener::upEvent] = false;

    std::vector<juce::String> calls;
    // Builds one handler per name. The name is copied as a pointer to a string literal, which
    // lives for the whole program, while the vector is captured by reference.
    const auto record = [&] (const char* name)
    {
        return [&calls, name] (const juce::MouseEvent&)
        {
            calls.push_back (juce::String (name) + (onMessageThread() && holdsMessageManagerLock() ? " direct" : " elsewhere"));
        };
    };

    listener.setOnMouseDown (record ("down"));
    listener.setOnMouseUp (record ("up"));

    const auto e = test::makeMouseEvent (component, {});
    listener.mouseDown (e);
    // Checked between the two events and without pumping: a handler that had been handed to a
    // thread could not have recorded its call yet.
    EXPECT_EQ (calls, (std::vector<juce::String> { "down direct" }));
    listener.mouseUp (e);
    EXPECT_EQ (calls, (std::vector<juce::String> { "down direct", "up direct" }));
    EXPECT_TRUE (allHandlerThreadsIdle (listener));
}

TEST (ThreadedMouseListener, DestructionWaitsForARunningHandler)
{
    juce::Component component;
    auto listener = std::make_unique<Listener>();
    // The flags are raised in the order started, destroying, finished, destroyed. The 50 ms
    // between the second and the third is the time in which a destructor that did not wait would
    // return too early.
    std::atomic<bool> started { false }, destroying { false }, finished { false }, destroyed { false };
    std::atomic<bool> finishedBeforeDestructorReturned { false };

    // The handler holds the message-manager lock, so the message thread is blocked while it
    // runs: the listener is destroyed from another thread, which must wait for the handler. The
    // handler goes on for a while after the destruction has begun.
    listener->setOnMouseMove ([&] (const juce::MouseEvent&)
    {
        started = true;
        waitForFlag (destroying);
        juce::Thread::sleep (50);
        finished = true;
    });

    listener->mouseMove (test::makeMouseEvent (component, {}));

    std::thread destroyer ([&]
    {
        // Without this wait the listener might go while its job is still waiting for the lock; the
        // job could then be cancelled and no running handler would be tested.
        waitForFlag (started);
        destroying = true;
        listener.reset();
        // Read directly after the destructor returns. It is true only if the handler had reached
        // its end by then.
        finishedBeforeDestructorReturned = finished.load();
        destroyed = true;
    });

    // The loop has to be pumped here, or the handler would never get the message-manager lock and
    // the destroyer would wait for its start in vain.
    const auto done = test::runMessageLoopUntil ([&] { return destroyed.load(); }, 10000);
    // Joined before the assertion, because ASSERT_TRUE returns from the test on failure and
    // destroying a std::thread that is still joinable terminates the program.
    destroyer.join();

    ASSERT_TRUE (done);
    EXPECT_TRUE (started);
    EXPECT_TRUE (finishedBeforeDestructorReturned);
}

TEST (ThreadedMouseListener, DestructionWhileJobsWaitForTheLockOrAreQueuedCallsNothing)
{
    // One job per worker waits for the message-manager lock, two more stay queued; the listeners
    // go first to last, or last to first (a waiting job's worker, once free, takes a queued one).
    constexpr int numWaiting = Functional_HandlerPool::numThreads, numQueued = 2;

    for (const bool lastFirst : { false, true })
    {
        SCOPED_TRACE (lastFirst ? "last to first" : "first to last");

        juce::Component component;
        // Declared before the listeners, so it is destroyed after them and no handler can count
        // into a variable that has gone.
        std::atomic<int> runs { 0 };
        juce::OwnedArray<Listener> listeners;

        for (int i = 0; i < numWaiting + numQueued; ++i)
            listeners.add (new Listener())->setOnMouseDrag ([&] (const juce::MouseEvent&)
                                                            { ++runs; });

        const auto e = test::makeMouseEvent (component, {});

        for (auto* listener : listeners)
            listener->mouseDrag (e);

        // The message loop is not pumped: no job can gain the lock before its listener goes.
        ASSERT_TRUE (waitUntil ([]
                                { return Functional_HandlerPool::getNumJobsWaitingForLock() == numWaiting
                                      && Functional_HandlerPool::getNumJobsQueued() == numQueued; }));

        for (auto* listener : listeners)
            EXPECT_TRUE (listener->isHandlerThreadBusy (Listener::dragEvent));

        // Each removal deletes a listener on the message thread, which still holds the lock its
        // job is waiting for. The destructor can return only if that wait is given up, since
        // waiting for the job to run would deadlock.
        while (! listeners.isEmpty())
            listeners.remove (lastFirst ? listeners.size() - 1 : 0);

        // The waiting jobs give up without the message loop's help.
        EXPECT_TRUE (waitUntil ([]
                                { return Functional_HandlerPool::getNumJobsWaitingForLock() == 0
                                      && Functional_HandlerPool::getNumJobsQueued() == 0; }));

        // Pumps the loop so that a job which survived its listener would now get the lock and be
        // counted.
        test::runMessageLoopUntil ([]
                                   { return false; },
                                   50);
        EXPECT_EQ (runs, 0);

        // The workers serve the next listener as usual.
        Listener next;
        // Adds 100 instead of 1 so that a late run of an old job stays visible: the total must be
        // exactly 100, and one stray run would make it 101.
        next.setOnMouseDrag ([&] (const juce::MouseEvent&)
                             { runs += 100; });
        next.mouseDrag (e);
        EXPECT_TRUE (test::runMessageLoopUntil ([&]
                                                { return runs == 100 && allHandlerThreadsIdle (next); }));
    }
}

TEST (ThreadedMouseListener, ListenersDestroyedInsideAHandlerWhileTheirJobsWaitOrAreQueuedNeverDeadlock)
{
    juce::Component component;
    const auto e = test::makeMouseEvent (component, {});
    std::atomic<int> victimRuns { 0 };
    std::atomic<bool> stagesReached { false }, handlerReturned { false };

    // As many victims as the pool has threads: while the handler below holds the lock on one
    // worker, the others take the first victims' jobs, which wait for the lock; the last
    // victim's job stays queued.
    juce::OwnedArray<Listener> victims;

    for (int i = 0; i < Functional_HandlerPool::numThreads; ++i)
        victims.add (new Listener())->setOnMouseDown ([&] (const juce::MouseEvent&)
                                                      { ++victimRuns; });

    auto owner = std::make_unique<Listener>();
    owner->setOnMouseDown ([&] (const juce::MouseEvent&)
                           {
        // Sent from inside a handler, on a pool thread that holds the lock. With N pool threads,
        // this worker is taken, N - 1 jobs wait for the lock and one stays queued.
        for (auto* victim : victims)
            victim->mouseDown (e);

        // These numbers stay put once reached, because no victim can get the lock while this
        // handler holds it. The result is kept in a flag and checked later on the test's own
        // thread.
        stagesReached = waitUntil ([]
        {
            return Functional_HandlerPool::getNumJobsWaitingForLock() == Functional_HandlerPool::numThreads - 1
                && Functional_HandlerPool::getNumJobsQueued() == 1;
        });

        // The victims' jobs wait for the lock that this very thread holds, so their destructors
        // must cancel them; waiting for them to run would never end.
        victims.clear();
        // The destructor cannot wait for this handler, as it is called from within it. The next
        // statement still uses a capture, so the function being run has to outlive its listener.
        owner.reset();   // the listener whose handler this is
        handlerReturned = true; });

    owner->mouseDown (e);

    ASSERT_TRUE (test::runMessageLoopUntil ([&]
                                            { return handlerReturned.load(); },
                                            20000));
    EXPECT_TRUE (stagesReached);
    EXPECT_TRUE (waitUntil ([]
                            { return Functional_HandlerPool::getNumJobsWaitingForLock() == 0
                                  && Functional_HandlerPool::getNumJobsQueued() == 0; }));

    test::runMessageLoopUntil ([] { return false; }, 50);
    // Zero shows that the victims' jobs were dropped and not merely delayed: the loop has been
    // pumped since the victims were deleted.
    EXPECT_EQ (victimRuns, 0);

    // The workers serve the next listener as usual.
    std::atomic<int> nextRuns { 0 };
    Listener next;
    next.setOnMouseDown ([&] (const juce::MouseEvent&)
                         { ++nextRuns; });
    next.mouseDown (e);
    EXPECT_TRUE (test::runMessageLoopUntil ([&]
                                            { return nextRuns == 1 && allHandlerThreadsIdle (next); }));
}

TEST (ThreadedMouseListener, AListenerAskedToStopCancelsItsJobAndHandsNothingOver)
{
    juce::Component component;
    std::atomic<int> runs { 0 };
    auto listener = std::make_unique<Listener>();
    listener->setOnMouseMove ([&] (const juce::MouseEvent&)
                              { ++runs; });
    const auto e = test::makeMouseEvent (component, {});

    // Before the request, an event is handed over at once and runs.
    listener->mouseMove (e);
    EXPECT_TRUE (listener->isHandlerThreadBusy (Listener::moveEvent));
    ASSERT_TRUE (test::runMessageLoopUntil ([&]
                                            { return runs == 1 && allHandlerThreadsIdle (*listener); }));

    // A job handed over before the request, and not run yet, is cancelled.
    listener->mouseMove (e);
    EXPECT_TRUE (listener->isHandlerThreadBusy (Listener::moveEvent));
    listener->requestHandlerThreadsStop();
    // Polls without pumping the loop, so the job cannot get the lock and run in the meantime; it
    // can become idle only by being cancelled.
    ASSERT_TRUE (waitUntil ([&]
                            { return allHandlerThreadsIdle (*listener); }));

    // After the request, events go nowhere.
    listener->mouseMove (e);
    // Checked right after the call, since a hand-over would make the kind busy at once, as it did
    // before the request.
    EXPECT_TRUE (allHandlerThreadsIdle (*listener));

    test::runMessageLoopUntil ([]
                               { return false; },
                               50);
    listener.reset();
    EXPECT_EQ (runs, 1);
}

TEST (ThreadedMouseListener, EventsWithoutAHandlerHandNothingOver)
{
    juce::Component component;
    Listener listener;
    const auto e = test::makeMouseEvent (component, {});
    // Compared with their values at the start, not with zero, because the pool is shared with the
    // other tests.
    const auto queuedBefore = Functional_HandlerPool::getNumJobsQueued();
    const auto waitingBefore = Functional_HandlerPool::getNumJobsWaitingForLock();

    listener.mouseMove (e);
    listener.mouseDown (e);
    listener.mouseWheelMove (e, {});

    EXPECT_TRUE (allHandlerThreadsIdle (listener));
    EXPECT_EQ (Functional_HandlerPool::getNumJobsQueued(), queuedBefore);
    EXPECT_EQ (Functional_HandlerPool::getNumJobsWaitingForLock(), waitingBefore);
}

TEST (HandlerPool, AnIdleWorkerEndsAndTheNextJobStartsOneAgain)
{
    const ScopedIdleTime idleTime (50);
    // Made with one job slot, whose index 0 is what tryHand() and isBusy() are given below.
    Functional_HandlerPool::Client client (1);
    std::atomic<int> runs { 0 }, callNumberOnItsThread { 0 };
    std::atomic<bool> ranOnPool { false };

    const auto job = [&]
    {
        ranOnPool = onPoolThread() && holdsMessageManagerLock();
        // Gives 1 on a thread that has not called it before. If the worker of the first job
        // survived and took the second, this would become 2.
        callNumberOnItsThread = callsOnThisThread();
        ++runs;
    };

    ASSERT_TRUE (client.tryHand (0, job));
    // The slot must also be free again, not just the counter raised, before the same index is
    // handed its next job.
    ASSERT_TRUE (test::runMessageLoopUntil ([&]
                                            { return runs == 1 && ! client.isBusy (0); }));
    EXPECT_TRUE (ranOnPool);

    // Without jobs for the idle time, every worker ends (without the message loop's help).
    ASSERT_TRUE (waitUntil ([]
                            { return Functional_HandlerPool::getNumThreadsAlive() == 0; }));

    if (countProcessThreads() >= 0)
    {
        // The pool's own count can reach zero slightly before the system has removed the threads
        // from its list, so this is polled too.
        EXPECT_TRUE (waitUntil ([]
                                { return countProcessThreads (Functional_HandlerPool::threadNamePrefix) == 0; }));
    }

    // Taken when no worker is alive, so any increase afterwards belongs to a worker started for
    // the next job.
    const auto startedBefore = Functional_HandlerPool::getNumThreadsStarted();
    ranOnPool = false;
    ASSERT_TRUE (client.tryHand (0, job));
    ASSERT_TRUE (test::runMessageLoopUntil ([&]
                                            { return runs == 2 && ! client.isBusy (0); }));
    EXPECT_TRUE (ranOnPool);
    EXPECT_EQ (callNumberOnItsThread, 1);   // on a thread started afresh
    EXPECT_GT (Functional_HandlerPool::getNumThreadsStarted(), startedBefore);
}

TEST (HandlerPool, NoJobIsLostWhileAWorkerDecidesToEnd)
{
    // An idle time of a millisecond makes the workers end between most jobs, and some jobs come
    // in while one is deciding to.
    const ScopedIdleTime idleTime (1);
    Functional_HandlerPool::Client client (1);
    const auto startedBefore = Functional_HandlerPool::getNumThreadsStarted();
    std::atomic<int> runs { 0 };

    for (int i = 0; i < 300; ++i)
    {
        // Pauses cycle through 0, 1 and 2 ms around the idle time of 1 ms, so jobs arrive before,
        // near and after the moment a worker gives up.
        if (i % 3 != 0)
            juce::Thread::sleep (i % 3);

        ASSERT_TRUE (client.tryHand (0, [&]
                                     { ++runs; }))
            << "job " << i;
        // Job i must bring the count to exactly i + 1. A job lost to a worker that was just ending
        // would leave the count behind and fail here, with its number in the message.
        ASSERT_TRUE (test::runMessageLoopUntil ([&]
                                                { return runs == i + 1 && ! client.isBusy (0); }))
            << "job " << i;
    }

    // The workers did end and start again in between.
    EXPECT_GT (Functional_HandlerPool::getNumThreadsStarted() - startedBefore, 1);
}

TEST (HandlerPool, ShuttingDownCancelsTheJobsAndEndsTheWorkers)
{
    constexpr int numJobs = Functional_HandlerPool::numThreads + 2;
    std::atomic<int> runs { 0 };
    Functional_HandlerPool::Client client (numJobs);

    for (int i = 0; i < numJobs; ++i)
        ASSERT_TRUE (client.tryHand (i, [&]
                                     { ++runs; }));

    // Fixes the state to be shut down: one job per worker waiting for the lock and two queued, so
    // both kinds of unfinished job are covered.
    ASSERT_TRUE (waitUntil ([]
                            { return Functional_HandlerPool::getNumJobsWaitingForLock() == Functional_HandlerPool::numThreads
                                  && Functional_HandlerPool::getNumJobsQueued() == 2; }));

    // As JUCE does when it shuts its GUI down, on the message thread.
    Functional_HandlerPool::deleteInstance();

    // Checked without polling, so every job must already be over when deleteInstance() returns,
    // although the message thread never gave up the lock.
    for (int i = 0; i < numJobs; ++i)
        EXPECT_FALSE (client.isBusy (i)) << "job " << i;

    EXPECT_FALSE (client.tryHand (0, [&]
                                  { ++runs; }));   // its pool is gone

    if (countProcessThreads() >= 0)
    {
        EXPECT_TRUE (waitUntil ([]
                                { return countProcessThreads (Functional_HandlerPool::threadNamePrefix) == 0; }));
    }

    test::runMessageLoopUntil ([]
                               { return false; },
                               50);
    EXPECT_EQ (runs, 0);

    // A client made afterwards gets a new pool.
    Functional_HandlerPool::Client next (1);
    ASSERT_TRUE (next.tryHand (0, [&]
                               { ++runs; }));
    EXPECT_TRUE (test::runMessageLoopUntil ([&]
                                            { return runs == 1 && ! next.isBusy (0); }));
}

TEST (FunctionalThread, RunsItsJobDirectlyOrOnItsThread)
{
    Functional_Thread thread ("zuvi_test_functionalThread");
    std::atomic<int> runs { 0 };
    std::atomic<bool> ranOnOwnThread { false };

    thread.run();   // no job yet: nothing
    thread.setJob ([&]
    {
        // Tells the two ways apart: run() called directly leaves the test's thread current, while
        // start() makes the current thread this object.
        ranOnOwnThread = juce::Thread::getCurrentThread() == &thread;
        ++runs;
    });

    thread.run();
    EXPECT_EQ (runs, 1);
    EXPECT_FALSE (ranOnOwnThread);

    ASSERT_TRUE (thread.start());
    // Once the thread has exited, its job is complete, so the count of 2 and the flag can be read
    // without pumping the loop.
    ASSERT_TRUE (thread.waitForThreadToExit (5000));
    EXPECT_EQ (runs, 2);
    EXPECT_TRUE (ranOnOwnThread);
}

TEST (FunctionalComponentListener, CallsTheHandlersWithTheCallbacksArguments)
{
    juce::Component parent, child;
    Functional_Component_Base listener;
    std::vector<juce::String> calls;

    listener.onMovedOrResized = [&] (juce::Component& c, bool moved, bool resized)
    {
        calls.push_back (c.getName() + " moved " + juce::String ((int) moved) + " resized " + juce::String ((int) resized));
    };
    listener.onNameChanged = [&] (juce::Component& c) { calls.push_back ("name " + c.getName()); };
    listener.onChildrenChanged = [&] (juce::Component&) { calls.push_back ("children"); };

    // The steps match the expected list in order. A new component is empty at 0, 0, so setBounds
    // changes only the size (moved 0, resized 1), and setTopLeftPosition then changes only the
    // position (moved 1, resized 0).
    parent.addComponentListener (&listener);
    parent.setName ("p");
    parent.setBounds (0, 0, 10, 10);
    parent.setTopLeftPosition (5, 5);
    parent.addChildComponent (child);
    parent.setVisible (false);   // no handler for visibility: nothing
    // Locals are destroyed in reverse order, so the listener goes before the child and the parent.
    // It must be removed first, or their destruction would notify a listener that no longer
    // exists.
    parent.removeComponentListener (&listener);

    EXPECT_EQ (calls, (std::vector<juce::String> { "name p", "p moved 0 resized 1", "p moved 1 resized 0", "children" }));
}

TEST (PaintListener, PaintsOnAnotherThreadAndReturnsWhenItIsDone)
{
    Functional_PaintListener_Base listener;
    juce::Image image (juce::Image::ARGB, 4, 4, true);
    juce::Graphics g (image);

    listener.paint (g);   // no function: nothing
    EXPECT_EQ (image.getPixelAt (1, 1).getARGB(), 0u);

    std::atomic<bool> onOtherThread { false };
    listener.onPaint = [&] (juce::Graphics& graphics)
    {
        onOtherThread = ! onMessageThread();
        // Delays the fill, so if paint() returned before the hook was done, the pixel read
        // afterwards would still be transparent.
        juce::Thread::sleep (20);
        graphics.fillAll (juce::Colours::red);
    };

    listener.paint (g);

    EXPECT_TRUE (onOtherThread);
    EXPECT_EQ (image.getPixelAt (1, 1).getARGB(), 0xFFFF0000u);
}


TEST (PaintListener, EveryHookPaintsOnOneLongLivedWorker)
{
    Functional_PaintListener_Base first, second, inner;
    juce::Image image (juce::Image::ARGB, 4, 4, true);
    juce::Graphics g (image);
    // Plain vectors are enough: the hooks fill them on the worker, and the test reads them after
    // the paint calls have returned.
    std::vector<int> callsOnWorker;
    std::vector<bool> onWorker;

    const auto record = [&] (juce::Graphics&)
    {
        onWorker.push_back (Functional_PaintWorker::isWorkerThread() && ! onMessageThread());
        callsOnWorker.push_back (callsOnThisThread());
    };

    first.onPaint = record;
    inner.onPaint = [&] (juce::Graphics& graphics)
    {
        record (graphics);
        graphics.fillAll (juce::Colours::blue);
    };
    // A hook that paints another hook's component: the inner one draws on the same worker.
    second.onPaint = [&] (juce::Graphics& graphics) { inner.paint (graphics); };

    first.paint (g);
    second.paint (g);
    first.paint (g);

    ASSERT_EQ (callsOnWorker.size(), 3u);
    EXPECT_EQ (onWorker, (std::vector<bool> { true, true, true }));
    // Three paints by three routes, the second one nested, must count n, n + 1 and n + 2 on the
    // same thread. A worker started per hook or per paint would begin again at 1.
    EXPECT_EQ (callsOnWorker[1], callsOnWorker[0] + 1);
    EXPECT_EQ (callsOnWorker[2], callsOnWorker[0] + 2);
    // The hook of the first listener only records, so the nested blue fill is still in the image
    // after the last paint.
    EXPECT_EQ (image.getPixelAt (1, 1).getARGB(), 0xFF0000FFu);
}

/** A control as the panels have them: children that paint through hooks, each child's own
    paint() recording where it ran. */
struct HookedControl : juce::Component
{
    struct Entry : juce::Component, Functional_PaintListener_Base
    {
        void paint (juce::Graphics& g) override
        {
            // Noted before the hook is handed on, so it tells where JUCE called paint() and not
            // where the hook ran. The two differ unless the whole subtree is painted on the
            // worker.
            ownPaintOnWorker = Functional_PaintWorker::isWorkerThread();
            Functional_PaintListener_Base::paint (g);
        }

        bool ownPaintOnWorker = false;
    };

    HookedControl()
    {
        for (int i = 0; i < 3; ++i)
        {
            auto* entry = entries.add (new Entry());
            entry->onPaint = [this, i] (juce::Graphics& g)
            {
                hooksOnWorker[(size_t) i] = Functional_PaintWorker::isWorkerThread() && ! onMessageThread();
                // The blue value identifies the entry: 100, 150 and 200 for entries 0, 1 and 2.
                g.fillAll (juce::Colour::fromRGB (0, 0, (juce::uint8) (100 + 50 * i)));
            };
            entry->setBounds (10 * i, 0, 10, 10);
            addAndMakeVisible (entry);
        }
    }

    // Owns the entries, because addAndMakeVisible() does not take ownership. The hooks capture the
    // control and live in these entries, so they go with it.
    juce::OwnedArray<Entry> entries;
    std::array<bool, 3> hooksOnWorker {};
};

TEST (PaintWorkerSubtree, AControlAndItsHookedEntriesPaintOnTheWorkerInPlace)
{
    for (const bool installed : { false, true })
    {
        SCOPED_TRACE (installed ? "subtree on the worker" : "hooks one by one");

        struct Panel : juce::Component
        {
            void paint (juce::Graphics& g) override
            {
                ownPaintOnMessageThread = onMessageThread();
                g.fillAll (juce::Colours::white);
            }

            bool ownPaintOnMessageThread = false;
        } panel;

        HookedControl control;
        panel.setSize (50, 20);
        // Covers x from 5 to 34 and y from 5 to 14 in the panel, with the three entries side by
        // side, each 10 pixels wide.
        control.setBounds (5, 5, 30, 10);
        panel.addAndMakeVisible (control);

        if (installed)
            Functional_PaintWorker_Subtree::install (control);

        const auto image = panel.createComponentSnapshot (panel.getLocalBounds());

        EXPECT_TRUE (panel.ownPaintOnMessageThread);
        EXPECT_EQ (control.hooksOnWorker, (std::array<bool, 3> { true, true, true }));

        // The hooks run on the worker both ways; what install() changes is the entries' own
        // paint(), which then runs on the worker as well.
        for (auto* entry : control.entries)
            EXPECT_EQ (entry->ownPaintOnWorker, installed);

        // Each entry's fill lands where the entry is, the panel's around the control.
        EXPECT_EQ (image.getPixelAt (2, 2), juce::Colours::white);
        // The entries span x 5 to 14, 15 to 24 and 25 to 34 in the panel. The samples include the
        // bottom row at y 14 and the last column at x 34, so a shift or clipping by one pixel
        // would show.
        EXPECT_EQ (image.getPixelAt (6, 6), juce::Colour::fromRGB (0, 0, 100));
        EXPECT_EQ (image.getPixelAt (16, 14), juce::Colour::fromRGB (0, 0, 150));
        EXPECT_EQ (image.getPixelAt (34, 6), juce::Colour::fromRGB (0, 0, 200));
        EXPECT_EQ (image.getPixelAt (40, 6), juce::Colours::white);
    }
}

TEST (PaintWorkerSubtree, KeptPixelsArePaintedAgainOnlyWhereRepaintedOrStale)
{
    struct Panel : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::white); }
    } panel;

    HookedControl control;
    panel.setSize (50, 20);
    panel.setVisible (true);
    control.setBounds (5, 5, 30, 10);
    panel.addAndMakeVisible (control);

    // Each entry fills itself with the colour it is given now, counting its paints.
    std::array<juce::Colour, 3> colours { juce::Colours::red, juce::Colours::green, juce::Colours::blue };
    std::array<int, 3> paints {};
    std::array<bool, 3> onWorker {};

    for (int i = 0; i < 3; ++i)
        control.entries[i]->onPaint = [&, i] (juce::Graphics& g)
        {
            ++paints[(size_t) i];
            onWorker[(size_t) i] = Functional_PaintWorker::isWorkerThread() && ! onMessageThread();
            g.fillAll (colours[(size_t) i]);
        };

    juce::RectangleList<int> stale;
    // The areas are copied and then cleared, so each stale area is reported once. Without the
    // clearing, the same entry would be painted again on every later paint and the counts below
    // would be too high.
    Functional_PaintWorker_Subtree::installKeepingPixels (control, [&]
                                                          {
                                                              auto areas = stale;
                                                              stale.clear();
                                                              return areas; });

    const auto paintWindow = [&]
    { return panel.createComponentSnapshot (panel.getLocalBounds()); };
    // Adds the control's offset of 5 and half an entry's width, giving x 10, 20 and 30 at y 10,
    // the middle of each entry.
    const auto entryPixel = [] (const juce::Image& image, int i)
    { return image.getPixelAt (5 + 10 * i + 5, 10); };

    // One change followed by one paint. The paint counts are running totals since the start, and
    // the colours are what the window shows after that paint.
    struct Step
    {
        const char* what;
        std::function<void()> change;
        std::array<int, 3> paintsAfter;
        std::array<juce::Colour, 3> shown;
    };

    const auto red = juce::Colours::red, green = juce::Colours::green, blue = juce::Colours::blue,
               yellow = juce::Colours::yellow, black = juce::Colours::black;

    // The steps build on each other and depend on their order. Entry 1, for example, turns black
    // in the fourth step without a repaint and stays green with a count of 1; when its bounds,
    // relative to the control, are named stale, it is painted again, giving a count of 2 and
    // black.
    const Step steps[] = {
        { "first paint: every entry", [] {}, { 1, 1, 1 }, { red, green, blue } },
        { "nothing changed: none", [] {}, { 1, 1, 1 }, { red, green, blue } },
        { "the first entry repainted", [&]
          { colours[0] = yellow; control.entries[0]->repaint(); },
          { 2, 1, 1 },
          { yellow, green, blue } },
        { "a change nobody repainted stays unseen", [&]
          { colours[1] = black; },
          { 2, 1, 1 },
          { yellow, green, blue } },
        { "until the control names it stale", [&]
          { stale.add (control.entries[1]->getBounds()); },
          { 2, 2, 1 },
          { yellow, black, blue } },
        { "the whole control repainted", [&]
          { colours[2] = red; control.repaint(); },
          { 3, 3, 2 },
          { yellow, black, red } },
        { "the panel hidden and shown again (a mode switch): the pixels stay", [&]
          {
              // Hidden and shown with no paint in between and no colour changed, so unchanged
              // counts show that the kept pixels were used again.
              panel.setVisible (false);
              panel.setVisible (true);
          },
          { 3, 3, 2 },
          { yellow, black, red } },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        step.change();
        const auto image = paintWindow();

        EXPECT_EQ (paints, step.paintsAfter);

        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (entryPixel (image, i), step.shown[(size_t) i]) << "entry " << i;

        EXPECT_EQ (image.getPixelAt (2, 2), juce::Colours::white) << "the panel around the control";
        EXPECT_EQ (image.getPixelAt (40, 12), juce::Colours::white);
    }

    EXPECT_EQ (onWorker, (std::array<bool, 3> { true, true, true }));
}

TEST (PaintListener, PaintsFromSeveralThreadsRunOneAfterTheOther)
{
    Functional_PaintListener_Base listener;
    std::atomic<int> running { 0 }, mostAtOnce { 0 }, paints { 0 };

    listener.onPaint = [&] (juce::Graphics& g)
    {
        // Keeps the number of hooks inside at this moment. If two paints overlapped, the second
        // would see 2 and raise the maximum above 1.
        const auto now = ++running;
        mostAtOnce = std::max (mostAtOnce.load(), now);
        g.fillAll (juce::Colours::green);
        --running;
        ++paints;
    };

    constexpr int numThreads = 3, paintsPerThread = 200;
    std::vector<std::thread> painters;

    for (int t = 0; t < numThreads; ++t)
    {
        painters.emplace_back ([&]
        {
            // Each thread draws into an image of its own, so the listener and the worker behind it
            // are all that the threads share. Three threads of 200 paints must give 600.
            juce::Image image (juce::Image::ARGB, 8, 8, true);
            juce::Graphics g (image);

            for (int i = 0; i < paintsPerThread; ++i)
                listener.paint (g);
        });
    }

    for (auto& painter : painters)
        painter.join();

    EXPECT_EQ (paints, numThreads * paintsPerThread);
    EXPECT_EQ (mostAtOnce, 1);
}

#if JUCE_LINUX
TEST (PaintListener, TheWorkerRunsAtRaisedPriorityWhereTheSystemAllowsIt)
{
    Functional_PaintListener_Base listener;
    juce::Image image (juce::Image::ARGB, 2, 2, true);
    juce::Graphics g (image);
    int workerNice = 0;

    listener.onPaint = [&] (juce::Graphics&)
    {
        errno = 0;
        // Linux keeps the nice value per thread, so the worker asks for its own with its kernel
        // thread id.
        workerNice = getpriority (PRIO_PROCESS, (id_t) syscall (SYS_gettid));
    };
    listener.paint (g);

    bool allowed = false;
    // Finds out whether the system permits a nice value of -10 by trying it on a short-lived
    // thread. The test's own thread keeps its priority, and the expectation fits both privileged
    // and ordinary runs.
    std::thread probe ([&] { allowed = setpriority (PRIO_PROCESS, (id_t) syscall (SYS_gettid), -10) == 0; });
    probe.join();

    EXPECT_EQ (Functional_PaintWorker::runsAtRaisedPriority(), allowed);

    if (allowed)
    {
        EXPECT_EQ (workerNice, -10);
    }
}

// The worker follows the core of the thread that hands it work: a wake-up on the waker's own
// core costs no interrupt to another (the caller waits anyway). The caller here stays on one
// core at a time, so where the work ran is certain.
TEST (PaintListener, TheWorkerRunsOnTheCoreOfTheThreadThatHandsItWork)
{
    cpu_set_t allowed;
    ASSERT_EQ (sched_getaffinity (0, sizeof (allowed), &allowed), 0);

    std::vector<int> cores;

    // Takes only the cores this process may use, since it may be confined to some of them and
    // pinning to another core would fail.
    for (int core = 0; core < CPU_SETSIZE; ++core)
        if (CPU_ISSET ((size_t) core, &allowed))
            cores.push_back (core);

    std::vector<std::pair<int, int>> callerAndWorker;

    // Pins a thread of its own, so the affinity of the test's thread stays as it was for the tests
    // that follow.
    std::thread caller ([&]
                        {
        Functional_PaintWorker::runAndWait ([] {});   // the worker is running from here on

        // The second round returns to cores already visited, so with several cores the worker must
        // follow the caller back as well as onward.
        for (int round = 0; round < 2; ++round)
        {
            for (const auto core : cores)
            {
                cpu_set_t one;
                CPU_ZERO (&one);
                CPU_SET ((size_t) core, &one);

                if (sched_setaffinity (0, sizeof (one), &one) != 0)
                    continue;

                // No core has the number -1, so a job that never ran could not pass for a match.
                int workerCore = -1;
                Functional_PaintWorker::runAndWait ([&workerCore] { workerCore = sched_getcpu(); });
                callerAndWorker.emplace_back (core, workerCore);
            }
        } });
    caller.join();

    // A core that refused the pinning was skipped without a pair, so the size shows whether all
    // were tried: four cores must give eight pairs.
    ASSERT_EQ (callerAndWorker.size(), 2 * cores.size());

    for (const auto& [callerCore, workerCore] : callerAndWorker)
        EXPECT_EQ (workerCore, callerCore);
}
#endif

} // namespace
} // namespace zuvi
