/*
 * A sprite particle that moves by fixed steps, fades as its life runs down and can cycle frames of
 * a horizontal strip.
 */
#include "engine/graphics/Particle.h"

#include <algorithm>

Particle::Particle(float x, float y, float verticalStep, const std::string& image, const FrameRect& frame)
    : mStartX(x), mStartY(y), mStepY(verticalStep), mCurX(x), mCurY(y), mFrameRect(frame)
{
    mSprite.SetImage(image);
}

// dt is ignored: motion, fading and frames advance once per call. Once life is 0, it answers true
// and changes nothing.
bool Particle::Update(float)
{
    if (mLife <= 0.0f)
        return true;
    ++mUpdateCount;
    mCurX += mStepX;
    mCurY += mStepY;
    mLife = std::clamp(mLife - mLifeStep, 0.0f, 1.0f);
    // A period of 0 or less would divide by zero: such a strip does not step.
    if (mFrameCount > 0 && mFramePeriod > 0 && mUpdateCount % mFramePeriod == 0)
        mFrame = (mFrame + 1) % mFrameCount;
    return mLife <= 0.0f;
}

void Particle::Draw()
{
    if (mLife <= 0.0f)
        return;
    TDrawParams& dp = mSprite.mParams;
    if (mFrameRect.width != 0) {
        dp.mSrcX = float(mFrameRect.x + mFrame * mFrameRect.width);
        dp.mSrcY = float(mFrameRect.y);
        dp.mSrcW = float(mFrameRect.width);
        dp.mSrcH = float(mFrameRect.height);
        dp.mFlags |= kDrawSourceRect;
    }
    dp.mBlendMode = mAdditive ? kBlendAdd : kBlendAlpha;
    if (mScale != 1.0f) {
        mSprite.mScaleX = mScale;
        mSprite.mScaleY = mScale;
    }
    // mColor is read as 0xAARRGGBB and passed as red, green, blue, alpha.
    dp.mColor.SetBytes((mColor >> 16) & 0xFF, (mColor >> 8) & 0xFF, mColor & 0xFF, (mColor >> 24) & 0xFF);
    mSprite.mCentered = mCentred;
    mSprite.mX = mCurX;
    mSprite.mY = mCurY;
    mSprite.mAlpha = mLife;
    mSprite.Draw(1.0f);
}
