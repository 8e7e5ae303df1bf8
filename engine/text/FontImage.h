#pragma once
// A font page image: the texture its glyphs are cut from, shared by every copy.
// Kept behind this small value so that the descriptor and layout code need not
// see the texture and drawing headers. The page is decoded when a glyph is
// first drawn from it: loading a font reads only the page's header, so the
// fonts cost the start almost nothing and pages never drawn are never decoded.
#include <memory>
#include <string>

#include "engine/core/CountedPtr.h"
#include "engine/core/Matrix3.h"

class TTexture;

class FontImage {
public:
    FontImage();
    FontImage(const FontImage& other);
    FontImage& operator=(const FontImage& other);
    ~FontImage();

    // A page by logical path, its size read from the picture's header; null
    // when there is no picture to decode there. Decoded later, without a
    // hit-test alpha map.
    static FontImage Load(const std::string& path);

    bool IsNull() const;
    int Width() const;
    int Height() const;
    // The decoded page (decoding it now if it was not yet); null when it
    // cannot be decoded (logged once).
    TTexture* Texture() const;
    // The same page (copies of one loaded image).
    bool operator==(const FontImage& other) const { return mPage == other.mPage; }

    // Draws the source rectangle with its top-left corner at (x, y), scaled by
    // scale, modulated by colour (0xAARRGGBB).
    void DrawGlyph(int x, int y, int srcX, int srcY, int srcW, int srcH, float scale, TColor32 colour) const;

private:
    struct Page;
    std::shared_ptr<Page> mPage;
};
