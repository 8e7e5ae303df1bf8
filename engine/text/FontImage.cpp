#include "engine/text/FontImage.h"

// Textures are not part of the engine yet: every page fails to load and
// nothing is drawn until they are.

FontImage::FontImage() = default;
FontImage::FontImage(const FontImage&) = default;
FontImage& FontImage::operator=(const FontImage&) = default;
FontImage::~FontImage() = default;

FontImage FontImage::Load(const std::string&)
{
    return FontImage();
}

bool FontImage::IsNull() const
{
    return true;
}

int FontImage::Width() const
{
    return 0;
}

int FontImage::Height() const
{
    return 0;
}

TTexture* FontImage::Texture() const
{
    return nullptr;
}

void FontImage::DrawGlyph(int, int, int, int, int, int, float, TColor32) const {}
