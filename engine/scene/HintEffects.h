#pragma once
// The hint effects a scene object shows over itself: EffectBlink, one
// blinking, turning star; TEffectRoomXoHint, a field of rising sparkles over
// a hidden-object item's rectangle, refilled one sparkle per frame; and
// TEffectRoomXoItemHint, one sparkle of that field. The object owns its
// effect and updates and draws it with itself.
#include <cstdint>
#include <string>

#include "engine/graphics/DrawObject.h"
#include "engine/graphics/Mover.h"
#include "engine/graphics/ObjectsManager.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SwingAnimator.h"
#include "engine/graphics/Tween.h"

class EffectBlink : public DrawObject {
public:
    // The star is centred on (x, y) and starts after a random part of
    // maxDelay seconds (at once for a delay of 0); it swings up and back
    // down, each half taking period seconds.
    EffectBlink(int x, int y, const std::string& image, float period, float maxDelay);

    void Draw() override;
    bool Update(float dt) override;
    bool IsFinished() const override;

    TSprite mSprite;
    TTween mAngle; // radians
    SwingAnimator mScale;
    SwingAnimator mAlpha;
    float mDelay = 0.0f; // seconds left before the blink starts
    float mPeriod = 0.0f;

private:
    void Start();
};

class TEffectRoomXoItemHint : public DrawObject {
public:
    // A sparkle at (x, y) that waits a random part of a second, then rises
    // 50 to 100 pixels while it grows, fades a little and shrinks back.
    TEffectRoomXoItemHint(int x, int y);

    void Draw() override;
    bool Update(float dt) override;

    TSprite mSprite;
    TTween mAngle; // runs, but the sparkle is drawn unturned
    SwingAnimator mScale;
    SwingAnimator mAlpha;
    TMover mRise;
    float mDelay = 0.0f;
    float mAge = 0.0f;
    bool mRising = false;
    int32_t mStartX = 0;
    int32_t mStartY = 0;
};

class TEffectRoomXoHint : public DrawObject {
public:
    TEffectRoomXoHint(int left, int top, int right, int bottom);

    void Draw() override;
    // Adds a sparkle while fewer than the count are alive; never finishes.
    bool Update(float dt) override;

    // 15 sparkles for every 100 x 100 pixels, truncated; none for a
    // rectangle turned inside out.
    static int32_t SparkleCount(int left, int top, int right, int bottom);

    ObjectsManager mSparkles;
    int32_t mLeft = 0, mTop = 0, mRight = 0, mBottom = 0;
    int32_t mCount = 0;
};
