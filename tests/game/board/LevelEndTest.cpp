// The end of a level in the real program: the board rates and records it,
// saves the player's profile and rewards file, opens the level-complete
// window over a darkened screen, and acts on the window's buttons (clicked
// through SDL events). Also the lost level, the last pair and the clock's end
// in either order, the bonus-time combo and the statistics of the level's
// pairs. With OM_SHOT_DIR set, the window over the finished board is saved
// there as PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/core/Settings.h"
#include "engine/core/StringUtils.h"
#include "engine/core/UserInfo.h"
#include "engine/ui/SimpleTextImage.h"
#include "engine/ui/WindowManager.h"
#include "game/board/BoardMahjong.h"
#include "game/board/RewardConnector.h"
#include "game/board/Rewards.h"
#include "game/board/StageList.h"
#include "game/layouts/LayoutSolver.h"
#include "game/screens/LevelComplete.h"
#include "game/screens/MainMenu.h"
#include "tests/game/board/BoardTestSupport.h"
#include "tests/FirstScreen.h"
#include "tests/game/board/ScriptedPlay.h"

namespace {

class LevelEndTest : public boardtest::OnePlayerTest {
protected:
    void SetUp() override
    {
        OnePlayerTest::SetUp();
        mStats = TRewardConnector::Instance();
    }

    static std::string Text(TMyWindow* window, const char* name)
    {
        auto* label = dynamic_cast<TSimpleTextImage*>(window->FindChild(name));
        return label ? ToUtf8(label->GetText()) : "<none>";
    }
    static TLevelResult StoredResult(int stage, int level)
    {
        // Read back from the saved profile, not from memory.
        TUserInfo saved;
        EXPECT_TRUE(saved.Load("user:user1"));
        const int index = TStageList::Instance()->GlobalLevelIndex(stage, level);
        TLevelResult* result = saved.CurrentRecord()->Result(index);
        return result ? *result : TLevelResult{};
    }

    static std::string ReadLog()
    {
        std::ifstream in(TLogger::Instance()->FilePath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TRewardConnector* mStats = nullptr;
};

} // namespace

TEST_F(LevelEndTest, AWonLevelIsRatedStoredAndGoesOnToTheNextLevel)
{
    TBoardMahjong* board = PlayLevel(0, 0);
    ASSERT_NE(board, nullptr);
    const std::vector<TIntPoint> pairs = scriptedplay::Solution(board);
    ASSERT_FALSE(pairs.empty());
    for (size_t i = 0; i < pairs.size(); ++i) {
        // A quick level: done in a tenth of the 5 s per pair the player's
        // rules allow.
        if (i + 1 == pairs.size())
            board->mPlayTime = float(pairs.size()) * 5.0f * 0.1f - 0.5f;
        scriptedplay::ClickPair(board, pairs[i]);
        Step(2);
    }
    const int tiles = board->GetActiveLayout()->mTileCount;
    EXPECT_EQ(mStats->mRemovedTiles, tiles);
    const int levelScore = CurrentUserRecord()->levelScore;
    ASSERT_GT(levelScore, 0);

    TLevelCompleteWindow* window = WaitForResultWindow(board);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TMyWindowManager::Instance()->FindWindowById(TLevelCompleteWindow::kWindowId), window);
    EXPECT_NE(board->mShadow, nullptr);
    EXPECT_EQ(mStats->mLevelsCompleted, 1);
    const TLevelSummary& summary = window->GetSummary();
    EXPECT_TRUE(summary.won);
    EXPECT_EQ(summary.stars, 3);
    EXPECT_EQ(summary.score, std::max(levelScore, 100));
    EXPECT_EQ(summary.tiles, tiles);
    EXPECT_FALSE(window->NextButton()->mDisabled);

    // Recorded in memory, in the saved profile and in the rewards file.
    EXPECT_EQ(CurrentUserRecord()->totalScore, summary.score);
    const TLevelResult stored = StoredResult(0, 0);
    EXPECT_EQ(stored.bestStars, 3);
    EXPECT_EQ(stored.bestScore, summary.score);
    EXPECT_EQ(stored.time, summary.time);
    TRewardConnector saved;
    TRewardList none;
    ASSERT_TRUE(LoadRewardsFile(RewardsFilePath(1), saved, none));
    EXPECT_EQ(saved.mTotalScore, summary.score);
    EXPECT_EQ(saved.mRemovedTiles, tiles);
    EXPECT_EQ(saved.mLevelsRated, 1);
    EXPECT_EQ(saved.mThreeStarLevels, 1);
    EXPECT_EQ(saved.mLevelsWithoutHint, 1);
    EXPECT_EQ(saved.mLevelsWithoutShuffle, 1);
    EXPECT_NE(ReadLog().find("complete gametype= 0  stars=3 layout"), std::string::npos);
    EXPECT_EQ(Text(window, "lc_caption"), "Level complete");

