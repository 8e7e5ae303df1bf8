// Ball puzzles: the gun ball's shot, bounce, landing, ride and delivery; the
// ball shooter's per-update flight off its spring; the shutter.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/graphics/GraphicsTestSupport.h"
#include "engine/objects/BallPuzzles.h"
#include "engine/objects/SliderObject.h"
#include "engine/objects/PuzzleTestSupport.h"
#include "engine/scene/SceneTestSupport.h"

using namespace puzzletest;

namespace {

// A ball shot from (120, 200) straight up to y 0; the barrier is 60 x 10.
std::string Gun(const std::string& barrier = "bar", int barX = 500)
{
    return R"(<object id="bar" x=")" + std::to_string(barX) + R"(" y="50" w="60" h="10"/>
      <object type="gun_ball" id="shot" x="120" y="200" w="10" h="10" endX="120" endY="0" deliveredX="300" deliveredY="20" offBoardX="200" eflags="delivered" barrier=")" +
           barrier + R"("/>)";
}

struct GunRoom : PuzzleRoom {
    explicit GunRoom(const std::string& xml) : PuzzleRoom(xml)
    {
        Show();
        ball = Find<TGunBallObject>("shot");
        bar = space.FindObject("bar");
    }
    TGunBallObject* ball = nullptr;
    TObject* bar = nullptr;
};

} // namespace

TEST(GunBall, FlyingBallIsNotShotAgain)
{
    GunRoom room(Gun());
    room.ball->Activate(0, 0, 0);
    EXPECT_EQ(room.ball->mState, TGunBallObject::kOut);
    room.Run(0.6f);
    const float y = room.ball->mY;
    EXPECT_NEAR(y, 100, 2);
    room.ball->Activate(0, 0, 0);
    room.Step(0.01f);
    EXPECT_LT(room.ball->mY, y); // still on its way up, not back at the start
    EXPECT_NEAR(room.ball->mMover.mTween.mElapsed, 0.61f, 1e-4);
}

TEST(GunBall, MissedBarrierReturnsHomeAndCanBeShotAgain)
{
    GunRoom room(Gun());
    room.ball->Activate(0, 0, 0);
    room.Run(1.21f);
    EXPECT_EQ(room.ball->mY, 0);
    EXPECT_EQ(room.ball->mState, TGunBallObject::kPause);
    room.Run(0.08f);
    EXPECT_EQ(room.ball->mState, TGunBallObject::kBack);
    room.Run(1.22f);
    EXPECT_EQ(room.ball->mState, TGunBallObject::kIdle);
    EXPECT_EQ(room.ball->mY, 200);
    room.ball->Activate(0, 0, 0);
    EXPECT_EQ(room.ball->mState, TGunBallObject::kOut);
}

TEST(GunBall, UndersideOfTheBarrierSendsTheBallBack)
{
    GunRoom room(Gun("bar", 100));
    room.ball->Activate(0, 0, 0);
    room.Run(0.9f);
    EXPECT_EQ(room.ball->mState, TGunBallObject::kBack);
    EXPECT_GE(room.ball->mY, 53); // turned just below the barrier
    room.Run(1.5f);
    EXPECT_EQ(room.ball->mState, TGunBallObject::kIdle);
    EXPECT_EQ(room.flags.Count("delivered"), 0);
}

TEST(GunBall, BallLandsRidesAndIsDeliveredAtTheOffBoardX)
{
    GunRoom room(Gun());
    room.ball->Activate(0, 0, 0);
    room.Run(1.3f); // up to the top and the pause
    room.bar->SetPosition(100, 50); // now under the falling ball
    room.Run(0.4f);
    ASSERT_EQ(room.ball->mState, TGunBallObject::kRiding);
    EXPECT_EQ(room.ball->mY, 40); // on the barrier's top
    EXPECT_EQ(room.ball->mRideX, 20);
    room.bar->SetPosition(150, 50);
    room.Step(0.01f);
    EXPECT_EQ(room.ball->mX, 170);
    room.bar->SetPosition(200, 50);
    room.Step(0.01f);
    EXPECT_EQ(room.ball->mState, TGunBallObject::kDelivering);
    EXPECT_TRUE(room.bar->IsLocked());
    room.Run(0.49f);
    EXPECT_EQ(room.flags.Count("delivered"), 0);
    room.Run(0.02f);
    EXPECT_EQ(room.ball->mState, TGunBallObject::kDelivered);
    EXPECT_FALSE(room.bar->IsLocked());
    EXPECT_FALSE(room.ball->IsVisible());
    EXPECT_EQ(room.ball->mX, 300);
    EXPECT_EQ(room.flags.Count("delivered"), 1);
    room.Run(1.0f);
    EXPECT_EQ(room.flags.Count("delivered"), 1);
}

