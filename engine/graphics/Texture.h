#pragma once
// One picture on the renderer: an SDL texture with its size and name, and
// optionally an alpha map and a colour copy kept for hit tests. Pictures are
// shared by name through the texture cache while counted references exist.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/CountedPtr.h"
#include "engine/core/ProcessState.h"
#include "engine/graphics/DrawParams.h"

struct SDL_Texture;
struct SDL_Surface;

// Whether a picture loaded now keeps a per-pixel alpha map (on by default) and
// a colour copy (off by default). Loaders that never hit-test switch them
// around their loads and back afterwards. Main thread only.
extern TProcessValue<bool> TextureKeepAlphaMaps;
extern TProcessValue<bool> TextureKeepColorCopies;

struct TRGB {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

// Access codes of TTexture::CreateBlank.
enum : int {
    kTextureStatic = 0,
    kTextureStreaming = 1,
    kTextureTarget = 2,
};

class TTexture {
public:
    TTexture() = default;
    TTexture(const TTexture&) = delete;
    TTexture& operator=(const TTexture&) = delete;
    virtual ~TTexture();

    // Draws with the record's transform, source, centre, mirror flags, colour,
    // alpha and blend mode; nothing for alpha <= 0 or without a texture.
    virtual void Draw(const TDrawParams& params);
    // Copies nothing: only lets go of the target.
    virtual void CopyRegion(int dstX, int dstY, int left, int top, int right, int bottom, CountedPtr<TTexture> target);
    // Streaming textures only; the pitch comes back in pixels.
    virtual bool Lock(void** pixels, int* pitch);
    virtual void Unlock();
    virtual bool IsLocked() const { return mLockedPixels != nullptr; }
    virtual int GetWidth() const { return mWidth; }
    virtual int GetHeight() const { return mHeight; }
    // 0 outside the picture or without an alpha map.
    virtual uint8_t AlphaAt(int x, int y) const;
    // False outside the picture or without a colour copy.
    virtual bool ColorAt(int x, int y, TRGB& out) const;
    virtual const std::string& GetName() const { return mName; }

    // The cached picture or a newly loaded one; empty when it cannot be loaded.
    static CountedPtr<TTexture> Get(const std::string& name);
    // A JPG colour + PNG mask pair, cached under the colour name.
    static CountedPtr<TTexture> GetWithAlpha(const std::string& colorName, const std::string& maskName, bool strict);
    // A new, uncached, nameless ARGB8888 texture; empty when SDL cannot make it.
    static CountedPtr<TTexture> CreateBlank(int width, int height, int access);

    // The size Get (GetWithAlpha, non-strict) would load, from the header of
    // the picture (mask) it would decode; false where it finds none to decode.
    // Nothing is decoded.
    static bool ReadSize(const std::string& name, int& width, int& height);
    static bool ReadMaskSize(const std::string& maskName, int& width, int& height);

    // Loaders behind Get / GetWithAlpha; false when already loaded.
    bool Load(const std::string& name);
    bool LoadWithAlpha(const std::string& colorName, const std::string& maskName, bool strict);

    // True for a relative name that stays inside the data folder: no leading
    // separator and no ".." segment.
    static bool IsDataName(const std::string& name);

    SDL_Texture* GetSdlTexture() const { return mTexture; }
    const std::string& GetLoadedPath() const { return mLoadedPath; }
    const std::string& GetMaskPath() const { return mMaskPath; }
    bool HasAlphaMap() const { return mOpaque || !mAlphaMap.empty(); }
    bool HasColorCopy() const { return !mColorCopy.empty(); }

private:
    bool CombineColorAndMask(SDL_Surface* color, SDL_Surface* mask);
    void KeepMaps(SDL_Surface* surface);

    std::vector<TRGB> mColorCopy;
    SDL_Texture* mTexture = nullptr;
    std::string mLoadedPath;
    std::string mMaskPath;
    std::string mName;
    std::vector<uint8_t> mAlphaMap;
    void* mLockedPixels = nullptr;
    int mWidth = 0;
    int mHeight = 0;
    // Loaded with a hit map from a picture without alpha: every pixel is 255.
    bool mOpaque = false;
    // The SDL texture's format holds no alpha (a picture loaded without one).
    bool mNoAlphaChannel = false;
};
