// Ghost and infrared objects: catching, fleeing, what shows through the
// catcher's shape, and the base room's rules that hand them the shape.
#include "VideoTestSupport.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Buffer.h"
#include "engine/core/Random.h"
#include "engine/objects/GhostObjects.h"
#include "engine/scene/Tool.h"
#include "engine/spaces/Room.h"
#include "tests/engine/scene/SceneTestSupport.h"

using namespace videotest;

namespace {

// The fixture sets a 1360 x 768 design size, which bounds the flight targets, writes a 20 x 10 red
// infrared picture and two 64 x 64 shapes, and keeps two tools for the mouse events.
class GhostObjectsTest : public VideoFixture {
protected:
    void SetUp() override
    {
        VideoFixture::SetUp();
        Display().designWidth = 1360;
        Display().designHeight = 768;
        // A 20 x 10 red picture and two 64 x 64 shapes, one opaque, one clear.
        WritePng("v/ir.png", 20, 10, [](int, int) { return 0xFFC02020u; });
        WritePng("v/opaque.png", 64, 64, [](int, int) { return 0xFF000000u; });
        WritePng("v/clear.png", 64, 64, [](int, int) { return 0x00000000u; });
        // The catcher's id matches the tool="catcher" attribute the objects name; the lamp has
        // another id and stands for any other tool.
        mCatcher.mId = "catcher";
        mCatcher.MakeComplete();
        mLamp.mId = "lamp";
    }
    // Builds a press event at x,y carrying the given tool, or no tool for null.
    TMouseEvent At(int x, int y, TTool* tool) const { return scenetest::Press(x, y, tool); }
    TTool mCatcher;
    TTool mLamp;
};

// A room whose catcher shape lies where the test puts it.
class ShapeRoom : public TRoom {
public:
    // Hands the test's shape to the room only while mShown is set; otherwise it reports that no
    // shape is out.
    bool PlaceCatcherShape(TCatcherShape& out) const override
    {
        if (!mShown)
            return false;
        out = mShape;
        return true;
    }
    bool mShown = false;
    TCatcherShape mShape;
};

} // namespace

TEST_F(GhostObjectsTest, InfraredIsCaughtAndFleesOnlyAsItsAttributesAllow)
{
    // Cases: a catcher press catches unless canbecatched="0"; a catcher moving over the object
    // starts a flight only with a speed above 0; the lamp does neither; and without a tool
    // attribute no tool catches or scares it.
    struct Case {
        const char* name;
        const char* attributes;
        bool lamp;
        bool caught, flees;
    } cases[] = {
        {"Catcher", R"(tool="catcher" speed="2")", false, true, true},
        {"SpeedZero", R"(tool="catcher" speed="0")", false, true, false},
        {"NoSpeed", R"(tool="catcher")", false, true, false},
        {"CannotBeCaught", R"(tool="catcher" speed="2" canbecatched="0")", false, false, true},
        {"OtherTool", R"(tool="catcher" speed="2")", true, false, false},
        {"NoToolList", R"(speed="2")", false, false, false},
    };
    for (const Case& c : cases) {
        auto space = Space(std::string(R"(<object type="infrared" id="i" name="ir" x="100" y="100" )") +
                           c.attributes + "/>");
        auto* infrared = First<TInfraredObject>(*space);
        ASSERT_NE(infrared, nullptr) << c.name;
        infrared->LoadResources();
        // The move comes first, so any flight has started before the same event is pressed.
        TMouseEvent move = At(105, 105, c.lamp ? &mLamp : &mCatcher);
        bool handled = false;
        infrared->OnMouseMove(move, handled);
        EXPECT_EQ(infrared->mFlight.mActive, c.flees) << c.name;
        TMouseEvent press = move;
        EXPECT_EQ(infrared->OnMouseDown(press), c.caught) << c.name;
        EXPECT_EQ(infrared->mCaught, c.caught) << c.name;
        // A press with no tool never catches, even after a catch.
        TMouseEvent bare = At(105, 105, nullptr);
        EXPECT_FALSE(infrared->OnMouseDown(bare)) << c.name;
        if (c.flees) {
            // One second of updates ends the flight, and the object is still within 200 of home,
            // 100,100, on each axis.
            Run(*infrared, 1.0f);
            EXPECT_FALSE(infrared->mFlight.mActive) << c.name;
            EXPECT_LE(std::abs(infrared->GetX() - 100.0f), 200.0f) << c.name;
            EXPECT_LE(std::abs(infrared->GetY() - 100.0f), 200.0f) << c.name;
        }
    }
}

