#pragma once
// A font page image: a counted reference to the texture its glyphs are cut
// from. Kept behind this small value so that the descriptor and layout code
// need not see the texture and drawing headers.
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

    // Loads a page by logical path, without a hit-test alpha map.
    static FontImage Load(const std::string& path);

    bool IsNull() const;
    int Width() const;
    int Height() const;
    TTexture* Texture() const;
    bool operator==(const FontImage& other) const { return Texture() == other.Texture(); }

    // Draws the source rectangle with its top-left corner at (x, y), scaled by
    // scale, modulated by colour (0xAARRGGBB).
    void DrawGlyph(int x, int y, int srcX, int srcY, int srcW, int srcH, float scale, TColor32 colour) const;

private:
    CountedPtr<TTexture> mTexture;
};
