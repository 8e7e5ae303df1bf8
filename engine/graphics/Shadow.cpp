/*
 * Runs the popup shade's alpha on a tween through rising, falling and resting states, reports
 * shown and gone to the listener, and draws the sprite scaled by the current alpha.
 */
#include "engine/graphics/Shadow.h"

#include <cmath>

#include "engine/graphics/Fader.h"

TShadow::TShadow()
{
    SetShadeImage(mSprite);
}

void TShadow::FadeIn()
{
    // The sign of the duration is dropped, and the state is left as it is, which is rising by
    // default.
    mTween.Start(0.0f, mTargetAlpha, std::fabs(mDuration), true);
}

void TShadow::FadeOut()
{
    mState = kShadowFalling;
    mTween.Start(mCurrentAlpha, 0.0f, std::fabs(mDuration), true);
}

bool TShadow::Update(float dt)
{
    // This is checked before the tween step, so the end is seen one update after it is reached.
    if (mState == kShadowRising && mCurrentAlpha >= mTargetAlpha) {
        mCurrentAlpha = mTargetAlpha;
        if (mListener)
            mListener->OnShadowShown();
        if (mStay) {
            mState = kShadowResting;
            return false;
        }
        mState = kShadowFalling;
        mTween.Start(mCurrentAlpha, 0.0f, std::fabs(mDuration), true);
        return false;
    }
    if (mState == kShadowFalling && mCurrentAlpha <= 0.0f) {
        mState = kShadowResting;
        mGone = true;
        mCurrentAlpha = 0.0f;
        if (mListener)
            mListener->OnShadowGone();
        return true;
    }
    mTween.Update(dt);
    mCurrentAlpha = mTween.mValue;
    return false;
}

void TShadow::Draw()
{
    mSprite.Draw(mCurrentAlpha);
}
