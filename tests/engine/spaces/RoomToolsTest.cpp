// Tools in rooms: the tools a room file declares, their images with the
// room's, the profile pair of a completing tool, and where a carried tool is
// looked for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SpaceTestSupport.h"
#include "UserDataFixture.h"
#include "engine/core/UserInfo.h"
#include "engine/scene/ExecuterRegistry.h"
#include "engine/scene/GameSpaceCommands.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/scene/Tool.h"
#include "engine/spaces/Room.h"
#include "engine/spaces/RoomExecuters.h"

using namespace spacetest;

namespace {

class RoomTools : public UserDataFixture {
protected:
    // Global tools are freed and the user info is destroyed, so each test starts with no tools and
    // no recorded pairs; executers are registered for the tool actions.
    void SetUp() override
    {
        UserDataFixture::SetUp();
        ObjectFactory = new TObjectFactory();
        RegisterExecuters();
        FreeGlobalTools();
        TUserInfo::Destroy();
        ClearGameCommands();
    }
    void TearDown() override
    {
        // Undoes SetUp and also clears the given-tool records that GiveTool leaves behind.
        FreeGlobalTools();
        ClearExecuters();
        delete ObjectFactory;
        ObjectFactory = nullptr;
        TUserInfo::Destroy();
        ClearGameCommands();
        GivenToolRecords().clear();
        UserDataFixture::TearDown();
    }
    // Both hall and yard are loaded in one test, so each needs its own file name.
    std::unique_ptr<TRoom> LoadRoom(const std::string& xml, const std::string& file)
    {
        auto room = std::make_unique<TRoom>();
        room->Load(WriteUserFile(file, xml));
        return room;
    }
};

} // namespace

TEST_F(RoomTools, FileToolsGoGlobalAndTheRoomsOwnStartWithAPiece)
{
    // Tools under tools go to the global list, key twice. Tools under globaltools stay with the
    // room.
    auto hall = LoadRoom(R"(<r><Common name='hall'/><tools><tool id='key' parts='3'/><tool id='key'/>
        <tool id='lamp' imgfly='f'/></tools>
        <globaltools><tools><tool id='map'/><tool id='jar' parts='2'/></tools></globaltools></r>)",
                         "hall.xml");
    auto yard = LoadRoom(R"(<r><Common name='yard'/><tools><tool id='rake'/><tool id='key'/></tools>
        <globaltools/></r>)",
                         "yard.xml");
    // Three global tools remain: the first key with 3 parts owned by hall, then lamp, then rake
    // owned by yard; yard's duplicate key is not added.
    ASSERT_EQ(GlobalTools().size(), 3u);
    EXPECT_EQ(GlobalTools()[0]->mPartsNeeded, 3) << "the first key stays";
    EXPECT_EQ(GlobalTools()[0]->mOwner, "hall");
    EXPECT_EQ(GlobalTools()[2]->mId, "rake");
    EXPECT_EQ(GlobalTools()[2]->mOwner, "yard");
    EXPECT_TRUE(GlobalTools()[0]->IsComplete());

    ASSERT_NE(hall->mRoomTools, nullptr);
    ASSERT_EQ(hall->mRoomTools->size(), 2u);
    TTool* map = (*hall->mRoomTools)[0];
    TTool* jar = (*hall->mRoomTools)[1];
    // Room tools are not global and start with one collected part, so map, which has no parts
    // attribute, is complete, while jar, which needs 2, is not.
    EXPECT_FALSE(map->mGlobal);
    EXPECT_EQ(map->mCollectedParts, 1);
    EXPECT_TRUE(map->IsComplete());
    EXPECT_FALSE(jar->IsComplete());
    // yard's empty globaltools leaves mRoomTools null rather than an empty list.
    EXPECT_EQ(yard->mRoomTools, nullptr) << "an empty list is not kept";
}

