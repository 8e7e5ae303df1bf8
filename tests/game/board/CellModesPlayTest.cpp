// The modes with cells below the board played in the real program: the first
// level is turned into a level of the mode on one of its shipped layouts, and
// each move is clicked through SDL events until the level is complete or no
// move is left. With OM_SHOT_DIR set, a frame of play showing the cells and
// one of the end are saved there as PNG.
#include <gtest/gtest.h>

#include "game/board/RewardConnector.h"
#include "tests/game/board/ModePlaySupport.h"

using boardtest::Count;

namespace {

using CellModesPlayTest = boardtest::ModePlayTest;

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
    // The deal pairs every face, but a greedy player may still meet a dead
    // end: the level ends complete or at a true one.
    if (!completed) {
        EXPECT_EQ(Count("nomoremoves"), 1);
        EXPECT_TRUE(layout->HasNoMoves());
    }
}

} // namespace
