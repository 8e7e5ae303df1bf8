// What the tiles' shape alone says of a dead end, whatever faces they show:
// a shape that cannot leave two free tiles at a time is beyond any shuffle.
#include <string>
#include <vector>

#include "game/layouts/LayoutOneCollLogic.h"
#include "tests/game/layouts/LayoutModeSupport.h"

using namespace layouttest;

namespace {

using ShapeTest = ModeFixture<LayoutOneCollLogic_t>;

std::vector<int> Grid(const Layout_t& layout)
{
    return std::vector<int>(&layout.mGrid[0][0][0], &layout.mGrid[0][0][0] + sizeof layout.mGrid / sizeof(int));
}

TEST_F(ShapeTest, AShapeThatCannotLeaveTwoFreeTilesAtATimeIsBeyondAnyShuffle)
{
    struct Case {
        const char* name;
        std::vector<std::string> items; // "layer;row;col;type+1;key"
        bool beyond;
    };
    const Case cases[] = {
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
    for (const Case& c : cases) {
        ASSERT_TRUE(LoadItems(c.items, 3)) << c.name;
        const std::vector<int> grid = Grid(layout);
        EXPECT_EQ(layout.NoShuffleCanClear(), c.beyond) << c.name;
        // The search leaves the board as it was.
        EXPECT_EQ(Grid(layout), grid) << c.name;
        for (int t = 0; t < layout.mTileCount; ++t)
            EXPECT_TRUE(layout.IsPresent(t)) << c.name;
    }
    // A pair that takes its whole layer is not judged by the shape.
    ASSERT_TRUE(LoadModeItems({"0;0;0;1;0", "1;0;0;1;0"}, 2));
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
