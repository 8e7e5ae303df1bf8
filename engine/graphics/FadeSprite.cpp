/*
 * The tween drives the sprite's alpha: SetAlpha jumps to a value, FadeTo starts a fade, and Update
 * runs the delay, then the tween, then any ping-pong reversal.
 */
#include "engine/graphics/FadeSprite.h"

void TFadeSprite::SetAlpha(float alpha)
{
    mMode = kFadePlain;
    mTween.SetValue(alpha);
    mAlpha = alpha;
}

void TFadeSprite::FadeTo(float from, float to, float seconds)
{
    mTween.Start(from, to, seconds, true);
    mAlpha = from;
}

bool TFadeSprite::Update(float dt)
{
    if (mTween.mDone)
        return true;
    // On the frame the delay runs out, Update still returns false and does not step the tween.
    if (mDelay > 0.0f) {
        mDelay -= dt;
        if (mDelay <= 0.0f && mListener)
            mListener->OnDelayOver();
        return false;
    }
    bool finishedNow = false;
    if (mTween.mRunning) {
        mTween.Update(dt);
        finishedNow = mTween.mDone;
    }
    mAlpha = mTween.mValue;
    // A finished leg restarts with the same duration in reverse unless the listener answers true.
    if (mMode == kFadePingPong && finishedNow) {
        if (!(mListener && mListener->StopPingPong(mTween.mValue)))
            mTween.Start(mTween.mTo, mTween.mFrom, mTween.mDuration, true);
    }
    return mTween.mDone;
}
