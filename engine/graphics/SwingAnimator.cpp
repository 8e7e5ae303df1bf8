/*
 * Swings a value through four tweened segments per cycle (start to peak, peak to opposite,
 * opposite to peak, peak to start), with an optional pause between segments. Update ends the run
 * after a set number of cycles, or halfway when half swing is set. SaveState and LoadState must
 * keep the same field order.
 */
#include "engine/graphics/SwingAnimator.h"

#include <cmath>

#include "engine/core/Buffer.h"

SwingAnimator::SwingAnimator() = default;

void SwingAnimator::Start(float start, float peak, float opposite, float segmentTime)
{
    mStartValue = start;
    mPeakValue = peak;
    mOppositeValue = opposite;
    mSegmentTime = segmentTime;
    mSegments = {{start, peak}, {peak, opposite}, {opposite, peak}, {peak, start}};
    mSegmentIndex = 0;
    mCyclesDone = 0;
    mFinished = false;
    mPhase = kRunning;
    mPauseElapsed = 0.0f;
    StartSegment();
}

void SwingAnimator::StartSegment()
{
    // A restored state may name a segment that does not exist.
    if (mSegmentIndex < 0 || static_cast<size_t>(mSegmentIndex) >= mSegments.size()) {
        mFinished = true;
        return;
    }
    const auto& seg = mSegments[static_cast<size_t>(mSegmentIndex)];
    // The sign of the segment time is ignored.
    mTween.Start(seg.first, seg.second, std::fabs(mSegmentTime), true);
}

bool SwingAnimator::Update(float dt)
{
    if (mFinished)
        return true;
    if (mPhase == kPausing) {
        mPauseElapsed += dt;
        // Written as a negation so that a NaN length or elapsed time also ends the pause.
        if (!(mPauseLength > mPauseElapsed)) {
            mPauseElapsed = 0.0f;
            mPhase = kRunning;
            StartSegment();
        }
        return mFinished;
    }
    // The segment index moves on only when the tween reports its end while running.
    if (mTween.Update(dt) && mPhase == kRunning) {
        // After the fourth segment a cycle is counted and the index wraps to 0.
        if (++mSegmentIndex > 3) {
            ++mCyclesDone;
            mSegmentIndex = 0;
        }
        // A limit of -1 runs forever. Half swing stops after two segments, at the opposite value:
        // with start 0, peak 10 and opposite -10, it ends at -10.
        if ((mCycleLimit != -1 && mCyclesDone == mCycleLimit && mSegmentIndex == 0) ||
            (mHalfSwing && mSegmentIndex == 2)) {
            mFinished = true;
            return true;
        }
        if (mPauseLength == 0.0f) {
            StartSegment();
        } else {
            mPauseElapsed = 0.0f;
            // The next segment starts from the pausing branch once the pause has run out.
            mPhase = kPausing;
        }
    }
    return mFinished;
}

void SwingAnimator::SaveState(TBaseBuffer& buffer) const
{
    buffer.WriteInt32(mSegmentIndex);
    buffer.WriteInt32(mCyclesDone);
    buffer.WriteInt32(mCycleLimit);
    buffer.WriteFloat(mStartValue);
    buffer.WriteFloat(mOppositeValue);
    buffer.WriteFloat(mPeakValue);
    buffer.WriteInt32(mPhase);
    buffer.WriteFloat(mPauseElapsed);
    buffer.WriteFloat(mSegmentTime);
    buffer.WriteFloat(mPauseLength);
    buffer.WriteBool(mFinished);
    buffer.WriteBool(mHalfSwing);
    mTween.SaveState(buffer);
    buffer.WriteInt32(static_cast<int32_t>(mSegments.size()));
    for (const auto& seg : mSegments) {
        buffer.WriteFloat(seg.first);
        buffer.WriteFloat(seg.second);
    }
}

void SwingAnimator::LoadState(TBaseBuffer& buffer)
{
    mSegmentIndex = buffer.ReadInt32();
    mCyclesDone = buffer.ReadInt32();
    mCycleLimit = buffer.ReadInt32();
    mStartValue = buffer.ReadFixed1000();
    mOppositeValue = buffer.ReadFixed1000();
    mPeakValue = buffer.ReadFixed1000();
    mPhase = buffer.ReadInt32();
    mPauseElapsed = buffer.ReadFixed1000();
    mSegmentTime = buffer.ReadFixed1000();
    mPauseLength = buffer.ReadFixed1000();
    mFinished = buffer.ReadBool();
    mHalfSwing = buffer.ReadBool();
    mTween.LoadState(buffer);
    // Each stored segment takes eight bytes: a damaged count cannot ask for more.
    int32_t count = buffer.ReadInt32();
    if (count < 0)
        count = 0;
    // With 20 bytes left and a stored count of 5, only 2 segments are read.
    const size_t fits = buffer.Remaining() / 8;
    if (static_cast<size_t>(count) > fits)
        count = static_cast<int32_t>(fits);
    mSegments.resize(static_cast<size_t>(count));
    for (auto& seg : mSegments) {
        seg.first = buffer.ReadFixed1000();
        seg.second = buffer.ReadFixed1000();
    }
}
