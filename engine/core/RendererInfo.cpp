#include "engine/core/RendererInfo.h"

#include <SDL.h>
#include <cstring>
#include <dirent.h>
#include <unistd.h>

#include "engine/core/Logger.h"
#include "engine/core/Platform.h"

static TRendererInfo* gRendererInfo = nullptr;

TRendererInfo* TRendererInfo::Get()
{
    return gRendererInfo;
}

void TRendererInfo::Adopt(SDL_Renderer* renderer)
{
    Release();
    gRendererInfo = new TRendererInfo();
    gRendererInfo->mRenderer = renderer;
}

void TRendererInfo::Release()
{
    delete gRendererInfo;
    gRendererInfo = nullptr;
}

bool IsSoftwareRasteriser(const char* glRenderer)
{
    if (!glRenderer)
        return false;
    static const char* const kNames[] = {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"};
    for (const char* name : kNames) {
        if (std::strstr(glRenderer, name))
            return true;
    }
    return false;
}

// The GL_RENDERER text of a GL-based renderer just made (its context is
// current), null for other renderers.
static const char* GlRendererName(const char* rendererName)
{
    if (std::strncmp(rendererName, "opengl", 6) != 0)
        return nullptr;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned int kGlRenderer = 0x1F01;
    return getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
}

bool HasGpuDevice(const std::string& deviceFolder)
{
    if (::access((deviceFolder + "/nvidiactl").c_str(), F_OK) == 0)
        return true;
    DIR* dri = ::opendir((deviceFolder + "/dri").c_str());
    if (!dri)
        return false;
    bool found = false;
    while (const dirent* entry = ::readdir(dri)) {
        if (std::strncmp(entry->d_name, "card", 4) == 0 || std::strncmp(entry->d_name, "renderD", 7) == 0) {
            found = true;
            break;
        }
    }
    ::closedir(dri);
    return found;
}

bool TRendererInfo::Create(SDL_Window* window)
{
    struct Step {
        Uint32 flags;
        bool accelerated;
    };
    static const Step kLadder[] = {
        {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE, true},
        {SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE, true},
        {SDL_RENDERER_ACCELERATED, true},
        {SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE, false},
        {SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE, false},
        {SDL_RENDERER_SOFTWARE, false},
    };
    Destroy();
    if (!window)
        return false;
    SDL_Renderer* renderer = nullptr;
    SDL_RendererInfo info{};
    bool skipAccelerated = false;
    // Without a GPU, GL could only run on the processor and would be dropped
    // below anyway: loading it costs a fifth of a second and tens of
    // megabytes. A renderer chosen through SDL's own variable is still tried.
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (!(chosen && *chosen) && !HasGpuDevice("/dev")) {
        TLogger::Log("no GPU device, using the software renderer");
        skipAccelerated = true;
    }
    for (const Step& step : kLadder) {
        if (step.accelerated && skipAccelerated)
            continue;
        // Without usable GL the software renderer draws into the window's own
        // surface; backing that by a texture would load GL again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, skipAccelerated ? "0" : "2");
        renderer = SDL_CreateRenderer(window, -1, step.flags);
        if (!renderer) {
            TLogger::Log("renderer with flags 0x%x not made: %s", unsigned(step.flags), SDL_GetError());
            continue;
        }
        SDL_GetRendererInfo(renderer, &info);
        // GL emulated on the processor costs far more per frame than SDL's own
        // software renderer.
        const char* gl = GlRendererName(info.name ? info.name : "");
        if (step.accelerated && IsSoftwareRasteriser(gl)) {
            TLogger::Log("renderer %s runs on %s, using the software renderer", info.name, gl);
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
            skipAccelerated = true;
            continue;
        }
        break;
    }
    if (!renderer)
        return false;

    gRendererInfo = new TRendererInfo();
    gRendererInfo->mRenderer = renderer;
    const char* name = info.name ? info.name : "";
    gRendererInfo->mIsDirect3D = std::strcmp(name, "direct3d") == 0;
    gRendererInfo->mPresentWaits = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

    SDL_DisplayMode mode{};
    const int index = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetCurrentDisplayMode(index < 0 ? 0 : index, &mode) == 0 && mode.refresh_rate > 0)
        gRendererInfo->mRefreshRate = mode.refresh_rate;

    TLogger::Log("renderer %s (%s%s%s), display refresh %d Hz", name,
                 (info.flags & SDL_RENDERER_ACCELERATED) ? "accelerated" : "software",
                 gRendererInfo->mPresentWaits ? ", vsync" : "",
                 (info.flags & SDL_RENDERER_TARGETTEXTURE) ? ", target" : "", gRendererInfo->mRefreshRate);
    return true;
}

