// The timed modes, the balance and crossed lines played in the real program:
// a stage of their shipped layouts replaces the campaign, each level is dealt
// and played by clicks through SDL events to its end or to its loss. With
// OM_SHOT_DIR set, a frame of each is saved there as PNG.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/StringUtils.h"
#include "engine/core/UserInfo.h"
#include "engine/ui/FlyWindow.h"
#include "engine/ui/WindowManager.h"
#include "game/board/BoardMahjong.h"
#include "game/board/StageList.h"
#include "game/layouts/LayoutBalanceRedBlue.h"
#include "game/layouts/LayoutBottomPairsMemory.h"
#include "game/layouts/LayoutCrossedLines.h"
#include "game/layouts/LayoutSolver.h"
#include "game/layouts/LayoutTimed.h"
#include "game/screens/GameMenu.h"
#include "game/screens/LevelComplete.h"
#include "tests/game/board/BoardTestSupport.h"
#include "tests/game/board/ScriptedPlay.h"

using boardtest::Count;

namespace {

// Level indices of the stage below.
enum { kMinute, kShuffle, kBalance, kCrossed, kMinuteLost, kMemory };

// The enum above indexes these level entries in order. Each test plays stage 0 at one of these
// indices.
const char* kStage = R"(<stages folder="layouts/">
  <stage mapimage="" slideshow="" templeinfo="">
    <level type="mahjong" filename="modes/minute_dash.xml" laytype="21" name="a" tileset="ivory"/>
    <level type="mahjong" filename="modes/shuffle_ring.xml" laytype="27" name="b" tileset="jade"/>
    <level type="mahjong" filename="modes/balance_pillars.xml" laytype="29" name="c" tileset="redblue"/>
    <level type="mahjong" filename="modes/cross_diamond.xml" laytype="23" name="d" tileset="ivory"/>
    <level type="mahjong" filename="modes/minute_wings.xml" laytype="21" name="e" tileset="ivory"/>
    <level type="mahjong" filename="modes/memory_gates.xml" laytype="24" name="f" tileset="jade"/>
  </stage>
  <back day="" night="" heroday="" heronight="" herox="0" heroy="0"/>
</stages>)";

class BoardModePlayTest : public boardtest::BoardPlayTest {
protected:
    void SetUp() override
    {
        BoardPlayTest::SetUp();
        // Parses the test stage and destroys the existing stage list before loading, so this stage
        // replaces the campaign. The score is reset to zero so each test starts from nothing.
        TiXmlDocument doc;
        doc.Parse(kStage);
        TStageList::Destroy();
        TStageList::Instance()->Load(doc.RootElement());
        CurrentUserRecord()->levelScore = 0;
    }
    // The result window of a lost level says so.
    static void ExpectLostWindow(TBoardMahjong* board, const char* shot)
    {
        // Fails if no result window appears. The caption text is compared as UTF-8.
        TLevelCompleteWindow* window = WaitForResultWindow(board);
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->GetSummary().won);
        auto* caption = dynamic_cast<TSimpleTextImage*>(window->FindChild("lc_caption"));
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(ToUtf8(caption->GetText()), "Level lost");
        Shot(shot);
    }
    // The solver's pairs on the layout as it is, the board not told.
    static std::vector<TIntPoint> Solve(TBoardMahjong* board, Layout_t* layout)
    {
        // The listener is detached so the solver's trial moves on the layout do not reach the
        // board, then reattached. An empty result means unsolved; callers either fail on it or
        // deal again.
        TLayoutSolver solver;
        layout->SetListener(nullptr);
        const TSolveResult result = solver.Solve(*layout);
        layout->SetListener(board);
        return result == TSolveResult::Solved ? solver.Solution() : std::vector<TIntPoint>{};
    }
    static void ClickPair(Layout_t* layout, const TIntPoint& pair)
    {
        // x and y of the point are the two tile indices of a pair.
        scriptedplay::ClickTile(*layout, pair.x);
        scriptedplay::ClickTile(*layout, pair.y);
    }
    static void PointAt(Layout_t* layout, int tile)
    {
        // Converts the tile's layout position to window coordinates and pushes a mouse-motion
        // event. One tick is then run so the hover is seen before the next step.
        int wx = 0, wy = 0;
        scriptedplay::ToWindow(layout->Tile(tile).x, layout->Tile(tile).y, wx, wy);
        sdltest::Push(sdltest::Motion(0, wx, wy));
        ASSERT_TRUE(GameRunTicks(1));
    }
    static void ExpectCompleted(TBoardMahjong* board)
    {
        // Waits first for the win, then for the level-over state; exactly one "levelcomplete" is
        // counted on the way.
        ASSERT_TRUE(StepUntil([&] { return board->LevelWon(); }));
        ASSERT_TRUE(StepUntil([&] { return board->mState == BoardStateLevelOver; }));
        EXPECT_EQ(Count("levelcomplete"), 1);
    }
};

