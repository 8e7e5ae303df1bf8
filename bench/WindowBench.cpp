// The window manager over a screen of a few hundred windows (ten panels of
// fifteen buttons, each button with a label): update, draw with and without
// pictures, hit search and pointer routing.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchRenderer.h"
#include "bench/BenchWindow.h"
#include "engine/ui/WindowManager.h"

namespace {

constexpr int kPanels = 10;
constexpr int kButtonsPerPanel = 15;

// Builds the screen and pushes it on the manager; returns the number of windows.
int BuildScreen(const CountedPtr<TTexture>& picture)
{
    auto* screen = new TBenchWindow(nullptr);
    screen->SetRect(0, 0, TBenchRenderer::kWidth, TBenchRenderer::kHeight);
    screen->mAutoDelete = true;
    int count = 1;
    for (int p = 0; p < kPanels; ++p) {
        auto* panel = new TBenchWindow(screen);
        panel->SetRect(20 + (p % 5) * 268, 40 + (p / 5) * 360, 260, 340);
        panel->mPicture.mTexture = picture;
        ++count;
        for (int b = 0; b < kButtonsPerPanel; ++b) {
            auto* button = new TBenchWindow(panel);
            button->SetRect(10 + (b % 3) * 84, 12 + (b / 3) * 64, 80, 60);
            button->mPicture.mTexture = picture;
            auto* label = new TBenchWindow(button);
            label->SetRect(8, 36, 64, 18);
            count += 2;
        }
    }
    TMyWindowManager::Instance()->PushScreen(screen, false, 0);
    return count;
}

// Points on a 16 x 9 grid over the design area, half on panels and buttons.
std::vector<std::pair<int, int>> GridPoints()
{
    std::vector<std::pair<int, int>> points;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 16; ++x)
            points.emplace_back(5 + x * 85, 5 + y * 85);
    return points;
}

void BM_WindowManagerUpdate(benchmark::State& state)
{
    const int windows = BuildScreen(CountedPtr<TTexture>());
    TMyWindowManager* manager = TMyWindowManager::Instance();
    for (auto _ : state)
        manager->Update(1.0f / 60.0f);
    TMyWindowManager::Destroy();
    state.counters["windows"] = windows;
    state.SetItemsProcessed(state.iterations() * windows);
}

void BM_WindowManagerDraw(benchmark::State& state, bool pictures)
{
    TBenchRenderer target;
    if (!target.Ok()) {
        state.SkipWithError(target.Error().c_str());
        return;
    }
    int windows = 0;
    {
        CountedPtr<TTexture> picture;
        if (pictures)
            picture = BenchMakeTileTexture(64, 80);
        windows = BuildScreen(picture);
        TMyWindowManager* manager = TMyWindowManager::Instance();
        for (auto _ : state) {
            manager->Draw();
            target.Flush();
        }
        TMyWindowManager::Destroy();
    }
    state.counters["windows"] = windows;
    state.SetItemsProcessed(state.iterations() * windows);
}

void BM_WindowManagerHitTest(benchmark::State& state)
{
    BuildScreen(CountedPtr<TTexture>());
    TMyWindowManager* manager = TMyWindowManager::Instance();
    const std::vector<std::pair<int, int>> points = GridPoints();
    for (auto _ : state) {
        for (const auto& [x, y] : points) {
            int lx = 0, ly = 0;
            benchmark::DoNotOptimize(manager->HitTest(x, y, lx, ly));
        }
    }
    TMyWindowManager::Destroy();
    state.SetItemsProcessed(state.iterations() * int64_t(points.size()));
}

// Pointer moves as the input dispatcher hands them on: hit search plus the
// enter and leave bookkeeping of the hovered window.
void BM_WindowManagerMouseMove(benchmark::State& state)
{
    BuildScreen(CountedPtr<TTexture>());
    TMyWindowManager* manager = TMyWindowManager::Instance();
    const std::vector<std::pair<int, int>> points = GridPoints();
    for (auto _ : state) {
        for (const auto& [x, y] : points)
            manager->OnMouseMove(x, y, 0);
    }
    TMyWindowManager::Destroy();
    state.SetItemsProcessed(state.iterations() * int64_t(points.size()));
}

} // namespace

BENCHMARK(BM_WindowManagerUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WindowManagerDraw, bare, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WindowManagerDraw, pictures, true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowManagerHitTest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowManagerMouseMove)->Unit(benchmark::kMicrosecond);
