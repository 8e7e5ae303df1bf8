#include "engine/core/FramePacer.h"

#include "engine/core/Logger.h"

void TFramePacer::Setup(int refreshRate, bool presentWaits)
{
    // Rounded down so the pacer never holds back a present that does wait.
    mInterval = uint32_t(1000 / (refreshRate > 0 ? refreshRate : 60));
    if (mInterval == 0)
        mInterval = 1;
    mSleeping = !presentWaits;
    mStarted = false;
    mSampled = 0;
    mShortFrames = 0;
}

uint32_t TFramePacer::AfterPresent(uint32_t now)
{
    if (!mStarted) {
        mStarted = true;
        mLastFrame = now;
        return 0;
    }
    if (!mSleeping) {
        // A present that waits keeps frames near the interval; most frames far
        // shorter mean it returns at once.
        if (now - mLastFrame < mInterval / 2)
            ++mShortFrames;
        mLastFrame = now;
        if (++mSampled == kSampleFrames) {
            if (mShortFrames * 4 >= kSampleFrames * 3) {
                mSleeping = true;
                TLogger::Log("presenting does not wait for the display, pacing frames to %u ms", mInterval);
            }
            mSampled = 0;
            mShortFrames = 0;
        }
        return 0;
    }
    const uint32_t target = mLastFrame + mInterval;
    const int32_t ahead = int32_t(target - now);
    if (ahead > 0 && uint32_t(ahead) <= mInterval) {
        mLastFrame = target;
        return uint32_t(ahead);
    }
    // Behind (or the clock jumped): start again from now.
    mLastFrame = now;
    return 0;
}
