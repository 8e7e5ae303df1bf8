// Logical pairs: the pair rule, the bonus-tile conversion at load, the
// paired-faces deal, and play to the end.
#include "game/layouts/LayoutLogicPair.h"
#include "tests/game/layouts/LayoutModeSupport.h"

using namespace layouttest;

namespace {

using LogicPairTest = ModeFixture<LayoutLogicPair_t>;

// CanMatch is asked twice per case: by face numbers (third argument true) and, once the faces are
// written into tiles 0 and 1, by tile index. Faces 2k-1 and 2k form one couple, so 1 and 2 match
// but 2 and 3 fall in couples 1 and 2; the two target faces match each other and themselves, while
// the swap face matches nothing.
TEST_F(LogicPairTest, FacesPairAsLogicalCouples)
{
    const int target = kFaceTarget - 1; // the earlier of the two type-6 entries
    struct Case {
        int a, b;
        bool match;
    };
    const Case cases[] = {
        {1, 2, true},           {2, 1, true},       {41, 42, true},       {2, 3, false},
        {3, 3, false},          {1, 3, false},      {target, kFaceTarget, true}, {kFaceTarget, kFaceTarget, true},
        {target, 1, false},     {2, kFaceTarget, false}, {kFaceSwap, kFaceSwap, false}, {42, kFaceSwap, false},
        {0, 1, false},          {1, 999, false},
    };
    // Two keyless ordinary tiles serve only as slots whose faces each case overwrites.
    ASSERT_TRUE(LoadModeItems({"0;0;0;1;0", "0;0;4;1;0"}));
    for (const Case& c : cases) {
        EXPECT_EQ(mode.CanMatch(c.a, c.b, true), c.match) << c.a << " " << c.b;
        // The tile form reads the same faces.
        SetModeFaces({c.a, c.b});
        // Only faces from 1 to 52 are written into tiles, so the {0, 1} and {1, 999} cases are
        // tried in face form alone.
        if (c.a != 0 && c.b != 0 && c.a <= 52 && c.b <= 52) {
            EXPECT_EQ(mode.CanMatch(0, 1, false), c.match) << c.a << " " << c.b;
        }
    }
}

// The fourth item field is type + 1. With three change tiles beside one swap tile, all four turn
// type 0; the two-change board below keeps its swap tile as type 1.
TEST_F(LogicPairTest, ChangeAndRemoverTilesTurnOrdinaryKeepingTheCountEven)
{
    // type + 1: 2 swap, 3 change, 5 remover, 6 glitter.
    ASSERT_TRUE(LoadModeItems({"0;0;0;3;0", "0;0;2;3;0", "0;0;4;3;0", "0;0;6;2;0", "0;0;8;1;0"}));
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(mode.Tile(s).type, 0) << s;
    ASSERT_TRUE(LoadModeItems({"0;0;0;3;0", "0;0;2;3;0", "0;0;4;2;0"}));
    EXPECT_EQ(mode.Tile(0).type, 0);
    EXPECT_EQ(mode.Tile(1).type, 0);
    EXPECT_EQ(mode.Tile(2).type, 1);
    // In bonus.xml tiles 1 and 2 turn ordinary, while the swap and glitter tiles keep types 1 and
    // 5.
    ASSERT_TRUE(LoadMode("bonus.xml"));
    EXPECT_EQ(mode.Tile(0).type, 1); // swap stays
    EXPECT_EQ(mode.Tile(1).type, 0);
    EXPECT_EQ(mode.Tile(2).type, 0);
    EXPECT_EQ(mode.Tile(3).type, 5); // glitter stays
}

TEST_F(LogicPairTest, DealGivesCouplesAndTheSolverClearsNearlyAll)
{
    ASSERT_TRUE(LoadMode("modewall.xml"));
    const int solved = SolvedDeals(100, [&](int seed) {
        ASSERT_FALSE(mode.mPairs.empty()) << seed;
        for (int s = 0; s < mode.mTileCount; ++s) {
            const int f = mode.Tile(s).face;
            ASSERT_TRUE(f >= 1 && f <= 42) << seed << " " << s;
        }
        // Every pair of the backward deal is expected to hold an odd face on its x tile and the
        // next even face on its y tile, e.g. 7 and 8, which CanMatch must accept.
        for (const auto& pass : mode.mDealPasses)
            for (const TIntPoint& p : pass.pairs) {
                const int f = mode.Tile(p.x).face;
                ASSERT_EQ(f % 2, 1) << seed;
                ASSERT_EQ(mode.Tile(p.y).face, f + 1) << seed;
                ASSERT_TRUE(mode.CanMatch(p.x, p.y, false));
            }
    });
    EXPECT_GE(solved, 95);
}

// A second deal leaves mSelected at 3 and mLastPairTime at zero.
TEST_F(LogicPairTest, ShuffleKeepsTheSelection)
{
    ASSERT_TRUE(LoadMode("modewall.xml"));
    mode.Deal(true);
    mode.mSelected = 3;
    mode.Deal(true);
    EXPECT_EQ(mode.mSelected, 3);
    EXPECT_EQ(mode.mLastPairTime, 0.0f);
}

TEST_F(LogicPairTest, PlayedToTheEndByClicks)
{
    ASSERT_TRUE(LoadMode("modewall.xml"));
    EngineSrand(5);
    mode.Deal(true);
    TLayoutSolver solver;
    ASSERT_EQ(solver.Solve(mode), TSolveResult::Solved);
    // Equal faces are no pair in this mode.
    int a = -1, b = -1;
    // Looks for two free tiles with equal faces; clicking the second after the first only moves
    // the selection to it, which the last listener call shows.
    for (int i = 0; i < mode.mTileCount && a < 0; ++i)
        for (int j = i + 1; j < mode.mTileCount; ++j)
            if (mode.Tile(i).face == mode.Tile(j).face && mode.IsTileFree(i) && mode.IsTileFree(j)) {
                a = i, b = j;
                break;
            }
    // With no such pair under seed 5 the check is skipped; ResetSelection clears tile b so the
    // solver's first click starts a fresh pair.
    if (a >= 0) {
        ClickMode(a);
        listener.Clear();
        ClickMode(b);
        EXPECT_EQ(listener.calls.back(), "TileSelected " + std::to_string(b));
        mode.ResetSelection();
    }
    EXPECT_TRUE(PlaySolution(solver.Solution()));
    // mPlayCount at 0 shows the clicks removed every playing tile.
    EXPECT_EQ(mode.mPlayCount, 0);
}

} // namespace
