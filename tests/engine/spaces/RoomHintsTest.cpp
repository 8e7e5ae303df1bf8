// Room hints: picking a candidate, the markers on it and on its tool's
// target, the back arrow, pockets answering for their room, and the search
// through connected rooms; the back-arrow effect's pulse and lifetime.
#include <gtest/gtest.h>

#include <set>

#include "RoomFixture.h"
#include "engine/core/Random.h"
#include "engine/scene/EffectHint.h"
#include "engine/scene/Tool.h"
#include "engine/spaces/EffectBackHint.h"

using namespace roomtest;

namespace {

// Objects that hand out tools are hint candidates.
const char* kTwo = R"(<r><Common name="hall"/><Objects>
    <object id="a" tools="x" x="0" y="0" w="20" h="20"/>
    <object id="b" tools="y" x="100" y="0" w="20" h="20" hpx="5" hpy="-3"/>
    <object id="plain" x="300" y="0" w="20" h="20"/>
  </Objects></r>)";

// Notes its own deletion, standing for a marker left from an earlier hint.
class OldMarker : public DrawObject {
public:
    // Holds a reference to a flag that the destructor sets, so the test can see whether Hint
    // deleted it.
    explicit OldMarker(bool& deleted) : mDeleted(deleted) {}
    ~OldMarker() override { mDeleted = true; }
    bool& mDeleted;
};

// Gives null for any effect that is not an EffectHint, such as the back arrow.
TObject* Marked(DrawObject* effect)
{
    auto* hint = dynamic_cast<EffectHint*>(effect);
    return hint ? hint->mObject : nullptr;
}

class RoomHintsTest : public RoomFixture {
protected:
    // A room file "name.xml" named name, registered with the manager.
    TRoom* AddRoom(const std::string& name, const std::string& common, const std::string& objects)
    {
        // The file is named name.xml and the room is owned by mRooms. It is registered with
        // mManager, which becomes the global manager.
        mRooms.push_back(LoadRoom("<r><Common name=\"" + name + "\" " + common + "/><Objects>" + objects +
                                      "</Objects></r>",
                                  name + ".xml"));
        mManager.mSpaces.push_back(mRooms.back().get());
        GameSpaceManager = &mManager;
        return mRooms.back().get();
    }
    std::vector<std::unique_ptr<SoundRoom>> mRooms;
};

// Records the names asked of it.
class RecordingManager : public TGameSpaceManager {
public:
    // Logs each name asked for before the normal lookup. The log is mutable because the lookup is
    // const.
    TGameSpace* FindSpace(const std::string& name) const override
    {
        mAsked.push_back(name);
        return TGameSpaceManager::FindSpace(name);
    }
    mutable std::vector<std::string> mAsked;
};

} // namespace

// ---- Hint ----

TEST_F(RoomHintsTest, TwoCandidatesArePickedAfterASeededShuffleAndOldMarkersGoFirst)
{
    auto hall = LoadRoom(kTwo);
    hall->SetPosition(10.0f, 20.0f);
    std::set<std::string> picked;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        bool oldSecondGone = false, oldOverlayGone = false;
        // Markers left in the second-marker and overlay slots must be deleted by the next Hint.
        hall->mHintEffect2 = new OldMarker(oldSecondGone);
        hall->mOverlayEffect = new OldMarker(oldOverlayGone);
        // The same seed before each of the two Hint calls must pick the same candidate. Across
        // seeds 1..12 both tool givers are picked and "plain" never is.
        EngineSrand(seed);
        ASSERT_TRUE(hall->Hint());
        EXPECT_TRUE(oldSecondGone && oldOverlayGone);
        EXPECT_EQ(hall->mHintEffect2, nullptr) << "no tool target";
        TObject* first = Marked(hall->mHintEffect);
        ASSERT_NE(first, nullptr);
        picked.insert(first->mName);
        EngineSrand(seed);
        hall->Hint();
        EXPECT_EQ(Marked(hall->mHintEffect), first) << "the same seed picks the same candidate";
    }
    EXPECT_EQ(picked, (std::set<std::string>{"a", "b"}));
    EXPECT_TRUE(hall->mHintUsed);
    EXPECT_TRUE(hall->mHintActive);
    EXPECT_EQ(hall->mSounds.back(), "hint");

    // The marker stands on the hint point (centre + "hpx", "hpy") shifted by
    // the room's position.
    TObject* b = hall->FindObject("b");
    // Reseeds from 1 until b is marked, which the loop above showed some seed does.
    for (uint32_t seed = 1; Marked(hall->mHintEffect) != b; ++seed) {
        EngineSrand(seed);
        hall->Hint();
    }
    auto* marker = static_cast<EffectHint*>(hall->mHintEffect);
    // b's centre is 110,10. Adding hpx 5 and hpy −3 and then the room offset 10,20 gives 125,27.
    EXPECT_EQ(marker->mCentreX, 110 + 5 + 10);
    EXPECT_EQ(marker->mCentreY, 10 - 3 + 20);
    EXPECT_EQ(hall->mHintX, 125);
    EXPECT_EQ(hall->mHintTargetY, 27);
}

