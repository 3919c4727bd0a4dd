// The harmony engine on the painting path: the diatonic chord list of a key and root, the
// first time it is asked for (cold: every chord type voiced and tested) and from its cache
// (warm), and the voicing of one chord into the in-memory note sink, as a chord slot's
// repaint does it, with the allocations it makes.
//
// Run: build/bench/zuvi_bench --benchmark_filter=Harmony   (medians over repetitions)

#include "bench/AllocationCounter.h"
#include "export/FileCreator_Memory.h"
#include "harmony/ChordGeneration.h"
#include "harmony/ChordNames.h"
#include "harmony/PitchNames.h"

#include <benchmark/benchmark.h>

namespace
{
    // The diatonic-list cache keeps one list per pair of pitch classes for the life of the
    // process, so a process has only 144 cold questions to ask. The warm case takes pair 0;
    // the cold case takes the next unused pair on every iteration.
    constexpr int numPairs = 144;
    constexpr int coldIterations = 28;
    constexpr int coldRepetitions = 5;
    static_assert (1 + coldIterations * coldRepetitions <= numPairs);

    int nextColdPair = 1;

    void BM_HarmonyDiatonicChordNames_Cold (benchmark::State& state)
    {
        for (auto _ : state)
        {
            const auto pair = nextColdPair++;

            if (pair >= numPairs)
            {
                state.SkipWithError ("no uncached key and root left in this process");
                break;
            }

            benchmark::DoNotOptimize (zuvi::getDiatonicChordNames (60 + pair / 12, 60 + pair % 12));
        }
    }

    void BM_HarmonyDiatonicChordNames_Warm (benchmark::State& state)
    {
        zuvi::getDiatonicChordNames (60, 60);

        for (auto _ : state)
            benchmark::DoNotOptimize (zuvi::getDiatonicChordNames (60, 60));
    }

    // One chord slot's voicing: empty the sink, voice the chord, as the chord state does.
    void voiceIntoSink (benchmark::State& state, const juce::String& chordType)
    {
        zuvi::ChordGeneratorType_2 generator;
        zuvi::FileCreator_Memory sink;
        AllocationCounter::reset();

        for (auto _ : state)
        {
            AllocationCounter::Scope counting;
            sink.clearNotes();
            benchmark::DoNotOptimize (zuvi::generateChord (chordType, generator, &sink, 60, 0.0f, 4.0f, 0.79f, 1));
        }

        state.counters["allocs_per_chord"] = (double) AllocationCounter::allocations() / (double) state.iterations();
    }

    // Reading a note name back, as the controls do for every chosen root and key.
    void BM_HarmonyParsePitchName (benchmark::State& state)
    {
        const juce::String name (juce::CharPointer_UTF8 ("D♭3"));

        for (auto _ : state)
            benchmark::DoNotOptimize (zuvi::parsePitchName (name));
    }

    void BM_HarmonyGenerateChord_FirstType (benchmark::State& state)
    {
        voiceIntoSink (state, "Maj");
    }

    void BM_HarmonyGenerateChord_LastType (benchmark::State& state)
    {
        voiceIntoSink (state, juce::String (juce::CharPointer_UTF8 ("m7Add13¯")));
    }
}

BENCHMARK (BM_HarmonyDiatonicChordNames_Cold)->Iterations (coldIterations)->Repetitions (coldRepetitions)
    ->ReportAggregatesOnly (true)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_HarmonyDiatonicChordNames_Warm)->Repetitions (5)->ReportAggregatesOnly (true);
BENCHMARK (BM_HarmonyGenerateChord_FirstType)->Repetitions (5)->ReportAggregatesOnly (true);
BENCHMARK (BM_HarmonyGenerateChord_LastType)->Repetitions (5)->ReportAggregatesOnly (true);
BENCHMARK (BM_HarmonyParsePitchName)->Repetitions (5)->ReportAggregatesOnly (true);