    // The score counts up, then the three stars come.
    ASSERT_TRUE(StepUntil([&] { return window->GetAnimState() == TLevelCompleteWindow::kFinished; }));
    EXPECT_EQ(window->GetStarsShown(), 3);
    EXPECT_EQ(Text(window, "totalscoreslblvle"), FormatThousands(summary.score));
    Shot("levelcomplete_board.png");

    // "next level": the room plays the stage's second level.
    ClickButton(window, "nextlevel");
    ASSERT_TRUE(StepUntil([&] { return board->mLevelCompleteWindow == nullptr; }));
    EXPECT_EQ(TMyWindowManager::Instance()->FindWindowById(TLevelCompleteWindow::kWindowId), nullptr);
    EXPECT_EQ(board->mStageIndex, 0);
    EXPECT_EQ(board->mLevelIndex, 1);
    EXPECT_EQ(board->mState, BoardStateAppearing);
    EXPECT_EQ(CurrentUserRecord()->level, 1);
}

TEST_F(LevelEndTest, RepeatPlaysTheLevelAgainAndMainMenuLeavesTheBoard)
{
    TBoardMahjong* board = PlayLevel(0, 2);
    ASSERT_NE(board, nullptr);
    // As the debug key completes a level: the last one of the game.
    board->SetLevelForced();
    TLevelCompleteWindow* window = WaitForResultWindow(board);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->NextButton()->mDisabled);
    ClickButton(window, "repeat");
    ASSERT_TRUE(StepUntil([&] { return board->mLevelCompleteWindow == nullptr && board->mState == BoardStatePlaying; }));
    EXPECT_EQ(board->mStageIndex, 0);
    EXPECT_EQ(board->mLevelIndex, 2);
    EXPECT_EQ(mStats->mLevelsCompleted, 1);

    board->SetLevelForced();
    window = WaitForResultWindow(board);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(mStats->mLevelsCompleted, 2);
    ClickButton(window, "mainmenu");
    ASSERT_TRUE(StepUntil([&] { return TopScreen() && TopScreen()->mId == TMainMenu::kWindowId; }));
    EXPECT_EQ(board->mState, BoardStateIdle);
}

TEST_F(LevelEndTest, ATimedOutLevelStoresNothingAndOffersOnlyARetry)
{
    mRules->useTimer = true;
    TBoardMahjong* board = PlayLevel(0, 1);
    ASSERT_NE(board, nullptr);
    const std::vector<TIntPoint> pairs = scriptedplay::Solution(board);
    ASSERT_GT(pairs.size(), 1u);
    scriptedplay::ClickPair(board, pairs[0]);
    const int reached = CurrentUserRecord()->levelScore;
    ASSERT_GT(reached, 0);
    board->mLevelTimer.mSeconds = 0.01f;
    Step(2);
    EXPECT_EQ(boardtest::Count("timeup"), 1);

    TLevelCompleteWindow* window = WaitForResultWindow(board);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(board->mState, BoardStateLost);
    EXPECT_FALSE(window->GetSummary().won);
    EXPECT_EQ(window->GetSummary().stars, 0);
    EXPECT_EQ(window->GetSummary().score, reached);
    EXPECT_TRUE(window->NextButton()->mDisabled);
    EXPECT_EQ(CurrentUserRecord()->totalScore, 0);
    const TLevelResult stored = StoredResult(0, 1);
    EXPECT_EQ(stored.bestScore, 0);
    EXPECT_EQ(stored.bestStars, 0);
    EXPECT_EQ(mStats->mLevelsRated, 0);
    // Said as a loss in the window and the log, and not counted as a level
    // played without a hint or a shuffle.
    EXPECT_EQ(Text(window, "lc_caption"), "Time is up: level lost");
    Shot("levelcomplete_timeup.png");
    EXPECT_EQ(mStats->mLevelsWithoutHint, 0);
    EXPECT_EQ(mStats->mLevelsWithoutShuffle, 0);
    EXPECT_NE(ReadLog().find("lost gametype= 0  stars=0 layout"), std::string::npos);
    EXPECT_EQ(ReadLog().find("complete gametype"), std::string::npos);

    // The disabled button does nothing; "repeat" plays the level again.
    ClickButton(window, "nextlevel");
    Step(5);
    EXPECT_EQ(board->mLevelCompleteWindow, window);
    ClickButton(window, "repeat");
    ASSERT_TRUE(StepUntil([&] { return board->mLevelCompleteWindow == nullptr; }));
    EXPECT_EQ(board->mLevelIndex, 1);
    EXPECT_EQ(board->mState, BoardStateAppearing);
}

