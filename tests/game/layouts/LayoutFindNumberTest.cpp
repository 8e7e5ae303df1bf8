// Find the number: the sum rule under the target, the choice of the next
// target, a pair and its undo with the target, and the sum-10 deal.
#include <set>

#include "game/layouts/LayoutFindNumber.h"
#include "tests/game/layouts/CellModeSupport.h"

using namespace celltest;

namespace {

// Faces 1..9 show the numbers 1..9; faces 10..28 are the target pictures of
// types 1..19 (face 15 is the type-6 entry).
constexpr int kTyped6 = 15;

class FindNumberTest : public CellModeFixture<LayoutFindNumber_t> {
protected:
    void SetUp() override
    {
        CellModeFixture::SetUp();
        std::string set = "<tileset>\n";
        for (int n = 1; n <= 9; ++n)
            set += "<tile mast=\"" + std::to_string(n) + "\"/>\n";
        for (int t = 1; t <= 19; ++t)
            set += "<tile type=\"" + std::to_string(t) + "\" mast=\"" + std::to_string(t) + "\"/>\n";
        set += "</tileset>\n";
        WriteUserFile("numbers.xml", set);
        WriteUserFile("numbersets.xml", "<sets><tileset path=\"user:numbers.xml\" name=\"n\"/></sets>");
        TTileSetList::Destroy();
        TTileSetList::Instance()->Load("user:numbersets.xml");
        TTileSetList::Instance()->Select(0);
    }
    void SetTarget(int n) { mode.mExtraCells[0].face = n; }
};

TEST_F(FindNumberTest, OneCellUnderTheBoardHoldsTheTarget)
{
    ASSERT_EQ(mode.mExtraCells.size(), 1u);
    EXPECT_EQ(mode.mExtraCellSlots, 1);
    EXPECT_EQ(mode.Target(), -1);
    EXPECT_EQ(mode.mExtraCells[0].present, 1);
    ASSERT_NE(mode.mExtraCells[0].sprite, nullptr);
    EXPECT_TRUE(mode.mExtraCells[0].sprite->mCentered);
    EXPECT_EQ(mode.mExtraCells[0].sprite->mX, 632.0f);
    EXPECT_EQ(mode.mExtraCells[0].sprite->mY, 725.0f);
}

TEST_F(FindNumberTest, PairsAddUpToTheTargetOrAnyTwoWithoutOne)
{
    struct Case {
        int a, b, target;
        bool pairs;
    };
    const Case cases[] = {
        {3, 7, 10, true},  {3, 6, 10, false}, {3, 6, 9, true},   {5, 5, 10, true},
        {9, 9, 18, true},  {9, 9, 10, false}, {3, 6, -1, true},  {1, 9, -1, true},
        {kTyped6, kTyped6, 4, true},           {kTyped6, 3, 10, false}, {3, kTyped6, -1, false},
        {10, 10, 2, false}, // two typed entries that are not targets
    };
    ASSERT_TRUE(LoadFreeRow(2));
    for (const Case& c : cases) {
        SetModeFaces({c.a, c.b});
        SetTarget(c.target);
        EXPECT_EQ(mode.PairSumsToTarget(0, 1), c.pairs) << c.a << "+" << c.b << " target " << c.target;
        EXPECT_EQ(mode.IsPairRemovable(0, 1), c.pairs) << c.a << "+" << c.b << " target " << c.target;
    }
    // The base comparisons (selection matches, bonus tiles) see equal numbers.
    EXPECT_TRUE(mode.CanMatch(3, 3, true));
    EXPECT_FALSE(mode.CanMatch(3, 7, true));
    EXPECT_TRUE(mode.CanMatch(3, 12, true)); // the number 3 and the picture of target 3
}

TEST_F(FindNumberTest, TargetsFromOneToTenComeBeforeTenToNineteen)
{
    struct Case {
        std::vector<int> faces;
        std::set<int> targets;
    };
    const std::vector<Case> cases = {
        {{5, 5}, {10}},              // 10 is the only sum
        {{9, 9}, {18}},              // nothing from 1 to 10
        {{1, 2, 9, 9}, {3, 10}},     // 11 and 18 wait while 3 or 10 can be made
        {{9, 8, 7}, {15, 16, 17}},   // only sums above 10
        {{4}, {-1}},                 // a single free tile
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(LoadFreeRow(int(c.faces.size())));
        SetModeFaces(c.faces);
        std::set<int> seen;
        for (uint32_t seed = 1; seed <= 30; ++seed) {
            EngineSrand(seed);
            seen.insert(mode.ChooseTarget());
            EXPECT_TRUE(mode.mPairs.empty());
        }
        for (int t : seen)
            EXPECT_TRUE(c.targets.count(t)) << "target " << t << " for " << c.faces.size() << " tiles";
    }
}

TEST_F(FindNumberTest, APairAndItsUndoTakeTheTargetAlong)
{
    ASSERT_TRUE(LoadFreeRow(4));
    SetModeFaces({3, 7, 2, 6});
    SetTarget(10);
    mode.RebuildPairList();
    ASSERT_EQ(mode.mPairs.size(), 1u);
    // A pair that does not add up is refused: the second tile is selected instead.
    ClickMode(0);
    ClickMode(2);
    EXPECT_TRUE(mode.IsPresent(0));
    EXPECT_TRUE(mode.IsPresent(2));
    EXPECT_EQ(mode.mSelected, 2);
    ClickMode(0);
    ASSERT_TRUE(ClickMode(1));
    EXPECT_FALSE(mode.IsPresent(0));
    EXPECT_FALSE(mode.IsPresent(1));
    // The new target is made by the tiles left: 2 + 6.
    EXPECT_EQ(mode.Target(), 8);
    EXPECT_FLOAT_EQ(mode.mExtraCells[0].fade.mValue, 0.0f);
    mode.UpdateExtraCells(0.25f);
    EXPECT_FLOAT_EQ(mode.mExtraCells[0].fade.mValue, 0.5f);
    mode.UpdateExtraCells(0.25f);
    EXPECT_TRUE(mode.mExtraCells[0].fade.mDone);
    ASSERT_EQ(mode.mUndoHistory.size(), 1u);
    const std::vector<TUndoRecord>& move = mode.mUndoHistory.back();
    ASSERT_EQ(move.size(), 3u);
    EXPECT_EQ(move[2].kind, kUndoExtraCell);
    EXPECT_EQ(move[2].tile, 0);
    EXPECT_EQ(move[2].face, 10);

    cells.Clear();
    mode.Undo();
    EXPECT_TRUE(mode.IsPresent(0));
    EXPECT_TRUE(mode.IsPresent(1));
    EXPECT_EQ(mode.Target(), 10);
    EXPECT_FLOAT_EQ(mode.mExtraCells[0].fade.mValue, 0.0f);
    EXPECT_TRUE(mode.mUndoHistory.empty());
    // The removed-tiles statistic hears of both tiles, not of the cell.
    EXPECT_EQ(cells.Only("TileRestored"), (std::vector<std::string>{"TileRestored 0", "TileRestored 1"}));
    ASSERT_EQ(mode.mPairs.size(), 1u);
}

TEST_F(FindNumberTest, WithNoMakeableSumEveryTwoPlainTilesPair)
{
    ASSERT_TRUE(LoadModeItems({"0;0;0;1;0", "1;0;0;1;0", "0;0;4;1;0"}, 2));
    // Tile 1 lies on tile 0: the only free pair, 9 + 9, makes 18.
    SetModeFaces({4, 9, 9});
    EXPECT_TRUE(mode.SetNextTarget());
    EXPECT_EQ(mode.Target(), 18);
    ASSERT_TRUE(LoadFreeRow(1));
    SetModeFaces({4});
    EXPECT_FALSE(mode.SetNextTarget());
    EXPECT_EQ(mode.Target(), -1);
    ASSERT_TRUE(LoadFreeRow(2));
    SetModeFaces({4, 8});
    SetTarget(-1);
    EXPECT_TRUE(mode.IsPairRemovable(0, 1));
}

TEST_F(FindNumberTest, TheDealPairsNumbersAddingUpToTenAndEndsWithATarget)
{
    ASSERT_TRUE(LoadMode("modewall.xml"));
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        EngineSrand(seed);
        mode.Deal(true);
        for (int s = 0; s < mode.mTileCount; ++s)
            ASSERT_TRUE(mode.Tile(s).face >= 1 && mode.Tile(s).face <= 9) << seed;
        for (const auto& pass : mode.mDealPasses)
            for (const TIntPoint& p : pass.pairs)
                ASSERT_EQ(mode.Tile(p.x).face + mode.Tile(p.y).face, 10) << seed;
        ASSERT_NE(mode.Target(), -1) << seed;
        ASSERT_FALSE(mode.mPairs.empty()) << seed;
    }
}

