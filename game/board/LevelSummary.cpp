/*
 * Turns the facts of an ended level into the summary shown to the player and records them.
 * SummariseLevel builds one star calculator per rated game mode and lets the first whose game type
 * matches rate a won level. It then clamps the score and updates the player's total, the stored
 * per-level best and the shared statistics record, in that order, before testing the rewards
 * against those statistics. A calculator holds no result of its own: ComputeStars lends it one for
 * a single GetStars call. LevelResultLine only formats a log line.
 */
#include "game/board/LevelSummary.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MahjongSettings.h"
#include "engine/core/StringUtils.h"
#include "engine/core/UserInfo.h"
#include "game/board/RewardConnector.h"
#include "game/board/Rewards.h"
#include "game/layouts/GameModes.h"

namespace {

constexpr int32_t kMaxScore = 99999;
constexpr int32_t kMinScore = 100;

}  // namespace

float TLayoutInfoComplete::AllowedTime() const
{
    // Whole pairs by integer division, so an odd tile count drops the last tile: 144 tiles at 3 s
    // per pair allow 72 * 3 = 216 s.
    return float(mResult->tiles / 2) * mSecondsPerPair;
}

float TLayoutInfoCompleteOneLogicalPair::AllowedTime() const
{
    // One logical pair per layer, so 5 layers at 4 s per pair allow 20 s.
    return float(mResult->layers) * mSecondsPerPair;
}

int TLayoutInfoComplete::GetStars() const
{
    if (!mResult || !mResult->won)
        return 0;
    // Each bonus point buys back mBonusFactor seconds: 50 s played with 5 bonus at factor 4 counts
    // as 30 s, and a negative result counts as 0.
    float t = mResult->time - float(mResult->bonusTotal) * mBonusFactor;
    if (t <= 0.0f)
        t = 0.0f;
    const float allowed = AllowedTime();
    // No allowed time rates as "more than half used" rather than dividing by 0.
    if (!(allowed > 0.0f))
        return 1;
    // With 30 s of 216 s allowed, the share is about 13.9 %, so p is 13.
    const float share = t / allowed * 100.0f;
    // Whole percents only: 20.9 % floors to 20 and still earns 3 stars, while 21.0 % earns 2.
    const double p = std::floor(double(share));
    if (p <= 20.0)
        return 3;
    if (p <= 50.0)
        return 2;
    return 1;
}

TStarsCalculators BuildStarsCalculators(const TBaseMahjongSettings& rules)
{
    TStarsCalculators list;
    for (int i = 0; i < GameModeCount(); ++i) {
        const TGameModeRow& mode = GameModeRows()[i];
        // The mode's layoutTime is 1-based, so a value of 1 reads the first entry of the rules'
        // table.
        const float perPair = rules.layoutTime[mode.layoutTime - 1];
        // Modes with any other star rule get no calculator, so ComputeStars returns 0 for their
        // levels.
        if (mode.stars == TStarRule::kByLayers)
            list.push_back(std::make_unique<TLayoutInfoCompleteOneLogicalPair>(mode.code, perPair, 2.0f));
        else if (mode.stars == TStarRule::kByPairs)
            list.push_back(std::make_unique<TLayoutInfoComplete>(mode.code, perPair, 4.0f));
    }
    return list;
}

int ComputeStars(TStarsCalculators& list, const TLayoutResult& result)
{
    for (auto& calculator : list) {
        if (calculator->mGameType != result.gameType)
            continue;
        // Points at the caller's result only for this call and is cleared before returning, so no
        // calculator is left holding the address of a local.
        calculator->mResult = &result;
        const int stars = calculator->GetStars();
        calculator->mResult = nullptr;
        return stars;
    }
    return 0;
}

TLevelSummary SummariseLevel(const TLevelFacts& facts, const TBaseMahjongSettings& rules, TUserInfo& user,
                             TRewardConnector& stats, bool* newReward)
{
    TLevelSummary summary;
    summary.won = facts.won;
    summary.timeUp = !facts.won && facts.timeUp;
    summary.tiles = facts.tiles;
    summary.gameType = facts.gameType;
    summary.time = int32_t(facts.playTime);

    TLayoutResult result;
    result.won = facts.won;
    result.tiles = facts.tiles;
    result.gameType = facts.gameType;
    // The truncated whole seconds, so the stars and the summary rate the same time.
    result.time = float(summary.time);
    result.layers = facts.layers;
    result.bonusTotal = facts.bonusTotal;

    int32_t stars = 0;
    if (facts.won) {
        TStarsCalculators calculators = BuildStarsCalculators(rules);
        stars = ComputeStars(calculators, result);
    }
    summary.stars = stars;

    // A lost level shows the score it reached and records nothing: the best
    // scores open the map's locks, so a loss must not raise them.
    int32_t score = std::max(facts.levelScore, int32_t(0));
    // Clamped to 0..99999 first; a won level of a mode with a score floor then gets at least 100,
    // so 40 becomes 100 and -5 becomes 100 (or 0 on a loss).
    score = std::min(score, kMaxScore);
    if (facts.won && GameModeOf(facts.gameType).scoreFloor)
        score = std::max(score, kMinScore);
    summary.score = score;

    TUserProgress* record = user.CurrentRecord();
    // Only a won level touches the stored result; the counters below compare against its old best
    // stars before they are raised.
    TLevelResult* stored = facts.won ? record->Result(facts.globalLevel) : nullptr;
    if (stored) {
        if (stored->bestStars == 0 && stars > 0)
            ++stats.mLevelsRated;
        if (stars == 3 && stored->bestStars != 3)
            ++stats.mThreeStarLevels;
    }
    if (facts.won)
        user.AddScore(score);
    // Only a cleared level counts as played without a hint or a shuffle.
    if (facts.won && facts.noHint)
        ++stats.mLevelsWithoutHint;
    if (facts.won && facts.noShuffle)
        ++stats.mLevelsWithoutShuffle;
    stats.mLevelScore = score;
    // Read only after AddScore has run, so the reward test below sees the total as it stands after
    // this level.
    stats.mTotalScore = record->totalScore;

    if (stored) {
        // Decided before bestScore is raised; an equal score is not a new best.
        summary.newBest = score > stored->bestScore;
        stored->time = summary.time;
        stored->bestScore = std::max(stored->bestScore, score);
        stored->bestStars = std::max(stored->bestStars, stars);
    }

    TRewardList earned;
    // The first argument is unused by the collector; only the statistics decide which rewards are
    // newly earned.
    const bool any = CollectNewRewards(nullptr, stats, earned);
    if (newReward)
        *newReward = any;
    return summary;
}

std::string LevelResultLine(bool won, int gameType, int stars, const std::string& layoutName, int seconds,
                            int normalLimit, int expertLimit)
{
    // Whole minutes within the hour: 3725 s shows as 2 minutes and 5 seconds.
    auto minutes = [](int s) { return s / 60 % 60; };
    return StringFormat("%s gametype=%2d  stars=%d layout %20s time min=%2d sec=%2d    normal mode  min=%2d "
                        "sec=%2d   expert mode  min=%2d sec=%2d",
                        won ? "complete" : "lost", gameType, stars, layoutName.c_str(), minutes(seconds), seconds % 60,
                        minutes(normalLimit), normalLimit % 60, minutes(expertLimit), expertLimit % 60);
}
