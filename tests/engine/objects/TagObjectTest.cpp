// The sliding tiles: the deal, slides into the gap, the solved order, the
// hidden top-right tile and the saved cells.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Random.h"
#include "engine/graphics/GraphicsTestSupport.h"
#include "engine/objects/TagObject.h"
#include "engine/objects/PuzzleTestSupport.h"
#include "engine/scene/SceneTestSupport.h"

using namespace puzzletest;

namespace {

// Cell k's centre: 20 x 20 cells from (100, 100).
int Cx(int k) { return 110 + (k % 4) * 20; }
// Row is k / 4 and column k % 4, so cell 14 centres at (150, 170) and cell 15 at (170, 170).
int Cy(int k) { return 110 + (k / 4) * 20; }

// The board: 16 positions and images; tile k + 1 for k < 15, then the gap.
std::string Board(const std::string& attrs = "", int images = 16, int positions = 16)
{
    // Every board plays slide on a move, sets tapped on a click and solved on a win, and gives
    // three locked-hint texts in order. attrs is spliced in unchanged.
    std::string xml = R"(<object type="tag_object" id="tiles" x="100" y="100" w="80" h="80" cob="1" move_sound="slide" flags="tapped" eflags="solved" hintlocked="first,second,third" )" +
                      attrs + ">";
    // Positions past 16 wrap with k % 16, so extra ones repeat earlier cells.
    for (int k = 0; k < positions; ++k)
        xml += "<pos x=\"" + std::to_string(Cx(k % 16)) + "\" y=\"" + std::to_string(Cy(k % 16)) + "\"/>";
    // Image 15, and every sixteenth after it, is the gap with value 0 and no file. The rest carry
    // values 1 to 15, so 20 images repeat values 1 to 4, and 10 images give values 1 to 10 with no
    // gap and no 13.
    for (int k = 0; k < images; ++k)
        xml += k % 16 == 15 ? std::string(R"(<image val="0" filename=""/>)")
                            : "<image val=\"" + std::to_string(k % 16 + 1) + "\" filename=\"tile.png\"/>";
    return xml + "</object>";
}

class TagObjectTest : public gfxtest::AssetFixture {
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        // The tile picture is an 18 by 18 PNG, a little under the 20-pixel cell.
        std::filesystem::create_directories("assets/textures");
        WritePng("textures/tile.png", 18, 18, [](int, int) { return 0xFFEEDDCCu; });
        // A fixed seed makes every deal in these tests the same from run to run.
        EngineSrand(7);
    }

    // Loads and shows the room, then points tiles at its tag object. A later call repoints tiles
    // at the new room, and the pointer is good only while its room lives.
    std::unique_ptr<PuzzleRoom> Room(const std::string& xml)
    {
        auto room = std::make_unique<PuzzleRoom>(xml);
        room->Show();
        tiles = room->Find<TTagObject>("tiles");
        return room;
    }

    // Lays tile k + 1 in cell k, except the two cells given, which swap.
    void LayOut(int a, int b)
    {
        for (int k = 0; k < TTagObject::kCells; ++k) {
            // Swaps the contents of cells a and b. For example, LayOut(14, 15) puts the gap in
            // cell 14 and tile 15 in cell 15.
            const int from = k == a ? b : k == b ? a : k;
            auto& cell = tiles->mCells[size_t(k)];
            // Index 15 is the gap, value 0.
            cell.value = from == 15 ? 0 : from + 1;
            // The old sprite is dropped first, so a gap cell is left with no sprite at all.
            cell.sprite.reset();
            if (cell.value == 0)
                continue;
            cell.sprite = std::make_unique<TSprite>();
            cell.sprite->SetImage("textures/tile.png");
            cell.sprite->mCentered = true;
            // Sprites are centred on the cell's stored position, which matches Cx and Cy.
            cell.sprite->mX = float(cell.x);
            cell.sprite->mY = float(cell.y);
        }
    }

    TTagObject* tiles = nullptr;
};

} // namespace

TEST(TagDeal, EveryDealHas13TopRightTheGapLastAndAnEvenCount)
{
    // Deal draws from the engine's random generator, so each of the 400 seeds gives a different
    // shuffle to check.
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        EngineSrand(seed);
        std::vector<TTagObject::TEntry> entries;
        for (int k = 0; k < 16; ++k)
            entries.emplace_back(k == 15 ? "" : "t", k == 15 ? 0 : k + 1);
        TTagObject::Deal(entries);
        ASSERT_EQ(entries[3].second, 13) << seed;
        ASSERT_EQ(entries[15].second, 0) << seed;
        // With the gap in the last cell, an even inversion count is the known condition for a
        // 15-puzzle to be solvable.
        ASSERT_EQ(TTagObject::CountInversions(entries) % 2, 0) << seed;
    }
}

