#pragma once
// Headless drawing for the graphics tests: a software renderer on a memory
// surface adopted as the program's renderer, pixel read-back, and picture
// fixtures written at test time into a private folder whose "assets/"
// subfolder the loaders read (the test runs inside that folder).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/core/Logger.h"
#include "engine/core/Platform.h"
#include "engine/core/RendererInfo.h"

namespace gfxtest {

struct Rgba {
    int r, g, b, a;
};

inline ::testing::AssertionResult Near(const Rgba& got, const Rgba& want, int tolerance)
{
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << ") want ("
                                         << want.r << "," << want.g << "," << want.b << ")";
}

// A renderer drawing into a memory surface, installed as the current one.
class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 64;

    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        mTarget = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(mTarget, nullptr);
        mRenderer = SDL_CreateSoftwareRenderer(mTarget);
        ASSERT_NE(mRenderer, nullptr) << SDL_GetError();
        TRendererInfo::Adopt(mRenderer);
        Clear(0, 0, 0);
    }

    void TearDown() override
    {
        TRendererInfo::Release();
        if (mRenderer)
            SDL_DestroyRenderer(mRenderer);
        if (mTarget)
            SDL_FreeSurface(mTarget);
        IMG_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void Clear(int r, int g, int b)
    {
        SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(mRenderer, Uint8(r), Uint8(g), Uint8(b), 255);
        SDL_RenderClear(mRenderer);
    }

    Rgba Pixel(int x, int y)
    {
        SDL_Rect rect{x, y, 1, 1};
        uint32_t p = 0;
        EXPECT_EQ(SDL_RenderReadPixels(mRenderer, &rect, SDL_PIXELFORMAT_ARGB8888, &p, 4), 0) << SDL_GetError();
        return Rgba{int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF), int(p >> 24)};
    }

    SDL_Surface* mTarget = nullptr;
    SDL_Renderer* mRenderer = nullptr;
};

// Adds a private working folder with an "assets/" subfolder for fixtures.
class AssetFixture : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        mOldCwd = std::filesystem::current_path();
        const char* home = std::getenv("XDG_DATA_HOME");
        std::string pattern = std::string(home && *home ? home : "/tmp") + "/gfx-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mRoot = pattern;
        std::filesystem::create_directories(mRoot / "assets" / "t");
        std::filesystem::current_path(mRoot);
    }

    void TearDown() override
    {
        std::filesystem::current_path(mOldCwd);
        std::error_code ec;
        std::filesystem::remove_all(mRoot, ec);
        RenderFixture::TearDown();
    }

    // w x h ARGB picture with pixel colours from f(x, y) = 0xAARRGGBB.
    static SDL_Surface* MakeSurface(int w, int h, const std::function<uint32_t(int, int)>& f)
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                static_cast<uint32_t*>(static_cast<void*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch))[x] = f(x, y);
        return s;
    }

    // Writes assets/<name> (with its extension) from f.
    void WritePng(const std::string& name, int w, int h, const std::function<uint32_t(int, int)>& f)
    {
        SDL_Surface* s = MakeSurface(w, h, f);
        ASSERT_EQ(IMG_SavePNG(s, ("assets/" + name).c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }

    void WriteJpg(const std::string& name, int w, int h, const std::function<uint32_t(int, int)>& f)
    {
        SDL_Surface* s = MakeSurface(w, h, f);
        ASSERT_EQ(IMG_SaveJPG(s, ("assets/" + name).c_str(), 95), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }

    std::filesystem::path mOldCwd;
    std::filesystem::path mRoot;
};

inline std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace gfxtest
