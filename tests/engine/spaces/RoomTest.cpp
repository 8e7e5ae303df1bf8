// Rooms: loading room files (anim files, pockets, references, find lists),
// the base room's frame and drawing, links, closing, music and saved state.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SpaceTestSupport.h"
#include "UserDataFixture.h"
#include "engine/core/Buffer.h"
#include "engine/core/Display.h"
#include "engine/core/RendererInfo.h"
#include "engine/core/Xml.h"
#include "engine/scene/Effector.h"
#include "engine/scene/EffectorsFactory.h"
#include "engine/scene/GameSpaceCommands.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/spaces/Pocket.h"
#include "engine/spaces/Room.h"

using namespace spacetest;

namespace {

// Reports the ghost kind and counts each Draw and Update call, so a test can prove the room
// skipped it; Update always returns false.
class GhostLike : public TObject {
public:
    int GetKind() const override { return kObjectKindGhost; }
    void Draw() override { ++draws; }
    bool Update(float) override
    {
        ++updates;
        return false;
    }
    int draws = 0, updates = 0;
};

// The start routine's factories.
class TestObjectFactory : public TObjectFactory {
public:
    // Hands every type name to CreateSceneObject, so room files loaded here build the scene's own
    // object types.
    TObject* Create(const std::string& type) override { return CreateSceneObject(type); }
};

// Items that stand for the room objects named in their "objects".
class StandInItem : public TListItem {
public:
    // Keeps the "objects" attribute exactly as written, commas included, and marks the item as
    // shown from the start.
    void Load(TiXmlElement* element, const std::string&) override
    {
        mNames = XmlGetString(element, "objects", "");
        mStartShown = true;
    }
    // Matching is a substring search in the comma list, so "five,free" binds the objects named
    // "five" and "free", and would also bind an object whose name is any part of that text, such
    // as "ive".
    void BindObjects(std::vector<TObject*>& objects) override
    {
        for (TObject* o : objects)
            if (mNames.find(o->mName) != std::string::npos)
                mObjects.push_back(o);
    }
    std::string mNames;
};

// Returns a StandInItem whatever the type name, so every list item in a room file binds room
// objects by name.
class StandInItems : public TItemFactory {
public:
    TListItem* Create(const std::string&) override { return new StandInItem(); }
};

class RoomTest : public UserDataFixture {
protected:
    // Fresh object and effector factories are installed before any room loads, and the command
    // queue is emptied so Queued counts start at zero.
    void SetUp() override
    {
        UserDataFixture::SetUp();
        ObjectFactory = new TestObjectFactory();
        EffectorsFactory = new TEffectorsFactory();
        ClearGameCommands();
    }
    // The factory globals are deleted and set to null so that later code cannot reach freed
    // factories; the base fixture tears down last, after everything that used its user data.
    void TearDown() override
    {
        ClearGameCommands();
        delete ObjectFactory;
        ObjectFactory = nullptr;
        delete EffectorsFactory;
        EffectorsFactory = nullptr;
        UserDataFixture::TearDown();
    }
    // Writes the XML under the given name in user data and loads the room from the path
    // WriteUserFile returns.
    std::unique_ptr<TRoom> LoadRoom(const std::string& xml, const std::string& name = "room.xml")
    {
        auto room = std::make_unique<TRoom>();
        room->Load(WriteUserFile(name, xml));
        return room;
    }
    // Keeps the objects' order, so comparing against a name list checks order as well as
    // membership.
    static std::vector<std::string> Ids(const std::vector<TObject*>& objects)
    {
        std::vector<std::string> out;
        for (const TObject* o : objects)
            out.push_back(o->mName);
        return out;
    }
    // Counts queued commands with that name, duplicates included.
    static size_t Queued(const std::string& name)
    {
        return size_t(std::count_if(GameCommandQueue.begin(), GameCommandQueue.end(),
                                    [&](const TGameCommand& c) { return c.mName == name; }));
    }
};

} // namespace

// ---- loading ----

