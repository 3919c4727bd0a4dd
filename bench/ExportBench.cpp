// Writing the current chord as a file, as the drag-out does: clear the writer, voice a
// three-note chord into it, write the file into a temporary folder (replacing the previous one).
// Both writers flush the file to disk, so wall-clock time is what counts here.
//
// Run: build/bench/zuvi_bench --benchmark_filter=Export   (reports medians over repetitions)

#include "export/FileCreator_Midi.h"
#include "export/FileCreator_StudioOne.h"

#include "tests/support/ExportTestSupport.h"

#include <benchmark/benchmark.h>

namespace
{
    void writeChord (benchmark::State& state, zuvi::FileCreator_Base& writer, const juce::String& fileName)
    {
        const zuvi::test::TemporaryFolder folder;
        const auto file = folder.getChildFile (fileName);

        for (auto _ : state)
        {
            writer.clearNotes();

            for (auto note : { 60, 64, 67 })
                writer.addNote (note, 0.0f, 4.0f, 0.79f, 1);

            if (! writer.writeToFile (file))
            {
                state.SkipWithError ("the chord file could not be written");
                break;
            }
        }

        state.counters["file_bytes"] = (double) file.getSize();
    }

    void BM_ExportWriteMidiFile (benchmark::State& state)
    {
        zuvi::FileCreator_Midi writer;
        writeChord (state, writer, "CMaj.mid");
    }

    void BM_ExportWriteStudioOneFile (benchmark::State& state)
    {
        zuvi::FileCreator_StudioOne writer;
        writeChord (state, writer, "CMaj.music");
    }
}

BENCHMARK (BM_ExportWriteMidiFile)->UseRealTime()->Repetitions (9)->ReportAggregatesOnly (true)
    ->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ExportWriteStudioOneFile)->UseRealTime()->Repetitions (9)->ReportAggregatesOnly (true)
    ->Unit (benchmark::kMicrosecond);
