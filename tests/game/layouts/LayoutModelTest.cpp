// The layout model: freedom, hit test, pair list and hints, removal and undo,
// framed runs, level tests, vanish order and draw order.
#include <algorithm>
#include <memory>
#include <ostream>

#include "tests/game/layouts/LayoutTestSupport.h"

using namespace layouttest;

namespace {

// One freedom scenario: the fixture, the tiles removed before the check, and the expected
// IsTileFree flag of each slot in slot order.
struct FreedomCase {
    const char* what;
    const char* fixture;
    std::vector<int> removedFirst;
    std::vector<bool> free;
};

// Gives googletest the case's description to print when a parameter fails.
void PrintTo(const FreedomCase& c, std::ostream* os)
{
    *os << c.what;
}

class LayoutFreedomTest : public LayoutFixture, public ::testing::WithParamInterface<FreedomCase> {};

TEST_P(LayoutFreedomTest, FreeTilesAfterRemovals)
{
    const FreedomCase& c = GetParam();
    ASSERT_TRUE(Load(c.fixture));
    // Removals come before the flags are read, so freedom is judged on the reduced board.
    for (int t : c.removedFirst)
        layout.RemoveTile(t, kUndoPair, false, true);
    std::vector<bool> got = FreeFlags();
    // A removed tile's flag is copied from the expectation, so only tiles still present are
    // compared.
    for (int t : c.removedFirst)
        got[size_t(t)] = c.free[size_t(t)]; // removed tiles are not asked about
    EXPECT_EQ(got, c.free) << c.what;
}

// In row4.xml tiles 0 to 3 lie side by side: only the ends are free, and removing tile 3 gives
// tile 2 an open side. In the pyramid, removing top tile 6 frees tiles 0 and 3 in column 0 while
// 1, 2, 4 and 5 stay covered.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutFreedomTest,
    ::testing::Values(
        FreedomCase{"row: ends free, middle blocked", "row4.xml", {}, {true, false, false, true}},
        FreedomCase{"row: an end gone frees its neighbour", "row4.xml", {3}, {true, false, true, false}},
        FreedomCase{"pyramid: layer 0 covered, layer 1 free", "pyramid.xml", {},
                    {false, false, false, false, false, false, true, true}},
        FreedomCase{"pyramid: left top tile gone uncovers column 0 only", "pyramid.xml", {6},
                    {true, false, false, true, false, false, true, true}},
        FreedomCase{"pyramid: top gone, bottom is a plain grid", "pyramid.xml", {6, 7},
                    {true, false, true, true, false, true, true, true}},
        FreedomCase{"one cell occupied on each side blocks; column 0 is free", "sideblock.xml", {},
                    {true, false, true, true, false, true}},
        FreedomCase{"left neighbour gone frees", "sideblock.xml", {0}, {true, true, true, true, false, true}},
        FreedomCase{"right neighbour gone frees", "sideblock.xml", {2}, {true, true, true, true, false, true}}),
    [](const ::testing::TestParamInfo<FreedomCase>& info) { return "Case" + std::to_string(info.index); });

// The LAYERCOUNT passed to LoadItems decides the top layer: with one layer tile 0 counts as
// uncovered though tile 1 sits over it on layer 1; with two it is covered and tile 1 is not.
TEST_F(LayoutFixture, TopLayerIsUncoveredWhateverLiesAbove)
{
    // The header says one layer: a tile of layer 0 is on the top layer even
    // with a tile drawn over it on layer 1.
    ASSERT_TRUE(LoadItems({"0;0;2;1;0", "1;0;2;1;0"}, 1));
    EXPECT_TRUE(layout.IsTileUncoveredByIndex(0));
    ASSERT_TRUE(LoadItems({"0;0;2;1;0", "1;0;2;1;0"}, 2));
    EXPECT_FALSE(layout.IsTileUncoveredByIndex(0));
    EXPECT_TRUE(layout.IsTileUncoveredByIndex(1));
    // An index beyond the slots in use counts as uncovered.
    EXPECT_TRUE(layout.IsTileUncoveredByIndex(layout.mTileCount + 1));
}

