// The chord state on the repaint path: voicing the current chord (getCurrentChordNotes) and the
// chord of one chord-button slot (getNotesFor), with the allocations each makes; and the export
// file as the drag-out writes it (writeExportFile), for a Standard MIDI File and a Studio One
// document, in a temporary folder. Writing goes to disk, so wall-clock time is what counts there.
//
// Run: build/bench/zuvi_bench --benchmark_filter=ChordState   (medians over repetitions)

#include "bench/AllocationCounter.h"
#include "tests/support/ExportTestSupport.h"
#include "harmony/ChordNames.h"
#include "harmony/PitchChordManager.h"

#include <benchmark/benchmark.h>

namespace
{
    void BM_ChordStateCurrentChordNotes (benchmark::State& state)
    {
        zuvi::PitchChordManager chord (nullptr);
        chord.setChordType ("m7");
        chord.setInversionName ("Inversion 1");
        AllocationCounter::reset();

        for (auto _ : state)
        {
            AllocationCounter::Scope counting;
            benchmark::DoNotOptimize (chord.getCurrentChordNotes (false));
        }

        state.counters["allocs_per_chord"] = (double) AllocationCounter::allocations() / (double) state.iterations();
    }

    // One chord-button slot after another, over the fifteen triads and sevenths of a column.
    void BM_ChordStateNotesFor (benchmark::State& state)
    {
        const zuvi::PitchChordManager chord (nullptr);
        const auto chordTypes = zuvi::getTriadAndSeventhNames();
        const juce::String inversion ("Inversion 1");
        int slot = 0;
        AllocationCounter::reset();

        for (auto _ : state)
        {
            AllocationCounter::Scope counting;
            benchmark::DoNotOptimize (chord.getNotesFor (60, chordTypes[slot], inversion, false));
            slot = (slot + 1) % chordTypes.size();
        }

        state.counters["allocs_per_chord"] = (double) AllocationCounter::allocations() / (double) state.iterations();
    }

    void writeExportFiles (benchmark::State& state, int exportFormat)
    {
        const zuvi::test::TemporaryFolder folder;

        zuvi::PitchChordManager chord (nullptr);
        chord.savePathGetter.setBaseFolders (folder.getChildFile ("common"), folder.getChildFile ("user"));
        chord.setExportFormat (exportFormat);
        chord.setInversionName ("Inversion 1");
        juce::File file;

        for (auto _ : state)
        {
            file = chord.writeExportFile();

            if (file == juce::File())
            {
                state.SkipWithError ("the export file could not be written");
                break;
            }
        }

        state.counters["file_bytes"] = (double) file.getSize();
    }

    void BM_ChordStateWriteExportFile_Midi (benchmark::State& state)
    {
        writeExportFiles (state, 1);
    }

    void BM_ChordStateWriteExportFile_StudioOne (benchmark::State& state)
    {
        writeExportFiles (state, 2);
    }
}

BENCHMARK (BM_ChordStateCurrentChordNotes)->Repetitions (5)->ReportAggregatesOnly (true);
BENCHMARK (BM_ChordStateNotesFor)->Repetitions (5)->ReportAggregatesOnly (true);
BENCHMARK (BM_ChordStateWriteExportFile_Midi)->UseRealTime()->Repetitions (9)->ReportAggregatesOnly (true)
    ->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ChordStateWriteExportFile_StudioOne)->UseRealTime()->Repetitions (9)->ReportAggregatesOnly (true)
    ->Unit (benchmark::kMicrosecond);
