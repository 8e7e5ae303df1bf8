// Drawing sprites through the draw record (TSprite -> TDrawParams ->
// TTexture::Draw) on the software renderer: plain, rotated and scaled,
// additive, and tinted and translucent like a tile's shadow, at a board's
// worth of tiles and at a crowded screen.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/BenchRenderer.h"
#include "engine/graphics/Sprite.h"

namespace {

enum SpriteStyle { kPlain, kRotatedScaled, kAdditive, kShadow };

// Tile-sized pictures scattered over the design area, the same every run.
std::vector<TSprite> MakeSprites(int count, SpriteStyle style, const CountedPtr<TTexture>& texture)
{
    std::vector<TSprite> sprites(static_cast<size_t>(count));
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    for (int i = 0; i < count; ++i) {
        TSprite& s = sprites[size_t(i)];
        s.mTexture = texture;
        s.mX = float(next(TBenchRenderer::kWidth - 64));
        s.mY = float(next(TBenchRenderer::kHeight - 80));
        if (style == kRotatedScaled) {
            s.mCentered = true;
            s.mAngle = float(next(628)) / 100.0f;
            s.mScaleX = s.mScaleY = 0.75f + float(next(50)) / 100.0f;
        }
        if (style == kAdditive) {
            s.mParams.mBlendMode = kBlendAdd;
            s.mAlpha = 0.6f;
        }
        if (style == kShadow) {
            s.mParams.mColor = TColorF{0.0f, 0.0f, 0.0f, 1.0f};
            s.mAlpha = 0.35f;
        }
    }
    return sprites;
}

void BM_DrawSprites(benchmark::State& state, SpriteStyle style)
{
    TBenchRenderer target;
    if (!target.Ok()) {
        state.SkipWithError(target.Error().c_str());
        return;
    }
    const int count = int(state.range(0));
    {
        CountedPtr<TTexture> tile = BenchMakeTileTexture(64, 80);
        if (!tile) {
            state.SkipWithError("no texture could be made");
            return;
        }
        std::vector<TSprite> sprites = MakeSprites(count, style, tile);
        for (auto _ : state) {
            for (TSprite& s : sprites)
                s.Draw();
            target.Flush();
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

// 144 is a full board's tiles; 1000 a crowded screen.
BENCHMARK_CAPTURE(BM_DrawSprites, plain, kPlain)->Arg(144)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawSprites, rotated_scaled, kRotatedScaled)->Arg(144)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawSprites, additive, kAdditive)->Arg(144)->Arg(1000)->Unit(benchmark::kMicrosecond);
// Any colour or alpha modulation takes the software blitter off its fast path.
BENCHMARK_CAPTURE(BM_DrawSprites, shadow, kShadow)->Arg(144)->Arg(1000)->Unit(benchmark::kMicrosecond);