// Tile 0 at column 4 has tile 1 at column 6 on its right and tile 2 over it. While covered only
// its right side is consulted, so it is not side-free; tile 1, with nothing on its right, is.
TEST_F(LayoutFixture, CoveredTileLooksOnlyRightForSideFreedom)
{
    // Tile 0 is covered, its left side open and its right side occupied.
    ASSERT_TRUE(LoadItems({"0;0;4;1;0", "0;0;6;1;0", "1;0;4;1;0"}, 2));
    EXPECT_FALSE(layout.IsTileSideFree(0));
    EXPECT_TRUE(layout.IsTileSideFree(1));
    // Uncovered, its open left side is enough.
    layout.RemoveTile(2, kUndoPair, false, true);
    EXPECT_TRUE(layout.IsTileSideFree(0));
}

// Four layer-1 tiles at rows 1 and 3, columns 1 and 3, cover the cells over tile 0 at row 2,
// column 2. A hidden tile has visible 0; removing tile 4 opens a cell and makes tile 0 visible
// again.
TEST_F(LayoutFixture, HiddenTileIsNeitherHitNorDrawn)
{
    // Tile 0 lies under the nine cells of four tiles one layer up.
    ASSERT_TRUE(LoadItems({"0;2;2;1;0", "1;1;1;1;0", "1;1;3;1;0", "1;3;1;1;0", "1;3;3;1;0"}, 3));
    EXPECT_TRUE(layout.IsTileHidden(0));
    EXPECT_EQ(layout.Tile(0).visible, 0);
    layout.RemoveTile(4, kUndoPair, false, true);
    EXPECT_FALSE(layout.IsTileHidden(0));
    EXPECT_EQ(layout.Tile(0).visible, 1);
    // Column 0 and the top layers are never hidden.
    ASSERT_TRUE(LoadItems({"0;2;0;1;0", "1;1;0;1;0", "1;3;0;1;0", "1;1;2;1;0", "1;3;2;1;0"}, 3));
    EXPECT_FALSE(layout.IsTileHidden(0));
}

struct HitCase {
    float x, y;
    int tile;
};

// Boxes are half-open, so x 300 is past tile 3 and x 318 past tile 1. Across layers the higher
// tile wins, as at (269, 153) inside tiles 0 and 3; on one layer the earlier tile wins, as at
// (265, 90) inside tiles 0 and 1.
TEST_F(LayoutFixture, HitTestPicksHighestLayerThenFirstInRowOrder)
{
    // Boxes: 0 [212,270)x[85,154), 1 [260,318)x[85,154), 2 [212,270)x[147,216),
    // 3 (layer 1) [242,300)x[111,180).
    ASSERT_TRUE(Load("overlap.xml"));
    const HitCase cases[] = {
        {241, 119, 0},  // centre of tile 0, left of tile 3
        {271, 145, 3},  // centre of tile 3
        {289, 119, 3},  // centre of tile 1, under tile 3
        {212, 85, 0},   // top-left corner
        {269, 153, 3},  // tile 0's last pixel, inside tile 3
        {265, 90, 0},   // tiles 0 and 1 overlap: tile 0's cells come first
        {299, 120, 3},  // tile 3's right edge
        {300, 120, 1},  // one past it
        {317, 153, 1},  // tile 1's bottom-right corner
        {318, 153, -1}, // past it
        {215, 150, 0},  // tiles 0 and 2 overlap
        {215, 160, 2},
        {241, 215, 2},  // tile 2's bottom row
        {241, 216, -1},
        {100, 100, -1},
    };
    for (const HitCase& c : cases)
        EXPECT_EQ(layout.FindTopTileAt(c.x, c.y), c.tile) << c.x << "," << c.y;
    // With tile 3 gone the same points fall through to tiles 0 and 1; IsUnderMouse is true over
    // tile 1 and false over the empty board.
    layout.RemoveTile(3, kUndoPair, false, true);
    EXPECT_EQ(layout.FindTopTileAt(269, 153), 0);
    EXPECT_EQ(layout.FindTopTileAt(289, 119), 1);
    EXPECT_TRUE(layout.IsUnderMouse(289, 119, false));
    EXPECT_FALSE(layout.IsUnderMouse(100, 100, false));
}