TEST_F(RoomTest, AnimFilesGoToTheirHoldersInOrderAndTheRestJoinTheRoom)
{
    // a1.xml gives two objects and one effector, and a2.xml gives one object and one effector.
    WriteUserFile("a1.xml", R"(<a><object id="a1x"/><object id="a1y"/><effector name="e1"/></a>)");
    WriteUserFile("a2.xml", R"(<a><object id="a2x"/><effector name="e2"/></a>)");
    // files is the animfiles attribute, objects is the Objects body, top is the room's top-level
    // names, held is the children of each animfile holder in room order, and effectors is the
    // expected effector count.
    struct Case {
        const char* files;
        const char* objects;
        std::vector<std::string> top;
        std::vector<std::vector<std::string>> held; // children of each holder
        size_t effectors;
    } cases[] = {
        {"user:a1.xml,user:a2.xml", R"(<object id="p"/><object type="animfile" id="h"/>)",
         {"p", "h", "a2x"}, {{"a1x", "a1y"}}, 2},
        {"user:a1.xml", R"(<object type="animfile" id="h"/><object type="animfile" id="k"/>)",
         {"h", "k"}, {{"a1x", "a1y"}, {}}, 1},
        // A missing file keeps its place: the second file still goes to the second holder.
        {"user:none.xml,user:a2.xml", R"(<object type="animfile" id="h"/><object type="animfile" id="k"/>)",
         {"h", "k"}, {{}, {"a2x"}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files);
        auto room = LoadRoom(std::string(R"(<r><Common name="r" animfiles=")") + c.files + R"("/><Objects>)" +
                             c.objects + "</Objects></r>");
        EXPECT_EQ(Ids(room->mObjects), c.top);
        // Walks the animfile holders in room order and pairs each with the next entry of held; the
        // ASSERT stops the case if there are more holders than expected entries.
        size_t holder = 0;
        for (TObject* o : room->mObjects)
            if (o->GetKind() == kObjectKindAnimFile) {
                ASSERT_LT(holder, c.held.size());
                EXPECT_EQ(Ids(o->mChildren), c.held[holder++]);
            }
        // Effectors from every loaded file count, whether that file's objects went to a holder or
        // to the room. In the first case a1 fills holder h, a2's object a2x joins the room after
        // the declared objects, and both effectors give 2.
        EXPECT_EQ(room->GetEffectorCount(), c.effectors);
    }
}

TEST_F(RoomTest, ReferencesNamingOnlyAnObjectGetTheRoomAndTheHoldingPocket)
{
    // door's uac names lid, which pocket desk holds, vase, which the room holds, and other.vase,
    // which already has a space. hac names space, pocket and object in full.
    auto room = LoadRoom(R"(<r><Common name="hall"/><Objects>
        <object id="door" uac="lid,vase,other.vase" hac="hall.desk.lid"><object id="knob" uac="lid"/></object>
        <object id="vase"/></Objects>
      <pockets><pocket name="desk"><object id="lid"/><pocket name="drawer"><object id="pen"/></pocket></pocket></pockets>
    </r>)");
    const TObject* door = room->FindObject("door");
    ASSERT_NE(door, nullptr);
    // The comma-separated uac attribute forms a single group of three references.
    ASSERT_EQ(door->mUnlockAfterClick.size(), 1u);
    const TObjectRefGroup& g = door->mUnlockAfterClick[0];
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].mSpace, "hall");
    EXPECT_EQ(g[0].mSubSpace, "desk");
    EXPECT_EQ(g[1].mSpace, "hall");
    EXPECT_EQ(g[1].mSubSpace, "") << "no pocket holds the vase";
    EXPECT_EQ(g[2].mSpace, "other") << "a reference with a space is kept";
    EXPECT_EQ(room->FindObject("knob")->mUnlockAfterClick[0][0].mSubSpace, "desk") << "direct children too";
    EXPECT_EQ(door->mHideAfterClick[0][0].mSubSpace, "desk");
    // Nested pockets load under their pocket and answer the room's lookups.
    ASSERT_EQ(room->mPockets.size(), 1u);
    ASSERT_EQ(room->mPockets[0]->mPockets.size(), 1u);
    EXPECT_EQ(room->mPockets[0]->mPockets[0]->mPocketFullName, "hall.desk.drawer");
    EXPECT_NE(room->FindObject("pen"), nullptr);
}

