// Pockets at run time: opening from a link, the flights in and out, nested
// closing, the shadow, profile pairs, drawing layer 3 and pocket input.
#include <gtest/gtest.h>

#include <cfloat>

#include "RoomFixture.h"
#include "engine/graphics/Fader.h"
#include "engine/scene/StripEffectors.h"

using namespace roomtest;

namespace {

// A hall whose door opens the desk; the desk's pen opens the drawer, which
// holds a box: three levels of pockets.
const char* kHall = R"(<r><Common name="hall"/>
  <Objects>
    <object id="door" pocket="desk" x="450" y="250" w="100" h="100"/>
    <object id="roomtop" type="counted" drawz="3"/>
  </Objects>
  <pockets>
    <pocket name="desk" %DESK%>
      <object id="lid" type="counted" x="100" y="50" w="300" h="200"/>
      <object id="pen" pocket="drawer" x="150" y="80" w="20" h="20"/>
      <object id="stamp" type="counted" drawz="3"/>
      <pocket name="drawer" startx="10" starty="20" disappeartime="0">
        <object id="ink" x="120" y="60" w="50" h="40"/>
        <pocket name="box"/>
      </pocket>
    </pocket>
  </pockets></r>)";

// Puts deskAttributes in place of the 6-character "%DESK%" marker on the desk's pocket element.
// The empty default leaves the desk with only its name.
std::string Hall(const std::string& deskAttributes = "")
{
    std::string xml = kHall;
    xml.replace(xml.find("%DESK%"), 6, deskAttributes);
    return xml;
}

// Returns null when the space's show effector is not a pocket flight.
TShowPocketEffector* Flight(TGameSpace& space)
{
    return dynamic_cast<TShowPocketEffector*>(space.mShowEffector);
}

class PocketTest : public RoomFixture {};

} // namespace

// ---- opening ----

TEST_F(PocketTest, FindPocketReachesTwoLevels)
{
    // The room reaches the desk and the desk's child drawer, but not the box one level further
    // down. A pocket finds itself by its own name.
    auto hall = LoadRoom(Hall());
    TPocket* desk = hall->FindPocket("desk");
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(hall->FindPocket("drawer"), desk->mPockets[0]);
    EXPECT_EQ(hall->FindPocket("box"), nullptr) << "a third level is out of reach";
    EXPECT_EQ(desk->FindPocket("desk"), desk);
}

TEST_F(PocketTest, ClickOpensThePocketFromTheObjectCentreInDesignCoordinates)
{
    struct Case {
        const char* desk;
        float startX, startY;
    } cases[] = {
        {"", 500.0f, 300.0f}, // from the clicked object's centre
        {R"(startx="40" starty="700")", 40.0f, 700.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desk);
        // The profile is reset for each case so that Pairs sees only this case's entry.
        TUserInfo::Instance()->Reset();
        auto hall = LoadRoom(Hall(c.desk));
        TPocket& desk = *hall->mPockets[0];
        hall->OnObjectClicked(hall->FindObject("door"));
        ASSERT_EQ(hall->mOpenPocket, &desk);
        EXPECT_TRUE(desk.mNavigation);
        EXPECT_EQ(desk.mShowCount, 1u);
        EXPECT_EQ(Pairs("InteractiveHelpShown"), std::vector<std::string>{"WAS_SHOW_POCKET"});
        TShowPocketEffector* flight = Flight(desk);
        ASSERT_NE(flight, nullptr);
        // Mode 0 is the flight in. It runs from scale 0.2 to 1 over 0.3 s, and the pocket starts
        // at scale 0.2 at once.
        EXPECT_EQ(flight->mMode, 0);
        // y stays the design area's: the viewport runs top-down everywhere.
        EXPECT_FLOAT_EQ(flight->mStartX, c.startX);
        EXPECT_FLOAT_EQ(flight->mStartY, c.startY);
        EXPECT_FLOAT_EQ(flight->mEndX, 100.0f) << "the rectangle of the box object";
        EXPECT_FLOAT_EQ(flight->mEndY, 50.0f);
        EXPECT_FLOAT_EQ(flight->mStartScaleX, 0.2f);
        EXPECT_FLOAT_EQ(flight->mEndScaleY, 1.0f);
        EXPECT_FLOAT_EQ(flight->mDuration, 0.3f);
        EXPECT_FLOAT_EQ(desk.mScaleX, 0.2f);

        // It grows out of the start point, which stays where it is on screen.
        hall->Update(0.0f);
        // Keeping the start point fixed means mX = startX × (1 − scale). At scale 0.2 and startX
        // 500, mX is 400.
        EXPECT_NEAR(desk.mX + desk.mScaleX * c.startX, c.startX, 0.01f);
        EXPECT_NEAR(desk.mY + desk.mScaleY * c.startY, c.startY, 0.01f);
        hall->Update(0.15f);
        // Halfway through, at 0.15 of 0.3 s, the scale is 0.2 + 0.8 × 0.5 = 0.6, so it grows
        // linearly.
        EXPECT_FLOAT_EQ(desk.mScaleX, 0.6f);
        EXPECT_GT(desk.mY, 0.0f) << "flies in from below the top, not from above the screen";
        hall->Update(0.15f);
        // At the end of the flight the pocket sits at scale 1 with its origin at 0,0.
        EXPECT_FLOAT_EQ(desk.mScaleX, 1.0f);
        EXPECT_FLOAT_EQ(desk.mX, 0.0f);
        EXPECT_FLOAT_EQ(desk.mY, 0.0f);
    }
}

