// The Default panel's paint costs: a full repaint at the opening size (647 x 368) and at a
// larger window's size (1000 x 586), and a hover that changes the chord followed by the full
// repaint (the most a hover can cost: JUCE repaints only the slot, the chord-name selector and
// the pitch-name strip). A hover must feel immediate: a full repaint should stay well under
// one frame at 60 Hz (16 ms).
//
// The "FrameCopyYardstick" entries time JUCE alone copying one image of the panel's size: the
// floor that its software renderer sets for a full repaint on the machine at that moment (and,
// busy, what the machine then gives one thread of normal priority). The full repaints and the
// hover's repaint of what changed also run that copy after each iteration, outside their
// timing, and report "in_Y": their work over the copies, measured in the same moments.
//
// The "_Busy" variants run the same work while two other threads keep both cores busy, as a
// host playing a project does, and read wall time ("wall_ms"); the quiet ones read
// "process_cpu_ms", the whole process's CPU time per iteration.
//
// Run: build/bench/zuvi_bench --benchmark_filter=DefaultPanel   (reports medians over repetitions)

#include "editor/ZuviChordComponent_ButtonMode.h"
#include "editor/_zuviChord_ChordButton.h"
#include "editor/_zuviChord_CurrentChordNameButton.h"
#include "editor/_zuviChord_PitchNameButton.h"
#include "plugin/MidiMessageManager.h"

#include "bench/BenchLoad.h"

#include "tests/support/GuiTestSupport.h"

#include <benchmark/benchmark.h>

namespace
{
    constexpr int repetitions = 5;


    /** The panel at a given size in a parent of its size (as the window's top component holds
        it), painted whole onto an image of that size from the parent down, as the window's
        peer paints. */
    struct PanelOnImage
    {
        PanelOnImage (int width, int height)
            : target (juce::Image::ARGB, width, height, true)
        {
            parent.setSize (width, height);
            parent.addAndMakeVisible (*panel);
            panel->setBounds (parent.getLocalBounds());
            paint();   // sizes and fills the cached frames and fonts once, as the first paint does
        }

        void paint()
        {
            juce::Graphics g (target);
            parent.paintEntireComponent (g, true);
        }

        void paintClippedTo (const juce::RectangleList<int>& area)
        {
            juce::Graphics g (target);
            g.reduceClipRegion (area);
            parent.paintEntireComponent (g, true);
        }

        /** The mouse moves onto a slot of the second column, as JUCE tells the slot's entry. */
        void hover (int slot)
        {
            auto& comp = *panel->getChordControl2()->getSlot (slot);
            const auto centre = comp.getLocalBounds().getCentre().toFloat();
            comp.getInfo()->mouseEnter (zuvi::test::makeMouseEvent (comp, centre));
        }

        zuvi::MidiMessageManager midi;
        juce::Component parent;
        std::unique_ptr<zuvi::ZuviChordComponent_ButtonMode> panel { std::make_unique<zuvi::ZuviChordComponent_ButtonMode> (&midi) };
        juce::Image target;
    };

    void fullRepaint (benchmark::State& state, int width, int height, zuvi::bench::Clock clock)
    {
        PanelOnImage panel (width, height);
        const std::unique_ptr<zuvi::bench::BusyThreads> load (clock == zuvi::bench::Clock::wall
                                                                  ? new zuvi::bench::BusyThreads (zuvi::bench::busyThreadsForLoad)
                                                                  : nullptr);
        zuvi::bench::InYardsticks measured (state, clock, width, height);

        for (auto _ : state)
            measured.measure ([&]
                              { panel.paint(); });
    }

    using zuvi::bench::Clock;

    void DefaultPanel_FullRepaint_647x368 (benchmark::State& state) { fullRepaint (state, 647, 368, Clock::processCpu); }
    void DefaultPanel_FullRepaint_1000x586 (benchmark::State& state) { fullRepaint (state, 1000, 586, Clock::processCpu); }
    void DefaultPanel_FullRepaint_647x368_Busy (benchmark::State& state) { fullRepaint (state, 647, 368, Clock::wall); }
    void DefaultPanel_FullRepaint_1000x586_Busy (benchmark::State& state) { fullRepaint (state, 1000, 586, Clock::wall); }

    /** A yardstick, not our code: JUCE's software renderer copying one opaque (RGB) image of the
        panel's size onto the window's ARGB image, on this thread alone. The slots' cached frames
        cover the panel, so a full repaint copies about this many pixels the same way before it
        draws any text; and since no other thread takes part, the gap between wall and CPU time
        here is the machine's own (time the hypervisor gave to others).
    */
    void frameCopyYardstick (benchmark::State& state, int width, int height, bool busy)
    {
        zuvi::bench::FrameCopy yardstick (width, height);
        const std::unique_ptr<zuvi::bench::BusyThreads> load (busy ? new zuvi::bench::BusyThreads (zuvi::bench::busyThreadsForLoad)
                                                                   : nullptr);

        for (auto _ : state)
            yardstick.copy();
    }

