// Solitaire: the foundation rule (one rank below, a king on an ace), cards
// going onto every foundation of their suit and back with undo, the card one
// rank lower, and the deal descending from the foundations, with the shipped
// card set (faces 1-13 spades, 14-26 hearts, 27-39 diamonds, 40-52 clubs).
#include "game/layouts/LayoutSolitare3.h"
#include "tests/game/layouts/CellModeSupport.h"

using namespace celltest;

namespace {

constexpr int kTarget = 58; // the type-6 entry after the cards

class Solitare3Test : public CellModeFixture<LayoutSolitare3_t> {
protected:
    void SetUp() override
    {
        CellModeFixture::SetUp();
        UseShippedSet("cards");
    }
    void SetFoundations(std::vector<int> faces)
    {
        for (size_t i = 0; i < faces.size(); ++i)
            mode.mExtraCells[i].face = faces[i];
    }
    std::vector<int> Foundations() const
    {
        std::vector<int> out;
        for (const LayoutCell& c : mode.mExtraCells)
            out.push_back(c.face);
        return out;
    }
    static int Card(int suit, int rank) { return 13 * suit + rank; }
};

TEST_F(Solitare3Test, FourFoundationsInTheirRow)
{
    ASSERT_EQ(mode.mExtraCells.size(), 4u);
    EXPECT_EQ(mode.mExtraCellSlots, 4);
    const float xs[] = {654, 729, 804, 879};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(mode.mExtraCells[size_t(i)].face, -1);
        EXPECT_EQ(mode.mExtraCells[size_t(i)].sprite->mX, xs[i]);
        EXPECT_EQ(mode.mExtraCells[size_t(i)].sprite->mY, 725.0f);
    }
    ASSERT_EQ(TTileSetList::Instance()->Current()->Entry(kTarget - 1)->type, 6);
}

TEST_F(Solitare3Test, IdenticalCardsOneRankBelowTheirFoundationPair)
{
    const std::vector<int> kings = {13, 26, 39, 52};
    const std::vector<int> aces = {1, 14, 27, 40};
    const std::vector<int> none = {-1, -1, -1, -1};
    struct Case {
        int a, b;
        std::vector<int> foundations;
        bool pairs;
    };
    const std::vector<Case> cases = {
        {Card(0, 12), Card(0, 12), kings, true},   // queen on king
        {Card(1, 12), Card(1, 12), kings, true},
        {Card(0, 11), Card(0, 11), kings, false},  // two ranks below
        {Card(0, 12), Card(1, 12), kings, false},  // not the same card
        {Card(0, 13), Card(0, 13), kings, false},  // a king on a king
        {Card(0, 13), Card(0, 13), aces, true},    // a king on an ace
        {Card(2, 13), Card(2, 13), aces, true},
        {Card(0, 12), Card(0, 12), aces, false},
        {Card(3, 5), Card(3, 5), {13, 26, 39, Card(3, 6)}, true},
        {Card(3, 5), Card(3, 5), {Card(0, 6), 26, 39, 52}, false}, // a 6 of another suit
        {Card(0, 4), Card(0, 4), none, true},      // no foundation yet: any identical cards
        {Card(0, 4), Card(0, 5), none, false},
        {kTarget, kTarget, kings, true},
        {kTarget, Card(0, 12), kings, false},
        {Card(0, 12), kTarget, kings, false},
    };
    ASSERT_TRUE(LoadFreeRow(2));
    for (const Case& c : cases) {
        SetModeFaces({c.a, c.b});
        SetFoundations(c.foundations);
        EXPECT_EQ(mode.PairFitsFoundation(0, 1), c.pairs) << c.a << " " << c.b << " on " << c.foundations[0];
        EXPECT_EQ(mode.IsPairRemovable(0, 1), c.pairs) << c.a << " " << c.b;
    }
    EXPECT_TRUE(mode.CanMatch(Card(1, 3), Card(1, 3), true));
    EXPECT_FALSE(mode.CanMatch(Card(1, 3), Card(2, 3), true));
}

TEST_F(Solitare3Test, TheCardOneRankLower)
{
    struct Case {
        int start, suitBits, card;
    };
    const Case cases[] = {
        {12, 1, 12},   // below the king of spades
        {25, 2, 25},   // below the king of hearts
        {0, 1, 13},    // below the ace of spades: its king
        {13, 2, 26},   // below the ace of hearts: its king
        {26, 4, 39},
        {39, 8, 52},
        {5, 8, 44},    // the 5 of clubs, from the spades' 5
        {53, 1, 1},    // past the last card: round to the first
    };
    for (const Case& c : cases)
        for (uint32_t seed = 1; seed <= 5; ++seed) {
            EngineSrand(seed);
            EXPECT_EQ(mode.NextLowerCard(c.start, c.suitBits), c.card) << c.start << " " << c.suitBits;
        }
    // A suit bit no card carries still gives a card.
    const int card = mode.NextLowerCard(12, 16);
    EXPECT_TRUE(card >= 1 && card <= 52);
}

