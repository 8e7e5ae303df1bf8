#pragma once
// Loads a picture by name for the font and cursor loaders: a name with '_'
// is a colour + mask pair of that name, any other a single picture.
#include <string>

#include "engine/core/CountedPtr.h"
#include "engine/graphics/Texture.h"

CountedPtr<TTexture> LoadTextureOrPair(const std::string& name, bool strict);
// The size LoadTextureOrPair(name, false) would load, from a header alone.
bool ReadTextureOrPairSize(const std::string& name, int& width, int& height);
