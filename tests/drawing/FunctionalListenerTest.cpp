#include "drawing/Functional_Component_Base.h"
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
#include <thread>

#if JUCE_LINUX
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
    return juce::MessageManager::getInstance()->currentThreadHasLockedMessageManager();
}

bool allHandlerThreadsIdle (const Listener& listener)
{
    for (int kind = 0; kind < Listener::numEventKinds; ++kind)
        if (listener.isHandlerThreadBusy ((Listener::EventKind) kind))
            return false;

    return true;
}

/** Counts the calls made on the calling operating-system thread: a thread started afresh
    answers 1 to its first call. */
int callsOnThisThread()
{
    static thread_local int calls = 0;
    return ++calls;
}

/** Waits, without blocking the message thread, until the flag is set or a few seconds passed. */
void waitForFlag (const std::atomic<bool>& flag)
{
    for (int i = 0; i < 500 && ! flag; ++i)
        juce::Thread::sleep (10);
}

TEST (PlainMouseListener, HandlersRunInsideTheCallbackAndMayReplaceThemselves)
{
    juce::Component component;
    Functional_MouseListener_Base listener;
    std::vector<juce::String> calls;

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
    listener.mouseDown (e);
    listener.mouseDown (e);
    listener.mouseUp (e);      // no handler: nothing happens
    listener.mouseWheelMove (e, juce::MouseWheelDetails { 0.0f, 0.25f, false, false, false });

    EXPECT_EQ (calls, (std::vector<juce::String> { "down 3, 4", "replaced", "wheel 0.25" }));
}

TEST (ThreadedMouseListener, HandlersRunOnTheirThreadUnderTheMessageManagerLock)
{
    juce::Component component;
    Listener listener;
    std::atomic<bool> ran { false }, onHandlerThread { false }, locked { false };
    juce::String threadName;

    listener.setOnMouseEnter ([&] (const juce::MouseEvent&)
    {
        onHandlerThread = ! onMessageThread();
        locked = holdsMessageManagerLock();
        threadName = juce::Thread::getCurrentThread()->getThreadName();
        ran = true;
    });

    listener.mouseEnter (test::makeMouseEvent (component, { 1.0f, 1.0f }));

    ASSERT_TRUE (test::runMessageLoopUntil ([&] { return ran && allHandlerThreadsIdle (listener); }));
    EXPECT_TRUE (onHandlerThread);
    EXPECT_TRUE (locked);
    EXPECT_EQ (threadName, "mouseEnterThread");
}

TEST (ThreadedMouseListener, AQuickSecondMoveWhileTheFirstRunsIsDropped)
{
    juce::Component component;
    Listener listener;
    std::atomic<int> runs { 0 };
    juce::Point<float> seen;

    listener.setOnMouseMove ([&] (const juce::MouseEvent& e)
    {
        seen = e.position;
        juce::Thread::sleep (50);   // a slow handler
        ++runs;
    });

    listener.mouseMove (test::makeMouseEvent (component, { 10.0f, 20.0f }));
    EXPECT_TRUE (listener.isHandlerThreadBusy (Listener::moveEvent));
    listener.mouseMove (test::makeMouseEvent (component, { 30.0f, 40.0f }));

    ASSERT_TRUE (test::runMessageLoopUntil ([&] { return runs > 0 && allHandlerThreadsIdle (listener); }));
    test::runMessageLoopUntil ([] { return false; }, 50);

    EXPECT_EQ (runs, 1);
    EXPECT_EQ (seen, juce::Point<float> (10.0f, 20.0f));

    // Once the thread is idle again, the next move runs.
    listener.mouseMove (test::makeMouseEvent (component, { 5.0f, 6.0f }));
    ASSERT_TRUE (test::runMessageLoopUntil ([&] { return runs == 2 && allHandlerThreadsIdle (listener); }));
    EXPECT_EQ (seen, juce::Point<float> (5.0f, 6.0f));
}

