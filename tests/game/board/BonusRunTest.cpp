// The bonus-time combo in the real program: a run starts only with two quick
// pairs, so that on the timed difficulty a slow player runs out of time and a
// quick one earns extra seconds. Time is the board's own, stepped in frames.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Settings.h"
#include "engine/core/UserInfo.h"
#include "game/board/BoardMahjong.h"
#include "game/board/DifficultyTable.h"
#include "game/layouts/LayoutSolver.h"
#include "tests/FirstScreen.h"
#include "tests/game/board/BoardTestSupport.h"
#include "tests/game/board/ScriptedPlay.h"

namespace {

constexpr int kFullDeck = 2; // the test stage's 144-tile level

class BonusRunTest : public boardtest::OnePlayerTest {
protected:
    // Whole frames of a twentieth of a second each.
    static void StepSeconds(float seconds) { Step(int(seconds * 20.0f + 0.5f), 0.05f); }
};

} // namespace

TEST_F(BonusRunTest, OnlyASecondPairWithinTheWindowStartsTheDisplay)
{
    mRules->useTimer = false;
    mRules->showBonusTime = true;
    TBoardMahjong* board = PlayLevel(0, kFullDeck);
    ASSERT_NE(board, nullptr);
    const std::vector<TIntPoint> pairs = scriptedplay::Solution(board);
    ASSERT_GE(pairs.size(), 20u);

    struct Case {
        const char* name;
        std::vector<float> gaps; // seconds before each pair after the first
        bool display;
        int count; // the display's count, or the pairs counted without one
    };
    const Case cases[] = {
        {"two pairs 3 s apart", {3.0f}, true, 2},
        {"two pairs 4.5 s apart", {4.5f}, true, 2},
        {"two pairs 5.5 s apart", {5.5f}, false, 1},
        {"two pairs 6 s apart", {6.0f}, false, 1},
        {"a late second pair, a third 4 s later", {6.0f, 4.0f}, true, 2},
        {"a late second pair, a late third", {6.0f, 6.0f}, false, 1},
        {"three quick pairs", {2.0f, 2.0f}, true, 3},
    };
    size_t next = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Quiet long enough for any display to go and any window to run out.
        StepSeconds(12.0f);
        ASSERT_EQ(board->mBonusTimeEffect, nullptr);
        scriptedplay::ClickPair(board, pairs[next++]);
        for (float gap : c.gaps) {
            StepSeconds(gap);
            scriptedplay::ClickPair(board, pairs[next++]);
        }
        ASSERT_EQ(board->mState, BoardStatePlaying);
        if (c.display) {
            ASSERT_NE(board->mBonusTimeEffect, nullptr);
            EXPECT_EQ(board->mBonusTimeEffect->GetCount(), c.count);
        } else {
            EXPECT_EQ(board->mBonusTimeEffect, nullptr);
            EXPECT_EQ(board->mBonusPairCount, c.count);
            // The late pair opened a window of its own.
            EXPECT_FALSE(board->mBonusWindow.mDone);
        }
    }
}

// The timed difficulty allows 4 s a pair. Played at a pair every 8 s the
// level runs out of time; at a pair every 2 s all of it is one run, which is
// paid out 5 s a pair.
TEST_F(BonusRunTest, OnTheTimedDifficultyOnlyQuickPlayEarnsTime)
{
    const TBaseMahjongSettings* timed = TDifficultyTable::Instance()->Preset(2);
    ASSERT_NE(timed, nullptr);
    ASSERT_TRUE(timed->useTimer);
    ASSERT_TRUE(timed->showBonusTime);

    TUserInfo::Instance()->SetMahjongSettings(*timed);
    TBoardMahjong* board = PlayLevel(0, kFullDeck);
    ASSERT_NE(board, nullptr);
    struct Case {
        float secondsPerPair;
        bool timesOut;
    };
    for (const Case c : {Case{8.0f, true}, Case{2.0f, false}}) {
        SCOPED_TRACE(c.secondsPerPair);
        boardtest::gSounds.clear();
        const std::vector<TIntPoint> pairs = scriptedplay::Solution(board);
        ASSERT_EQ(int(pairs.size()) * 2, board->GetActiveLayout()->mTileCount);
        const float limit = board->mLevelTimer.mSeconds;
        ASSERT_NEAR(limit, float(pairs.size()) * timed->layoutTime[0], 0.5f);

        // Until the last pair, or until the time is up.
        size_t made = 0;
        while (made < pairs.size()) {
            StepSeconds(c.secondsPerPair);
            if (!CurrentUserRecord()->inProgress)
                break;
            scriptedplay::ClickPair(board, pairs[made++]);
        }
        if (c.timesOut) {
            EXPECT_LT(made, pairs.size());
            EXPECT_EQ(boardtest::Count("timeup"), 1);
            EXPECT_EQ(board->mBonusTimeTotal, 0);
        } else {
            EXPECT_EQ(made, pairs.size());
            EXPECT_EQ(boardtest::Count("timeup"), 0);
            // The display ends with the level; its run is every pair, and
            // the timer stands far above what the level allowed.
            ASSERT_TRUE(StepUntil([&] { return board->mBonusTimeEffect == nullptr; }));
            EXPECT_EQ(board->mBonusTimeTotal, int(pairs.size()));
            EXPECT_GT(board->mLevelTimer.mSeconds, limit);
        }
        TLevelCompleteWindow* window = WaitForResultWindow(board);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetSummary().won, !c.timesOut);
        // The next case plays the level again.
        ClickButton(window, "repeat");
        ASSERT_TRUE(StepUntil([&] { return board->mLevelCompleteWindow == nullptr; }));
        ASSERT_TRUE(StepUntil([&] { return board->mState == BoardStatePlaying; }));
    }
}
