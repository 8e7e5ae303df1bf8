/*
 * Tests the level-end arithmetic outside the running program. It covers the star rating of a won
 * level against the rules' allowed time, the summary that bounds the shown score and records
 * bests, totals and statistics, the padded log line, and the count of pairs in the busiest ten
 * seconds. LevelSummaryTest gives TUserInfo a one-stage, seven-level list and clears the rewards
 * before and after each test. Its Run summarises one level into the fixture's user, rules and
 * counters, so successive Run calls within a test add up.
 */
#include <gtest/gtest.h>

#include "engine/core/MahjongSettings.h"
#include "engine/core/UserInfo.h"
#include "game/board/LevelSummary.h"
#include "game/board/RewardConnector.h"
#include "game/board/Rewards.h"

namespace {

// Stage 0 holds seven levels and any other stage none, so global level 2, the default of Run and
// Stored, has a stored result.
class SevenLevels : public TStageLevelCounts {
public:
    int StageCount() const override { return 1; }
    int LevelCount(int stage) const override { return stage == 0 ? 7 : 0; }
};

struct StarsCase {
    int gameType;
    int tiles;
    int layers;
    float time;
    int bonus;
    int stars;
};

}  // namespace

TEST(LevelStarsTest, RatesTimeAgainstTheAllowedTime)
{
    TBaseMahjongSettings rules;  // 5 s per pair everywhere
    rules.layoutTime[3] = 10.0f;   // game type 26
    // 144 tiles are 72 pairs, so at 5 s a pair 360 s are allowed: 72 s, a fifth of that, rates
    // three stars, 180 s, a half, two, and 184 s one. A bonus total lets a slower time keep three
    // stars, and game types 4 and 19 to 23 rate no stars even when won.
    const StarsCase cases[] = {
        {0, 144, 5, 72, 0, 3},   {0, 144, 5, 73, 0, 3},  {0, 144, 5, 76, 0, 2},   {0, 144, 5, 180, 0, 2},
        {0, 144, 5, 181, 0, 2},  {0, 144, 5, 184, 0, 1}, {0, 144, 5, 92, 5, 3},   {0, 144, 5, 0, 9, 3},
        {26, 144, 4, 10, 0, 2},  {26, 144, 4, 14, 3, 3}, {26, 144, 4, 30, 0, 1},  {24, 144, 5, 72, 0, 3},
        {29, 144, 5, 200, 0, 1}, {0, 1, 1, 1, 0, 1},      {4, 144, 5, 1, 0, 0},    {19, 144, 5, 1, 0, 0},
        {20, 144, 5, 1, 0, 0},   {21, 144, 5, 1, 0, 0},  {22, 144, 5, 1, 0, 0},   {23, 144, 5, 1, 0, 0},
    };
    // The calculators are rebuilt for every case, so no case sees another's list.
    for (const StarsCase& c : cases) {
        TStarsCalculators list = BuildStarsCalculators(rules);
        ASSERT_EQ(list.size(), 7u);
        TLayoutResult result;
        result.won = true;
        result.gameType = c.gameType;
        result.tiles = c.tiles;
        result.layers = c.layers;
        result.time = c.time;
        result.bonusTotal = c.bonus;
        EXPECT_EQ(ComputeStars(list, result), c.stars) << "type " << c.gameType << " time " << c.time;
        // The same facts, lost, always rate zero.
        result.won = false;
        EXPECT_EQ(ComputeStars(list, result), 0);
    }
}

class LevelSummaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearRewards();
        TUserInfo::SetStageList(&mLevels);
        mUser = std::make_unique<TUserInfo>();
    }
    void TearDown() override
    {
        ClearRewards();
        TUserInfo::SetStageList(nullptr);
    }
    TLevelSummary Run(bool won, int gameType, int score, float time, int level = 2)
    {
        TLevelFacts facts;
        facts.won = won;
        facts.gameType = gameType;
        facts.tiles = 144;
        facts.layers = 5;
        facts.playTime = time;
        facts.levelScore = score;
        facts.globalLevel = level;
        facts.noHint = mNoHint;
        facts.noShuffle = mNoShuffle;
        return SummariseLevel(facts, mRules, *mUser, mStats, &mNewReward);
    }
    TLevelResult& Stored(int level = 2) { return *mUser->CurrentRecord()->Result(level); }

    SevenLevels mLevels;
    std::unique_ptr<TUserInfo> mUser;
    TBaseMahjongSettings mRules;
    TRewardConnector mStats;
    bool mNoHint = false;
    bool mNoShuffle = false;
    bool mNewReward = true;
};

TEST_F(LevelSummaryTest, ScoreBounds)
{
    struct {
        int gameType;
        int score;
        int shown;
    } const cases[] = {{21, 40, 40}, {0, 40, 100}, {0, 123456, 99999}, {21, 123456, 99999}, {4, 500, 500}};
    for (const auto& c : cases)
        EXPECT_EQ(Run(true, c.gameType, c.score, 72).score, c.shown) << c.gameType << " " << c.score;
}

