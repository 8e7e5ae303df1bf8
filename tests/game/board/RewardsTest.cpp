/*
 * Tests the rewards: each type made by RewardFactory checks one statistic of TRewardConnector
 * against its mValue and is earned at most once. LoadRewards fills the global RewardList from XML,
 * and CollectNewRewards reports what has just been earned. Statistics and earned flags are saved
 * per player to "user:rewardsN", and a damaged file is rejected as a whole. A settings hook swaps
 * them as the current player changes. The fixture installs a seven-level stage list, which the
 * percent reward divides by, and empties the global list around every test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <typeinfo>

#include "engine/core/Buffer.h"
#include "engine/core/Settings.h"
#include "engine/core/UserInfo.h"
#include "game/board/RewardConnector.h"
#include "game/board/Rewards.h"
#include "game/board/ScoresHolder.h"
#include "UserDataFixture.h"

namespace {

// One stage of seven levels, the count the percent reward divides by.
class SevenLevels : public TStageLevelCounts {
public:
    int StageCount() const override { return 1; }
    int LevelCount(int stage) const override { return stage == 0 ? 7 : 0; }
};

}  // namespace

class RewardsTest : public UserDataFixture {
protected:
    void SetUp() override
    {
        UserDataFixture::SetUp();
        // RewardList is global, so it is emptied on both sides of every test.
        ClearRewards();
        TUserInfo::SetStageList(&mLevels);
    }
    void TearDown() override
    {
        ClearRewards();
        TUserInfo::SetStageList(nullptr);
        UserDataFixture::TearDown();
    }
    // Kept as a member so its address stays valid while TUserInfo holds it; TearDown unsets it
    // before the fixture goes.
    SevenLevels mLevels;
};

TEST_F(RewardsTest, EachTypeTestsItsStatisticAgainstItsThreshold)
{
    struct Case {
        const char* type;
        int kind;
        // Pointer to the statistic this type reads, so one loop can set the below and at values
        // for every type.
        int32_t TRewardConnector::*field;
        int threshold;
        int below;  // a field value just under the threshold
        int at;
    };
    const Case cases[] = {
        {"scores", 1, &TRewardConnector::mTotalScore, 5000, 4999, 5000},
        {"pairs10", 2, &TRewardConnector::mPairsIn10Sec, 8, 7, 8},
        {"percent", 1, &TRewardConnector::mLevelsRated, 42, 2, 3},  // 2*100/7 = 28, 3*100/7 = 42
        {"removecolls", 2, &TRewardConnector::mRemovedTiles, 500, 499, 500},
        {"3stars", 1, &TRewardConnector::mThreeStarLevels, 5, 4, 5},
        {"hint", 1, &TRewardConnector::mLevelsWithoutHint, 3, 2, 3},
        {"shuffle", 1, &TRewardConnector::mLevelsWithoutShuffle, 3, 2, 3},
    };
    // For each type, a value below the threshold does not earn the reward, and the threshold
    // itself earns it and marks it newly earned. A second Test at the same value returns false
    // because the reward is already earned.
    for (const Case& c : cases) {
        std::unique_ptr<TReward> reward(RewardFactory(c.type));
        ASSERT_TRUE(reward) << c.type;
        EXPECT_EQ(reward->GetKind(), c.kind);
        reward->mValue = c.threshold;
        TRewardConnector stats;
        stats.*c.field = c.below;
        EXPECT_FALSE(reward->Test(stats)) << c.type;
        EXPECT_FALSE(reward->mEarned);
        stats.*c.field = c.at;
        EXPECT_TRUE(reward->Test(stats)) << c.type;
        EXPECT_TRUE(reward->mEarned && reward->mNewlyEarned);
        EXPECT_FALSE(reward->Test(stats)) << c.type << " earned once only";
    }
    // Type names match exactly: a capitalised or empty name gives no reward.
    EXPECT_EQ(RewardFactory("Scores"), nullptr);
    EXPECT_EQ(RewardFactory(""), nullptr);

    std::unique_ptr<TReward> percent(RewardFactory("percent"));
    // 43 is one past 3*100/7 = 42 in integer division, so three rated levels fall short.
    percent->mValue = 43;
    TRewardConnector three;
    three.mLevelsRated = 3;
    EXPECT_FALSE(percent->Test(three));
    TUserInfo::SetStageList(nullptr);  // no levels: never earned, no division
    percent->mValue = 0;
    EXPECT_FALSE(percent->Test(three));
}

TEST_F(RewardsTest, LoadsKnownTypesInFileOrderAndReportsEachOnce)
{
    // Only three of the six elements load: "SCORES" fails the exact match, one reward has no type,
    // and <other> is no reward. The list keeps file order: shuffle, scores, pairs10.
    const std::string path = WriteUserFile("rewards.xml",
                                           "<rewards>"
                                           "<reward type=\"shuffle\" value=\"1\" hint=\"r_h\" x=\"5\" tipy=\"9\"/>"
                                           "<reward type=\"SCORES\" value=\"1\"/>"
                                           "<reward value=\"1\"/>"
                                           "<other type=\"scores\"/>"
                                           "<reward type=\"scores\"/>"
                                           "<reward type=\"pairs10\" value=\"2\"/>"
                                           "</rewards>");
    LoadRewards(path);
    ASSERT_EQ(RewardList().size(), 3u);
    EXPECT_EQ(RewardList()[0]->mHint, "r_h");
    EXPECT_EQ(RewardList()[0]->mX, 5);
    EXPECT_EQ(RewardList()[0]->mTipY, 9);
    // The scores reward has no value attribute and loads with 0.
    EXPECT_EQ(RewardList()[1]->mValue, 0);

    TRewardConnector stats;
    stats.mLevelsWithoutShuffle = 1;
    TRewardList out;
    // Shuffle is met at 1, and scores with value 0 is met by a total of 0, so two are reported;
    // pairs10 needs 2. The repeat call reports nothing because both are already earned.
    EXPECT_TRUE(CollectNewRewards(nullptr, stats, out));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], RewardList()[0]);
    EXPECT_EQ(out[1], RewardList()[1]);
    out.clear();
    EXPECT_FALSE(CollectNewRewards(nullptr, stats, out));
    stats.mPairsIn10Sec = 2;
    // Raising mPairsIn10Sec to 2 earns pairs10 alone.
    EXPECT_TRUE(CollectNewRewards(nullptr, stats, out));
    EXPECT_EQ(out.size(), 1u);

    ClearRewards();
    // A missing file leaves the list empty, and collecting from it reports nothing.
    LoadRewards("user:missing.xml");
    EXPECT_TRUE(RewardList().empty());
    EXPECT_FALSE(CollectNewRewards(nullptr, stats, out = {}));
}

TEST_F(RewardsTest, StatisticsSaveForm)
{
    TRewardConnector stats;
    stats.mTotalScore = 1000;
    stats.mLevelScore = 77;  // not saved
    TBufferBin buffer;
    stats.Save(buffer);
    // 24 bytes, all zero except the first two, which hold 1000 (0x03E8) low byte first;
    // mLevelScore is not written.
    std::vector<uint8_t> expected(24, 0);
    expected[0] = 0xE8;
    expected[1] = 0x03;
    std::vector<uint8_t> bytes;
    while (!buffer.AtEnd())
        bytes.push_back(buffer.ReadByte());
    EXPECT_EQ(bytes, expected);
}

TEST_F(RewardsTest, PlayerFileRoundTripAndDamage)
{
    // Only the hint reward is earned when the file is saved.
    TRewardList rewards = {RewardFactory("scores"), RewardFactory("hint"), RewardFactory("3stars")};
    rewards[1]->mEarned = true;
    TRewardConnector stats;
    stats.mTotalScore = 1234;
    stats.mRemovedTiles = 88;
    stats.mLevelsRated = 3;
    stats.mLevelsWithoutShuffle = 4;
    stats.mLevelsWithoutHint = 5;
    stats.mThreeStarLevels = 6;
    const std::string path = RewardsFilePath(7);
    EXPECT_EQ(path, "user:rewards7");
    ASSERT_TRUE(SaveRewardsFile(path, stats, rewards));

    // Every flag is set to earned before loading, so the load must overwrite each from the file:
    // scores and 3stars come back unearned.
    for (TReward* reward : rewards)
        reward->mEarned = true;
    TRewardConnector back;
    // mLevelScore is not in the file, so the load leaves it at 9.
    back.mLevelScore = 9;
    ASSERT_TRUE(LoadRewardsFile(path, back, rewards));
    EXPECT_FALSE(rewards[0]->mEarned);
    EXPECT_TRUE(rewards[1]->mEarned);
    EXPECT_FALSE(rewards[1]->mNewlyEarned);
    EXPECT_FALSE(rewards[2]->mEarned);
    EXPECT_EQ(back.mTotalScore, 1234);
    EXPECT_EQ(back.mRemovedTiles, 88);
    EXPECT_EQ(back.mLevelsRated, 3);
    EXPECT_EQ(back.mLevelsWithoutShuffle, 4);
    EXPECT_EQ(back.mLevelsWithoutHint, 5);
    EXPECT_EQ(back.mThreeStarLevels, 6);
    EXPECT_EQ(back.mLevelScore, 9);
    // An earned reward is not announced again after a restart.
    TRewardConnector more = back;
    more.mLevelsWithoutHint = 50;
    EXPECT_FALSE(rewards[1]->Test(more));

    // Damage every byte in turn after the header: nothing earned, all zero.
    const std::string good = ReadUserFile("rewards7");
    for (size_t i = 0; i < good.size(); ++i) {
        std::string bad = good;
        bad[i] = char(bad[i] ^ 0x5A);
        WriteUserFile("rewards7", bad);
        // The ".previous" copy is removed so the load sees only the damaged file.
        std::remove(UserPath(std::string("rewards7") + ".previous").c_str());
        // Set before each load, so the check shows that a failed load clears flags and statistics
        // rather than leaving them.
        rewards[1]->mEarned = true;
        TRewardConnector damaged;
        damaged.mTotalScore = 5;
        EXPECT_FALSE(LoadRewardsFile(path, damaged, rewards)) << i;
        EXPECT_FALSE(rewards[1]->mEarned) << i;
        EXPECT_EQ(damaged.mTotalScore, 0) << i;
    }
    // A missing file fails too, and the statistics passed in are zeroed.
    EXPECT_FALSE(LoadRewardsFile("user:nobody", stats, rewards));
    EXPECT_EQ(stats.mTotalScore, 0);
    for (TReward* reward : rewards)
        delete reward;
}

// Each player keeps their own rewards and statistics: a new player starts
// with nothing (even over a file left by an earlier player of the same id),
// a selected one gets their own back, a deleted one's file goes.
TEST_F(RewardsTest, RewardsFollowTheCurrentPlayer)
{
    TSettings* settings = TSettings::Create("mysettings");
    // RewardsFollowPlayer runs when settings add, select or delete a player; it is unset at the
    // end.
    TSettings::SetPlayerHook(RewardsFollowPlayer);
    RewardList() = {RewardFactory("scores"), RewardFactory("hint")};
    TRewardConnector* stats = TRewardConnector::Instance();
    *stats = TRewardConnector();

    ASSERT_TRUE(settings->AddUser("Anna"));
    // Adding a player writes its file at once: rewards1 for the first id.
    EXPECT_FALSE(ReadUserFile("rewards1").empty());
    stats->mTotalScore = 500;
    stats->mLevelsWithoutHint = 3;
    RewardList()[1]->mEarned = true;
    ASSERT_TRUE(SaveCurrentPlayerRewards());

    ASSERT_TRUE(settings->AddUser("Bert"));
    EXPECT_EQ(stats->mTotalScore, 0);
    EXPECT_FALSE(RewardList()[1]->mEarned);

    settings->SelectUser(0);
    EXPECT_EQ(stats->mTotalScore, 500);
    EXPECT_EQ(stats->mLevelsWithoutHint, 3);
    EXPECT_TRUE(RewardList()[1]->mEarned);

    TRewardConnector stale;
    stale.mTotalScore = 999;
    TRewardList earned = {RewardList()[0]};
    // A file under id 3 with a score of 999 and scores earned, as if left by a player no longer
    // listed.
    ASSERT_TRUE(SaveRewardsFile(RewardsFilePath(3), stale, earned));
    // A lost player's file keeps its id from being given again: the new
    // player starts fresh under the next one, and the old file stays.
    ASSERT_TRUE(settings->AddUser("Cara"));
    EXPECT_EQ(stats->mTotalScore, 0);
    EXPECT_FALSE(RewardList()[0]->mEarned);
    TRewardConnector back;
    TRewardList none;
    // Cara gets id 4, whose file holds a zero total, while the id 3 file is untouched.
    ASSERT_TRUE(LoadRewardsFile(RewardsFilePath(4), back, none));
    EXPECT_EQ(back.mTotalScore, 0);
    ASSERT_TRUE(LoadRewardsFile(RewardsFilePath(3), back, none));
    EXPECT_EQ(back.mTotalScore, 999);

    // Deleting another player keeps the current one's; deleting the current
    // one leaves nothing earned.
    settings->SelectUser(0);
    // Deleting Bert, the second player with id 2, removes rewards2 and keeps Anna's 500.
    settings->DeleteUser(1);
    EXPECT_FALSE(std::filesystem::exists(UserPath("rewards2")));
    EXPECT_EQ(stats->mTotalScore, 500);
    settings->DeleteUser(0);
    EXPECT_FALSE(std::filesystem::exists(UserPath("rewards1")));
    EXPECT_EQ(stats->mTotalScore, 0);
    EXPECT_FALSE(RewardList()[1]->mEarned);

    TSettings::SetPlayerHook(nullptr);
    // Settings, user info and the global statistics are torn down so no player state carries into
    // later tests.
    TSettings::Destroy();
    TUserInfo::Destroy();
    *stats = TRewardConnector();
}

// The shipped rewards: one of each kind, every picture present, every text a
// term; and the shipped score holders.
TEST_F(RewardsTest, ShippedFilesHoldEveryKind)
{
    LoadRewards("rewards.xml");
    ASSERT_EQ(RewardList().size(), 7u);
    for (const char* type : {"scores", "pairs10", "percent", "removecolls", "3stars", "hint", "shuffle"}) {
        // The list holds base pointers, so each type is found by comparing the dynamic type of a
        // factory-made probe with each listed reward's.
        std::unique_ptr<TReward> probe(RewardFactory(type));
        bool found = false;
        const TReward& made = *probe;
        for (TReward* reward : RewardList()) {
            const TReward& listed = *reward;
            found = found || typeid(listed) == typeid(made);
        }
        EXPECT_TRUE(found) << type;
    }
    for (TReward* reward : RewardList()) {
        EXPECT_TRUE(reward->mImage.mImageName.empty()); // pictures wait for the screen that shows them
        // After LoadTextures, each of the three image names must name a PNG file under assets/.
        reward->LoadTextures();
        EXPECT_GT(reward->mValue, 0);
        EXPECT_FALSE(reward->mHint.empty());
        for (const std::string& name : {reward->mImage.mImageName, reward->mImageNotGet.mImageName,
                                        reward->mSmall.mImageName})
            EXPECT_TRUE(std::filesystem::exists("assets/" + name + ".png")) << name;
    }

    TScoresHolder::Load("scoresholder.xml");
    ASSERT_NE(ScoresHolderItems, nullptr);
    ASSERT_EQ(ScoresHolderItems->size(), 2u);
    const TScoresHolderItem* item = (*ScoresHolderItems)[0];
    EXPECT_EQ(item->id, 1);
    EXPECT_EQ(item->sprite.mImageName, "textures/gui/rewards/scores");
    EXPECT_EQ(item->topStrip.mFileName, "textures/gui/rewards/scores_small");
    // The top strip sits 40 above the item's sprite and the bottom strip 40 below.
    EXPECT_FLOAT_EQ(item->topStrip.mSprite.mY, -40.0f);
    EXPECT_FLOAT_EQ(item->bottomStrip.mSprite.mY, 40.0f);
    EXPECT_TRUE(item->sprite.mCentered);
    EXPECT_FLOAT_EQ((*ScoresHolderItems)[1]->alpha, 0.9f);
    // A missing file still leaves an allocated, empty list; only Clear(true) sets it to null.
    TScoresHolder::Load("user:none.xml");
    ASSERT_NE(ScoresHolderItems, nullptr);
    EXPECT_TRUE(ScoresHolderItems->empty());
    TScoresHolder::Clear(true);
    EXPECT_EQ(ScoresHolderItems, nullptr);
}
