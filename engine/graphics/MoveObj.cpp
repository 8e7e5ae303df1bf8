/*
 * Moves an object along a path of trajectory points at constant speed. SetPath fits x and y cubics
 * per segment. Each Update adds dt to the elapsed time and turns it into a distance, clamped to
 * the path's total length. It then walks the segments to find the one holding that distance.
 * Inside it, the place comes either from the distance fraction used as the cubic parameter or from
 * a walk along the curve, and the heading and scale are blended between the segment's two points.
 */
#include "engine/graphics/MoveObj.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPi = 3.1415927f;
// The stepping walk takes one step per unit of the stored segment length;
// lengths come from files, so bound the walk.
constexpr float kMaxSteps = 1u << 20;
} // namespace

MoveObj_t::MoveObj_t(float speed, TrajectoryPath* path, const TColorF& color)
    : mSpeed(speed), mColor(color)
{
    SetPath(path);
}

void MoveObj_t::SetPath(TrajectoryPath* path)
{
    mPath = path;
    mSegX.clear();
    mSegY.clear();
    mPointCount = 0;
    if (!path)
        return;
    // Never trust the count beyond the points that exist.
    mPointCount = std::min<int32_t>(path->mCount, static_cast<int32_t>(path->mPoints.size()));
    // With fewer than two points the cubic vectors stay empty, and Advance returns before placing
    // anything.
    if (mPointCount >= 2) {
        const std::vector<int32_t> xs = path->Xs(), ys = path->Ys();
        mSegX = ComputeNaturalCubic(mPointCount - 1, xs.data());
        mSegY = ComputeNaturalCubic(mPointCount - 1, ys.data());
    }
    PlaceOnFirstPoint();
}

void MoveObj_t::PlaceOnFirstPoint()
{
    if (mPath && mPointCount > 0) {
        mPosX = float(mPath->mPoints[0].x);
        mPosY = float(mPath->mPoints[0].y);
    }
}

bool MoveObj_t::Update(float dt)
{
    Advance(dt);
    return mArrived;
}

void MoveObj_t::Restart()
{
    mElapsed = 0.0f;
    mArrived = false;
    PlaceOnFirstPoint();
}

void MoveObj_t::Advance(float dt)
{
    if (!mPath)
        return;
    mElapsed += dt;
    float d = mSpeed * mElapsed;
    // Arrival is flagged once the distance passes the total length, and the mover is still placed
    // at that end.
    if (d > mPath->mTotalLength) {
        d = mPath->mTotalLength;
        mArrived = true;
    }
    if (mPointCount < 2)
        return;
    for (size_t i = 0; i + 1 < static_cast<size_t>(mPointCount); ++i) {
        const float length = mPath->mPoints[i].length;
        const float r = d - length;
        // A positive r means the distance lies past this segment, so its length is consumed.
        // Example: lengths 40 and 50 with d 60 give r 20 after the first and r -30 in the second.
        if (r > 0.0f) {
            d = r;
            continue;
        }
        if (mStepByLength ? PlaceStepping(i, r, length) : PlaceParametric(i, r, length))
            return;
        d = r;
    }
}

bool MoveObj_t::PlaceParametric(size_t i, float r, float length)
{
    const TrajectoryPoint& p = mPath->mPoints[i];
    const TrajectoryPoint& q = mPath->mPoints[i + 1];
    // A segment of no length holds no distance: its start stands for all of it.
    const float t = length > 0.0f ? 1.0f - std::fabs(r) / length : 0.0f;
    mPosX = mSegX[i].Eval(t);
    mPosY = mSegY[i].Eval(t);
    if (!mKeepAngle) {
        // The heading looks 0.1 further in parameter and takes atan2(dx, dy), then adds pi, the
        // start point's angle and the weighted share of the angle change.
        const float t2 = t + 0.1f;
        mPathAngle = std::atan2(mSegX[i].Eval(t2) - mPosX, mSegY[i].Eval(t2) - mPosY) + kPi + p.angle +
                 (q.angle - p.angle) * t * p.angleWeight;
    }
    mPathScale = p.scale + (q.scale - p.scale) * t * p.scaleWeight;
    return true;
}

bool MoveObj_t::PlaceStepping(size_t i, float r, float length)
{
    const TrajectoryPoint& p = mPath->mPoints[i];
    const TrajectoryPoint& q = mPath->mPoints[i + 1];
    // The negated test also turns away NaN, and segments shorter than one unit are left unplaced.
    if (!(length >= 1.0f))
        return false;
    const auto steps = static_cast<uint32_t>(std::min(length, kMaxSteps));
    // target is the distance already travelled inside this segment.
    const float target = length - std::fabs(r);
    const float step = 1.0f / length;
    const TrajectoryCubic& X = mSegX[i];
    const TrajectoryCubic& Y = mSegY[i];
    float t = 0.0f;
    float sum = 0.0f;
    for (uint32_t k = 0; k < steps; ++k, t += step) {
        const float t2 = t + step;
        const float x1 = X.Eval(t), y1 = Y.Eval(t);
        const float x2 = X.Eval(t2), y2 = Y.Eval(t2);
        sum += std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
        // The first step whose running chord sum reaches the target fixes the place; if no step
        // does, false is returned.
        if (sum >= target) {
            mPosX = x2;
            mPosY = y2;
            if (!mKeepAngle)
                mPathAngle = std::atan2(x2 - x1, y2 - y1) + kPi + p.angle + (q.angle - p.angle) * t2 * p.angleWeight;
            mPathScale = (p.scale + (q.scale - p.scale) * t2) * p.scaleWeight;
            return true;
        }
    }
    return false;
}