TEST_F(PocketTest, ClickStartPointIsKeptAndAnOpenPocketIsNotOpenedAgain)
{
    auto hall = LoadRoom(Hall());
    TPocket& desk = *hall->mPockets[0];
    TObject* door = hall->FindObject("door");
    hall->OnObjectClicked(door);
    // The second click on an open pocket leaves its show count at 1.
    hall->OnObjectClicked(door);
    EXPECT_EQ(desk.mShowCount, 1u) << "already open";
    hall->ClosePocket(false);
    // The closing flight is given 0.5 s, after which the room no longer holds the pocket.
    hall->Update(0.5f);
    ASSERT_EQ(hall->mOpenPocket, nullptr);
    // The door is moved so that a new centre would give a different start point, yet the stored
    // 500,300 is used.
    door->mX = 0, door->mY = 0;
    hall->OnObjectClicked(door);
    EXPECT_EQ(desk.mShowCount, 2u);
    EXPECT_FLOAT_EQ(desk.mStartX, 500.0f) << "the first click's point stays";
    EXPECT_FLOAT_EQ(Flight(desk)->mStartY, 300.0f);
}

TEST_F(PocketTest, OwnerZoomRunsOnlyOverAZoomingRoom)
{
    // The desk starts at 1000,200, and the room's own zoom effector is installed before the pocket
    // is shown.
    auto hall = LoadRoom(Hall(R"(startx="1000" starty="200")"));
    TPocket& desk = *hall->mPockets[0];
    auto* zoom = new TShowPocketEffector();
    hall->mShowEffector = zoom;
    hall->ShowPocket(&desk, 0, 0);
    // dx = 680 - 1000 = -320, dy = 384 - 200 > 0.
    EXPECT_EQ(zoom->mOwner, hall.get());
    EXPECT_FLOAT_EQ(zoom->mEndX, -320.0f);
    EXPECT_FLOAT_EQ(zoom->mEndY, 0.0f);
    // Expected x scale is 1360 / 320 = 4.25. Because dy is positive, the y end stays at 0 and the
    // y scale stays at 1.
    EXPECT_FLOAT_EQ(zoom->mEndScaleX, 1360.0f / 320.0f);
    EXPECT_FLOAT_EQ(zoom->mEndScaleY, 1.0f);
    // The room's zoom has no listener set, unlike a pocket's flight.
    EXPECT_EQ(zoom->mListener, nullptr);
}

// ---- closing ----

TEST_F(PocketTest, NestedPocketsCloseInnermostFirst)
{
    auto hall = LoadRoom(Hall(R"(disappeartime="0")"));
    TPocket& desk = *hall->mPockets[0];
    TPocket& drawer = *desk.mPockets[0];
    // Opens the desk in the room and the drawer in the desk. The drawer's own disappeartime of 0
    // and the desk's override make both closes immediate.
    auto openBoth = [&] {
        hall->ShowPocket(&desk, 0, 0);
        desk.ShowPocket(&drawer, 0, 0);
        ASSERT_EQ(desk.mOpenPocket, &drawer);
    };
    openBoth();
    // Closing without "all" closes only the innermost pocket and answers true. The "PH" pair names
    // the owner and the pocket as "desk.drawer".
    EXPECT_TRUE(hall->ClosePocket(false));
    EXPECT_EQ(desk.mOpenPocket, nullptr);
    EXPECT_FALSE(drawer.mNavigation);
    EXPECT_EQ(hall->mOpenPocket, &desk) << "only the inner one closes";
    EXPECT_TRUE(desk.mNavigation);
    EXPECT_EQ(Pairs("PH"), std::vector<std::string>{"desk.drawer"});

    TUserInfo::Instance()->Reset();
    openBoth();
    // Closing all answers false. Both pockets close and record "PH" innermost first, and a second
    // call with nothing open also answers false.
    EXPECT_FALSE(hall->ClosePocket(true));
    EXPECT_EQ(hall->mOpenPocket, nullptr);
    EXPECT_EQ(desk.mOpenPocket, nullptr);
    EXPECT_EQ(Pairs("PH"), (std::vector<std::string>{"desk.drawer", "hall.desk"})) << "inner first";
    EXPECT_FALSE(hall->ClosePocket(true)) << "nothing left to close";
}

