// The editor window's costs as a user meets them: opening it until its first full paint (the
// Default panel shown), and a mode switch from the menu bar until the newly shown panel has been
// painted. Opening should stay well under 100 ms and a switch under one frame at 60 Hz (16 ms).
//
// The processor lives across iterations, as it does in a host between openings of its window;
// closing the editor empties the font cache, so every opening makes its fonts anew.
//
// Run: build/bench/zuvi_bench --benchmark_filter=Editor   (reports medians over repetitions)

#include "editor/ZuviChord2AudioProcessorEditor.h"
#include "plugin/ZuviChord2AudioProcessor.h"

#include <benchmark/benchmark.h>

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
        const auto now = juce::Time::getCurrentTime();
        const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), centre,
                                      juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                      juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                      juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                      juce::MouseInputSource::defaultTiltY, &component, &component, now, centre, now, 1, false);
        top.getItemListener (item).mouseDown (event);
    }

    void Editor_OpenUntilFirstFullPaint (benchmark::State& state)
    {
        ZuviChord2AudioProcessor processor;

        for (auto _ : state)
        {
            auto editor = openEditor (processor);
            auto image = editor->createComponentSnapshot (editor->getLocalBounds());
            benchmark::DoNotOptimize (image);

            state.PauseTiming();
            editor.reset();
            state.ResumeTiming();
        }
    }

    /** A press on mode item `state.range (0)` while another mode is shown, then the repaint of the
        top component: the menu bar with its new colours and notification, and the shown panel. */
    void Editor_ModeSwitchThenRepaint (benchmark::State& state)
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

        for (auto _ : state)
        {
            state.PauseTiming();
            pressItem (top, previous);
            paint();
            state.ResumeTiming();

            pressItem (top, item);
            paint();
        }

        if (! top.isShown (item))
            state.SkipWithError ("the pressed item's page is not shown");
    }
}

BENCHMARK (Editor_OpenUntilFirstFullPaint)->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true);
BENCHMARK (Editor_ModeSwitchThenRepaint)->DenseRange (Top::defaultItem, Top::informationItem)
    ->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true);
