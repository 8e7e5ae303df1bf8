// The main menu's background room: reading "mainmenu.xml" with its pictures
// (what the room adds to the menu's construction), and one frame of it (its
// update and its drawing at the design size on the software renderer).
#include <benchmark/benchmark.h>

#include "bench/BenchRenderer.h"
#include "engine/scene/EffectorsFactory.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/spaces/Room.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct TFactories {
    TFactories()
    {
        ObjectFactory = new TObjectFactory();
        EffectorsFactory = new TEffectorsFactory();
    }
    ~TFactories()
    {
        delete ObjectFactory;
        ObjectFactory = nullptr;
        delete EffectorsFactory;
        EffectorsFactory = nullptr;
    }
};

// False (and the benchmark skipped) without a renderer.
bool Ready(benchmark::State& state, const TBenchRenderer& renderer)
{
    if (!renderer.Ok())
        state.SkipWithError(renderer.Error().c_str());
    return renderer.Ok();
}

void BM_MainMenuRoomLoad(benchmark::State& state)
{
    BenchEnsurePlatform();
    TBenchRenderer renderer;
    if (!Ready(state, renderer))
        return;
    TFactories factories;
    for (auto _ : state) {
        TRoom room;
        room.Load("mainmenu.xml");
        room.LoadTextures(false);
        benchmark::DoNotOptimize(room.mObjects.data());
    }
}

void BM_MainMenuRoomFrame(benchmark::State& state)
{
    BenchEnsurePlatform();
    TBenchRenderer renderer;
    if (!Ready(state, renderer))
        return;
    TFactories factories;
    TRoom room;
    room.Load("mainmenu.xml");
    room.LoadTextures(false);
    room.Show();
    for (int i = 0; i < 600; ++i) // ten seconds in: the fireflies are out
        room.Update(kFrame);
    for (auto _ : state) {
        room.Update(kFrame);
        room.Draw();
        renderer.Flush();
    }
}

} // namespace

BENCHMARK(BM_MainMenuRoomLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainMenuRoomFrame)->Unit(benchmark::kMicrosecond);