TEST (ThreadedMouseListener, EachKindKeepsOneThreadForAllItsEvents)
{
    juce::Component component;
    Listener listener;
    std::vector<juce::String> calls;   // written by one handler at a time, under the lock
    std::atomic<int> numCalls { 0 };

    const auto record = [&] (const juce::MouseEvent&)
    {
        calls.push_back (juce::Thread::getCurrentThread()->getThreadName() + " " + juce::String (callsOnThisThread()));
        ++numCalls;
    };

    listener.setOnMouseEnter (record);
    listener.setOnMouseExit (record);

    const auto send = [&] (void (Listener::*callback) (const juce::MouseEvent&))
    {
        const auto before = numCalls.load();
        (listener.*callback) (test::makeMouseEvent (component, {}));
        return test::runMessageLoopUntil ([&] { return numCalls > before && allHandlerThreadsIdle (listener); });
    };

    ASSERT_TRUE (send (&Listener::mouseEnter));
    ASSERT_TRUE (send (&Listener::mouseEnter));
    ASSERT_TRUE (send (&Listener::mouseExit));
    ASSERT_TRUE (send (&Listener::mouseEnter));

    // The enter thread counts on across events: it is the same thread, waiting between them.
    EXPECT_EQ (calls, (std::vector<juce::String> { "mouseEnterThread 1", "mouseEnterThread 2",
                                                   "mouseExitThread 1", "mouseEnterThread 3" }));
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
        auto component = std::make_unique<juce::Component>();
        juce::MouseWheelDetails wheel { 0.0f, -0.375f, false, false, false };
        listener.mouseWheelMove (test::makeMouseEvent (*component, { 7.0f, 8.0f }), wheel);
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
    listener.runOnThread[Listener::downEvent] = false;
    listener.runOnThread[Listener::upEvent] = false;

    std::vector<juce::String> calls;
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
    EXPECT_EQ (calls, (std::vector<juce::String> { "down direct" }));
    listener.mouseUp (e);
    EXPECT_EQ (calls, (std::vector<juce::String> { "down direct", "up direct" }));
    EXPECT_TRUE (allHandlerThreadsIdle (listener));
}

TEST (ThreadedMouseListener, DestructionWaitsForARunningHandler)
{
    juce::Component component;
    auto listener = std::make_unique<Listener>();
    std::atomic<bool> started { false }, finished { false }, destroyed { false };
    std::atomic<bool> finishedBeforeDestructorReturned { false };

    // The handler holds the message-manager lock, so the message thread is blocked while it
    // runs: the listener is destroyed from another thread, which must wait for the handler.
    listener->setOnMouseMove ([&] (const juce::MouseEvent&)
    {
        started = true;

        for (int i = 0; i < 500 && ! juce::Thread::currentThreadShouldExit(); ++i)
            juce::Thread::sleep (5);

        juce::Thread::sleep (20);   // some work still to do after the request to stop
        finished = true;
    });

    listener->mouseMove (test::makeMouseEvent (component, {}));

    std::thread destroyer ([&]
    {
        waitForFlag (started);
        listener.reset();
        finishedBeforeDestructorReturned = finished.load();
        destroyed = true;
    });

    const auto done = test::runMessageLoopUntil ([&] { return destroyed.load(); }, 10000);
    destroyer.join();

    ASSERT_TRUE (done);
    EXPECT_TRUE (started);
    EXPECT_TRUE (finishedBeforeDestructorReturned);
}

TEST (ThreadedMouseListener, DestructionWhileAJobWaitsForTheLockCallsNothing)
{
    juce::Component component;
    std::atomic<int> runs { 0 };

    {
        Listener listener;
        listener.setOnMouseDrag ([&] (const juce::MouseEvent&) { ++runs; });
        listener.mouseDrag (test::makeMouseEvent (component, {}));

        // The message loop is not pumped: the job cannot gain the lock before the listener goes.
        EXPECT_TRUE (listener.isHandlerThreadBusy (Listener::dragEvent));
    }

    test::runMessageLoopUntil ([] { return false; }, 50);
    EXPECT_EQ (runs, 0);
}

