#include <benchmark/benchmark.h>

// Every bench/*.cpp registers its cases; this is the one entry point.
BENCHMARK_MAIN();
