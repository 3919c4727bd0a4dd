// The circle of fifths' paint costs. The ring itself is a cached image, so a repaint costs one
// blit plus the twelve entries' labels and outlines (drawn through their paint hooks) and the
// key in the middle:
//   - a repaint of the circle as the panel shows it at its opening size (149 x 143), and of a
//     large circle (400 x 400);
//   - a hover that moves to another segment, then the repaint;
//   - one wheel step on the ring (the key changes everywhere in the panel), then the repaint;
//   - repainting the cached ring image itself, which only a style change or a resize does;
//   - a full repaint of the whole circle-of-fifths panel at 647 x 368.
//
// Run: build/bench/zuvi_bench --benchmark_filter=Circle   (reports medians over repetitions)

#include "editor/ZuviChordComponent_CircleOfFifth.h"
#include "editor/_zuviChord_CircleOfFifth.h"
#include "plugin/MidiMessageManager.h"

#include "bench/BenchLoad.h"

#include "tests/support/GuiTestSupport.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
    constexpr int repetitions = 5;

    using CircleOfFifth = zuvi::ZuviChordComponent_Base::_zuviChord_CircleOfFifth;


    /** The circle-of-fifths panel at its opening size, with its circle painted onto an image. */
    struct CircleOnImage
    {
        explicit CircleOnImage (juce::Rectangle<int> circleBounds = {})
        {
            panel->setSize (647, 368);

            if (! circleBounds.isEmpty())
                circle().setBounds (circleBounds);

            target = juce::Image (juce::Image::ARGB, circle().getWidth(), circle().getHeight(), true);
            paint();   // fills the cached ring and the fonts once, as the first paint does
        }

        CircleOfFifth& circle()      { return *panel->getCircleControl(); }

        void paint()
        {
            juce::Graphics g (target);
            circle().paintEntireComponent (g, true);
        }

        /** The event at an angle (degrees, 0 up, clockwise) on the outer band. */
        juce::MouseEvent eventOnRing (float degrees)
        {
            const auto a = juce::degreesToRadians (degrees);
            const auto centre = circle().getLocalBounds().toFloat().getCentre();
            const auto r = 0.85f * circle().outerRadius;
            const juce::Point<float> p (centre.x + r * std::sin (a), centre.y - r * std::cos (a));
            return zuvi::test::makeMouseEvent (circle(), p);
        }

        zuvi::MidiMessageManager midi;
        std::unique_ptr<zuvi::ZuviChordComponent_CircleOfFifth> panel {
            std::make_unique<zuvi::ZuviChordComponent_CircleOfFifth> (&midi) };
        juce::Image target;
    };

    void Circle_Repaint_InPanel (benchmark::State& state)
    {
        CircleOnImage circle;

        for (auto _ : state)
            circle.paint();
    }

    void Circle_Repaint_400x400 (benchmark::State& state)
    {
        CircleOnImage circle ({ 0, 0, 400, 400 });

        for (auto _ : state)
            circle.paint();
    }

    void Circle_HoverOtherSegmentThenRepaint (benchmark::State& state)
    {
        CircleOnImage circle;
        const juce::MouseEvent moves[] = { circle.eventOnRing (30.0f), circle.eventOnRing (60.0f) };
        int next = 0;

        for (auto _ : state)
        {
            circle.circle().mouseMove (moves[next]);
            next = 1 - next;
            circle.paint();
        }
    }

    void Circle_WheelStepThenRepaint (benchmark::State& state)
    {
        CircleOnImage circle;
        const auto event = circle.eventOnRing (100.0f);
        float deltaY = 0.5f;

        for (auto _ : state)
        {
            deltaY = -deltaY;   // back and forth between two keys
            circle.circle().mouseWheelMove (event, { 0.0f, deltaY, false, false, false });
            circle.paint();
        }
    }

    void Circle_RedrawRingImage (benchmark::State& state)
    {
        CircleOnImage circle;

        for (auto _ : state)
            circle.circle().redrawImage();
    }

    /** The panel painted from a parent of its size down, as the window's peer paints it. */
    void CirclePanel_FullRepaint_647x368 (benchmark::State& state)
    {
        CircleOnImage circle;
        juce::Component parent;
        parent.setSize (647, 368);
        parent.addAndMakeVisible (*circle.panel);
        juce::Image target (juce::Image::ARGB, 647, 368, true);
        zuvi::bench::InYardsticks measured (state, zuvi::bench::Clock::processCpu);

        for (auto _ : state)
        {
            measured.measure ([&]
                              {
                juce::Graphics g (target);
                parent.paintEntireComponent (g, true); });
        }
    }
}

BENCHMARK (Circle_Repaint_InPanel)->Repetitions (repetitions)->ReportAggregatesOnly (true)->Unit (benchmark::kMicrosecond);
BENCHMARK (Circle_Repaint_400x400)->Repetitions (repetitions)->ReportAggregatesOnly (true)->Unit (benchmark::kMicrosecond);
BENCHMARK (Circle_HoverOtherSegmentThenRepaint)->Repetitions (repetitions)->ReportAggregatesOnly (true)->Unit (benchmark::kMicrosecond);
BENCHMARK (Circle_WheelStepThenRepaint)->Repetitions (repetitions)->ReportAggregatesOnly (true)->Unit (benchmark::kMicrosecond);
BENCHMARK (Circle_RedrawRingImage)->Repetitions (repetitions)->ReportAggregatesOnly (true)->Unit (benchmark::kMicrosecond);
BENCHMARK (CirclePanel_FullRepaint_647x368)->Repetitions (repetitions)->ReportAggregatesOnly (true)->Unit (benchmark::kMicrosecond);