// Flattens mPairs to the first pair of each entry, expecting every entry to hold exactly one.
std::vector<TIntPoint> Pairs(const Layout_t& layout)
{
    std::vector<TIntPoint> out;
    for (const auto& entry : layout.mPairs) {
        EXPECT_EQ(entry.size(), 1u);
        if (!entry.empty())
            out.push_back(entry[0]);
    }
    return out;
}

// Tiles 0 to 3 carry face 0 and stay out of the list. Face 1 on tiles 4, 5 and 10 gives three
// pairs, face 2 gives (6, 7), faces 28 and 31 pair as one group, and tile 11 (face 5) has no
// partner.
TEST_F(LayoutFixture, PairListIsEveryFreeMatchInSeededRandomOrder)
{
    // bonus.xml: bonus tiles 0..3 in column 0, eight free ordinary tiles 4..11.
    ASSERT_TRUE(Load("bonus.xml"));
    SetFaces({0, 0, 0, 0, 1, 1, 2, 2, 28, 31, 1, 5});
    EngineSrand(11);
    layout.RebuildPairList();
    // Slot order before the shuffle; faces 28 and 31 share group 1.
    std::vector<TIntPoint> expected = {{4, 5}, {4, 10}, {5, 10}, {6, 7}, {8, 9}};
    // TClassicRand seeded with the same 11 as EngineSrand replays the shuffle: for k from 1 up,
    // entry k swaps with entry Next() % (k + 1), and the list must come out in that order.
    TClassicRand rng(11);
    for (size_t k = 1; k < expected.size(); ++k)
        std::swap(expected[k], expected[size_t(rng.Next()) % (k + 1)]);
    EXPECT_EQ(Pairs(layout), expected);
    EXPECT_EQ(layout.mHintIndex, -1);
    // Hints run through every entry from entry 0, then start again.
    for (size_t k = 0; k < expected.size() * 2; ++k) {
        ASSERT_TRUE(layout.NextHint());
        EXPECT_EQ(layout.GetCurrentHint().at(0), expected[k % expected.size()]);
    }
    // Another rebuild gives another order.
    layout.RebuildPairList();
    EXPECT_NE(Pairs(layout), expected);
    EXPECT_EQ(layout.mHintIndex, -1);
}

// With nothing selected the list stays empty. With tile 4 selected it holds tile 4 and then the
// first tile, scanning mPairs entries in order and both ends of each, that CanMatch pairs with 4.
TEST_F(LayoutFixture, CollectSelectedMatchesTakesFirstPartnerInPairOrder)
{
    ASSERT_TRUE(Load("bonus.xml"));
    SetFaces({0, 0, 0, 0, 1, 1, 2, 2, 28, 31, 1, 5});
    layout.RebuildPairList();
    LayoutCellList list;
    layout.CollectSelectedMatches(list);
    EXPECT_TRUE(list.empty());
    layout.mSelected = 4;
    layout.CollectSelectedMatches(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->index, 4);
    int first = -1;
    for (const auto& entry : layout.mPairs)
        for (int t : {entry[0].x, entry[0].y})
            if (first < 0 && t != 4 && layout.CanMatch(4, t, false))
                first = t;
    EXPECT_EQ(list[1]->index, first);
    // A tile without a partner comes alone.
    list.clear();
    // Tile 11 shows face 5, which no other tile has.
    layout.mSelected = 11;
    layout.CollectSelectedMatches(list);
    EXPECT_EQ(list.size(), 1u);
}

