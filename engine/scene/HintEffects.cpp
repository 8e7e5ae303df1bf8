/*
 * Drives the hint effects frame by frame: each effect combines tweens and swing animators that
 * Update advances and whose values Draw copies into a sprite before drawing it. EffectBlink waits
 * out its delay, then turns half a circle while its scale and alpha swing from 0 to 1 and back.
 * TEffectRoomXoHint adds one TEffectRoomXoItemHint per Update until the count for its rectangle is
 * alive, and leaves updating and drawing them to its ObjectsManager.
 */
#include "engine/scene/HintEffects.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/graphics/SafeTrunc.h"

namespace {

// Radians in one degree; kHalfTurn is pi, half a turn in radians.
constexpr float kDegrees = 0.017453292f;
constexpr float kHalfTurn = 3.1415927f;

// A swing out to peak and back, then done.
void HalfSwing(SwingAnimator& swing, float from, float peak, float segment)
{
    swing.mHalfSwing = true;
    swing.Start(from, peak, from, segment);
}

} // namespace

// ---- EffectBlink ----

EffectBlink::EffectBlink(int x, int y, const std::string& image, float period, float maxDelay) : mPeriod(period)
{
    mSprite.SetImage(image);
    mSprite.mCentered = true;
    mSprite.mX = float(x);
    mSprite.mY = float(y);
    // A random part of maxDelay; only an exact 0 starts the blink here, and any other delay is
    // counted down in Update.
    mDelay = EngineRandFraction() * maxDelay;
    if (mDelay == 0.0f)
        Start();
}

void EffectBlink::Start()
{
    const float a = EngineRandFraction() * 179.0f * kDegrees;
    // fabs gives the turn a nonnegative duration even when the period is negative.
    mAngle.Start(a, a + kHalfTurn, std::fabs(mPeriod), true);
    HalfSwing(mScale, 0.0f, 1.0f, mPeriod);
    HalfSwing(mAlpha, 0.0f, 1.0f, mPeriod);
}

bool EffectBlink::Update(float dt)
{
    // When the countdown crosses zero, Start runs and the same frame's whole dt is then applied to
    // the new animations.
    if (mDelay > 0.0f) {
        mDelay -= dt;
        if (mDelay > 0.0f)
            return false;
        Start();
    }
    mAngle.Update(dt);
    mScale.Update(dt);
    mAlpha.Update(dt);
    // Finishing follows alpha alone; the angle tween may still be running.
    return mAlpha.mFinished;
}

bool EffectBlink::IsFinished() const
{
    return mDelay <= 0.0f && mAlpha.mFinished;
}

void EffectBlink::Draw()
{
    mSprite.mAlpha = mAlpha.Value();
    mSprite.mAngle = mAngle.mValue;
    mSprite.mScaleX = mSprite.mScaleY = mScale.Value();
    mSprite.UpdateTransform();
    mSprite.Draw();
}

// ---- TEffectRoomXoItemHint ----

TEffectRoomXoItemHint::TEffectRoomXoItemHint(int x, int y) : mStartX(x), mStartY(y)
{
    mSprite.SetImage("textures/effect/particles");
    mSprite.mParams.mSrcX = 32.0f;
    mSprite.mParams.mSrcY = 64.0f;
    mSprite.mParams.mSrcW = 32.0f;
    mSprite.mParams.mSrcH = 32.0f;
    mSprite.mParams.mFlags |= kDrawSourceRect;
    mSprite.mCentered = true; // grows and shrinks about its point
    // A whole-degree start angle from 0 to 179.
    const float a = float(EngineRand() % 180) * kDegrees;
    mAngle.Start(a, a + kHalfTurn, 1.5f, true);
    HalfSwing(mScale, 0.2f, 1.0f, 1.0f);
    HalfSwing(mAlpha, 1.0f, 0.5f, 1.0f);
    mSprite.mX = float(x);
    mSprite.mY = float(y);
    mRise.SetPosition(x, y); // drawn at its point while it waits
    mDelay = EngineRandFraction();
}

bool TEffectRoomXoItemHint::Update(float dt)
{
    mAge += dt;
    // mAge counts from construction, so the animations begin on the first frame at which the
    // summed time reaches mDelay.
    if (mAge < mDelay)
        return false;
    if (!mRising) {
        mRising = true;
        // The target is 50 to 100 pixels above the start: for example, mStartY 300 and a roll of
        // 20 give 300 - 50 - 20 = 230.
        mRise.Start(mStartX, mStartY, mStartX, TruncToInt(double(mStartY) - 50 - EngineRand() % 51), 2.5f);
    }
    mAngle.Update(dt);
    mScale.Update(dt);
    mRise.Update(dt);
    mAlpha.Update(dt);
    mFinished = mAlpha.mFinished;
    return mFinished;
}

void TEffectRoomXoItemHint::Draw()
{
    mSprite.mX = mRise.mX;
    mSprite.mY = mRise.mY;
    mSprite.mAlpha = mAlpha.Value();
    mSprite.mScaleX = mSprite.mScaleY = mScale.Value();
    mSprite.UpdateTransform();
    mSprite.Draw();
}

// ---- TEffectRoomXoHint ----

TEffectRoomXoHint::TEffectRoomXoHint(int left, int top, int right, int bottom)
    : mSparkles(true), mLeft(left), mTop(top), mRight(right), mBottom(bottom),
      mCount(SparkleCount(left, top, right, bottom))
{
}

int32_t TEffectRoomXoHint::SparkleCount(int left, int top, int right, int bottom)
{
    const int64_t w = int64_t(right) - left;
    const int64_t h = int64_t(bottom) - top;
    if (w <= 0 || h <= 0)
        return 0;
    // Computed in 64 bits and double so that large sides cannot overflow. For example, 100 x 100
    // gives 10000 * 100 / 10000 * 15 / 100 = 15, and 50 x 40 gives 2000 -> 20 -> 300 -> 3.
    return TruncToInt(double(w) * double(h) * 100.0 / 10000.0 * 15.0 / 100.0);
}

bool TEffectRoomXoHint::Update(float dt)
{
    if (int64_t(mSparkles.Size()) < mCount) {
        // The span includes right and bottom; mCount is above 0 only when both sides are positive,
        // so the span is at least 2.
        const int64_t x = mLeft + EngineRand() % (int64_t(mRight) - mLeft + 1);
        const int64_t y = mTop + EngineRand() % (int64_t(mBottom) - mTop + 1);
        mSparkles.Add(new TEffectRoomXoItemHint(int(x), int(y)));
    }
    mSparkles.Update(dt);
    return false;
}

void TEffectRoomXoHint::Draw()
{
    mSparkles.Draw();
}