TEST_F(BoardModePlayTest, OneMinuteIsPlayedToItsEnd)
{
    TBoardMahjong* board = PlayLevel(0, kMinute);
    ASSERT_NE(board, nullptr);
    auto* layout = dynamic_cast<LayoutOneMinute_t*>(board->GetActiveLayout());
    ASSERT_NE(layout, nullptr);
    const std::vector<TIntPoint> pairs = Solve(board, layout);
    ASSERT_FALSE(pairs.empty());
    // Waits 60 updates before each pair.
    for (size_t i = 0; i < pairs.size(); ++i) {
        // About a second a pair: the three seconds back keep the clock low.
        Step(60);
        // The bar shows the time the mode's clock leaves.
        EXPECT_TRUE(board->mProgressBar.mVisible);
        // The bar follows SecondsLeft within 0.05, and the text shows the bar's value rounded up;
        // for example, 41.3 shows "42".
        EXPECT_NEAR(board->mProgressBar.mValue, layout->SecondsLeft(), 0.05f) << i;
        EXPECT_EQ(ToUtf8(board->mProgressText.GetText()), std::to_string(int(std::ceil(board->mProgressBar.mValue))))
            << i;
        const float before = layout->mClock;
        ClickPair(layout, pairs[i]);
        ASSERT_FALSE(layout->IsPresent(pairs[i].x)) << i;
        // Each pair takes at least 2.9 s off the clock, clamped at 0, with 0.1 s of slack for the
        // ticks the clicks run.
        EXPECT_LE(layout->mClock, std::max(0.0f, before - 2.9f) + 0.1f) << i;
        if (i == 2)
            Shot("mode_oneminute.png");
    }
    // The clock ends below the minute, so the level is not lost.
    EXPECT_LT(layout->mClock, 60.0f);
    ExpectCompleted(board);
    EXPECT_EQ(Count("loselevel"), 0);
}

TEST_F(BoardModePlayTest, OneMinuteIsLostAtAMinute)
{
    TBoardMahjong* board = PlayLevel(0, kMinuteLost);
    ASSERT_NE(board, nullptr);
    Layout_t* layout = board->GetActiveLayout();
    const std::vector<TIntPoint> pairs = Solve(board, layout);
    ASSERT_GT(pairs.size(), 2u);
    ClickPair(layout, pairs[0]);
    // A minute goes by with no more pairs; a card over the board stops the clock.
    board->mPauseCount = 1;
    // Even with these steps, the clock stays below 1 s while mPauseCount is 1.
    Step(120, 1.0f);
    EXPECT_LT(layout->mClock, 1.0f);
    board->mPauseCount = 0;
    // Steps one at a time, up to 400 times, until the loss is counted. The clock must then lie in
    // [60, 60.5).
    for (int i = 0; i < 400 && Count("loselevel") == 0; ++i)
        Step(1, 0.25f);
    ASSERT_EQ(Count("loselevel"), 1);
    EXPECT_GE(layout->mClock, 60.0f);
    EXPECT_LT(layout->mClock, 60.5f);
    // A few more updates run before the loss frame is saved.
    Step(20);
    Shot("mode_oneminute_lost.png");
    ASSERT_TRUE(StepUntil([&] { return board->mState == BoardStateLost; }));
    EXPECT_EQ(board->mOutcome, TBoardMahjong::TLevelOutcome::Lost);
    ExpectLostWindow(board, "levelcomplete_oneminute_lost.png");
}

