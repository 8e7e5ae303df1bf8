// The two particle systems at their particle caps: the keyframe system
// (4,096 live particles per emitter) and the INI emitter (500), updated and
// drawn separately; and one shipped flash effect from start to finish.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "bench/BenchRenderer.h"
#include "engine/core/IniFile.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/graphics/ParticleSystem.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One endless emitter asking for more particles than an emitter keeps, spread
// over the design area in the shipped sparks' picture and blend.
const char kAtCapEffect[] =
    "[Main]\nX=680\nY=384\nTime=4\n"
    "[Item1]\nImage=particles/spark\nPivotX=16\nPivotY=16\nDrawAdditive=1\nIntense=0\nNeverEnding=1\n"
    "Shape=0\nWIDTH=0,1200\nHEIGHT=0,680\nNUMBER=0,8000\nEMISSION_RANGE=0,1\n"
    "LIFE=0,1.5\nLIFE_VAR=0,1\nSTART_DIRECTION=0,0\nSTART_SPREAD=0,6.2832\nVELOCITY=0,0.6\n"
    "SIZE=0,0.5;1.01,0.2\nSPIN=0,0.05\nALPHA=0,200;1.01,0\nCOLOR=0,0xFFFFFFFF;1.01,0xFFE84638\n";

size_t LiveParticles(const ParticleSystem& system)
{
    size_t live = 0;
    for (const auto& fx : system.Emitters())
        live += fx->Particles().size();
    return live;
}

// The effect above, run until its emitter holds its cap; null when it does not.
std::unique_ptr<ParticleSystem> MakeSystemAtCap(benchmark::State& state)
{
    IniFile_t ini;
    ini.Parse(kAtCapEffect, std::strlen(kAtCapEffect), true);
    auto system = std::make_unique<ParticleSystem>();
    system->LoadFromIni(ini);
    if (system->Emitters().size() != 1 || !system->Emitters()[0]->mTexture) {
        state.SkipWithError("the effect or its picture did not load");
        return nullptr;
    }
    system->RestartAt(680.0f, 384.0f);
    for (int frame = 0; frame < 10; ++frame)
        system->Update(kFrame);
    if (LiveParticles(*system) != ParticlesFX::kMaxParticles) {
        state.SkipWithError("the emitter did not reach its cap");
        return nullptr;
    }
    return system;
}

// The board background's emitter with its emission raised so that it holds
// its cap every frame.
std::unique_ptr<TParticleEmitter> MakeEmitterAtCap(benchmark::State& state)
{
    auto emitter = std::make_unique<TParticleEmitter>("particles/mainback.ini", CountedPtr<TTexture>());
    if (!emitter->mTexture) {
        state.SkipWithError("particles/mainback.ini or its picture did not load");
        return nullptr;
    }
    emitter->mPrevX = emitter->mX = 680.0f;
    emitter->mPrevY = emitter->mY = 384.0f;
    emitter->mStopped = false;
    emitter->mAge = -1.0f;
    emitter->mEmission = 100000;
    for (int frame = 0; frame < 10; ++frame)
        emitter->Update(kFrame);
    if (emitter->ParticleCount() != TParticleEmitter::kMaxParticles) {
        state.SkipWithError("the emitter did not reach its cap");
        return nullptr;
    }
    return emitter;
}

void BM_ParticleSystemUpdateAtCap(benchmark::State& state)
{
    TBenchRenderer target;
    if (!target.Ok()) {
        state.SkipWithError(target.Error().c_str());
        return;
    }
    std::unique_ptr<ParticleSystem> system = MakeSystemAtCap(state);
    if (!system)
        return;
    for (auto _ : state)
        system->Update(kFrame);
    state.counters["particles"] = double(LiveParticles(*system));
    state.SetItemsProcessed(state.iterations() * int64_t(LiveParticles(*system)));
    system.reset();
}

void BM_ParticleSystemDrawAtCap(benchmark::State& state)
{
    TBenchRenderer target;
    if (!target.Ok()) {
        state.SkipWithError(target.Error().c_str());
        return;
    }
    std::unique_ptr<ParticleSystem> system = MakeSystemAtCap(state);
    if (!system)
        return;
    for (auto _ : state) {
        system->Draw();
        target.Flush();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(LiveParticles(*system)));
    system.reset();
}

// A shipped flash effect, loaded once, played from its start to its end with
// one update and one draw per frame: what one bonus flash costs in all.
void BM_ParticleFlashEffect(benchmark::State& state)
{
    TBenchRenderer target;
    if (!target.Ok()) {
        state.SkipWithError(target.Error().c_str());
        return;
    }
    auto system = std::make_unique<ParticleSystem>();
    system->LoadFromFile("particles/flashfxred.ini");
    if (system->Emitters().empty()) {
        state.SkipWithError("particles/flashfxred.ini did not load");
        return;
    }
    int64_t frames = 0;
    for (auto _ : state) {
        system->RestartAt(680.0f, 384.0f);
        bool finished = false;
        for (int frame = 0; frame < 600 && !finished; ++frame) {
            finished = system->Update(kFrame);
            system->Draw();
            target.Flush();
            ++frames;
        }
    }
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(frames);
    system.reset();
}

void BM_EmitterUpdateAtCap(benchmark::State& state)
{
    TBenchRenderer target;
    if (!target.Ok()) {
        state.SkipWithError(target.Error().c_str());
        return;
    }
    std::unique_ptr<TParticleEmitter> emitter = MakeEmitterAtCap(state);
    if (!emitter)
        return;
    for (auto _ : state) {
        // As its owner drives it each frame: advanced twice, moved once.
        emitter->Update(kFrame);
        emitter->MoveParticles(kFrame);
        emitter->Update(kFrame);
    }
    state.counters["particles"] = double(emitter->ParticleCount());
    state.SetItemsProcessed(state.iterations() * emitter->ParticleCount());
    emitter.reset();
}

void BM_EmitterDrawAtCap(benchmark::State& state)
{
    TBenchRenderer target;
    if (!target.Ok()) {
        state.SkipWithError(target.Error().c_str());
        return;
    }
    std::unique_ptr<TParticleEmitter> emitter = MakeEmitterAtCap(state);
    if (!emitter)
        return;
    for (auto _ : state) {
        emitter->Draw(0.0f, 0.0f);
        target.Flush();
    }
    state.SetItemsProcessed(state.iterations() * emitter->ParticleCount());
    emitter.reset();
}

} // namespace

BENCHMARK(BM_ParticleSystemUpdateAtCap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleSystemDrawAtCap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleFlashEffect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmitterUpdateAtCap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmitterDrawAtCap)->Unit(benchmark::kMicrosecond);
