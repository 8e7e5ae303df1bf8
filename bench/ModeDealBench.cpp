// The deal of every game mode of the timed, balance, crossed-lines and
// memory family on its largest shipped layout, with the shipped tile set the
// mode plays with: one deal with a required move, as at every level start and
// shuffle. The crossed-lines deal is also timed with the plain four-fold quad
// grouping it replaces (the same grouping, so the same deals).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "bench/BenchRenderer.h"
#include "engine/core/File.h"
#include "engine/core/Random.h"
#include "game/layouts/LayoutBalanceRedBlue.h"
#include "game/layouts/LayoutBottomPairsMemory.h"
#include "game/layouts/LayoutCrossedLines.h"
#include "game/layouts/LayoutTimed.h"
#include "game/layouts/TileSet.h"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(OM_SOURCE_DIR) / "assets";

std::string ReadText(const std::filesystem::path& path)
{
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

// The layout read with the named shipped set current; false when it did not load.
bool Prepare(Layout_t& layout, const std::string& layoutName, const std::string& setName)
{
    BenchEnsurePlatform();
    Layout_t::InitLayoutTables();
    WriteUserFile("modeset.xml", ReadText(kAssets / "tilesets" / (setName + ".xml")));
    WriteUserFile("modesets.xml", "<sets><tileset path=\"user:modeset.xml\" name=\"bench\"/></sets>");
    WriteUserFile("modelayout.xml", ReadText(kAssets / "layouts" / "modes" / (layoutName + ".xml")));
    TTileSetList::Destroy();
    TTileSetList::Instance()->Load("user:modesets.xml");
    TTileSetList::Instance()->Select(0);
    return layout.LoadXmlLayout("user:modelayout.xml") && layout.mTileCount > 0;
}

template <typename Mode>
void DealBench(benchmark::State& state, const std::string& layoutName, const std::string& setName)
{
    Mode layout;
    if (!Prepare(layout, layoutName, setName)) {
        state.SkipWithError("the layout did not load");
        return;
    }
    EngineSrand(1);
    for (auto _ : state) {
        layout.Deal(true);
        benchmark::DoNotOptimize(layout.mPairs.data());
    }
    state.counters["tiles"] = double(layout.mTileCount);
    state.counters["moves"] = double(layout.mPairs.size());
}

// Crossed lines grouping quads by the plain loop over every four tiles.
class PlainCrossedLines : public LayoutCrossedLines_t {
public:
    void GroupCrossingQuads(const std::vector<int>& tiles, std::vector<TQuad>& quads,
                            std::vector<int>& leftovers) const override
    {
        GroupCrossingQuadsPlain(tiles, quads, leftovers);
    }
};

void BM_CrossedLinesDeal144(benchmark::State& state)
{
    DealBench<LayoutCrossedLines_t>(state, "cross_grand", "ivory");
}

void BM_CrossedLinesDeal144PlainGrouping(benchmark::State& state)
{
    DealBench<PlainCrossedLines>(state, "cross_grand", "ivory");
}

void BM_OneMinuteDeal(benchmark::State& state)
{
    DealBench<LayoutOneMinute_t>(state, "minute_steps", "ivory");
}

void BM_TenSecondShuffleDeal(benchmark::State& state)
{
    DealBench<Layout10SecShuffle_t>(state, "shuffle_tower", "ivory");
}

void BM_BalanceDeal(benchmark::State& state)
{
    DealBench<LayoutBalanceRedBlue_t>(state, "balance_beam", "redblue");
}

void BM_BottomMemoryDeal(benchmark::State& state)
{
    DealBench<LayoutBottomPairsMemory_t>(state, "memory_terrace", "ivory");
}

} // namespace

BENCHMARK(BM_CrossedLinesDeal144)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CrossedLinesDeal144PlainGrouping)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OneMinuteDeal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TenSecondShuffleDeal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BalanceDeal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BottomMemoryDeal)->Unit(benchmark::kMicrosecond);