TEST_F(BoardModePlayTest, TenSecondShuffleShufflesAndIsPlayedToItsEnd)
{
    TBoardMahjong* board = PlayLevel(0, kShuffle);
    ASSERT_NE(board, nullptr);
    auto* layout = dynamic_cast<Layout10SecShuffle_t*>(board->GetActiveLayout());
    ASSERT_NE(layout, nullptr);
    // The faces are recorded before the shuffle so the deal can be compared afterwards.
    std::vector<int> faces;
    for (int t = 0; t < layout->mTileCount; ++t)
        faces.push_back(layout->Tile(t).face);
    // Nine seconds: nothing; past ten: the shuffle runs and deals anew.
    Step(9 * 60);
    EXPECT_EQ(layout->mShuffleMode, 0);
    // Shuffling starts within 120 updates after the nine seconds.
    ASSERT_TRUE(StepUntil([&] { return layout->mShuffleMode == 1; }, 120));
    Step(12);
    Shot("mode_tensec_shuffle.png");
    ASSERT_TRUE(StepUntil([&] { return layout->mShuffleMode == 0; }));
    // Counts how many tiles changed face. At least one must have changed after the shuffle returns
    // to mode 0.
    int changed = 0;
    for (int t = 0; t < layout->mTileCount; ++t)
        changed += layout->Tile(t).face != faces[size_t(t)] ? 1 : 0;
    EXPECT_GT(changed, 0);
    // Then to the end, a pair every half second.
    const std::vector<TIntPoint> pairs = Solve(board, layout);
    ASSERT_FALSE(pairs.empty());
    for (const TIntPoint& pair : pairs) {
        ClickPair(layout, pair);
        ASSERT_FALSE(layout->IsPresent(pair.x));
        // Waits 30 updates between pairs.
        Step(30);
    }
    ExpectCompleted(board);
    // The clock stopped with the level: no shuffle during the banner.
    EXPECT_FALSE(layout->mShuffleTween.mRunning);
}

