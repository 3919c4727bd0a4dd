// processBlock on the audio thread: the cost of an idle block and of a block that writes a
// queued three-note chord, and the heap allocations made inside processBlock while doing so.
//
// Run: build/bench/zuvi_bench   (reports medians over repetitions, plus allocations per block)

#include "AllocationCounter.h"
#include "plugin/ZuviChord2AudioProcessor.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
    constexpr int blockSize = 512;

    struct Fixture
    {
        Fixture()
        {
            processor.setRateAndBufferSizeDetails (48000.0, blockSize);
            processor.prepareToPlay (48000.0, blockSize);
            midi.ensureSize (4096);
        }

        ZuviChord2AudioProcessor processor;
        juce::AudioBuffer<float> audio { 2, blockSize };
        juce::MidiBuffer midi;
    };

    void queueChord (zuvi::MidiMessageManager& manager)
    {
        for (auto note : { 60, 64, 67 })
            manager.addMessage (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100));
    }

    // Times only processBlock (manual time), with allocations counted inside it.
    void timeBlock (benchmark::State& state, Fixture& f)
    {
        const auto start = std::chrono::steady_clock::now();
        {
            AllocationCounter::Scope counting;
            f.processor.processBlock (f.audio, f.midi);
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime (std::chrono::duration<double> (end - start).count());
    }

    void reportAllocations (benchmark::State& state, std::size_t allocations, std::size_t frees)
    {
        const auto blocks = (double) state.iterations();
        state.counters["allocs_per_block"] = (double) allocations / blocks;
        state.counters["frees_per_block"] = (double) frees / blocks;
    }

    void BM_ProcessBlock_EmptyQueue (benchmark::State& state)
    {
        Fixture f;
        AllocationCounter::reset();

        for (auto _ : state)
        {
            f.midi.clear();
            timeBlock (state, f);
            benchmark::DoNotOptimize (f.audio.getReadPointer (0));
        }

        reportAllocations (state, AllocationCounter::allocations(), AllocationCounter::frees());
    }

    void BM_ProcessBlock_ThreeNoteChord (benchmark::State& state)
    {
        Fixture f;
        AllocationCounter::reset();

        for (auto _ : state)
        {
            f.midi.clear();
            queueChord (f.processor);   // producer side, outside the counted scope
            timeBlock (state, f);
            benchmark::DoNotOptimize (f.midi.getNumEvents());
        }

        reportAllocations (state, AllocationCounter::allocations(), AllocationCounter::frees());
    }

    // The 2080-event burst: the first block grows the host's MidiBuffer (counted once over all
    // iterations); later blocks reuse its storage.
    void BM_ProcessBlock_AllNotesOff (benchmark::State& state)
    {
        Fixture f;
        AllocationCounter::reset();

        for (auto _ : state)
        {
            f.midi.clear();
            f.processor.requestAllNotesOff();
            timeBlock (state, f);
            benchmark::DoNotOptimize (f.midi.getNumEvents());
        }

        state.counters["allocs_total"] = (double) AllocationCounter::allocations();
        reportAllocations (state, AllocationCounter::allocations(), AllocationCounter::frees());
    }
}

BENCHMARK (BM_ProcessBlock_EmptyQueue)->UseManualTime()->Repetitions (9)->ReportAggregatesOnly (true);
BENCHMARK (BM_ProcessBlock_ThreeNoteChord)->UseManualTime()->Repetitions (9)->ReportAggregatesOnly (true);
BENCHMARK (BM_ProcessBlock_AllNotesOff)->UseManualTime()->Repetitions (9)->ReportAggregatesOnly (true);
