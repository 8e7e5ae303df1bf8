#pragma once
// The library objects' test before drawing a picture of their own: its
// texture is loaded with a width above 0.
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"

inline bool HasLoadedTexture(const TSprite& sprite)
{
    const CountedPtr<TTexture> texture = sprite.GetTexture();
    return texture && texture->GetWidth() > 0;
}

// Draws the sprite, its transform rebuilt, when it is visible with a loaded
// texture; alpha = its own alpha x alphaFactor.
inline void DrawLoadedSprite(TSprite& sprite, float alphaFactor = 1.0f)
{
    if (!HasLoadedTexture(sprite) || !sprite.mVisible)
        return;
    sprite.UpdateTransform();
    sprite.Draw(alphaFactor);
}
