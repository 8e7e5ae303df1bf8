#pragma once
// The star spinning over a tile during a shuffle: it swells to its largest at
// one second, when it raises its half-way flag for the layout to exchange the
// faces beneath, and shrinks away by two seconds.
#include "engine/graphics/DrawObject.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SwingAnimator.h"

class EffectShuffle : public DrawObject {
public:
    EffectShuffle(float x, float y);

    bool Update(float dt) override;
    void Draw() override;

    TSprite mSprite;
    SwingAnimator mSwing;
    float mHalfTime = 1.0f;
    // Counted up to the half-time; the layout sets it to twice the half-time
    // once it has taken the flag, so the flag is not raised again.
    float mElapsed = 0.0f;
    bool mHalfWay = false; // read and cleared by the layout
};
