// Places puzzles: tiles swapped with a tool that carries its source tile, and
// the handles that fire event 0 once every tile is right.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/objects/PlacesObjects.h"
#include "tests/engine/objects/InteractionTestSupport.h"

namespace {

using objtest::Press;
using objtest::TFixtureRoom;
using objtest::TTestTool;

// Two image tiles in a handle; "swapped" shows each the other's picture.
std::string ImageTiles(bool swapped, const char* extra = "")
{
    // With swapped set, each tile's name (the picture it shows) is the other tile's needed_image,
    // so neither tile starts right. Example: ta shows b.png but needs a.png. Unswapped, both match
    // and the puzzle is solved from the start.
    const std::string a = swapped ? "b.png" : "a.png", b = swapped ? "a.png" : "b.png";
    // The handle's eflags name "solved" is what the tests count as "flag solved:h". Both tiles are
    // children of the handle, which lets it judge them together.
    return std::string(R"(<object type="places_handle_object" id="h" eflags="solved" moving_time="0.01">)") +
        R"(<object type="places_object" id="ta" name=")" + a +
        R"(" needed_image="a.png" x="0" y="0" w="10" h="10" cob="1" )" + extra + "/>" +
        R"(<object type="places_object" id="tb" name=")" + b +
        R"(" needed_image="b.png" x="100" y="0" w="10" h="10" cob="1" )" + extra + "/></object>";
}

// Three item tiles, each with three alternative pictures.
std::string ItemTiles(int i0, int i1, int i2, const char* extra = "")
{
    // Tile t gets correctindex t. So ItemTiles(0, 1, 2) is solved, and ItemTiles(0, 2, 1) has only
    // t0 right.
    std::string xml = R"(<object type="placesitems_handle_object" id="h" eflags="solved">)";
    const int index[3] = {i0, i1, i2};
    for (int t = 0; t < 3; ++t) {
        // Tile t's three pictures all sit at x = t * 100, 50 x 50 wide. A press at (110, 10)
        // therefore lands on tile t1's pictures.
        const std::string x = std::to_string(t * 100);
        xml += "<object type=\"placesitems_object\" id=\"t" + std::to_string(t) + "\" correctindex=\"" +
            std::to_string(t) + "\" index=\"" + std::to_string(index[t]) + "\" " + extra + ">";
        // The children are named t<t>p<k>. The one whose k equals the tile's index is the one
        // shown, as the swap test checks with t1p1 and t1p2.
        for (int k = 0; k < 3; ++k)
            xml += "<object id=\"t" + std::to_string(t) + "p" + std::to_string(k) + "\" x=\"" + x +
                "\" y=\"0\" w=\"50\" h=\"50\" cob=\"1\"/>";
        xml += "</object>";
    }
    return xml + "</object>";
}

// Both puzzle kinds start solved. Each show fires the handle's event again, and a locked handle
// stops it.
TEST(PlacesObjects, AllRightAtAShowFiresAtEveryShow)
{
    TFixtureRoom images(ImageTiles(false), "rooms/p/");
    images.LoadResources();
    TFixtureRoom items(ItemTiles(0, 1, 2));
    for (TFixtureRoom* room : {&images, &items}) {
        room->ShowAll();
        room->ShowAll();
        // Two shows have happened, so two events.
        EXPECT_EQ(room->listener.Count("flag solved:h"), 2u);
        room->Find("h")->Lock();
        // This third show fires nothing, because the handle is locked.
        room->ShowAll();
        EXPECT_EQ(room->listener.Count("flag solved:h"), 2u) << "not while locked";
    }
}

TEST(PlacesObjects, RightTilesArePlacedWhenOthersAreWrong)
{
    // Tiles t1 and t2 are exchanged, so only t0 is right. With lock_after_set, a right tile is
    // placed and locked at show, and gets its done sprite.
    TFixtureRoom room(ItemTiles(0, 2, 1, R"(lock_after_set="1")"));
    room.ShowAll();
    EXPECT_EQ(room.listener.Count("flag solved:h"), 0u);
    auto* t0 = room.As<TPlacesItemsObject>("t0");
    auto* t1 = room.As<TPlacesItemsObject>("t1");
    EXPECT_TRUE(t0->mPlaced);
    EXPECT_TRUE(t0->IsLocked());
    EXPECT_TRUE(t0->mDoneSprite.mVisible);
    EXPECT_FALSE(t1->mPlaced);
    // A placed tile with lock_after_set refuses Unlock. A wrong tile still unlocks normally.
    t0->Unlock();
    EXPECT_TRUE(t0->IsLocked()) << "a placed tile with lock_after_set stays locked";
    t1->Unlock();
    EXPECT_FALSE(t1->IsLocked());
}

