// All by picture: the equal-face rule, only pairs of the shown picture go,
// the series bonus within seven seconds, the picture moving on when its free
// pairs are used up, the list of single tiles, undo and the deal, which pairs
// every face so the board clears picture by picture.
#include <map>

#include "game/layouts/LayoutBottomRemoveBuyOne.h"
#include "game/layouts/LayoutSolver.h"
#include "tests/game/layouts/CellModeSupport.h"

using namespace celltest;
using namespace layouttest;

namespace {

using Strings = std::vector<std::string>;

class AllByPictureTest : public CellModeFixture<LayoutBottomRemoveBuyOne_t> {
protected:
    // Shows face in the cell as a fresh picture.
    void Show(int face)
    {
        mode.InitExtraCells();
        mode.mExtraCells[0].face = face;
        mode.mExtraCells[0].pairCount = mode.CountFreeMatches(face);
        mode.mExtraCells[0].holdTime = LayoutBottomRemoveBuyOne_t::kShownHold;
        mode.RebuildPairList();
        cells.Clear();
    }
    bool Pair(int a, int b)
    {
        ClickMode(a);
        return ClickMode(b) && !mode.IsPresent(a) && !mode.IsPresent(b);
    }
    int Shown() const { return mode.mExtraCells[0].face; }
};

TEST_F(AllByPictureTest, OneCellOfAFiveCellPanel)
{
    ASSERT_EQ(mode.mExtraCells.size(), 1u);
    EXPECT_EQ(mode.mExtraCellSlots, 5);
    EXPECT_EQ(mode.mExtraCells[0].sprite->mX, 632.0f);
    EXPECT_EQ(mode.mExtraCells[0].sprite->mY, 725.0f);
}

TEST_F(AllByPictureTest, EqualFacesPairAndTheGroupRuleIsOff)
{
    struct Case {
        int a, b;
        bool match;
    };
    const Case cases[] = {
        {5, 5, true}, {5, 6, false}, {28, 29, false}, {36, 36, true},
        {kFaceRemover, kFaceGlitter, true}, // entries from 44 on all match
        {kFaceSwap, kFaceRemover, false},   // entry 42 only itself
        {kFaceSwap, kFaceSwap, true},       {0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mode.CanMatch(c.a, c.b, true), c.match) << c.a << " " << c.b;
}

TEST_F(AllByPictureTest, OnlyPairsOfTheShownPictureGo)
{
    ASSERT_TRUE(LoadFreeRow(4));
    SetModeFaces({5, 5, 7, 7});
    Show(5);
    ClickMode(2);
    ClickMode(3);
    EXPECT_TRUE(mode.IsPresent(2) && mode.IsPresent(3));
    EXPECT_FALSE(mode.IsPairRemovable(2, 3));
    mode.mSelected = -1;
    EXPECT_TRUE(Pair(0, 1));
    // The picture is used up: the cell moves on to the other free pair.
    EXPECT_EQ(Shown(), 7);
    EXPECT_TRUE(Pair(2, 3));
    EXPECT_EQ(Shown(), -1);
    EXPECT_TRUE(mode.IsLevelComplete());
}

TEST_F(AllByPictureTest, SeriesWithinSevenSecondsEarnTheBonus)
{
    struct Case {
        const char* what;
        int pairs;            // pairs of the picture on the board, all free
        std::vector<float> waits; // seconds before each pair after the first
        Strings reports;
    };
    const std::vector<Case> cases = {
        {"second within 7 s", 3, {6.9f, 1.0f},
         {"CellPairTaken 0", "CellBonusPair 0", "CellBonusPair 0", "CellCleared 0"}},
        {"second after 7 s counts as a first", 3, {7.1f, 1.0f},
         {"CellPairTaken 0", "CellCleared 0", "CellPairTaken 0", "CellCleared 0"}},
        {"the series ran out before the last pair", 2, {10.0f},
         {"CellPairTaken 0", "CellCleared 0", "CellCleared 0"}},
        // Shown with two free matches: its last pair earns the bonus even as
        // the first of its series.
        {"a picture's only pair", 1, {}, {"CellBonusPair 0", "CellCleared 0"}},
        {"the last pair of a picture shown with two pairs, in time", 2, {1.0f},
         {"CellPairTaken 0", "CellBonusPair 0", "CellCleared 0"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(LoadFreeRow(2 * c.pairs + 2));
        std::vector<int> faces(size_t(2 * c.pairs), 5);
        faces.push_back(9);
        faces.push_back(9);
        SetModeFaces(faces);
        Show(5);
        for (int k = 0; k < c.pairs; ++k) {
            if (k > 0)
                mode.UpdateExtraCells(c.waits[size_t(k - 1)]);
            ASSERT_TRUE(Pair(2 * k, 2 * k + 1)) << c.what;
        }
        EXPECT_EQ(cells.Only("Cell"), c.reports) << c.what;
        EXPECT_EQ(Shown(), 9) << c.what;
    }
}

TEST_F(AllByPictureTest, TheSeriesClockStandsWhileTheTilesFadeOrShuffle)
{
    ASSERT_TRUE(LoadFreeRow(6));
    SetModeFaces({5, 5, 5, 5, 9, 9});
    Show(5);
    ASSERT_TRUE(Pair(0, 1));
    mode.mFadeState = 1;
    mode.UpdateExtraCells(8.0f);
    mode.mFadeState = 2;
    mode.mShuffleMode = 1;
    mode.UpdateExtraCells(8.0f);
    mode.mShuffleMode = 0;
    EXPECT_FLOAT_EQ(mode.mExtraCells[0].holdTime, 7.0f);
    ASSERT_TRUE(Pair(2, 3));
    EXPECT_EQ(cells.Only("CellBonusPair"), Strings{"CellBonusPair 0"});
}

TEST_F(AllByPictureTest, ThePictureIsOneWithAFreePairWhileThereIsOne)
{
    // Tile 1 lies on tile 0; tiles 1..4 are free. The 5s: one free, one
    // covered; the 7s: both free.
    ASSERT_TRUE(LoadModeItems({"0;0;0;1;0", "1;0;0;1;0", "0;0;6;1;0", "0;0;10;1;0", "0;0;14;1;0"}, 2));
    SetModeFaces({5, 7, 5, 7, 3});
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        EngineSrand(seed);
        mode.InitExtraCells();
        mode.FillExtraCells();
        ASSERT_EQ(Shown(), 7) << seed;
    }
    // A picture without a free pair gives way at once.
    Show(5);
    EXPECT_EQ(Shown(), 7);
    ASSERT_EQ(mode.mPairs.size(), 2u);
    // The hint names single tiles.
    ASSERT_TRUE(mode.NextHint());
    ASSERT_EQ(mode.GetCurrentHint().size(), 1u);
    EXPECT_EQ(mode.GetCurrentHint()[0].y, -1);

    ASSERT_TRUE(Pair(1, 3));
    EXPECT_EQ(Shown(), 5); // the covered 5 is free now
    ASSERT_TRUE(Pair(0, 2));
    // One tile left and no pair: a dead end, reported as such.
    EXPECT_EQ(Shown(), 3);
    EXPECT_TRUE(mode.HasNoMoves());
    EXPECT_FALSE(mode.IsLevelComplete());

    // Undo brings back the tiles and the pictures of each step.
    mode.Undo();
    EXPECT_EQ(Shown(), 5);
    EXPECT_TRUE(mode.IsPresent(0) && mode.IsPresent(2));
    mode.Undo();
    EXPECT_EQ(Shown(), 7);
    EXPECT_EQ(mode.mPairs.size(), 2u);
}

TEST_F(AllByPictureTest, NoDeadEndWhileAnyFreePairIsLeft)
{
    ASSERT_TRUE(LoadFreeRow(5));
    SetModeFaces({5, 6, 6, 8, 9});
    Show(5);
    EXPECT_EQ(Shown(), 6);
    EXPECT_FALSE(mode.HasNoMoves());
    SetModeFaces({5, 6, 7, 8, 9});
    Show(5);
    EXPECT_EQ(Shown(), 5); // nothing better to show
    EXPECT_TRUE(mode.HasNoMoves());
}

TEST_F(AllByPictureTest, ThePlainDealShowsAFreePicture)
{
    ASSERT_TRUE(LoadMode("modewall.xml"));
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        EngineSrand(seed);
        cells.Clear();
        mode.Deal(true);
        for (int s = 0; s < mode.mTileCount; ++s)
            ASSERT_TRUE(mode.Tile(s).face >= 1 && mode.Tile(s).face <= 42) << seed;
        EXPECT_EQ(cells.Only("CellCleared"), Strings{"CellCleared 0"});
        ASSERT_NE(Shown(), -1) << seed;
        EXPECT_EQ(mode.mExtraCells[0].holdTime, LayoutBottomRemoveBuyOne_t::kShownHold);
        if (!mode.HasNoMoves()) {
            EXPECT_GE(mode.CountFreeMatches(Shown()), 2) << seed;
        }
        for (const auto& entry : mode.mPairs)
            ASSERT_TRUE(mode.FitsShownPicture(entry[0].x));
    }
}

TEST_F(AllByPictureTest, TheDealPairsEveryFaceAndTheBoardClearsPictureByPicture)
{
    // Only equal faces pair here, and the deck holds the flowers and seasons
    // once each: a deal that drew faces at random left faces without partner.
    ASSERT_TRUE(LoadMode("modewall.xml"));
    TLayoutSolver solver;
    int cleared = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        EngineSrand(seed);
        mode.Deal(true);
        std::map<int, int> faces;
        for (int s = 0; s < mode.mTileCount; ++s)
            ++faces[mode.Tile(s).face];
        for (const auto& [face, n] : faces)
            ASSERT_EQ(n % 2, 0) << "face " << face << " seed " << seed;
        cleared += solver.Solve(mode) == TSolveResult::Solved ? 1 : 0;
        // The solver leaves the dealt board and its picture as they were.
        ASSERT_GE(mode.CountFreeMatches(Shown()), 2) << seed;
    }
    EXPECT_GE(cleared, 38);
}

} // namespace
