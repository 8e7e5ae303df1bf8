#pragma once
// The scene's hint marker: for twenty updates, bursts of six small additive
// dots start circling the hinted point; each dot fades out over 2.5 s, and
// the marker ends when the last one has gone.
#include <cstdint>

#include "engine/graphics/DrawObject.h"
#include "engine/graphics/ObjectsManager.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Tween.h"

class TObject;

// One dot running round the centre on a circle of radius sqrt(2) x radius
// at one radian per second.
class RollingParticle : public DrawObject {
public:
    RollingParticle(int x, int y, int centreX, int centreY, int radius, float angle);

    bool Update(float dt) override;
    void Draw() override;

    int32_t mPosX = 0;
    int32_t mPosY = 0;
    int32_t mCentreX = 0;
    int32_t mCentreY = 0;
    int32_t mRadius = 0;
    float mDotAngle = 0.0f; // radians
    float mElapsed = 0.0f;
    TTween mAlphaTween;
    float mColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    TSprite mSprite;
};

class EffectHint : public DrawObject {
public:
    // object: the hinted scene object, not owned; its holders compare it.
    EffectHint(int x, int y, TObject* object);

    bool Update(float dt) override;
    void Draw() override;

    TObject* mObject = nullptr;
    int32_t mCentreX = 0;
    int32_t mCentreY = 0;
    int32_t mBurstsLeft = 20;
    int32_t mRadius = 50;
    ObjectsManager mDots{true};
};