// Tile 1 wears the targets' face but not their type, so it lies in no listed pair; only (0, 3) and
// (2, 4) are listed. They are sorted by their first tile because the list order is random.
TEST_F(LayoutFixture, OnlyLikeTypedPairsAreListedButClicksRemoveByRule)
{
    // Two type-6 targets (0, 3) and ordinary tiles 1, 2, 4, 5; tile 1 wears
    // the targets' face.
    ASSERT_TRUE(Load("targets.xml"));
    EXPECT_EQ(layout.Tile(0).face, kFaceTarget);
    SetFaces({0, kFaceTarget, 9, 0, 9, 12});
    layout.RebuildPairList();
    std::vector<TIntPoint> got = Pairs(layout);
    std::sort(got.begin(), got.end(), [](auto a, auto b) { return a.x < b.x; });
    EXPECT_EQ(got, (std::vector<TIntPoint>{{0, 3}, {2, 4}}));
    // Types 3 and 16 are never listed, yet two free ones are a removable pair.
    ASSERT_TRUE(LoadItems({"0;0;0;4;0", "0;0;4;4;0", "0;4;0;17;0", "0;4;4;17;0"}));
    layout.RebuildPairList();
    EXPECT_TRUE(layout.mPairs.empty());
    EXPECT_FALSE(layout.NextHint());
    // IsPairRemovable accepts two free tiles of the same type but not a type-3 tile with a type-16
    // tile.
    EXPECT_TRUE(layout.IsPairRemovable(0, 1));
    EXPECT_TRUE(layout.IsPairRemovable(2, 3));
    EXPECT_FALSE(layout.IsPairRemovable(0, 2));
}

// The move is built by hand: mCurrentMove is cleared, two removals with the third argument true
// add their records, and the move is pushed onto mUndoHistory.
TEST_F(LayoutFixture, UndoRestoresFacesPresenceGridAndCounts)
{
    ASSERT_TRUE(Load("pyramid.xml"));
    SetFaces({1, 2, 3, 4, 5, 6, 7, 7});
    const std::vector<bool> freeBefore = FreeFlags();
    layout.mCurrentMove.clear();
    layout.RemoveTile(6, kUndoPair, true, true);
    layout.RemoveTile(7, kUndoPair, true, true);
    layout.mUndoHistory.push_back(layout.mCurrentMove);
    // Removing top tiles 6 and 7 drops both counts from 8 to 6, and grid cell (1, 1, 1) reads -1.
    EXPECT_EQ(layout.mPresentCount, 6);
    EXPECT_EQ(layout.mPlayCount, 6);
    EXPECT_EQ(layout.GridAt(1, 1, 1), -1);
    // Faces change while the tiles are gone; undo brings the recorded ones back.
    layout.SetTileFace(6, 30);
    listener.Clear();
    layout.Undo();
    // Undo restores the tiles in record order, puts face 7 back into Tile(6) and its cell 3,
    // refills the grid cell, recounts present tiles, rebuilds the pair list to just (6, 7) and
    // pops the move.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"TileRestored 6", "TileRestored 7"}));
    EXPECT_TRUE(layout.IsPresent(6) && layout.IsPresent(7));
    EXPECT_EQ(layout.Tile(6).face, 7);
    EXPECT_EQ(layout.mCells[6][3].face, 7);
    EXPECT_EQ(layout.GridAt(1, 1, 1), 1);
    EXPECT_EQ(layout.mPresentCount, 8);
    EXPECT_EQ(FreeFlags(), freeBefore);
    EXPECT_EQ(Pairs(layout), (std::vector<TIntPoint>{{6, 7}}));
    EXPECT_TRUE(layout.mUndoHistory.empty());
    // Nothing more to undo: nothing happens and nothing is told.
    listener.Clear();
    layout.Undo();
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_EQ(layout.mPresentCount, 8);
}

// Tile 3 is removed as a glitter tile, then a second record of tile 3 with face 9 and one of tile
// 4 with face 2 are added by hand.
TEST_F(LayoutFixture, UndoOfATileRecordedTwiceRestoresItOnceAndSetsItsFaceTwice)
{
    ASSERT_TRUE(Load("bonus.xml"));
    SetFaces({0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4});
    // The glitter tile taken, then recorded again with another face.
    layout.mCurrentMove.clear();
    layout.RemoveTile(3, kUndoGlitter, true, true);
    layout.mCurrentMove.push_back(TUndoRecord{3, 9, kUndoPair});
    layout.mCurrentMove.push_back(TUndoRecord{4, 2, kUndoPair});
    layout.mUndoHistory.push_back(layout.mCurrentMove);
    listener.Clear();
    layout.Undo();
    // The glitter record adds BonusEnded 4 3 between the two restorations of tile 3; the later
    // record's face 9 is the one tile 3 keeps, and mCurrentMove still holds its three records
    // after the undo.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"TileRestored 3", "BonusEnded 4 3", "TileRestored 3",
                                                        "TileRestored 4"}));
    EXPECT_TRUE(layout.IsPresent(3));
    EXPECT_EQ(layout.Tile(3).face, 9);
    EXPECT_EQ(layout.Tile(4).face, 2);
    EXPECT_EQ(layout.mCurrentMove.size(), 3u);
}