// Mend: without its barrier the ball stays where it is.
TEST(GunBall, MissingBarrierLeavesTheBallIdle)
{
    GunRoom room(Gun("nowhere"));
    room.ball->Activate(0, 0, 0);
    room.Run(1.0f);
    EXPECT_EQ(room.ball->mState, TGunBallObject::kIdle);
    EXPECT_EQ(room.ball->mY, 200);
}

TEST(GunBall, SavesNothingOfItsOwn)
{
    GunRoom room(Gun());
    room.ball->Activate(0, 0, 0);
    room.Run(0.3f);
    TObject plain;
    plain.mName = room.ball->mName;
    plain.mActive = room.ball->mActive;
    EXPECT_EQ(scenetest::SavedBytes(*room.ball).size(), scenetest::SavedBytes(plain).size());
}

namespace {

// A spring 20 x 100 standing on y 400, a handle, a ball and a bar.
std::string Shooter(int barX, int barY = 100, const std::string& parts = "")
{
    return R"(<object type="ball_shooter_object" id="shooter" ball="ball" bar="bar" handle="handle" spring="spring" del_pos="50" ach_px="400" ach_py="10" shot_sound="shot" kick_sound="kick" eflags="delivered">
        <object type="udflex" id="spring" name="spring.png" x="100" y="300"/>
        <object type="springedobj" id="handle" x="0" y="500" length="100" time="0.1"/>
        <object id="ball" x="100" y="280" w="20" h="20"/>)" +
           (parts.empty() ? "<object id=\"bar\" x=\"" + std::to_string(barX) + "\" y=\"" + std::to_string(barY) +
                                "\" w=\"80\" h=\"10\"/>"
                          : parts) +
           "</object>";
}

class BallShooterTest : public gfxtest::AssetFixture {
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        std::filesystem::create_directories("assets/textures");
        WritePng("textures/spring.png", 20, 100, [](int, int) { return 0xFF808080u; });
    }
    std::unique_ptr<PuzzleRoom> Room(const std::string& xml)
    {
        auto room = std::make_unique<PuzzleRoom>(xml);
        room->Show();
        shooter = room->Find<TBallShooterObject>("shooter");
        ball = room->space.FindObject("ball");
        bar = room->space.FindObject("bar");
        handle = dynamic_cast<TSpringedObject*>(room->space.FindObject("handle"));
        return room;
    }
    // The ball arrives on the spring, the handle is pulled to value and let go.
    void Shoot(PuzzleRoom& room, float value)
    {
        shooter->OnEffectorSignal(0);
        handle->SetValue(value);
        room.Step(0.01f);
        TMouseEvent up = Press(0, 0);
        shooter->OnMouseUp(up);
    }
    TBallShooterObject* shooter = nullptr;
    TObject* ball = nullptr;
    TObject* bar = nullptr;
    TSpringedObject* handle = nullptr;
};

} // namespace

TEST_F(BallShooterTest, BallRestsOnTheStretchedSpring)
{
    auto room = Room(Shooter(600));
    shooter->OnEffectorSignal(0);
    room->Step(0.01f);
    EXPECT_EQ(ball->mY, 284); // spring top 300 less 0.8 of the ball
    handle->SetValue(0.5f);
    room->Step(0.01f);
    EXPECT_EQ(ball->mY, 334); // pressed to half its height
    handle->SetValue(0.9f);
    room->Step(0.01f);
    EXPECT_EQ(ball->mY, 364); // never below a fifth
}

TEST_F(BallShooterTest, HalfPullRisesFifteenUpdatesThenStandsStillForTwo)
{
    auto room = Room(Shooter(600));
    Shoot(*room, 0.5f);
    EXPECT_FLOAT_EQ(shooter->mSpeed, 16.5f);
    EXPECT_EQ(shooter->mState, TBallShooterObject::kFlying);
    EXPECT_EQ(room->space.Count("shot"), 1);
    std::vector<int> rises;
    for (int i = 0; i < 18; ++i) {
        const int before = int(ball->mY);
        room->Step(0.01f); // the speed is per update, whatever the time step
        rises.push_back(before - int(ball->mY));
    }
    EXPECT_EQ(rises[0], 16);
    for (int i = 0; i < 15; ++i)
        EXPECT_GT(rises[size_t(i)], 0) << i;
    EXPECT_EQ(rises[15], 0);
    EXPECT_EQ(rises[16], 0);
    EXPECT_LT(rises[17], 0);
    room->Run(2.0f);
    EXPECT_EQ(shooter->mState, TBallShooterObject::kResting); // fell back onto the spring
}

TEST_F(BallShooterTest, BarUndersideKicksTheBallButNotAtItsEdge)
{
    {
        auto room = Room(Shooter(90, 200));
        Shoot(*room, 1.0f);
        room->Run(0.2f);
        EXPECT_EQ(room->space.Count("kick"), 1);
        EXPECT_GT(ball->mY, 200);
    }
    {
        auto room = Room(Shooter(120, 200)); // the ball stands under the bar's left edge
        Shoot(*room, 1.0f);
        room->Run(0.2f);
        EXPECT_EQ(room->space.Count("kick"), 0);
        EXPECT_LT(ball->mY, 200); // passed on
    }
}

