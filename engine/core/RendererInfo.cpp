#include "engine/core/RendererInfo.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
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
    gRendererInfo->mRetainFrames = std::strcmp(name, "software") == 0;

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
    if (mRecording) {
        TDrawCommand command;
        std::memset(&command, 0, sizeof(command));
        command.kind = TDrawCommand::kFill;
        SDL_GetRenderDrawColor(mRenderer, &command.color[0], &command.color[1], &command.color[2], &command.color[3]);
        SDL_GetRenderDrawBlendMode(mRenderer, &command.blend);
        command.dst = SDL_FRect{float(box.x), float(box.y), float(box.w), float(box.h)};
        Record(command);
    } else {
        SDL_RenderFillRect(mRenderer, &box);
    }
    SDL_SetRenderDrawColor(mRenderer, r, g, b, a);
}

void TRendererInfo::BeginFrame()
{
    BeginFrame(false);
}

void TRendererInfo::BeginFrame(bool retain)
{
    if (!mRenderer)
        return;
    mRecording = retain;
    mFrame.clear();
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
    if (mRecording) {
        TDrawCommand command;
        std::memset(&command, 0, sizeof(command));
        command.kind = TDrawCommand::kClear;
        std::memcpy(command.color, mClearColor, 4);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(mRenderer, &w, &h);
        command.bounds = SDL_Rect{0, 0, w, h};
        mFrame.push_back(command);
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

// ---- retained frames ----

namespace {

// Texture contents are told apart by a number kept in the texture itself: a
// texture made at the address of a deleted one starts without a number.
uintptr_t gTextureVersion = 0;

uintptr_t TextureVersion(SDL_Texture* texture)
{
    auto version = reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture));
    if (version == 0) {
        version = ++gTextureVersion;
        SDL_SetTextureUserData(texture, reinterpret_cast<void*>(version));
    }
    return version;
}

bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out)
{
    return SDL_IntersectRect(&a, &b, &out) == SDL_TRUE;
}

long long Area(const SDL_Rect& r)
{
    return (long long)r.w * r.h;
}

// Rectangles that overlap or nearly touch become one; past a few hundred
// (drawing each costs a pass over the frame's draws) they become their
// bounding box.
void MergeRects(std::vector<SDL_Rect>& rects)
{
    constexpr int kSlack = 4;
    constexpr long long kWaste = 32 * 32;
    constexpr size_t kMaxRects = 256;
    std::vector<SDL_Rect> out;
    out.reserve(rects.size());
    for (const SDL_Rect& r : rects) {
        SDL_Rect current = r;
        for (size_t k = 0; k < out.size();) {
            const SDL_Rect grown{out[k].x - kSlack, out[k].y - kSlack, out[k].w + 2 * kSlack, out[k].h + 2 * kSlack};
            SDL_Rect both;
            SDL_UnionRect(&current, &out[k], &both);
            // Joined only where little falls between them: two far corners
            // of a region must not pull in all of it.
            if (!SDL_HasIntersection(&grown, &current) || Area(both) > Area(current) + Area(out[k]) + kWaste) {
                ++k;
                continue;
            }
            // The grown rectangle may now reach ones already passed.
            current = both;
            out.erase(out.begin() + long(k));
            k = 0;
        }
        out.push_back(current);
    }
    rects.swap(out);
    if (rects.size() > kMaxRects) {
        SDL_Rect all = rects.front();
        for (const SDL_Rect& r : rects)
            SDL_UnionRect(&all, &r, &all);
        rects.assign(1, all);
    }
}

} // namespace

void TRendererInfo::TextureChanged(SDL_Texture* texture)
{
    if (texture)
        SDL_SetTextureUserData(texture, nullptr);
}

void TRendererInfo::Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, double angle,
                         const SDL_FPoint& center, int flip)
{
    if (!mRecording) {
        SDL_RenderCopyExF(mRenderer, texture, &src, &dst, angle, &center, SDL_RendererFlip(flip));
        return;
    }
    TDrawCommand command;
    std::memset(&command, 0, sizeof(command));
    command.kind = TDrawCommand::kCopy;
    command.flip = uint8_t(flip);
    SDL_GetTextureColorMod(texture, &command.color[0], &command.color[1], &command.color[2]);
    SDL_GetTextureAlphaMod(texture, &command.color[3]);
    SDL_GetTextureBlendMode(texture, &command.blend);
    command.texture = texture;
    command.version = TextureVersion(texture);
    command.src = src;
    command.dst = dst;
    command.center = center;
    command.angle = angle;
    Record(command);
}

