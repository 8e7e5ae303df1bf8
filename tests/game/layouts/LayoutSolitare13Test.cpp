// Solitaire 13: cards pair when their ranks add up to 14 within a suit; the
// paired-faces deal over a card set, and play to the end.
#include <sstream>

#include "game/layouts/LayoutSolitare13.h"
#include "tests/game/layouts/LayoutModeSupport.h"

using namespace layouttest;

namespace {

class Solitare13Test : public ModeFixture<LayoutSolitare13_t> {
protected:
    void SetUp() override
    {
        ModeFixture::SetUp();
        // Two suits of 14 cards, complementary ranks next to each other:
        // faces 1..14 suit 1, 15..28 suit 2.
        std::ostringstream set;
        set << "<tileset>\n";
        for (int mast = 1; mast <= 2; ++mast)
            for (int g = 1; g <= 7; ++g)
                set << "<tile group=\"" << g << "\" mast=\"" << mast << "\"/>\n<tile group=\"" << 14 - g
                    << "\" mast=\"" << mast << "\"/>\n";
        set << "<tile group=\"0\" type=\"1\"/>\n</tileset>\n";
        WriteUserFile("cards.xml", set.str());
        WriteUserFile("cardsets.xml", "<sets><tileset path=\"user:cards.xml\" name=\"cards\"/></sets>");
        TTileSetList::Destroy();
        TTileSetList::Instance()->Load("user:cardsets.xml");
        TTileSetList::Instance()->Select(0);
    }
};

TEST_F(Solitare13Test, RanksAddingToFourteenWithinASuitPair)
{
    // Face 2k - 1 has rank k, face 2k rank 14 - k; suit 2 from face 15.
    struct Case {
        int a, b;
        bool match;
    };
    const Case cases[] = {
        {1, 2, true},   // 1 + 13, same suit
        {1, 16, false}, // 1 + 13, other suit
        {11, 13, false}, // 6 + 7
        {13, 14, true}, // two 7s of a suit
        {13, 13, true}, // one face with itself: rank 7
        {13, 27, false}, // 7s of different suits
        {1, 1, false},
        {3, 4, true},
        {29, 29, false}, // a typed entry of rank 0
        {0, 2, false},
    };
    ASSERT_TRUE(LoadModeItems({"0;0;0;1;0", "0;0;4;1;0"}));
    for (const Case& c : cases) {
        EXPECT_EQ(mode.CanMatch(c.a, c.b, true), c.match) << c.a << " " << c.b;
        if (c.a != 0 && c.b != 0) {
            SetModeFaces({c.a, c.b});
            EXPECT_EQ(mode.CanMatch(0, 1, false), c.match) << c.a << " " << c.b;
        }
    }
}

TEST_F(Solitare13Test, DealtPairsAreComplementaryAndTheSolverClearsNearlyAll)
{
    ASSERT_TRUE(LoadMode("modewall.xml"));
    const int solved = SolvedDeals(100, [&](int seed) {
        for (int s = 0; s < mode.mTileCount; ++s)
            ASSERT_TRUE(mode.Tile(s).face >= 1 && mode.Tile(s).face <= 28) << seed;
        for (const auto& pass : mode.mDealPasses)
            for (const TIntPoint& p : pass.pairs) {
                ASSERT_EQ(mode.Tile(p.x).face % 2, 1);
                ASSERT_EQ(mode.Tile(p.y).face, mode.Tile(p.x).face + 1);
                ASSERT_TRUE(mode.CanMatch(p.x, p.y, false));
            }
    });
    EXPECT_GE(solved, 95);
}

TEST_F(Solitare13Test, PlayedToTheEndByClicks)
{
    ASSERT_TRUE(LoadMode("modewall.xml"));
    EngineSrand(3);
    mode.Deal(true);
    TLayoutSolver solver;
    ASSERT_EQ(solver.Solve(mode), TSolveResult::Solved);
    EXPECT_TRUE(PlaySolution(solver.Solution()));
    EXPECT_EQ(mode.mPlayCount, 0);
}

} // namespace

namespace {

TEST_F(Solitare13Test, AShuffleLeavesABoardTheSolverClears)
{
    // A card on another and two beside them: a deal that sets the upper card
    // aside gives the stacked cards complementary faces, which no play takes.
    ASSERT_TRUE(LoadModeItems({"0;0;0;1;0", "1;0;0;1;0", "0;0;4;1;0", "0;0;8;1;0"}, 2));
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        EngineSrand(seed);
        mode.StartShuffleEffects();
        for (int i = 0; i < 40 && mode.mShuffleMode != 0; ++i)
            mode.Update(0.1f);
        TLayoutSolver solver;
        EXPECT_EQ(solver.Solve(mode), TSolveResult::Solved) << "seed " << seed;
    }
}

} // namespace
