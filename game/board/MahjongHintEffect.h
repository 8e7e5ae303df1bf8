#pragma once
// A glow turning over a hinted tile for five seconds; the board lays two over
// each other turning opposite ways.
#include <cstdint>

#include "engine/graphics/DrawObject.h"
#include "engine/graphics/Sprite.h"

class MahjongHintEffect : public DrawObject {
public:
    // speed: radians per second, its sign the direction.
    MahjongHintEffect(int x, int y, int32_t speed);

    bool Update(float dt) override;
    void Draw() override;

    TSprite mSprite;
    int32_t mSpeed = 0;
    float mElapsed = 0.0f;
};
