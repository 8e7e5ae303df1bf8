#pragma once
// A coloured ring that grows out of a tile and fades, once or over and over.
#include <cstdint>

#include "engine/graphics/DrawObject.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Tween.h"

class EffectChange3One : public DrawObject {
public:
    // Centred at (x + dx, y + dy); each ring grows to endScale while it fades
    // out over duration seconds.
    EffectChange3One(int x, int y, int dx, int dy, float endScale, float duration);

    bool Update(float dt) override;
    void Draw() override;

    float mCentreX = 0.0f;
    float mCentreY = 0.0f;
    TSprite mSprite;
    TTween mAlphaTween;
    TTween mScaleTween;
    float mEndScale = 1.0f;
    float mDuration = 0.0f;
    int32_t mRepeats = 1; // -1: until the owner deletes it
    int32_t mCount = 0;   // rings shown
    bool mAdditive = true;

private:
    void StartRing();
};