TEST_F(RoomHintsTest, AToolTargetGetsTheSecondMarker)
{
    // The tool goes on the global list for this test only and is taken off again before it is
    // deleted.
    auto* key = new TTool();
    key->mId = "key";
    GlobalTools().push_back(key);
    struct Case {
        const char* giver;
        bool target;
    } cases[] = {{R"(tools="key")", true}, {R"(tools="nosuchtool")", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.giver);
        auto hall = LoadRoom(std::string(R"(<r><Common name="hall"/><Objects><object id="giver" x="0" y="0" w="20" h="20" )") +
                             c.giver + R"(/><object id="lock" tool="key" x="200" y="100" w="40" h="40"/></Objects></r>)");
        EngineSrand(3);
        ASSERT_TRUE(hall->Hint());
        EXPECT_EQ(Marked(hall->mHintEffect), hall->FindObject("giver"));
        if (!c.target) {
            EXPECT_EQ(hall->mHintEffect2, nullptr);
            continue;
        }
        ASSERT_EQ(Marked(hall->mHintEffect2), hall->FindObject("lock"));
        EXPECT_EQ(static_cast<EffectHint*>(hall->mHintEffect2)->mCentreX, 220);
        EXPECT_EQ(static_cast<EffectHint*>(hall->mHintEffect2)->mCentreY, 120);
    }
    GlobalTools().pop_back();
    delete key;
}

TEST_F(RoomHintsTest, WithoutCandidatesTheBackArrowOrNothing)
{
    struct Case {
        const char* common;
        bool answer;
        bool arrow;
        int x, y;
    } cases[] = {
        {R"(back_hint_x="100" back_hint_y="0")", true, true, 100, 0},
        {R"(back_hint_x="0" back_hint_y="40")", true, true, 0, 40},
        // Both 0 would take the inventory panel's point; without one no arrow.
        {"", true, false, 0, 0},
        {R"(back_hint_x="100" canshowbackhint="0")", false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.common);
        auto hall = LoadRoom(std::string(R"(<r><Common name="hall" )") + c.common +
                             R"(/><Objects><object id="plain"/></Objects></r>)");
        // The flag is set first so that each case shows Hint clearing it.
        hall->mHintActive = true;
        EXPECT_EQ(hall->Hint(), c.answer);
        EXPECT_FALSE(hall->mHintActive);
        auto* arrow = dynamic_cast<TEffectBackHint*>(hall->mHintEffect);
        ASSERT_EQ(arrow != nullptr, c.arrow);
        EXPECT_EQ(hall->mSounds.size(), c.arrow ? 1u : 0u);
        if (!arrow)
            continue;
        EXPECT_FLOAT_EQ(arrow->mSprite.mX, float(c.x));
        EXPECT_FLOAT_EQ(arrow->mSprite.mY, float(c.y));
        EXPECT_TRUE(arrow->mSprite.mCentered);
        EXPECT_EQ(arrow->mSprite.mImageName, "textures/gui/backarrow");
    }
}

