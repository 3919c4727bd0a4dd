// Naming held notes: the chord detector reading sets of 3, 6 and 10 held notes (detection alone,
// as the audio thread may run it, with the allocations it makes) and turning them into the
// name shown in the window (detection and naming, as the message thread does it). The target:
// at most 5 µs to name a set of up to 10 notes, with every chord type the detector reads (the 45
// the instrument voices and those read for naming only).
//
// Each iteration names a batch of different voicings; "sec_per_set" is the time of one set
// (printed with an SI prefix: 1.2u is 1.2 µs).
// The naming cases also run the frame-copy yardstick (647 x 368, see DefaultPanelBench) after
// each batch, outside their timing, and report "in_Y": a batch's process CPU time over the
// copies of the same moments, and "set_in_Y": one set's share of it.
//
// Run: build/bench/zuvi_bench --benchmark_filter=ChordDetector   (medians over repetitions)

#include "bench/AllocationCounter.h"
#include "bench/BenchLoad.h"
#include "harmony/ChordDetector.h"
#include "harmony/PitchNames.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int repetitions = 5;

/** Voicings of the given size: chords, slash chords and clusters on every root, spread
        over the keyboard and handed over in no particular order, so that every kind of
        reading is met. */
std::vector<std::vector<int>> voicingsOfSize (int size)
{
    // Intervals above a bass; a voicing takes the first `size`, an octave higher each
    // time the list is used up.
    const std::vector<std::vector<int>> shapes {
        { 0, 4, 7, 10, 14, 19 },   // a dominant ninth, spread
        { 0, 7, 15, 22, 26, 29 },   // a minor eleventh
        { 0, 14, 16, 19, 26, 28 },   // a slash bass under a major triad
        { 0, 1, 2, 3, 5, 6 },   // a cluster that is no chord
        { 0, 8, 16, 24, 28, 32 },   // augmented, doubled
        { 0, 9, 15, 19, 24, 31 },   // a minor seventh with a flat fifth, spread
        { 0, 10, 16, 21, 26, 31 },   // a thirteenth with its ninth, spread
        { 0, 3, 6, 9, 12, 15 },   // a diminished seventh, doubled
        { 0, 16, 19, 22, 27, 28 },   // a seventh with a raised ninth
    };

    std::vector<std::vector<int>> voicings;

    for (int root = 0; root < 12; ++root)
    {
        for (const auto& shape : shapes)
        {
            std::vector<int> notes;

            for (int i = 0; i < size; ++i)
                notes.push_back (28 + root + shape[(size_t) i % shape.size()] + 12 * (i / (int) shape.size()));

            // Handed over high notes first, as keys are often pressed.
            voicings.emplace_back (notes.rbegin(), notes.rend());
        }
    }

    return voicings;
}

void detectOnly (benchmark::State& state)
{
    const auto voicings = voicingsOfSize ((int) state.range (0));
    AllocationCounter::reset();
    int kinds = 0;

    for (auto _ : state)
    {
        AllocationCounter::Scope counting;

        for (const auto& notes : voicings)
        {
            const auto reading = zuvi::ChordDetector::detect (notes.data(), (int) notes.size());
            kinds += (int) reading.kind;
            benchmark::DoNotOptimize (reading);
        }
    }

    benchmark::DoNotOptimize (kinds);
    const auto sets = (double) state.iterations() * (double) voicings.size();
    state.counters["sec_per_set"] = benchmark::Counter (sets, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_set"] = (double) AllocationCounter::allocations() / sets;
}

void detectAndName (benchmark::State& state)
{
    const auto voicings = voicingsOfSize ((int) state.range (0));
    const auto chordLanguage = zuvi::chordTextLanguage.load();
    const auto pitchLanguage = zuvi::pitchTextLanguage.load();
    zuvi::chordTextLanguage = 1;
    zuvi::pitchTextLanguage = 1;

    const auto nameEverySet = [&voicings]
    {
        for (const auto& notes : voicings)
            benchmark::DoNotOptimize (zuvi::ChordDetector::nameNotes (notes.data(), (int) notes.size(), 60));
    };

    {
        zuvi::bench::InYardsticks measured (state, zuvi::bench::Clock::processCpu);

        for (auto _ : state)
            measured.measure (nameEverySet);
    }

    const auto sets = (double) state.iterations() * (double) voicings.size();
    state.counters["sec_per_set"] = benchmark::Counter (sets, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);

    if (state.counters.count ("in_Y") != 0)
        state.counters["set_in_Y"] = state.counters["in_Y"].value / (double) voicings.size();

    zuvi::chordTextLanguage = chordLanguage;
    zuvi::pitchTextLanguage = pitchLanguage;
}

void BM_ChordDetectorDetect (benchmark::State& state) { detectOnly (state); }
void BM_ChordDetectorName (benchmark::State& state) { detectAndName (state); }
}

BENCHMARK (BM_ChordDetectorDetect)->Arg (3)->Arg (6)->Arg (10)->Repetitions (repetitions)->ReportAggregatesOnly (true)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ChordDetectorName)->Arg (3)->Arg (6)->Arg (10)->Repetitions (repetitions)->ReportAggregatesOnly (true)->Unit (benchmark::kMicrosecond);