TEST_F(BoardModePlayTest, BalanceIsPlayedToItsEnd)
{
    TBoardMahjong* board = PlayLevel(0, kBalance);
    ASSERT_NE(board, nullptr);
    auto* layout = dynamic_cast<LayoutBalanceRedBlue_t*>(board->GetActiveLayout());
    ASSERT_NE(layout, nullptr);
    // Each time a pair that keeps the balance within two and leaves a board
    // that can still be cleared; the slider comes to rest before the next.
    int pairsPlayed = 0;
    // Plays until no plays are left or the time runs out.
    while (layout->mPlayCount > 0 && !layout->IsTimeOver()) {
        std::vector<TIntPoint> moves;
        // Only the first pair of each entry in mPairs is a candidate.
        for (const auto& entry : layout->mPairs)
            moves.push_back(entry[0]);
        layout->SetListener(nullptr);
        TIntPoint chosen{-1, -1};
        for (const TIntPoint& m : moves) {
            // The pair's mast moves the balance; a red pair adds 1, as the loss test shows. A
            // candidate is skipped if the balance would leave the range −2 to 2.
            const int mast = layout->MastOfFace(layout->Tile(m.x).face);
            if (std::abs(layout->mBalance + mast) > 2)
                continue;
            // Removes the pair for real with the listener detached, asks the solver whether the
            // rest can still be cleared, then undoes. An empty board counts as fine.
            layout->mSelected = m.x;
            layout->mPointed = m.y;
            layout->RemoveSelectedPair();
            TLayoutSolver solver;
            const bool ok = layout->mPlayCount == 0 || solver.Solve(*layout) == TSolveResult::Solved;
            layout->Undo();
            if (ok) {
                chosen = m;
                break;
            }
        }
        // The slider is put back at its rest value before the board listens again.
        layout->mSlider.Reset(layout->mSlider.mRestValue);
        layout->SetListener(board);
        // The test fails if no candidate kept both the balance and the board solvable.
        ASSERT_GE(chosen.x, 0) << "no pair keeps the balance after " << pairsPlayed;
        ClickPair(layout, chosen);
        ASSERT_FALSE(layout->IsPresent(chosen.x));
        ++pairsPlayed;
        if (pairsPlayed == 3) {
            Step(30);
            Shot("mode_balance.png");
            // Its one tile set leaves nothing to choose: no chooser in the menu.
            board->OpenGameMenu();
            ASSERT_TRUE(StepUntil([] {
                auto* menu = dynamic_cast<TFlyWindow*>(
                    TMyWindowManager::Instance()->FindWindowById(TGameMenuWindow::kWindowId));
                return menu && menu->GetState() == TFlyWindow::kStateShown;
            }));
            TMyWindow* menu = TMyWindowManager::Instance()->FindWindowById(TGameMenuWindow::kWindowId);
            // These four children are hidden in the menu for this layout.
            for (const char* name : {"tray", "gamemenu_tiles", "prev", "next"})
                EXPECT_FALSE(menu->FindChild(name)->mVisible) << name;
            Shot("mode_balance_gamemenu.png");
            // Closes the menu with the continue code and waits until it is gone.
            static_cast<TFlyWindow*>(menu)->Close(TGameMenuWindow::kContinue);
            ASSERT_TRUE(StepUntil(
                [] { return TMyWindowManager::Instance()->FindWindowById(TGameMenuWindow::kWindowId) == nullptr; }));
        }
        // 70 updates let the slider settle before the next choice.
        Step(70);
    }
    EXPECT_LE(std::abs(layout->mBalance), 2);
    ExpectCompleted(board);
    EXPECT_EQ(Count("loselevel"), 0);
}

TEST_F(BoardModePlayTest, BalanceIsLostAfterThreePairsOfOneSide)
{
    TBoardMahjong* board = PlayLevel(0, kBalance);
    ASSERT_NE(board, nullptr);
    auto* layout = dynamic_cast<LayoutBalanceRedBlue_t*>(board->GetActiveLayout());
    ASSERT_NE(layout, nullptr);
    int reds = 0;
    while (reds < 3) {
        TIntPoint red{-1, -1};
        for (const auto& entry : layout->mPairs)
            if (layout->MastOfFace(layout->Tile(entry[0].x).face) == 1) {
                red = entry[0];
                break;
            }
        ASSERT_GE(red.x, 0) << "no red pair after " << reds;
        ClickPair(layout, red);
        ++reds;
        Step(10);
    }
    // Three red pairs put the balance at 3. The loss is not counted at once but must come within
    // 600 updates.
    EXPECT_EQ(layout->mBalance, 3);
    EXPECT_EQ(Count("loselevel"), 0);
    ASSERT_TRUE(StepUntil([&] { return Count("loselevel") == 1; }, 600));
    Shot("mode_balance_lost.png");
    ASSERT_TRUE(StepUntil([&] { return board->mState == BoardStateLost; }));
    ExpectLostWindow(board, "levelcomplete_balance_lost.png");
}

