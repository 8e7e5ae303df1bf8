// The renderer record on the headless drivers: the fallback to a renderer that
// exists, rectangle fills that keep the draw colour, frame outlines, and
// retained frames that draw and present only what changed.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/core/RendererInfo.h"

namespace {

// A 16 x 16 software canvas adopted as the process-wide record.
class CanvasFixture : public ::testing::Test {
protected:
    // The canvas is cleared to black, so any pixel that is not zero counts as drawn by the test.
    // Adopt makes this renderer the one TRendererInfo::Get() hands out.
    void SetUp() override
    {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        TRendererInfo::Adopt(renderer);
    }
    void TearDown() override
    {
        // Release runs while the renderer still exists. The fixture then destroys the renderer
        // itself, since it made it.
        TRendererInfo::Release();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    uint32_t Pixel(int x, int y) const
    {
        // The alpha byte is masked off, so only colour is compared. Rows are pitch bytes apart,
        // and pitch/4 converts that to 32-bit pixels.
        return static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] & 0x00FFFFFFu;
    }
    int CountLit() const
    {
        int n = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                n += Pixel(x, y) != 0;
        return n;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

const float kRed[4] = {1.0f, 0.0f, 0.0f, 1.0f};

} // namespace

TEST_F(CanvasFixture, FillRectDrawsAndKeepsTheDrawColour)
{
    SDL_SetRenderDrawColor(renderer, 1, 2, 3, 4);
    // The rectangle is x, y, w, h: columns 2 to 5 and rows 3 to 4, eight pixels, so (6, 4) is the
    // first pixel outside it.
    const int rect[4] = {2, 3, 4, 2};
    const float green[4] = {0.0f, 1.0f, 0.5f, 1.0f};
    TRendererInfo::Get()->FillRect(rect, green);
    // A green of 0.5 lands on 0x7F (127), so 0.5 * 255 = 127.5 is taken down, not up.
    EXPECT_EQ(Pixel(2, 3), 0x00FF7Fu);
    EXPECT_EQ(Pixel(5, 4), 0x00FF7Fu);
    EXPECT_EQ(Pixel(6, 4), 0u);
    EXPECT_EQ(CountLit(), 8);
    Uint8 r, g, b, a;
    // FillRect must put back the caller's draw colour, here 1, 2, 3, 4, after drawing in its own.
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(g, 2);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(a, 4);
}

TEST_F(CanvasFixture, FrameOutlineSidesFollowWhereTheyStart)
{
    struct Case {
        const char* name;
        int x, y, w, h;
        int lit;
    };
    // A side is drawn only when its starting corner is on screen. At x = -3 the top, bottom and
    // left start off screen, leaving the right side's 4 pixels in column 1. At y = -2 only the
    // bottom row starts on screen: 5 pixels. A 1 x 1 frame's four sides all land on one pixel.
    const Case cases[] = {
        {"inside", 2, 2, 5, 4, 14},            // 5 + 5 + 2 + 2
        {"left of the screen: right side only", -3, 2, 5, 4, 4},
        {"above the screen: bottom only", 2, -2, 5, 4, 5},
        {"entirely above", 2, -10, 5, 4, 0},
        {"one pixel", 0, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        DrawFrameRect(c.x, c.y, c.w, c.h, kRed);
        EXPECT_EQ(CountLit(), c.lit);
    }
    SDL_RenderClear(renderer);
    DrawFrameRect(2, 2, 5, 4, kRed);
    // (2, 2) and (6, 5) are the opposite corners of a 5 x 4 frame at (2, 2): 2 + 5 - 1 = 6 and 2 +
    // 4 - 1 = 5.
    EXPECT_EQ(Pixel(2, 2), 0xFF0000u);
    EXPECT_EQ(Pixel(6, 5), 0xFF0000u);
    EXPECT_EQ(Pixel(3, 3), 0u); // hollow
}

TEST(RendererInfoTest, CreateFallsBackToARendererThatExists)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr);

    // Without a window, Create fails and leaves no record behind, so Get() stays null.
    EXPECT_FALSE(TRendererInfo::Create(nullptr));
    EXPECT_EQ(TRendererInfo::Get(), nullptr);

    ASSERT_TRUE(TRendererInfo::Create(window));
    const TRendererInfo* info = TRendererInfo::Get();
    ASSERT_NE(info, nullptr);
    EXPECT_NE(info->mRenderer, nullptr);
    // On the headless video driver the chosen renderer is not Direct3D, draws with no horizontal
    // offset, and still reports a positive refresh rate.
    EXPECT_FALSE(info->mIsDirect3D);
    EXPECT_EQ(info->mDrawOffsetX, 0);
    EXPECT_GT(info->mRefreshRate, 0);

