/*
 * Drives the one-shot countdown: Start arms it from zero and tells the listener, Advance adds
 * frame time and sends both stop notifications once on expiry, and Load restores a saved duration
 * and running flag.
 */
#include "engine/core/Timer.h"

#include "engine/core/Buffer.h"

void TTimer::Start(float duration)
{
    mDuration = duration;
    mElapsed = 0.0f;
    mRunning = true;
    if (mListener)
        mListener->OnTimerStarted();
}

bool TTimer::Advance(float dt)
{
    if (!mRunning)
        return true;
    mElapsed += dt;
    if (mElapsed >= mDuration) {
        mRunning = false;
        if (mListener)
            mListener->OnTimerStopped();
        // The first notification may have detached the listener.
        if (mListener)
            mListener->OnTimer();
    }
    return mElapsed >= mDuration;
}

void TTimer::Load(TBaseBuffer& buffer)
{
    mDuration = static_cast<float>(buffer.ReadInt32() / 1000.0);
    mRunning = buffer.ReadByte() != 0;
}
