/*
 * Draws a ring centred on a tile that grows from about a third of its size to the end scale while
 * fading. Each time the scale tween ends, another ring of random colour starts. The effect
 * finishes once mRepeats rings have been shown, and never when mRepeats is -1.
 */
#include "game/board/EffectChange3One.h"

#include "engine/core/Random.h"
#include "engine/graphics/DrawParams.h"

namespace {
const char* const kRings[] = {"textures/rings/ringyellow", "textures/rings/ringblue", "textures/rings/ringgreen",
                              "textures/rings/ringpurple"};
} // namespace

EffectChange3One::EffectChange3One(int x, int y, int dx, int dy, float endScale, float duration)
    : mCentreX(float(x + dx)), mCentreY(float(y + dy)), mEndScale(endScale), mDuration(duration)
{
    mSprite.mCentered = true;
    StartRing();
}

void EffectChange3One::StartRing()
{
    // Three draws in this order: colour, ring time, start scale.
    mSprite.SetImage(kRings[EngineRand() % 4]);
    // The fade takes exactly mDuration, while the growth takes mDuration plus a random fraction of
    // 0.1 s.
    const float ringTime = mDuration + EngineRandFraction() * 0.1f;
    const float startScale = 0.35f + EngineRandFraction() * 0.05f;
    mScaleTween.Start(startScale, mEndScale, ringTime, true);
    mAlphaTween.Start(1.0f, 0.0f, mDuration, true);
}

bool EffectChange3One::Update(float dt)
{
    if (mFinished)
        return true;
    mAlphaTween.Update(dt);
    if (mScaleTween.Update(dt)) {
        ++mCount;
        StartRing();
        if (mRepeats != -1 && mCount >= mRepeats)
            mFinished = true;
    }
    return mFinished;
}

void EffectChange3One::Draw()
{
    mSprite.mParams.mBlendMode = mAdditive ? kBlendAdd : kBlendAlpha;
    mSprite.mX = mCentreX;
    mSprite.mY = mCentreY;
    mSprite.mScaleX = mSprite.mScaleY = mScaleTween.mValue;
    mSprite.Draw(mAlphaTween.mValue);
}
