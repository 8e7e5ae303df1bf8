/*
 * Implements the base behaviour of TTool: whether all its parts are collected, the sounds and hand
 * states of taking and applying it, the name scene objects match against, and the tween that
 * drives its power.
 */
#include "engine/spaces/Tool.h"

#include <cmath>

#include "engine/audio/SoundManager.h"
#include "engine/core/Logger.h"

bool TTool::IsComplete() const
{
    // A global tool counts as complete whatever its parts.
    if (mGlobal)
        return true;
    // Sub-parts, when present, decide alone: each one must be collected, and the part counters are
    // ignored.
    if (!mSubParts.empty()) {
        for (const TToolSubPart& part : mSubParts)
            if (!part.mCollected)
                return false;
        return true;
    }
    // e.g. 3 needed and 2 collected is incomplete; with 0 needed the tool is complete at once.
    return mCollectedParts >= mPartsNeeded;
}

void TTool::Release()
{
    // Stops the power at zero and marks the tween done.
    mPower.mFrom = mPower.mValue = mPower.mTo = 0.0f;
    mPower.mDone = true;
}

void TTool::OnTake()
{
    if (TSoundManager* sounds = TSoundManager::Instance())
        sounds->Play(mTakeSound);
    mHandState = 2;
}

void TTool::OnApply(int x, int y, int counter)
{
    (void)x, (void)y, (void)counter;
    if (TSoundManager* sounds = TSoundManager::Instance())
        sounds->Play(mApplySound);
    mHandState = 0;
    TLogger::LogDebug("tool %s apply none", mId.c_str());
}

std::string TTool::GetActiveName() const
{
    // An out-of-range index falls back to the tool's own id.
    if (!mParts.empty() && !mConnected && mCurrentPart >= 0 && size_t(mCurrentPart) < mParts.size())
        return mParts[size_t(mCurrentPart)].mId;
    return mId;
}

void TTool::SetPower(float level)
{
    // The sign of the power time is ignored.
    const float duration = std::fabs(mPowerTime);
    if (level > 0.0f)
        mPower.Start(level, 0.0f, duration, true);
    else
        mPower.Start(0.0f, level, duration, true);
}

std::vector<TToolRecord>& GivenToolRecords()
{
    // A single list for the whole program, built on the first call.
    static std::vector<TToolRecord> records;
    return records;
}
