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
// entry: once before the message loop has run what the pass left for it, once after.
// Editor_ThreadsAfterMousePassedEveryEntry counts the threads that such a window adds to the
// process.
//
// Editor_FollowProgression times the window's poll of the progression playing in time (its timer's
// work at every tick): Arg 0 with nothing playing (what each idle tick costs), Arg 1 with a slot
// change at each call shown on the progression page (the sounding cells' repaint requests), Arg 2
// the same with another page shown (the line names the slot). The window is on no desktop: repaints
// are asked for, not painted. Editor_ProgressionRowLayout times the row's layout at the opening
// size (Arg 0, its controls in one line) and at 400 x 618 (Arg 1, in two), which measures every
// label the controls may show.
//
// Run: build/bench/zuvi_bench --benchmark_filter=Editor   (reports medians over repetitions)

#include "editor/ZuviChord2AudioProcessorEditor.h"
#include "editor/RouletteButton.h"
#include "editor/_zuviChord_ProgressionRow.h"
#include "plugin/ZuviChord2AudioProcessor.h"

#include "bench/BenchLoad.h"

#include "tests/support/GuiTestSupport.h"

#include <benchmark/benchmark.h>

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
        for (const auto mode : { 0, 1, 2, 3, (int) Top::informationItem, (int) Top::progressionItem })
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
        as a musician who has visited them all has made them); each handler runs inside its
        callback. Returns the number of entries passed. */
    int passMouseOverEveryEntry (ZuviChord2AudioProcessorEditor& editor)
    {
        for (const auto item : { 0, 1, 2, 3, (int) Top::progressionItem })
            editor.getTop().getPanel (item);

        const auto entries = allEntries (editor);

        for (auto* entry : entries)
        {
            auto& component = entry->slot != nullptr ? static_cast<juce::Component&> (*entry->slot)
                                                     : static_cast<juce::Component&> (*entry->owner);
            const auto event = zuvi::test::makeMouseEvent (component, {});
            entry->mouseEnter (event);
            entry->mouseMove (event);
            entry->mouseExit (event);
        }

        return (int) entries.size();
    }

    /** The threads of the process now (Linux; 0 elsewhere). */
    int processThreadCount()
    {
        int count = 0;

#if JUCE_LINUX
        if (auto* tasks = opendir ("/proc/self/task"))
        {
            while (auto* task = readdir (tasks))
                if (task->d_name[0] != '.')
                    ++count;

            closedir (tasks);
        }
#endif

        return count;
    }

    /** Closes the editor right after the mouse passed every entry, before the message loop has
        run the repaints and deletions that the pass left for it (`state.range (0)` == 0), or
        after the loop has run for 200 ms (1). */
    void Editor_CloseAfterMousePassedEveryEntry (benchmark::State& state)
    {
        const auto letLoopRun = state.range (0) != 0;
        ZuviChord2AudioProcessor processor;
        int entries = 0;

        for (auto _ : state)
        {
            state.PauseTiming();
            auto editor = openEditor (processor);
            entries = passMouseOverEveryEntry (*editor);

            if (letLoopRun)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (200);

            state.ResumeTiming();

            editor.reset();
        }

        state.counters["entries_passed"] = entries;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    }

    /** How many threads the process gains from an open window over which the mouse passed
        every entry, and keeps once the message loop has run for a while: "threads_added", the
        threads then against those before the processor was made ("threads_before"). The
        threads that JUCE starts once for every window of the process (its timer thread) are
        already running: an earlier window of this benchmark started them. */
    void Editor_ThreadsAfterMousePassedEveryEntry (benchmark::State& state)
    {
        {
            ZuviChord2AudioProcessor warmUp;
            auto editor = openEditor (warmUp);
            passMouseOverEveryEntry (*editor);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
        }

        int before = 0, added = 0;

        for (auto _ : state)
        {
            before = processThreadCount();
            ZuviChord2AudioProcessor processor;
            auto editor = openEditor (processor);
            passMouseOverEveryEntry (*editor);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
            added = processThreadCount() - before;
        }

        state.counters["threads_before"] = before;
        state.counters["threads_added"] = added;
    }

    void Editor_FollowProgression (benchmark::State& state)
    {
        ZuviChord2AudioProcessor processor;
        auto editor = openEditor (processor);
        auto& top = editor->getTop();
        auto progression = processor.getInstrumentState();

        for (int i = 0; i < 4; ++i)
        {
            zuvi::ProgressionSlot slot;
            slot.notes = { 60 + i, 64 + i, 67 + i };
            progression.progression.add (slot);
        }

        processor.setInstrumentState (progression, false);
        top.applyState (progression);
        top.showMode (state.range (0) == 2 ? Top::defaultItem : Top::progressionItem);
        top.getProgressionPage();

        Top::ProgressionPlay play;
        int slot = 0;

        for (auto _ : state)
        {
            if (state.range (0) == 0)
            {
                editor->followProgression();
            }
            else
            {
                play.soundingSlot = slot;
                slot = (slot + 1) % 4;
                top.showProgressionPlay (play);
            }
        }
    }
    void Editor_ProgressionRowLayout (benchmark::State& state)
    {
        const juce::Rectangle<int> bounds = state.range (0) == 0 ? juce::Rectangle<int> (0, 227, 647, 141) : juce::Rectangle<int> (0, 365, 400, 221);
        int lines = 0;

        for (auto _ : state)
        {
            const auto layout = zuvi::ZuviChordComponent_Progression::_zuviChord_ProgressionRow::computeLayout (bounds);
            lines = layout.controlLines;
            benchmark::DoNotOptimize (lines);
        }

        state.counters["lines"] = lines;
    }
}

BENCHMARK (Editor_OpenUntilFirstFullPaint)->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true);
BENCHMARK (Editor_ModeSwitchThenRepaint)->DenseRange (Top::defaultItem, Top::informationItem)->Arg (Top::progressionItem)->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true);
BENCHMARK (Editor_FirstModeSwitchThenRepaint)->DenseRange (Top::circleItem, Top::informationItem)->Arg (Top::progressionItem)->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true);
BENCHMARK (Editor_ModeSwitchThenRepaint_Busy)->DenseRange (Top::defaultItem, Top::informationItem)->Arg (Top::progressionItem)->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true)->UseRealTime();
// Each iteration opens a window and passes the mouse over it untimed (and lets the message loop
// run for 200 ms in the second variant), far longer than the close it times: a fixed count keeps
// the run short however quick the close is.
BENCHMARK (Editor_CloseAfterMousePassedEveryEntry)->Arg (0)->Arg (1)->Iterations (20)->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true)->UseRealTime();
BENCHMARK (Editor_ThreadsAfterMousePassedEveryEntry)->Iterations (1)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (Editor_FollowProgression)->DenseRange (0, 2)->Unit (benchmark::kNanosecond)->Repetitions (repetitions)->ReportAggregatesOnly (true);
BENCHMARK (Editor_ProgressionRowLayout)->DenseRange (0, 1)->Unit (benchmark::kMicrosecond)->Repetitions (repetitions)->ReportAggregatesOnly (true);
