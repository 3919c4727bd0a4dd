// The editor window's costs as a user meets them: opening it until its first full paint (the
// Default panel shown), and a mode switch from the menu bar until the newly shown panel has been
// painted. Opening should stay well under 100 ms and a switch under one frame at 60 Hz (16 ms).
//
// The processor lives across iterations, as it does in a host between openings of its window;
// closing the editor empties the font cache, so every opening makes its fonts anew.
//
// The "_Busy" variant switches modes while two other threads keep both cores busy. The close
// benchmarks time the editor's destruction after the mouse has passed over every selector
// entry: once with every handler thread that started still waiting for the message-manager
// lock (the message loop not pumped), once with those threads idle, waiting for their next
// event. "handler_threads" counts the threads started. Editor_HandlerThreadsEndWhenIdle counts
// the handler threads alive after that traffic, times how long until they have all ended after
// their idle time, and times the close that follows.
//
// Run: build/bench/zuvi_bench --benchmark_filter=Editor   (reports medians over repetitions)

#include "editor/ZuviChord2AudioProcessorEditor.h"
#include "editor/RouletteButton.h"
#include "plugin/ZuviChord2AudioProcessor.h"

#include "bench/BenchLoad.h"

#include "tests/support/GuiTestSupport.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#if JUCE_LINUX
#include <dirent.h>
#endif

namespace
{
    constexpr int repetitions = 5;

    using Top = zuvi::ZuviChordComponent_Top;

    std::unique_ptr<ZuviChord2AudioProcessorEditor> openEditor (ZuviChord2AudioProcessor& processor)
    {
        return std::unique_ptr<ZuviChord2AudioProcessorEditor> (
            dynamic_cast<ZuviChord2AudioProcessorEditor*> (processor.createEditor()));
    }

