#pragma once

// Helpers shared by the paint benchmarks: a load that keeps every core busy, as a host playing
// a project does; the process's CPU time, which counts every thread's work, the benchmark
// thread's and JUCE's; and the frame-copy yardstick, measured in the same moments as the work
// it is compared with.

#include <juce_graphics/juce_graphics.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

namespace zuvi::bench
{

/** Threads of normal priority that spin until the object goes. */
class BusyThreads
{
public:
    explicit BusyThreads (int numThreads)
    {
        for (int i = 0; i < numThreads; ++i)
            threads.emplace_back ([this]
            {
                volatile unsigned long sink = 0;

                while (! stop.load (std::memory_order_relaxed))
                    for (int n = 0; n < 1000; ++n)
                        sink = sink + (unsigned long) n;
            });
    }

    ~BusyThreads()
    {
        stop = true;

        for (auto& t : threads)
            t.join();
    }

private:
    std::atomic<bool> stop { false };
    std::vector<std::thread> threads;
};

/** Two busy threads: both cores of the machines this runs on are taken by other work. */
constexpr int busyThreadsForLoad = 2;

inline double processCpuSeconds()
{
    timespec ts {};
    clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &ts);
    return (double) ts.tv_sec + (double) ts.tv_nsec * 1.0e-9;
}

/** The frame-copy yardstick: JUCE's software renderer copying one opaque (RGB) image of a
    panel's size onto an ARGB image of that size, on the calling thread. Every paint target is
    read in units of this copy, measured in the same run, since neither wall nor CPU time
    carries from one machine to another. */
class FrameCopy
{
public:
    FrameCopy (int width, int height)
        : frames (juce::Image::RGB, width, height, false),
          target (juce::Image::ARGB, width, height, true)
    {
        frames.clear (frames.getBounds(), juce::Colours::lightgrey);
    }

    void copy()
    {
        juce::Graphics g (target);
        g.drawImageAt (frames, 0, 0);
    }

private:
    juce::Image frames, target;
};

/** The clock a benchmark reads its work with: the whole process's CPU time (quiet runs: every
    thread of the process counts, other programs' time does not), or wall time (runs under a
    load, where what matters is how long the musician waits). */
enum class Clock
{
    processCpu,
    wall
};

inline double secondsOn (Clock clock)
{
    if (clock == Clock::processCpu)
        return processCpuSeconds();

    return std::chrono::duration<double> (std::chrono::steady_clock::now().time_since_epoch()).count();
}

/** Measures a benchmark's work against the yardstick in the same moments: after each timed
    piece of work, one yardstick copy of the given size is timed on the same clock, outside the
    benchmark's own timing. The machine's speed drifts between runs and within one (the
    yardstick alone moved by 40 % from run to run here), so the ratio of sums over the same
    iterations is the figure to read.

    Each of the two runs right after the other, so neither finds its pixels in the caches: both
    are slower than in a loop of their own (here the copy took 0.20 ms between full repaints
    against 0.175 ms in its own benchmark of the same run), as a window's paint is after the
    host's own work.

    Adds the counters "process_cpu_ms" or "wall_ms" (the work per iteration on the clock),
    "Y_ms" (the yardstick per iteration on the same clock) and "in_Y" (the work over the
    yardstick, summed over the same iterations). */
class InYardsticks
{
public:
    InYardsticks (benchmark::State& s, Clock c, int width = 647, int height = 368)
        : state (s), clock (c), yardstick (width, height)
    {
        yardstick.copy();   // the images' first touch is not the copy being measured
    }

    ~InYardsticks()
    {
        if (yardstickSeconds > 0.0)
        {
            state.counters[clock == Clock::processCpu ? "process_cpu_ms" : "wall_ms"] = benchmark::Counter (workSeconds * 1000.0, benchmark::Counter::kAvgIterations);
            state.counters["in_Y"] = workSeconds / yardstickSeconds;
            state.counters["Y_ms"] = benchmark::Counter (yardstickSeconds * 1000.0, benchmark::Counter::kAvgIterations);
        }
    }

    /** Runs `work` timed on the clock, then one yardstick copy with the benchmark's own timing
        paused. */
    template <typename Work>
    void measure (Work&& work)
    {
        const auto start = secondsOn (clock);
        work();
        workSeconds += secondsOn (clock) - start;

        state.PauseTiming();
        const auto yardstickStart = secondsOn (clock);
        yardstick.copy();
        yardstickSeconds += secondsOn (clock) - yardstickStart;
        state.ResumeTiming();
    }

private:
    benchmark::State& state;
    Clock clock;
    FrameCopy yardstick;
    double workSeconds = 0.0, yardstickSeconds = 0.0;
};

} // namespace zuvi::bench
