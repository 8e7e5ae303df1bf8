#pragma once
// A finished level turned into its result: the stars calculators, the
// summary the level-complete window shows, the player's per-level result,
// the statistics and the result line of the log.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TBaseMahjongSettings;
class TRewardConnector;
class TUserInfo;

struct TLevelSummary {
    bool won = false;
    int32_t score = 0;
    int32_t time = 0;
    int32_t tiles = 0;
    int32_t gameType = 0;
    int32_t stars = 0;
    bool newBest = false;
    bool timeUp = false;  // lost because the level's time ran out
};

struct TLayoutResult {
    bool won = false;
    int32_t tiles = 0;
    int32_t gameType = 0;
    float time = 0.0f;
    int32_t layers = 0;
    int32_t bonusTotal = 0;
};

class TLayoutInfoComplete {
public:
    TLayoutInfoComplete(int32_t gameType, float secondsPerPair, float bonusFactor)
        : mGameType(gameType), mSecondsPerPair(secondsPerPair), mBonusFactor(bonusFactor)
    {
    }
    virtual ~TLayoutInfoComplete() = default;

    // 3 within a fifth of the allowed time, 2 within half, else 1; 0 for no
    // result or a level not won.
    virtual int GetStars() const;
    virtual float AllowedTime() const;

    int32_t mGameType;
    float mSecondsPerPair;
    float mBonusFactor;
    const TLayoutResult* mResult = nullptr;
};

// Rated by layers rather than by pairs.
class TLayoutInfoCompleteOneLogicalPair : public TLayoutInfoComplete {
public:
    using TLayoutInfoComplete::TLayoutInfoComplete;
    float AllowedTime() const override;
};

using TStarsCalculators = std::vector<std::unique_ptr<TLayoutInfoComplete>>;

// The seven rated game types, their seconds per pair taken from rules.
TStarsCalculators BuildStarsCalculators(const TBaseMahjongSettings& rules);
// The first calculator of the result's game type rates it; 0 when none.
int ComputeStars(TStarsCalculators& list, const TLayoutResult& result);

// What the board knows of a level when it has ended.
struct TLevelFacts {
    bool won = false;          // the board was cleared
    bool timeUp = false;       // lost because the level's time ran out
    int32_t tiles = 0;
    int32_t gameType = 0;
    float playTime = 0.0f;
    int32_t layers = 0;
    int32_t bonusTotal = 0;
    int32_t levelScore = 0;    // the current record's level score
    int globalLevel = -1;      // index of the level over all stages
    bool noHint = false;
    bool noShuffle = false;
};

// Rates the level and records it: the player's total and per-level result
// (only for a won level), the statistics, then the rewards. newReward tells
// whether a reward was newly earned.
TLevelSummary SummariseLevel(const TLevelFacts& facts, const TBaseMahjongSettings& rules, TUserInfo& user,
                             TRewardConnector& stats, bool* newReward);

// The result line of the log, "complete" or "lost"; limits in whole seconds.
std::string LevelResultLine(bool won, int gameType, int stars, const std::string& layoutName, int seconds,
                            int normalLimit, int expertLimit);
