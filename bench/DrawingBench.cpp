// The drawing kit's costs: blitting a cached path image against repainting it, a font-cache
// hit against a miss, and one paint through the paint hook (a thread started and joined).
//
// Run: build/bench/zuvi_bench --benchmark_filter=Drawing   (reports medians over repetitions)

#include "drawing/DrawableImage_Path_Art.h"
#include "drawing/FontCache.h"
#include "drawing/Functional_PaintListener_Base.h"

#include <benchmark/benchmark.h>

namespace
{
    constexpr int repetitions = 5;

    /** The title art at the menu bar's size, drawn onto an image of the same size. */
    struct TitleOnImage
    {
        TitleOnImage()
        {
            art.setSize (188, 18, true);
        }

        void draw()
        {
            juce::Graphics g (target);
            g.setColour (juce::Colours::white);
            art.draw (g, 0, 0, true);
        }

        zuvi::DrawableImage_Path_LogoTitle_01 art;
        juce::Image target { juce::Image::ARGB, 188, 18, true };
    };

    void Drawing_PathImageClean (benchmark::State& state)
    {
        TitleOnImage title;
        title.draw();

        for (auto _ : state)
            title.draw();
    }

    void Drawing_PathImageMarked (benchmark::State& state)
    {
        TitleOnImage title;

        for (auto _ : state)
        {
            title.art.setColour (title.art.getColour(), true);
            title.draw();
        }
    }

    void Drawing_GetFontHit (benchmark::State& state)
    {
        zuvi::clearFontCache();
        zuvi::getFont (0, 14, 0, 0.0f);

        for (auto _ : state)
            benchmark::DoNotOptimize (&zuvi::getFont (0, 14, 0, 0.0f));

        zuvi::clearFontCache();
    }

    void Drawing_GetFontMiss (benchmark::State& state)
    {
        zuvi::getEmbeddedTypeface (0, 0);   // the typeface itself is made once per process

        for (auto _ : state)
        {
            zuvi::clearFontCache();
            benchmark::DoNotOptimize (&zuvi::getFont (0, 14, 0, 0.0f));
        }

        zuvi::clearFontCache();
    }

    void Drawing_PaintListenerPaint (benchmark::State& state)
    {
        zuvi::Functional_PaintListener_Base listener;
        listener.onPaint = [] (juce::Graphics& g) { g.fillRect (0, 0, 8, 8); };

        juce::Image target (juce::Image::ARGB, 8, 8, true);
        juce::Graphics g (target);

        for (auto _ : state)
            listener.paint (g);
    }
}

BENCHMARK (Drawing_PathImageClean)->Repetitions (repetitions)->ReportAggregatesOnly (true);
BENCHMARK (Drawing_PathImageMarked)->Repetitions (repetitions)->ReportAggregatesOnly (true);
BENCHMARK (Drawing_GetFontHit)->Repetitions (repetitions)->ReportAggregatesOnly (true);
BENCHMARK (Drawing_GetFontMiss)->Repetitions (repetitions)->ReportAggregatesOnly (true);
BENCHMARK (Drawing_PaintListenerPaint)->Repetitions (repetitions)->ReportAggregatesOnly (true);
