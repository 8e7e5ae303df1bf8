// Loading and parsing the shipped data files the start routine and the
// effects read: the shared interface file, the terms, the fonts (descriptors
// and page pictures), the sounds list (with its streams opened), the
// difficulty table and the particle files.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "bench/BenchRenderer.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/File.h"
#include "engine/core/Termins.h"
#include "engine/core/Xml.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/text/FontManager.h"
#include "engine/ui/UIInfoHolder.h"
#include "game/board/DifficultyTable.h"

namespace {

int64_t FileBytes(const std::string& path)
{
    TFile file;
    if (!file.Open(path, false))
        return 0;
    return file.Size();
}

// ui/interface.xml read as the start routine reads it, into a holder of its own.
void BM_LoadInterfaceFile(benchmark::State& state)
{
    BenchEnsurePlatform();
    size_t styles = 0;
    for (auto _ : state) {
        TUIInfoHolder holder;
        if (TiXmlElement* root = XmlOpenShared("ui/interface.xml"))
            holder.Load(root);
        XmlCloseShared();
        styles = holder.StyleCount();
    }
    if (styles == 0)
        state.SkipWithError("ui/interface.xml gave no style");
    state.counters["styles"] = double(styles);
    state.SetBytesProcessed(state.iterations() * FileBytes("ui/interface.xml"));
}

void BM_LoadTerms(benchmark::State& state)
{
    BenchEnsurePlatform();
    bool ok = true;
    for (auto _ : state) {
        TTermins::DestroyInstance();
        ok = TTermins::Instance()->LoadXml("termins.xml") && ok;
    }
    TTermins::DestroyInstance();
    if (!ok)
        state.SkipWithError("termins.xml did not load");
    state.SetBytesProcessed(state.iterations() * FileBytes("termins.xml"));
}

// fonts.xml and every descriptor and page picture it names; the registry is
// emptied between loads (untimed), so every page is decoded again.
void BM_LoadFonts(benchmark::State& state)
{
    TBenchRenderer target;
    if (!target.Ok()) {
        state.SkipWithError(target.Error().c_str());
        return;
    }
    size_t fonts = 0;
    for (auto _ : state) {
        TiXmlDocument* document = nullptr;
        if (TiXmlElement* root = XmlOpenDocument("fonts.xml", document))
            TFontManager::Instance()->LoadFromXml(root);
        delete document;
        state.PauseTiming();
        fonts = TFontManager::Instance()->Count();
        TFontManager::Delete();
        state.ResumeTiming();
    }
    if (fonts == 0)
        state.SkipWithError("fonts.xml gave no font");
    state.counters["fonts"] = double(fonts);
    state.SetItemsProcessed(state.iterations() * int64_t(fonts));
}

// sounds.xml into the sound manager (on the silent OpenAL device), each entry
// opening its Ogg stream; the device and the audio thread are made once.
void BM_LoadSoundsList(benchmark::State& state)
{
    BenchEnsurePlatform();
    TSoundManager* sounds = TSoundManager::Instance();
    for (auto _ : state)
        sounds->Load("sounds.xml");
    const bool ok = sounds->GetSoundList("sound") && sounds->GetMusicList("music");
    TSoundManager::Shutdown();
    if (!ok)
        state.SkipWithError("sounds.xml gave no sound or music list");
    state.SetBytesProcessed(state.iterations() * FileBytes("sounds.xml"));
}

void BM_LoadDifficultyTable(benchmark::State& state)
{
    BenchEnsurePlatform();
    bool ok = true;
    for (auto _ : state) {
        TDifficultyTable::Destroy();
        ok = TDifficultyTable::Instance()->LoadFile("settings.xml") && ok;
    }
    TDifficultyTable::Destroy();
    if (!ok)
        state.SkipWithError("settings.xml did not load");
    state.SetBytesProcessed(state.iterations() * FileBytes("settings.xml"));
}

// Every shipped particle file parsed and built, as an effect does when it
// starts; their pictures stay in the texture cache, as they do in play.
void BM_LoadParticleFiles(benchmark::State& state)
{
    TBenchRenderer target;
    if (!target.Ok()) {
        state.SkipWithError(target.Error().c_str());
        return;
    }
    const std::vector<std::string> effects = {"particles/flashfxred.ini", "particles/flashfxblue.ini",
                                              "particles/flashfxgreen.ini", "particles/flashfxyellow.ini"};
    const std::string emitterFile = "particles/mainback.ini";
    int64_t bytes = FileBytes(emitterFile);
    for (const std::string& name : effects)
        bytes += FileBytes(name);
    {
        // Keeps the pictures cached across the loop.
        auto keep = std::make_unique<ParticleSystem>();
        keep->LoadFromFile(effects[0]);
        TParticleEmitter keepEmitter(emitterFile, CountedPtr<TTexture>());
        if (keep->Emitters().empty() || !keepEmitter.mTexture) {
            state.SkipWithError("a particle file or its picture did not load");
            return;
        }
        for (auto _ : state) {
            for (const std::string& name : effects) {
                ParticleSystem system;
                system.LoadFromFile(name);
                benchmark::DoNotOptimize(system.Emitters().data());
            }
            auto emitter = std::make_unique<TParticleEmitter>(emitterFile, CountedPtr<TTexture>());
            benchmark::DoNotOptimize(emitter.get());
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(effects.size() + 1));
    state.SetBytesProcessed(state.iterations() * bytes);
}

} // namespace

BENCHMARK(BM_LoadInterfaceFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadTerms)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadFonts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSoundsList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDifficultyTable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadParticleFiles)->Unit(benchmark::kMicrosecond);
