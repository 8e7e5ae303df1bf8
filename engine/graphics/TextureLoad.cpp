/*
 * Chooses between the single-picture and pair loaders by whether the name contains an underscore.
 */
#include "engine/graphics/TextureLoad.h"

static bool IsPairName(const std::string& name)
{
    return name.find('_') != std::string::npos;
}

CountedPtr<TTexture> LoadTextureOrPair(const std::string& name, bool strict)
{
    if (IsPairName(name))
        return TTexture::GetWithAlpha(name, name, strict);
    return TTexture::Get(name);
}

bool ReadTextureOrPairSize(const std::string& name, int& width, int& height)
{
    if (IsPairName(name))
        return TTexture::ReadMaskSize(name, width, height);
    return TTexture::ReadSize(name, width, height);
}