TEST_F(GhostObjectsTest, FlightTargetsStayOnScreenAndNearHome)
{
    // The fixed seed makes the 2000 draws per case the same on every run.
    EngineSrand(45);
    struct Case {
        int homeX, homeY, w, h;
    } cases[] = {{0, 0, 20, 10}, {680, 384, 20, 10}, {1300, 50, 60, 40}, {100, 500, 300, 130}, {1340, 740, 20, 10}};
    for (const Case& c : cases) {
        for (int i = 0; i < 2000; ++i) {
            int x = -1, y = -1;
            // Targets must stay in 0..1360 - w across and 0..768 - 2h down, and within 200 of home
            // on each axis; the cases include a corner and the screen's far edges.
            DrawFlightTarget(c.homeX, c.homeY, c.w, c.h, x, y);
            ASSERT_GE(x, 0);
            ASSERT_GE(y, 0);
            ASSERT_LE(x, 1360 - c.w);
            ASSERT_LE(y, 768 - 2 * c.h);
            ASSERT_LE(std::abs(x - c.homeX), 200);
            ASSERT_LE(std::abs(y - c.homeY), 200);
        }
    }
}

TEST_F(GhostObjectsTest, EmptyFlightRangeKeepsHomeOnThatAxis)
{
    EngineSrand(7);
    int x = -1, y = -1;
    // Wider than the screen, and too tall to fit twice below home's range.
    DrawFlightTarget(100, 700, 1400, 300, x, y);
    // Width 1400 leaves no x that fits in 1360, and with height 300 y may reach only 768 - 600 =
    // 168, below home's 500..900, so both stay at home.
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 700);
    // With width 20, x may range over 0..300, that is home 100 plus or minus 200 cut at 0, while y
    // still has no range.
    DrawFlightTarget(100, 700, 20, 300, x, y);
    EXPECT_EQ(y, 700);
    EXPECT_GE(x, 0);
    EXPECT_LE(x, 300);
}

TEST_F(GhostObjectsTest, GhostFleesAtAFixedSpeedAndIsCaughtOnlyByItsTool)
{
    auto space = Space(R"(<object type="ghost" id="g" name="alpha.ogv" withalpha="1" checkcoords="1" x="300" y="200"
                                 tool="catcher" findghost="caught.1,x;y" soundtool="bang" holdtoolafteruse="0"/>)");
    auto* ghost = First<TGhostObject>(*space);
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->GetKind(), kObjectKindGhost);
    // Per the expectations, holdtoolafteruse="0" still reads 1 and soundtool leaves the sound name
    // empty.
    EXPECT_EQ(ghost->mHoldToolAfterUse, 1);
    EXPECT_TRUE(ghost->mSoundTool.empty());
    // findghost "caught.1,x;y" gives one group of two flags, the first named "caught".
    ASSERT_EQ(ghost->mToolFlags.size(), 1u);
    ASSERT_EQ(ghost->mToolFlags[0].size(), 2u);
    EXPECT_EQ(ghost->mToolFlags[0][0].mName, "caught");
    EXPECT_EQ(ghost->mHomeX, 300);
    ghost->LoadResources();

    // The lamp neither scares nor catches the ghost.
    TMouseEvent lamp = At(305, 205, &mLamp);
    bool handled = false;
    EXPECT_FALSE(ghost->OnMouseMove(lamp, handled));
    EXPECT_FALSE(ghost->mFlight.mActive);
    EXPECT_FALSE(ghost->OnMouseDown(lamp));

    // Seeded so the flight target is the same on each run.
    EngineSrand(3);
    TMouseEvent catcher = At(305, 205, &mCatcher);
    EXPECT_TRUE(ghost->OnMouseMove(catcher, handled));
    ASSERT_TRUE(ghost->mFlight.mActive);
    const float distance = std::hypot(ghost->mFlight.mToX - 300.0f, ghost->mFlight.mToY - 200.0f);
    // The flight's duration is its distance times 0.002 divided by kGhostFlightSpeed, so the speed
    // is fixed and the time grows with the distance.
    EXPECT_NEAR(ghost->mFlight.mDuration, distance * 0.002f / kGhostFlightSpeed, 1e-4f);
    EXPECT_TRUE(ghost->OnMouseDown(catcher));
    EXPECT_TRUE(ghost->mCaught);
}