    // Making it again replaces the record.
    ASSERT_TRUE(TRendererInfo::Create(window));
    EXPECT_NE(TRendererInfo::Get(), nullptr);

    // After Destroy, Get() is null again, so the window can be destroyed without a record still
    // pointing at it.
    TRendererInfo::Destroy();
    EXPECT_EQ(TRendererInfo::Get(), nullptr);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(RendererInfoTest, RecognisesGlOnTheProcessor)
{
    // "LLVM" also appears in the hardware names below, so the match must rest on llvmpipe,
    // softpipe or swrast, not on "LLVM" alone. A null name is not counted as software.
    EXPECT_TRUE(IsSoftwareRasteriser("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(IsSoftwareRasteriser("softpipe"));
    EXPECT_TRUE(IsSoftwareRasteriser("Mesa X11 swrast"));
    EXPECT_FALSE(IsSoftwareRasteriser("AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)"));
    EXPECT_FALSE(IsSoftwareRasteriser("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
    EXPECT_FALSE(IsSoftwareRasteriser(nullptr));
}

// The ladder skips GL where no GPU device node exists.
TEST(GpuDevice, FoundByItsDeviceNode)
{
    namespace fs = std::filesystem;
    // The scratch folder is made inside the folder named by XDG_DATA_HOME and is removed again at
    // the end of the test.
    const fs::path dev = fs::path(std::getenv("XDG_DATA_HOME")) / "dev";
    fs::remove_all(dev);
    fs::create_directories(dev);
    EXPECT_FALSE(HasGpuDevice(dev.string()));
    fs::create_directories(dev / "dri/by-path");
    // Folders alone, even dri/by-path, do not count as a device. Only a node file does.
    EXPECT_FALSE(HasGpuDevice(dev.string()));
    // Each of the three node names on its own is enough, and each is removed before the next is
    // tried.
    for (const char* node : {"dri/renderD128", "dri/card0", "nvidiactl"}) {
        std::ofstream(dev / node).put('x');
        EXPECT_TRUE(HasGpuDevice(dev.string())) << node;
        fs::remove(dev / node);
    }
    // A folder that does not exist gives false.
    EXPECT_FALSE(HasGpuDevice((dev / "none").string()));
    fs::remove_all(dev);
}

namespace {

// A window on the software renderer with retained frames, and two small
// textures; each frame is drawn by a function of the frame's state.
class RetainedFixture : public ::testing::Test {
protected:
    static constexpr int kW = 64, kH = 48;
    struct Scene {
        int ax = 10, ay = 10; // the red square
        bool blueOnTop = false;
        int bx = 14, by = 12; // the blue square, overlapping the red one
        float scale = 1.0f;
        bool clip = false;
        double angle = 0.0; // of the red square, about the middle of its top edge
    };

    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("t", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        TRendererInfo::Adopt(renderer);
        // Retained frames are what let PresentFrame answer kUnchanged or kPartial instead of
        // always redrawing.
        TRendererInfo::Get()->mRetainFrames = true;
        red = Square(0xFFE02020u);
        // Blue's alpha is 0x80, so where it overlaps red the mixed colour depends on which one was
        // drawn last.
        blue = Square(0x802040F0u); // half transparent: blending shows the order
    }
    void TearDown() override
    {
        SDL_DestroyTexture(red);
        SDL_DestroyTexture(blue);
        TRendererInfo::Release();
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Texture* Square(uint32_t argb)
    {
        // Each square is an 8 x 8 streaming texture, so Paint can rewrite its pixels later in the
        // test.
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 8, 8);
        Paint(t, argb);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    }
    static void Paint(SDL_Texture* t, uint32_t argb)
    {
        void* pixels = nullptr;
        int pitch = 0;
        SDL_LockTexture(t, nullptr, &pixels, &pitch);
        // Fills 8 rows of pitch/4 pixels each, which covers any row padding as well.
        for (int i = 0; i < 8 * pitch / 4; ++i)
            static_cast<uint32_t*>(pixels)[i] = argb;
        SDL_UnlockTexture(t);
        // Pixels written through a lock are not seen by the record on its own. Without this call,
        // the "change in place" step would repeat an identical draw and the frame would not be
        // redrawn.
        TRendererInfo::TextureChanged(t);
    }
    void Copy(SDL_Texture* t, int x, int y, double angle = 0.0)
    {
        const SDL_Rect src{0, 0, 8, 8};
        const SDL_FRect dst{float(x), float(y), 8.0f, 8.0f};
        // The pivot (4, 0) is relative to the 8 x 8 destination, and no flip is used.
        TRendererInfo::Get()->Copy(t, src, dst, angle, SDL_FPoint{4.0f, 0.0f}, 0);
    }
    TFrameResult Frame(const Scene& s)
    {
        TRendererInfo* info = TRendererInfo::Get();
        // The draw colour is set again before every BeginFrame, so each frame starts from the same
        // background whatever earlier drawing left set.
        SDL_SetRenderDrawColor(renderer, 10, 60, 30, 255);
        info->BeginFrame(true);
        // The scale is set after BeginFrame, and every draw below is made under it.
        SDL_RenderSetScale(renderer, s.scale, s.scale);
        const int band[4] = {0, 30, 64, 6};
        const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
        // A grey band across rows 30 to 35 stays the same in every frame. It checks that unchanged
        // draws survive a partial redraw.
        info->FillRect(band, grey);
        if (s.clip) {
            const SDL_Rect r{0, 0, 20, 48};
            SDL_RenderSetClipRect(renderer, &r);
        }
        if (s.blueOnTop) {
            Copy(red, s.ax, s.ay, s.angle);
            Copy(blue, s.bx, s.by);
        } else {
            Copy(blue, s.bx, s.by);
            Copy(red, s.ax, s.ay, s.angle);
        }
        // The clip is cleared before EndFrame, so the next frame and Whole() both start unclipped.
        SDL_RenderSetClipRect(renderer, nullptr);
        info->EndFrame();
        return info->PresentFrame();
    }
    std::vector<uint32_t> Pixels()
    {
        std::vector<uint32_t> out(size_t(kW) * kH);
        // Reads the whole window as ARGB8888; the row length is kW * 4 bytes.
        EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), kW * 4), 0);
        return out;
    }
    // The scene drawn whole, for comparison.
    std::vector<uint32_t> Whole(const Scene& s)
    {
        // Invalidate makes the next frame a full one, so its pixels are the reference that each
        // partial result is compared with.
        TRendererInfo::Get()->Invalidate();
        EXPECT_EQ(Frame(s), TFrameResult::kFull);
        return Pixels();
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* red = nullptr;
    SDL_Texture* blue = nullptr;
};

} // namespace

TEST_F(RetainedFixture, OnlyWhatChangedIsDrawnAndTheResultMatchesAWholeFrame)
{
    Scene s;
    // A first frame has nothing retained, so it is full. The same scene drawn again changes
    // nothing.
    EXPECT_EQ(Frame(s), TFrameResult::kFull);
    EXPECT_EQ(Frame(s), TFrameResult::kUnchanged);

    struct Step {
        const char* what;
        std::function<void(Scene&)> change;
    };
    const Step steps[] = {
        {"a square moves", [](Scene& x) { x.ax = 40; }},
        {"two overlapping squares swap order", [](Scene& x) { x.blueOnTop = true; }},
        {"a square's pixels change in place", [this](Scene&) { Paint(red, 0xFF20E020u); }},
        {"a square moves under a clip", [](Scene& x) { x.clip = true, x.bx = 16; }},
        {"a square moves out of the clip", [](Scene& x) { x.bx = 30; }},
        {"a square swings about its top edge", [](Scene& x) { x.clip = false, x.angle = 25.0; }},
        {"it swings the other way", [](Scene& x) { x.angle = -40.0; }},
        {"it swings a little", [](Scene& x) { x.angle = -3.0; }},
    };
    // The steps build on each other: each change is applied to the scene left by the one before.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(s);
        EXPECT_EQ(Frame(s), TFrameResult::kPartial);
        const std::vector<uint32_t> partial = Pixels();
        ASSERT_FALSE(TRendererInfo::Get()->DirtyRects().empty());
        for (const SDL_Rect& r : TRendererInfo::Get()->DirtyRects())
            EXPECT_LT(r.w * r.h, kW * kH / 2);
        EXPECT_EQ(partial, Whole(s));
        // Whole(s) has just drawn this same scene, so the frame after it must find nothing
        // changed.
        EXPECT_EQ(Frame(s), TFrameResult::kUnchanged);
    }

    // A new scale moves every draw.
    s.scale = 1.5f;
    // Either a full or a partial frame is accepted here. Only the pixels are pinned, through the
    // comparison below.
    EXPECT_NE(Frame(s), TFrameResult::kUnchanged);
    const std::vector<uint32_t> scaled = Pixels();
    EXPECT_EQ(scaled, Whole(s));
    // After the window was uncovered nothing is trusted.
    TRendererInfo::Get()->Invalidate();
    EXPECT_EQ(Frame(s), TFrameResult::kFull);
}

// On a screen larger than the design area, pictures drawn at their own size
// and large stretched backdrops are enlarged once and then copied 1:1; every
// such draw must land on the same pixels, with the same colours, as the same
// picture stretched by the renderer as it is drawn.
TEST(EnlargedPictures, DrawLikeTheStretchedPicture)
{
    // kScale is about 1.412, so a picture at its own size covers fractional screen pixels.
    constexpr int kW = 400, kH = 300;
    constexpr float kScale = 1920.0f / 1360.0f;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    TRendererInfo::Adopt(renderer);
    TRendererInfo* info = TRendererInfo::Get();
    info->mRetainFrames = true;

    // A picture whose every pixel differs, half transparent at one side, so a
    // shifted or differently filtered copy shows.
    constexpr int kPw = 23, kPh = 17;
    SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kPw, kPh);
    ASSERT_NE(picture, nullptr);
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
    void* pixels = nullptr;
    int pitch = 0;
    ASSERT_EQ(SDL_LockTexture(picture, nullptr, &pixels, &pitch), 0);
    // Red is x * 11 (at most 242) and green is y * 15 (at most 240), so neither spills past its
    // byte. Alpha runs from 120 up to 183 on the first eight columns and is 255 from column 8 on.
    for (int y = 0; y < kPh; ++y)
        for (int x = 0; x < kPw; ++x)
            static_cast<uint32_t*>(pixels)[y * pitch / 4 + x] =
                (uint32_t(x < 8 ? 120 + x * 9 : 255) << 24) | uint32_t(x * 11) << 16 | uint32_t(y * 15) << 8 | uint32_t((x * y) % 256);
    SDL_UnlockTexture(picture);

    struct Case {
        const char* what;
        SDL_Rect src;
        SDL_FRect dst; // logical units
        double angle;
        int flip;
        uint8_t alpha;
        SDL_BlendMode blend;
    };
    const Case cases[] = {
        {"at its own size, between pixels", {0, 0, kPw, kPh}, {20.3f, 11.7f, kPw, kPh}, 0.0, 0, 255, SDL_BLENDMODE_BLEND},
        {"faded and added", {0, 0, kPw, kPh}, {41.6f, 30.2f, kPw, kPh}, 0.0, 0, 140, SDL_BLENDMODE_ADD},
        {"opaque copy", {0, 0, kPw, kPh}, {100.0f, 50.5f, kPw, kPh}, 0.0, 0, 255, SDL_BLENDMODE_NONE},
        {"a part of it", {5, 3, 11, 9}, {60.9f, 80.4f, 11, 9}, 0.0, 0, 255, SDL_BLENDMODE_BLEND},
        {"across the window's edge", {0, 0, kPw, kPh}, {-7.4f, 190.0f, kPw, kPh}, 0.0, 0, 255, SDL_BLENDMODE_BLEND},
        {"a backdrop stretched over the screen", {0, 0, kPw, kPh}, {0.0f, 0.0f, 260.0f, 200.0f}, 0.0, 0, 180,
         SDL_BLENDMODE_BLEND},
    };
    // With retain false this gives the picture as the renderer stretches it while drawing; with
    // retain true it goes through the record's enlarge-once path. Both read back the window the
    // same way for comparison.
    auto draw = [&](const Case& c, bool retain, float shift) {
        SDL_SetRenderDrawColor(renderer, 30, 90, 60, 255);
        info->BeginFrame(retain);
        SDL_RenderSetScale(renderer, kScale, kScale);
        const float band[4] = {0.9f, 0.8f, 0.2f, 1.0f};
        const int rect[4] = {0, 100, kW, 30};
        info->FillRect(rect, band);
        SDL_SetTextureAlphaMod(picture, c.alpha);
        SDL_SetTextureBlendMode(picture, c.blend);
        SDL_FRect dst = c.dst;
        dst.x += shift;
        info->Copy(picture, c.src, dst, c.angle, SDL_FPoint{5.0f * kScale, 4.0f * kScale}, c.flip);
        info->EndFrame();
        info->PresentFrame();
        std::vector<uint32_t> out(size_t(kW) * kH);
        EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), kW * 4), 0);
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint32_t> stretched = draw(c, false, 0.0f);
        // Invalidate makes the first retained draw a full frame, not a partial frame built on the
        // stretched one.
        info->Invalidate();
        EXPECT_EQ(draw(c, true, 0.0f), stretched);
        // A positive count shows the enlarged copy was really used, not the renderer's own
        // stretching.
        EXPECT_GT(info->ScaledPixels(), 0);
        // Enlarging leaves the picture's own settings as they were.
        SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
        SDL_GetTextureBlendMode(picture, &blend);
        EXPECT_EQ(blend, c.blend);
        // Moved there from elsewhere: only the changed part is drawn again.
        info->Invalidate();
        // Drawing 9 units to the side and then back makes the second draw partial. Its pixels must
        // still match the reference.
        draw(c, true, 9.0f);
        EXPECT_EQ(draw(c, true, 0.0f), stretched);
    }

    // Teardown order: texture first, then the record, then the renderer and window that the
    // texture and record depend on.
    SDL_DestroyTexture(picture);
    TRendererInfo::Release();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
