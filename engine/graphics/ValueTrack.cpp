#include "engine/graphics/ValueTrack.h"

#include <cmath>

#include "engine/core/Buffer.h"
#include "engine/core/Logger.h"

void TValueTrack::Init()
{
    mValues.clear();
    mTimes.clear();
    mTween = TTween();
    mFinished = true;
    mSegment = 0;
    mLoops = 1;
}

void TValueTrack::StartSegment(int32_t i)
{
    // Compared unsigned, so a negative index starts nothing either.
    if (KeyCount() < 2 || static_cast<size_t>(static_cast<uint32_t>(i)) >= KeyCount() - 1)
        return;
    mTween.Start(mValues[i], mValues[i + 1], std::fabs(mTimes[i + 1] - mTimes[i]), true);
}

bool TValueTrack::Advance(float dt)
{
    if (!mTween.mRunning) {
        // A segment between equal values that the tween finished at once (snap)
        // takes no time: pass on to the next one instead of halting the run.
        bool snappedSegment = mTween.mDone && !mFinished && mSegment >= 0 &&
                              static_cast<size_t>(mSegment) + 1 < KeyCount();
        if (!snappedSegment)
            return true;
    } else {
        mTween.Update(dt);
        if (!mTween.mDone)
            return mFinished;
    }
    // Wraps instead of overflowing when a damaged saved state holds the
    // largest segment; a negative segment starts nothing.
    mSegment = static_cast<int32_t>(static_cast<uint32_t>(mSegment) + 1u);
    if (mSegment <= static_cast<int32_t>(KeyCount()) - 2) {
        StartSegment(mSegment);
        return mFinished;
    }
    if (mLoops > 0)
        --mLoops;
    if (mLoops <= 0 && mLoops != -1) {
        mFinished = true;
        return true;
    }
    mSegment = 0;
    StartSegment(0);
    return mFinished;
}

void TValueTrack::Clear()
{
    mValues.clear();
    mTimes.clear();
    mFinished = true;
    mTween.SetValue(mTween.mValue);
}

namespace {

void SaveList(TBaseBuffer& buffer, const std::vector<float>& list)
{
    buffer.WriteInt32(static_cast<int32_t>(list.size()));
    for (float v : list)
        buffer.WriteFloat(v);
}

void LoadList(TBaseBuffer& buffer, std::vector<float>& list)
{
    list.clear();
    int32_t count = buffer.ReadInt32();
    if (count <= 0)
        return;
    // A damaged count cannot read past the bytes that are there.
    if (static_cast<size_t>(count) > buffer.Remaining() / 4)
        TLogger::Log("Value track state is damaged: %d keys in %zu bytes", count, buffer.Remaining());
    for (int32_t i = 0; i < count && buffer.Remaining() >= 4; ++i)
        list.push_back(buffer.ReadFloat());
}

}  // namespace

void TValueTrack::SaveState(TBaseBuffer& buffer) const
{
    SaveList(buffer, mValues);
    SaveList(buffer, mTimes);
    buffer.WriteBool(mFinished);
    buffer.WriteInt32(mSegment);
    buffer.WriteInt32(mLoops);
    mTween.SaveState(buffer);
}

void TValueTrack::LoadState(TBaseBuffer& buffer)
{
    LoadList(buffer, mValues);
    LoadList(buffer, mTimes);
    mFinished = buffer.ReadBool();
    mSegment = buffer.ReadInt32();
    mLoops = buffer.ReadInt32();
    mTween.LoadState(buffer);
}
