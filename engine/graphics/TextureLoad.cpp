#include "engine/graphics/TextureLoad.h"

CountedPtr<TTexture> LoadTextureOrPair(const std::string& name, bool strict)
{
    if (name.find('_') != std::string::npos)
        return TTexture::GetWithAlpha(name, name, strict);
    return TTexture::Get(name);
}
