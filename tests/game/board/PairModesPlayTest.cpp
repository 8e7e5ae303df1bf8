// The modes that change only what pairs, played in the real program on one of
// their campaign levels each: logical pairs, one pair per layer, great-wall
// domino and solitaire 13. A board the solver can clear is clicked to its
// end. With OM_SHOT_DIR set, a frame of play and one of the end are saved.
#include <gtest/gtest.h>

#include <typeinfo>

#include "game/layouts/LayoutGreatWallDomino.h"
#include "game/layouts/LayoutLogicPair.h"
#include "game/layouts/LayoutOneCollLogic.h"
#include "game/layouts/LayoutSolitare13.h"
#include "tests/game/board/ModePlaySupport.h"

namespace {

struct PairMode {
    int gameType;
    const char* layout;
    const char* tileSet;
    const std::type_info& rules;
    const char* shot;
};

class PairModesPlayTest : public boardtest::ModePlayTest,
                          public ::testing::WithParamInterface<int> {};

const PairMode kModes[] = {
    {4, "small_gate", "pairs", typeid(LayoutLogicPair_t), "mode_logicalpairs"},
    {26, "butterfly", "pairs", typeid(LayoutOneCollLogic_t), "mode_onepairperlayer"},
    {25, "wheel", "pairs", typeid(LayoutGreatWallDomino_t), "mode_greatwalldomino"},
    {28, "glyph_mountain", "cards14", typeid(LayoutSolitare13_t), "mode_solitaire13"},
};

TEST_P(PairModesPlayTest, IsClickedToItsEnd)
{
    const PairMode& mode = kModes[GetParam()];
    TBoardMahjong* board = PlayMode(mode.gameType, mode.layout, mode.tileSet, "campaign");
    ASSERT_NE(board, nullptr);
    Layout_t* layout = board->GetActiveLayout();
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(typeid(*layout), mode.rules);
    if (mode.gameType == 25) {
        // Domino halves: every tile is a left (key 1) or a right (key 2) half.
        for (int t = 0; t < layout->mTileCount; ++t)
            ASSERT_TRUE(layout->Tile(t).key == 1 || layout->Tile(t).key == 2) << t;
    }
    layout->SetListener(nullptr);
    TLayoutSolver solver(20000);
    const bool clearable = solver.Solve(*layout) == TSolveResult::Solved;
    layout->SetListener(board);
    bool completed = false;
    PlayToTheEnd(board, 1, mode.shot, completed);
    EXPECT_GT(boardtest::Count("removecoll"), 1);
    if (clearable)
        EXPECT_TRUE(completed);
    else
        EXPECT_TRUE(completed || boardtest::Count("nomoremoves") > 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, PairModesPlayTest, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kModes[info.param].shot + 5);
                         });

} // namespace