// While a pocket is open it takes the hint. The room's own candidate is not marked; the pocket's
// is.
TEST_F(RoomHintsTest, AnOpenPocketAnswersTheHint)
{
    auto hall = LoadRoom(R"(<r><Common name="hall"/><Objects><object id="a" tools="x" w="5" h="5"/></Objects>
        <pockets><pocket name="desk"><object id="inner" tools="y" w="5" h="5"/></pocket>
          <pocket name="empty"><object id="plain"/></pocket></pockets></r>)");
    hall->ShowPocket(hall->mPockets[0], 0, 0);
    ASSERT_TRUE(hall->Hint());
    EXPECT_EQ(hall->mHintEffect, nullptr);
    EXPECT_EQ(Marked(hall->mPockets[0]->mHintEffect), hall->mPockets[0]->FindObject("inner"));
    // Closing all and updating for 1 s leaves no pocket open before the second one is shown.
    hall->ClosePocket(true);
    hall->Update(1.0f);
    // A pocket shows no back arrow unless its file asks.
    hall->ShowPocket(hall->mPockets[1], 0, 0);
    // The pocket without candidates answers false and shows no arrow.
    EXPECT_FALSE(hall->Hint());
    EXPECT_EQ(hall->mPockets[1]->mHintEffect, nullptr);
}

TEST_F(RoomHintsTest, HintIntoARoomWithHintsOfItsOwnLeavesTheHintInactive)
{
    AddRoom("busy", "", R"(<object id="t" tools="x" w="5" h="5"/>)");
    AddRoom("done", "", R"(<object id="plain"/>)");
    // A door into a room that still has candidates leaves the hint inactive. A door into a room
    // without them, or into an unknown room, leaves it active.
    for (const auto& [link, active] : {std::pair{"busy", false}, {"done", true}, {"nowhere", true}}) {
        SCOPED_TRACE(link);
        auto hall = LoadRoom(std::string(R"(<r><Common name="hall"/><Objects><object id="door" tools="x" room=")") +
                             link + R"(" w="5" h="5"/></Objects></r>)");
        ASSERT_TRUE(hall->Hint());
        EXPECT_EQ(hall->mHintActive, active);
    }
}

// ---- the searches ----

TEST_F(RoomHintsTest, HasHintCandidatesDoesNotReenter)
{
    auto hall = LoadRoom(kTwo);
    EXPECT_TRUE(hall->HasHintCandidates());
    // While a search is marked as running, the room answers false instead of searching again.
    hall->mHintSearchRunning = true;
    EXPECT_FALSE(hall->HasHintCandidates());
    auto empty = LoadRoom(R"(<r><Objects><object id="plain"/></Objects></r>)");
    EXPECT_FALSE(empty->HasHintCandidates());
    // A finished search clears the running flag, even when it finds nothing.
    EXPECT_FALSE(empty->mHintSearchRunning);
}

TEST_F(RoomHintsTest, ConnectedRooms)
{
    // "a" has a candidate that leads nowhere; "b" only leads into "a", which
    // still has hints; "c" has no candidates at all.
    TRoom* a = AddRoom("a", "", R"(<object id="t" tools="x" w="5" h="5"/>)");
    TRoom* b = AddRoom("b", R"(connectedroomsformap="a")", R"(<object id="d" tools="x" room="a" w="5" h="5"/>)");
    TRoom* c = AddRoom("c", R"(connectedroomsformap="a")", R"(<object id="plain"/>)");
    TRoom* d = AddRoom("d", R"(connectedroomsformap="c")", R"(<object id="d" tools="x" room="a" w="5" h="5"/>)");
    // d's own candidate leads into a, yet the answer follows c, d's only connected room.
    EXPECT_TRUE(a->HasHintInConnectedRooms());
    EXPECT_TRUE(b->HasHintInConnectedRooms()) << "a, connected to b, has a hint";
    EXPECT_FALSE(c->HasHintInConnectedRooms());
    EXPECT_FALSE(d->HasHintInConnectedRooms()) << "c, its only connected room, has none";
}

TEST_F(RoomHintsTest, NoCandidatesAnswersFalseWithoutAskingConnectedRooms)
{
    RecordingManager manager;
    auto hall = LoadRoom(R"(<r><Common name="hall" connectedroomsformap="b"/><Objects><object id="plain"/></Objects></r>)");
    auto b = LoadRoom(R"(<r><Common name="b" connectedroomsformap="far"/><Objects><object id="t" tools="x" w="5" h="5"/></Objects></r>)",
                      "b.xml");
    manager.mSpaces = {hall.get(), b.get()};
    GameSpaceManager = &manager;
    // hall has no candidates, so the answer is false. Only b is looked up, and b's "far" is not.
    EXPECT_FALSE(hall->HasHintInConnectedRooms());
    EXPECT_EQ(manager.mAsked, std::vector<std::string>{"b"}) << "b's own connections were never looked up";
}

