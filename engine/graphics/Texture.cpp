/*
 * Loads pictures from the assets folder into SDL textures on the current renderer, answers
 * per-pixel hit tests, and draws with a TDrawParams record. A single picture is decoded into a
 * surface and uploaded as it is. A colour + mask pair is decoded into two surfaces and written
 * pixel by pixel into a new streaming texture. KeepMaps or CombineColorAndMask copy alpha and
 * colour data out of the surface before it is freed, and AlphaAt and ColorAt read those copies
 * later. Get and GetWithAlpha check TextureCache before loading and store only textures that
 * loaded.
 */
#include "engine/graphics/Texture.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/File.h"
#include "engine/core/Logger.h"
#include "engine/core/PictureFile.h"
#include "engine/core/RendererInfo.h"
#include "engine/graphics/TextureCache.h"

// Read by KeepMaps at each load, so toggling them affects only pictures loaded afterwards.
TProcessValue<bool> TextureKeepAlphaMaps(true);
TProcessValue<bool> TextureKeepColorCopies(false);

namespace {

// Prefixed to every picture name; IsDataName is checked first so the result stays under it.
const char kDataFolder[] = "assets/";

// Null when no renderer info exists; every loader and Draw then gives up without creating
// anything.
SDL_Renderer* CurrentRenderer()
{
    TRendererInfo* info = TRendererInfo::Get();
    return info ? info->mRenderer : nullptr;
}

// A copy in one known layout, so every source format reads the same way
// (a colour key becomes transparency, as it does on the texture).
SDL_Surface* ToArgb(SDL_Surface* surface)
{
    return surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
}

// Only for 32-bit surfaces whose pixels are accessible; each row starts at y times pitch because
// rows may be padded past 4 × width bytes.
inline uint32_t PixelAt(const SDL_Surface* s, int x, int y)
{
    return static_cast<const uint32_t*>(static_cast<const void*>(static_cast<const uint8_t*>(s->pixels) +
                                                                 size_t(y) * size_t(s->pitch)))[x];
}

// Truncated towards zero and kept well inside int range.
int ToInt(float v)
{
    // NaN is the only value unequal to itself and becomes 0; otherwise 3.9 gives 3 and -3.9 gives
    // -3, and anything beyond ±1e9 is clamped before the cast.
    if (!(v == v))
        return 0;
    if (v > 1.0e9f)
        return 1000000000;
    if (v < -1.0e9f)
        return -1000000000;
    return int(v);
}

uint8_t ToByte(float v)
{
    // Maps 0..1 to 0..255 by truncation: 0.5 gives 127.5, then 127; NaN and negatives give 0, and
    // 1.0 or more gives 255.
    const float scaled = v * 255.0f;
    if (!(scaled > 0.0f))
        return 0;
    if (scaled >= 255.0f)
        return 255;
    return uint8_t(int(scaled));
}

// The files a single picture's name stands for, in the order they are tried:
// a name without an extension is a PNG, else a JPG.
std::vector<std::string> SingleCandidates(const std::string& name)
{
    // "ui/button" gives "assets/ui/button.png" then "assets/ui/button.jpg", while "bg.jpg" gives
    // only "assets/bg.jpg". A dot anywhere in the name counts, including one in a folder name.
    const std::string path = kDataFolder + name;
    if (path.find('.') != std::string::npos)
        return {path};
    return {path + ".png", path + ".jpg"};
}

// The file of one half of a colour + mask pair.
std::string PairPath(const std::string& name, const char* extension)
{
    // "font_a" with ".png" gives "assets/font_a.png"; a name that already contains a dot keeps its
    // own extension.
    const std::string path = kDataFolder + name;
    return path.find('.') == std::string::npos ? path + extension : path;
}

// Nulls the caller's pointer, so freeing the same variable again does nothing.
void FreeSurface(SDL_Surface*& s)
{
    if (s)
        SDL_FreeSurface(s);
    s = nullptr;
}

} // namespace

TTexture::~TTexture()
{
    if (mTexture)
        SDL_DestroyTexture(mTexture);
}

