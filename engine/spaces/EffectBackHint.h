#pragma once
// TEffectBackHint, the marker a room puts on its back arrow when a hint
// points out of the room: the picture pulses in size (1.0 -> 0.95 -> 0.9 and
// back, one second a step) for a fixed time, then reports itself finished so
// that its owner deletes it.
#include <string>

#include "engine/graphics/DrawObject.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SwingAnimator.h"
#include "engine/graphics/Tween.h"

class TEffectBackHint : public DrawObject {
public:
    // (x, y): the picture's centre in the design area; a negative duration
    // counts as its absolute value.
    TEffectBackHint(int x, int y, const std::string& image, float duration);
    ~TEffectBackHint() override;

    bool Update(float dt) override;
    void Draw() override;

    TSprite mSprite;
    SwingAnimator mPulse;
    TTween mLife;
};