TEST_F(BallShooterTest, BallLandsOnTheBarRidesAndIsDelivered)
{
    // The bar starts far above: at its own height the ball would be kicked
    // wherever the bar stands, since only its ends let a ball pass.
    auto room = Room(Shooter(600, -1000));
    Shoot(*room, 1.0f);
    while (shooter->mSpeed > 0.0f)
        room->Step(0.01f);
    bar->SetPosition(90, ball->mY + 25);
    room->Step(0.01f);
    ASSERT_EQ(shooter->mState, TBallShooterObject::kRiding);
    EXPECT_EQ(ball->mY, bar->mY - 18);
    bar->SetPosition(60, bar->mY);
    room->Step(0.01f);
    EXPECT_EQ(ball->mX, 70);
    bar->SetPosition(49, bar->mY);
    room->Step(0.01f);
    EXPECT_EQ(shooter->mState, TBallShooterObject::kDelivering);
    room->Run(0.31f);
    EXPECT_EQ(ball->mX, 400);
    EXPECT_EQ(room->flags.Count("delivered"), 1);
    EXPECT_TRUE(shooter->IsLocked());
}

TEST_F(BallShooterTest, StateRoundTripAndMissingPartsStayIdle)
{
    auto room = Room(Shooter(600));
    Shoot(*room, 0.5f);
    room->Step(0.01f);
    const std::vector<uint8_t> saved = scenetest::SavedBytes(*shooter);
    auto again = Room(Shooter(600));
    TBaseBuffer in = scenetest::BufferOf(saved);
    shooter->LoadState(in);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(shooter->mState, TBallShooterObject::kFlying);
    EXPECT_NEAR(shooter->mSpeed, 15.44f, 1e-2);
    EXPECT_EQ(scenetest::SavedBytes(*shooter), saved);

    // Mend: no bar, so the shooter never moves the ball.
    auto partial = Room(Shooter(0, 0, R"(<object id="other"/>)"));
    EXPECT_FALSE(shooter->HasParts());
    Shoot(*partial, 0.5f);
    partial->Run(0.5f);
    EXPECT_EQ(ball->mY, 280);
}

TEST(Shutter, SlidesReportsOneThenDropsItsBallAndReportsZero)
{
    PuzzleRoom room(R"(<object type="shutter_object" id="shutter" x="100" y="100" w="50" h="50" shutter_offset="40" ball_offset="60" eflags="open;slid">
        <object type="cadrobj" id="sh_ball" x="110" y="110" w="10" h="10"/></object>)");
    room.Show();
    auto* shutter = room.Find<TShutterObject>("shutter");
    TObject* ball = room.space.FindObject("sh_ball");
    shutter->Activate(0, 0, 0);
    room.Run(0.1f);
    EXPECT_EQ(shutter->mX, 80);
    EXPECT_EQ(ball->mX, 110); // the shutter slides without it
    room.Run(0.11f);
    EXPECT_EQ(shutter->mX, 60);
    EXPECT_EQ(room.flags.Count("slid"), 1);
    EXPECT_TRUE(ball->IsActive());
    const std::vector<uint8_t> saved = scenetest::SavedBytes(*shutter);
    room.Run(0.41f);
    EXPECT_EQ(ball->mY, 170);
    EXPECT_FALSE(ball->IsActive());
    EXPECT_EQ(room.flags.Count("open"), 1);
    EXPECT_EQ(shutter->mState, TShutterObject::kOpen);

    // The state taken while the ball drops reads back the same.
    PuzzleRoom again(R"(<object type="shutter_object" id="shutter" x="100" y="100" w="50" h="50" shutter_offset="40" ball_offset="60">
        <object type="cadrobj" id="sh_ball" x="110" y="110" w="10" h="10"/></object>)");
    auto* loaded = again.Find<TShutterObject>("shutter");
    TBaseBuffer in = scenetest::BufferOf(saved);
    loaded->LoadState(in);
    EXPECT_EQ(loaded->mState, TShutterObject::kDropping);
    EXPECT_EQ(loaded->mX, 60);
    EXPECT_EQ(scenetest::SavedBytes(*loaded), saved);
}

// Mend: without its ball the shutter still slides and reports event 1.
TEST(Shutter, WithoutItsBallStillSlides)
{
    PuzzleRoom room(R"(<object type="shutter_object" id="shutter" x="100" y="100" w="50" h="50" shutter_offset="40" ball_offset="60" eflags="open;slid"/>)");
    room.Show();
    auto* shutter = room.Find<TShutterObject>("shutter");
    shutter->Activate(0, 0, 0);
    room.Run(1.0f);
    EXPECT_EQ(shutter->mX, 60);
    EXPECT_EQ(room.flags.Count("slid"), 1);
    EXPECT_EQ(room.flags.Count("open"), 0);
}
