/*
 * Shows a centred banner that fades in over 0.4 s. Once the fade-in is done and hold has passed,
 * it sets up its fade-out and growth but keeps both tweens frozen at their start until the elapsed
 * time reaches the leave mark. It then runs them and tells the listener once, when the fade-out
 * ends.
 */
#include "game/board/EffectGo.h"

namespace {
constexpr float kFadeInSeconds = 0.4f;
// The banner stands still until this mark whatever its hold.
constexpr float kLeaveMark = 1.0f;
} // namespace

EffectGo::EffectGo(const std::string& picture, int x, int y, float hold, EffectGoListener* listener,
                   int32_t code, float fadeOutTime)
    : mCode(code), mCentreX(float(x)), mCentreY(float(y)), mHold(hold), mFadeOutTime(fadeOutTime),
      mListener(listener)
{
    mScaleTween.SetValue(1.0f);
    mAlphaTween.Start(0.0f, 1.0f, kFadeInSeconds, true);
    mSprite.SetImage(picture);
    mSprite.mCentered = true;
    mSprite.mX = mCentreX;
    mSprite.mY = mCentreY;
}

bool EffectGo::Update(float dt)
{
    if (mFinished)
        return true;
    if (mPhase == kPhaseShowing) {
        mElapsed += dt;
        mAlphaTween.Update(dt);
        if (mAlphaTween.mDone && mElapsed >= mHold) {
            mAlphaTween.Start(1.0f, 0.0f, mFadeOutTime, true);
            mScaleTween.Start(1.0f, mGrowTo, mGrowTime, true);
            mPhase = kPhaseWaiting;
        }
    } else if (mPhase == kPhaseWaiting) {
        mElapsed += dt;
        // For example, with hold 0.3 the fade-out is set up at 0.4 s, when the fade-in is done,
        // but the banner leaves at 1.0 s; with a hold past 1 s it leaves on the next update.
        if (mElapsed >= kLeaveMark)
            mPhase = kPhaseLeaving;
    } else {
        mScaleTween.Update(dt);
        if (mAlphaTween.Update(dt)) {
            mFinished = true;
            if (mListener)
                mListener->OnEffectGoFinished(this);
        }
    }
    return mFinished;
}

void EffectGo::Draw()
{
    mSprite.mScaleX = mSprite.mScaleY = mScaleTween.mValue;
    mSprite.Draw(mAlphaTween.mValue);
}