TEST_F(Solitare3Test, TheCardGoesOntoItsFoundationAndUndoTakesItBack)
{
    ASSERT_TRUE(LoadFreeRow(4));
    SetModeFaces({Card(1, 12), Card(1, 12), Card(1, 11), Card(1, 11)});
    SetFoundations({13, 26, 39, 52});
    mode.RebuildPairList();
    ASSERT_EQ(mode.mPairs.size(), 1u);
    ClickMode(2);
    ClickMode(3);
    EXPECT_TRUE(mode.IsPresent(2)); // the jacks wait for the queen
    ClickMode(0);
    ASSERT_TRUE(ClickMode(1));
    EXPECT_EQ(Foundations(), (std::vector<int>{13, Card(1, 12), 39, 52}));
    EXPECT_EQ(mode.mExtraCells[1].tileInfo, TTileSetList::Instance()->Current()->EntryOfFace(Card(1, 12)));
    EXPECT_FLOAT_EQ(mode.mExtraCells[1].fade.mValue, 0.0f);
    ASSERT_EQ(mode.mPairs.size(), 1u); // now the jacks
    ClickMode(2);
    ASSERT_TRUE(ClickMode(3));
    EXPECT_EQ(mode.mExtraCells[1].face, Card(1, 11));
    EXPECT_TRUE(mode.IsLevelComplete());

    cells.Clear();
    mode.Undo();
    EXPECT_EQ(Foundations(), (std::vector<int>{13, Card(1, 12), 39, 52}));
    EXPECT_TRUE(mode.IsPresent(2) && mode.IsPresent(3));
    mode.Undo();
    EXPECT_EQ(Foundations(), (std::vector<int>{13, 26, 39, 52}));
    EXPECT_EQ(cells.Only("TileRestored").size(), 4u);
    EXPECT_EQ(mode.mPairs.size(), 1u);
}

TEST_F(Solitare3Test, ACardGoesOntoEveryFoundationSharingASuitBit)
{
    // A joker-like card of two suits (mast 1 | 2).
    WriteUserFile("two.xml", "<tileset><tile group=\"12\" mast=\"3\"/><tile group=\"13\" mast=\"1\"/>"
                             "<tile group=\"13\" mast=\"2\"/></tileset>");
    WriteUserFile("twosets.xml", "<sets><tileset path=\"user:two.xml\" name=\"t\"/></sets>");
    TTileSetList::Destroy();
    TTileSetList::Instance()->Load("user:twosets.xml");
    TTileSetList::Instance()->Select(0);
    ASSERT_TRUE(LoadFreeRow(2));
    SetModeFaces({1, 1});
    SetFoundations({2, 3, -1, -1});
    ClickMode(0);
    ASSERT_TRUE(ClickMode(1));
    EXPECT_EQ(Foundations(), (std::vector<int>{1, 1, -1, -1}));
    EXPECT_EQ(mode.mUndoHistory.back().size(), 4u);
    mode.Undo();
    EXPECT_EQ(Foundations(), (std::vector<int>{2, 3, -1, -1}));
}

TEST_F(Solitare3Test, EveryLevelStartsFromTheKingsAndAShuffleFromWhereTheSuitsStand)
{
    ASSERT_TRUE(LoadMode("modewall.xml"));
    SetFoundations({5, 20, 30, 44}); // as a level left them
    ASSERT_TRUE(LoadMode("modewall.xml"));
    EngineSrand(4);
    mode.Deal(true);
    EXPECT_EQ(Foundations(), (std::vector<int>{13, 26, 39, 52}));
    // The first playable pairs are queens.
    ASSERT_FALSE(mode.mPairs.empty());
    for (const auto& entry : mode.mPairs)
        EXPECT_EQ(TTileSetList::Instance()->Current()->EntryOfFace(mode.Tile(entry[0].x).face)->group, 12);

    // A shuffle in play deals the rest descending from the cards shown.
    SetFoundations({5, 20, 30, 44});
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        EngineSrand(seed);
        mode.Deal(true);
        EXPECT_EQ(Foundations(), (std::vector<int>{5, 20, 30, 44}));
        // Along the backward game each suit goes down one rank a pair.
        int next[4] = {4, 19, 29, 43};
        for (const auto& pass : mode.mDealPasses)
            for (const TIntPoint& p : pass.pairs) {
                const int face = mode.Tile(p.x).face;
                ASSERT_EQ(mode.Tile(p.y).face, face) << seed;
                const int suit = (face - 1) / 13;
                ASSERT_EQ(face, next[suit]) << seed;
                next[suit] = face - 1 == 13 * suit ? 13 * (suit + 1) : face - 1;
            }
    }
}

TEST_F(Solitare3Test, PlayedToTheEndByClicks)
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
