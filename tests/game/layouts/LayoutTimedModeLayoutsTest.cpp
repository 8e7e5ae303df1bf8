// The shipped layouts of the timed modes, the balance and crossed lines,
// dealt under 100 seeds each (crossed lines 20, bottom memory 10) with the tile set the mode plays with: every
// tile shows an ordinary face, and the solver clears the share given below
// (printed for the record).
#include <cstdio>
#include <functional>
#include <set>

#include "game/layouts/LayoutBalanceRedBlue.h"
#include "game/layouts/LayoutBottomPairsMemory.h"
#include "game/layouts/LayoutCrossedLines.h"
#include "game/layouts/LayoutSolver.h"
#include "game/layouts/LayoutTimed.h"
#include "tests/game/layouts/LayoutTestSupport.h"
#include "tests/game/layouts/ShippedData.h"

using namespace layouttest;

namespace {

class TimedModeLayoutsTest : public LayoutFixture {
protected:
    // Clear share in percent of 100 deals of the layout.
    static int ClearShare(Layout_t& layout, const std::string& name, const std::function<void(int)>& check,
                          int deals = 100, size_t nodeLimit = 200000)
    {
        EXPECT_TRUE(shipped::LoadLayout(layout, name)) << name;
        int solved = 0;
        int undecided = 0;
        for (int seed = 1; seed <= deals; ++seed) {
            EngineSrand(uint32_t(seed));
            layout.Deal(true);
            const TTileSet* set = TTileSetList::Instance()->Current();
            for (int s = 0; s < layout.mTileCount; ++s) {
                const TTileInfo* e = set->EntryOfFace(layout.Tile(s).face);
                EXPECT_TRUE(e && e->type == 0) << name << " seed " << seed << " tile " << s;
            }
            check(seed);
            TLayoutSolver solver(nodeLimit);
            const TSolveResult result = solver.Solve(layout);
            solved += result == TSolveResult::Solved ? 1 : 0;
            undecided += result == TSolveResult::Undecided ? 1 : 0;
        }
        std::printf("[ share    ] %s: %d of %d deals cleared, %d undecided\n", name.c_str(), solved, deals,
                    undecided);
        return solved * 100 / deals;
    }
};

TEST_F(TimedModeLayoutsTest, OneMinute)
{
    shipped::UseSet("ivory");
    for (const char* name : {"minute_dash", "minute_steps", "minute_wings"}) {
        LayoutOneMinute_t mode;
        EXPECT_GE(ClearShare(mode, name, [](int) {}), 90) << name;
    }
}

TEST_F(TimedModeLayoutsTest, TenSecondShuffle)
{
    shipped::UseSet("jade");
    for (const char* name : {"shuffle_fan", "shuffle_ring", "shuffle_tower"}) {
        Layout10SecShuffle_t mode;
        EXPECT_GE(ClearShare(mode, name, [](int) {}), 90) << name;
    }
}

TEST_F(TimedModeLayoutsTest, Balance)
{
    shipped::UseSet("redblue");
    for (const char* name : {"balance_scales", "balance_beam", "balance_pillars"}) {
        LayoutBalanceRedBlue_t mode;
        // Red and blue pairs in equal numbers, as the deal gives them by turns.
        EXPECT_GE(ClearShare(mode, name,
                             [&](int seed) {
                                 int sum = 0;
                                 for (int s = 0; s < mode.mTileCount; ++s)
                                     sum += mode.MastOfFace(mode.Tile(s).face);
                                 EXPECT_LE(std::abs(sum), 2) << name << " seed " << seed;
                             }),
                  90)
            << name;
    }
}

TEST_F(TimedModeLayoutsTest, CrossedLines)
{
    shipped::UseSet("ivory");
    for (const char* name : {"cross_diamond", "cross_fan", "cross_grand"}) {
        LayoutCrossedLines_t mode;
        // Fewer deals, and a move budget: a move of four tiles branches widely.
        const int share = ClearShare(
            mode, name, [&](int seed) { EXPECT_FALSE(mode.mPairs.empty()) << name << " " << seed; }, 20, 20000);
        EXPECT_GE(share, 95) << name;
    }
}

TEST_F(TimedModeLayoutsTest, BottomMemory)
{
    shipped::UseSet("jade");
    for (const char* name : {"memory_hall", "memory_gates", "memory_terrace"}) {
        LayoutBottomPairsMemory_t mode;
        // Ten deals with a move budget: the cells' faces widen the search.
        // The cells always show faces of the board, each once.
        EXPECT_GE(ClearShare(mode, name,
                             [&](int seed) {
                                 std::set<int> shown;
                                 for (const LayoutCell& c : mode.mExtraCells) {
                                     if (c.face != -1) {
                                         EXPECT_TRUE(shown.insert(c.face).second) << name << " " << seed;
                                     }
                                 }
                             },
                             10, 20000),
                  90)
            << name;
    }
}

} // namespace
