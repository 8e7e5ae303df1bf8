// The main menu in the whole program on the headless drivers: from the entry
// to the menu's first drawn frame for a returning player, and from the quit
// box's answer (profile and settings saved) to the end of the shutdown; and
// the processor time of the menu left alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include "bench/BenchRenderer.h"
#include "engine/core/Settings.h"
#include "engine/ui/WindowManager.h"
#include "game/GameEntry.h"
#include "game/screens/MainMenu.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// A player exists, so the menu opens without the first-run dialog.
bool EnsurePlayer()
{
    if (GameStartup())
        return false;
    if (TSettings::Instance()->UserCount() == 0)
        TSettings::Instance()->AddUser("Bench");
    GameShutdown();
    return true;
}

void BM_MenuFirstFrame(benchmark::State& state)
{
    if (!EnsurePlayer()) {
        state.SkipWithError("GameStartup failed");
        return;
    }
    for (auto _ : state) {
        const auto start = Clock::now();
        if (GameStartup()) {
            state.SkipWithError("GameStartup failed");
            break;
        }
        GameRunTicks(1); // the first tick draws and presents the menu
        const auto end = Clock::now();
        GameShutdown();
        state.SetIterationTime(Seconds(start, end));
    }
    BenchEnsurePlatform();
}

void BM_MenuQuitBoxToExit(benchmark::State& state)
{
    if (!EnsurePlayer()) {
        state.SkipWithError("GameStartup failed");
        return;
    }
    for (auto _ : state) {
        if (GameStartup()) {
            state.SkipWithError("GameStartup failed");
            break;
        }
        GameRunTicks(1);
        auto* menu = dynamic_cast<TMainMenu*>(TMyWindowManager::Instance()->FindWindowById(TMainMenu::kWindowId));
        if (!menu) {
            state.SkipWithError("no main menu");
            GameShutdown();
            break;
        }
        const auto start = Clock::now();
        menu->OnFlyWindowClosed(nullptr, TMainMenu::kQuitBoxId, 1);
        while (GameRunTicks(1)) {
        }
        GameShutdown();
        state.SetIterationTime(Seconds(start, Clock::now()));
    }
    BenchEnsurePlatform();
}

// The menu left alone in the running program: a second of its main loop
// (paced, at the idle rate after the first second without input; the title
// card has gone after four), with its
// processor time in per cent of a core.
void BM_IdleMenu(benchmark::State& state)
{
    if (!EnsurePlayer() || GameStartup()) {
        state.SkipWithError("GameStartup failed");
        return;
    }
    const auto settle = Clock::now();
    while (Seconds(settle, Clock::now()) < 4.0 && GameRunTicks(1)) {
    }
    double cpu = 0.0;
    for (auto _ : state) {
        const std::clock_t c0 = std::clock();
        const auto start = Clock::now();
        while (Seconds(start, Clock::now()) < 1.0 && GameRunTicks(1)) {
        }
        cpu += double(std::clock() - c0) / CLOCKS_PER_SEC;
    }
    GameShutdown();
    BenchEnsurePlatform();
    state.counters["cpu_pct"] = benchmark::Counter(cpu * 100.0, benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(BM_IdleMenu)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MenuFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_MenuQuitBoxToExit)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
