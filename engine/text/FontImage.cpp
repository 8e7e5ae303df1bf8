/*
 * Implements the shared page handle. Load records the path and the header's size in a Page that
 * every copy of the FontImage shares. Texture decodes that page on first use and keeps the result.
 * DrawGlyph builds a throwaway sprite per glyph over the decoded texture, so nothing is decoded
 * until a glyph is first drawn.
 */
#include "engine/text/FontImage.h"

#include "engine/core/Logger.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureLoad.h"

struct FontImage::Page {
    std::string path;
    int width = 0;
    int height = 0;
    bool tried = false;
    CountedPtr<TTexture> texture;
};

FontImage::FontImage() = default;
FontImage::FontImage(const FontImage&) = default;
FontImage& FontImage::operator=(const FontImage&) = default;
FontImage::~FontImage() = default;

FontImage FontImage::Load(const std::string& path)
{
    FontImage image;
    int width = 0;
    int height = 0;
    // Without a readable header no Page is made, so the image stays null and Width and Height
    // report 0.
    if (ReadTextureOrPairSize(path, width, height))
        image.mPage = std::make_shared<Page>(Page{path, width, height, false, {}});
    return image;
}

bool FontImage::IsNull() const
{
    return !mPage;
}

int FontImage::Width() const
{
    return mPage ? mPage->width : 0;
}

int FontImage::Height() const
{
    return mPage ? mPage->height : 0;
}

TTexture* FontImage::Texture() const
{
    if (!mPage)
        return nullptr;
    // The flag is set before decoding, so a page that fails is tried and logged once for all
    // copies, not once per glyph.
    if (!mPage->tried) {
        mPage->tried = true;
        // Glyph pages are never hit-tested.
        TextureKeepAlphaMaps = false;
        mPage->texture = LoadTextureOrPair(mPage->path, false);
        TextureKeepAlphaMaps = true;
        // The glyph rectangles were checked against the header's size.
        if (mPage->texture && (mPage->texture->GetWidth() != mPage->width ||
                               mPage->texture->GetHeight() != mPage->height))
            mPage->texture.Reset();
        if (!mPage->texture)
            TLogger::Log("font page %s could not be decoded, its glyphs are not drawn", mPage->path.c_str());
    }
    return mPage->texture.Get();
}

void FontImage::DrawGlyph(int x, int y, int srcX, int srcY, int srcW, int srcH, float scale, TColor32 colour) const
{
    // Calling Texture here also performs the first decode; once it returns non-null, mPage is
    // known to exist.
    if (srcW <= 0 || srcH <= 0 || !Texture())
        return;
    TSprite sprite;
    sprite.mTexture = mPage->texture;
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
    mPage->texture->Draw(p);
}