void TRendererInfo::Record(TDrawCommand& command)
{
    // Into output pixels, as the renderer maps them at this moment.
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(mRenderer, &sx, &sy);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(mRenderer, &viewport);
    const float vx = float(viewport.x) * sx, vy = float(viewport.y) * sy;
    const bool ownSize = std::fabs(command.dst.w - float(command.src.w)) < 0.01f &&
                         std::fabs(command.dst.h - float(command.src.h)) < 0.01f;
    command.dst = SDL_FRect{vx + command.dst.x * sx, vy + command.dst.y * sy, command.dst.w * sx, command.dst.h * sy};
    // Kept enlarged: pictures at their own size on a screen larger than the
    // design area, and large stretched backdrops. Small pictures with a
    // scale of their own (particles, animations) change size every frame.
    const bool large = command.dst.w * command.dst.h >= 256.0f * 256.0f && command.dst.w > float(command.src.w) &&
                       command.dst.h > float(command.src.h);
    command.scaleOnce = command.kind == TDrawCommand::kCopy && ((ownSize && (sx > 1.0f || sy > 1.0f)) || large);
    command.center = SDL_FPoint{command.center.x * sx, command.center.y * sy};
    const SDL_FRect& d = command.dst;
    float left = d.x, top = d.y, right = d.x + d.w, bottom = d.y + d.h;
    // A pixel of room for rounding and filtering at the edges.
    int margin = 1;
    if (command.angle != 0.0) {
        // The corners turned about the pivot, both ways round so that the
        // sense of the angle cannot matter: a swinging lantern dirties the
        // strip it sweeps, not the square around the circle of its length.
        const float px = d.x + command.center.x, py = d.y + command.center.y;
        const double radians = command.angle * 3.14159265358979323846 / 180.0;
        const float c = float(std::cos(radians)), s = float(std::fabs(std::sin(radians)));
        const float xs[2] = {left - px, right - px}, ys[2] = {top - py, bottom - py};
        left = right = px;
        top = bottom = py;
        for (float x : xs) {
            for (float y : ys) {
                for (float turn : {-s, s}) {
                    const float rx = px + x * c - y * turn, ry = py + x * turn + y * c;
                    left = std::min(left, rx), right = std::max(right, rx);
                    top = std::min(top, ry), bottom = std::max(bottom, ry);
                }
            }
        }
        // The rotated picture is placed on whole pixels.
        margin = 2;
    }
    const int x0 = int(std::floor(left)) - margin, y0 = int(std::floor(top)) - margin;
    command.bounds =
        SDL_Rect{x0, y0, int(std::ceil(right)) + margin - x0, int(std::ceil(bottom)) + margin - y0};
    if (SDL_RenderIsClipEnabled(mRenderer)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(mRenderer, &clip);
        const int cx = int(std::floor(vx + float(clip.x) * sx)), cy = int(std::floor(vy + float(clip.y) * sy));
        command.clipped = 1;
        command.clip = SDL_Rect{cx, cy, int(std::ceil(vx + float(clip.x + clip.w) * sx)) - cx,
                                int(std::ceil(vy + float(clip.y + clip.h) * sy)) - cy};
        if (!Intersect(command.bounds, command.clip, command.bounds))
            return;
    }
    if (command.bounds.w <= 0 || command.bounds.h <= 0)
        return;
    mFrame.push_back(command);
}

void TRendererInfo::HashFrame()
{
    static_assert(sizeof(TDrawCommand) % sizeof(uint64_t) == 0, "hashed by words");
    mFrameHashes.resize(mFrame.size());
    for (size_t i = 0; i < mFrame.size(); ++i) {
        // Over the command's words, zeroed padding included.
        uint64_t words[sizeof(TDrawCommand) / sizeof(uint64_t)];
        std::memcpy(words, &mFrame[i], sizeof(words));
        uint64_t h = 0x9E3779B97F4A7C15ull;
        for (uint64_t w : words)
            h = (h ^ w) * 0x100000001B3ull + (h >> 29);
        mFrameHashes[i] = h;
    }
}

void TRendererInfo::FindDirtyRects()
{
    // The frames are walked side by side; a draw of either frame without its
    // equal in the other, in the same order, marks the pixels it touches.
    // Every pixel outside the marks gets the same draws as before.
    mDirty.clear();
    // The last frame's draws by hash, each hash's places in order.
    mLastIndex.clear();
    for (size_t k = 0; k < mLast.size(); ++k)
        mLastIndex.emplace_back(mLastHashes[k], k);
    std::sort(mLastIndex.begin(), mLastIndex.end());
    size_t j = 0;
    for (size_t i = 0; i < mFrame.size(); ++i) {
        // The first equal draw of the last frame not yet passed.
        size_t found = mLast.size();
        auto at = std::lower_bound(mLastIndex.begin(), mLastIndex.end(), std::make_pair(mFrameHashes[i], j));
        for (; at != mLastIndex.end() && at->first == mFrameHashes[i]; ++at) {
            if (std::memcmp(&mFrame[i], &mLast[at->second], sizeof(TDrawCommand)) == 0) {
                found = at->second;
                break;
            }
        }
        if (found == mLast.size()) {
            mDirty.push_back(mFrame[i].bounds);
            continue;
        }
        for (; j < found; ++j)
            mDirty.push_back(mLast[j].bounds);
        j = found + 1;
    }
    for (; j < mLast.size(); ++j)
        mDirty.push_back(mLast[j].bounds);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(mRenderer, &w, &h);
    const SDL_Rect output{0, 0, w, h};
    size_t kept = 0;
    for (const SDL_Rect& r : mDirty) {
        SDL_Rect inside;
        if (Intersect(r, output, inside))
            mDirty[kept++] = inside;
    }
    mDirty.resize(kept);
    MergeRects(mDirty);
}

