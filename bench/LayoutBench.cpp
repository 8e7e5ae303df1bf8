// The tile layout's hot paths on a 144-tile, 5-layer layout (the fixture
// tests/fixtures/layouts/big144.xml, dealt with a picture-less tile set):
// the pair-list rebuild that follows every move, the free-tile query, the
// deal, the shuffle's checked re-deal, and a pair removed by two clicks
// (pointer move and release on each).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "bench/BenchRenderer.h"
#include "engine/core/File.h"
#include "engine/core/Random.h"
#include "game/layouts/Layout.h"
#include "game/layouts/LayoutSolver.h"
#include "game/layouts/TileSet.h"

namespace {

std::string FixtureText(const std::string& name)
{
    const auto path = std::filesystem::path(OM_SOURCE_DIR) / "tests" / "fixtures" /
                      "layouts" / name;
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteUserFile(const std::string& name, const std::string& text)
{
    TFile file;
    if (file.Open("user:" + name, true))
        file.Write(text.data(), text.size());
}

// The fixture layout dealt with a fixed seed; null when it could not be read.
std::unique_ptr<Layout_t> DealtBig144()
{
    BenchEnsurePlatform();
    static bool tablesReady = false;
    if (!tablesReady) {
        Layout_t::InitLayoutTables();
        WriteUserFile("benchtiles.xml", FixtureText("tiles.xml"));
        WriteUserFile("benchsets.xml", "<sets><tileset path=\"user:benchtiles.xml\" name=\"bench\"/></sets>");
        WriteUserFile("big144.xml", FixtureText("big144.xml"));
        tablesReady = true;
    }
    TTileSetList::Destroy();
    TTileSetList::Instance()->Load("user:benchsets.xml");
    TTileSetList::Instance()->Select(0);
    auto layout = std::make_unique<Layout_t>();
    if (!layout->LoadXmlLayout("user:big144.xml") || layout->mTileCount != 144)
        return nullptr;
    EngineSrand(1);
    layout->Deal(true);
    return layout;
}

void BM_LayoutRebuildPairList(benchmark::State& state)
{
    std::unique_ptr<Layout_t> layout = DealtBig144();
    if (!layout) {
        state.SkipWithError("big144.xml did not load");
        return;
    }
    for (auto _ : state) {
        layout->RebuildPairList();
        benchmark::DoNotOptimize(layout->mPairs.data());
    }
    state.counters["pairs"] = double(layout->mPairs.size());
}

// One query of every tile: the figure per item is one IsTileFree.
void BM_LayoutFreeTileQuery(benchmark::State& state)
{
    std::unique_ptr<Layout_t> layout = DealtBig144();
    if (!layout) {
        state.SkipWithError("big144.xml did not load");
        return;
    }
    int free = 0;
    for (auto _ : state) {
        free = 0;
        for (int t = 0; t < layout->mTileCount; ++t)
            free += layout->IsTileFree(t) ? 1 : 0;
        benchmark::DoNotOptimize(free);
    }
    state.SetItemsProcessed(state.iterations() * layout->mTileCount);
    state.counters["free"] = double(free);
}

// One attempt (no move required), as at every level start and shuffle.
void BM_LayoutDeal(benchmark::State& state)
{
    std::unique_ptr<Layout_t> layout = DealtBig144();
    if (!layout) {
        state.SkipWithError("big144.xml did not load");
        return;
    }
    for (auto _ : state) {
        layout->Deal(false);
        benchmark::DoNotOptimize(layout->mPairs.data());
    }
    state.counters["passes"] = double(layout->mDealPasses.size());
}

// The shuffle's new faces with the solver's check, on the full board (range 0)
// and half-way through a cleared deal (range 1); "slowest ms" is the most
// processor time a single shuffle took, the frame it could stall.
void BM_LayoutShuffleDeal(benchmark::State& state)
{
    std::unique_ptr<Layout_t> layout = DealtBig144();
    if (!layout) {
        state.SkipWithError("big144.xml did not load");
        return;
    }
    if (state.range(0) == 1) {
        TLayoutSolver solver;
        if (solver.Solve(*layout) != TSolveResult::Solved) {
            state.SkipWithError("the deal did not clear");
            return;
        }
        const std::vector<TIntPoint>& pairs = solver.Solution();
        for (size_t k = 0; k < pairs.size() / 2; ++k) {
            layout->mSelected = pairs[k].x;
            layout->mPointed = pairs[k].y;
            layout->RemoveSelectedPair();
        }
    }
    double slowest = 0.0;
    for (auto _ : state) {
        const std::clock_t start = std::clock();
        layout->DealClearable();
        slowest = std::max(slowest, 1000.0 * double(std::clock() - start) / CLOCKS_PER_SEC);
        benchmark::DoNotOptimize(layout->mPairs.data());
    }
    state.counters["tiles"] = double(layout->mPresentCount);
    state.counters["slowest ms"] = slowest;
}

void ClickAt(Layout_t& layout, int tile)
{
    TMouseEvent event{int(layout.Tile(tile).x), int(layout.Tile(tile).y), 0};
    bool handled = false;
    layout.OnMouseMove(event, handled);
    event.buttons = 1;
    layout.OnMouseUp(event);
}

// Select a free tile, then remove it with its partner: both hit tests, the
// removal with its undo record and the pair-list rebuild. The undo that puts
// the pair back is not timed.
void BM_LayoutClickToRemoval(benchmark::State& state)
{
    std::unique_ptr<Layout_t> layout = DealtBig144();
    if (!layout || layout->mPairs.empty()) {
        state.SkipWithError("big144.xml did not load");
        return;
    }
    const TIntPoint pair = layout->mPairs[0][0];
    for (auto _ : state) {
        ClickAt(*layout, pair.x);
        ClickAt(*layout, pair.y);
        state.PauseTiming();
        if (layout->IsPresent(pair.x))
            state.SkipWithError("the pair was not removed");
        layout->Undo();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_LayoutDeal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutShuffleDeal)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutClickToRemoval)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutRebuildPairList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutFreeTileQuery)->Unit(benchmark::kMicrosecond);
