// What the message thread does for a progression each time it changes: work out what every slot
// sounds (voice leading on or off) and fill the audio thread's table, name the slots, and write
// the drag file. None of it runs on the audio thread; the counts show what each step allocates.
//
// Run: build/bench/zuvi_bench --benchmark_filter=Progression

#include "AllocationCounter.h"

#include "harmony/PitchChordManager.h"
#include "harmony/ProgressionExport.h"
#include "harmony/ProgressionVoicer.h"
#include "tests/support/ExportTestSupport.h"

#include <benchmark/benchmark.h>

namespace
{
/** A full row of seventh chords, a ii - V - I - vi cycle around the keys, from a panel. */
zuvi::Progression fullRow (bool voiceLeading)
{
    const char* const types[] { "m7", "7", "△7", "m7" };
    const int steps[] { 2, 7, 0, 9 };

    zuvi::Progression progression;
    progression.voiceLeading = voiceLeading;
    zuvi::PitchChordManager panel (nullptr);

    for (int i = 0; i < zuvi::Progression::maxSlots; ++i)
    {
        panel.chordRoot = 60 + (steps[i % 4] + 5 * (i / 4)) % 12;
        panel.setChordType (juce::String (juce::CharPointer_UTF8 (types[i % 4])));
        progression.add (zuvi::ProgressionVoicer::slotFromChordState (panel));
    }

    return progression;
}

void BM_Progression_MakeTable (benchmark::State& state)
{
    const auto progression = fullRow (state.range (0) != 0);
    zuvi::ProgressionTable table;
    double tables = 0;
    AllocationCounter::reset();

    for (auto _ : state)
    {
        AllocationCounter::Scope counting;
        zuvi::ProgressionVoicer::makeTable (progression, table);
        benchmark::DoNotOptimize (table.numSlots);
        ++tables;
    }

    state.counters["allocs_per_table"] = (double) AllocationCounter::allocations() / tables;
}

void BM_Progression_SlotNames (benchmark::State& state)
{
    const auto progression = fullRow (true);
    double rows = 0;
    AllocationCounter::reset();

    for (auto _ : state)
    {
        AllocationCounter::Scope counting;
        benchmark::DoNotOptimize (zuvi::ProgressionVoicer::slotNames (progression).size());
        ++rows;
    }

    state.counters["allocs_per_row"] = (double) AllocationCounter::allocations() / rows;
}

void BM_Progression_WriteDragFile (benchmark::State& state)
{
    const auto progression = fullRow (true);
    const zuvi::test::TemporaryFolder folder;
    zuvi::SaveFilePathGetter folders;
    folders.setBaseFolders (folder.getChildFile ("common"), folder.getChildFile ("user"));

    for (auto _ : state)
    {
        zuvi::ProgressionFileResult result {};
        benchmark::DoNotOptimize (zuvi::writeProgressionFile (progression, (int) state.range (0), folders, {}, result));
    }
}
}

BENCHMARK (BM_Progression_MakeTable)->Arg (0)->Arg (1)->ArgName ("voiceLeading");
BENCHMARK (BM_Progression_SlotNames);
BENCHMARK (BM_Progression_WriteDragFile)->Arg (1)->Arg (2)->ArgName ("format");
