#pragma once

// Helpers shared by the paint benchmarks: a load that keeps every core busy, as a host playing
// a project does, and the process's CPU time, which counts the paint worker's drawing as well
// as the benchmark thread's own.

#include <benchmark/benchmark.h>

#include <atomic>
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

/** Adds the counter "process_cpu_ms": the whole process's CPU time per iteration, measured
    over the timed loop (pause timing around untimed work that should not count: it is not
    excluded here). */
class ProcessCpuCounter
{
public:
    explicit ProcessCpuCounter (benchmark::State& s) : state (s) {}

    void start()    { startSeconds = processCpuSeconds(); }

    void finish()
    {
        state.counters["process_cpu_ms"] = benchmark::Counter ((processCpuSeconds() - startSeconds) * 1000.0,
                                                               benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& state;
    double startSeconds = 0.0;
};

} // namespace zuvi::bench