TEST_F(RoomTools, ImagesLoadAndUnloadWithTheOwningRoom)
{
    auto hall = LoadRoom(R"(<r><Common name='hall'/><tools><tool id='lamp'/></tools>
        <globaltools><tools><tool id='map'/></tools></globaltools></r>)",
                         "hall.xml");
    auto yard = LoadRoom("<r><Common name='yard'/><tools><tool id='rake'/></tools></r>", "yard.xml");
    // A room loads images only for the global tools it owns and for its room tools, so lamp loads
    // and yard's rake does not.
    hall->LoadTextures(false);
    EXPECT_TRUE(FindToolByName(GlobalTools(), "lamp")->mImagesLoaded);
    EXPECT_FALSE(FindToolByName(GlobalTools(), "rake")->mImagesLoaded);
    EXPECT_TRUE((*hall->mRoomTools)[0]->mImagesLoaded);
    yard->LoadTextures(false);
    // Unloading hall unloads only its own tools, leaving rake loaded.
    hall->UnloadTextures();
    EXPECT_FALSE(FindToolByName(GlobalTools(), "lamp")->mImagesLoaded);
    EXPECT_TRUE(FindToolByName(GlobalTools(), "rake")->mImagesLoaded);
    EXPECT_FALSE((*hall->mRoomTools)[0]->mImagesLoaded);
}

TEST_F(RoomTools, HandingOutAGlobalToolRecordsIt)
{
    auto hall = LoadRoom(R"(<r><Common name='hall'/><tools><tool id='key'/></tools><Objects>
        <object id='chest' tools='key'/><object id='box' tools='stone'/></Objects></r>)",
                         "hall.xml");
    TObject* chest = hall->FindObject("chest");
    TObject* box = hall->FindObject("box");
    chest->GiveTool(0, chest->mGiveTools);
    box->GiveTool(0, box->mGiveTools);
    // Handing out key, a declared tool, records the pair T and key. stone is declared nowhere, so
    // nothing is recorded for it.
    EXPECT_TRUE(TUserInfo::Instance()->HasPair("T", "key"));
    EXPECT_FALSE(TUserInfo::Instance()->HasKey("stone"));
    EXPECT_FALSE(TUserInfo::Instance()->HasPair("T", "stone"));
}

TEST_F(RoomTools, ToolTargetsOfTheHintCandidates)
{
    auto hall = LoadRoom(R"(<r><Common name='hall'/><tools><tool id='key'/><tool id='rope'/></tools><Objects>
        <object id='chest' tools='key'/><object id='ghost' tools='nowhere'/><object id='plain'/>
        <object id='well' tools='rope'/><object id='door' tool='key'/>
        <object id='cabinet'><object id='drawer' tool='rope'/></object></Objects></r>)",
                         "hall.xml");
    // plain has no tools, ghost's tool "nowhere" is not declared, and well's rope is taken only by
    // drawer inside cabinet.
    std::vector<TObject*> candidates;
    for (const char* name : {"chest", "ghost", "plain", "well"})
        candidates.push_back(hall->FindObject(name));
    std::vector<TObject*> targets{hall->FindObject("plain")};
    // targets starts with one entry yet ends with four, one slot per candidate, so its old
    // contents are replaced; chest's key leads to door, which takes key.
    EXPECT_TRUE(hall->FindToolTargets(candidates, targets));
    ASSERT_EQ(targets.size(), 4u);
    EXPECT_EQ(targets[0], hall->FindObject("door"));
    EXPECT_EQ(targets[1], nullptr) << "a tool that is not global has no target";
    EXPECT_EQ(targets[2], nullptr);
    EXPECT_EQ(targets[3], hall->FindObject("drawer")) << "found inside the last object";
    std::vector<TObject*> none;
    // Empty candidates give false.
    EXPECT_FALSE(hall->FindToolTargets({}, none));
}

TEST_F(RoomTools, ACarriedToolIsLookedForAtItsOwnPoint)
{
    auto space = LoadSpace(R"(<r><Objects><object id='left' x='0' y='0' w='10' h='10' checkonlybounds='1'/>
        <object id='right' x='20' y='0' w='10' h='10' checkonlybounds='1'/></Objects></r>)");
    // With no tool in hand, the lookup uses the given point, 5, 5, which is inside left.
    EXPECT_EQ(space->FindObjectAt(5, 5), space->FindObject("left"));
    TTool tool;
    tool.mPositionX = 25;
    tool.mPositionY = 5;
    // With a tool in hand, both lookups use the tool's own position, 25, 5, which is inside right,
    // and ignore the point passed in.
    space->mToolInHand = &tool;
    EXPECT_EQ(space->FindObjectAt(5, 5), space->FindObject("right"));
    EXPECT_EQ(space->FindObjectUnder(5, 5), space->FindObject("right"));
    tool.mPositionX = 100;
    EXPECT_EQ(space->FindObjectAt(5, 5), nullptr);
    // The pointer to the local tool is cleared before the tool goes out of scope.
    space->mToolInHand = nullptr;
}