    void DefaultPanel_FrameCopyYardstick_647x368 (benchmark::State& state) { frameCopyYardstick (state, 647, 368, false); }
    void DefaultPanel_FrameCopyYardstick_1000x586 (benchmark::State& state) { frameCopyYardstick (state, 1000, 586, false); }
    void DefaultPanel_FrameCopyYardstick_647x368_Busy (benchmark::State& state) { frameCopyYardstick (state, 647, 368, true); }

    void DefaultPanel_HoverChangesChordThenFullRepaint (benchmark::State& state)
    {
        PanelOnImage panel (647, 368);
        int slot = 0;

        for (auto _ : state)
        {
            slot = 1 - slot;     // "Maj" and "min" in turn: every hover changes the chord
            panel.hover (slot);
            panel.paint();
        }
    }

    /** What JUCE repaints after a hover that changes the chord: the window's image is painted
        from the panel's parent down, clipped to the areas that asked for a repaint, as the
        window's peer does. These are what the components asked for while the hover was
        handled, and the slots that the mouse left and entered (JUCE repaints those itself). */
    void DefaultPanel_HoverChangesChordThenRepaintOfWhatChanged (benchmark::State& state)
    {
        PanelOnImage panel (647, 368);
        auto& owner = *panel.panel;
        panel.parent.setVisible (true);   // a hidden component passes no repaint on
        auto* recorder = new zuvi::test::RepaintRecorder (panel.parent);
        panel.parent.setCachedComponentImage (recorder);   // the parent owns it
        zuvi::bench::InYardsticks measured (state, zuvi::bench::Clock::processCpu);

        const auto boundsInPanel = [&owner] (juce::Component& c)
        { return owner.getLocalArea (&c, c.getLocalBounds()); };

        int slot = 0;

        for (auto _ : state)
        {
            measured.measure ([&]
                              {
                recorder->asked.clear();
                slot = 1 - slot;
                panel.hover (slot);

                auto changed = recorder->asked;
                changed.add (boundsInPanel (*owner.getChordControl2()->getSlot (slot)));
                changed.add (boundsInPanel (*owner.getChordControl2()->getSlot (1 - slot)));

                panel.paintClippedTo (changed); });
        }
    }

    /** The pitch-name strip alone, repainted after a chord change and with the chord unchanged. */
    void DefaultPanel_StripRepaint (benchmark::State& state)
    {
        PanelOnImage panel (647, 368);
        auto& strip = *panel.panel->getPitchNameControl();
        juce::Image image (juce::Image::ARGB, strip.getWidth(), strip.getHeight(), true);
        const auto changeChord = state.range (0) != 0;
        int slot = 0;

        for (auto _ : state)
        {
            if (changeChord)
            {
                slot = 1 - slot;
                panel.hover (slot);
            }

            juce::Graphics g (image);
            strip.paintEntireComponent (g, true);
        }
    }

    void DefaultPanel_HoverOnly (benchmark::State& state)
    {
        PanelOnImage panel (647, 368);
        int slot = 0;

        for (auto _ : state)
        {
            slot = 1 - slot;
            panel.hover (slot);
        }
    }
}

BENCHMARK (DefaultPanel_FullRepaint_647x368)->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true);
BENCHMARK (DefaultPanel_FullRepaint_1000x586)->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true);
BENCHMARK (DefaultPanel_FullRepaint_647x368_Busy)->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true)->UseRealTime();
BENCHMARK (DefaultPanel_FullRepaint_1000x586_Busy)->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true)->UseRealTime();
BENCHMARK (DefaultPanel_FrameCopyYardstick_647x368)->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true);
BENCHMARK (DefaultPanel_FrameCopyYardstick_1000x586)->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true);
BENCHMARK (DefaultPanel_FrameCopyYardstick_647x368_Busy)->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true)->UseRealTime();
BENCHMARK (DefaultPanel_HoverChangesChordThenFullRepaint)->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true);
BENCHMARK (DefaultPanel_HoverChangesChordThenRepaintOfWhatChanged)->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true);
BENCHMARK (DefaultPanel_StripRepaint)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true);
BENCHMARK (DefaultPanel_HoverOnly)->Unit (benchmark::kMicrosecond)->Repetitions (repetitions)->ReportAggregatesOnly (true);
