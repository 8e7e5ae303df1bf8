/*
 * Draws textures through TDrawParams onto the fixture's target and checks the resulting pixels:
 * translation and scale, turning about a centre, mirroring, source rectangles, tint limits, blend
 * modes and alpha, JPG pictures, and when the frame clear is left out. SetUp loads a 2 x 2
 * four-colour picture and a half-transparent red one, shared by every test and released in
 * TearDown.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GraphicsTestSupport.h"
#include "engine/graphics/Texture.h"

using namespace gfxtest;

namespace {

// A 2 x 2 picture: red, green / blue, white; drawn 8 times enlarged each
// quadrant is an 8 x 8 block, sampled at the block centres.
class DrawTest : public AssetFixture {
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        WritePng("t/quad.png", 2, 2, [](int x, int y) {
            static const uint32_t c[2][2] = {{0xFFFF0000u, 0xFF00FF00u}, {0xFF0000FFu, 0xFFFFFFFFu}};
            return c[y][x];
        });
        // Red at alpha 0x80, about half.
        WritePng("t/half.png", 2, 2, [](int, int) { return 0x80FF0000u; });
        mQuad = TTexture::Get("t/quad");
        mHalf = TTexture::Get("t/half");
        ASSERT_TRUE(mQuad);
        ASSERT_TRUE(mHalf);
    }
    void TearDown() override
    {
        mQuad.Reset();
        mHalf.Reset();
        AssetFixture::TearDown();
    }

    // Colours of the four blocks whose top-left corner is (x, y).
    void ExpectBlocks(int x, int y, Rgba tl, Rgba tr, Rgba bl, Rgba br, int blockW = 8, int blockH = 8)
    {
        // Each sample is the centre of its block, away from the edges where colours meet.
        EXPECT_TRUE(Near(Pixel(x + blockW / 2, y + blockH / 2), tl, 2)) << "top left";
        EXPECT_TRUE(Near(Pixel(x + blockW + blockW / 2, y + blockH / 2), tr, 2)) << "top right";
        EXPECT_TRUE(Near(Pixel(x + blockW / 2, y + blockH + blockH / 2), bl, 2)) << "bottom left";
        EXPECT_TRUE(Near(Pixel(x + blockW + blockW / 2, y + blockH + blockH / 2), br, 2)) << "bottom right";
    }

    CountedPtr<TTexture> mQuad;
    CountedPtr<TTexture> mHalf;
};

const Rgba R{255, 0, 0, 255}, G{0, 255, 0, 255}, B{0, 0, 255, 255}, W{255, 255, 255, 255}, K{0, 0, 0, 255};

} // namespace

TEST_F(DrawTest, TranslatedAndScaled)
{
    TDrawParams p;
    // At scale 8 from (10, 20) the picture covers x 10 to 25 and y 20 to 35, so (9, 19) and (26,
    // 36) lie just outside.
    p.Init(TPoint{10, 20}, 1.0f, 8.0f, 0);
    mQuad->Draw(p);
    ExpectBlocks(10, 20, R, G, B, W);
    EXPECT_TRUE(Near(Pixel(9, 19), K, 0));
    EXPECT_TRUE(Near(Pixel(26, 36), K, 0));

    Clear(0, 0, 0);
    TDrawParams q;
    q.Init(TPoint{0, 0}, 1.0f, 1.0f, 0);
    // Separate x and y scales give 12 x 6 blocks starting at (4, 2); the picture ends at x 27,
    // leaving (28, 8) black.
    q.mTransform.Scale(12.0f, 6.0f);
    q.mTransform.SetTranslation(4, 2);
    mQuad->Draw(q);
    ExpectBlocks(4, 2, R, G, B, W, 12, 6);
    EXPECT_TRUE(Near(Pixel(28, 8), K, 0));
}

TEST_F(DrawTest, RotatedAboutCustomCentre)
{
    // A quarter turn clockwise about the picture's middle (source pixel (1, 1)).
    TDrawParams p;
    p.Init(TPoint{20, 20}, 1.0f, 8.0f, kDrawCenter);
    p.mCenterX = 1.0f;
    p.mCenterY = 1.0f;
    p.mAngle = float(M_PI / 2);
    mQuad->Draw(p);
    // Turning about its own middle keeps the square where it was and moves each quadrant one place
    // clockwise: red goes from top left to top right.
    ExpectBlocks(20, 20, B, R, W, G);

    // About the top-left corner (no centre flag): the picture swings left of x.
    Clear(0, 0, 0);
    p.mFlags = 0;
    p.mTransform.SetTranslation(40, 10);
    mQuad->Draw(p);
    // Turned about its top-left corner at (40, 10), the picture's width runs downward and its
    // height to the left, covering x 24 to 39.
    ExpectBlocks(24, 10, B, R, W, G);
}

TEST_F(DrawTest, MirroredBySourceRectAndFlags)
{
    struct Case {
        uint32_t flags;
        Rgba tl, tr, bl, br;
    } cases[] = {
        {kDrawMirrorX, G, R, W, B},
        {kDrawMirrorY, B, W, R, G},
        {kDrawMirrorX | kDrawMirrorY, W, B, G, R},
    };
    // Mirroring in x swaps the columns, in y the rows, and both together match a half turn.
    for (const Case& c : cases) {
        Clear(0, 0, 0);
        TDrawParams p;
        p.Init(TPoint{8, 8}, 1.0f, 8.0f, c.flags);
        mQuad->Draw(p);
        SCOPED_TRACE(c.flags);
        ExpectBlocks(8, 8, c.tl, c.tr, c.bl, c.br);
    }
    // The source rectangle picks the right column only.
    Clear(0, 0, 0);
    TDrawParams s;
    s.Init(TPoint{8, 8}, 1.0f, 8.0f, kDrawSourceRect);
    s.mSrcX = 1;
    s.mSrcW = 1;
    s.mSrcH = 2;
    mQuad->Draw(s);
    // The one-column source drawn 8 wide covers x 8 to 15 only, so (20, 12) stays black.
    EXPECT_TRUE(Near(Pixel(12, 12), G, 0));
    EXPECT_TRUE(Near(Pixel(12, 20), W, 0));
    EXPECT_TRUE(Near(Pixel(20, 12), K, 0));
}

TEST_F(DrawTest, TintIsLimitedToTheByteRange)
{
    TDrawParams p;
    p.Init(TPoint{0, 0}, 1.0f, 8.0f, 0);
    p.mColor = TColorF{1.0f, 0.5f, 0.0f, 1.0f};
    mQuad->Draw(p);
    // Pixel (12, 12) is the white quadrant, so it shows the tint itself: 0.5 green becomes 127.
    EXPECT_TRUE(Near(Pixel(12, 12), {255, 127, 0, 255}, 2));
    Clear(0, 0, 0);
    p.mColor = TColorF{1.5f, -0.2f, 1.0f, 1.0f};
    mQuad->Draw(p);
    // 1.5 is limited to 255 and -0.2 to 0.
    EXPECT_TRUE(Near(Pixel(12, 12), {255, 0, 255, 255}, 0));
}

TEST_F(DrawTest, BlendModesAndAlpha)
{
    // Pixel (4, 4) is the red quadrant: half alpha over blue gives (128, 0, 127); additive adds
    // red to the background; modulate multiplies red by it, giving (100, 0, 0); an unknown blend
    // code and kBlendNone draw the half-transparent picture as opaque red; alpha 0 leaves the
    // background even with kBlendNone.
    struct Case {
        const char* what;
        int32_t blend;
        float alpha;
        bool half; // the half-transparent picture instead of the quadrants
        Rgba background, want;
    } cases[] = {
        {"alpha blend, opaque picture at half alpha", kBlendAlpha, 0.5f, false, {0, 0, 255, 255}, {128, 0, 127, 255}},
        {"alpha blend, half-transparent picture", kBlendAlpha, 1.0f, true, {0, 0, 255, 255}, {128, 0, 127, 255}},
        {"additive", kBlendAdd, 1.0f, false, {0, 100, 200, 255}, {255, 100, 200, 255}},
        {"modulate", kBlendModulate, 1.0f, false, {100, 150, 200, 255}, {100, 0, 0, 255}},
        {"unknown code draws unblended", 7, 1.0f, true, {0, 0, 255, 255}, {255, 0, 0, 255}},
        {"none draws unblended", kBlendNone, 1.0f, true, {0, 0, 255, 255}, {255, 0, 0, 255}},
        {"alpha 0 draws nothing", kBlendNone, 0.0f, false, {0, 0, 255, 255}, {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        Clear(c.background.r, c.background.g, c.background.b);
        TDrawParams p;
        p.Init(TPoint{0, 0}, c.alpha, 8.0f, 0);
        p.mBlendMode = c.blend;
        (c.half ? mHalf : mQuad)->Draw(p);
        EXPECT_TRUE(Near(Pixel(4, 4), c.want, 3)) << c.what;
    }
}

TEST_F(DrawTest, JpgDraws)
{
    // The 8 x 8 picture at scale 2 from (16, 16) ends at x 31; the tolerance of 6 allows for JPG
    // compression.
    WriteJpg("t/flat.jpg", 8, 8, [](int, int) { return 0xFF3366CCu; });
    CountedPtr<TTexture> t = TTexture::Get("t/flat");
    ASSERT_TRUE(t);
    TDrawParams p;
    p.Init(TPoint{16, 16}, 1.0f, 2.0f, 0);
    t->Draw(p);
    EXPECT_TRUE(Near(Pixel(24, 24), {0x33, 0x66, 0xCC, 255}, 6));
    EXPECT_TRUE(Near(Pixel(33, 33), K, 0));

    // A picture without alpha, alpha-blended: it covers at full opacity (drawn
    // as a plain copy) and still blends below it.
    for (float alpha : {1.0f, 0.5f}) {
        Clear(200, 0, 0);
        p.mAlpha = alpha;
        p.mBlendMode = kBlendAlpha;
        t->Draw(p);
        // Half of (0x33, 0x66, 0xCC) over half of (200, 0, 0) gives (126, 0x33, 0x66).
        const Rgba want = alpha == 1.0f ? Rgba{0x33, 0x66, 0xCC, 255} : Rgba{126, 0x33, 0x66, 255};
        EXPECT_TRUE(Near(Pixel(24, 24), want, 6)) << alpha;
        EXPECT_TRUE(Near(Pixel(33, 33), {200, 0, 0, 255}, 0)) << alpha;
    }
}

TEST_F(DrawTest, FrameClearIsLeftOutOnlyUnderAFullOpaqueCopy)
{
    TRendererInfo* info = TRendererInfo::Get();
    // Scale 32 makes the 2 x 2 picture exactly 64 x 64, the size the clip rectangle and the (63,
    // 63) sample assume; only the unblended, unclipped copy from (0, 0) at that size is expected
    // to leave out the clear.
    struct Case {
        const char* what;
        float x, scale;
        int32_t blend;
        bool clip, skipped;
    } cases[] = {
        {"opaque copy over the whole window", 0.0f, 32.0f, kBlendNone, false, true},
        {"one pixel to the right", 1.0f, 32.0f, kBlendNone, false, false},
        {"one pixel short", 0.0f, 31.5f, kBlendNone, false, false},
        {"blended", 0.0f, 32.0f, kBlendAlpha, false, false},
        {"clipped", 0.0f, 32.0f, kBlendNone, true, false},
    };
    for (const Case& c : cases) {
        Clear(9, 9, 9);  // last frame's pixels
        SDL_SetRenderDrawColor(mRenderer, 0, 0, 40, 255);
        info->BeginFrame();
        const SDL_Rect clip{0, 0, 64, 64};
        SDL_RenderSetClipRect(mRenderer, c.clip ? &clip : nullptr);
        TDrawParams p;
        p.Init(TPoint{c.x, 0}, 1.0f, c.scale, 0);
        p.mBlendMode = c.blend;
        mQuad->Draw(p);
        info->EndFrame();
        SDL_RenderSetClipRect(mRenderer, nullptr);
        EXPECT_EQ(info->ClearSkipped(), c.skipped) << c.what;
        if (!c.skipped) {
            // Wherever the picture did not reach, the clear colour, not last frame's.
            EXPECT_TRUE(Near(Pixel(0, 0), c.x > 0 ? Rgba{0, 0, 40, 255} : R, 0)) << c.what;
            // At scale 31.5 the picture is 63 pixels wide, so (63, 63) is uncovered.
            EXPECT_TRUE(Near(Pixel(63, 63), c.scale < 32.0f ? Rgba{0, 0, 40, 255} : W, 0)) << c.what;
        }
    }

    // A frame nothing is drawn into is still cleared, in the colour set when it began.
    Clear(9, 9, 9);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 40, 255);
    info->BeginFrame();
    SDL_SetRenderDrawColor(mRenderer, 200, 0, 0, 255);
    info->EndFrame();
    EXPECT_FALSE(info->ClearSkipped());
    EXPECT_TRUE(Near(Pixel(32, 32), {0, 0, 40, 255}, 0));
}