// A seen ghost shows where the shape is clear and the movie opaque.
TEST_F(GhostObjectsTest, GhostIsDrawnOnlyWhileSeenThroughAClearPartOfTheShape)
{
    // Cases: a clear shape shows the ghost; an opaque shape hides it; with the mask cleared it is
    // not drawn.
    struct Case {
        const char* shape;
        bool seen;
        bool drawn;
    } cases[] = {{"v/clear", true, true}, {"v/opaque", true, false}, {"v/clear", false, false}};
    for (const Case& c : cases) {
        // The target is cleared to black before each case so the checked pixels show only this
        // draw.
        Clear(0, 0, 0);
        auto space = Space(R"(<object type="ghost" id="g" name="alpha.ogv" withalpha="1" x="8" y="8"/>)");
        auto* ghost = First<TGhostObject>(*space);
        ghost->LoadResources();
        // The shape is placed at the ghost's own corner, 8,8.
        ghost->SetToolMask(8, 8, TTexture::Get(c.shape));
        if (!c.seen)
            ghost->ClearToolMask();
        ghost->Activate(0, 0, 0);
        ghost->Update(0.1f);
        ghost->Draw();
        const gfxtest::Rgba pixel = Pixel(12, 12);
        // 12,12 lies 4 pixels into the ghost; a colour sum above 60 counts as drawn.
        EXPECT_EQ(pixel.r + pixel.g + pixel.b > 60, c.drawn) << c.shape << " seen " << c.seen;
        EXPECT_TRUE(Near(Pixel(20, 12), {0, 0, 0, 255}, 0)) << "the clear quadrant shows nothing";
    }
}

TEST_F(GhostObjectsTest, InfraredShowsOnlyTheCoveredPart)
{
    // The picture spans x 10..30 and y 10..20; 12,15 probes its left half and 27,15 its right. A
    // cover from x 10 with width 10 ends at x 20, so only the left shows; one from x 25 shows only
    // the right; one at 40,40 misses it.
    struct Case {
        const char* name;
        float cover[4];
        bool left, right;
    } cases[] = {
        {"Whole", {10, 10, 20, 10}, true, true},
        {"LeftHalf", {10, 10, 10, 10}, true, false},
        {"RightPart", {25, 12, 100, 100}, false, true},
        // Larger than the picture on every side: only the picture's pixels.
        {"Beyond", {0, 0, 64, 64}, true, true},
        {"Outside", {40, 40, 10, 10}, false, false},
    };
    for (const Case& c : cases) {
        Clear(0, 0, 0);
        auto space = Space(R"(<object type="infrared" id="i" name="ir" x="10" y="10"/>)");
        auto* infrared = First<TInfraredObject>(*space);
        infrared->LoadResources();
        ASSERT_NE(infrared->mComposite.Get(), nullptr);
        infrared->SetCoverRect(c.cover[0], c.cover[1], c.cover[2], c.cover[3]);
        // Unlike the ghost, the infrared shows through the opaque part of the shape.
        infrared->SetToolMask(10, 10, TTexture::Get("v/opaque"));
        infrared->Update(0.02f);
        infrared->Draw();
        EXPECT_EQ(Pixel(12, 15).r > 100, c.left) << c.name;
        EXPECT_EQ(Pixel(27, 15).r > 100, c.right) << c.name;
        // mVisiblePixels is set exactly when some pixel of the picture shows.
        EXPECT_EQ(infrared->mVisiblePixels, c.left || c.right) << c.name;
    }

    // Through a clear shape nothing shows; unmasked nothing is drawn; a space
    // reset clears the composite.
    auto space = Space(R"(<object type="infrared" id="i" name="ir" x="10" y="10"/>)");
    auto* infrared = First<TInfraredObject>(*space);
    infrared->LoadResources();
    infrared->SetCoverRect(10, 10, 20, 10);
    infrared->SetToolMask(10, 10, TTexture::Get("v/clear"));
    infrared->Update(0.02f);
    EXPECT_FALSE(infrared->mVisiblePixels);
    infrared->SetToolMask(10, 10, TTexture::Get("v/opaque"));
    infrared->Update(0.02f);
    EXPECT_TRUE(infrared->mVisiblePixels);
    // A space reset clears the composite, so nothing stays visible.
    infrared->OnSpaceReset(0);
    EXPECT_FALSE(infrared->mVisiblePixels);
    infrared->ClearToolMask();
    Clear(0, 0, 0);
    infrared->Draw();
    // With the mask cleared, Draw leaves the black target untouched.
    EXPECT_TRUE(Near(Pixel(12, 15), {0, 0, 0, 255}, 0));
}