TEST(PlacesObjects, ItemTilesSwapIndicesWithTheToolsSourceTile)
{
    TFixtureRoom room(ItemTiles(0, 2, 1));
    room.ShowAll();
    auto* t1 = room.As<TPlacesItemsObject>("t1");
    auto* t2 = room.As<TPlacesItemsObject>("t2");
    // Dropped on its own source tile: only the tile's normal click handling.
    TTestTool own("tile", t1);
    // Press at (110, 10) lands on t1, while the tool carries t1 itself.
    TMouseEvent onT1 = Press(110, 10, &own);
    t1->OnMouseDown(onT1);
    // Dropping a tile on itself changes nothing, so the index stays 2.
    EXPECT_EQ(t1->mIndex, 2);
    // A tool carrying t2 swaps the indices: t1 takes t2's 1 and t2 takes t1's 2. That gives (0, 1,
    // 2), which is solved, so the handle fires once.
    TTestTool carried("tile", t2);
    TMouseEvent again = Press(110, 10, &carried);
    t1->OnMouseDown(again);
    EXPECT_EQ(t1->mIndex, 1);
    EXPECT_EQ(t2->mIndex, 2);
    EXPECT_TRUE(room.Find("t1p1")->IsVisible());
    EXPECT_FALSE(room.Find("t1p2")->IsVisible());
    EXPECT_EQ(room.listener.Count("flag solved:h"), 1u);
}

TEST(PlacesObjects, ItemIndexOutsideHidesAllAndKeepsThePlace)
{
    // Index 5 is past the two children, so both pictures hide and the tile keeps its own rectangle
    // (7, 8, 9, 10). SetIndex(1) then moves the tile onto p1's place and size: x 200, width 50.
    TFixtureRoom room(R"(<object type="placesitems_object" id="t" index="5" x="7" y="8" w="9" h="10">
        <object id="p0" x="100" y="0" w="50" h="50"/><object id="p1" x="200" y="0" w="50" h="50"/></object>)");
    auto* t = room.As<TPlacesItemsObject>("t");
    t->OnShow();
    EXPECT_FALSE(room.Find("p0")->IsVisible());
    EXPECT_FALSE(room.Find("p1")->IsVisible());
    EXPECT_EQ(t->mX, 7.0f);
    EXPECT_EQ(t->mWidth, 9.0f);
    t->SetIndex(1);
    EXPECT_EQ(t->mX, 200.0f);
    EXPECT_EQ(t->mWidth, 50.0f);
}

TEST(PlacesObjects, ImageTilesSwapAndTheGlideEndFiresTheHandle)
{
    // The pictures load from "rooms/p/", which is why the swapped name comes back as
    // "rooms/p/a.png".
    TFixtureRoom room(ImageTiles(true), "rooms/p/");
    room.LoadResources();
    room.ShowAll();
    EXPECT_EQ(room.listener.Count("flag solved:h"), 0u);
    auto* ta = room.As<TPlacesObject>("ta");
    auto* tb = room.As<TPlacesObject>("tb");
    // Dropping tb on ta swaps their pictures and makes both tiles right at once. The handle still
    // waits until tb's glide home has finished before it fires.
    TTestTool carried("tile", tb);
    TMouseEvent onA = Press(5, 5, &carried);
    ta->OnMouseDown(onA);
    EXPECT_EQ(ta->mImageName, "rooms/p/a.png");
    EXPECT_TRUE(ta->IsRight());
    EXPECT_TRUE(tb->IsRight());
    EXPECT_TRUE(tb->mMover.mActive) << "the source glides its new picture home";
    room.Update(0.25f, 8);
    EXPECT_FALSE(tb->mMover.mActive);
    EXPECT_EQ(room.listener.Count("flag solved:h"), 1u);
}

TEST(PlacesObjects, ActivatedTileCountsAsRight)
{
    TFixtureRoom room(ImageTiles(true), "rooms/p/");
    room.LoadResources();
    room.Find("ta")->Activate(0, 0, 0);
    room.Find("tb")->Activate(0, 0, 0);
    room.ShowAll();
    EXPECT_EQ(room.listener.Count("flag solved:h"), 1u);
}

