// The renderer record on the headless drivers: the fallback to a renderer that
// exists, rectangle fills that keep the draw colour, and frame outlines.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/RendererInfo.h"

namespace {

// A 16 x 16 software canvas adopted as the process-wide record.
class CanvasFixture : public ::testing::Test {
protected:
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
        TRendererInfo::Release();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    uint32_t Pixel(int x, int y) const
    {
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
    const int rect[4] = {2, 3, 4, 2};
    const float green[4] = {0.0f, 1.0f, 0.5f, 1.0f};
    TRendererInfo::Get()->FillRect(rect, green);
    EXPECT_EQ(Pixel(2, 3), 0x00FF7Fu);
    EXPECT_EQ(Pixel(5, 4), 0x00FF7Fu);
    EXPECT_EQ(Pixel(6, 4), 0u);
    EXPECT_EQ(CountLit(), 8);
    Uint8 r, g, b, a;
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
    EXPECT_EQ(Pixel(2, 2), 0xFF0000u);
    EXPECT_EQ(Pixel(6, 5), 0xFF0000u);
    EXPECT_EQ(Pixel(3, 3), 0u); // hollow
}

TEST(RendererInfoTest, CreateFallsBackToARendererThatExists)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr);

    EXPECT_FALSE(TRendererInfo::Create(nullptr));
    EXPECT_EQ(TRendererInfo::Get(), nullptr);

    ASSERT_TRUE(TRendererInfo::Create(window));
    const TRendererInfo* info = TRendererInfo::Get();
    ASSERT_NE(info, nullptr);
    EXPECT_NE(info->mRenderer, nullptr);
    EXPECT_FALSE(info->mIsDirect3D);
    EXPECT_EQ(info->mDrawOffsetX, 0);
    EXPECT_GT(info->mRefreshRate, 0);

    // Making it again replaces the record.
    ASSERT_TRUE(TRendererInfo::Create(window));
    EXPECT_NE(TRendererInfo::Get(), nullptr);

    TRendererInfo::Destroy();
    EXPECT_EQ(TRendererInfo::Get(), nullptr);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(RendererInfoTest, RecognisesGlOnTheProcessor)
{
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
    const fs::path dev = fs::path(std::getenv("XDG_DATA_HOME")) / "dev";
    fs::remove_all(dev);
    fs::create_directories(dev);
    EXPECT_FALSE(HasGpuDevice(dev.string()));
    fs::create_directories(dev / "dri/by-path");
    EXPECT_FALSE(HasGpuDevice(dev.string()));
    for (const char* node : {"dri/renderD128", "dri/card0", "nvidiactl"}) {
        std::ofstream(dev / node).put('x');
        EXPECT_TRUE(HasGpuDevice(dev.string())) << node;
        fs::remove(dev / node);
    }
    EXPECT_FALSE(HasGpuDevice((dev / "none").string()));
    fs::remove_all(dev);
}
