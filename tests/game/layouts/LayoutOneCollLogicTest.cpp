// One logical pair per layer: the per-layer deal, play from the top layer
// down with the layer clear and its undo, refused layouts, and the solver.
#include <set>

#include "game/layouts/LayoutOneCollLogic.h"
#include "tests/game/layouts/LayoutModeSupport.h"

using namespace layouttest;

namespace {

using OneCollTest = ModeFixture<LayoutOneCollLogic_t>;

// The tiles of a layer and the logical pairs among them.
std::vector<int> LayerTiles(const Layout_t& layout, int layer)
{
    std::vector<int> out;
    for (int s = 0; s < layout.mTileCount; ++s)
        if (layout.IsPresent(s) && layout.Tile(s).layer == layer)
            out.push_back(s);
    return out;
}

TEST_F(OneCollTest, EveryLayerHoldsExactlyOneLogicalPair)
{
    ASSERT_TRUE(LoadMode("layers.xml"));
    for (int seed = 1; seed <= 100; ++seed) {
        EngineSrand(uint32_t(seed));
        mode.Deal(false);
        ASSERT_EQ(mode.mCurrentLayer, 2);
        for (int l = 0; l < 3; ++l) {
            const std::vector<int> tiles = LayerTiles(mode, l);
            int pairs = 0;
            for (size_t i = 0; i < tiles.size(); ++i) {
                ASSERT_TRUE(mode.Tile(tiles[i]).face >= 1 && mode.Tile(tiles[i]).face <= 42);
                for (size_t j = i + 1; j < tiles.size(); ++j)
                    pairs += mode.CanMatch(tiles[i], tiles[j], false) ? 1 : 0;
            }
            ASSERT_EQ(pairs, 1) << seed << " layer " << l;
        }
        ASSERT_EQ(mode.mPairs.size(), 1u);
        TLayoutSolver solver;
        ASSERT_EQ(solver.Solve(mode), TSolveResult::Solved) << seed;
    }
}

TEST_F(OneCollTest, LayersArePlayedTopDownAndUndoBringsOneBack)
{
    ASSERT_TRUE(LoadMode("layers.xml"));
    mode.Deal(false);
    // Layer 2 is current: a free tile of layer 1 cannot be picked.
    const std::vector<int> below = LayerTiles(mode, 1);
    int uncovered = -1;
    for (int t : below)
        if (mode.IsTileUncoveredByIndex(t))
            uncovered = t;
    ASSERT_GE(uncovered, 0);
    EXPECT_FALSE(ClickMode(uncovered));
    EXPECT_EQ(mode.mSelected, -1);
    // Every tile outside the current layer gets the grey overlay.
    for (int s = 0; s < mode.mTileCount; ++s)
        EXPECT_EQ(mode.IsTileBlocked(mode.Tile(s), s), mode.Tile(s).layer != 2) << s;

    const TIntPoint top = mode.mPairs[0][0];
    listener.Clear();
    ClickMode(top.x);
    EXPECT_TRUE(ClickMode(top.y));
    EXPECT_EQ(mode.mCurrentLayer, 1);
    EXPECT_TRUE(LayerTiles(mode, 2).empty());
    EXPECT_EQ(listener.calls.back(), "PairDone");

    // Clearing layer 1 takes its pair and its two other tiles in one move.
    const TIntPoint mid = mode.mPairs[0][0];
    ClickMode(mid.x);
    EXPECT_TRUE(ClickMode(mid.y));
    EXPECT_EQ(mode.mCurrentLayer, 0);
    EXPECT_TRUE(LayerTiles(mode, 1).empty());
    EXPECT_EQ(mode.mUndoHistory.back().size(), 4u);

    mode.Undo();
    EXPECT_EQ(mode.mCurrentLayer, 1);
    EXPECT_EQ(LayerTiles(mode, 1).size(), 4u);
    ASSERT_EQ(mode.mPairs.size(), 1u);
    EXPECT_EQ(mode.mPairs[0][0].x + mode.mPairs[0][0].y, mid.x + mid.y);

    ClickMode(mid.x);
    ClickMode(mid.y);
    const TIntPoint bottom = mode.mPairs[0][0];
    ClickMode(bottom.x);
    EXPECT_TRUE(ClickMode(bottom.y));
    EXPECT_EQ(mode.mCurrentLayer, -1);
    EXPECT_TRUE(mode.IsLevelComplete());
    // An undo with nothing left keeps the layer in step.
    while (!mode.mUndoHistory.empty())
        mode.Undo();
    mode.Undo();
    EXPECT_EQ(mode.mCurrentLayer, 2);
}

TEST_F(OneCollTest, LayoutsWithoutAPairPerLayerAreRefused)
{
    // A layer of one tile; an empty layer under an occupied one.
    const std::vector<std::vector<std::string>> bad = {
        {"0;0;0;1;0", "0;0;2;1;0", "1;0;0;1;0"},
        {"0;0;0;1;0", "0;0;2;1;0", "2;0;0;1;0", "2;0;2;1;0"},
    };
    for (const auto& items : bad) {
        LoadModeItems(items, 3);
        EXPECT_EQ(mode.CountPlayTiles(), 0);
        mode.Deal(false);
        EXPECT_FALSE(mode.IsLevelComplete());
        EXPECT_TRUE(mode.mPairs.empty());
    }
    // Typed tiles are played as what they show.
    ASSERT_TRUE(LoadModeItems({"0;0;0;2;0", "0;0;2;3;0", "0;0;4;1;0"}));
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(mode.Tile(s).type, 0);
}

} // namespace
