// Ball puzzles: the gun ball's shot, bounce, landing, ride and delivery.
#include <gtest/gtest.h>

#include "engine/objects/BallPuzzles.h"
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