    /** A left-button press on a menu item, as JUCE hands it to the item's listener. */
    void pressItem (Top& top, int item)
    {
        auto& component = top.getMenuBar().getItem (item);
        const auto centre = component.getLocalBounds().getCentre().toFloat();
        top.getItemListener (item).mouseDown (
            zuvi::test::makeMouseEvent (component, centre, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier)));
    }

    void Editor_OpenUntilFirstFullPaint (benchmark::State& state)
    {
        ZuviChord2AudioProcessor processor;
        double processCpuSeconds = 0.0;

        for (auto _ : state)
        {
            const auto cpuAtStart = zuvi::bench::processCpuSeconds();
            auto editor = openEditor (processor);
            auto image = editor->createComponentSnapshot (editor->getLocalBounds());
            benchmark::DoNotOptimize (image);
            processCpuSeconds += zuvi::bench::processCpuSeconds() - cpuAtStart;

            state.PauseTiming();
            editor.reset();
            state.ResumeTiming();
        }

        // The paint hooks draw on the paint worker, whose time the CPU column leaves out.
        state.counters["process_cpu_ms"] = benchmark::Counter (processCpuSeconds * 1000.0, benchmark::Counter::kAvgIterations);
    }

    /** A press on mode item `state.range (0)` while another mode is shown, then the repaint of the
        top component: the menu bar with its new colours and notification, and the shown panel. */
    void modeSwitchThenRepaint (benchmark::State& state, bool busy)
    {
        const auto item = (int) state.range (0);
        const auto previous = item == Top::defaultItem ? Top::circleItem : Top::defaultItem;

        ZuviChord2AudioProcessor processor;
        auto editor = openEditor (processor);
        auto& top = editor->getTop();
        juce::Image target (juce::Image::ARGB, top.getWidth(), top.getHeight(), true);

        const auto paint = [&]
        {
            juce::Graphics g (target);
            top.paintEntireComponent (g, true);
        };

        // Every panel painted once, as a user who has seen each mode has made their caches.
        for (int mode = 0; mode <= Top::informationItem; ++mode)
        {
            pressItem (top, mode);
            paint();
        }

        const std::unique_ptr<zuvi::bench::BusyThreads> load (busy ? new zuvi::bench::BusyThreads (zuvi::bench::busyThreadsForLoad)
                                                                 : nullptr);

        double processCpuSeconds = 0.0;

        for (auto _ : state)
        {
            state.PauseTiming();
            pressItem (top, previous);
            paint();
            state.ResumeTiming();

            const auto cpuAtStart = zuvi::bench::processCpuSeconds();
            pressItem (top, item);
            paint();
            processCpuSeconds += zuvi::bench::processCpuSeconds() - cpuAtStart;
        }

        if (! top.isShown (item))
            state.SkipWithError ("the pressed item's page is not shown");

        if (! busy)
            state.counters["process_cpu_ms"] = benchmark::Counter (processCpuSeconds * 1000.0, benchmark::Counter::kAvgIterations);
    }

    void Editor_ModeSwitchThenRepaint (benchmark::State& state)        { modeSwitchThenRepaint (state, false); }
    void Editor_ModeSwitchThenRepaint_Busy (benchmark::State& state)   { modeSwitchThenRepaint (state, true); }

    /** Every selector entry of the editor's panels. */
    std::vector<zuvi::RouletteButton::One_RouletButton_Info*> allEntries (juce::Component& root)
    {
        std::vector<zuvi::RouletteButton::One_RouletButton_Info*> entries;

        std::function<void (juce::Component&)> visit = [&] (juce::Component& c)
        {
            if (auto* button = dynamic_cast<zuvi::RouletteButton*> (&c))
                for (int i = 0; i < button->getNumInfos(); ++i)
                    entries.push_back (button->getInfoAt (i));

            for (auto* child : c.getChildren())
                visit (*child);
        };

        visit (root);
        return entries;
    }

    /** The mouse enters, moves over and leaves every entry: each entry's handler threads for
        those kinds get a job. Returns the number of threads that are busy afterwards. */
    int passMouseOverEveryEntry (juce::Component& root)
    {
        using Listener = zuvi::Functional_MouseListener_WithThread_Base;
        int busy = 0;

        for (auto* entry : allEntries (root))
        {
            auto& component = entry->slot != nullptr ? static_cast<juce::Component&> (*entry->slot)
                                                     : static_cast<juce::Component&> (*entry->owner);
            const auto event = zuvi::test::makeMouseEvent (component, {});
            entry->mouseEnter (event);
            entry->mouseMove (event);
            entry->mouseExit (event);

            for (auto kind : { Listener::enterEvent, Listener::moveEvent, Listener::exitEvent })
                busy += entry->isHandlerThreadBusy (kind) ? 1 : 0;
        }

        return busy;
    }

    /** Closes the editor while the handler threads that the mouse started either still wait for
        the message-manager lock (`state.range (0)` == 0) or have run and wait for their next
        event (1). */
    void Editor_CloseAfterMousePassedEveryEntry (benchmark::State& state)
    {
        const auto letHandlersRun = state.range (0) != 0;
        ZuviChord2AudioProcessor processor;
        int threads = 0;

        for (auto _ : state)
        {
            state.PauseTiming();
            auto editor = openEditor (processor);
            threads = passMouseOverEveryEntry (*editor);

            if (letHandlersRun)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (200);

            state.ResumeTiming();

            editor.reset();
        }

        state.counters["handler_threads"] = threads;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    }

    /** The first line of a file of /proc (empty where there is none). */
    std::string firstLineOf (const std::string& path)
    {
        std::ifstream file (path);
        std::string line;
        std::getline (file, line);
        return line;
    }

    /** The process's handler threads (Linux; 0 elsewhere): those named after a mouse event's
        kind, and those that carry no name of their own (here the handler threads show up under
        the process's name), the main thread left out. Other named threads that start
        meanwhile, such as JUCE's timer thread, do not count. */
    int handlerThreadCount()
    {
        int count = 0;

#if JUCE_LINUX
        const auto processName = firstLineOf ("/proc/self/comm");

        if (auto* tasks = opendir ("/proc/self/task"))
        {
            while (auto* task = readdir (tasks))
            {
                if (task->d_name[0] == '.')
                    continue;

                const auto name = firstLineOf (std::string ("/proc/self/task/") + task->d_name + "/comm");

                if (name == processName || name.rfind ("mouse", 0) == 0)
                    ++count;
            }

            closedir (tasks);
        }

        --count;   // the main thread
#endif

        return count;
    }

    /** After the mouse has passed over every entry and the handlers have run: how many threads
        the traffic left alive, how long until they have all ended after their idle time (given
        up after 15 s), and how long the editor then takes to close. */
    void Editor_HandlerThreadsEndWhenIdle (benchmark::State& state)
    {
        ZuviChord2AudioProcessor processor;
        int aliveAfterTraffic = 0, aliveAtClose = 0;
        double msUntilAllEnded = 0.0;

        for (auto _ : state)
        {
            state.PauseTiming();
            auto editor = openEditor (processor);
            const auto before = handlerThreadCount();
            passMouseOverEveryEntry (*editor);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
            aliveAfterTraffic = handlerThreadCount() - before;

            const auto start = juce::Time::getMillisecondCounterHiRes();

            for (int i = 0; i < 300 && handlerThreadCount() > before; ++i)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

            msUntilAllEnded = juce::Time::getMillisecondCounterHiRes() - start;
            aliveAtClose = handlerThreadCount() - before;
            state.ResumeTiming();

            editor.reset();
        }

        state.counters["alive_after_traffic"] = aliveAfterTraffic;
        state.counters["ms_until_all_ended"] = msUntilAllEnded;
        state.counters["alive_at_close"] = aliveAtClose;
    }
}

BENCHMARK (Editor_OpenUntilFirstFullPaint)->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true);
BENCHMARK (Editor_ModeSwitchThenRepaint)->DenseRange (Top::defaultItem, Top::informationItem)
    ->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true);
BENCHMARK (Editor_ModeSwitchThenRepaint_Busy)->DenseRange (Top::defaultItem, Top::informationItem)
    ->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true)->UseRealTime();
BENCHMARK (Editor_CloseAfterMousePassedEveryEntry)->Arg (0)->Arg (1)
    ->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true)->UseRealTime();
// Seconds of idle waiting per iteration: run once.
BENCHMARK (Editor_HandlerThreadsEndWhenIdle)->Iterations (1)->Unit (benchmark::kMillisecond)->UseRealTime();
