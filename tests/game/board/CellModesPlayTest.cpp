// The modes with cells below the board played in the real program: the first
// level is turned into a level of the mode on one of its shipped layouts, and
// each move is clicked through SDL events until the level is complete or no
// move is left. With OM_SHOT_DIR set, a frame of play showing the cells and
// one of the end are saved there as PNG.
#include <gtest/gtest.h>

#include "game/board/RewardConnector.h"
#include "game/board/StageList.h"
#include "game/layouts/LayoutSolver.h"
#include "tests/game/board/BoardTestSupport.h"
#include "tests/game/board/ScriptedPlay.h"

using boardtest::BoardPlayTest;
using boardtest::Count;

namespace {

class CellModesPlayTest : public BoardPlayTest {
protected:
    // Makes the first level one of this mode on a shipped layout and plays it.
    TBoardMahjong* PlayMode(int gameType, const std::string& layout, const std::string& tileSet)
    {
        TStageInfo* stage = TStageList::Instance()->Stage(0);
        if (!stage || stage->levels.empty())
            return nullptr;
        auto* level = dynamic_cast<TLevelInfoMahjong*>(stage->levels[0]);
        if (!level)
            return nullptr;
        level->layoutType = gameType;
        level->fileName = "layouts/modes/" + layout + ".xml";
        level->tileSet = tileSet;
        CurrentUserRecord()->secondToggle = false;
        return PlayLevel(0, 0);
    }
    // The next move: the solver's first pair when it clears the board as it
    // stands, else any pair the layout offers. False when there is none.
    static bool NextMove(TBoardMahjong* board, Layout_t& layout, TIntPoint& move)
    {
        layout.SetListener(nullptr);
        TLayoutSolver solver(20000);
        const bool solved = solver.Solve(layout) == TSolveResult::Solved && !solver.Solution().empty();
        layout.SetListener(board);
        if (solved) {
            move = solver.Solution().front();
            return true;
        }
        for (const auto& entry : layout.mPairs) {
            const TIntPoint p = entry[0];
            if (p.y >= 0) {
                move = p;
                return true;
            }
            for (int t = 0; t < layout.mTileCount; ++t)
                if (t != p.x && layout.IsPresent(t) && layout.IsPairRemovable(p.x, t)) {
                    move = TIntPoint{p.x, t};
                    return true;
                }
        }
        return false;
    }
    // Clicks moves until the level is complete or the no-moves box is up;
    // the frame after `shotAfter` moves is saved as shot.
    void PlayToTheEnd(TBoardMahjong* board, int shotAfter, const std::string& shot, bool& completed)
    {
        Layout_t* layout = board->GetActiveLayout();
        completed = false;
        for (int moves = 0; moves < 200; ++moves) {
            if (board->mLevelCompleted || TMyWindowManager::Instance()->FindWindowById(102)) {
                break;
            }
            TIntPoint move{};
            if (!NextMove(board, *layout, move))
                break;
            scriptedplay::ClickTile(*layout, move.x);
            scriptedplay::ClickTile(*layout, move.y);
            ASSERT_FALSE(layout->IsPresent(move.x)) << moves;
            ASSERT_FALSE(layout->IsPresent(move.y)) << moves;
            Step(20);
            if (moves + 1 == shotAfter)
                Shot((shot + "_play.png").c_str());
            StepUntil([&] { return !board->mPairEffectsPending; }, 200);
        }
        Step(60);
        completed = board->mLevelCompleted;
        Shot((shot + "_end.png").c_str());
    }
};

TEST_F(CellModesPlayTest, FindNumber)
{
    TBoardMahjong* board = PlayMode(20, "numbers_ladder", "numbers");
    ASSERT_NE(board, nullptr);
    Layout_t* layout = board->GetActiveLayout();
    ASSERT_EQ(layout->mExtraCells.size(), 1u);
    const int first = layout->mExtraCells[0].face;
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 19);
    bool completed = false;
    PlayToTheEnd(board, 3, "cells_findnumber", completed);
    EXPECT_TRUE(completed || Count("nomoremoves") > 0);
    EXPECT_GT(Count("removecoll"), 3);
}

TEST_F(CellModesPlayTest, Solitaire)
{
    TBoardMahjong* board = PlayMode(19, "solitaire_twin", "cards");
    ASSERT_NE(board, nullptr);
    Layout_t* layout = board->GetActiveLayout();
    ASSERT_EQ(layout->mExtraCells.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(layout->mExtraCells[size_t(i)].face, 13 * (i + 1));
    bool completed = false;
    PlayToTheEnd(board, 6, "cells_solitaire", completed);
    EXPECT_TRUE(completed);
}

TEST_F(CellModesPlayTest, AllByPicture)
{
    TBoardMahjong* board = PlayMode(22, "picture_rings", "ivory");
    ASSERT_NE(board, nullptr);
    Layout_t* layout = board->GetActiveLayout();
    ASSERT_EQ(layout->mExtraCells.size(), 1u);
    EXPECT_NE(layout->mExtraCells[0].face, -1);
    // A pair of a picture's series is worth ten points more.
    const int score = CurrentUserRecord()->levelScore;
    board->OnExtraCellBonusPair(&layout->mExtraCells[0], 0);
    EXPECT_EQ(CurrentUserRecord()->levelScore, score + 10);
    EXPECT_EQ(TRewardConnector::Instance()->mLevelScore, score + 10);
    bool completed = false;
    PlayToTheEnd(board, 4, "cells_picture", completed);
    // The deal promises nothing: the level ends complete or at a true dead end.
    if (!completed) {
        EXPECT_EQ(Count("nomoremoves"), 1);
        EXPECT_TRUE(layout->HasNoMoves());
    }
}

} // namespace