TEST_F(BoardModePlayTest, CrossedLinesIsPlayedToItsEnd)
{
    TBoardMahjong* board = PlayLevel(0, kCrossed);
    ASSERT_NE(board, nullptr);
    auto* layout = dynamic_cast<LayoutCrossedLines_t*>(board->GetActiveLayout());
    ASSERT_NE(layout, nullptr);
    TLayoutSolver solver;
    layout->SetListener(nullptr);
    ASSERT_EQ(solver.Solve(*layout), TSolveResult::Solved);
    layout->SetListener(board);
    const std::vector<TIntPoint> pairs = solver.Solution();
    int held = 0;
    int told = 0;
    for (size_t i = 0; i < pairs.size(); ++i) {
        ClickPair(layout, pairs[i]);
        // When the first tile of the pair is held rather than removed, the next pair in the
        // solution crosses it. Clicking that next pair takes all four tiles.
        if (layout->mHeldFirst == pairs[i].x) {
            // Held: the next pair of the solution crosses it and takes it along.
            ASSERT_LT(i + 1, pairs.size());
            ++held;
            scriptedplay::ClickTile(*layout, pairs[i + 1].x);
            // On the second held pair, the pointer hovers the partner tile before the frame is
            // saved.
            if (held == 2) {
                PointAt(layout, pairs[i + 1].y);
                Step(2);
                Shot("mode_crossedlines.png");
            }
            scriptedplay::ClickTile(*layout, pairs[i + 1].y);
            for (int t : {pairs[i].x, pairs[i].y, pairs[i + 1].x, pairs[i + 1].y})
                ASSERT_FALSE(layout->IsPresent(t)) << i;
            // Skips the next pair, since it has already been played.
            ++i;
        } else {
            // A pair that crosses no other goes at once.
            ASSERT_FALSE(layout->IsPresent(pairs[i].x)) << i;
            ASSERT_FALSE(layout->IsPresent(pairs[i].y)) << i;
        }
        Step(30);
        // When no two pairs cross any more while pairs remain, a box says so.
        auto* box = dynamic_cast<TFlyWindow*>(
            TMyWindowManager::Instance()->FindWindowById(TBoardMahjong::kRuleNoticeWindowId));
        // The notice box is closed with its ok button. It may appear at most once in the whole
        // game.
        if (box) {
            ++told;
            ASSERT_TRUE(StepUntil([&] { return box->GetState() == TFlyWindow::kStateShown; }));
            Shot("mode_crossedlines_nocrossings.png");
            ClickButton(box, "ok");
            ASSERT_TRUE(StepUntil([] {
                return TMyWindowManager::Instance()->FindWindowById(TBoardMahjong::kRuleNoticeWindowId) == nullptr;
            }));
        }
    }
    EXPECT_GE(held, 1);
    EXPECT_LE(told, 1);
    // The board never reports that no moves are left.
    EXPECT_EQ(Count("nomoremoves"), 0);
    ExpectCompleted(board);
}

TEST_F(BoardModePlayTest, BottomMemoryIsPlayedToItsEnd)
{
    TBoardMahjong* board = PlayLevel(0, kMemory);
    ASSERT_NE(board, nullptr);
    auto* layout = dynamic_cast<LayoutBottomPairsMemory_t*>(board->GetActiveLayout());
    ASSERT_NE(layout, nullptr);
    // A deal the solver cannot clear is dealt again, as the shuffle would.
    std::vector<TIntPoint> pairs;
    // Deals again up to 20 times until the solver finds a clearing order.
    for (int k = 0; k < 20 && pairs.empty(); ++k) {
        pairs = Solve(board, layout);
        if (pairs.empty())
            layout->Deal(true);
    }
    ASSERT_FALSE(pairs.empty());
    // Face down, a pair is refused.
    scriptedplay::ClickTile(*layout, pairs[0].x);
    scriptedplay::ClickTile(*layout, pairs[0].y);
    Step(12);
    EXPECT_TRUE(layout->IsPresent(pairs[0].x));
    EXPECT_EQ(layout->mSelected, pairs[0].y);
    for (size_t i = 0; i < pairs.size(); ++i) {
        // Turn the cell of the pair's face up by a click on it.
        const int face = layout->Tile(pairs[i].x).face;
        // Reveals the extra cell that has the pair's face by clicking at its position.
        for (LayoutCell& cell : layout->mExtraCells)
            if (cell.face == face && !cell.revealed)
                scriptedplay::MoveAndRelease(cell.x, cell.y);
        ClickPair(layout, pairs[i]);
        if (i == 1) {
            Step(2);
            Shot("mode_bottommemory.png");
        }
        Step(12);
        ASSERT_FALSE(layout->IsPresent(pairs[i].x)) << i;
    }
    ExpectCompleted(board);
}

} // namespace