TEST_F(LevelSummaryTest, WonLevelRecordsBestsTotalAndStatistics)
{
    mNoHint = true;
    // 72.9 s are stored and shown as 72 whole seconds.
    TLevelSummary first = Run(true, 0, 3000, 72.9f);
    EXPECT_TRUE(first.won);
    EXPECT_EQ(first.stars, 3);
    EXPECT_EQ(first.time, 72);
    EXPECT_TRUE(first.newBest);
    // mNewReward starts true, so false here shows that Run writes it even when no reward is
    // earned.
    EXPECT_FALSE(mNewReward);
    EXPECT_EQ(Stored().bestScore, 3000);
    EXPECT_EQ(Stored().bestStars, 3);
    EXPECT_EQ(Stored().time, 72);
    EXPECT_EQ(mUser->CurrentRecord()->totalScore, 3000);
    EXPECT_EQ(mStats.mTotalScore, 3000);
    EXPECT_EQ(mStats.mLevelScore, 3000);
    EXPECT_EQ(mStats.mLevelsRated, 1);
    EXPECT_EQ(mStats.mThreeStarLevels, 1);
    EXPECT_EQ(mStats.mLevelsWithoutHint, 1);
    EXPECT_EQ(mStats.mLevelsWithoutShuffle, 0);

    // Again, slower and with a lower score: the bests stay, the time is new,
    // and the level is not counted as rated or three-starred twice.
    mNoHint = false;
    mNoShuffle = true;
    // 184 s earn one star, below the stored three, so newBest is false; only the stored time
    // follows the last play.
    TLevelSummary second = Run(true, 0, 2000, 184);
    EXPECT_EQ(second.stars, 1);
    EXPECT_FALSE(second.newBest);
    EXPECT_EQ(Stored().bestScore, 3000);
    EXPECT_EQ(Stored().bestStars, 3);
    EXPECT_EQ(Stored().time, 184);
    EXPECT_EQ(mStats.mTotalScore, 5000);
    EXPECT_EQ(mStats.mLevelsRated, 1);
    EXPECT_EQ(mStats.mThreeStarLevels, 1);
    EXPECT_EQ(mStats.mLevelsWithoutHint, 1);
    EXPECT_EQ(mStats.mLevelsWithoutShuffle, 1);
}

TEST_F(LevelSummaryTest, LostLevelStoresNothing)
{
    Run(true, 0, 500, 184);
    // Lost without a hint or a shuffle: no "level without" is counted.
    mNoHint = true;
    mNoShuffle = true;
    TLevelSummary lost = Run(false, 0, 40, 20);
    EXPECT_FALSE(lost.won);
    EXPECT_EQ(lost.stars, 0);
    // A lost score is shown as it is: 40 stays 40 for game type 0, where a won level would show
    // 100.
    EXPECT_EQ(lost.score, 40);
    EXPECT_FALSE(lost.newBest);
    EXPECT_EQ(Stored().bestScore, 500);
    EXPECT_EQ(Stored().bestStars, 1);
    EXPECT_EQ(Stored().time, 184);
    EXPECT_EQ(mUser->CurrentRecord()->totalScore, 500);
    EXPECT_EQ(mStats.mTotalScore, 500);
    EXPECT_EQ(mStats.mLevelsRated, 1);
    EXPECT_EQ(mStats.mLevelsWithoutHint, 0);
    EXPECT_EQ(mStats.mLevelsWithoutShuffle, 0);
}

TEST_F(LevelSummaryTest, RewardsAreCheckedAtTheLevelEnd)
{
    RewardList().push_back(RewardFactory("scores"));
    RewardList().back()->mValue = 1000;
    Run(true, 0, 600, 184);
    EXPECT_FALSE(mNewReward);
    // The total reaches 1200 and passes the reward's 1000 only on this second run; the third run
    // finds the reward already earned.
    Run(true, 0, 600, 184);
    EXPECT_TRUE(mNewReward);
    Run(true, 0, 600, 184);
    EXPECT_FALSE(mNewReward);
}

TEST(LevelResultLineTest, FieldsArePaddedAsTheLogReadsThem)
{
    EXPECT_EQ(LevelResultLine(true, 24, 2, "pyramid", 75, 360, 240),
              "complete gametype=24  stars=2 layout              pyramid time min= 1 sec=15    normal mode  min= 6 "
              "sec= 0   expert mode  min= 4 sec= 0");
    // Minutes wrap at the hour: 3725 s are 62 min 5 s and print as "min= 2 sec= 5". The game type
    // is padded to two places.
    EXPECT_EQ(LevelResultLine(true, 0, 0, "x", 3725, 59, 3600).substr(0, 27), "complete gametype= 0  stars");
    EXPECT_NE(LevelResultLine(true, 0, 0, "x", 3725, 59, 3600).find("time min= 2 sec= 5"), std::string::npos);
    EXPECT_EQ(LevelResultLine(false, 29, 0, "x", 40, 59, 3600).substr(0, 23), "lost gametype=29  stars");
}

TEST(PairsInTenSecondsTest, CountsTheBusiestTenSeconds)
{
    TPairsInTenSeconds counter;
    for (float t : {0.0f, 3.0f, 9.0f, 10.0f})
        counter.Add(t);
    // 0, 3, 9 and 10 all fall in one ten-second window, so both ends count.
    EXPECT_EQ(counter.Best(), 4);
    counter.Add(15.0f);  // 0 and 3 have left the window
    EXPECT_EQ(counter.Best(), 4);
    for (float t : {16.0f, 17.0f, 18.0f})
        counter.Add(t);
    // 9, 10, 15, 16, 17 and 18 give the new best of six.
    EXPECT_EQ(counter.Best(), 6);
    counter.Reset();
    // Reset forgets every earlier time, and Add returns the count in the current window.
    EXPECT_EQ(counter.Add(100.0f), 1);
}