TEST(TagDeal, HopelessValuesEndTheRedealing)
{
    // One 13 among fourteen 12s: eleven inversions whatever the order, and
    // no two different tiles to swap. The deal ends all the same.
    std::vector<TTagObject::TEntry> entries(16, {"t", 12});
    entries[0].second = 13;
    entries[1] = {"", 0};
    TTagObject::Deal(entries);
    // Three 12s precede 13 in cell 3 and eleven follow it, which gives the odd 11 checked below.
    EXPECT_EQ(entries[3].second, 13);
    EXPECT_EQ(entries[15].second, 0);
    EXPECT_EQ(TTagObject::CountInversions(entries), 11);
}

TEST_F(TagObjectTest, LoadedBoardHidesTile13AndLeavesTheLastCellEmpty)
{
    auto room = Room(Board());
    EXPECT_EQ(tiles->mCells[3].value, 13);
    ASSERT_TRUE(tiles->mCells[3].sprite);
    // Tile 13 is dealt into cell 3, but its sprite starts hidden.
    EXPECT_FALSE(tiles->mCells[3].sprite->mVisible);
    EXPECT_FALSE(tiles->mCells[15].sprite);
    // home holds the value the cell takes in the solved order: 1 for cell 0, and 0 for the gap
    // cell 15.
    EXPECT_EQ(tiles->mCells[15].home, 0);
    EXPECT_EQ(tiles->mCells[0].home, 1);
    EXPECT_EQ(tiles->mCells[0].sprite->mImageName, "textures/tile.png");
    EXPECT_TRUE(tiles->mCells[0].sprite->GetTexture());
    // An unlocked board gives no locked hint.
    EXPECT_EQ(tiles->GetLockedHintText(), "");
}

TEST_F(TagObjectTest, TileWithoutAFreeNeighbourPlaysWrongAndTheClickStillCounts)
{
    auto room = Room(Board());
    const int before = tiles->mCells[0].value;
    // Cell 0 never neighbours the gap, which every deal leaves in cell 15, so the move fails, yet
    // Click still reports the click as taken.
    EXPECT_TRUE(room->Click(Cx(0), Cy(0)));
    EXPECT_EQ(room->space.Count("wrong"), 1);
    EXPECT_EQ(room->space.Count("slide"), 0);
    EXPECT_EQ(tiles->mCells[0].value, before);
    EXPECT_EQ(room->flags.Count("tapped"), 1); // the base's click handling
}

TEST_F(TagObjectTest, TileSlidesIntoTheGapAndCannotBeMovedWhileSliding)
{
    auto room = Room(Board());
    const int value = tiles->mCells[14].value;
    // Cell 14 sits left of the gap in cell 15.
    room->Click(Cx(14), Cy(14));
    EXPECT_EQ(room->space.Count("slide"), 1);
    // The cells swap values at once, before the sprite arrives: cell 14 becomes the gap with no
    // sprite, and cell 15 holds the moving tile.
    EXPECT_FALSE(tiles->mCells[14].sprite);
    EXPECT_EQ(tiles->mCells[14].value, 0);
    EXPECT_EQ(tiles->mCells[15].value, value);
    room->Run(0.04f);
    TSprite* moving = tiles->mCells[15].sprite.get();
    // After 0.04 seconds the tile is about halfway from x 150 to 170, near 160.
    EXPECT_NEAR(moving->mX, (Cx(14) + Cx(15)) / 2.0f, 1.0f);
    // Clicked on its way: only the sound.
    room->Click(int(moving->mX), int(moving->mY));
    // The click on the moving tile replays the slide sound but leaves both cells as they were.
    EXPECT_EQ(room->space.Count("slide"), 2);
    EXPECT_EQ(tiles->mCells[15].value, value);
    EXPECT_FALSE(tiles->mCells[14].sprite);
    room->Run(0.05f);
    // A further 0.05 seconds ends the slide exactly on cell 15's x of 170.
    EXPECT_EQ(moving->mX, float(Cx(15)));
    EXPECT_FALSE(tiles->mCells[15].mover.mActive);
    // The dealt board is not in order, so no solved flag is set.
    EXPECT_EQ(room->flags.Count("solved"), 0);
}

TEST_F(TagObjectTest, LastSlideIntoOrderWinsEveryTime)
{
    auto room = Room(Board());
    LayOut(14, 15); // the gap in cell 14, tile 15 in the last cell
    // Sliding tile 15 left gives 1 to 15 in order with the gap last.
    room->Click(Cx(15), Cy(15));
    room->Run(0.1f);
    EXPECT_TRUE(tiles->IsSolved());
    EXPECT_EQ(room->space.Count("onwin"), 1);
    EXPECT_EQ(room->flags.Count("solved"), 1);
    // Out of order and back: solved again.
    room->Click(Cx(14), Cy(14));
    room->Run(0.1f);
    // Sliding tile 15 back breaks the order and sets nothing more.
    EXPECT_EQ(room->flags.Count("solved"), 1);
    room->Click(Cx(15), Cy(15));
    room->Run(0.1f);
    // Each return to the solved order sets the flag again.
    EXPECT_EQ(room->flags.Count("solved"), 2);
}

