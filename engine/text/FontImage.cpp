#include "engine/text/FontImage.h"

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureLoad.h"

FontImage::FontImage() = default;
FontImage::FontImage(const FontImage&) = default;
FontImage& FontImage::operator=(const FontImage&) = default;
FontImage::~FontImage() = default;

FontImage FontImage::Load(const std::string& path)
{
    // Glyph pages are never hit-tested.
    TextureKeepAlphaMaps = false;
    FontImage image;
    image.mTexture = LoadTextureOrPair(path, false);
    TextureKeepAlphaMaps = true;
    return image;
}

bool FontImage::IsNull() const
{
    return mTexture.IsNull();
}

int FontImage::Width() const
{
    return mTexture ? mTexture->GetWidth() : 0;
}

int FontImage::Height() const
{
    return mTexture ? mTexture->GetHeight() : 0;
}

TTexture* FontImage::Texture() const
{
    return mTexture.Get();
}

void FontImage::DrawGlyph(int x, int y, int srcX, int srcY, int srcW, int srcH, float scale, TColor32 colour) const
{
    if (!mTexture || srcW <= 0 || srcH <= 0)
        return;
    TSprite sprite;
    sprite.mTexture = mTexture;
    sprite.mX = float(x);
    sprite.mY = float(y);
    sprite.mScaleX = sprite.mScaleY = scale;
    TDrawParams& p = sprite.mParams;
    p.mFlags |= kDrawSourceRect;
    p.mSrcX = float(srcX);
    p.mSrcY = float(srcY);
    p.mSrcW = float(srcW);
    p.mSrcH = float(srcH);
    p.mColor = ColorFromPacked(colour.value);
    // The draw takes its opacity from the record's alpha, not the colour's.
    p.mAlpha = p.mColor.a;
    sprite.UpdateTransform();
    mTexture->Draw(p);
}
