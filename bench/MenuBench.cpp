// The main menu in the whole program on the headless drivers: from the entry
// to the menu's first drawn frame for a returning player, and from the quit
// box's answer (profile and settings saved) to the end of the shutdown.
#include <benchmark/benchmark.h>

#include <chrono>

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

} // namespace

BENCHMARK(BM_MenuFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_MenuQuitBoxToExit)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
