// The analysis panels' paint costs: a full repaint of each panel at the opening size
// (647 x 368) with a chord on its keyboards, the keyboard alone with its overlay (C major with
// the octave below, "Inversion 3": marks, a fifth bracket, two third bands, an octave bracket
// and the name box), and one wheel step on the keyboard with the redraw it causes, both as the
// work itself and through the key's wheel handler, as the user's wheel runs it.
//
// Run: build/bench/zuvi_bench --benchmark_filter=Analysis   (reports medians over repetitions)

#include "editor/ZuviChordComponent_Analysis.h"
#include "editor/ZuviChordComponent_AnalysisDouble.h"
#include "editor/_zuviChord_ChordButton.h"
#include "editor/_zuviChord_PitchNameAnalysisButton.h"
#include "plugin/MidiMessageManager.h"

#include "tests/support/GuiTestSupport.h"

#include <benchmark/benchmark.h>

namespace
{
    constexpr int repetitions = 5;

    using AnalysisKeyboard = zuvi::ZuviChordComponent_Base::_zuviChord_PitchNameAnalysisButton;


    /** An analysis panel at the opening size showing C major with the octave below, with a
        snapshot of it in "Analysis Mode 2". */
    template <typename Panel>
    struct AnalysisPanelOnImage
    {
        AnalysisPanelOnImage()
            : target (juce::Image::ARGB, 647, 368, true)
        {
            panel->setSize (647, 368);
            panel->setInversionName ("Inversion 3");
            panel->takeSnapshot();
            panel->chordNameChanged (panel->getChordControl2());

            // 45 to 68: the octave 48-60 is in the window.
            for (int i = 0; i < 12; ++i)
                keyboard().stepIndex (-1);

            panel->updateNotesDisplay();
            paintPanel();   // sizes and fills the cached frames and fonts once
        }

        AnalysisKeyboard& keyboard()     { return panel->getAnalysisKeyboard(); }

        void paintPanel()
        {
            juce::Graphics g (target);
            panel->paintEntireComponent (g, true);
        }

        void paintKeyboard()
        {
            auto& board = keyboard();

            if (keyboardImage.getWidth() != board.getWidth() || keyboardImage.getHeight() != board.getHeight())
                keyboardImage = juce::Image (juce::Image::ARGB, board.getWidth(), board.getHeight(), true);

            juce::Graphics g (keyboardImage);
            board.paintEntireComponent (g, true);
        }

        zuvi::MidiMessageManager midi;
        std::unique_ptr<Panel> panel { std::make_unique<Panel> (&midi) };
        juce::Image target, keyboardImage;
    };

    struct Mode1  : public zuvi::ZuviChordComponent_Analysis
    {
        explicit Mode1 (zuvi::MidiMessageManager* m) : zuvi::ZuviChordComponent_Analysis (m, numRows) {}
    };

    using Mode2 = zuvi::ZuviChordComponent_AnalysisDouble;

    template <typename Panel>
    void fullRepaint (benchmark::State& state)
    {
        AnalysisPanelOnImage<Panel> panel;

        for (auto _ : state)
            panel.paintPanel();
    }

    void Analysis_Mode1_FullRepaint_647x368 (benchmark::State& state)   { fullRepaint<Mode1> (state); }
    void Analysis_Mode2_FullRepaint_647x368 (benchmark::State& state)   { fullRepaint<Mode2> (state); }

    void Analysis_KeyboardWithOverlay (benchmark::State& state)
    {
        AnalysisPanelOnImage<Mode1> panel;

        for (auto _ : state)
            panel.paintKeyboard();
    }

    /** What a wheel notch does, on the calling thread: scroll one key, lay the chord on the keys
        again, redraw the keyboard. Up and down in turn, so the window stays put. */
    void Analysis_WheelStepThenKeyboardRepaint (benchmark::State& state)
    {
        AnalysisPanelOnImage<Mode1> panel;
        int step = 1;

        for (auto _ : state)
        {
            step = -step;
            panel.keyboard().stepIndex (step);
            panel.panel->updateNotesDisplay();
            panel.paintKeyboard();
        }
    }

    /** The same notch delivered to a key's wheel handler, which runs inside the callback. */
    void Analysis_WheelThroughHandlerThenKeyboardRepaint (benchmark::State& state)
    {
        AnalysisPanelOnImage<Mode1> panel;
        auto& board = panel.keyboard();
        float deltaY = 1.0f;

        for (auto _ : state)
        {
            deltaY = -deltaY;
            auto& slot = *board.getSlot (3);
            auto* entry = slot.getInfo();
            const auto centre = slot.getLocalBounds().getCentre().toFloat();
            const auto event = zuvi::test::makeMouseEvent (slot, centre);
            entry->mouseWheelMove (event, juce::MouseWheelDetails { 0.0f, deltaY, false, false, false });

            panel.paintKeyboard();
        }
    }
}

BENCHMARK (Analysis_Mode1_FullRepaint_647x368)->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true);
BENCHMARK (Analysis_Mode2_FullRepaint_647x368)->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true);
BENCHMARK (Analysis_KeyboardWithOverlay)->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true);
BENCHMARK (Analysis_WheelStepThenKeyboardRepaint)->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true);
BENCHMARK (Analysis_WheelThroughHandlerThenKeyboardRepaint)->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true);
