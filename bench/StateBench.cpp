// Saving and restoring what the instance keeps for the musician, as a host does when it saves
// or opens a project: getStateInformation and setStateInformation with every panel set, columns,
// snapshot and circle included (message thread; nothing of it touches processBlock).
//
// Run: build/bench/zuvi_bench --benchmark_filter=State

#include "plugin/ZuviChord2AudioProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
/** A state as a busy session leaves it: every panel changed, every column filtered. */
zuvi::InstrumentState busySessionState()
{
    zuvi::InstrumentState state;
    state.mode = 1;
    state.width = 900;
    state.height = 556;

    for (auto& panel : state.panels)
    {
        panel.mainKey = 67;
        panel.chordRoot = 62;
        panel.chordType = "m7";
        panel.octaveOffset = 1;
        panel.velocity = 90;
        panel.midiChannel = 3;
        panel.inversion = 2;
        panel.hasSnapshot = true;
        panel.circleRotation = 5;
        panel.circleStyleSteps = 7;

        for (auto& column : panel.columns)
        {
            column.stored = true;
            column.chordTypes = { "Maj", "min", "aug", "dim", "sus4", "7", "m7", "7sus4", "add9", "madd9" };
            column.scrollIndex = 3;
        }
    }

    return state;
}

void BM_State_Save (benchmark::State& state)
{
    ZuviChord2AudioProcessor processor;
    processor.setInstrumentState (busySessionState(), false);
    juce::MemoryBlock block;

    for (auto _ : state)
    {
        processor.getStateInformation (block);
        benchmark::DoNotOptimize (block.getData());
    }

    state.counters["bytes"] = (double) block.getSize();
}

void BM_State_Load (benchmark::State& state)
{
    ZuviChord2AudioProcessor source;
    source.setInstrumentState (busySessionState(), false);
    juce::MemoryBlock block;
    source.getStateInformation (block);

    ZuviChord2AudioProcessor processor;

    for (auto _ : state)
        processor.setStateInformation (block.getData(), (int) block.getSize());

    // The restore notifications pile up without a message loop here; they are coalesced.
    state.counters["bytes"] = (double) block.getSize();
}
}

// What every hover over a chord button costs the processor: the window stores a state whose
// current chord changed, and the processor works out again what the MIDI input's 128 keys play.
void BM_State_CurrentChordChangeWithKeyTable (benchmark::State& state)
{
    std::unique_ptr<ZuviChord2AudioProcessor> processor (dynamic_cast<ZuviChord2AudioProcessor*> (createPluginFilter()));
    auto shown = busySessionState();
    const char* const chords[] { "m7", "7" };
    int i = 0;

    for (auto _ : state)
    {
        shown.panels[1].chordType = chords[++i % 2];
        processor->setInstrumentState (shown, true);
    }
}

BENCHMARK (BM_State_CurrentChordChangeWithKeyTable)->Unit (benchmark::kMicrosecond)->Repetitions (9)->ReportAggregatesOnly (true);
BENCHMARK (BM_State_Save)->Unit (benchmark::kMicrosecond)->Repetitions (9)->ReportAggregatesOnly (true);
BENCHMARK (BM_State_Load)->Unit (benchmark::kMicrosecond)->Repetitions (9)->ReportAggregatesOnly (true);
