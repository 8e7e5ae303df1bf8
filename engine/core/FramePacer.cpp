#include "engine/core/FramePacer.h"

#include <algorithm>

#include "engine/core/Logger.h"

void TFramePacer::Setup(int refreshRate, bool presentWaits)
{
    // Rounded down so the pacer never holds back a present that does wait.
    const int rate = refreshRate > 0 ? refreshRate : 60;
    mInterval = uint32_t(1000 / rate);
    if (mInterval == 0)
        mInterval = 1;
    mIntervalUs = std::max<uint64_t>(1000000 / uint64_t(rate), 1000);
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
        mLastFrameUs = 0;
        return 0;
    }
    if (!mSleeping) {
        // A present that waits keeps frames near the interval; most frames far
        // shorter mean it returns at once.
        if (now - mLastFrame < mInterval / 2)
            ++mShortFrames;
        mLastFrame = now;
        mLastFrameUs = 0;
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
    // The next frame's time, counted from the last one's whole millisecond.
    const uint64_t interval = mIdle ? 2 * mIntervalUs : mIntervalUs;
    const uint64_t target = mLastFrameUs + interval;
    const uint64_t elapsed = uint64_t(now - mLastFrame) * 1000;
    if (target > elapsed && target - elapsed <= interval) {
        mLastFrame += uint32_t(target / 1000);
        mLastFrameUs = target % 1000;
        // Waking up to a millisecond early keeps the frames on their times.
        return uint32_t((target - elapsed) / 1000);
    }
    // Behind (or the clock jumped): start again from now.
    mLastFrame = now;
    mLastFrameUs = 0;
    return 0;
}