void TRendererInfo::Replay(const SDL_Rect* area)
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(mRenderer, &w, &h);
    const SDL_Rect output{0, 0, w, h};
    SDL_Rect lastClip{-1, -1, -1, -1};
    for (size_t i = 0; i < mFrame.size(); ++i) {
        const TDrawCommand& c = mFrame[i];
        SDL_Rect clip = c.clipped ? c.clip : output;
        if (area && !Intersect(clip, *area, clip))
            continue;
        if (area && !SDL_HasIntersection(&c.bounds, area))
            continue;
        if (std::memcmp(&clip, &lastClip, sizeof(clip)) != 0) {
            SDL_RenderSetClipRect(mRenderer, &clip);
            lastClip = clip;
        }
        switch (c.kind) {
        case TDrawCommand::kCopy: {
            SDL_Texture* texture = c.texture;
            SDL_Rect src = c.src;
            SDL_FRect dst = c.dst;
            if (SDL_Texture* scaled = mFrameScaled[i]) {
                texture = scaled;
                src = SDL_Rect{0, 0, int(dst.w), int(dst.h)};
                dst.w = float(src.w);
                dst.h = float(src.h);
            }
            SDL_SetTextureColorMod(texture, c.color[0], c.color[1], c.color[2]);
            SDL_SetTextureAlphaMod(texture, c.color[3]);
            SDL_SetTextureBlendMode(texture, c.blend);
            // The software renderer turns every Ex copy into a rotation
            // through a temporary surface of the whole picture.
            if (c.angle == 0.0 && c.flip == 0)
                SDL_RenderCopyF(mRenderer, texture, &src, &dst);
            else
                SDL_RenderCopyExF(mRenderer, texture, &src, &dst, c.angle, &c.center, SDL_RendererFlip(c.flip));
            break;
        }
        case TDrawCommand::kFill:
            SDL_SetRenderDrawColor(mRenderer, c.color[0], c.color[1], c.color[2], c.color[3]);
            SDL_SetRenderDrawBlendMode(mRenderer, c.blend);
            SDL_RenderFillRectF(mRenderer, &c.dst);
            break;
        case TDrawCommand::kClear:
            SDL_SetRenderDrawColor(mRenderer, c.color[0], c.color[1], c.color[2], c.color[3]);
            SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
            // A clear ignores the clip: a part of the window is a fill.
            if (area)
                SDL_RenderFillRect(mRenderer, &clip);
            else
                SDL_RenderClear(mRenderer);
            break;
        }
    }
}

size_t TRendererInfo::TScaledKeyHash::operator()(const TScaledKey& k) const
{
    uint64_t h = uint64_t(reinterpret_cast<uintptr_t>(k.texture));
    for (int v : {k.src.x, k.src.y, k.src.w, k.src.h, k.w, k.h})
        h = (h ^ uint32_t(v)) * 0x100000001B3ull;
    return size_t(h ^ (h >> 32));
}

void TRendererInfo::DropScaled(bool unusedOnly)
{
    for (auto it = mScaled.begin(); it != mScaled.end();) {
        if (unusedOnly && it->second.used == mReplayCount) {
            ++it;
            continue;
        }
        if (it->second.scaled) {
            mScaledPixels -= (long long)it->first.w * it->first.h;
            SDL_DestroyTexture(it->second.scaled);
        }
        it = mScaled.erase(it);
    }
}

