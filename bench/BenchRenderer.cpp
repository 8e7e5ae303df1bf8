/*
 * Sets up what the drawing benchmarks draw on and builds their pictures. TBenchRenderer draws with
 * SDL's software renderer into an ARGB memory surface; TBenchScreen draws into a real window whose
 * display values are scaled to it. Both call BenchEnsurePlatform before video starts, adopt their
 * renderer into TRendererInfo, and release it before destroying it. The two picture makers fill a
 * pixel vector on the CPU and upload it into a blank static texture.
 */
#include "bench/BenchRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/DisplayModes.h"
#include "engine/core/Platform.h"
#include "engine/core/RendererInfo.h"
#include "engine/ui/WindowManager.h"

TBenchRenderer::TBenchRenderer()
{
    BenchEnsurePlatform();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        mError = SDL_GetError();
        return;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // When the surface cannot be made, mRenderer stays null, so Ok() is false and mError holds
    // SDL's reason.
    mTarget = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (mTarget)
        mRenderer = SDL_CreateSoftwareRenderer(mTarget);
    if (!mRenderer) {
        mError = SDL_GetError();
        return;
    }
    // Adopted here and released in the destructor before SDL_DestroyRenderer, so TRendererInfo is
    // never left holding a destroyed renderer.
    TRendererInfo::Adopt(mRenderer);
    Clear();
}

TBenchRenderer::~TBenchRenderer()
{
    if (mRenderer) {
        TRendererInfo::Release();
        SDL_DestroyRenderer(mRenderer);
    }
    if (mTarget)
        SDL_FreeSurface(mTarget);
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void TBenchRenderer::Clear()
{
    if (!mRenderer)
        return;
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(mRenderer, 40, 52, 44, 255);
    SDL_RenderClear(mRenderer);
}

void TBenchRenderer::Flush()
{
    if (mRenderer)
        SDL_RenderFlush(mRenderer);
}

TBenchScreen::TBenchScreen(int width, int height)
{
    BenchEnsurePlatform();
    // Taken before the display values are overwritten below, and put back in the destructor.
    mSaved = Display();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        mError = SDL_GetError();
        return;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // Keeps the window's framebuffer unaccelerated, matching the software renderer made below.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    mWindow = SDL_CreateWindow("bench", 0, 0, width, height, 0);
    if (mWindow)
        mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
    if (!mRenderer) {
        mError = SDL_GetError();
        return;
    }
    TRendererInfo::Adopt(mRenderer);
    TRendererInfo::Get()->mRetainFrames = true;
    TDisplayValues& d = Display();
    d.designWidth = 1360;
    d.designHeight = 768;
    d.desktopWidth = d.realWidth = width;
    d.desktopHeight = d.realHeight = height;
    // Fills the scaleX and scaleY that Frame applies to each frame.
    ComputeDisplayScale(d, true);
}

TBenchScreen::~TBenchScreen()
{
    if (mRenderer) {
        TRendererInfo::Release();
        SDL_DestroyRenderer(mRenderer);
    }
    if (mWindow)
        SDL_DestroyWindow(mWindow);
    Display() = mSaved;
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool TBenchScreen::Frame(bool whole)
{
    TRendererInfo* info = TRendererInfo::Get();
    // Invalidating forces everything to redraw instead of only the changed areas.
    if (whole)
        info->Invalidate();
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    info->BeginFrame(true);
    SDL_RenderSetScale(mRenderer, Display().scaleX, Display().scaleY);
    TMyWindowManager::Instance()->Draw();
    info->EndFrame();
    // Any result other than kUnchanged counts as presented.
    return info->PresentFrame() != TFrameResult::kUnchanged;
}

void BenchEnsurePlatform()
{
    TPlatform* platform = TPlatform::Instance();
    // An empty name means the platform is not set up yet, so this runs once, and again after a
    // benchmark has shut the program down.
    if (platform->GameName().empty()) {
        platform->SetGameName("OstravineMahjong2");
        platform->SetCompanyName("Korrim Games");
        platform->CreateUserFolders();
    }
}

CountedPtr<TTexture> BenchMakeTileTexture(int width, int height)
{
    CountedPtr<TTexture> texture = TTexture::CreateBlank(width, height, kTextureStatic);
    if (!texture)
        return texture;
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    // For a 60 x 80 tile the radius is 60 * 0.15 = 9.
    const float radius = float(std::min(width, height)) * 0.15f;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Distance outside the rounded rectangle's inner box decides the alpha.
            const float dx = std::max({radius - float(x), float(x) - float(width - 1) + radius, 0.0f});
            const float dy = std::max({radius - float(y), float(y) - float(height - 1) + radius, 0.0f});
            const float d = std::sqrt(dx * dx + dy * dy);
            const float alpha = std::clamp(radius - d, 0.0f, 1.0f);
            // The rim is a band 3 pixels wide along each edge.
            const bool rim = x < 3 || y < 3 || x >= width - 3 || y >= height - 3;
            const uint32_t rgb = rim ? 0xDED0B6u : 0xF6EEDCu;
            pixels[size_t(y) * size_t(width) + size_t(x)] = (uint32_t(alpha * 255.0f) << 24) | rgb;
        }
    }
    SDL_UpdateTexture(texture->GetSdlTexture(), nullptr, pixels.data(), width * 4);
    return texture;
}

CountedPtr<TTexture> BenchMakeBackdropTexture(int width, int height)
{
    CountedPtr<TTexture> texture = TTexture::CreateBlank(width, height, kTextureStatic);
    if (!texture)
        return texture;
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        // t runs from 0 on the top row to 1 on the bottom row; max(1, ...) keeps a 1-pixel-high
        // picture from dividing by zero.
        const float t = float(y) / float(std::max(1, height - 1));
        const uint32_t r = uint32_t(92.0f + (40.0f - 92.0f) * t);
        const uint32_t g = uint32_t(58.0f + (96.0f - 58.0f) * t);
        const uint32_t b = uint32_t(36.0f + (80.0f - 36.0f) * t);
        for (int x = 0; x < width; ++x)
            pixels[size_t(y) * size_t(width) + size_t(x)] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
    SDL_UpdateTexture(texture->GetSdlTexture(), nullptr, pixels.data(), width * 4);
    return texture;
}
