// A model of one frame of the board screen, drawn on the software renderer
// with the engine's own paths, each part timed on its own so that the
// counters show where a frame's time goes: the backdrop, 144 tiles with their
// shadows, the interface windows, the score and timer texts, the background
// emitter and one running flash effect, and the updates of all of them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchRenderer.h"
#include "bench/BenchWindow.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/text/ImageFont.h"
#include "engine/ui/WindowManager.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

// A pyramid of four layers: 12 x 8, 6 x 5, 4 x 3 and 2 x 3 tiles.
std::vector<TSprite> MakeBoard(const CountedPtr<TTexture>& tile)
{
    struct Layer {
        int cols, rows;
    };
    const Layer layers[] = {{12, 8}, {6, 5}, {4, 3}, {2, 3}};
    std::vector<TSprite> sprites;
    for (int l = 0; l < 4; ++l) {
        const int left = 680 - layers[l].cols * 30 - l * 5;
        const int top = 384 - layers[l].rows * 38 - l * 6;
        for (int r = 0; r < layers[l].rows; ++r) {
            for (int c = 0; c < layers[l].cols; ++c) {
                TSprite shadow;
                shadow.mTexture = tile;
                shadow.mX = float(left + c * 60 + 6);
                shadow.mY = float(top + r * 76 + 6);
                shadow.mParams.mColor = TColorF{0.0f, 0.0f, 0.0f, 1.0f};
                shadow.mAlpha = 0.35f;
                sprites.push_back(shadow);
                TSprite face;
                face.mTexture = tile;
                face.mX = float(left + c * 60);
                face.mY = float(top + r * 76);
                sprites.push_back(face);
            }
        }
    }
    return sprites;
}

// The board screen's interface: a top bar with eight buttons and their labels.
void BuildInterface(const CountedPtr<TTexture>& picture)
{
    auto* screen = new TBenchWindow(nullptr);
    screen->SetRect(0, 0, TBenchRenderer::kWidth, TBenchRenderer::kHeight);
    screen->mAutoDelete = true;
    for (int b = 0; b < 8; ++b) {
        auto* button = new TBenchWindow(screen);
        button->SetRect(20 + b * 166, 690, 150, 56);
        button->mPicture.mTexture = picture;
        auto* label = new TBenchWindow(button);
        label->SetRect(10, 18, 130, 20);
    }
    TMyWindowManager::Instance()->PushScreen(screen, false, 0);
}

struct Parts {
    double backdrop = 0, tiles = 0, interface = 0, text = 0, particles = 0, update = 0;
};

void BM_FrameBoardModel(benchmark::State& state)
{
    TBenchRenderer target;
    if (!target.Ok()) {
        state.SkipWithError(target.Error().c_str());
        return;
    }
    Parts sum;
    {
        CountedPtr<TTexture> tile = BenchMakeTileTexture(64, 80);
        TSprite backdrop;
        backdrop.mTexture = BenchMakeBackdropTexture(TBenchRenderer::kWidth, TBenchRenderer::kHeight);
        std::vector<TSprite> board = MakeBoard(tile);
        BuildInterface(tile);
        ImageFont body("fonts/default.txt");
        ImageFont scores("fonts/scores.txt");
        TParticleEmitter background("particles/mainback.ini", CountedPtr<TTexture>());
        ParticleSystem flash;
        flash.LoadFromFile("particles/flashfxgreen.ini");
        if (!tile || !backdrop.mTexture || !body.IsLoaded() || !scores.IsLoaded() || !background.mTexture ||
            flash.Emitters().empty()) {
            TMyWindowManager::Destroy();
            state.SkipWithError("a picture, font or particle file did not load");
            return;
        }
        // The background as it looks after half a minute of play.
        background.mPrevX = background.mX = 680.0f;
        background.mPrevY = background.mY = 384.0f;
        background.mStopped = false;
        background.mAge = -1.0f;
        for (int frame = 0; frame < 30 * 60; ++frame) {
            background.Update(kFrame);
            background.MoveParticles(kFrame);
            background.Update(kFrame);
        }
        flash.RestartAt(680.0f, 384.0f);
        state.counters["emitter_particles"] = background.ParticleCount();

        const std::u16string score = u"Score 012345";
        const std::u16string timer = u"Time 04:37";
        const std::u16string level = u"Stage 3 \u2013 Level 7: The Jade Terrace";
        TMyWindowManager* manager = TMyWindowManager::Instance();
        for (auto _ : state) {
            auto t0 = Clock::now();
            background.Update(kFrame);
            background.MoveParticles(kFrame);
            background.Update(kFrame);
            if (flash.Update(kFrame))
                flash.RestartAt(680.0f, 384.0f);
            manager->Update(kFrame);
            auto t1 = Clock::now();
            sum.update += std::chrono::duration<double>(t1 - t0).count();

            backdrop.Draw();
            target.Flush();
            auto t2 = Clock::now();
            sum.backdrop += std::chrono::duration<double>(t2 - t1).count();

            background.Draw(0.0f, 0.0f);
            flash.Draw();
            target.Flush();
            auto t3 = Clock::now();
            sum.particles += std::chrono::duration<double>(t3 - t2).count();

            for (TSprite& s : board)
                s.Draw();
            target.Flush();
            auto t4 = Clock::now();
            sum.tiles += std::chrono::duration<double>(t4 - t3).count();

            manager->Draw();
            target.Flush();
            auto t5 = Clock::now();
            sum.interface += std::chrono::duration<double>(t5 - t4).count();

            scores.DrawText(40, 40, score, TColor32{0xFFF6EEDCu}, nullptr, nullptr, nullptr, true);
            scores.DrawText(1140, 40, timer, TColor32{0xFFF6EEDCu}, nullptr, nullptr, nullptr, true);
            body.DrawText(460, 36, level, TColor32{0xFFF6EEDCu}, nullptr, nullptr, nullptr, true);
            target.Flush();
            sum.text += std::chrono::duration<double>(Clock::now() - t5).count();
        }
        TMyWindowManager::Destroy();
    }
    // Microseconds per frame of each part.
    const auto perFrame = [](double seconds) {
        return benchmark::Counter(seconds * 1e6, benchmark::Counter::kAvgIterations);
    };
    state.counters["backdrop_us"] = perFrame(sum.backdrop);
    state.counters["tiles_us"] = perFrame(sum.tiles);
    state.counters["interface_us"] = perFrame(sum.interface);
    state.counters["text_us"] = perFrame(sum.text);
    state.counters["particles_us"] = perFrame(sum.particles);
    state.counters["update_us"] = perFrame(sum.update);
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_FrameBoardModel)->Unit(benchmark::kMicrosecond);
