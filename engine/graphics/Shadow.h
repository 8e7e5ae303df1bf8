#pragma once
// The shade behind a popup: rises to a target alpha, rests there (with the
// stay flag) and falls when the popup closes; the owner deletes it once gone.
#include <cstdint>

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Tween.h"

class TShadowListener {
public:
    virtual ~TShadowListener() = default;
    virtual void OnShadowShown() {}
    virtual void OnShadowGone() {}
};

enum : int32_t {
    kShadowRising = 0,
    kShadowFalling = 1,
    kShadowResting = 2,
};

class TShadow {
public:
    TShadow();
    virtual ~TShadow() = default;

    // True only in the update in which the fall ends.
    virtual bool Update(float dt);
    virtual void Draw();
    // 0 -> target over the duration; set mTargetAlpha and mStay first.
    void FadeIn();
    // current -> 0 over the duration, then gone.
    void FadeOut();

    TShadowListener* mListener = nullptr;
    bool mStay = false;
    TSprite mSprite;
    bool mGone = false;
    int32_t mState = kShadowRising;
    float mCurrentAlpha = 0.0f;
    float mTargetAlpha = 1.0f;
    float mDuration = 1.0f; // seconds of the rise, and again of the fall
    TTween mTween;
};
