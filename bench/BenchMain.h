#pragma once
// The main of a benchmark program that registers its benchmarks at run time
// (one per stage with a replay): `registerAll` runs first, then Google
// Benchmark as BENCHMARK_MAIN would run it.

#include <benchmark/benchmark.h>

inline int benchMain(int argc, char** argv, void (*registerAll)()) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
