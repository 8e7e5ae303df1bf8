/*
 * Keeps the single statistics record the rewards test and stores six of its counters as
 * little-endian 32-bit values. It also counts the most pairs removed within any ten-second window.
 */
#include "game/board/RewardConnector.h"

#include <algorithm>

#include "engine/core/Buffer.h"

TRewardConnector* TRewardConnector::Instance()
{
    // A function-local static, created on first call and shared by every caller.
    static TRewardConnector record;
    return &record;
}

namespace {

void PutLe32(TBaseBuffer& buffer, int32_t value)
{
    const uint32_t bits = uint32_t(value);
    for (int shift = 0; shift < 32; shift += 8)
        buffer.WriteByte(uint8_t(bits >> shift));
}

int32_t GetLe32(TBaseBuffer& buffer)
{
    uint32_t bits = 0;
    for (int shift = 0; shift < 32; shift += 8)
        bits |= uint32_t(buffer.ReadByte()) << shift;
    // A stored value that reads as negative comes back as 0.
    return std::max(int32_t(bits), int32_t(0));
}

}  // namespace

void TRewardConnector::Save(TBaseBuffer& buffer) const
{
    // Save and Load walk the same six fields in the same order; changing one list without the
    // other shifts every value in the file.
    for (int32_t value : {mTotalScore, mRemovedTiles, mLevelsRated, mLevelsWithoutShuffle, mLevelsWithoutHint,
                          mThreeStarLevels})
        PutLe32(buffer, value);
}

void TRewardConnector::Load(TBaseBuffer& buffer)
{
    for (int32_t* field : {&mTotalScore, &mRemovedTiles, &mLevelsRated, &mLevelsWithoutShuffle, &mLevelsWithoutHint,
                           &mThreeStarLevels})
        *field = GetLe32(buffer);
}

void TRewardConnector::ZeroLevelCounters()
{
    mLevelScore = 0;
    // Only per-level counters are reset; the saved totals stay.
    mPairsIn10Sec = 0;
    mSpareCounter = 0;
}

int TPairsInTenSeconds::Add(float seconds)
{
    mTimes.push_back(seconds);
    // Times must arrive in non-decreasing order. Pairs at 1, 5 and 12 s: at 12, the pair at 1 is
    // 11 s old and drops, leaving 2.
    while (!mTimes.empty() && seconds - mTimes.front() > kWindow)
        mTimes.pop_front();
    mBest = std::max(mBest, int(mTimes.size()));
    return mBest;
}

void TPairsInTenSeconds::Reset()
{
    mTimes.clear();
    mBest = 0;
}