TEST_F(LevelEndTest, QuickPairsRunTheBonusTimeAndPayOutTime)
{
    mRules->useTimer = true;
    mRules->showBonusTime = true;
    TBoardMahjong* board = PlayLevel(0, 2);
    ASSERT_NE(board, nullptr);
    const std::vector<TIntPoint> pairs = scriptedplay::Solution(board);
    ASSERT_GT(pairs.size(), 5u);
    scriptedplay::ClickPair(board, pairs[0]);
    EXPECT_EQ(board->mBonusTimeEffect, nullptr);
    EXPECT_EQ(board->mBonusPairCount, 1);
    scriptedplay::ClickPair(board, pairs[1]);
    ASSERT_NE(board->mBonusTimeEffect, nullptr);
    scriptedplay::ClickPair(board, pairs[2]);
    scriptedplay::ClickPair(board, pairs[3]);
    EXPECT_EQ(board->mBonusTimeEffect->GetCount(), 4);
    EXPECT_EQ(mStats->mPairsIn10Sec, 4);
    EXPECT_EQ(mStats->mRemovedTiles, 8);
    Step(40);
    Shot("bonustime_board.png");

    // Five quiet seconds: the display flies away and pays 5 s per pair.
    const float before = board->mLevelTimer.mSeconds;
    ASSERT_TRUE(StepUntil([&] { return board->mBonusTimeEffect == nullptr; }, 1000));
    const float elapsed = before + 20.0f - board->mLevelTimer.mSeconds;
    EXPECT_GT(elapsed, 5.0f);
    EXPECT_LT(elapsed, 7.0f);
    EXPECT_EQ(board->mBonusTimeTotal, 4);
    EXPECT_EQ(board->mBonusPairCount, 0);

    // An undone pair takes its tiles off the removed count.
    board->GetActiveLayout()->Undo();
    EXPECT_EQ(mStats->mRemovedTiles, 6);
}

namespace {

// The clock and the last pair in either order. The level is its stage's only
// one, so a win moves the saved progress on to the next stage. With the time
// up first, one control is tried while "Time is over" shows, or the level is
// completed by force as the debug key does.
struct LastSecondCase {
    const char* name;
    bool clearFirst;
    const char* tried; // "", "pair", "undo", "shuffle", "hint", "menu" or "forced"
    // The clock has reached 0 in the frame before the last pair is taken,
    // so one update sees both.
    bool clockAtZero = false;
};

void PrintTo(const LastSecondCase& c, std::ostream* out)
{
    *out << c.name;
}

class LastSecondTest : public LevelEndTest, public ::testing::WithParamInterface<LastSecondCase> {
protected:
    static void Click(const TMyWindow* control)
    {
        ASSERT_NE(control, nullptr);
        int x = 0, y = 0;
        control->GetAbsolutePos(x, y);
        scriptedplay::MoveAndRelease(float(x + control->GetW() / 2), float(y + control->GetH() / 2));
    }
    static TUserProgress SavedProgress()
    {
        TUserInfo saved;
        EXPECT_TRUE(saved.Load("user:user1"));
        return *saved.CurrentRecord();
    }
};

} // namespace

