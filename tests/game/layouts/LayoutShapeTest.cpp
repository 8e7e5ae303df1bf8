// What the tiles' shape alone says of a dead end, whatever faces they show:
// a shape that cannot leave by the mode's moves is beyond any shuffle.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/layouts/GameModes.h"
#include "game/layouts/LayoutOneCollLogic.h"
#include "tests/game/layouts/LayoutModeSupport.h"
#include "tests/game/layouts/ShippedData.h"

using namespace layouttest;

namespace {

using ShapeTest = ModeFixture<LayoutOneCollLogic_t>;

std::vector<int> Grid(const Layout_t& layout)
{
    return std::vector<int>(&layout.mGrid[0][0][0], &layout.mGrid[0][0][0] + sizeof layout.mGrid / sizeof(int));
}

struct ShapeCase {
    const char* name;
    std::vector<std::string> items; // "layer;row;col;type+1;key"
    bool beyond;
};

const ShapeCase kShapes[] = {
    {"two stacked", {"0;0;0;1;0", "1;0;0;1;0"}, true},
    {"a stack beside two", {"0;0;0;1;0", "1;0;0;1;0", "0;0;4;1;0", "0;0;8;1;0"}, false},
    {"three stacked beside one", {"0;0;0;1;0", "1;0;0;1;0", "2;0;0;1;0", "0;0;4;1;0"}, true},
    {"two stacks of two", {"0;0;0;1;0", "1;0;0;1;0", "0;0;4;1;0", "1;0;4;1;0"}, false},
    {"an odd count", {"0;0;0;1;0", "0;0;4;1;0", "0;0;8;1;0"}, true},
    // The upper two first, then the row from its ends.
    {"a row of four under two", {"0;0;0;1;0", "0;0;2;1;0", "0;0;4;1;0", "0;0;6;1;0", "1;0;2;1;0", "1;0;6;1;0"},
     false},
    // A typed tile leaves by rules of its own: no verdict.
    {"two stacked beside a bonus tile", {"0;0;0;1;0", "1;0;0;1;0", "0;0;4;6;0"}, false},
};

bool LoadItemsInto(Layout_t& target, const std::vector<std::string>& items, int layers)
{
    std::ostringstream out;
    out << "[info]\nLAYOUTNAME=inline\nITEMSCOUNT=" << items.size() << "\nLAYERCOUNT=" << layers
        << "\nROWCOUNT=24\nCOLCOUNT=40\n";
    for (size_t i = 0; i < items.size(); ++i)
        out << i << "=" << items[i] << "\n";
    return target.LoadIniLayout(shipped::WriteUserFile("inline.ini", out.str()));
}

// Every mode but one pair per layer takes two free tiles a move, whatever
// its pair rule or its cells allow, so each judges a shape as the plain
// layout does.
TEST_F(ShapeTest, AShapeThatCannotLeaveTwoFreeTilesAtATimeIsBeyondAnyShuffleInEveryModeOfPairs)
{
    for (int m = 0; m < GameModeCount(); ++m) {
        const TGameModeRow& row = GameModeRows()[m];
        if (row.code == kModeLogicOnePair)
            continue;
        std::unique_ptr<Layout_t> layout = row.makeLayout();
        for (const ShapeCase& c : kShapes) {
            ASSERT_TRUE(LoadItemsInto(*layout, c.items, 3)) << row.name << ": " << c.name;
            const std::vector<int> grid = Grid(*layout);
            EXPECT_EQ(layout->NoShuffleCanClear(), c.beyond) << row.name << ": " << c.name;
            // The search leaves the board as it was.
            EXPECT_EQ(Grid(*layout), grid) << row.name << ": " << c.name;
            for (int t = 0; t < layout->mTileCount; ++t)
                EXPECT_TRUE(layout->IsPresent(t)) << row.name << ": " << c.name;
        }
    }
}

// A pair takes its whole layer, and any deal gives every layer a pair: only
// a layer short of two tiles is beyond a shuffle.
TEST_F(ShapeTest, OnePairPerLayerIsBeyondAnyShuffleOnlyWithALayerShortOfAPair)
{
    // A layer of one tile is refused as the level is read.
    ASSERT_TRUE(LoadModeItems({"0;0;0;1;0", "1;0;0;1;0"}, 2));
    EXPECT_EQ(mode.mTileCount, 0);
    EXPECT_FALSE(mode.NoShuffleCanClear());

    ASSERT_TRUE(LoadModeItems({"0;0;0;1;0", "0;0;4;1;0", "1;0;0;1;0", "1;0;4;1;0", "1;0;8;1;0"}, 2));
    mode.Deal(true);
    // Faces with no pair in either layer: a shuffle mends them.
    SetModeFaces({1, 3, 1, 3, 5});
    mode.RebuildPairList();
    EXPECT_TRUE(mode.HasNoMoves());
    EXPECT_FALSE(mode.NoShuffleCanClear());
    // A lower layer left with a single tile has no pair to give.
    mode.RemoveTile(1, 0, false, true);
    EXPECT_TRUE(mode.NoShuffleCanClear());
    // Once every layer is gone there is nothing to judge.
    mode.mCurrentLayer = -1;
    EXPECT_FALSE(mode.NoShuffleCanClear());
}

TEST_F(ShapeTest, EveryDealProvedDeadIsBeyondAnyShuffleUntilATileMoves)
{
    // The shape gives no verdict with a bonus tile on the board, but every
    // deal gives the stacked two one face.
    ASSERT_TRUE(LoadItems({"0;0;0;1;0", "1;0;0;1;0", "0;0;4;6;0"}, 2));
    EXPECT_FALSE(layout.NoShuffleCanClear());
    layout.DealClearable();
    EXPECT_TRUE(layout.NoShuffleCanClear());
    // Tiles counted again (a move, an undo) forget it.
    layout.Recount();
    EXPECT_FALSE(layout.NoShuffleCanClear());
}

} // namespace