// Splits on both separators and rejects only a segment equal to "..". "a/../b" is rejected, but
// "a..b" and "..x" pass. An empty name passes.
bool TTexture::IsDataName(const std::string& name)
{
    if (!name.empty() && (name[0] == '/' || name[0] == '\\'))
        return false;
    size_t start = 0;
    // The loop runs with start equal to size, so the last segment is tested even when the name
    // ends with a separator.
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = name.size();
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

void TTexture::KeepMaps(SDL_Surface* surface)
{
    if (!TextureKeepAlphaMaps && !TextureKeepColorCopies)
        return;
    if (!surface)
        return;
    // A picture without alpha or colour key is opaque all over: its map would
    // be all 255, which AlphaAt answers without one.
    const SDL_PixelFormat* f = surface->format;
    // Without an alpha mask, a palette or a colour key, every pixel is opaque, so no per-pixel
    // alpha map is built.
    const bool opaque = f->Amask == 0 && !SDL_ISPIXELFORMAT_INDEXED(f->format) && !SDL_HasColorKey(surface);
    // Set only when alpha maps are wanted, so that AlphaAt answers 255 only in that case; with
    // maps off, HasAlphaMap stays false.
    mOpaque = opaque && TextureKeepAlphaMaps;
    if (opaque && !TextureKeepColorCopies)
        return;
    // A 32-bit picture with its own alpha (every PNG with transparency) is read
    // in place by its channel masks; a copy of a large picture costs more than
    // the rest of its load. Other layouts and colour keys go through a copy.
    const bool direct = f->BytesPerPixel == 4 && f->Amask != 0 && !SDL_HasColorKey(surface);
    // In the direct case the caller's surface is read through its own masks and shifts; any other
    // layout goes through an ARGB copy, and the load fails quietly if that conversion fails.
    SDL_Surface* argb = direct ? surface : ToArgb(surface);
    if (!argb)
        return;
    const SDL_PixelFormat* af = argb->format;
    const size_t count = size_t(argb->w) * size_t(argb->h);
    // An opaque picture that reaches this point was kept only for its colour copy and gets no
    // alpha map.
    if (TextureKeepAlphaMaps && !mOpaque)
        mAlphaMap.resize(count);
    if (TextureKeepColorCopies)
        mColorCopy.resize(count);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        for (int x = 0; x < argb->w; ++x) {
            const uint32_t p = PixelAt(argb, x, y);
            const size_t i = size_t(y) * size_t(argb->w) + size_t(x);
            if (TextureKeepAlphaMaps && !mOpaque)
                mAlphaMap[i] = uint8_t((p & af->Amask) >> af->Ashift);
            if (TextureKeepColorCopies)
                mColorCopy[i] = TRGB{uint8_t((p & af->Rmask) >> af->Rshift), uint8_t((p & af->Gmask) >> af->Gshift),
                                     uint8_t((p & af->Bmask) >> af->Bshift)};
        }
    }
    SDL_UnlockSurface(argb);
    // Only the converted copy is freed here; the original surface stays owned by the caller.
    if (argb != surface)
        SDL_FreeSurface(argb);
}

bool TTexture::Load(const std::string& name)
{
    // A TTexture loads once; a second Load or LoadWithAlpha on it returns false and leaves it
    // unchanged.
    if (mTexture)
        return false;
    if (!IsDataName(name)) {
        TLogger::Log("image name outside the data folder, not loaded: %s", name.c_str());
        return false;
    }
    std::string candidate;
    SDL_Surface* surface = nullptr;
    // The first candidate that decodes wins, and candidate keeps that path for mLoadedPath.
    for (const std::string& path : SingleCandidates(name)) {
        candidate = path;
        surface = LoadPictureSurface(candidate);
        if (surface)
            break;
    }
    if (!surface)
        return false;

    SDL_Renderer* renderer = CurrentRenderer();
    mTexture = renderer ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    if (!mTexture) {
        SDL_FreeSurface(surface);
        return false;
    }
    // Must run before the surface is freed, because it reads the decoded pixels.
    KeepMaps(surface);
    SDL_FreeSurface(surface);
    uint32_t format = 0;
    // The texture's actual format decides mNoAlphaChannel, which lets Draw skip blending for
    // pictures without alpha.
    SDL_QueryTexture(mTexture, &format, nullptr, &mWidth, &mHeight);
    mNoAlphaChannel = !SDL_ISPIXELFORMAT_ALPHA(format);
    mLoadedPath = candidate;
    mName = name;
    return true;
}

