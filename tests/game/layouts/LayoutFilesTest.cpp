// Layout files in both forms, the checks at the file boundary, and the saved
// layout state.
#include <cstring>
#include <memory>

#include <tinyxml.h>

#include "engine/core/Buffer.h"
#include "tests/game/layouts/LayoutTestSupport.h"

using namespace layouttest;

namespace {

// Everything a reader fills in, slot by slot.
void ExpectSameLayout(const Layout_t& a, const Layout_t& b)
{
    // Compares the name and the counts, all four cells of each slot field by field, cell 0's
    // position, and the raw grid.
    EXPECT_EQ(a.mLayoutName, b.mLayoutName);
    ASSERT_EQ(a.mTileCount, b.mTileCount);
    EXPECT_EQ(a.mLayerCount, b.mLayerCount);
    EXPECT_EQ(a.mRowCount, b.mRowCount);
    EXPECT_EQ(a.mColCount, b.mColCount);
    EXPECT_EQ(a.mPresentCount, b.mPresentCount);
    for (int s = 0; s < a.mTileCount; ++s) {
        for (int k = 0; k < 4; ++k) {
            const LayoutCell& x = a.mCells[s][k];
            const LayoutCell& y = b.mCells[s][k];
            EXPECT_TRUE(x.present == y.present && x.layer == y.layer && x.row == y.row && x.col == y.col &&
                        x.type == y.type && x.face == y.face && x.key == y.key)
                << "slot " << s << " cell " << k;
        }
        EXPECT_EQ(a.mCells[s][0].x, b.mCells[s][0].x);
        EXPECT_EQ(a.mCells[s][0].y, b.mCells[s][0].y);
    }
    // memcmp covers the whole mGrid array, so entries no tile uses must match as well.
    EXPECT_EQ(0, std::memcmp(a.mGrid, b.mGrid, sizeof a.mGrid));
}

TEST_F(LayoutFixture, BothFileFormsLoadTheSameLayout)
{
    for (const char* name : {"big144", "row4"}) {
        auto xml = std::make_unique<Layout_t>();
        auto ini = std::make_unique<Layout_t>();
        ASSERT_TRUE(LoadInto(*xml, std::string(name) + ".xml"));
        ASSERT_TRUE(LoadInto(*ini, std::string(name) + ".ini"));
        ExpectSameLayout(*xml, *ini);
        // Each .ini loads after its .xml twin, so it is the last file named.
        EXPECT_EQ(Layout_t::LastLayoutFile(), "user:" + std::string(name) + ".ini");
    }
    // The key/value file of big144 ends its lines with CR LF.
    EXPECT_NE(FixtureText("big144.ini").find("\r\n"), std::string::npos);
    ASSERT_TRUE(Load("big144.xml"));
    EXPECT_EQ(layout.mTileCount, 144);
    EXPECT_EQ(layout.mLayerCount, 5);
    EXPECT_EQ(layout.mDrawLists.size(), 5u);
    EXPECT_EQ(layout.Tile(0).face, 0); // ordinary tiles wait for the deal
}

TEST_F(LayoutFixture, ItemsOutsideTheGridAreSkippedAndLogged)
{
    // Ten layers are given and only three items survive: item 0 (key 5), item 8 at column 38 and
    // item 9 on layer 9, whose type 7 gives it the target face. Layer 10 or −1, row 23, column 39,
    // types 0 and 257, and the text that is not numbers are all refused; row 22 and column 38
    // pass.
    ASSERT_TRUE(LoadItems({"0;0;0;1;5", "10;0;0;1;0", "0;23;0;1;0", "0;0;39;1;0", "-1;0;0;1;0", "0;0;2;0;0",
                           "0;0;2;257;0", "garbage", "0;2;38;1;0", "9;22;0;7;3"},
                          10));
    EXPECT_EQ(layout.mTileCount, 3);
    EXPECT_EQ(layout.Tile(0).key, 5);
    EXPECT_EQ(layout.Tile(1).col, 38);
    EXPECT_EQ(layout.Tile(2).layer, 9);
    EXPECT_EQ(layout.Tile(2).face, kFaceTarget);
    EXPECT_EQ(layout.mPresentCount, 3);
    const std::string log = ReadLog();
    EXPECT_NE(log.find("item 1 (10;0;0;1) lies outside the grid, skipped"), std::string::npos) << log;
    EXPECT_NE(log.find("item 7 \"garbage\" is not five numbers, skipped"), std::string::npos) << log;
    EXPECT_NE(log.find("10 items named, 3 read"), std::string::npos) << log;
}

TEST_F(LayoutFixture, HeaderCountsAreBoundedByTheGrid)
{
    // The header asks for 900 items, 1000000 layers, −4 rows and 41 columns; they are read as 500,
    // 10, 0 and 40. Of the 600 lines written, item i lies at row (i / 20) % 12 × 2 and column i %
    // 20 × 2, and only the first 500 are taken.
    std::string text = "[info]\nITEMSCOUNT=900\nLAYERCOUNT=1000000\nROWCOUNT=-4\nCOLCOUNT=41\n";
    for (int i = 0; i < 600; ++i)
        text += std::to_string(i) + "=0;" + std::to_string((i / 20) % 12 * 2) + ";" + std::to_string(i % 20 * 2) +
                ";1;0\n";
    ASSERT_TRUE(layout.LoadIniLayout(WriteUserFile("huge.ini", text)));
    EXPECT_EQ(layout.mTileCount, 500);
    EXPECT_EQ(layout.mLayerCount, 10);
    EXPECT_EQ(layout.mRowCount, 0);
    EXPECT_EQ(layout.mColCount, 40);
    EXPECT_EQ(layout.mDrawLists.size(), 10u);
    EXPECT_NE(ReadLog().find("900 items, read as 500"), std::string::npos);
}

TEST_F(LayoutFixture, FileNamingMoreItemsThanItHoldsIsReadAsFarAsItGoes)
{
    // items="4", but there are only three elements and the middle one has no i. It is skipped, and
    // the third becomes tile 1 at column 4.
    WriteUserFile("short.xml", "<l><info name=\"s\" items=\"4\" layers=\"1\" rows=\"2\" cols=\"6\"/>"
                               "<coll i=\"0;0;0;1;0\"/><coll/><coll i=\"0;0;4;1;0\"/></l>");
    ASSERT_TRUE(layout.LoadXmlLayout("user:short.xml"));
    EXPECT_EQ(layout.mTileCount, 2);
    EXPECT_EQ(layout.Tile(1).col, 4);
    // Elements beyond "items" are not read.
    WriteUserFile("long.xml", "<l><info items=\"1\" layers=\"1\" rows=\"2\" cols=\"6\"/>"
                              "<coll i=\"0;0;0;1;0\"/><coll i=\"0;0;2;1;0\"/></l>");
    ASSERT_TRUE(layout.LoadXmlLayout("user:long.xml"));
    EXPECT_EQ(layout.mTileCount, 1);
    // Column 2 holds no tile, so the second element was never read.
    EXPECT_EQ(layout.GridAt(0, 0, 2), -1);
    // A key/value file stops at its first missing item.
    ASSERT_TRUE(layout.LoadIniLayout(WriteUserFile("gap.ini", "[info]\nITEMSCOUNT=3\nLAYERCOUNT=1\n0=0;0;0;1;0\n2=0;0;4;1;0\n")));
    EXPECT_EQ(layout.mTileCount, 1);
}

TEST_F(LayoutFixture, MissingOrBrokenFileLeavesAnEmptyLayout)
{
    // A layout is loaded first so the failed load must clear real tiles, not an empty layout.
    ASSERT_TRUE(Load("big144.xml"));
    EXPECT_FALSE(layout.LoadXmlLayout("user:missing.xml"));
    EXPECT_EQ(layout.mTileCount, 0);
    EXPECT_EQ(layout.mPresentCount, 0);
    EXPECT_TRUE(layout.mDrawLists.empty());
    EXPECT_EQ(layout.FindTopTileAt(300, 200), -1);
    EXPECT_NE(ReadLog().find("Layout file user:missing.xml not read, the layout is empty"), std::string::npos);
    ASSERT_TRUE(Load("row4.xml"));
    EXPECT_FALSE(layout.LoadIniLayout("user:missing.ini"));
    EXPECT_EQ(layout.mTileCount, 0);
    // Truncated XML that fails to parse leaves the layout empty, like a missing file.
    EXPECT_FALSE(layout.LoadXmlLayout(WriteUserFile("broken.xml", "<l><info items=\"2\"")));
    EXPECT_EQ(layout.mTileCount, 0);
    // Drawing, undoing and collecting the vanish order must all run on an empty layout; no vanish
    // entries come out.
    layout.Draw();
    layout.Undo();
    layout.CollectVanishOrder();
    EXPECT_TRUE(layout.mVanishOrder.empty());
}

TEST_F(LayoutFixture, SecondLayoutReusesSpritesAndDropsUnusedSlots)
{
    ASSERT_TRUE(Load("big144.xml"));
    // Slot 3's sprite pointer is kept to show the next load reuses the same sprite per slot.
    const TSprite* sprite = layout.Tile(3).sprite;
    layout.mCurrentMove.clear();
    // One removal is recorded as a move in the history, so the reload has history to throw away.
    layout.RemoveTile(143, kUndoPair, true, true);
    layout.mUndoHistory.push_back(layout.mCurrentMove);
    ASSERT_TRUE(Load("row4.xml"));
    EXPECT_EQ(layout.Tile(3).sprite, sprite);
    EXPECT_FALSE(layout.Tile(10).present);
    EXPECT_TRUE(layout.mUndoHistory.empty());
    EXPECT_EQ(layout.mPresentCount, 4);
    EXPECT_EQ(layout.mSelected, -1);
}

TEST_F(LayoutFixture, SceneObjectElementLoadsItsKeyValueLayoutAndDeals)
{
    WriteUserFile("row4.ini", FixtureText("row4.ini"));
    TiXmlDocument document;
    // The element's id becomes mName, its layout attribute names the key/value file, and the
    // layout is dealt. Tiles 0 and 3 match as in the row-of-four deal.
    document.Parse("<object id=\"board\" layout=\"user:row4.ini\"/>");
    layout.LoadFromXml(document.RootElement(), "");
    EXPECT_EQ(layout.mName, "board");
    EXPECT_EQ(layout.mTileCount, 4);
    EXPECT_NE(layout.Tile(0).face, 0);
    EXPECT_EQ(layout.Tile(0).face, layout.Tile(3).face);
    EXPECT_EQ(layout.GetKind(), 3);
    // Without a readable file the layout is empty and the deal does nothing.
    TiXmlDocument missing;
    // A file that cannot be read gives zero tiles.
    missing.Parse("<object layout=\"user:none.ini\"/>");
    layout.LoadFromXml(missing.RootElement(), "");
    EXPECT_EQ(layout.mTileCount, 0);
}

// Plays a few moves on a loaded layout so the state has something to hold.
void PlaySomeMoves(Layout_t& layout, const std::vector<int>& removed)
{
    // i + 1 < size leaves an odd last entry unplayed. Each pair is one move: clear mCurrentMove,
    // remove both tiles, then push the move to history.
    for (size_t i = 0; i + 1 < removed.size(); i += 2) {
        layout.mCurrentMove.clear();
        layout.RemoveTile(removed[i], kUndoPair, true, true);
        layout.RemoveTile(removed[i + 1], kUndoPair, true, true);
        layout.mUndoHistory.push_back(layout.mCurrentMove);
    }
}

TEST_F(LayoutFixture, StateOfA300TileLayoutRoundTripsByteForByte)
{
    ASSERT_TRUE(Load("big300.xml"));
    // Faces run 1..42 by slot, so each slot's face can be predicted.
    for (int s = 0; s < layout.mTileCount; ++s)
        layout.SetTileFace(s, 1 + s % 42);
    // Three moves (299 and 298, 256 and 3, 200 and 280) remove six tiles, leaving 300 − 6 = 294.
    // Then the removed tile 280 is given face 7.
    PlaySomeMoves(layout, {299, 298, 256, 3, 200, 280});
    layout.SetTileFace(280, 7);
    TBaseBuffer saved;
    layout.SaveState(saved);

    auto restored = std::make_unique<Layout_t>();
    ASSERT_TRUE(LoadInto(*restored, "big300.xml"));
    restored->LoadState(saved);
    for (int s = 0; s < layout.mTileCount; ++s) {
        EXPECT_EQ(restored->Tile(s).present, layout.Tile(s).present) << s;
        EXPECT_EQ(restored->Tile(s).face, layout.Tile(s).face) << s;
        EXPECT_EQ(restored->mCells[s][2].face, layout.Tile(s).face) << s;
    }
    ASSERT_EQ(restored->mUndoHistory.size(), 3u);
    EXPECT_EQ(restored->mUndoHistory[0][0].tile, 299);
    EXPECT_EQ(restored->mUndoHistory[1][0].tile, 256);
    EXPECT_EQ(restored->mPresentCount, 294);
    // 256 % 20 = 16, so this grid entry lies at column 32.
    EXPECT_EQ(restored->GridAt(0, 0, 2 * (256 % 20)), layout.GridAt(0, 0, 2 * (256 % 20)));
    TBaseBuffer again;
    restored->SaveState(again);
    // Saving the restored state again must give the same bytes, so nothing is lost or added in the
    // trip.
    EXPECT_EQ(again.Bytes(), saved.Bytes());
    // Undo works on the restored history.
    restored->Undo();
    EXPECT_TRUE(restored->IsPresent(200));
    EXPECT_EQ(restored->Tile(280).face, 1 + 280 % 42);
}

TEST_F(LayoutFixture, CutOrDamagedStateLoadsWithoutHarm)
{
    ASSERT_TRUE(Load("row4.xml"));
    SetFaces({1, 2, 2, 1});
    PlaySomeMoves(layout, {0, 3});
    TBaseBuffer saved;
    layout.SaveState(saved);
    const std::vector<uint8_t> bytes = saved.Bytes();
    // Every prefix, from empty to the whole buffer, is tried with the two junk bytes appended.
    for (size_t cut = 0; cut <= bytes.size(); ++cut) {
        TBaseBuffer part;
        for (size_t i = 0; i < cut; ++i)
            part.PutByte(bytes[i]);
        // A huge move count and a record naming a slot far away.
        part.PutByte(0xFF);
        part.PutByte(0x7F);
        auto other = std::make_unique<Layout_t>();
        ASSERT_TRUE(LoadInto(*other, "row4.xml"));
        // Loading a cut state and then undoing and rebuilding pairs must keep the present count
        // within the four tiles.
        other->LoadState(part);
        other->Undo();
        other->RebuildPairList();
        EXPECT_LE(other->mPresentCount, 4);
    }
}

} // namespace
