/*
 * Tweens a point along a straight line. StartMove records both ends and starts the tween, and each
 * Update places the point at the tween value between them. When the tween ends, the point snaps to
 * the end and the listener is told.
 */
#include "engine/graphics/Mover.h"

void TMover::SetPosition(int x, int y)
{
    mFromX = mToX = mX = float(x);
    mFromY = mToY = mY = float(y);
    mDone = false;
    mActive = false;
    mTween.SetValue(0.0f);
}

void TMover::Start(int x0, int y0, int x1, int y1, float duration)
{
    StartMove(float(x0), float(y0), float(x1), float(y1), duration);
}

void TMover::StartMove(float x0, float y0, float x1, float y1, float duration)
{
    mFromX = mX = x0;
    mFromY = mY = y0;
    mToX = x1;
    mToY = y1;
    mDone = false;
    mActive = true;
    mDuration = duration;
    mTween.Init(duration);
}

bool TMover::Update(float dt)
{
    if (!mActive)
        return false;
    mTween.Update(dt);
    const float t = mTween.mValue;
    mX = mFromX + (mToX - mFromX) * t;
    mY = mFromY + (mToY - mFromY) * t;
    // The point snaps exactly onto the end, and clearing mActive makes later Updates answer false.
    if (mTween.mDone) {
        mX = mToX;
        mY = mToY;
        mDone = true;
        mActive = false;
        if (mListener)
            mListener->OnMoverArrived(this);
    }
    return mDone;
}
