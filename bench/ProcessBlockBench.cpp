// processBlock on the audio thread: the cost of an idle block, of a block that writes a queued
// three-note chord, of the blocks that carry an all-notes-off burst, of blocks in which 16 keys
// of the MIDI input start (or stop) their chords, of blocks in which the progression plays with
// the host's transport (with and without a slot change in the block) or waits for it (the host
// stopped), and the heap allocations made inside processBlock while doing so.
//
// Run: build/bench/zuvi_bench   (reports medians over repetitions, plus allocations per block)

#include "bench/AllocationCounter.h"
#include "plugin/ZuviChord2AudioProcessor.h"
#include "tests/support/ProgressionTestSupport.h"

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

    // The 2080-event burst and the block after it (the burst may take both); the time is that
    // of both blocks, and each block's own time is a counter. The first blocks grow the host's
    // MidiBuffer (counted once over all iterations); later blocks reuse its storage. With
    // hostEvents, the host's buffer holds that many events, spread over the block, before each
    // of the two blocks.
    void runAllNotesOff (benchmark::State& state, int hostEvents)
    {
        Fixture f;
        AllocationCounter::reset();
        int mostEventsInABlock = 0;
        double blockSeconds[2] = {};

        const auto runBlock = [&]
        {
            f.midi.clear();

            for (int i = 0; i < hostEvents; ++i)
                f.midi.addEvent (juce::MidiMessage::noteOn (10, 36, (juce::uint8) 90), i * blockSize / hostEvents);

            const auto start = std::chrono::steady_clock::now();
            {
                AllocationCounter::Scope counting;
                f.processor.processBlock (f.audio, f.midi);
            }
            const auto end = std::chrono::steady_clock::now();

            mostEventsInABlock = juce::jmax (mostEventsInABlock, f.midi.getNumEvents());
            return std::chrono::duration<double> (end - start).count();
        };

        for (auto _ : state)
        {
            f.processor.requestAllNotesOff();
            const auto first = runBlock();
            const auto second = runBlock();
            blockSeconds[0] += first;
            blockSeconds[1] += second;
            state.SetIterationTime (first + second);
        }

        const auto perIteration = benchmark::Counter::kAvgIterations;
        state.counters["first_block_us"] = benchmark::Counter (blockSeconds[0] * 1e6, perIteration);
        state.counters["second_block_us"] = benchmark::Counter (blockSeconds[1] * 1e6, perIteration);
        state.counters["most_events_in_a_block"] = mostEventsInABlock;
        state.counters["allocs_total"] = (double) AllocationCounter::allocations();
        reportAllocations (state, AllocationCounter::allocations(), AllocationCounter::frees());
    }

    // 16 keys on two channels, spread over the block: each plays a seventh chord of four notes
    // (the processor as the plug-in entry makes it, with its chord voicer); some chords share
    // notes. The press block and the release block are timed apart.
    void runSixteenKeys (benchmark::State& state, bool timeRelease)
    {
        std::unique_ptr<ZuviChord2AudioProcessor> processor (dynamic_cast<ZuviChord2AudioProcessor*> (createPluginFilter()));
        processor->setRateAndBufferSizeDetails (48000.0, blockSize);
        processor->prepareToPlay (48000.0, blockSize);

        auto kept = processor->getInstrumentState();
        kept.panels[0].chordType = "7";
        processor->setInstrumentState (kept, false);

        juce::AudioBuffer<float> audio (2, blockSize);
        juce::MidiBuffer press, release, midi;
        midi.ensureSize (4096);

        for (int i = 0; i < 16; ++i)
        {
            const auto channel = 1 + i % 2;
            const auto note = 48 + i * 2;
            press.addEvent (juce::MidiMessage::noteOn (channel, note, (juce::uint8) 100), i * blockSize / 16);
            release.addEvent (juce::MidiMessage::noteOff (channel, note), i * blockSize / 16);
        }

        AllocationCounter::reset();
        int eventsOut = 0;

        const auto runBlock = [&] (const juce::MidiBuffer& input, bool timed)
        {
            midi.clear();
            midi.addEvents (input, 0, -1, 0);

            const auto start = std::chrono::steady_clock::now();
            {
                AllocationCounter::Scope counting;
                processor->processBlock (audio, midi);
            }
            const auto end = std::chrono::steady_clock::now();

            if (timed)
            {
                state.SetIterationTime (std::chrono::duration<double> (end - start).count());
                eventsOut = midi.getNumEvents();
            }
        };

        for (auto _ : state)
        {
            runBlock (press, ! timeRelease);
            runBlock (release, timeRelease);
        }

        state.counters["events_out"] = eventsOut;
        reportAllocations (state, AllocationCounter::allocations(), AllocationCounter::frees());
    }

    // The progression with the host's transport: 16 slots of four-note chords, half a beat each,
    // at 120 BPM (a slot change every 12000 samples, so about one block in 23 has one). Blocks run
    // one after the other as the host plays; an iteration times the next block that has a slot
    // change in it (or, with `change` false, the next that has none), and the blocks between run
    // untimed.
    void runHostPlaying (benchmark::State& state, bool change)
    {
        Fixture f;
        zuvi::test::TestPlayHead head;
        head.playing = true;
        f.processor.setPlayHead (&head);
        f.processor.setProgressionTableMaker (&zuvi::test::ownNotesTable);

        auto kept = f.processor.getInstrumentState();

        for (int i = 0; i < zuvi::Progression::maxSlots; ++i)
            kept.progression.add (zuvi::test::slotOf ({ 48 + i, 52 + i, 55 + i, 58 + i }, 0.5));

        f.processor.setInstrumentState (kept, false);
        AllocationCounter::reset();
        int eventsOut = 0;

        for (auto _ : state)
        {
            for (;;)
            {
                const auto slot = f.processor.getProgressionPlayer().getSoundingSlot();
                f.midi.clear();
                const auto start = std::chrono::steady_clock::now();
                {
                    AllocationCounter::Scope counting;
                    f.processor.processBlock (f.audio, f.midi);
                }
                const auto end = std::chrono::steady_clock::now();
                *head.ppq += blockSize * head.bpm / 60.0 / 48000.0;

                if ((f.processor.getProgressionPlayer().getSoundingSlot() != slot) == change)
                {
                    state.SetIterationTime (std::chrono::duration<double> (end - start).count());
                    eventsOut = f.midi.getNumEvents();
                    break;
                }
            }
        }

        f.processor.setPlayHead (nullptr);
        state.counters["events_out"] = eventsOut;
        reportAllocations (state, AllocationCounter::allocations(), AllocationCounter::frees());
    }

    void BM_ProcessBlock_HostPlayingSlotChange (benchmark::State& state) { runHostPlaying (state, true); }
    void BM_ProcessBlock_HostPlayingNoSlotChange (benchmark::State& state) { runHostPlaying (state, false); }

    // The idle block of a host whose transport is stopped: a play head to read, a progression to
    // play once the host plays, nothing queued.
    void BM_ProcessBlock_HostStopped (benchmark::State& state)
    {
        Fixture f;
        zuvi::test::TestPlayHead head;
        f.processor.setPlayHead (&head);
        f.processor.setProgressionTableMaker (&zuvi::test::ownNotesTable);

        auto kept = f.processor.getInstrumentState();

        for (int i = 0; i < 4; ++i)
            kept.progression.add (zuvi::test::slotOf ({ 60 + i, 64 + i, 67 + i }, 4.0));

        f.processor.setInstrumentState (kept, false);
        AllocationCounter::reset();

        for (auto _ : state)
        {
            f.midi.clear();
            timeBlock (state, f);
            benchmark::DoNotOptimize (f.audio.getReadPointer (0));
        }

        f.processor.setPlayHead (nullptr);
        reportAllocations (state, AllocationCounter::allocations(), AllocationCounter::frees());
    }

    void BM_ProcessBlock_SixteenKeysPressed (benchmark::State& state) { runSixteenKeys (state, false); }
    void BM_ProcessBlock_SixteenKeysReleased (benchmark::State& state) { runSixteenKeys (state, true); }

    void BM_ProcessBlock_AllNotesOff (benchmark::State& state)              { runAllNotesOff (state, 0); }
    void BM_ProcessBlock_AllNotesOffAmongHostEvents (benchmark::State& state) { runAllNotesOff (state, 100); }
}