SDL_Texture* TRendererInfo::ScaledPicture(const TDrawCommand& c, int w, int h)
{
    // Some 48 MB; the largest board at 1920 x 1080 keeps about 3 million pixels.
    constexpr long long kBudget = 12ll << 20;
    const TScaledKey key{c.texture, c.src, w, h};
    auto found = mScaled.find(key);
    if (found == mScaled.end()) {
        if (mScaledPixels + (long long)w * h > kBudget)
            DropScaled(true);
        TScaledPicture picture;
        Uint32 format = 0;
        int tw = 0, th = 0;
        SDL_QueryTexture(c.texture, &format, nullptr, &tw, &th);
        // A source reaching outside the picture is cut by the renderer, which
        // moves the copy: such draws stay as they are.
        const bool inside = c.src.x >= 0 && c.src.y >= 0 && c.src.x + c.src.w <= tw && c.src.y + c.src.h <= th;
        if (inside && mScaledPixels + (long long)w * h <= kBudget)
            picture.scaled = SDL_CreateTexture(mRenderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
        if (picture.scaled) {
            mScaledPixels += (long long)w * h;
            SDL_ScaleMode mode = SDL_ScaleModeLinear;
            SDL_GetTextureScaleMode(c.texture, &mode);
            SDL_SetTextureScaleMode(picture.scaled, mode);
        }
        found = mScaled.emplace(key, picture).first;
    }
    TScaledPicture& picture = found->second;
    picture.used = mReplayCount;
    if (!picture.scaled || picture.version == c.version)
        return picture.scaled;
    // The stretch every draw made, without its modulation and blending,
    // which the 1:1 copy applies.
    picture.version = c.version;
    // The source's own settings stay as its owner left them.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureColorMod(c.texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(c.texture, &a);
    SDL_GetTextureBlendMode(c.texture, &blend);
    SDL_Texture* target = SDL_GetRenderTarget(mRenderer);
    SDL_SetRenderTarget(mRenderer, picture.scaled);
    SDL_SetTextureColorMod(c.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(c.texture, 255);
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
    const SDL_Rect all{0, 0, w, h};
    SDL_RenderCopy(mRenderer, c.texture, &c.src, &all);
    SDL_SetRenderTarget(mRenderer, target);
    SDL_SetTextureColorMod(c.texture, r, g, b);
    SDL_SetTextureAlphaMod(c.texture, a);
    SDL_SetTextureBlendMode(c.texture, blend);
    return picture.scaled;
}

TFrameResult TRendererInfo::PresentFrame()
{
    if (!mRenderer)
        return TFrameResult::kUnchanged;
    if (!mRecording) {
        SDL_RenderPresent(mRenderer);
        return TFrameResult::kFull;
    }
    mRecording = false;
    SDL_Window* window = SDL_RenderGetWindow(mRenderer);
    HashFrame();
    bool full = !mLastValid || !window;
    if (!full) {
        FindDirtyRects();
        if (mDirty.empty())
            return TFrameResult::kUnchanged;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(mRenderer, &w, &h);
        long long dirty = 0;
        for (const SDL_Rect& r : mDirty)
            dirty += Area(r);
        // Most of the window: one pass over all of it is cheaper.
        full = dirty * 10 >= (long long)w * h * 6;
    }

    // The replay works in output pixels; the frame's own mapping comes back after.
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(mRenderer, &sx, &sy);
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(mRenderer, &r, &g, &b, &a);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(mRenderer, &blend);
    SDL_RenderSetScale(mRenderer, 1.0f, 1.0f);
    SDL_RenderSetViewport(mRenderer, nullptr);
    TFrameResult result;
    // The enlarged pictures are made before the replay: making one switches
    // the render target, which the replay's clipping must not see.
    ++mReplayCount;
    mFrameScaled.assign(mFrame.size(), nullptr);
    for (size_t i = 0; i < mFrame.size(); ++i) {
        const TDrawCommand& c = mFrame[i];
        // The renderer places a copy on whole pixels, truncated; a turned or
        // mirrored one from its unrounded size.
        const int w = int(c.dst.w), h = int(c.dst.h);
        if (c.scaleOnce && c.angle == 0.0 && c.flip == 0 && w > 0 && h > 0 && (w != c.src.w || h != c.src.h))
            mFrameScaled[i] = ScaledPicture(c, w, h);
    }
    if (full) {
        mDirty.clear();
        Replay(nullptr);
        // Every picture on screen was just drawn: the rest are gone from it.
        DropScaled(true);
        SDL_RenderSetClipRect(mRenderer, nullptr);
        SDL_RenderPresent(mRenderer);
        result = TFrameResult::kFull;
    } else {
        for (const SDL_Rect& area : mDirty)
            Replay(&area);
        SDL_RenderSetClipRect(mRenderer, nullptr);
        SDL_RenderFlush(mRenderer);
        SDL_UpdateWindowSurfaceRects(window, mDirty.data(), int(mDirty.size()));
        result = TFrameResult::kPartial;
    }
    SDL_RenderSetScale(mRenderer, sx, sy);
    SDL_SetRenderDrawColor(mRenderer, r, g, b, a);
    SDL_SetRenderDrawBlendMode(mRenderer, blend);
    mLast.swap(mFrame);
    mLastHashes.swap(mFrameHashes);
    mLastValid = true;
    return result;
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
