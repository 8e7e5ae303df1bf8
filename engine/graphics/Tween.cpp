/*
 * Implements the tween's state changes: the starters set the ends and a non-negative duration,
 * SetValue parks the tween finished, and Update interpolates linearly once the delay has run out,
 * clamping at the end and calling the listener when it finishes.
 */
#include "engine/graphics/Tween.h"

void TTween::Init(float duration)
{
    mFrom = 0.0f;
    mValue = 0.0f;
    mTo = 1.0f;
    mElapsed = 0.0f;
    mDuration = std::fabs(duration);
    mDone = false;
    mRunning = true;
    mPaused = false;
}

void TTween::Start(float from, float to, float duration, bool restart)
{
    mFrom = mValue = from;
    mTo = to;
    mDuration = std::fabs(duration);
    mElapsed = 0.0f;
    // With snap set, equal ends finish at once whatever restart says; otherwise, without restart,
    // the running flags stay as they were.
    if (from == to && mSnap) {
        mDone = true;
        mRunning = false;
    } else if (restart) {
        mDone = false;
        mRunning = true;
        mPaused = false;
    }
}

void TTween::StartInt(int from, int to, float duration, bool restart)
{
    Start(float(from), float(to), duration, restart);
}

void TTween::SetValue(float value)
{
    mFrom = mValue = mTo = value;
    mDuration = std::fabs(mDuration);
    mElapsed = 0.0f;
    mDone = true;
    mRunning = false;
}

bool TTween::Update(float dt)
{
    if (mPaused || mDone)
        return mDone;
    if (mDelay > 0.0f) {
        mDelay -= dt;
        if (mDelay > 0.0f)
            return false;
        mDelay = 0.0f;
    }
    mElapsed += dt;
    if (mElapsed > mDuration)
        mElapsed = mDuration;
    // A zero duration gives t = 1 at once; 0.5 s elapsed of 2 s gives t = 0.25.
    const float t = mDuration == 0.0f ? 1.0f : mElapsed / mDuration;
    mValue = mFrom + (mTo - mFrom) * t;
    mDone = mElapsed >= mDuration;
    if (mDone) {
        mRunning = false;
        mPaused = false;
        mValue = mTo;
        if (mListener)
            mListener->OnValueDone(this);
    }
    return mDone;
}
