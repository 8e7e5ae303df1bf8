/*
 * Runs the hint marker. While bursts remain, each EffectHint::Update adds one burst of
 * RollingParticle dots at the centre to mDots, then updates them. Each dot orbits the centre as
 * its angle grows and fades through its alpha tween. The marker reports finished once mDots is
 * empty, and Update returns that flag.
 */
#include "engine/scene/EffectHint.h"

#include <cmath>

#include "engine/graphics/DrawParams.h"

namespace {
constexpr float kDotFadeSeconds = 2.5f;
constexpr float kDotScale = 0.3f;
constexpr int kDotsPerBurst = 6;
constexpr float kDegreesToRadians = 0.017453292f;
} // namespace

// x and y only seed the position; the first Update replaces them with a point on the orbit.
RollingParticle::RollingParticle(int x, int y, int centreX, int centreY, int radius, float angle)
    : mPosX(x), mPosY(y), mCentreX(centreX), mCentreY(centreY), mRadius(radius), mDotAngle(angle)
{
    // Alpha runs from 1 to 0 over kDotFadeSeconds, and the dot ends only when the tween value is
    // exactly 0.
    mAlphaTween.Start(1.0f, 0.0f, kDotFadeSeconds, true);
    mSprite.SetImage("textures/effect/adot_alpha");
    mSprite.mCentered = true;
}

bool RollingParticle::Update(float dt)
{
    if (mFinished)
        return true;
    mElapsed += dt;
    // The angle grows by dt, so a dot turns one radian per second whatever the frame rate.
    mDotAngle += dt;
    // The offset is (r·(cos a − sin a), r·(cos a + sin a)), a circle of radius r·√2. With r = 50
    // and a = 0 the dot sits at centre + (50, 50), about 70.7 px away.
    const float s = std::sin(-mDotAngle), c = std::cos(-mDotAngle);
    const float r = float(mRadius);
    mPosX = mCentreX + int32_t(std::trunc(r * c + r * s));
    mPosY = mCentreY + int32_t(std::trunc(r * c - r * s));
    mAlphaTween.Update(dt);
    mFinished = mAlphaTween.mValue == 0.0f;
    return mFinished;
}

void RollingParticle::Draw()
{
    mSprite.mX = float(mPosX);
    mSprite.mY = float(mPosY);
    mSprite.mScaleX = mSprite.mScaleY = kDotScale;
    // The sprite spins with the same angle that moves it round the circle.
    mSprite.mAngle = mDotAngle;
    mSprite.mParams.mColor.r = mColour[0];
    mSprite.mParams.mColor.g = mColour[1];
    mSprite.mParams.mColor.b = mColour[2];
    mSprite.mParams.mColor.a = mColour[3];
    mSprite.mParams.mBlendMode = kBlendAdd;
    mSprite.Draw(mAlphaTween.mValue);
}

EffectHint::EffectHint(int x, int y, TObject* object) : mObject(object), mCentreX(x), mCentreY(y) {}

bool EffectHint::Update(float dt)
{
    if (mFinished)
        return true;
    // One burst is added per Update call, not per unit of time, so the 20 default bursts give 120
    // dots over the first 20 frames. Their angles are 0, 72, 144, 216, 288 and 360 degrees.
    if (mBurstsLeft > 0) {
        // Five arms; the sixth dot lands on the first, so that arm shines brighter.
        for (int i = 0; i < kDotsPerBurst; ++i)
            mDots.Add(new RollingParticle(mCentreX, mCentreY, mCentreX, mCentreY, mRadius,
                                          float(i * 72) * kDegreesToRadians));
        --mBurstsLeft;
    }
    mDots.Update(dt);
    mFinished = mDots.IsEmpty();
    return mFinished;
}

void EffectHint::Draw()
{
    mDots.Draw();
}