bool TRendererInfo::Recreate()
{
    return Create(TPlatform::Instance()->Window());
}

void TRendererInfo::Destroy()
{
    if (gRendererInfo && gRendererInfo->mRenderer)
        SDL_DestroyRenderer(gRendererInfo->mRenderer);
    Release();
}

void TRendererInfo::FillRect(const int rect[4], const float color[4])
{
    if (!mRenderer)
        return;
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(mRenderer, &r, &g, &b, &a);
    auto channel = [](float c) { return Uint8(int(c * 255.0f) % 256); };
    SDL_SetRenderDrawColor(mRenderer, channel(color[0]), channel(color[1]), channel(color[2]), channel(color[3]));
    const SDL_Rect box{rect[0], rect[1], rect[2], rect[3]};
    BeforeDraw(false);
    SDL_RenderFillRect(mRenderer, &box);
    SDL_SetRenderDrawColor(mRenderer, r, g, b, a);
}

void TRendererInfo::BeginFrame()
{
    if (!mRenderer)
        return;
    SDL_GetRenderDrawColor(mRenderer, &mClearColor[0], &mClearColor[1], &mClearColor[2], &mClearColor[3]);
    mClearPending = true;
    mClearSkipped = false;
}

void TRendererInfo::BeforeDraw(bool covers)
{
    // Draws into a render target leave the window's clear waiting.
    if (!mClearPending || SDL_GetRenderTarget(mRenderer))
        return;
    mClearPending = false;
    if (covers) {
        mClearSkipped = true;
        return;
    }
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(mRenderer, &r, &g, &b, &a);
    SDL_SetRenderDrawColor(mRenderer, mClearColor[0], mClearColor[1], mClearColor[2], mClearColor[3]);
    SDL_RenderClear(mRenderer);
    SDL_SetRenderDrawColor(mRenderer, r, g, b, a);
}

void TRendererInfo::EndFrame()
{
    BeforeDraw(false);
}

bool TRendererInfo::CoversOutput(float x, float y, float w, float h) const
{
    if (!mRenderer || SDL_GetRenderTarget(mRenderer) || SDL_RenderIsClipEnabled(mRenderer))
        return false;
    SDL_Rect viewport;
    SDL_RenderGetViewport(mRenderer, &viewport);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(mRenderer, &outW, &outH);
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(mRenderer, &sx, &sy);
    if (viewport.x != 0 || viewport.y != 0)
        return false;
    // Output pixels as the software renderer rounds them (towards zero), which
    // never claims more than a renderer that samples pixel centres draws.
    const int left = int(x * sx), top = int(y * sy);
    return left <= 0 && top <= 0 && left + int(w * sx) >= outW && top + int(h * sy) >= outH;
}

void DrawFrameRect(int x, int y, int w, int h, const float color[4])
{
    TRendererInfo* info = TRendererInfo::Get();
    if (!info)
        return;
    if (x >= 0 && y >= 0) {
        const int top[4] = {x, y, w, 1};
        info->FillRect(top, color);
    }
    if (x >= 0 && y + h - 1 >= 0) {
        const int bottom[4] = {x, y + h - 1, w, 1};
        info->FillRect(bottom, color);
    }
    if (x >= 0 && y >= 0) {
        const int left[4] = {x, y, 1, h};
        info->FillRect(left, color);
    }
    if (y >= 0 && x + w - 1 >= 0) {
        const int right[4] = {x + w - 1, y, 1, h};
        info->FillRect(right, color);
    }
}