BENCHMARK (BM_ProcessBlock_EmptyQueue)->UseManualTime()->Repetitions (9)->ReportAggregatesOnly (true);
BENCHMARK (BM_ProcessBlock_ThreeNoteChord)->UseManualTime()->Repetitions (9)->ReportAggregatesOnly (true);
BENCHMARK (BM_ProcessBlock_SixteenKeysPressed)->UseManualTime()->Repetitions (9)->ReportAggregatesOnly (true);
BENCHMARK (BM_ProcessBlock_SixteenKeysReleased)->UseManualTime()->Repetitions (9)->ReportAggregatesOnly (true);
BENCHMARK (BM_ProcessBlock_HostPlayingSlotChange)->UseManualTime()->Repetitions (9)->ReportAggregatesOnly (true);
BENCHMARK (BM_ProcessBlock_HostPlayingNoSlotChange)->UseManualTime()->Repetitions (9)->ReportAggregatesOnly (true);
BENCHMARK (BM_ProcessBlock_HostStopped)->UseManualTime()->Repetitions (9)->ReportAggregatesOnly (true);
BENCHMARK (BM_ProcessBlock_AllNotesOff)->UseManualTime()->Repetitions (9)->ReportAggregatesOnly (true);
BENCHMARK (BM_ProcessBlock_AllNotesOffAmongHostEvents)->UseManualTime()->Repetitions (9)->ReportAggregatesOnly (true);