TEST_P(LastSecondTest, OneOutcomeIsShownAndSaved)
{
    const LastSecondCase& c = GetParam();
    UseStages(R"(<stages folder="layouts/">
  <stage mapimage="" slideshow="" templeinfo="">
    <level type="mahjong" filename="test/row4.xml" laytype="0" name="Four in a row" tileset="ivory"/>
  </stage>
  <stage mapimage="" slideshow="" templeinfo="">
    <level type="mahjong" filename="test/pyramid2.xml" laytype="0" name="Two-layer pyramid"/>
  </stage>
  <back day="" night="" heroday="" heronight="" herox="0" heroy="0"/>
  <back day="" night="" heroday="" heronight="" herox="0" heroy="0"/>
  <tilesets gametype="0" canchange="1" tilesets="ivory, jade"/>
</stages>)");
    mRules->useTimer = true;
    TBoardMahjong* board = PlayLevel(0, 0);
    ASSERT_NE(board, nullptr);
    const std::vector<TIntPoint> pairs = scriptedplay::Solution(board);
    ASSERT_EQ(pairs.size(), 2u);
    Layout_t* layout = board->GetActiveLayout();
    scriptedplay::ClickPair(board, pairs[0]);
    ASSERT_TRUE(StepUntil([&] { return board->mTileEffects.IsEmpty(); }));
    ASSERT_EQ(layout->mPlayCount, 2);
    auto gameMenu = [] { return TMyWindowManager::Instance()->FindWindowById(TWindowIds::kGameMenu); };

    if (c.clearFirst) {
        if (c.clockAtZero) {
            board->mLevelTimer.mSeconds = 0.01f;
            Step(1);
            ASSERT_LE(board->mLevelTimer.mSeconds, 0.0f);
            ASSERT_EQ(boardtest::Count("timeup"), 0);
        } else {
            // A tenth of a second left: the clock would reach 0 while the
            // last pair's effects play, but it stopped when the pair was taken.
            board->mLevelTimer.mSeconds = 0.1f;
        }
        const float left = board->mLevelTimer.mSeconds;
        scriptedplay::ClickPair(board, pairs[1]);
        ASSERT_EQ(layout->mPlayCount, 0);
        const float played = board->mPlayTime;
        Step(12);
        ASSERT_FALSE(board->mTileEffects.IsEmpty());
        EXPECT_FLOAT_EQ(board->mLevelTimer.mSeconds, left);
        EXPECT_FLOAT_EQ(board->mPlayTime, played);
        EXPECT_EQ(boardtest::Count("timeup"), 0);
        if (*c.tried) {
            Click(board->mMenuButton);
            EXPECT_EQ(gameMenu(), nullptr);
        }
    } else {
        board->mLevelTimer.mSeconds = 0.01f;
        Step(2);
        ASSERT_EQ(boardtest::Count("timeup"), 1);
        Step(10);
        const int score = CurrentUserRecord()->levelScore;
        const std::string tried = c.tried;
        if (tried == "pair")
            scriptedplay::ClickPair(board, pairs[1]);
        else if (tried == "forced")
            board->SetLevelForced();
        else
            Click(tried == "undo"      ? board->mUndoButton
                  : tried == "shuffle" ? static_cast<TMyWindow*>(board->mShuffleButton)
                  : tried == "hint"    ? static_cast<TMyWindow*>(board->mHintButton)
                                       : board->mMenuButton);
        Step(2);
        // Nothing taken, restored, shuffled, hinted or opened, and nothing paid.
        EXPECT_EQ(layout->mPlayCount, 2);
        EXPECT_EQ(CurrentUserRecord()->levelScore, score);
        EXPECT_EQ(gameMenu(), nullptr);
        EXPECT_EQ(boardtest::Count("removecoll"), 1);
        for (const char* sound : {"undo", "shuffle", "hint"})
            EXPECT_EQ(boardtest::Count(sound), 0) << sound;
    }

    TLevelCompleteWindow* window = WaitForResultWindow(board);
    ASSERT_NE(window, nullptr);
    const bool won = c.clearFirst;
    // One banner and one result, the same outcome in the window, the
    // progress record, the saved profile and the rewards file.
    EXPECT_EQ(boardtest::Count("levelcomplete"), won ? 1 : 0);
    EXPECT_EQ(boardtest::Count("timeup"), won ? 0 : 1);
    EXPECT_EQ(window->GetSummary().won, won);
    EXPECT_EQ(Text(window, "lc_caption"), won ? "Level complete" : "Time is up: level lost");
    EXPECT_EQ(window->NextButton()->mDisabled, !won);
    EXPECT_EQ(board->mState, won ? BoardStateLevelOver : BoardStateLost);
    EXPECT_EQ(mStats->mLevelsCompleted, won ? 1 : 0);
    const TUserProgress saved = SavedProgress();
    EXPECT_EQ(saved.stage, won ? 1 : 0);
    EXPECT_EQ(saved.level, won ? -1 : 0);
    EXPECT_EQ(StoredResult(0, 0).bestStars > 0, won);
    TRewardConnector rewards;
    TRewardList none;
    ASSERT_TRUE(LoadRewardsFile(RewardsFilePath(1), rewards, none));
    EXPECT_EQ(rewards.mLevelsRated, won ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    LevelEnd, LastSecondTest,
    ::testing::Values(LastSecondCase{"LastPairThenTimeUp", true, ""},
                      LastSecondCase{"LastPairAsTimeRunsOut", true, "", true},
                      LastSecondCase{"LastPairThenMenu", true, "menu"},
                      LastSecondCase{"TimeUpThenLastPair", false, "pair"},
                      LastSecondCase{"TimeUpThenUndo", false, "undo"},
                      LastSecondCase{"TimeUpThenShuffle", false, "shuffle"},
                      LastSecondCase{"TimeUpThenHint", false, "hint"},
                      LastSecondCase{"TimeUpThenMenu", false, "menu"},
                      LastSecondCase{"TimeUpThenForcedCompletion", false, "forced"}),
    [](const ::testing::TestParamInfo<LastSecondCase>& info) { return std::string(info.param.name); });
