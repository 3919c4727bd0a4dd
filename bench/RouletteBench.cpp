// The roulette button's costs: a full paint of a seven-slot column (every slot paints through
// its entry's paint hook), a wheel step with its repaint, and a replacement of a 45-value list
// (as a chord column's filter change does), and the making and deleting of a 45-value selector.
//
// Run: build/bench/zuvi_bench --benchmark_filter=Roulette   (reports medians over repetitions)

#include "editor/RouletteButton.h"

#include <benchmark/benchmark.h>

namespace
{
    constexpr int repetitions = 5;

    /** The components need JUCE's GUI set up; the benchmark's thread becomes the message
        thread. It is never shut down: a shutdown from a static destructor at exit would run
        after JUCE's own statics are gone.
    */

    juce::StringArray numberedValues (int count)
    {
        juce::StringArray values;

        for (int i = 0; i < count; ++i)
            values.add ("v" + juce::String (i));

        return values;
    }

    /** A vertical button of seven slots, 160 x 350 (slots of 160 x 50), painted onto an image. */
    struct SevenSlotColumn
    {
        SevenSlotColumn()
        {
            button.setSize (160, 350);
        }

        void paint()
        {
            juce::Graphics g (target);
            button.paintEntireComponent (g, true);
        }

        zuvi::RouletteButton button { juce::StringArray ("Maj", "min", "aug", "dim", "sus4"), 7, zuvi::RouletteButton::vertical };
        juce::Image target { juce::Image::ARGB, 160, 350, true };
    };

    void Roulette_PaintSevenSlots (benchmark::State& state)
    {
        SevenSlotColumn column;

        for (auto _ : state)
            column.paint();
    }

    void Roulette_StepAndPaintSevenSlots (benchmark::State& state)
    {
        SevenSlotColumn column;

        for (auto _ : state)
        {
            column.button.stepIndex (1);
            column.paint();
        }
    }

    void Roulette_ReplaceFortyFiveValues (benchmark::State& state)
    {

        zuvi::RouletteButton button (numberedValues (45), 1, zuvi::RouletteButton::vertical);
        button.setSize (120, 30);
        const auto first = numberedValues (45);
        const auto second = numberedValues (44);
        int round = 0;

        for (auto _ : state)
        {
            button.setValues ((++round % 2) != 0 ? second : first, true);

            // The replaced entries are deleted from the message loop.
            state.PauseTiming();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
            state.ResumeTiming();
        }
    }

    void Roulette_MakeAndDeleteFortyFiveValues (benchmark::State& state)
    {
        const auto values = numberedValues (45);

        for (auto _ : state)
        {
            zuvi::RouletteButton button (values, 1, zuvi::RouletteButton::vertical);
            benchmark::DoNotOptimize (button.getNumInfos());
        }
    }
}

BENCHMARK (Roulette_PaintSevenSlots)->Repetitions (repetitions)->ReportAggregatesOnly (true);
BENCHMARK (Roulette_StepAndPaintSevenSlots)->Repetitions (repetitions)->ReportAggregatesOnly (true);
BENCHMARK (Roulette_ReplaceFortyFiveValues)->Repetitions (repetitions)->ReportAggregatesOnly (true);
BENCHMARK (Roulette_MakeAndDeleteFortyFiveValues)->Repetitions (repetitions)->ReportAggregatesOnly (true);