TEST_F(RoomHintsTest, RoomsListingEachOtherEndTheSearch)
{
    // Every candidate of both leads into the other, which still has hints.
    TRoom* a = AddRoom("a", R"(connectedroomsformap="b")", R"(<object id="to_b" tools="x" room="b" w="5" h="5"/>)");
    TRoom* b = AddRoom("b", R"(connectedroomsformap="a")", R"(<object id="to_a" tools="x" room="a" w="5" h="5"/>)");
    // Each room's candidates lead only into the other, and the search ends with false for both.
    EXPECT_FALSE(a->HasHintInConnectedRooms());
    EXPECT_FALSE(b->HasHintInConnectedRooms());
}

// An object without tools of its own is worth a hint when what it links to
// has something to hint: its pocket, a room through the manager (not the
// current one), or a mini-game that is a room.
TEST_F(RoomHintsTest, LinkedPocketsAndRoomsDecideAnObjectsHint)
{
    AddRoom("busy", "", R"(<object id="t" tools="x" w="5" h="5"/>)");
    AddRoom("done", "", R"(<object id="plain"/>)");
    auto hall = LoadRoom(R"(<r><Common name="hall"/><Objects>
        <object id="to_desk" pocket="desk"/><object id="to_empty" pocket="empty"/><object id="to_none" pocket="none"/>
        <object id="to_busy" room="busy"/><object id="to_done" room="done"/><object id="game" minigame="busy"/>
        <object id="plain"/></Objects>
        <pockets><pocket name="desk"><object id="inner" tools="y" w="5" h="5"/></pocket>
          <pocket name="empty"><object id="nothing"/></pocket></pockets></r>)");
    // A pocket link follows the pocket's candidates, and a room or mini-game link follows the
    // linked room's candidates. An unknown pocket and an unlinked object give false.
    const std::pair<const char*, bool> cases[] = {{"to_desk", true}, {"to_empty", false}, {"to_none", false},
                                                   {"to_busy", true}, {"to_done", false}, {"game", true},
                                                   {"plain", false}};
    for (const auto& [id, expected] : cases)
        EXPECT_EQ(hall->FindObject(id)->CanShowHint(), expected) << id;
    // The room being played is not a place to send the player to.
    mManager.mCurrent = mRooms[0].get();
    EXPECT_FALSE(hall->FindObject("to_busy")->CanShowHint());
    EXPECT_TRUE(hall->FindObject("to_busy")->LinkedRoomHasHint(true));
    // Without a manager no room is found.
    GameSpaceManager = nullptr;
    EXPECT_FALSE(hall->FindObject("game")->CanShowHint());
    EXPECT_TRUE(hall->FindObject("to_desk")->CanShowHint());
}

// ---- the back-arrow effect ----

TEST(EffectBackHint, PulsesAndEndsAfterItsDuration)
{
    TEffectBackHint six(100, 0, "textures/gui/backarrow", 6.0f);
    // The scale falls by 0.025 per 0.5 s, down to 0.9 at 2 s, and then rises again. It is the same
    // on both axes.
    const float scales[] = {0.975f, 0.95f, 0.925f, 0.9f, 0.925f};
    for (float want : scales) {
        EXPECT_FALSE(six.Update(0.5f));
        EXPECT_NEAR(six.mSprite.mScaleX, want, 1e-4f);
        EXPECT_FLOAT_EQ(six.mSprite.mScaleY, six.mSprite.mScaleX);
    }
    // Eleven updates of 0.5 s bring the effect to 5.5 s, and it is still running.
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(six.Update(0.5f)) << i;
    EXPECT_TRUE(six.Update(0.5f)) << "6 s reached";
    EXPECT_TRUE(six.IsFinished());

    struct Case {
        float duration;
        float first, second;
        bool endsAtSecond;
    } cases[] = {{0.0f, 0.1f, 0.1f, false}, {-1.0f, 0.5f, 0.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        TEffectBackHint e(0, 0, "textures/gui/backarrow", c.duration);
        const bool first = e.Update(c.first);
        EXPECT_EQ(first, !c.endsAtSecond);
        EXPECT_TRUE(e.Update(c.second));
    }
}