TEST_F(FindNumberTest, ANumberWithoutItsComplementStillGetsAFace)
{
    // Numbers 1, 8 and 9 only: 8 has no 2 to complete it.
    WriteUserFile("short.xml", "<tileset><tile mast=\"1\"/><tile mast=\"8\"/><tile mast=\"9\"/>"
                               "<tile type=\"10\" mast=\"10\"/></tileset>");
    WriteUserFile("shortsets.xml", "<sets><tileset path=\"user:short.xml\" name=\"s\"/></sets>");
    TTileSetList::Destroy();
    TTileSetList::Instance()->Load("user:shortsets.xml");
    TTileSetList::Instance()->Select(0);
    ASSERT_TRUE(LoadMode("modewall.xml"));
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        EngineSrand(seed);
        mode.Deal(true);
        for (int s = 0; s < mode.mTileCount; ++s)
            ASSERT_TRUE(mode.Tile(s).face >= 1 && mode.Tile(s).face <= 3) << seed;
    }
}

TEST_F(FindNumberTest, PlayedToTheEndByClicks)
{
    ASSERT_TRUE(LoadMode("modewall.xml"));
    EngineSrand(5);
    mode.Deal(true);
    // Each step the solver decides from the board as it stands (targets are
    // drawn afresh after every pair).
    for (int step = 0; step < 16 && !mode.IsLevelComplete(); ++step) {
        TLayoutSolver solver;
        if (solver.Solve(mode) != TSolveResult::Solved)
            break;
        const TIntPoint p = solver.Solution().front();
        ClickMode(p.x);
        ASSERT_TRUE(ClickMode(p.y)) << step;
    }
    EXPECT_TRUE(mode.IsLevelComplete() || mode.HasNoMoves());
}

} // namespace