TEST_F(GhostObjectsTest, RoomMasksAndUpdatesThemOnlyWhileTheShapeCovers)
{
    auto space = Space(R"(<object type="ghost" id="g" name="alpha.ogv" withalpha="1" x="8" y="8"/>
                          <object type="infrared" id="i" name="ir" x="100" y="10"/>)");
    ShapeRoom room;
    // The objects move into the test room, and the space's list is cleared so they sit only in the
    // room's list.
    room.mObjects = space->mObjects;
    space->mObjects.clear();
    auto* ghost = dynamic_cast<TGhostObject*>(room.mObjects[0]);
    auto* infrared = dynamic_cast<TInfraredObject*>(room.mObjects[1]);
    ghost->LoadResources();
    infrared->LoadResources();
    ghost->Activate(0, 0, 0);

    // With no shape out, the room neither marks the ghost seen nor masks the infrared, and it does
    // not update the ghost.
    room.Update(0.1f);
    EXPECT_FALSE(ghost->mSeen);
    EXPECT_FALSE(infrared->mMasked);
    EXPECT_FLOAT_EQ(ghost->mElapsed, 0.0f) << "not updated while uncovered";

    room.mShown = true;
    // The shape spans x 90..110 and y 0..64; the ghost at 8,8 lies outside it, while the 20 x 10
    // infrared at 100,10 overlaps x 100..110 and y 10..20: cover 100,10,10,10 and mask offset 100
    // - 90 = 10, 10 - 0 = 10.
    room.mShape.mTexture = TTexture::Get("v/opaque");
    room.mShape.mX = 90;
    room.mShape.mY = 0;
    room.mShape.mW = 20;
    room.mShape.mH = 64;
    room.Update(0.1f);
    EXPECT_FALSE(ghost->mSeen);
    EXPECT_TRUE(infrared->mMasked);
    EXPECT_EQ(infrared->mMaskOffsetX, 10);
    EXPECT_EQ(infrared->mMaskOffsetY, 10);
    EXPECT_FLOAT_EQ(infrared->mCover[0], 100.0f);
    EXPECT_FLOAT_EQ(infrared->mCover[1], 10.0f);
    EXPECT_FLOAT_EQ(infrared->mCover[2], 10.0f);
    EXPECT_FLOAT_EQ(infrared->mCover[3], 10.0f);
    EXPECT_TRUE(infrared->mVisiblePixels);

    // Moved to x 0 the shape spans 0..20: it covers the ghost, which is seen and updated by 0.1 s,
    // and no longer reaches the infrared, which is unmasked.
    room.mShape.mX = 0;
    room.Update(0.1f);
    EXPECT_TRUE(ghost->mSeen);
    EXPECT_FALSE(infrared->mMasked);
    EXPECT_FLOAT_EQ(ghost->mElapsed, 0.1f);
}

TEST_F(GhostObjectsTest, CaughtStateRoundTripsAndACaughtObjectLoadsNothing)
{
    const std::string xml = R"(<object type="ghost" id="g" name="alpha.ogv" withalpha="1"/>
                               <object type="infrared" id="i" name="ir" x="10" y="10"/>)";
    auto space = Space(xml);
    // Both objects are marked caught before their state is saved.
    for (TObject* o : space->mObjects) {
        if (auto* g = dynamic_cast<TGhostObject*>(o))
            g->mCaught = true;
        if (auto* i = dynamic_cast<TInfraredObject*>(o))
            i->mCaught = true;
    }
    TBaseBuffer saved;
    // Each object writes its state into the one buffer in list order; the new space reads them
    // back in the same order.
    for (TObject* o : space->mObjects)
        o->SaveState(saved);
    auto again = Space(xml);
    for (TObject* o : again->mObjects)
        o->LoadState(saved);
    auto* ghost = dynamic_cast<TGhostObject*>(again->mObjects[0]);
    auto* infrared = dynamic_cast<TInfraredObject*>(again->mObjects[1]);
    EXPECT_TRUE(ghost->mCaught);
    EXPECT_TRUE(infrared->mCaught);
    TBaseBuffer resaved;
    for (TObject* o : again->mObjects)
        o->SaveState(resaved);
    // Saving again yields the same bytes, so the caught flags survive a round trip unchanged.
    EXPECT_EQ(resaved.Bytes(), saved.Bytes());
    ghost->LoadResources();
    infrared->LoadResources();
    // A caught ghost loads no player and a caught infrared no composite.
    EXPECT_EQ(ghost->mPlayer, nullptr);
    EXPECT_EQ(infrared->mComposite.Get(), nullptr);
}