bool TTexture::LoadWithAlpha(const std::string& colorName, const std::string& maskName, bool strict)
{
    if (mTexture)
        return false;
    if (!IsDataName(colorName) || !IsDataName(maskName)) {
        TLogger::Log("image name outside the data folder, not loaded: %s / %s", colorName.c_str(), maskName.c_str());
        return false;
    }
    const std::string colorPath = PairPath(colorName, ".jpg");
    const std::string maskPath = PairPath(maskName, ".png");
    // Rejects a pair whose two names resolve to the same file, for example "x.png" with "x.png".
    if (colorPath == maskPath)
        return false;

    // Every pair needs its mask, and a strict one its colour image too. Every
    // single picture is tried as a pair first, so nothing is decoded before
    // both files are known to be there.
    const bool colorExists = FileExists(colorPath);
    // Existence is checked before any decoding. A missing mask always fails, and a missing colour
    // image fails only when strict.
    if (!FileExists(maskPath) || (strict && !colorExists))
        return false;
    SDL_Surface* color = colorExists ? LoadPictureSurface(colorPath) : nullptr;
    // The mask is decoded only when it can still be used: after a colour image loaded, or in
    // non-strict mode.
    SDL_Surface* mask = color || !strict ? LoadPictureSurface(maskPath) : nullptr;

    // Non-strict needs only the mask, and the colour then defaults to white in
    // CombineColorAndMask; strict needs both.
    const bool usable = strict ? (color && mask) : mask != nullptr;
    const bool ok = usable && CombineColorAndMask(color, mask);
    FreeSurface(color);
    FreeSurface(mask);
    if (!ok)
        return false;
    // Both surfaces are freed on every path before this point; CombineColorAndMask has already set
    // mTexture.
    SDL_QueryTexture(mTexture, nullptr, nullptr, &mWidth, &mHeight);
    mLoadedPath = colorPath;
    mMaskPath = maskPath;
    mName = colorName;
    return true;
}

// Colour from the colour image (white without one), opacity from the mask's
// red channel; the hit map from the mask's alpha channel.
bool TTexture::CombineColorAndMask(SDL_Surface* color, SDL_Surface* mask)
{
    // The mask must be non-null, which LoadWithAlpha guarantees. A colour image of a different
    // size rejects the pair.
    if (color && (color->w != mask->w || color->h != mask->h))
        return false;
    SDL_Renderer* renderer = CurrentRenderer();
    if (!renderer)
        return false;
    SDL_Surface* maskArgb = ToArgb(mask);
    SDL_Surface* colorArgb = color ? ToArgb(color) : nullptr;
    if (!maskArgb || (color && !colorArgb)) {
        FreeSurface(maskArgb);
        FreeSurface(colorArgb);
        return false;
    }
    const int w = maskArgb->w;
    const int h = maskArgb->h;
    // Assigned straight to mTexture. The failure branch below destroys it and resets it to null,
    // so a failed pair leaves the object unloaded.
    mTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* pixels = nullptr;
    int pitch = 0;
    if (!mTexture || SDL_LockTexture(mTexture, nullptr, &pixels, &pitch) != 0 || !pixels) {
        if (mTexture)
            SDL_DestroyTexture(mTexture);
        mTexture = nullptr;
        FreeSurface(maskArgb);
        FreeSurface(colorArgb);
        return false;
    }
    // Replaces any previous map with one byte per pixel, all filled from the mask below.
    mAlphaMap.assign(size_t(w) * size_t(h), 0);
    SDL_LockSurface(maskArgb);
    if (colorArgb)
        SDL_LockSurface(colorArgb);
    for (int y = 0; y < h; ++y) {
        uint32_t* row = static_cast<uint32_t*>(static_cast<void*>(static_cast<uint8_t*>(pixels) + size_t(y) * size_t(pitch)));
        for (int x = 0; x < w; ++x) {
            const uint32_t m = PixelAt(maskArgb, x, y);
            // With mask pixel 0x40C01020 and no colour image, opacity is the mask's red byte 0xC0,
            // the texel becomes 0xC0FFFFFF, and the hit map gets the mask's alpha byte 0x40.
            const uint32_t rgb = colorArgb ? (PixelAt(colorArgb, x, y) & 0x00FFFFFFu) : 0x00FFFFFFu;
            const uint32_t opacity = (m >> 16) & 0xFF;
            row[x] = (opacity << 24) | rgb;
            mAlphaMap[size_t(y) * size_t(w) + size_t(x)] = uint8_t(m >> 24);
        }
    }
    if (colorArgb)
        SDL_UnlockSurface(colorArgb);
    SDL_UnlockSurface(maskArgb);
    SDL_UnlockTexture(mTexture);
    FreeSurface(maskArgb);
    FreeSurface(colorArgb);
    return true;
}