TEST (ThreadedMouseListener, AListenerAskedToStopHandsNoFurtherEventToItsThreads)
{
    juce::Component component;
    std::atomic<int> runs { 0 };
    auto listener = std::make_unique<Listener>();
    listener->setOnMouseMove ([&] (const juce::MouseEvent&)
                              { ++runs; });
    const auto e = test::makeMouseEvent (component, {});

    // Before the request, an event is handed over at once.
    listener->mouseMove (e);
    EXPECT_TRUE (listener->isHandlerThreadBusy (Listener::moveEvent));
    ASSERT_TRUE (test::runMessageLoopUntil ([&]
                                            { return runs == 1 && allHandlerThreadsIdle (*listener); },
                                            10000));

    // The thread now waits for its next event; after the request, events go nowhere.
    listener->requestHandlerThreadsStop();
    listener->mouseMove (e);
    EXPECT_TRUE (allHandlerThreadsIdle (*listener));

    listener.reset();
    EXPECT_EQ (runs, 1);
}

TEST (ThreadedMouseListener, EventsWithoutAHandlerStartNoThread)
{
    juce::Component component;
    Listener listener;
    const auto e = test::makeMouseEvent (component, {});

    listener.mouseMove (e);
    listener.mouseDown (e);
    listener.mouseWheelMove (e, {});

    EXPECT_TRUE (allHandlerThreadsIdle (listener));
}

/** Waits, with a bounded loop, until the condition holds; false after about ten seconds. */
template <typename Condition>
bool waitUntil (Condition condition)
{
    for (int i = 0; i < 2000; ++i)
    {
        if (condition())
            return true;

        juce::Thread::sleep (5);
    }

    return condition();
}

TEST (HandlerThread, AnIdleThreadEndsAndTheNextJobStartsItAgain)
{
    Listener::inner_Functional_Thread thread ("zuvi_test_idleHandler");
    thread.idleMillisecondsBeforeEnding = 50;
    std::atomic<int> runs { 0 };
    std::atomic<bool> ranOnThatThread { false };

    const auto job = [&]
    {
        ranOnThatThread = juce::Thread::getCurrentThread() == &thread;
        ++runs;
    };

    ASSERT_TRUE (thread.tryRunJob (job));
    ASSERT_TRUE (waitUntil ([&]
                            { return runs == 1 && ! thread.isBusy(); }));
    EXPECT_TRUE (ranOnThatThread);

    ASSERT_TRUE (waitUntil ([&]
                            { return ! thread.isThreadRunning(); }));

    ranOnThatThread = false;
    ASSERT_TRUE (thread.tryRunJob (job));
    ASSERT_TRUE (waitUntil ([&]
                            { return runs == 2 && ! thread.isBusy(); }));
    EXPECT_TRUE (ranOnThatThread);
    EXPECT_TRUE (thread.isThreadRunning());
}

TEST (HandlerThread, NoJobIsLostWhileTheThreadDecidesToEnd)
{
    // An idle time of a millisecond makes the thread end between most jobs, and some jobs come
    // in while it is deciding to.
    Listener::inner_Functional_Thread thread ("zuvi_test_shortIdleHandler");
    thread.idleMillisecondsBeforeEnding = 1;
    std::atomic<int> runs { 0 };

    for (int i = 0; i < 300; ++i)
    {
        if (i % 3 != 0)
            juce::Thread::sleep (i % 3);

        ASSERT_TRUE (thread.tryRunJob ([&]
                                       { ++runs; }))
            << "job " << i;
        ASSERT_TRUE (waitUntil ([&]
                                { return runs == i + 1 && ! thread.isBusy(); }))
            << "job " << i;
    }
}