TEST_F(PocketTest, HidingAndApplyingStatesRecordTheirPairsOnce)
{
    auto hall = LoadRoom(Hall(R"(disappeartime="0" states="drawer.open" flags="lit.200")"));
    TPocket& desk = *hall->mPockets[0];
    // Showing and hiding twice must record "PH" only once.
    for (int i = 0; i < 2; ++i) {
        hall->ShowPocket(&desk, 0, 0);
        hall->ClosePocket(false);
    }
    EXPECT_EQ(Pairs("PH"), std::vector<std::string>{"hall.desk"});
    // Applying states twice records "PD" once, sets "drawer" to "open" and leaves one "lit"
    // command queued.
    desk.ApplyStates();
    desk.ApplyStates();
    EXPECT_EQ(Pairs("PD"), std::vector<std::string>{"hall.desk"});
    // Group 0 of the pocket's own lists applies without a host listening.
    EXPECT_EQ(Pairs("drawer"), std::vector<std::string>{"open"});
    EXPECT_EQ(Queued("lit"), 1u) << "the second is the same command, still waiting";
}

TEST_F(PocketTest, DisappearTimeDecidesWhenTheRoomForgetsThePocket)
{
    struct Case {
        const char* desk;
        bool flies;
    } cases[] = {{R"(disappeartime="0")", false}, {R"(disappeartime="0.3")", true}, {R"(alloweffectorshow="0")", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desk);
        auto hall = LoadRoom(Hall(c.desk));
        TPocket& desk = *hall->mPockets[0];
        auto* lid = static_cast<CountedObject*>(desk.FindObject("lid"));
        hall->ShowPocket(&desk, 500, 300);
        // The 0.3 s update ends the 0.3 s flight in, so the flight out starts from the pocket's
        // resting place at 0,0.
        hall->Update(0.3f);
        hall->ClosePocket(false);
        // The shadow goes away as soon as closing starts, even during a flight out.
        EXPECT_EQ(hall->mShadow, nullptr);
        if (!c.flies) {
            EXPECT_EQ(hall->mOpenPocket, nullptr) << "forgotten at once";
            continue;
        }
        TShowPocketEffector* flight = Flight(desk);
        // Mode 1 is the flight out, back to the point the pocket was shown from and down to scale
        // 0.2.
        EXPECT_EQ(flight->mMode, 1);
        EXPECT_FLOAT_EQ(flight->mStartX, 0.0f) << "from where the pocket is drawn";
        EXPECT_FLOAT_EQ(flight->mEndX, 500.0f);
        EXPECT_FLOAT_EQ(flight->mEndY, 300.0f) << "design-area y on the way out too";
        EXPECT_FLOAT_EQ(flight->mEndScaleX, 0.2f);
        // 0.2 of 0.3 s: still flying, so the pocket stays open and is drawn.
        hall->Update(0.2f);
        ASSERT_EQ(hall->mOpenPocket, &desk) << "kept while flying";
        lid->mDraws = 0;
        hall->Draw();
        EXPECT_EQ(lid->mDraws, 1) << "and still drawn";
        // The update that ends the flight forgets the pocket within it.
        hall->Update(0.2f);
        EXPECT_EQ(hall->mOpenPocket, nullptr);
        EXPECT_EQ(flight->mOwner, nullptr);
        lid->mDraws = 0;
        hall->Draw();
        EXPECT_EQ(lid->mDraws, 0);
    }
}