bool TTexture::ReadSize(const std::string& name, int& width, int& height)
{
    if (!IsDataName(name))
        return false;
    for (const std::string& path : SingleCandidates(name)) {
        // Tries the same candidates in the same order as Load, but reads only picture headers; the
        // first readable header wins.
        if (FileExists(path) && ReadPictureFileSize(path, width, height))
            return true;
    }
    return false;
}

bool TTexture::ReadMaskSize(const std::string& maskName, int& width, int& height)
{
    // Non-strict pairs get their size from the mask alone, so this reads only the mask's header.
    return IsDataName(maskName) && ReadPictureFileSize(PairPath(maskName, ".png"), width, height);
}

CountedPtr<TTexture> TTexture::Get(const std::string& name)
{
    // A live cached texture is returned as a new reference without touching the disk.
    CountedPtr<TTexture> found = TextureCache::Instance().Find(name);
    if (found)
        return found;
    CountedPtr<TTexture> texture(new TTexture());
    texture->Load(name);
    // A failed load is not stored in the cache, so the next Get with that name tries the files
    // again.
    if (!texture->mTexture)
        return CountedPtr<TTexture>();
    TextureCache::Instance().Store(name, texture);
    return texture;
}

CountedPtr<TTexture> TTexture::GetWithAlpha(const std::string& colorName, const std::string& maskName, bool strict)
{
    // The key is the colour name only: a later call with the same colour name and a different mask
    // receives the cached texture.
    CountedPtr<TTexture> found = TextureCache::Instance().Find(colorName);
    if (found)
        return found;
    CountedPtr<TTexture> texture(new TTexture());
    texture->LoadWithAlpha(colorName, maskName, strict);
    if (!texture->mTexture)
        return CountedPtr<TTexture>();
    TextureCache::Instance().Store(colorName, texture);
    return texture;
}

CountedPtr<TTexture> TTexture::CreateBlank(int width, int height, int access)
{
    SDL_Renderer* renderer = CurrentRenderer();
    if (!renderer)
        return CountedPtr<TTexture>();
    // Access codes other than streaming or target fall back to static.
    int sdlAccess = SDL_TEXTUREACCESS_STATIC;
    if (access == kTextureStreaming)
        sdlAccess = SDL_TEXTUREACCESS_STREAMING;
    else if (access == kTextureTarget)
        sdlAccess = SDL_TEXTUREACCESS_TARGET;
    SDL_Texture* sdl = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, sdlAccess, width, height);
    if (!sdl)
        return CountedPtr<TTexture>();
    CountedPtr<TTexture> texture(new TTexture());
    texture->mTexture = sdl;
    SDL_QueryTexture(sdl, nullptr, nullptr, &texture->mWidth, &texture->mHeight);
    return texture;
}

void TTexture::CopyRegion(int, int, int, int, int, int, CountedPtr<TTexture>) {}

bool TTexture::Lock(void** pixels, int* pitch)
{
    if (!mTexture || !pixels || !pitch)
        return false;
    void* p = nullptr;
    int bytes = 0;
    // The pitch is converted to pixels because the format is 4 bytes per pixel: a 1024-byte pitch
    // gives 256.
    if (SDL_LockTexture(mTexture, nullptr, &p, &bytes) != 0 || !p)
        return false;
    mLockedPixels = p;
    *pixels = p;
    *pitch = bytes / 4;
    return true;
}

void TTexture::Unlock()
{
    // Unlock without a matching Lock is ignored. After unlocking, the renderer info is told that
    // the texture's pixels changed.
    if (!mLockedPixels)
        return;
    mLockedPixels = nullptr;
    if (mTexture) {
        SDL_UnlockTexture(mTexture);
        TRendererInfo::TextureChanged(mTexture);
    }
}

uint8_t TTexture::AlphaAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return 0;
    // An opaque picture has no map, so every in-bounds pixel answers 255 here.
    if (mOpaque)
        return 255;
    const size_t i = size_t(y) * size_t(mWidth) + size_t(x);
    // Without a map, for example when maps were off at load time, every pixel answers 0.
    return i < mAlphaMap.size() ? mAlphaMap[i] : 0;
}