TEST (HandlerThread, DestructionAfterTheThreadEndedIdleReturns)
{
    std::atomic<int> runs { 0 };

    {
        Listener::inner_Functional_Thread thread ("zuvi_test_endedHandler");
        thread.idleMillisecondsBeforeEnding = 10;
        ASSERT_TRUE (thread.tryRunJob ([&]
                                       { ++runs; }));
        ASSERT_TRUE (waitUntil ([&]
                                { return ! thread.isThreadRunning(); }));
    }

    EXPECT_EQ (runs, 1);
}

TEST (FunctionalThread, RunsItsJobDirectlyOrOnItsThread)
{
    Functional_Thread thread ("zuvi_test_functionalThread");
    std::atomic<int> runs { 0 };
    std::atomic<bool> ranOnOwnThread { false };

    thread.run();   // no job yet: nothing
    thread.setJob ([&]
    {
        ranOnOwnThread = juce::Thread::getCurrentThread() == &thread;
        ++runs;
    });

    thread.run();
    EXPECT_EQ (runs, 1);
    EXPECT_FALSE (ranOnOwnThread);

    ASSERT_TRUE (thread.start());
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

    parent.addComponentListener (&listener);
    parent.setName ("p");
    parent.setBounds (0, 0, 10, 10);
    parent.setTopLeftPosition (5, 5);
    parent.addChildComponent (child);
    parent.setVisible (false);   // no handler for visibility: nothing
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
    EXPECT_EQ (callsOnWorker[1], callsOnWorker[0] + 1);
    EXPECT_EQ (callsOnWorker[2], callsOnWorker[0] + 2);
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
                g.fillAll (juce::Colour::fromRGB (0, 0, (juce::uint8) (100 + 50 * i)));
            };
            entry->setBounds (10 * i, 0, 10, 10);
            addAndMakeVisible (entry);
        }
    }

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
        control.setBounds (5, 5, 30, 10);
        panel.addAndMakeVisible (control);

        if (installed)
            Functional_PaintWorker_Subtree::install (control);

        const auto image = panel.createComponentSnapshot (panel.getLocalBounds());

        EXPECT_TRUE (panel.ownPaintOnMessageThread);
        EXPECT_EQ (control.hooksOnWorker, (std::array<bool, 3> { true, true, true }));

        for (auto* entry : control.entries)
            EXPECT_EQ (entry->ownPaintOnWorker, installed);

        // Each entry's fill lands where the entry is, the panel's around the control.
        EXPECT_EQ (image.getPixelAt (2, 2), juce::Colours::white);
        EXPECT_EQ (image.getPixelAt (6, 6), juce::Colour::fromRGB (0, 0, 100));
        EXPECT_EQ (image.getPixelAt (16, 14), juce::Colour::fromRGB (0, 0, 150));
        EXPECT_EQ (image.getPixelAt (34, 6), juce::Colour::fromRGB (0, 0, 200));
        EXPECT_EQ (image.getPixelAt (40, 6), juce::Colours::white);
    }
}

TEST (PaintListener, PaintsFromSeveralThreadsRunOneAfterTheOther)
{
    Functional_PaintListener_Base listener;
    std::atomic<int> running { 0 }, mostAtOnce { 0 }, paints { 0 };

    listener.onPaint = [&] (juce::Graphics& g)
    {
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
        workerNice = getpriority (PRIO_PROCESS, (id_t) syscall (SYS_gettid));
    };
    listener.paint (g);

    bool allowed = false;
    std::thread probe ([&] { allowed = setpriority (PRIO_PROCESS, (id_t) syscall (SYS_gettid), -10) == 0; });
    probe.join();

    EXPECT_EQ (Functional_PaintWorker::runsAtRaisedPriority(), allowed);

    if (allowed)
    {
        EXPECT_EQ (workerNice, -10);
    }
}
#endif

} // namespace
} // namespace zuvi
