// The editor window's costs as a user meets them: opening it until its first full paint (the
// Default panel shown), and a mode switch from the menu bar until the newly shown panel has been
// painted. Opening should stay well under 100 ms and a switch under one frame at 60 Hz (16 ms).
//
// The processor lives across iterations, as it does in a host between openings of its window;
// closing the editor empties the font cache, so every opening makes its fonts anew.
//
// A page is made when it is first shown: Editor_FirstModeSwitchThenRepaint times the first
// switch to each page in a window just opened, which makes it.
//
// Opening and the mode switches run the frame-copy yardstick (647 x 368, see DefaultPanelBench)
// after each iteration, outside their timing, and report "in_Y": their process CPU time over
// the copies' (wall time for the "_Busy" variant), measured in the same moments.
//
// The "_Busy" variant switches modes while two other threads keep both cores busy. The close
// benchmarks time the editor's destruction after the mouse has passed over every selector
// entry: once with the jobs that the entries handed to the shared handler threads still queued
// or waiting for the message-manager lock (the message loop not pumped), once with those jobs
// run and the threads idle, waiting for the next. "jobs_handed_over" counts the jobs the pass
// handed over, "handler_threads" the handler threads alive when the editor closes (the pool's
// threads, found by their name). Editor_HandlerThreadsEndWhenIdle counts the handler threads
// alive after that traffic, times how long until they have all ended after their idle time,
// and times the close that follows.
//
// Run: build/bench/zuvi_bench --benchmark_filter=Editor   (reports medians over repetitions)

