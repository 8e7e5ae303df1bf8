/*
 * Runs the screen-transition shade. Start or StartFade sets the tween rising. Update then moves
 * through rising, falling, holding and idle, and calls the listener at the start, the middle and
 * the end. Draw shows the shade at the tween's current value.
 */
#include "engine/graphics/Fader.h"

#include <cmath>

static const char kShadeImage[] = "textures/gui/sh1";

void SetShadeImage(TSprite& sprite)
{
    sprite.SetImage(kShadeImage);
    sprite.mScaleX = sprite.mScaleY = 1.0f;
    if (!sprite.mTexture)
        return;
    // The scale is reset to 1 first, so a missing texture leaves it at 1. A 344 x 196 picture gets
    // scale 4 on both axes.
    sprite.mScaleX = float(kShadeWidth) / float(sprite.mTexture->GetWidth());
    sprite.mScaleY = float(kShadeHeight) / float(sprite.mTexture->GetHeight());
}

TFaderShadow::TFaderShadow()
{
    SetShadeImage(mSprite);
}

void TFaderShadow::Start()
{
    // The rise takes half of |mDuration| and the fall reuses it, so rise and fall together last
    // |mDuration|.
    mTween.Start(0.0f, 1.0f, std::fabs(mDuration * 0.5f), true);
    mPhase = kFaderRising;
    mHoldCountdown = 0.0f;
    if (mListener)
        mListener->OnFaderStarted(this);
}

void TFaderShadow::StartFade(float from, float to, float seconds)
{
    mTween.Start(from, to, seconds, true);
    mPhase = kFaderRising;
    if (mListener)
        mListener->OnFaderStarted(this);
}

void TFaderShadow::Update(float dt)
{
    switch (mPhase) {
    case kFaderRising:
        mTween.Update(dt);
        // With mStay the fader stays in this phase at its target, and the middle is never
        // reported.
        if (!mTween.mDone || mStay)
            return;
        mPhase = kFaderFalling;
        mTween.Start(mTween.mTo, mTween.mFrom, mTween.mDuration, true);
        if (mListener)
            mListener->OnFaderMiddle(this);
        return;
    case kFaderFalling:
        if (!mTween.Update(dt))
            return;
        // A hold time of exactly 0 finishes on the same frame the fall ends.
        if (mHoldTime == 0.0f) {
            Finish();
            return;
        }
        mHoldCountdown = mHoldTime;
        mPhase = kFaderHolding;
        return;
    case kFaderHolding:
        mHoldCountdown -= dt;
        if (mHoldCountdown <= 0.0f) {
            mHoldCountdown = 0.0f;
            Finish();
        }
        return;
    default:
        return;
    }
}

void TFaderShadow::Finish()
{
    mPhase = kFaderIdle;
    if (mListener)
        mListener->OnFaderFinished(this);
}

void TFaderShadow::Draw()
{
    // Draw does not check the phase; the shade shows at whatever value the tween last reached.
    mSprite.mAlpha = mTween.mValue;
    mSprite.Draw(1.0f);
}

void TFaderShadow::ReloadResources()
{
    mSprite.ReleaseImage();
    SetShadeImage(mSprite);
}
