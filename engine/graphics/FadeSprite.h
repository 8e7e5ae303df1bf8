#pragma once
// A sprite whose alpha follows a tween, after an optional start delay, once
// or back and forth (ping-pong).
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Tween.h"

class TFadeSpriteListener {
public:
    virtual ~TFadeSpriteListener() = default;
    // The start delay has run out.
    virtual void OnDelayOver() {}
    // End of a ping-pong leg at alpha; true stops the ping-pong.
    virtual bool StopPingPong(float alpha)
    {
        (void)alpha;
        return false;
    }
};
using AlphaStaticImageListener = TFadeSpriteListener;

enum : int32_t {
    kFadePlain = 0,
    kFadePingPong = 1,
};

class TFadeSprite : public TSprite {
public:
    // Stops any fade (and the ping-pong) and sets the alpha at once.
    void SetAlpha(float alpha);
    void ResetAlpha(float alpha) { SetAlpha(alpha); }
    // Fades from -> to over seconds; the mode stays.
    void FadeTo(float from, float to, float seconds);
    // Answers whether the fade is done.
    bool Update(float dt);

    TFadeSpriteListener* mListener = nullptr;
    float mDelay = 0.0f; // seconds before the fade starts
    TTween mTween;
    int32_t mMode = kFadePlain;
};