#include "drawing/Functional_HandlerPool.h"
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
        zuvi::bench::InYardsticks measured (state, zuvi::bench::Clock::processCpu);

        double buildingSeconds = 0.0, paintingSeconds = 0.0;

        for (auto _ : state)
        {
            std::unique_ptr<ZuviChord2AudioProcessorEditor> editor;

            measured.measure ([&]
                              {
                const auto start = zuvi::bench::processCpuSeconds();
                editor = openEditor (processor);
                const auto built = zuvi::bench::processCpuSeconds();
                auto image = editor->createComponentSnapshot (editor->getLocalBounds());
                benchmark::DoNotOptimize (image);
                buildingSeconds += built - start;
                paintingSeconds += zuvi::bench::processCpuSeconds() - built; });

            state.PauseTiming();
            editor.reset();
            state.ResumeTiming();
        }

        // Where the opening goes: making the editor (with its layout), and its first paint.
        state.counters["building_ms"] = benchmark::Counter (buildingSeconds * 1000.0, benchmark::Counter::kAvgIterations);
        state.counters["first_paint_ms"] = benchmark::Counter (paintingSeconds * 1000.0, benchmark::Counter::kAvgIterations);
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

        zuvi::bench::InYardsticks measured (state, busy ? zuvi::bench::Clock::wall : zuvi::bench::Clock::processCpu);

        for (auto _ : state)
        {
            state.PauseTiming();
            pressItem (top, previous);
            paint();
            state.ResumeTiming();

            measured.measure ([&]
                              {
                pressItem (top, item);
                paint(); });
        }

        if (! top.isShown (item))
            state.SkipWithError ("the pressed item's page is not shown");
    }

    /** The first press on mode item `state.range (0)` in a window just opened on the Default
        panel, then the repaint: a page is made when first shown, so this one builds it. */
    void Editor_FirstModeSwitchThenRepaint (benchmark::State& state)
    {
        const auto item = (int) state.range (0);
        ZuviChord2AudioProcessor processor;
        zuvi::bench::InYardsticks measured (state, zuvi::bench::Clock::processCpu);

        for (auto _ : state)
        {
            state.PauseTiming();
            auto editor = openEditor (processor);
            auto& top = editor->getTop();
            juce::Image target (juce::Image::ARGB, top.getWidth(), top.getHeight(), true);
            juce::Graphics g (target);
            top.paintEntireComponent (g, true);
            state.ResumeTiming();

            measured.measure ([&]
                              {
                pressItem (top, item);
                top.paintEntireComponent (g, true); });

            state.PauseTiming();

            if (! top.isShown (item))
                state.SkipWithError ("the pressed item's page is not shown");

            editor.reset();
            state.ResumeTiming();
        }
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

    /** The mouse enters, moves over and leaves every entry of every page (each page made first,
        as a musician who has visited them all has made them): each entry hands a job of each of
        those kinds to the handler threads. Returns the number of jobs handed over and not run
        yet. */
    int passMouseOverEveryEntry (ZuviChord2AudioProcessorEditor& editor)
    {
        using Listener = zuvi::Functional_MouseListener_WithThread_Base;
        int busy = 0;

        for (int item = Top::defaultItem; item <= Top::analysisDoubleItem; ++item)
            editor.getTop().getPanel (item);

        for (auto* entry : allEntries (editor))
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

    int handlerThreadCount();

    /** Closes the editor while the jobs that the mouse handed over either still wait (queued, or
        for the message-manager lock: `state.range (0)` == 0) or have run, the handler threads
        waiting for the next (1). */
    void Editor_CloseAfterMousePassedEveryEntry (benchmark::State& state)
    {
        const auto letHandlersRun = state.range (0) != 0;
        ZuviChord2AudioProcessor processor;
        int jobs = 0, threads = 0;

        for (auto _ : state)
        {
            state.PauseTiming();
            auto editor = openEditor (processor);
            jobs = passMouseOverEveryEntry (*editor);

            if (letHandlersRun)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (200);

            threads = handlerThreadCount();
            state.ResumeTiming();

            editor.reset();
        }

        state.counters["jobs_handed_over"] = jobs;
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

    /** The process's handler threads (Linux; 0 elsewhere): the shared pool's threads, which
        carry its name. Other threads that start meanwhile, such as JUCE's timer thread, do not
        count. */
    int handlerThreadCount()
    {
        int count = 0;

#if JUCE_LINUX
        const std::string prefix = zuvi::Functional_HandlerPool::threadNamePrefix;

        if (auto* tasks = opendir ("/proc/self/task"))
        {
            while (auto* task = readdir (tasks))
            {
                if (task->d_name[0] == '.')
                    continue;

                const auto name = firstLineOf (std::string ("/proc/self/task/") + task->d_name + "/comm");

                if (name.rfind (prefix, 0) == 0)
                    ++count;
            }

            closedir (tasks);
        }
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
            passMouseOverEveryEntry (*editor);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (200);

            // Counted in the whole process: the handler threads serve every window, and those
            // of an earlier benchmark may still be alive; all of them end once idle.
            aliveAfterTraffic = handlerThreadCount();

            const auto start = juce::Time::getMillisecondCounterHiRes();

            for (int i = 0; i < 300 && handlerThreadCount() > 0; ++i)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

            msUntilAllEnded = juce::Time::getMillisecondCounterHiRes() - start;
            aliveAtClose = handlerThreadCount();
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
BENCHMARK (Editor_FirstModeSwitchThenRepaint)->DenseRange (Top::circleItem, Top::informationItem)->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true);
BENCHMARK (Editor_ModeSwitchThenRepaint_Busy)->DenseRange (Top::defaultItem, Top::informationItem)
    ->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true)->UseRealTime();
// Each iteration opens a window and passes the mouse over it untimed (and lets the handlers run
// for 200 ms in the second variant), far longer than the close it times: a fixed count keeps
// the run short however quick the close is.
BENCHMARK (Editor_CloseAfterMousePassedEveryEntry)->Arg (0)->Arg (1)->Iterations (20)->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true)->UseRealTime();
// Seconds of idle waiting per iteration: run once.
BENCHMARK (Editor_HandlerThreadsEndWhenIdle)->Iterations (1)->Unit (benchmark::kMillisecond)->UseRealTime();