TEST_F(TagObjectTest, LockedPuzzleIgnoresClicks)
{
    auto room = Room(Board(R"(locked="1")"));
    // A locked board refuses the click outright: Click returns false, nothing plays and the gap
    // stays empty.
    EXPECT_FALSE(room->Click(Cx(14), Cy(14)));
    EXPECT_TRUE(room->space.mPlayed.empty());
    EXPECT_EQ(tiles->mCells[15].value, 0);
    EXPECT_EQ(tiles->GetLockedHintText(), "first");
    // Activate hides tile 12's sprite and advances the hint text to the second entry.
    tiles->Activate(0, 0, 0);
    EXPECT_FALSE(tiles->mCells[12].sprite->mVisible);
    EXPECT_EQ(tiles->GetLockedHintText(), "second");
}

TEST_F(TagObjectTest, RevealedTileIsShownAgainAfterSaveLoadAndShow)
{
    auto room = Room(Board(R"(locked="1")"));
    // Unlock shows tile 13 in cell 3 and counts one hint step, the 1 checked after loading.
    tiles->Unlock();
    EXPECT_TRUE(tiles->mCells[3].sprite->mVisible);
    EXPECT_FALSE(tiles->IsLocked());
    room->Click(Cx(14), Cy(14));
    room->Run(0.1f);
    const std::vector<uint8_t> saved = scenetest::SavedBytes(*tiles);

    // A different seed gives a different deal, so the load must overwrite every cell.
    EngineSrand(99); // a different deal underneath
    auto again = Room(Board(R"(locked="1")"));
    TTagObject* loaded = tiles;
    TBaseBuffer in = scenetest::BufferOf(saved);
    loaded->LoadState(in);
    // LoadState consumes the whole record, no more and no less.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_FALSE(loaded->mCells[3].sprite->mVisible); // until shown
    // Show reapplies the revealed state to tile 13.
    again->Show();
    EXPECT_TRUE(loaded->mCells[3].sprite->mVisible);
    // The gap that the saved slide moved to cell 14 is restored.
    EXPECT_FALSE(loaded->mCells[14].sprite);
    EXPECT_EQ(loaded->mHintCounter, 1);
    EXPECT_TRUE(loaded->mCells[15].sprite->GetTexture());
    // Saving again reproduces the same bytes.
    EXPECT_EQ(scenetest::SavedBytes(*loaded), saved);
}

TEST_F(TagObjectTest, SavedCellsAreChecksummedBlobs)
{
    auto room = Room(Board());
    TBaseBuffer own;
    tiles->SaveState(own);
    TBaseBuffer in = scenetest::BufferOf(own.Bytes());
    // The qualified call reads only the base fields, so the reads below start at the tile object's
    // own data.
    tiles->TObject::LoadState(in);
    EXPECT_EQ(in.ReadInt32(), 0); // hint counter
    EXPECT_EQ(in.ReadByte(), 0); // piece shown
    // Sixteen blobs follow, one per cell: the value, then for a tile its image name and its cell's
    // x and y. The dealt gap in cell 15 holds only its value.
    for (int k = 0; k < 16; ++k) {
        TBaseBuffer blob;
        ASSERT_TRUE(in.ReadBlob(blob)) << k;
        EXPECT_EQ(blob.ReadInt32(), tiles->mCells[size_t(k)].value) << k;
        if (k == 15) {
            EXPECT_TRUE(blob.AtEnd());
            continue;
        }
        EXPECT_EQ(blob.ReadString(), "textures/tile.png");
        EXPECT_EQ(blob.ReadInt32(), Cx(k));
        EXPECT_EQ(blob.ReadInt32(), Cy(k));
    }
    EXPECT_TRUE(in.AtEnd());
}

// Mends: boards that are not exactly sixteen tiles with a 13 and a gap.
TEST_F(TagObjectTest, ExtraElementsAreIgnoredAndMissingOnesAreGaps)
{
    {
        // With 20 images and 20 positions, the four extras are dropped, leaving 15 tiles and the
        // gap.
        auto room = Room(Board("", 20, 20));
        int tilesDealt = 0;
        for (const auto& cell : tiles->mCells)
            tilesDealt += cell.sprite ? 1 : 0;
        EXPECT_EQ(tilesDealt, 15);
        EXPECT_EQ(tiles->mCells[3].value, 13);
    }
    {
        // With 10 images for 16 cells, cells without an image become gaps, so only ten sprites are
        // dealt.
        auto room = Room(Board("", 10, 16)); // tiles 1 ... 10 only: no 13
        int tilesDealt = 0;
        for (const auto& cell : tiles->mCells)
            tilesDealt += cell.sprite ? 1 : 0;
        EXPECT_EQ(tilesDealt, 10);
        EXPECT_FALSE(tiles->mCells[15].sprite);
        // Activation and unlocking skip an empty cell 12 or 3.
        tiles->mCells[12].sprite.reset();
        tiles->mCells[3].sprite.reset();
        tiles->Activate(0, 0, 0);
        tiles->Unlock();
        room->Show();
        // Activate and Unlock each still advance the hint counter, to 2.
        EXPECT_EQ(tiles->mHintCounter, 2);
    }
}
