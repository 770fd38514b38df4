// The main of a Google Benchmark program that needs GL: the benchmarks run with the game's host
// window open and hidden.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>

#include "platform/host.h"

// Expands to a whole main, so it can be used once per program and only at namespace scope.
// Benchmark flags are parsed first, and any unrecognised argument exits with 1 before a window is
// opened. If the hidden host fails to open, the program prints a hint to stderr and exits with 1
// without running a benchmark. The host is shut down only after benchmark::Shutdown, so it stays
// open for every benchmark.
#define ZV_BENCHMARK_MAIN_IN_HIDDEN_WINDOW()                                             \
    int main(int argc, char** argv) {                                                    \
        benchmark::Initialize(&argc, argv);                                              \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;                \
        zv::HostOptions options;                                                         \
        options.hidden = true;                                                           \
        if (!zv::fw_host_open(options)) {                                                \
            std::fprintf(stderr, "no display: run the benchmark under xvfb-run\n");      \
            return 1;                                                                    \
        }                                                                                \
        benchmark::RunSpecifiedBenchmarks();                                             \
        benchmark::Shutdown();                                                           \
        zv::fw_host_shutdown();                                                          \
        return 0;                                                                        \
    }
