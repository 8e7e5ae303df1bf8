#pragma once
// The statistics of the running program that the rewards test, and the
// counter of the most pairs removed within any ten seconds of a level.
#include <cstdint>
#include <deque>

class TBaseBuffer;

class TRewardConnector {
public:
    // The one record of the process; every field starts at zero.
    static TRewardConnector* Instance();

    virtual ~TRewardConnector() = default;
    // Six little-endian 32-bit fields: total score, removed tiles, rated
    // levels, levels without shuffle, levels without hint, three-star levels.
    virtual void Save(TBaseBuffer& buffer) const;
    // Missing bytes read as 0; a negative count is taken as 0.
    virtual void Load(TBaseBuffer& buffer);

    // The counters a level start or the program start begins again.
    void ZeroLevelCounters();

    int32_t mLevelScore = 0;
    int32_t mTotalScore = 0;
    int32_t mLevelsWithoutShuffle = 0;
    int32_t mLevelsWithoutHint = 0;
    int32_t mPairsIn10Sec = 0;
    int32_t mRemovedTiles = 0;
    int32_t mLevelsCompleted = 0;
    int32_t mLevelsRated = 0;
    int32_t mSpareCounter = 0;
    int32_t mThreeStarLevels = 0;
};

// Keeps the times of the pairs of the last ten seconds; Add answers the most
// pairs seen within any ten seconds so far of the level.
class TPairsInTenSeconds {
public:
    static constexpr float kWindow = 10.0f;

    int Add(float seconds);
    void Reset();
    int Best() const { return mBest; }

private:
    std::deque<float> mTimes;
    int mBest = 0;
};
