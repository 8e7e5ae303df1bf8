// The deck and the deal.
#include <algorithm>
#include <map>

#include "game/layouts/TileSet.h"
#include "tests/game/layouts/LayoutTestSupport.h"

using namespace layouttest;

namespace {

// Counts faces only on tiles of type 0, because typed tiles keep their own faces and take no deck
// entry. A count of 3 for a face would show a tile dealt without a partner.
std::map<int, int> FaceCounts(const Layout_t& layout)
{
    std::map<int, int> counts;
    for (int s = 0; s < layout.mTileCount; ++s)
        if (layout.Tile(s).type == 0)
            ++counts[layout.Tile(s).face];
    return counts;
}

// The deck as the deal shuffles it with this seed.
std::vector<int> ShuffledDeck(uint32_t seed)
{
    // Repeats the deal's shuffle step by step so a test can predict faces from a seed. For each k
    // from 1 upward, entry k swaps with entry rng % (k + 1); for k = 1 that is entry 0 or itself.
    std::vector<int> deck = Layout_t::DeckTable();
    TClassicRand rng(seed);
    for (size_t k = 1; k < deck.size(); ++k)
        std::swap(deck[k], deck[size_t(rng.Next()) % (k + 1)]);
    return deck;
}

TEST_F(LayoutFixture, DeckTableHoldsTheStandardFaces)
{
    const std::vector<int>& deck = Layout_t::DeckTable();
    // 42 faces make 144 entries: 8 faces appear once (28–31 and 36–39) and 34 faces appear four
    // times, since 34 × 4 = 136 and 136 + 8 = 144.
    ASSERT_EQ(deck.size(), 144u);
    std::map<int, int> counts;
    for (int f : deck)
        ++counts[f];
    EXPECT_EQ(counts.size(), 42u);
    for (const auto& [face, n] : counts)
        EXPECT_EQ(n, (face >= 28 && face <= 31) || (face >= 36 && face <= 39) ? 1 : 4) << face;
    // The table runs in face order, so faces 1–27, four each, fill entries 0–107 and face 28
    // starts at 108.
    EXPECT_EQ(deck[0], 1);
    EXPECT_EQ(deck[108], 28);
    EXPECT_EQ(deck[143], 42);
    // The stray 7 shows that BuildDeck replaces what the vector held rather than appending to it.
    std::vector<int> built{7};
    layout.BuildDeck(built);
    EXPECT_EQ(built, deck);
}

TEST_F(LayoutFixture, RowOfFourIsDealtEndsFirst)
{
    ASSERT_TRUE(Load("row4.xml"));
    EngineSrand(3);
    layout.Deal(true);
    // The ends (0, 3) come free first and form pass one, using deck[0]. The middle pair (1, 2) is
    // pass two and uses deck[1].
    ASSERT_EQ(layout.mDealPasses.size(), 2u);
    EXPECT_EQ(layout.Tile(0).face, layout.Tile(3).face);
    EXPECT_EQ(layout.Tile(1).face, layout.Tile(2).face);
    const std::vector<int> deck = ShuffledDeck(3);
    EXPECT_EQ(layout.Tile(0).face, deck[0]);
    EXPECT_EQ(layout.Tile(1).face, deck[1]);
    EXPECT_EQ(layout.mPlayCount, 4);
    EXPECT_FALSE(layout.mPairs.empty());
    EXPECT_NE(layout.Tile(0).tileInfo, nullptr);
}

TEST_F(LayoutFixture, OddPassesSetTilesAsideAndPairThemInOrder)
{
    // Three ordinary tiles on three on layer 0: each pass has three free tiles.
    ASSERT_TRUE(LoadItems({"0;0;0;1;0", "0;0;6;1;0", "0;0;12;1;0", "1;0;0;1;0", "1;0;6;1;0", "1;0;12;1;0"}, 2));
    EngineSrand(5);
    layout.Deal(false);
    ASSERT_EQ(layout.mDealPasses.size(), 2u);
    // With three free tiles a pass pairs two and sets one aside. The upper pass (slots 3–5) sets
    // one aside, the lower pass (slots 0–2) sets one aside, and the two set-aside tiles then share
    // a face.
    const int first = layout.mDealPasses[0].setAside;
    const int second = layout.mDealPasses[1].setAside;
    ASSERT_GE(first, 3);
    ASSERT_LT(second, 3);
    EXPECT_EQ(layout.Tile(first).face, layout.Tile(second).face);
    for (const auto& [face, n] : FaceCounts(layout))
        EXPECT_EQ(n % 2, 0) << face;
    // A lone tile left over gets a face too.
    ASSERT_TRUE(LoadItems({"0;0;0;1;0", "0;0;6;1;0", "0;0;12;1;0"}));
    layout.Deal(false);
    for (int s = 0; s < 3; ++s)
        EXPECT_GE(layout.Tile(s).face, 1);
}

TEST_F(LayoutFixture, TypedTilesKeepTheirFacesAndTakeNoDeckEntry)
{
    ASSERT_TRUE(Load("bonus.xml"));
    EngineSrand(9);
    layout.Deal(true);
    EXPECT_EQ(layout.Tile(0).face, kFaceSwap);
    EXPECT_EQ(layout.Tile(1).face, kFaceChange);
    EXPECT_EQ(layout.Tile(2).face, kFaceRemover);
    EXPECT_EQ(layout.Tile(3).face, kFaceGlitter);
    ASSERT_NE(layout.Tile(3).tileInfo, nullptr);
    EXPECT_EQ(layout.Tile(3).tileInfo->type, 5);
    // Only slots 4 and above appear in passes, so the four typed tiles in slots 0–3 are never
    // paired by the deal.
    for (const auto& pass : layout.mDealPasses)
        for (const TIntPoint& p : pass.pairs)
            EXPECT_TRUE(p.x >= 4 && p.y >= 4);
    // Four pairs, one deck entry each.
    const std::vector<int> deck = ShuffledDeck(9);
    std::vector<int> dealt;
    for (int s = 4; s < 12; ++s)
        dealt.push_back(layout.Tile(s).face);
    std::sort(dealt.begin(), dealt.end());
    // Which slot gets which pair is not fixed, so sorted lists are compared. Four pairs consume
    // deck[0..3], each face twice.
    std::vector<int> expected = {deck[0], deck[0], deck[1], deck[1], deck[2], deck[2], deck[3], deck[3]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dealt, expected);
}

TEST_F(LayoutFixture, DealWithoutAPossibleMoveStopsAfterElevenAttempts)
{
    // Two tiles stacked: never free at once.
    ASSERT_TRUE(LoadItems({"0;0;2;1;0", "1;0;2;1;0"}, 2));
    // Neither stacked tile is free while the other covers it, so Deal(true) finds no pair and
    // tries again. Each attempt draws the next deck entry without resetting, so the eleventh
    // attempt lands on deck[10]; Deal(false) keeps the first draw, deck[0], for both tiles.
    EngineSrand(4);
    layout.Deal(true);
    EXPECT_TRUE(layout.mPairs.empty());
    // One deck entry per attempt; the counter runs on across attempts.
    EXPECT_EQ(layout.Tile(0).face, ShuffledDeck(4)[10]);
    EngineSrand(4);
    layout.Deal(false);
    EXPECT_EQ(layout.Tile(0).face, ShuffledDeck(4)[0]);
    EXPECT_EQ(layout.Tile(1).face, layout.Tile(0).face);
}

TEST_F(LayoutFixture, TwoDealsInARowDiffer)
{
    ASSERT_TRUE(Load("big144.xml"));
    // No EngineSrand between the deals, so the second draws from where the first left the
    // generator.
    layout.Deal(true);
    std::vector<int> first;
    for (int s = 0; s < 144; ++s)
        first.push_back(layout.Tile(s).face);
    layout.Deal(true);
    std::vector<int> second;
    for (int s = 0; s < 144; ++s)
        second.push_back(layout.Tile(s).face);
    EXPECT_NE(first, second);
}

TEST_F(LayoutFixture, DealOf144TilesPlaysForwardPassByPass)
{
    ASSERT_TRUE(Load("big144.xml"));
    int setAside = 0;
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        EngineSrand(seed);
        layout.Deal(true);
        for (const auto& [face, n] : FaceCounts(layout)) {
            ASSERT_GE(face, 1) << seed;
            ASSERT_LE(face, 42) << seed;
            ASSERT_EQ(n % 2, 0) << "seed " << seed << " face " << face;
        }
        // Forwards, pass by pass in the order of the backward game: every
        // pair of a pass is removable once the earlier passes are gone.
        for (auto pass = layout.mDealPasses.begin(); pass != layout.mDealPasses.end(); ++pass) {
            // Each pair must be removable given only the removals of earlier passes and earlier
            // pairs in this pass.
            for (const TIntPoint& p : pass->pairs) {
                ASSERT_TRUE(layout.IsPairRemovable(p.x, p.y)) << "seed " << seed;
                layout.RemoveTile(p.x, kUndoPair, false, false);
                layout.RemoveTile(p.y, kUndoPair, false, false);
            }
            // A setAside of -1 means the pass set nothing aside; otherwise that tile is removed
            // alone after its pass.
            if (pass->setAside >= 0) {
                ++setAside;
                layout.RemoveTile(pass->setAside, kUndoPair, false, false);
            }
        }
        // A count of zero means every tile was either paired or set aside by some pass.
        layout.Recount();
        ASSERT_EQ(layout.mPresentCount, 0) << seed;
        // Reloading brings all 144 tiles back for the next seed.
        ASSERT_TRUE(Load("big144.xml"));
    }
    // The total set-aside count over 100 seeds goes into the test report, where no expectation
    // checks it.
    RecordProperty("setAsideTiles", setAside);
}

TEST_F(LayoutFixture, DealFoldsFacesIntoAShortTileSet)
{
    // A set of five tiles, loaded after Destroy so the list is rebuilt. Every face must land in
    // 1..5 with tile info.
    WriteUserFile("shortset.xml", "<t><tile/><tile/><tile/><tile/><tile/></t>");
    WriteUserFile("shortsets.xml", "<s><tileset path=\"user:shortset.xml\"/></s>");
    TTileSetList::Destroy();
    TTileSetList::Instance()->Load("user:shortsets.xml");
    TTileSetList::Instance()->Select(0);
    ASSERT_TRUE(Load("big144.xml"));
    layout.Deal(true);
    for (int s = 0; s < 144; ++s) {
        EXPECT_GE(layout.Tile(s).face, 1);
        EXPECT_LE(layout.Tile(s).face, 5);
        EXPECT_NE(layout.Tile(s).tileInfo, nullptr);
    }
}

} // namespace
