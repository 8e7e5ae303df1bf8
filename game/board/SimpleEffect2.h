#pragma once
// A tile picture fading out where the tile was, after an optional delay.
#include "engine/core/CountedPtr.h"
#include "engine/graphics/DrawObject.h"
#include "engine/graphics/FadeSprite.h"
#include "engine/graphics/Texture.h"

struct LayoutCell;

class SimpleEffect2 : public DrawObject {
public:
    // texture is shared; tile is only kept for the effect's holder.
    SimpleEffect2(int x, int y, const CountedPtr<TTexture>& texture, LayoutCell* tile, float delay,
                  float duration);

    bool Update(float dt) override;
    void Draw() override;

    LayoutCell* mTile = nullptr;
    float mAlphaFactor = 1.0f; // the holder may dim the whole effect
    TFadeSprite mSprite;
    float mDelay = 0.0f;
};