// The tool's first flight sprite takes the tile's picture. Mend: a record
// naming no known tool, or a tool without a flight sprite, is handed out
// without it.
TEST(PlacesObjects, GivingATilePassesItsPictureToTheFlightSpriteWhenThereIsOne)
{
    // Two registered tools: "flying" has two flight sprites and "bare" has none. Both go into
    // GlobalTools, and the end of the test must remove them before deleting them.
    auto* flying = new TTool();
    flying->mId = "flying";
    flying->mFlightSprites.resize(2);
    auto* bare = new TTool();
    bare->mId = "bare";
    GlobalTools().push_back(flying);
    GlobalTools().push_back(bare);
    // Both tiles list three tool records, the last of which names no registered tool.
    TFixtureRoom room(R"(<object type="places_object" id="t" name="a.png" tools="flying;bare;nosuchtool"/>
        <object type="placesitems_object" id="i" index="1" tools="flying;bare;nosuchtool">
            <object id="i0" name="x.png"/><object id="i1" name="y.png"/></object>)",
        "rooms/p/");
    room.LoadResources();
    for (const char* name : {"t", "i"}) {
        auto* tile = room.As<TPlacesTileBase>(name);
        // Every record is handed out successfully and marks the tile taken. mTaken is cleared
        // before each call so that each call shows its own effect.
        for (int record = 0; record < 3; ++record) {
            tile->mTaken = false;
            EXPECT_TRUE(tile->GiveTool(record, tile->mGiveTools));
            EXPECT_TRUE(tile->mTaken);
        }
        // The unknown tool name is still reported once per tile, as "given nosuchtool:<tile>".
        EXPECT_EQ(room.listener.Count(std::string("given nosuchtool:") + name), 1u);
    }
    // The items tile gave last: the picture of its shown child.
    EXPECT_EQ(flying->mFlightSprites[0].mImageName, "rooms/p/y.png");
    // Only the first flight sprite takes a picture; the second stays empty.
    EXPECT_TRUE(flying->mFlightSprites[1].mImageName.empty());
    // Giving from the image tile again replaces sprite 0's picture with that tile's
    // "rooms/p/a.png".
    room.As<TPlacesTileBase>("t")->GiveTool(0, room.Find("t")->mGiveTools);
    EXPECT_EQ(flying->mFlightSprites[0].mImageName, "rooms/p/a.png");
    auto& tools = GlobalTools();
    // GlobalTools holds these raw pointers, so they are removed before delete. Otherwise later
    // tests would see freed tools.
    tools.erase(std::remove(tools.begin(), tools.end(), flying), tools.end());
    tools.erase(std::remove(tools.begin(), tools.end(), bare), tools.end());
    delete flying;
    delete bare;
}

TEST(PlacesObjects, StateRoundTrip)
{
    // Both puzzle kinds share one room and the folder "f/". In ItemTiles(1, 1, 2), only t1 has its
    // correct index.
    TFixtureRoom a(ImageTiles(true, R"(lock_after_set="1")") + ItemTiles(1, 1, 2, R"(lock_after_set="1")"), "f/");
    a.LoadResources();
    auto* ta = a.As<TPlacesObject>("ta");
    auto* tb = a.As<TPlacesObject>("tb");
    TTestTool carried("tile", tb);
    TMouseEvent onA = Press(5, 5, &carried);
    ta->OnMouseDown(onA);
    ta->mHandle = nullptr;
    a.Find("t1")->OnShow();
    // tb is marked taken and hidden, the way a tile in the player's hand would be.
    tb->mTaken = true;
    tb->SetVisible(false);
    TBaseBuffer saved;
    // Each object writes its state into one shared buffer in room order. Room b reads it back in
    // the same order and must use up every byte.
    for (TObject* o : a.space->mObjects)
        o->SaveState(saved);

    // Room b is built from the same text but never loads its resources. The restored image name
    // still carries the "f/" folder.
    TFixtureRoom b(ImageTiles(true, R"(lock_after_set="1")") + ItemTiles(1, 1, 2, R"(lock_after_set="1")"), "f/");
    for (TObject* o : b.space->mObjects)
        o->LoadState(saved);
    EXPECT_TRUE(saved.AtEnd());
    EXPECT_EQ(b.As<TPlacesObject>("ta")->mImageName, "f/a.png");
    // A tile saved while taken comes back visible and no longer taken.
    auto* tbb = b.As<TPlacesObject>("tb");
    EXPECT_TRUE(tbb->IsVisible()) << "a tile saved in the hand is back";
    EXPECT_FALSE(tbb->mTaken);
    // t1 comes back with index 1, placed and locked, and with its done sprite centred.
    auto* t1 = b.As<TPlacesItemsObject>("t1");
    EXPECT_EQ(t1->mIndex, 1);
    EXPECT_TRUE(t1->mPlaced);
    EXPECT_TRUE(t1->IsLocked());
    EXPECT_TRUE(t1->mDoneSprite.mCentered);
}

} // namespace
