// Play through pointer moves and releases: selection, pairs, the combo and
// its time bonus, the bonus tiles with undo, the shuffle, and the solver.
#include <algorithm>
#include <memory>

#include "game/layouts/LayoutSolver.h"
#include "tests/game/layouts/LayoutTestSupport.h"

using namespace layouttest;

namespace {

// Fixture for these tests. Click drives a move and then a release, so the release acts on the tile
// the move made pointed. Reports drops pointer reports and empties the listener, so each call sees
// only the calls made since the previous one.
class LayoutPlayTest : public LayoutFixture {
protected:
    // A move onto the tile's centre, then a left release there.
    bool Click(int tile)
    {
        // The move carries buttons 0; only the release below sets buttons to 1. A release with no
        // tile pointed is rejected, as the covered-tile case further down shows.
        TMouseEvent event{int(layout.Tile(tile).x), int(layout.Tile(tile).y), 0};
        bool handled = false;
        layout.OnMouseMove(event, handled);
        event.buttons = 1;
        // In these tests this returns true when a tile is selected or a pair is taken. It returns
        // false when the click is rejected or lands on a bonus tile, even though that tile is
        // taken.
        return layout.OnMouseUp(event);
    }
    // The calls since the last Clear, without the pointer reports of moves.
    std::vector<std::string> Reports()
    {
        std::vector<std::string> out;
        for (const std::string& c : listener.calls)
            if (c.rfind("TilePointed", 0) != 0)
                out.push_back(c);
        listener.Clear();
        return out;
    }
    using Calls = std::vector<std::string>;
};

TEST_F(LayoutPlayTest, RowOfFourIsClearedByClicks)
{
    ASSERT_TRUE(Load("row4.xml"));
    layout.Deal(true);
    listener.Clear();
    EXPECT_TRUE(Click(0));
    // In row4.xml only the end tiles 0 and 3 are free at first. Clicking one selects it and
    // reports its number.
    EXPECT_EQ(Reports(), (Calls{"TileSelected 0"}));
    EXPECT_TRUE(Click(3));
    // PairRemoved names the second tile clicked: 3 here, and 5 after 4 then 5 in the combo test.
    EXPECT_EQ(Reports(), (Calls{"PairRemoved 3", "PairDone"}));
    EXPECT_FALSE(layout.IsLevelComplete());
    EXPECT_TRUE(Click(1));
    EXPECT_TRUE(Click(2));
    EXPECT_TRUE(layout.IsLevelComplete());
    // Each removed pair adds one undo entry: two pairs give two entries, and mPlayCount ends at 0.
    EXPECT_EQ(layout.mUndoHistory.size(), 2u);
    EXPECT_EQ(layout.mPlayCount, 0);
}

TEST_F(LayoutPlayTest, SelectionMovesAndBlockedOrCoveredClicksAreRejected)
{
    ASSERT_TRUE(Load("pyramid.xml"));
    // Tiles 6 and 7 get faces 4 and 5, so they are both free but cannot match.
    SetFaces({1, 1, 2, 2, 3, 3, 4, 5});
    listener.Clear();
    EXPECT_TRUE(Click(6));
    // Not matching: rejected, and the other free tile is selected instead.
    EXPECT_TRUE(Click(7));
    EXPECT_EQ(Reports(), (Calls{"TileSelected 6", "PairRejected", "TileSelected 7"}));
    EXPECT_EQ(layout.mSelected, 7);
    // A covered tile under the pointer is not pointed: the click is rejected.
    TMouseEvent event{int(layout.Tile(4).x), int(layout.Tile(4).y) + 19, 0};
    bool handled = false;
    EXPECT_TRUE(layout.OnMouseMove(event, handled));
    EXPECT_EQ(layout.mHover, 4);
    EXPECT_EQ(layout.mPointed, -1);
    EXPECT_FALSE(layout.OnMouseUp(event));
    EXPECT_EQ(Reports(), (Calls{"PairRejected"}));
    EXPECT_EQ(layout.mSelected, 7);
    // Uncovered but blocked on both sides.
    layout.RemoveTile(6, kUndoPair, false, true);
    layout.RemoveTile(7, kUndoPair, false, true);
    EXPECT_FALSE(Click(1));
    EXPECT_EQ(Reports(), (Calls{"BlockedTileClicked", "PairRejected"}));
    // Nothing under the pointer.
    event = TMouseEvent{5, 5, 0};
    EXPECT_FALSE(layout.OnMouseMove(event, handled));
    EXPECT_FALSE(layout.OnMouseUp(event));
    EXPECT_EQ(Reports(), (Calls{"PairRejected"}));
}

TEST_F(LayoutPlayTest, PointerReportsOnlyAChangeOfPointedTile)
{
    ASSERT_TRUE(Load("row4.xml"));
    listener.Clear();
    TMouseEvent event{int(layout.Tile(0).x), int(layout.Tile(0).y), 0};
    bool handled = false;
    layout.OnMouseMove(event, handled);
    layout.OnMouseMove(event, handled);
    event.x = int(layout.Tile(1).x);
    layout.OnMouseMove(event, handled);
    // Three moves give three reports. Tile 0, a free end of the row, is named by its number; the
    // other two reports are "-".
    EXPECT_EQ(listener.calls, (Calls{"TilePointed 0", "TilePointed -", "TilePointed -"}));
}

TEST_F(LayoutPlayTest, ThreeQuickPairsGrantTheTimeBonusThenCountDown)
{
    ASSERT_TRUE(Load("bonus.xml"));
    // Tiles 0 to 3 are the bonus tiles of bonus.xml, as the bonus tests below click them. Removing
    // them leaves only ordinary tiles. The pair list is rebuilt after SetFaces so it matches the
    // new faces.
    for (int t = 0; t < 4; ++t)
        layout.RemoveTile(t, kUndoPair, false, true);
    SetFaces({0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4});
    layout.RebuildPairList();
    layout.ResetSelection();
    listener.Clear();
    const int pairs[][2] = {{4, 5}, {6, 7}, {8, 9}, {10, 11}};
    for (const auto& p : pairs) {
        // Every pair follows a 1-second update. The second pair reports QuickPairs 2 and the third
        // reports QuickPairs 3 and the TimeBonus. The fourth pair adds no combo report.
        layout.Update(1.0f);
        Click(p[0]);
        Click(p[1]);
    }
    EXPECT_EQ(Reports(), (Calls{"TileSelected 4", "PairRemoved 5", "PairDone", "TileSelected 6", "PairRemoved 7",
                                "QuickPairs 2 7", "PairDone", "TileSelected 8", "PairRemoved 9", "QuickPairs 3 9",
                                "TimeBonus 9", "PairDone", "TileSelected 10", "PairRemoved 11", "PairDone"}));
    EXPECT_TRUE(layout.mTimeBonusActive);
    EXPECT_EQ(layout.mComboCount, 2);
    // The bonus ends after 30 seconds.
    layout.Update(28.0f);
    EXPECT_TRUE(layout.mTimeBonusActive);
    layout.Update(1.5f);
    EXPECT_FALSE(layout.mTimeBonusActive);
    EXPECT_EQ(layout.mComboCount, 0);
}

TEST_F(LayoutPlayTest, SlowPairsBuildNoCombo)
{
    ASSERT_TRUE(Load("bonus.xml"));
    SetFaces({0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4});
    for (int p = 4; p < 12; p += 2) {
        // With 2.5 s between pairs, not one of the four pairs counts as quick.
        layout.Update(2.5f);
        Click(p);
        Click(p + 1);
    }
    EXPECT_EQ(layout.mComboCount, 0);
    EXPECT_FALSE(layout.mTimeBonusActive);
}

TEST_F(LayoutPlayTest, GlitterTileIsTakenAtTheClickAndComesBackWithUndo)
{
    ASSERT_TRUE(Load("bonus.xml"));
    listener.Clear();
    // The glitter bonus needs no second tile. It is taken at the click, recorded in mBonusTile,
    // and the bonus mode returns to none at once.
    EXPECT_FALSE(Click(3));
    EXPECT_EQ(Reports(), (Calls{"TileSelected 3", "BonusStarted 4 3"}));
    EXPECT_FALSE(layout.IsPresent(3));
    EXPECT_EQ(layout.mBonusTile, 3);
    EXPECT_EQ(layout.mBonusMode, Layout_t::kBonusNone);
    // Undo reports the restored tile first, then BonusEnded with the same numbers BonusStarted
    // gave.
    layout.Undo();
    EXPECT_EQ(Reports(), (Calls{"TileRestored 3", "BonusEnded 4 3"}));
    EXPECT_TRUE(layout.IsPresent(3));
    EXPECT_EQ(layout.Tile(3).face, kFaceGlitter);
}

TEST_F(LayoutPlayTest, SwapExchangesTwoFacesAndOneUndoRestoresAllThree)
{
    ASSERT_TRUE(Load("bonus.xml"));
    SetFaces({0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8});
    listener.Clear();
    EXPECT_FALSE(Click(0));
    EXPECT_EQ(layout.mBonusMode, Layout_t::kBonusSwap);
    // Tile 4 (face 1) is the first swap target; the click selects it.
    EXPECT_TRUE(Click(4));
    // Tile 9 (face 6) is the second target. The swap is announced, but the faces change only when
    // SwapTileFaces runs; until then tile 4's sprite is hidden.
    EXPECT_TRUE(Click(9));
    EXPECT_EQ(Reports(), (Calls{"TileSelected 0", "BonusStarted 1 0", "SwapBonusOtherTile", "TileSelected 4",
                                "SwapBonus 4 9 0"}));
    EXPECT_FALSE(layout.IsPresent(0));
    EXPECT_FALSE(layout.Tile(4).sprite->mVisible);
    // The board's animation ends.
    layout.SwapTileFaces();
    EXPECT_EQ(Reports(), (Calls{"FacesSwapped"}));
    EXPECT_EQ(layout.Tile(4).face, 6);
    EXPECT_EQ(layout.Tile(9).face, 1);
    EXPECT_TRUE(layout.Tile(4).sprite->mVisible);
    EXPECT_EQ(layout.mBonusMode, Layout_t::kBonusNone);
    // One undo restores the swap bonus tile and both faces and leaves the history empty, so the
    // bonus click and the swap make a single entry.
    layout.Undo();
    EXPECT_TRUE(layout.IsPresent(0));
    EXPECT_EQ(layout.Tile(0).face, kFaceSwap);
    EXPECT_EQ(layout.Tile(4).face, 1);
    EXPECT_EQ(layout.Tile(9).face, 6);
    EXPECT_TRUE(layout.mUndoHistory.empty());
}

TEST_F(LayoutPlayTest, ChangeGivesEveryTileLikeBTheFaceOfA)
{
    ASSERT_TRUE(Load("bonus.xml"));
    // Tiles 6, 7 and 9 are like tile 7 by the group rule (faces 28, 31, 29).
    SetFaces({0, 0, 0, 0, 5, 9, 28, 31, 12, 29, 5, 9});
    listener.Clear();
    Click(1);
    Click(4);
    EXPECT_TRUE(Click(7));
    EXPECT_EQ(Reports(), (Calls{"TileSelected 1", "BonusStarted 2 1", "ChangeBonusOtherTile", "TileSelected 4",
                                "ChangeBonus 6 7 9 / 1", "FacesChanged"}));
    for (int t : {6, 7, 9})
        EXPECT_EQ(layout.Tile(t).face, 5) << t;
    EXPECT_EQ(layout.Tile(8).face, 12);
    EXPECT_FALSE(layout.IsPresent(1));
    EXPECT_EQ(layout.mBonusMode, Layout_t::kBonusNone);
    layout.Undo();
    EXPECT_EQ(layout.Tile(6).face, 28);
    EXPECT_EQ(layout.Tile(7).face, 31);
    EXPECT_EQ(layout.Tile(9).face, 29);
    EXPECT_TRUE(layout.IsPresent(1));
}

TEST_F(LayoutPlayTest, RemoverListsEveryOrdinaryTileLikeTheChosenOne)
{
    ASSERT_TRUE(Load("bonus.xml"));
    // Face 3 sits on tiles 4, 6, 7 and 9, so choosing tile 6 makes all four targets, tile 6
    // included.
    SetFaces({0, 0, 0, 0, 3, 9, 3, 3, 12, 3, 5, 9});
    listener.Clear();
    Click(2);
    EXPECT_EQ(layout.mBonusMode, Layout_t::kBonusRemover);
    EXPECT_TRUE(Click(6));
    EXPECT_EQ(Reports(), (Calls{"TileSelected 2", "BonusStarted 3 2", "RemoverBonus 4 6 7 9 / 2"}));
    EXPECT_EQ(layout.mRemoverTargets, (std::vector<int>{4, 6, 7, 9}));
    EXPECT_EQ(layout.mBonusMode, Layout_t::kBonusRemover);
    EXPECT_FALSE(layout.IsPresent(2));
    // The board removes the targets as its effect hits them, then closes the move.
    for (int t : layout.mRemoverTargets)
        layout.RemoveTile(t, kUndoPair, true, true);
    layout.mUndoHistory.push_back(layout.mCurrentMove);
    layout.Undo();
    EXPECT_EQ(layout.mPresentCount, 12);
}

TEST_F(LayoutPlayTest, CancelledBonusLeavesNothingSelected)
{
    ASSERT_TRUE(Load("bonus.xml"));
    SetFaces({0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8});
    Click(0);
    Click(4);
    ASSERT_EQ(layout.mSelected, 4);
    // Cancelling after only the first swap target returns the swap tile to the board, clears the
    // selection and records no move.
    layout.CancelBonus();
    EXPECT_EQ(layout.mBonusMode, Layout_t::kBonusNone);
    EXPECT_EQ(layout.mBonusTile, -1);
    EXPECT_EQ(layout.mSelected, -1);
    EXPECT_TRUE(layout.IsPresent(0));
    EXPECT_TRUE(layout.mUndoHistory.empty());
    // The next clicks play normally.
    listener.Clear();
    Click(5);
    EXPECT_EQ(Reports(), (Calls{"TileSelected 5"}));
    // Once the swap's targets are chosen, cancelling changes nothing.
    Click(0);
    Click(4);
    Click(9);
    layout.CancelBonus();
    EXPECT_EQ(layout.mBonusMode, Layout_t::kBonusSwap);
    layout.SwapTileFaces();
    EXPECT_EQ(layout.Tile(4).face, 6);
}

TEST_F(LayoutPlayTest, ShuffleRedealsOnceHalfWayAndEndsWithTheStars)
{
    ASSERT_TRUE(Load("big144.xml"));
    layout.Deal(true);
    std::vector<int> before;
    for (int s = 0; s < 144; ++s)
        before.push_back(layout.Tile(s).face);
    // Five steps of 0.25 s (1.25 s) reach the midpoint, where faces are redealt. Three more steps
    // (2.0 s) finish the shuffle, and the effects stay for one further step.
    layout.StartShuffleEffects();
    EXPECT_FALSE(layout.mShuffleEffects.empty());
    listener.Clear();
    for (int i = 0; i < 5; ++i)
        layout.Update(0.25f);
    EXPECT_EQ(Reports(), (Calls{"ShuffleMidpoint"}));
    std::vector<int> after;
    for (int s = 0; s < 144; ++s)
        after.push_back(layout.Tile(s).face);
    // The redeal changes the faces and rebuilds the pair list, which is not empty afterwards.
    EXPECT_NE(before, after);
    EXPECT_FALSE(layout.mPairs.empty());
    for (int i = 0; i < 3; ++i)
        layout.Update(0.25f);
    EXPECT_EQ(Reports(), (Calls{"ShuffleFinished"}));
    EXPECT_EQ(layout.mShuffleMode, 0);
    EXPECT_FALSE(layout.mShuffleEffects.empty());
    layout.Update(0.25f);
    EXPECT_TRUE(layout.mShuffleEffects.empty());
    EXPECT_EQ(layout.Tile(0).shuffleEffect, nullptr);
}

TEST_F(LayoutPlayTest, ToolTurnsALockedTargetIntoATarget)
{
    // Tiles 0 and 1 are given type field 17, which loads as type 16 with the locked face. Tile 2
    // is an ordinary tile.
    ASSERT_TRUE(LoadItems({"0;0;0;17;0", "0;0;4;17;0", "0;0;8;1;0"}));
    EXPECT_EQ(layout.Tile(0).face, kFaceLocked);
    // Unlocking refuses an ordinary tile and an empty spot. On tile 1 it sets type 6 in the tile,
    // its cell and its tileInfo.
    EXPECT_FALSE(layout.UnlockTargetAt(int(layout.Tile(2).x), int(layout.Tile(2).y)));
    EXPECT_FALSE(layout.UnlockTargetAt(5, 5));
    EXPECT_TRUE(layout.UnlockTargetAt(int(layout.Tile(1).x), int(layout.Tile(1).y)));
    EXPECT_EQ(layout.Tile(1).type, 6);
    EXPECT_EQ(layout.mCells[1][3].type, 6);
    EXPECT_EQ(layout.Tile(1).face, kFaceTarget);
    ASSERT_NE(layout.Tile(1).tileInfo, nullptr);
    EXPECT_EQ(layout.Tile(1).tileInfo->type, 6);
    EXPECT_EQ(layout.Tile(0).type, 16);
    // With a target on the board the level ends with the targets.
    layout.RemoveTile(1, kUndoPair, false, true);
    // Tiles 0 and 2 remain, yet removing the only target completes the level.
    EXPECT_TRUE(layout.IsLevelComplete());
}

TEST_F(LayoutPlayTest, SolverDecidesHandWorkedCases)
{
    // Solvable: the row, ends first.
    ASSERT_TRUE(Load("row4.xml"));
    // Faces 1, 2, 2, 1 make the ends the only first move; the middle pair follows, so the solution
    // has two pairs. Afterwards the board is as it was and no undo entries remain.
    SetFaces({1, 2, 2, 1});
    TLayoutSolver solver;
    EXPECT_EQ(solver.Solve(layout), TSolveResult::Solved);
    EXPECT_EQ(solver.Solution().size(), 2u);
    EXPECT_EQ(layout.mPresentCount, 4);
    EXPECT_TRUE(layout.mUndoHistory.empty());
    // Dead end: the only move, the two 3s, leaves a 1 on a 2 beside a 2.
    ASSERT_TRUE(LoadItems({"0;0;0;1;0", "1;0;0;1;0", "2;0;0;1;0", "0;0;4;1;0", "0;0;8;1;0", "0;0;12;1;0"}, 3));
    SetFaces({1, 2, 1, 2, 3, 3});
    EXPECT_EQ(solver.Solve(layout), TSolveResult::DeadEnd);
    // The solver is expected to examine one node before deciding dead end, and to leave all six
    // tiles present.
    EXPECT_EQ(solver.Nodes(), 1u);
    EXPECT_EQ(layout.mPresentCount, 6);
    // Four 1s, one under another: taking the two loose ones first is a dead
    // end, so the search must find a pair with the top tile.
    ASSERT_TRUE(LoadItems({"0;0;0;1;0", "0;0;4;1;0", "0;0;8;1;0", "1;0;8;1;0"}, 2));
    SetFaces({1, 1, 1, 1});
    EXPECT_EQ(solver.Solve(layout), TSolveResult::Solved);
    ASSERT_EQ(solver.Solution().size(), 2u);
    EXPECT_TRUE(solver.Solution()[0].x == 3 || solver.Solution()[0].y == 3);
    // With the two loose tiles taken directly, the remaining stack of two cannot be paired, so the
    // solver now reports a dead end.
    layout.RemoveTile(0, kUndoPair, false, true);
    layout.RemoveTile(1, kUndoPair, false, true);
    EXPECT_EQ(solver.Solve(layout), TSolveResult::DeadEnd);
    // Built with 1, this solver is expected to return Undecided on the 144-tile deal instead of
    // Solved or DeadEnd.
    TLayoutSolver tiny(1);
    ASSERT_TRUE(Load("big144.xml"));
    layout.Deal(true);
    EXPECT_EQ(tiny.Solve(layout), TSolveResult::Undecided);
}

} // namespace