// A framed run: two frame tiles, the run tiles between them, and optionally one run tile removed
// before the frames.
struct RunCase {
    const char* fixture;
    int frameA, frameB;
    std::vector<int> run;
    int missing; // a run tile taken away first, -1 for none
};

void PrintTo(const RunCase& c, std::ostream* os)
{
    *os << c.fixture << " frames " << c.frameA << "," << c.frameB << " missing " << c.missing;
}

class LayoutRunTest : public LayoutFixture, public ::testing::WithParamInterface<RunCase> {};

// The frames are set as selected and pointed tiles and removed as a pair. A whole run leaves with
// them: the listener hears PairRemoved, RunRemoved and PairDone, and one undo move holds both
// frames plus one record per run tile, 2 + 3 = 5 in run_h.xml, ending with kUndoRun. With a run
// tile missing, the rest of the run stays.
TEST_P(LayoutRunTest, FramesTakeTheirCompleteRunWithThem)
{
    const RunCase& c = GetParam();
    ASSERT_TRUE(Load(c.fixture));
    EXPECT_EQ(layout.Tile(c.frameA).face, kFaceFrame);
    EXPECT_EQ(layout.Tile(c.run[0]).face, kFaceRun);
    if (c.missing >= 0)
        layout.RemoveTile(c.missing, kUndoPair, false, true);
    ASSERT_TRUE(layout.IsPairRemovable(c.frameA, c.frameB));
    layout.mSelected = c.frameA;
    layout.mPointed = c.frameB;
    listener.Clear();
    layout.RemoveSelectedPair();
    for (int t : c.run)
        EXPECT_EQ(layout.IsPresent(t), c.missing >= 0 && t != c.missing) << t;
    if (c.missing < 0) {
        // These fixtures hold only frames and run, so nothing is left.
        EXPECT_EQ(layout.mPresentCount, 0);
        EXPECT_EQ(listener.calls, (std::vector<std::string>{"PairRemoved " + std::to_string(c.frameB), "RunRemoved",
                                                            "PairDone"}));
        ASSERT_EQ(layout.mUndoHistory.size(), 1u);
        ASSERT_EQ(layout.mUndoHistory[0].size(), 2 + c.run.size());
        EXPECT_EQ(layout.mUndoHistory[0].back().kind, kUndoRun);
        layout.Undo();
        EXPECT_EQ(layout.mPresentCount, int(2 + c.run.size()));
    } else {
        EXPECT_EQ(listener.calls, (std::vector<std::string>{"PairRemoved " + std::to_string(c.frameB), "PairDone"}));
    }
}

// The missing-tile cases also swap which frame is the selected one.
INSTANTIATE_TEST_SUITE_P(Runs, LayoutRunTest,
                         ::testing::Values(RunCase{"run_h.xml", 0, 4, {1, 2, 3}, -1},
                                           RunCase{"run_h.xml", 4, 0, {1, 2, 3}, 2},
                                           RunCase{"run_v.xml", 0, 3, {1, 2}, -1},
                                           RunCase{"run_v.xml", 3, 0, {1, 2}, 1}),
                         [](const ::testing::TestParamInfo<RunCase>& info) { return "Case" + std::to_string(info.index); });

