// The whole program in-process on the headless drivers: from the entry to
// the end of the start routine, and the shutdown after it. Each is timed on
// its own; the other half of the cycle runs outside the measurement.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/BenchRenderer.h"
#include "game/GameEntry.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

void BM_GameStartup(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = Clock::now();
        const int failed = GameStartup();
        const auto end = Clock::now();
        if (failed) {
            state.SkipWithError("GameStartup failed");
            break;
        }
        GameShutdown();
        state.SetIterationTime(Seconds(start, end));
    }
    BenchEnsurePlatform();
}

void BM_GameShutdown(benchmark::State& state)
{
    for (auto _ : state) {
        if (GameStartup()) {
            state.SkipWithError("GameStartup failed");
            break;
        }
        const auto start = Clock::now();
        GameShutdown();
        state.SetIterationTime(Seconds(start, Clock::now()));
    }
    BenchEnsurePlatform();
}

} // namespace

BENCHMARK(BM_GameStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_GameShutdown)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
