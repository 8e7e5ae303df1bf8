/*
 * Flies a pair-count display from the start point to its place while it fades in, counts down the
 * pair window there, then flies back while fading out. AddPair raises the count and restarts both
 * the window and the frame animation. Expiry tells the listener and starts the way back. Arriving
 * back home finishes it and reports the count through Finish, where mReported keeps it to one
 * report even if the owner also calls Finish.
 */
#include "game/board/BonusTime.h"

#include <cmath>

#include "engine/audio/SoundManager.h"
#include "engine/core/Logger.h"
#include "engine/core/StringUtils.h"
#include "engine/ui/SimpleTextImage.h"

EffectBonusTime::EffectBonusTime(const TBonusTimeParams& params, EffectBonusTimeListener* listener,
                                 const std::string& animationFile)
    : mParams(params), mListener(listener)
{
    mTimeLeft = mParams.windowSeconds;
    mMover.StartMove(float(mParams.startX), float(mParams.startY), float(mParams.x), float(mParams.y),
                     mParams.moveSeconds);
    // With the default 0.5 s move, the fade-in waits about 0.17 s and lasts 0.25 s, so it is done
    // before the flight ends; fabs keeps the fade time non-negative.
    mAlpha.mDelay = mParams.moveSeconds / 3.0f;
    mAlpha.Start(0.0f, 1.0f, std::fabs(mParams.moveSeconds * 0.5f), true);

    mAnimation.LoadFromFile(animationFile, true);
    // The window is shared out over the frames: no frame, nothing to share.
    if (mAnimation.mItems.empty()) {
        TLogger::Log("bonustime: %s has no frames", animationFile.c_str());
    } else {
        // For example, the default 5 s window over 10 frames gives 0.5 s a frame, so the last
        // frame, which is kept, comes as the window runs out.
        mAnimation.mItemTime = mParams.windowSeconds / float(mAnimation.mItems.size());
    }
    mAnimation.mStayOnLast = true;
    mAnimation.mElapsed = 0.0f;
    mAnimation.mCurrent = 0;
    mAnimation.mPlaying = !mAnimation.mItems.empty();

    mCountLabel = std::make_unique<TSimpleTextImage>();
    mCountLabel->SetFont("big");
    mCountLabel->mColor = TColorF{1.0f, 1.0f, 1.0f, 1.0f};
    // With the default params the label box starts at (202, 108) and is 54 by 34.
    mCountLabel->SetRect(mParams.x + mParams.textOffsetX, mParams.y + mParams.textOffsetY, 54, 34);
    ShowCount();
}

EffectBonusTime::~EffectBonusTime() = default;

void EffectBonusTime::ShowCount()
{
    mCountLabel->SetText(StringFormat("%d", mCount));
}

void EffectBonusTime::AddPair()
{
    if (TSoundManager::Exists())
        TSoundManager::Instance()->Play("newpair");
    ++mCount;
    mTimeLeft = mParams.windowSeconds;
    ShowCount();
    mAnimation.mElapsed = 0.0f;
    mAnimation.mCurrent = 0;
    mAnimation.mPlaying = !mAnimation.mItems.empty();
}

void EffectBonusTime::Finish()
{
    if (mReported)
        return;
    mReported = true;
    if (mListener)
        mListener->OnBonusTimeFinished(mCount);
}

void EffectBonusTime::Expire()
{
    mMover.StartMove(float(mParams.x), float(mParams.y), float(mParams.startX), float(mParams.startY),
                     mParams.moveSeconds);
    mAlpha.mDelay = 0.0f;
    mAlpha.Start(1.0f, 0.0f, std::fabs(mParams.moveSeconds * 0.5f), true);
    mPhase = kFlyingOut;
    if (mListener)
        mListener->OnBonusTimeExpired(this);
}

bool EffectBonusTime::Update(float dt)
{
    if (mFinished)
        return true;
    if (mAnimation.mPlaying)
        mAnimation.Update(dt);
    // The animation and label take the mover's position from before this update's move; on arrival
    // they are snapped to the end point so the last step is not lost.
    mAnimation.SetPosition(mMover.mX, mMover.mY, true);
    mCountLabel->SetPos(int(mMover.mX) + mParams.textOffsetX, int(mMover.mY) + mParams.textOffsetY);
    mAlpha.Update(dt);
    switch (mPhase) {
    case kFlyingIn:
        if (mMover.Update(dt)) {
            mAnimation.SetPosition(mMover.mToX, mMover.mToY, true);
            mCountdownPaused = false;
            mPhase = kCounting;
        }
        break;
    case kCounting:
        if (!mCountdownPaused) {
            mTimeLeft -= dt;
            if (mTimeLeft <= 0.0f)
                Expire();
        }
        break;
    default:
        if (mMover.Update(dt)) {
            mAnimation.SetPosition(mMover.mToX, mMover.mToY, true);
            mFinished = true;
            Finish();
        }
        break;
    }
    return mFinished;
}

void EffectBonusTime::Draw()
{
    if (mAnimation.mPlaying)
        mAnimation.Draw(mAlpha.mValue);
    mCountLabel->mAlpha = mAlpha.mValue;
    mCountLabel->DrawSelf();
}