bool TTexture::ColorAt(int x, int y, TRGB& out) const
{
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return false;
    const size_t i = size_t(y) * size_t(mWidth) + size_t(x);
    // mColorCopy is filled only when TextureKeepColorCopies was on at load, so otherwise every
    // pixel answers false.
    if (i >= mColorCopy.size())
        return false;
    out = mColorCopy[i];
    return true;
}

void TTexture::Draw(const TDrawParams& params)
{
    if (!mTexture || !(params.mAlpha > 0.0f))
        return;
    SDL_Renderer* renderer = CurrentRenderer();
    if (!renderer)
        return;
    const auto& m = params.mTransform.m;
    // Each scale is the length of a transform row. A row of (2, 0, 0) gives 2, and a rotated row
    // (0.6, 0.8, 0) still gives 1.
    const float scaleX = SqrtF(m[0][0] * m[0][0] + m[0][1] * m[0][1] + m[0][2] * m[0][2]);
    const float scaleY = SqrtF(m[1][0] * m[1][0] + m[1][1] * m[1][1] + m[1][2] * m[1][2]);

    SDL_Rect src{0, 0, mWidth, mHeight};
    if (params.mFlags & kDrawSourceRect)
        src = SDL_Rect{ToInt(params.mSrcX), ToInt(params.mSrcY), ToInt(params.mSrcW), ToInt(params.mSrcH)};
    SDL_FPoint center{0.0f, 0.0f};
    if (params.mFlags & kDrawCenter)
        center = SDL_FPoint{params.mCenterX * scaleX, params.mCenterY * scaleY};
    int flip = SDL_FLIP_NONE;
    if (params.mFlags & kDrawMirrorX)
        flip |= SDL_FLIP_HORIZONTAL;
    if (params.mFlags & kDrawMirrorY)
        flip |= SDL_FLIP_VERTICAL;
    // The position is the transform's third row. The size is the source size times the scale: a 64
    // × 32 source at scale 0.5 gives 32 × 16.
    const SDL_FRect dst{m[2][0], m[2][1], float(src.w) * scaleX, float(src.h) * scaleY};

    SDL_SetTextureColorMod(mTexture, ToByte(params.mColor.r), ToByte(params.mColor.g), ToByte(params.mColor.b));
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    const uint8_t alpha = ToByte(params.mAlpha);
    // A blend mode not listed here leaves blending off (SDL_BLENDMODE_NONE).
    switch (params.mBlendMode) {
    case kBlendAlpha:
        // A picture without alpha at full opacity covers what is under it
        // either way; the software renderer blends such a picture on its
        // slowest path (some 30 times a plain copy).
        blend = mNoAlphaChannel && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        break;
    case kBlendAdd: blend = SDL_BLENDMODE_ADD; break;
    case kBlendModulate: blend = SDL_BLENDMODE_MOD; break;
    default: break;
    }
    SDL_SetTextureBlendMode(mTexture, blend);
    SDL_SetTextureAlphaMod(mTexture, alpha);

    // mAngle is in radians, while SDL takes degrees: π/2 gives 90.
    const double degrees = double(params.mAngle) * (180.0 / M_PI);
    // Only the frame's first draw decides its clear; the rest skip the test.
    if (TRendererInfo* info = TRendererInfo::Get(); info && info->ClearPending()) {
        // The draw reads only inside the texture when the source rectangle lies within it.
        const bool wholeSource = src.x >= 0 && src.y >= 0 && src.x + src.w <= mWidth && src.y + src.h <= mHeight;
        // Passes true only for an unblended, unrotated draw that reads inside the texture and that
        // CoversOutput reports as covering the output.
        info->BeforeDraw(blend == SDL_BLENDMODE_NONE && degrees == 0.0 && wholeSource &&
                         info->CoversOutput(dst.x, dst.y, dst.w, dst.h));
    }
    // Routes through the renderer info when it owns this renderer; otherwise the copy goes to SDL
    // directly.
    if (TRendererInfo* info = TRendererInfo::Get(); info && info->mRenderer == renderer)
        info->Copy(mTexture, src, dst, degrees, center, flip);
    else
        SDL_RenderCopyExF(renderer, mTexture, &src, &dst, degrees, &center, SDL_RendererFlip(flip));
}