// In targets.xml the level ends once both targets 0 and 3 are gone, while mPlayCount still counts
// the four ordinary tiles.
TEST_F(LayoutFixture, LevelCompleteByTargetsOrByPlayTiles)
{
    ASSERT_TRUE(Load("targets.xml"));
    EXPECT_FALSE(layout.IsLevelComplete());
    layout.RemoveTile(0, kUndoPair, false, true);
    EXPECT_FALSE(layout.IsLevelComplete());
    layout.RemoveTile(3, kUndoPair, false, true);
    EXPECT_TRUE(layout.IsLevelComplete());
    EXPECT_EQ(layout.mPlayCount, 4);
    // Without targets: complete once no tile of type 0, 6 or 16 is left.
    ASSERT_TRUE(LoadItems({"0;0;0;1;0", "0;0;4;1;0", "0;4;0;4;0", "0;4;4;17;0"}));
    EXPECT_EQ(layout.mPlayCount, 3);
    layout.RemoveTile(0, kUndoPair, false, true);
    layout.RemoveTile(1, kUndoPair, false, true);
    EXPECT_FALSE(layout.IsLevelComplete());
    layout.RemoveTile(3, kUndoPair, false, true);
    EXPECT_TRUE(layout.IsLevelComplete());
    EXPECT_EQ(layout.mPresentCount, 1);
}

// A layout never loaded, or one whose load failed, is not complete; the fresh one also reports no
// moves and gives no hint.
TEST_F(LayoutFixture, EmptyLayoutIsNotComplete)
{
    auto fresh = std::make_unique<Layout_t>();
    EXPECT_FALSE(fresh->IsLevelComplete());
    EXPECT_TRUE(fresh->HasNoMoves());
    fresh->RebuildPairList();
    EXPECT_FALSE(fresh->NextHint());
    EXPECT_FALSE(layout.LoadXmlLayout("user:no-such-layout.xml"));
    EXPECT_FALSE(layout.IsLevelComplete());
}

// bonus.xml holds four bonus tiles and eight ordinary ones, so 8 play tiles among 12 present;
// removing tiles 0 to 3 leaves no bonus tile. big144.xml gives top layer 4 and 144 play tiles.
TEST_F(LayoutFixture, CountsAndTopLayer)
{
    ASSERT_TRUE(Load("bonus.xml"));
    EXPECT_TRUE(layout.HasBonusTiles());
    EXPECT_EQ(layout.mPlayCount, 8);
    EXPECT_EQ(layout.mPresentCount, 12);
    EXPECT_EQ(layout.GetTopLayer(), 0);
    for (int t = 0; t < 4; ++t)
        layout.RemoveTile(t, kUndoPair, false, true);
    EXPECT_FALSE(layout.HasBonusTiles());
    ASSERT_TRUE(Load("big144.xml"));
    EXPECT_EQ(layout.GetTopLayer(), 4);
    EXPECT_EQ(layout.mPlayCount, 144);
}

// Pyramid tiles 0 to 2 and 3 to 5 are the two rows of layer 0 and tiles 6 and 7 lie on layer 1, so
// the order runs 2, 1, 0, then 5, 4, 3, then 7, 6; a removed tile drops out.
TEST_F(LayoutFixture, VanishOrderIsBottomUpRowByRowRightToLeft)
{
    ASSERT_TRUE(Load("pyramid.xml"));
    layout.CollectVanishOrder();
    EXPECT_EQ(layout.mVanishOrder, (std::vector<int>{2, 1, 0, 5, 4, 3, 7, 6}));
    layout.RemoveTile(1, kUndoPair, false, true);
    layout.CollectVanishOrder();
    EXPECT_EQ(layout.mVanishOrder, (std::vector<int>{2, 0, 5, 4, 3, 7, 6}));
}

// With tile 4 removed, layer 0 draws along diagonals from the right: 2, then 1 and 5, then 0 (4
// skipped), then 3, followed by Ring 0; layer 1 draws 7 and 6 and then Ring 1.
TEST_F(LayoutFixture, DrawGoesLayerByLayerAlongDiagonalsAndTellsTheListener)
{
    ASSERT_TRUE(Load("pyramid.xml"));
    layout.RemoveTile(4, kUndoPair, false, true);
    listener.Clear();
    layout.Draw();
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"TileEffects 2", "TileEffects 1", "TileEffects 5", "TileEffects 0",
                                        "TileEffects 3", "Ring 0", "TileEffects 7", "TileEffects 6", "Ring 1"}));
    // Removed tiles stay listed but are not drawn; a hidden layout draws nothing.
    EXPECT_EQ(layout.mDrawLists[0].size(), 6u);
    listener.Clear();
    // With mVisible false, Draw tells the listener nothing.
    layout.mVisible = false;
    layout.Draw();
    EXPECT_TRUE(listener.calls.empty());
}