TEST_F(RoomTest, PocketRectangleFolderAndSettings)
{
    // Pocket a has no rectangle of its own, b sets only its width, and c names a box object that
    // does not exist.
    auto room = LoadRoom(R"(<r><Common name="hall" folder="rooms/hall/"/><pockets>
        <pocket name="a" folder="elsewhere/"><object id="box" name="pic" x="30" y="40" w="200" h="100"/></pocket>
        <pocket name="b" w="50"><object id="box2" x="5" y="6" w="200" h="100"/></pocket>
        <pocket name="c" boxobj="nosuch" x="1" showsound="open" appeartime="1.5" toolstoclosepocket="k, l"/>
      </pockets></r>)");
    ASSERT_EQ(room->mPockets.size(), 3u);
    const TPocket& a = *room->mPockets[0];
    // With no rectangle attributes, a's rectangle and its home rectangle both come from its first
    // object: 30, 40, 200, 100.
    EXPECT_EQ((std::vector<int>{a.mRectX, a.mRectY, a.mRectW, a.mRectH}), (std::vector<int>{30, 40, 200, 100}));
    EXPECT_EQ((std::vector<int>(a.mHomeRect, a.mHomeRect + 4)), (std::vector<int>{30, 40, 200, 100}));
    EXPECT_EQ(a.mObjects[0]->mImageName, "rooms/hall/pic") << "a pocket's own folder has no effect";
    // No showsound attribute gives "showpocket", and c shows that a missing hidesound gives
    // "hidepocket".
    EXPECT_EQ(a.mShowSound, "showpocket");
    EXPECT_EQ(a.mOwnerRoom, room.get());
    const TPocket& b = *room->mPockets[1];
    // w="50" replaces only the width, and the rest still comes from box2, giving 5, 6, 50, 100.
    EXPECT_EQ((std::vector<int>{b.mRectX, b.mRectY, b.mRectW, b.mRectH}), (std::vector<int>{5, 6, 50, 100}));
    const TPocket& c = *room->mPockets[2];
    // boxobj names nothing, so only the explicit x=1 is set and the other three stay 0.
    EXPECT_EQ((std::vector<int>{c.mRectX, c.mRectY, c.mRectW, c.mRectH}), (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(c.mShowSound, "open");
    EXPECT_EQ(c.mHideSound, "hidepocket");
    EXPECT_FLOAT_EQ(c.mAppearTime, 1.5f);
    // The tools-to-close list is split on commas with the spaces trimmed, so "k, l" becomes k and
    // l.
    EXPECT_EQ(c.mToolsToClose, (std::vector<std::string>{"k", "l"}));
    EXPECT_EQ(c.GetSpaceType(), 8);
}

TEST_F(RoomTest, CommonAttributesAndTheCloseAfterAllToolsTakenAlias)
{
    // When both attributes are present, the full name closeafteralltoolstaken wins over the caatt
    // alias, as the third case shows with "0" beating "1".
    struct Case {
        const char* attributes;
        bool caatt;
    } cases[] = {
        {"", false},
        {R"(caatt="1")", true},
        {R"(closeafteralltoolstaken="0" caatt="1")", false},
        {R"(closeafteralltoolstaken="1")", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        auto room = LoadRoom(std::string("<r><Common ") + c.attributes + "/></r>");
        EXPECT_EQ(room->mCloseAfterAllToolsTaken, c.caatt);
    }
    // Both itemtofind entries and all the common attributes are read from one file.
    auto room = LoadRoom(R"(<r><Common name="n" folder="rooms/n/" back_hint_x="7" back_hint_y="8" hint_on_show="tip"
        objneedlockedtoclose="a,b" leftroom="w" runsounds="s1,s2"/>
        <itemtofind id="cup" filename="cup" x="4"/><itemtofind filename="jar"/></r>)");
    ASSERT_EQ(room->mItemsToFind.size(), 2u);
    EXPECT_EQ(room->mItemsToFind[0]->mId, "cup");
    // An item's image name is the room folder followed by its filename, here "rooms/n/" plus
    // "cup".
    EXPECT_EQ(room->mItemsToFind[0]->mSprite.mImageName, "rooms/n/cup");
    EXPECT_FLOAT_EQ(room->mItemsToFind[0]->mSprite.mX, 4.0f);
    // An item with no id gets an empty id.
    EXPECT_EQ(room->mItemsToFind[1]->mId, "");
    EXPECT_EQ(room->mBackHintX, 7);
    EXPECT_EQ(room->mBackHintY, 8);
    EXPECT_EQ(room->mHintOnShow, "tip");
    // objneedlockedtoclose and runsounds are split on commas into ordered lists.
    EXPECT_EQ(room->mObjNeedLockedNames, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(room->mLeftRoom, "w");
    EXPECT_EQ(room->mRunSounds, (std::vector<std::string>{"s1", "s2"}));
}

TEST_F(RoomTest, FirstObjectHitByBoundsAndFindListObjectsTakeOneClick)
{
    StandInItems items;
    // items is a local, so ItemFactory is set only for the load and reset to null right after,
    // before the local is destroyed.
    ItemFactory = &items;
    auto room = LoadRoom(R"(<r><Objects><object id="back"/><object id="five" maxclicks="5"/>
        <object id="free"/><object id="loose" maxclicks="5"/></Objects>
      <lists><list><item objects="five,free"/></list></lists></r>)");
    ItemFactory = nullptr;
    // The first object is hit-tested by its bounds only, with no attribute asking for it, while
    // the second is not.
    EXPECT_TRUE(room->mObjects[0]->mCheckOnlyBounds);
    EXPECT_FALSE(room->mObjects[1]->mCheckOnlyBounds);
    // An object in a find list has its maxclicks cut to 1, an unlimited one stays unlimited, and
    // one outside any list keeps its 5.
    EXPECT_EQ(room->FindObject("five")->mMaxClicks, 1);
    EXPECT_EQ(room->FindObject("free")->mMaxClicks, kUnlimitedClicks) << "unlimited stays";
    EXPECT_EQ(room->FindObject("loose")->mMaxClicks, 5) << "not in a list";
    EXPECT_TRUE(room->mHasLists);
    EXPECT_EQ(room->GetCurrentList(), room->mLists[0]);
    EXPECT_EQ(room->mLists[0]->mOwner, room.get());
}

TEST_F(RoomTest, MissingOrBrokenFileLeavesAnEmptyRoomAndALogLine)
{
    // One input is empty and one is malformed, an unclosed object element.
    for (const char* text : {"", "<r><Objects><object id=\"a\"></r>"}) {
        auto room = LoadRoom(text);
        EXPECT_TRUE(room->mObjects.empty());
        // A room that fails to parse is still marked loaded with no objects and list index 0. The
        // frame calls that follow must run on it without objects.
        EXPECT_TRUE(room->mLoaded);
        EXPECT_EQ(room->mCurrentListIndex, 0);
        room->LoadTextures(false);
        room->Show();
        room->Update(0.1f);
        room->Draw();
    }
    auto room = std::make_unique<TRoom>();
    room->Load("user:nosuch.xml");
    // A path that does not exist logs "File not found" followed by the path.
    EXPECT_NE(ReadLog().find("File not found user:nosuch.xml"), std::string::npos);
}

// ---- the base room's frame ----

TEST_F(RoomTest, LayersGhostsAndTheEffectNamed909090)
{
    std::vector<std::string> log;
    TRoom room;
    auto* low = new Probe("low", 0, 10, log);
    auto* mid = new Probe("mid", 0, 10, log);
    // A draw Z of 1 puts mid in the middle layer: Update still reaches it but Draw skips it, and
    // only DrawMiddleLayer draws it.
    mid->mDrawZ = 1;
    auto* ghost = new GhostLike();
    room.mObjects = {low, mid, ghost};
    room.Update(0.1f);
    room.Draw();
    // Updates run in list order, and Draw draws only the objects at draw Z 0.
    EXPECT_EQ(log, (std::vector<std::string>{"low:update", "mid:update", "low:draw"}));
    EXPECT_EQ(ghost->draws + ghost->updates, 0) << "no catcher in hand: neither drawn nor updated";
    log.clear();
    room.DrawMiddleLayer();
    EXPECT_EQ(log, (std::vector<std::string>{"mid:draw"}));

    // One effect is unnamed and one is named "909090"; each Show must remove only the named one.
    auto* marked = new DrawObject();
    marked->mName = "909090";
    room.mEffects.Add(new DrawObject());
    room.mEffects.Add(marked);
    // A fresh named effect is added after each check, so the second Show is tested with something
    // to remove as well.
    for (int show = 0; show < 2; ++show) {
        room.Show();
        EXPECT_EQ(room.mEffects.FindByName("909090"), nullptr);
        EXPECT_EQ(room.mEffects.Size(), 1u);
        // The comma operator adds the new effect first and then names it, so it is already in the
        // list when the next Show looks for the name.
        room.mEffects.Add(marked = new DrawObject()), marked->mName = "909090";
    }
}

TEST_F(RoomTest, FirstHideIsLoggedOnceAndCommandsPostedOnce)
{
    auto room = LoadRoom(R"(<r><Common name="den"/></r>)");
    // Two Show and Hide cycles are run, yet the first-hide line must appear exactly once: the
    // second search starts after the first match and must fail.
    for (int i = 0; i < 2; ++i) {
        room->Show();
        room->Hide();
    }
    const std::string logText = ReadLog();
    const std::string line = "==============  den First Hide :  =======================";
    const size_t at = logText.find(line);
    EXPECT_NE(at, std::string::npos) << logText;
    EXPECT_EQ(logText.find(line, at + 1), std::string::npos);

    // Posting the same name twice with a delay leaves a single queued command, and a zero delay
    // leaves nothing in the queue.
    room->PostCommand("later", 200, nullptr);
    room->PostCommand("later", 200, nullptr);
    room->PostCommand("now", 0, nullptr);
    EXPECT_EQ(Queued("later"), 1u);
    EXPECT_EQ(Queued("now"), 0u);
}

// ---- links, closing, music ----

TEST_F(RoomTest, LinksFollowTheFirstOnly)
{
    // Pocket and room links win over dialog, dialog wins over dialog2 whatever the attribute
    // order, and dialog2 adds "personages/" to its value.
    struct Case {
        const char* attributes;
        const char* command;
        const char* param;
        int delay;
    } cases[] = {
        {R"(dialog2="elder" dialog="x")", "dialog", "x", 300},
        {R"(dialog2="elder")", "dialog2", "personages/elder", 300},
        {R"(pocket="desk" dialog="x")", nullptr, nullptr, 0},
        {R"(room="yard" dialog="x")", nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        // The queue is global, so it is cleared per case before the click.
        ClearGameCommands();
        auto room = LoadRoom(std::string(R"(<r><Objects><object id="o" )") + c.attributes + "/></Objects></r>");
        room->OnObjectClicked(room->mObjects[0]);
        // A case with no command expects the click to queue nothing at all.
        if (!c.command) {
            EXPECT_TRUE(GameCommandQueue.empty());
            continue;
        }
        ASSERT_EQ(GameCommandQueue.size(), 1u);
        EXPECT_EQ(GameCommandQueue[0].mName, c.command);
        EXPECT_EQ(GameCommandQueue[0].mParams[0], c.param);
        EXPECT_EQ(GameCommandQueue[0].mDelay, c.delay);
    }
}

TEST_F(RoomTest, ClosingWhenToolsAreHandedOut)
{
    // desk closes once both key and pen are handed out; a gives key and b gives pen.
    auto room = LoadRoom(R"(<r><Common name="hall"/><Objects><object id="bin"/></Objects><pockets>
        <pocket name="desk" toolstoclosepocket="key,pen"><object id="a" tools="key"/><object id="b" tools="pen"/></pocket>
      </pockets></r>)");
    TPocket& desk = *room->mPockets[0];
    std::vector<TToolRecord> given;
    // Setting mDone stands for the tool having been handed out. given stays empty, because the
    // pocket checks its own objects.
    desk.FindObject("a")->mGiveTools[0].mDone = true;
    desk.OnToolsGiven(given, nullptr, 0);
    EXPECT_EQ(Queued("closepocket"), 0u) << "one of two tools";
    desk.FindObject("b")->mGiveTools[0].mDone = true;
    desk.OnToolsGiven(given, nullptr, 0);
    ASSERT_EQ(Queued("closepocket"), 1u);
    // The close is queued with a delay of 150.
    EXPECT_EQ(GameCommandQueue[0].mDelay, 150);

    // With "caatt" the tools-to-close list no longer counts: IsCleared decides.
    ClearGameCommands();
    desk.mCloseAfterAllToolsTaken = true;
    desk.FindObject("b")->mGiveTools[0].mDone = false;
    // With the flag set on desk and b not done, no close is queued.
    desk.OnToolsGiven(given, nullptr, 0);
    EXPECT_EQ(Queued("closepocket"), 0u);
    desk.FindObject("b")->mGiveTools[0].mDone = true;
    room->mCloseAfterAllToolsTaken = true;
    // With b done and the room's flag set, the room queues goback with a delay of 800. back() is
    // used because the queue was not cleared after the pocket's call.
    room->OnToolsGiven(given, nullptr, 0);
    EXPECT_EQ(Queued("goback"), 1u);
    EXPECT_EQ(GameCommandQueue.back().mDelay, 800);
}

TEST_F(RoomTest, ClearedRoomWithTheUpdateFlagAsksToGoBackOnce)
{
    // The update flag makes Update itself check whether the room is cleared, and here that needs
    // gate to be locked.
    auto room = LoadRoom(R"(<r><Common closeafteralltoolstakenupdate="1" objneedlockedtoclose="gate"/>
        <Objects><object id="gate"/></Objects></r>)");
    room->LoadTextures(false);
    room->Update(0.1f);
    EXPECT_EQ(Queued("goback"), 0u) << "the gate is not locked";
    room->FindObject("gate")->Lock();
    // Three updates after locking queue only one goback, because the flag is cleared once it
    // fires.
    for (int i = 0; i < 3; ++i)
        room->Update(0.1f);
    ASSERT_EQ(Queued("goback"), 1u);
    EXPECT_EQ(GameCommandQueue[0].mDelay, 100);
    EXPECT_FALSE(room->mCloseAfterAllToolsTakenUpdate);
}

TEST_F(RoomTest, MusicRuleAtShow)
{
    using M = TRoom::MusicStep;
    struct Case {
        const char* common;
        std::vector<M> shows;
    } cases[] = {
        {R"(music="m")", {M::kPlay, M::kPlay}},
        {R"(music="m" StartMusicNow="0" AnywayStartMusicAfterShowCount="2")", {M::kStop, M::kPlay, M::kPlay}},
        {R"(music="m" StartMusicNow="0" StopPrevMusic="0")", {M::kLeave}},
        {R"(music="" StopPrevMusic="1")", {M::kStop}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.common);
        auto room = LoadRoom(std::string("<r><Common ") + c.common + "/></r>");
        for (M want : c.shows) {
            room->Show();
            // Streaming mShowCount names the failing show in the message.
            EXPECT_EQ(room->MusicRule(), want) << "show " << room->mShowCount;
        }
    }
    TPocket pocket;
    // A default pocket leaves the music as it is.
    EXPECT_EQ(pocket.MusicRule(), M::kLeave);
}

// ---- state ----

TEST_F(RoomTest, StateRoundTrip)
{
    const char* xml = R"(<r><Common name="den" hint_on_show="tip"/><Objects><object id="a" moveable="1"/></Objects>
        <pockets><pocket name="p"><object id="b" moveable="1"/></pocket></pockets></r>)";
    auto room = LoadRoom(xml);
    // Two shows, a changed list index, and moved objects in both the room and its pocket give
    // SaveState non-default values to write.
    room->Show();
    room->Show();
    room->mCurrentListIndex = 3;
    room->FindObject("a")->mX = 12.0f;
    room->FindObject("b")->mX = 34.0f;
    TBaseBuffer saved;
    room->SaveState(saved);

    auto again = LoadRoom(xml);
    // Clearing the hint before LoadState shows that the saved state carries it back.
    again->mHintOnShow.clear();
    again->LoadState(saved);
    // LoadState reads exactly the bytes SaveState wrote, no more and no fewer.
    EXPECT_EQ(saved.Remaining(), 0u);
    EXPECT_FALSE(again->mNeverShown);
    EXPECT_EQ(again->mShowCount, 2u);
    EXPECT_EQ(again->mCurrentListIndex, 3);
    EXPECT_EQ(again->mHintOnShow, "tip");
    EXPECT_FLOAT_EQ(again->FindObject("a")->mX, 12.0f);
    EXPECT_FLOAT_EQ(again->FindObject("b")->mX, 34.0f);
    TBaseBuffer resaved;
    again->SaveState(resaved);
    // Saving the loaded room again gives the same size, so a second round trip stays in step.
    EXPECT_EQ(resaved.Size(), saved.Size());
}

// ---- the viewport helpers ----

TEST(RoomViewport, ScopeLeavesViewportScaleAndClipAsFound)
{
    // A software renderer on a 200 by 100 surface is adopted by TRendererInfo so that
    // TViewportScope acts on it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    TRendererInfo::Adopt(renderer);
    // A viewport and a clip rectangle are set first so the test can check that the scope puts both
    // back.
    const SDL_Rect before{10, 5, 150, 80};
    SDL_RenderSetViewport(renderer, &before);
    const SDL_Rect clip{2, 3, 40, 30};
    SDL_RenderSetClipRect(renderer, &clip);
    {
        TViewportScope scope(30.0f, 20.0f, 2.0f, 0.5f);
        // The viewport is set before the scale: its origin is in pixels.
        SDL_Rect inside{};
        SDL_RenderGetViewport(renderer, &inside);
        float sx = 0, sy = 0;
        SDL_RenderGetScale(renderer, &sx, &sy);
        // The scope's scale is Display's scale times its own factors.
        EXPECT_FLOAT_EQ(sx, Display().scaleX * 2.0f);
        EXPECT_FLOAT_EQ(sy, Display().scaleY * 0.5f);
        // The viewport is read back in scaled units, so multiplying by the scale gives the pixel
        // origin. With a display scale of 1, x is 15 times 2 and y is 40 times 0.5, giving 30 and
        // 20.
        EXPECT_EQ(int(float(inside.x) * sx), 30);
        EXPECT_EQ(int(float(inside.y) * sy), 20);
        // The draw offset follows the scope's x while the scope is alive and is back to 0 after
        // it.
        EXPECT_EQ(TRendererInfo::Get()->mDrawOffsetX, 30);
    }
    SDL_Rect after{};
    SDL_RenderGetViewport(renderer, &after);
    EXPECT_EQ((std::vector<int>{after.x, after.y, after.w, after.h}), (std::vector<int>{10, 5, 150, 80}));
    float sx = 0, sy = 0;
    SDL_RenderGetScale(renderer, &sx, &sy);
    // After the scope the scale returns to 1, not to Display's scale.
    EXPECT_FLOAT_EQ(sx, 1.0f);
    EXPECT_FLOAT_EQ(sy, 1.0f);
    SDL_Rect clipAfter{};
    SDL_RenderGetClipRect(renderer, &clipAfter);
    EXPECT_EQ((std::vector<int>{clipAfter.x, clipAfter.y, clipAfter.w, clipAfter.h}),
              (std::vector<int>{2, 3, 40, 30}));
    EXPECT_EQ(TRendererInfo::Get()->mDrawOffsetX, 0);
    // The renderer is released from TRendererInfo before it and the surface are destroyed, in the
    // reverse of the setup order.
    TRendererInfo::Release();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