TEST_F(PocketTest, OneShadowForTheWholeRoom)
{
    auto hall = LoadRoom(Hall());
    TPocket& desk = *hall->mPockets[0];
    TPocket& drawer = *desk.mPockets[0];
    // The room's shadow stays and fades from 0 to 0.7 alpha over 0.2 s.
    hall->ShowPocket(&desk, 0, 0);
    ASSERT_NE(hall->mShadow, nullptr);
    EXPECT_TRUE(hall->mShadow->mStay);
    EXPECT_FLOAT_EQ(hall->mShadow->mTween.mFrom, 0.0f);
    EXPECT_FLOAT_EQ(hall->mShadow->mTween.mTo, 0.7f);
    EXPECT_FLOAT_EQ(hall->mShadow->mTween.mDuration, 0.2f);
    desk.ShowPocket(&drawer, 0, 0);
    EXPECT_EQ(desk.mShadow, nullptr) << "the room's shadow already darkens the scene";
    // The desk reports a shadow through its room even though it holds none of its own.
    EXPECT_TRUE(desk.HasShadow());
}

TEST_F(PocketTest, ClearedPocketAsksToBeClosedAfterClosingItsOwn)
{
    // "caatt" is set on the desk only.
    auto hall = LoadRoom(Hall(R"(caatt="1")"));
    TPocket& desk = *hall->mPockets[0];
    TPocket& drawer = *desk.mPockets[0];
    hall->ShowPocket(&desk, 0, 0);
    desk.ShowPocket(&drawer, 0, 0);
    // Closing the drawer from the room queues exactly one "closepocket" command for the desk, with
    // a 150 delay.
    hall->ClosePocket(false);
    ASSERT_EQ(Queued("closepocket"), 1u);
    EXPECT_EQ(GameCommandQueue[0].mDelay, 150) << "the drawer closes without a flight";
}

// ---- drawing and input ----

TEST_F(PocketTest, LayerThreeIsDrawnOnlyInPockets)
{
    auto hall = LoadRoom(Hall());
    TPocket& desk = *hall->mPockets[0];
    auto* roomTop = static_cast<CountedObject*>(hall->FindObject("roomtop"));
    auto* stamp = static_cast<CountedObject*>(desk.FindObject("stamp"));
    // None of the room's three draw passes draws its own layer-3 object.
    hall->Draw();
    hall->DrawMiddleLayer();
    hall->DrawTopLayer();
    EXPECT_EQ(roomTop->mDraws, 0);
    hall->ShowPocket(&desk, 0, 0);
    // Once the desk is open, its layer-3 object is drawn by the room's Draw, and the room's own
    // still is not.
    hall->Draw();
    EXPECT_EQ(stamp->mDraws, 1);
    EXPECT_EQ(roomTop->mDraws, 0);
}

TEST_F(PocketTest, FitToObjectsFillsOnlyTheZerosOfTheHomeRectangle)
{
    // Pocket a takes its bounds from p and q only, since the invisible object is skipped. p and q
    // span x 30..110 and y 20..50, giving 30,20,80,30. Pocket b keeps its set x 5 and h 7 and
    // takes y 40 and w 10 from r.
    auto hall = LoadRoom(R"(<r><Common name="hall"/><pockets>
        <pocket name="a" boxobj="none"><object id="p" x="30" y="40" w="10" h="10"/>
          <object id="q" x="60" y="20" w="50" h="15"/><object id="hidden" x="0" y="0" w="900" h="900" visible="0"/></pocket>
        <pocket name="b" boxobj="none" x="5" h="7"><object id="r" x="30" y="40" w="10" h="10"/></pocket>
      </pockets></r>)");
    TPocket& a = *hall->mPockets[0];
    TPocket& b = *hall->mPockets[1];
    a.FitToObjects();
    b.FitToObjects();
    EXPECT_EQ((std::vector<int>{a.mRectX, a.mRectY, a.mRectW, a.mRectH}), (std::vector<int>{30, 20, 80, 30}));
    EXPECT_EQ((std::vector<int>{b.mRectX, b.mRectY, b.mRectW, b.mRectH}), (std::vector<int>{5, 40, 10, 7}));
}

TEST_F(PocketTest, MouseMovesReachThePocketOnlyInsideItsRectangle)
{
    auto hall = LoadRoom(Hall());
    TPocket& desk = *hall->mPockets[0];
    hall->ShowPocket(&desk, 0, 0);
    auto* lid = static_cast<CountedObject*>(desk.FindObject("lid"));
    struct Case {
        int x, y;
        bool reaches;
    } cases[] = {{150, 100, true}, {99, 100, false}, {399, 249, true}, {400, 100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        lid->mMoves = 0;
        // The event is zero-initialised so that only x and y vary between cases.
        TMouseEvent event{};
        event.x = c.x, event.y = c.y;
        // The room answers false in every case, whether or not the lid was offered the move.
        EXPECT_FALSE(hall->OnMouseMove(event));
        EXPECT_EQ(lid->mMoves, c.reaches ? 1 : 0);
    }
}