// The overlay never marks the type-6 targets. In row4.xml middle tile 1 is blocked and greyed, but
// among three tiles of type 6 (item field 7) tile 1 is not free yet not greyed.
TEST_F(LayoutFixture, GreyOverlayMarksBlockedTilesButNeverTargets)
{
    ASSERT_TRUE(Load("targets.xml"));
    // 0 and 3 are targets; of the ordinary tiles 1, 2, 4, 5 all are free.
    for (int t = 0; t < layout.mTileCount; ++t)
        EXPECT_FALSE(layout.IsTileBlocked(layout.Tile(t), t)) << t;
    ASSERT_TRUE(Load("row4.xml"));
    EXPECT_FALSE(layout.IsTileBlocked(layout.Tile(0), 0));
    EXPECT_TRUE(layout.IsTileBlocked(layout.Tile(1), 1));
    ASSERT_TRUE(LoadItems({"0;0;0;7;0", "0;0;2;7;0", "0;0;4;7;0"}));
    EXPECT_FALSE(layout.IsTileFree(1));
    EXPECT_FALSE(layout.IsTileBlocked(layout.Tile(1), 1));
}

// A fade advances one step per Update whatever the time step: ten updates of 0.5 take state 1 to
// state 2 with alpha 0, Update returns true through the first nine, and mClock stays 0 until the
// fade ends, then gains 0.25. From state 0, ten updates bring alpha to 1.
TEST_F(LayoutFixture, FadeStepsPerUpdateAndTheClockRunsOnlyWhenStill)
{
    ASSERT_TRUE(Load("row4.xml"));
    layout.mFadeState = 1;
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(layout.Update(0.5f));
    EXPECT_EQ(layout.mFadeState, 1);
    layout.Update(0.5f);
    EXPECT_EQ(layout.mFadeState, 2);
    EXPECT_FLOAT_EQ(layout.mAlpha, 0.0f);
    EXPECT_FLOAT_EQ(layout.mClock, 0.0f);
    layout.Update(0.25f);
    EXPECT_FLOAT_EQ(layout.mClock, 0.25f);
    layout.mFadeState = 0;
    for (int i = 0; i < 10; ++i)
        layout.Update(0.5f);
    EXPECT_EQ(layout.mFadeState, 2);
    EXPECT_FLOAT_EQ(layout.mAlpha, 1.0f);
}

TEST_F(LayoutFixture, PositionTableAndTilePlacement)
{
    // Position(layer, row, col) gives a top-left corner: each column adds 24 and each row 31, each
    // layer shifts 6 right and 5 up, so (2, 3, 5) gives 212 + 5·24 + 2·6 and 85 + 3·31 − 2·5.
    // Layer 9, row 24, column 40 is past the grid and gives the zero point.
    EXPECT_EQ(Layout_t::Position(0, 0, 0), (TIntPoint{212, 85}));
    EXPECT_EQ(Layout_t::Position(2, 3, 5), (TIntPoint{212 + 120 + 12, 85 + 93 - 10}));
    EXPECT_EQ(Layout_t::Position(9, 24, 40), (TIntPoint{}));
    ASSERT_TRUE(Load("pyramid.xml"));
    // Tile 6 sits at layer 1, row 1, column 1; its stored x and y add 29 and 34, about half the 58
    // by 69 box, because its sprite is drawn centred.
    const LayoutCell& top = layout.Tile(6);
    EXPECT_FLOAT_EQ(top.x, 212 + 24 + 6 + 29);
    EXPECT_FLOAT_EQ(top.y, 85 + 31 - 5 + 34);
    ASSERT_NE(top.sprite, nullptr);
    EXPECT_TRUE(top.sprite->mCentered);
    // Each tile spans a two-by-two block of cells: tile 6's cell 3 lies at row 2, column 2, one
    // below and right of its own position, and its cell 1 carries index 6.
    EXPECT_EQ(layout.mCells[6][3].row, 2);
    EXPECT_EQ(layout.mCells[6][3].col, 2);
    EXPECT_EQ(layout.mCells[6][1].index, 6);
}

} // namespace
