// Great-wall domino: the key deal, which tiles can be picked, the grey
// overlay, and play to the end.
#include <map>

#include "game/layouts/LayoutGreatWallDomino.h"
#include "tests/game/layouts/LayoutModeSupport.h"

using namespace layouttest;

namespace {

using DominoTest = ModeFixture<LayoutGreatWallDomino_t>;

TEST_F(DominoTest, KeyDealPutsEachCoupleOnBothHalves)
{
    ASSERT_TRUE(LoadMode("domino.xml"));
    const int solved = SolvedDeals(100, [&](int seed) {
        // Per couple of faces: as many key-1 as key-2 tiles, and as many
        // tiles showing the odd face as the even one.
        std::map<int, int> halves;
        std::map<int, int> parity;
        for (int s = 0; s < mode.mTileCount; ++s) {
            const LayoutCell& c = mode.Tile(s);
            ASSERT_TRUE(c.face >= 1 && c.face <= 42) << seed << " " << s;
            const int couple = (c.face + 1) / 2;
            halves[couple] += c.key == 1 ? 1 : -1;
            parity[couple] += c.face % 2 == 1 ? 1 : -1;
        }
        for (const auto& [couple, n] : halves)
            ASSERT_EQ(n, 0) << seed << " couple " << couple;
        for (const auto& [couple, n] : parity)
            ASSERT_EQ(n, 0) << seed << " couple " << couple;
        ASSERT_FALSE(mode.mPairs.empty());
    });
    EXPECT_GE(solved, 95);
}

TEST_F(DominoTest, TilesWithoutAKeyAreNeverPicked)
{
    ASSERT_TRUE(LoadModeItems({"0;0;0;1;0", "0;0;4;1;1", "0;0;8;1;2"}));
    mode.Deal(true);
    ASSERT_TRUE(mode.IsTileFree(0));
    EXPECT_FALSE(ClickMode(0));
    EXPECT_EQ(mode.mSelected, -1);
    EXPECT_EQ(mode.mPointed, -1);
    EXPECT_EQ(mode.mHover, 0);
    EXPECT_TRUE(ClickMode(1));
    EXPECT_EQ(mode.mSelected, 1);
    // The key deal made tiles 1 and 2 one domino; the keyless tile still
    // shows a face of the set.
    EXPECT_TRUE(mode.CanMatch(1, 2, false));
    EXPECT_GE(mode.Tile(0).face, 1);
    EXPECT_LE(mode.Tile(0).face, 42);
    EXPECT_TRUE(ClickMode(2));
    EXPECT_EQ(mode.mPlayCount, 1);
}

TEST_F(DominoTest, UnfilledTilesGetFacesAndTheOverlaySparesTypes6And7)
{
    // Keys 1, 1, 2 and 3: a surplus half and a tile of another key; a covered
    // type-7 tile.
    ASSERT_TRUE(LoadModeItems({"0;0;0;1;1", "0;0;4;1;1", "0;0;8;1;2", "0;0;12;1;3", "0;4;0;1;1", "1;4;0;8;1"}, 2));
    for (int seed = 1; seed <= 20; ++seed) {
        EngineSrand(uint32_t(seed));
        mode.Deal(true);
        for (int s = 0; s < 5; ++s) {
            ASSERT_GE(mode.Tile(s).face, 1) << seed;
            ASSERT_LE(mode.Tile(s).face, 42) << seed;
        }
    }
    ASSERT_FALSE(mode.IsTileFree(4));
    EXPECT_TRUE(mode.IsTileBlocked(mode.Tile(4), 4));
    EXPECT_FALSE(mode.IsTileBlocked(mode.Tile(5), 5));
}

TEST_F(DominoTest, AShuffleClearsABoardWhoseFreeHalvesShareOneKey)
{
    // Boards a part-played wall can leave: every free tile has key 1, and no
    // couple of one key-1 and one key-2 tile can be taken first.
    const struct {
        const char* name;
        std::vector<std::string> items;
        int layers;
    } boards[] = {
        {"a row 1 2 2 1", {"0;0;0;1;1", "0;0;2;1;2", "0;0;4;1;2", "0;0;6;1;1"}, 1},
        {"two stacks, key 1 on key 2", {"0;0;0;1;2", "1;0;0;1;1", "0;0;4;1;2", "1;0;4;1;1"}, 2},
    };
    for (const auto& board : boards) {
        ASSERT_TRUE(LoadModeItems(board.items, board.layers)) << board.name;
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            EngineSrand(seed);
            mode.DealClearable();
            TLayoutSolver solver;
            EXPECT_EQ(solver.Solve(mode), TSolveResult::Solved) << board.name << ", seed " << seed;
        }
    }
}

TEST_F(DominoTest, PlayedToTheEndByClicks)
{
    ASSERT_TRUE(LoadMode("domino.xml"));
    EngineSrand(11);
    mode.Deal(true);
    TLayoutSolver solver;
    ASSERT_EQ(solver.Solve(mode), TSolveResult::Solved);
    EXPECT_TRUE(PlaySolution(solver.Solution()));
    // One undo brings the last domino back.
    mode.Undo();
    EXPECT_EQ(mode.mPlayCount, 2);
}

} // namespace
