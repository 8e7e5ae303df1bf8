/*
 * Spins a centred star at a fixed rate while a half swing scales it up and back down. The swing's
 * end finishes the effect; the elapsed counter only raises the half-way flag.
 */
#include "game/layouts/EffectShuffle.h"

namespace {
constexpr float kSpinPerSecond = 5.0f; // radians
} // namespace

EffectShuffle::EffectShuffle(float x, float y)
{
    mSprite.SetImage("textures/effect/shuffle");
    mSprite.mCentered = true;
    mSprite.mX = x;
    mSprite.mY = y;
    // Small, large, small again: the first two segments of a swing, a second each.
    mSwing.mHalfSwing = true;
    mSwing.Start(0.1f, 1.5f, 0.1f, 1.0f);
    mSprite.mScaleX = mSprite.mScaleY = mSwing.Value();
}

bool EffectShuffle::Update(float dt)
{
    if (mFinished)
        return true;
    if (mElapsed < mHalfTime)
        mElapsed += dt;
    // The upper bound lets the layout keep the flag down by pushing mElapsed to twice the
    // half-time, a value the counting above no longer moves.
    if (mElapsed >= mHalfTime && mElapsed < 2.0f * mHalfTime)
        mHalfWay = true;
    mFinished = mSwing.Update(dt);
    mSprite.mAngle -= kSpinPerSecond * dt;
    mSprite.mScaleX = mSprite.mScaleY = mSwing.Value();
    return mFinished;
}

void EffectShuffle::Draw()
{
    mSprite.Draw();
}
