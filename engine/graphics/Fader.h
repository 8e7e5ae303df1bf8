#pragma once
// The screen-transition fade: the shade "textures/gui/sh1" rises, reports
// its middle (where screens are swapped), falls, holds briefly and reports
// the end.
#include <cstdint>

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Tween.h"

class TFader;

// The area the shade covers, in design pixels: the design area and a margin.
constexpr int kShadeWidth = 1376;
constexpr int kShadeHeight = 784;

// Gives the sprite the shade picture, scaled to cover the shade area: a flat
// shade needs far fewer pixels than it covers, and decoding a full-size one
// was a large part of the start.
void SetShadeImage(TSprite& sprite);

class TFaderListener {
public:
    virtual ~TFaderListener() = default;
    virtual void OnFaderStarted(TFader* fader) { (void)fader; }
    // The shade has reached its target and turns back.
    virtual void OnFaderMiddle(TFader* fader) { (void)fader; }
    virtual void OnFaderFinished(TFader* fader) { (void)fader; }
};

class TFader {
public:
    virtual ~TFader() = default;
    virtual void Update(float dt) { (void)dt; }
    virtual void Draw() {}
    virtual void Start() {}
    virtual void ReloadResources() {}
};

enum : int32_t {
    kFaderRising = 0,
    kFaderFalling = 1,
    kFaderHolding = 2,
    kFaderIdle = 3,
};

class TFaderShadow : public TFader {
public:
    TFaderShadow();

    void SetListener(TFaderListener* listener) { mListener = listener; }
    // 0 -> 1 over half the duration, then back.
    void Start() override;
    // from -> to over |seconds|, then back (unless mStay is set).
    void StartFade(float from, float to, float seconds);
    void Update(float dt) override;
    void Draw() override;
    void ReloadResources() override;

    TFaderListener* mListener = nullptr;
    TSprite mSprite;
    int32_t mPhase = kFaderIdle;
    TTween mTween;
    float mHoldTime = 0.2f; // seconds between the end of the fall and the end
    float mDuration = 1.0f; // rise and fall together
    bool mStay = false;     // stop at the target and never turn back
    float mHoldCountdown = 0.2f;

private:
    void Finish();
};
