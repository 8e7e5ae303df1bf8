// The shipped layouts of the modes with cells below the board, dealt under
// 100 seeds each with their shipped tile sets: every tile shows an ordinary
// face, the dealt pairs are of the mode's kind, the cells hold what the mode
// starts with, and the solver's clear share is printed (and held to a floor
// for the modes whose deal is built to clear).
#include <cstdio>

#include "game/layouts/LayoutBottomRemoveBuyOne.h"
#include "game/layouts/LayoutFindNumber.h"
#include "game/layouts/LayoutSolitare3.h"
#include "tests/game/layouts/CellModeSupport.h"

using namespace celltest;

namespace {

class CellModeLayoutsTest : public WithShipped<layouttest::LayoutFixture> {
protected:
    // Tallies of the 100 deals. With exactly 100 seeds each count reads directly as a percentage
    // in the printout. noMove is counted apart from the solver's three outcomes, so a deal can add
    // to both.
    struct Share {
        int solved = 0;
        int deadEnd = 0;
        int undecided = 0;
        int noMove = 0;
    };
    // Fails at the first tile whose face has no tile-set entry or whose entry type is not 0. The e
    // && check keeps a missing entry from being read.
    static void ExpectOrdinaryFaces(const Layout_t& layout, const std::string& what)
    {
        const TTileSet* set = TTileSetList::Instance()->Current();
        for (int s = 0; s < layout.mTileCount; ++s) {
            const TTileInfo* e = set->EntryOfFace(layout.Tile(s).face);
            ASSERT_TRUE(e && e->type == 0) << what << " tile " << s;
        }
    }
    // 100 seeded deals; check runs on each before the solver.
    template <typename Check>
    static Share Deals(Layout_t& layout, const std::string& name, size_t nodes, Check check)
    {
        Share share;
        for (uint32_t seed = 1; seed <= 100; ++seed) {
            // Seeding before each deal makes it reproducible, so the seed in a failure message can
            // be rerun alone.
            EngineSrand(seed);
            layout.Deal(true);
            // Taken on the fresh deal, before check and the solver run.
            share.noMove += layout.HasNoMoves() ? 1 : 0;
            check(int(seed));
            // A new solver for each deal, bounded by nodes. Undecided is tallied separately from
            // dead ends.
            TLayoutSolver solver(nodes);
            switch (solver.Solve(layout)) {
            case TSolveResult::Solved: ++share.solved; break;
            case TSolveResult::DeadEnd: ++share.deadEnd; break;
            case TSolveResult::Undecided: ++share.undecided; break;
            }
        }
        // The tiles column is the layout's mTileCount after the last deal.
        std::printf("[ share ] %-16s %3d tiles: cleared %d%%, dead end %d%%, undecided %d%%, no move at the deal %d%%\n",
                    name.c_str(), layout.mTileCount, share.solved, share.deadEnd, share.undecided, share.noMove);
        return share;
    }
};

// Floors apply here: no deal may start without a move, and at least 95 of 100 must clear.
TEST_F(CellModeLayoutsTest, FindNumber)
{
    UseShippedSet("numbers");
    for (const char* name : {"numbers_ladder", "numbers_diamond", "numbers_wings"}) {
        LayoutFindNumber_t mode;
        ASSERT_TRUE(LoadShippedLayout(mode, name)) << name;
        const TTileSet* set = TTileSetList::Instance()->Current();
        // The check needs the masts of each dealt pair to sum to 10 (for example 3 and 7). It also
        // needs a positive target and every listed pair to be removable.
        const Share share = Deals(mode, name, 20000, [&](int seed) {
            ExpectOrdinaryFaces(mode, name);
            for (const auto& pass : mode.mDealPasses)
                for (const TIntPoint& p : pass.pairs)
                    ASSERT_EQ(set->EntryOfFace(mode.Tile(p.x).face)->mast + set->EntryOfFace(mode.Tile(p.y).face)->mast,
                              10)
                        << name << " seed " << seed;
            ASSERT_GE(mode.Target(), 1) << name << " seed " << seed;
            for (const auto& entry : mode.mPairs)
                ASSERT_TRUE(mode.IsPairRemovable(entry[0].x, entry[0].y)) << name << " seed " << seed;
        });
        EXPECT_EQ(share.noMove, 0) << name;
        EXPECT_GE(share.solved, 95) << name;
    }
}

// Uses a budget ten times larger than the other modes, 200000 nodes against 20000.
TEST_F(CellModeLayoutsTest, Solitaire)
{
    UseShippedSet("cards");
    for (const char* name : {"solitaire_arch", "solitaire_steps", "solitaire_twin"}) {
        LayoutSolitare3_t mode;
        ASSERT_TRUE(LoadShippedLayout(mode, name)) << name;
        const Share share = Deals(mode, name, 200000, [&](int seed) {
            ExpectOrdinaryFaces(mode, name);
            for (const auto& pass : mode.mDealPasses)
                for (const TIntPoint& p : pass.pairs)
                    ASSERT_EQ(mode.Tile(p.x).face, mode.Tile(p.y).face) << name << " seed " << seed;
            for (const auto& entry : mode.mPairs)
                ASSERT_TRUE(mode.IsPairRemovable(entry[0].x, entry[0].y)) << name << " seed " << seed;
            // The four cells start with faces 13, 26, 39 and 52: for i = 0 that is 13 * 1, and for
            // i = 3 it is 13 * 4.
            for (int i = 0; i < 4; ++i)
                ASSERT_EQ(mode.mExtraCells[size_t(i)].face, 13 * (i + 1)) << name << " seed " << seed;
        });
        EXPECT_EQ(share.noMove, 0) << name;
        EXPECT_GE(share.solved, 95) << name;
    }
}

// Each layout is dealt under both sets, so six shares are printed, named like picture_fan/ivory.
TEST_F(CellModeLayoutsTest, AllByPicture)
{
    for (const char* set : {"ivory", "jade"}) {
        UseShippedSet(set);
        for (const char* name : {"picture_fan", "picture_cross", "picture_rings"}) {
            LayoutBottomRemoveBuyOne_t mode;
            ASSERT_TRUE(LoadShippedLayout(mode, name)) << name;
            // The returned share is discarded: this mode gets no clear floor, only the per-deal
            // checks and the printed share.
            Deals(mode, std::string(name) + "/" + set, 20000, [&](int seed) {
                ExpectOrdinaryFaces(mode, name);
                // A picture must be shown after every deal, and each listed pair's first tile must
                // fit it.
                ASSERT_NE(mode.mExtraCells[0].face, -1) << name << " seed " << seed;
                for (const auto& entry : mode.mPairs)
                    ASSERT_TRUE(mode.FitsShownPicture(entry[0].x)) << name << " seed " << seed;
            });
        }
    }
}

} // namespace
