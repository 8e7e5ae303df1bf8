#pragma once
// A banner picture (level complete, time is over, ...) that fades in, holds,
// waits for the one-second mark, then grows and fades out.
#include <cstdint>
#include <string>

#include "engine/graphics/DrawObject.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Tween.h"

class EffectGo;

class EffectGoListener {
public:
    virtual ~EffectGoListener() = default;
    // The fade-out has ended.
    virtual void OnEffectGoFinished(EffectGo* effect) { (void)effect; }
    // Never called by the banner; kept so the board's listener has its shape.
    virtual void OnEffectGoReserved(EffectGo* effect) { (void)effect; }
};

class EffectGo : public DrawObject {
public:
    static constexpr int32_t kPhaseShowing = 0;
    static constexpr int32_t kPhaseWaiting = 1;
    static constexpr int32_t kPhaseLeaving = 2;

    // The picture centred at (x, y); hold: seconds before the fade-out may
    // begin; the listener may be null; code is handed back through the effect.
    EffectGo(const std::string& picture, int x, int y, float hold, EffectGoListener* listener, int32_t code,
             float fadeOutTime);

    bool Update(float dt) override;
    void Draw() override;

    int32_t mCode = 0;
    TTween mScaleTween;
    TTween mAlphaTween;
    TSprite mSprite;
    float mCentreX = 0.0f;
    float mCentreY = 0.0f;
    int32_t mPhase = kPhaseShowing;
    float mElapsed = 0.0f;
    float mHold = 0.0f;
    float mFadeOutTime = 0.0f;
    EffectGoListener* mListener = nullptr;
    float mGrowTo = 1.1f;
    float mGrowTime = 0.75f;
};
