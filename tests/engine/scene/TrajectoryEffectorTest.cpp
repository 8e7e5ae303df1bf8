/*
 * Exercises TTrajectoryEffector, which moves its owner TObject along a path over a set time. Paths
 * come either from a binary file that WritePaths puts in the fixture's user store or from the
 * built-in "ellipse" described by kLoop. Each test loads an effector from xml, binds an owner with
 * SetOwner, calls Start and then feeds Update with time steps. It then reads the owner's position,
 * angle and visibility and the mover's run. Later tests cover Stop, cloning, the effectors factory
 * and the bytes an object saves while an effector is bound.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "SceneTestSupport.h"
#include "UserDataFixture.h"
#include "engine/core/File.h"
#include "engine/graphics/MoveObj.h"
#include "engine/scene/EffectorsFactory.h"
#include "engine/scene/Object.h"
#include "engine/scene/TrajectoryEffector.h"

namespace {

std::unique_ptr<TTrajectoryEffector> LoadTrajectory(const std::string& xml)
{
    return scenetest::LoadEffectorAs<TTrajectoryEffector>(xml);
}

// A path file of straight two-point paths, each from (x, y) to (x + 100, y).
std::string WritePaths(const std::vector<std::pair<int, int>>& starts)
{
    // The layout begins with a little-endian int32 path count. Each path then holds an int32 point
    // count and 20 zero bytes, and each point holds x and y as int32 followed by five floats. The
    // last float is 100 at the first point and 0 at the second.
    std::string bytes;
    auto putInt = [&](int32_t v) {
        // Lowest byte first, whatever the host byte order.
        for (int i = 0; i < 4; ++i)
            bytes.push_back(char((uint32_t(v) >> (8 * i)) & 0xFF));
    };
    auto putFloat = [&](float f) {
        int32_t bits;
        // memcpy moves the float's bits into an int without breaking aliasing rules.
        std::memcpy(&bits, &f, 4);
        putInt(bits);
    };
    putInt(int32_t(starts.size()));
    for (const auto& [x, y] : starts) {
        putInt(2);
        bytes += std::string(20, '\0');
        for (int k = 0; k < 2; ++k) {
            putInt(x + 100 * k);
            putInt(y);
            putFloat(1.0f);
            putFloat(0.0f);
            putFloat(1.0f);
            putFloat(1.0f);
            putFloat(k == 0 ? 100.0f : 0.0f);
        }
    }
    // The tests point trajfile at the returned name.
    EXPECT_TRUE(WriteFileAtomic("user:paths.traj", bytes.data(), bytes.size()));
    return "user:paths.traj";
}

// Attributes for a single built-in ellipse path, spliced into several effector elements below.
const char* kLoop = R"(trajfile="ellipse" elipsex1="0" elipsey1="0" elipsew="100" elipseh="0" amplituda="50")";

} // namespace

class TrajectoryEffectorTest : public UserDataFixture {};

TEST_F(TrajectoryEffectorTest, TimesPerPath)
{
    WritePaths({{0, 0}, {0, 10}, {0, 20}});
    struct Case {
        const char* time;
        std::vector<float> want;
    } cases[] = {
        {"2", {2, 2, 2}},
        {"2;0;3", {2, 2, 3}},
        {"1.5; 4 ;x;7;9", {1.5f, 4, 1.5f}},
        {"", {0, 0, 0}},
    };
    // A single value applies to every path. A ';' list gives one time per path: 0 and unreadable
    // entries such as "x" take the first time, and entries past the third path are ignored. An
    // empty attribute gives zeros.
    for (const auto& c : cases) {
        auto e = LoadTrajectory(std::string(R"(<effector trajfile="user:paths.traj" time=")") + c.time + R"("/>)");
        EXPECT_EQ(e->mMover.mTimes, c.want) << c.time;
    }
}

TEST_F(TrajectoryEffectorTest, RunsLoopOrHide)
{
    // loop -1 (the default): every run starts again at the path's first point.
    TObject o;
    auto e = LoadTrajectory(std::string("<effector ") + kLoop + R"( time="1"/>)");
    e->SetOwner(&o);
    e->Start();
    EXPECT_TRUE(e->mMover.IsMoving());
    // Four steps of 0.25 reach the one-second time exactly, so the fifth is the one that passes
    // it.
    for (int i = 0; i < 5; ++i)
        e->Update(0.25f); // the fifth update passes the end
    EXPECT_TRUE(e->mMover.IsMoving()) << "a new run began at the end";
    ASSERT_NE(e->mMover.mRun, nullptr);
    EXPECT_FLOAT_EQ(e->mMover.mRun->mElapsed, 0.0f);
    EXPECT_TRUE(o.mVisible);
    EXPECT_NEAR(o.mX, 0.0f, 0.5f);
    EXPECT_NEAR(o.mY, 0.0f, 0.5f);

    // loop 1 with hide: hidden at the end, shown again by the next start.
    TObject once;
    // Hidden beforehand, to show that Start makes the owner visible.
    once.mVisible = false;
    auto one = LoadTrajectory(std::string("<effector ") + kLoop + R"( time="1" loop="1" play="0"/>)");
    one->SetOwner(&once);
    one->Start();
    EXPECT_TRUE(once.mVisible);
    // Twelve steps of 0.1 pass the one-second end.
    for (int i = 0; i < 12; ++i)
        one->Update(0.1f);
    EXPECT_FALSE(one->mMover.IsMoving());
    EXPECT_FALSE(once.mVisible);
    one->Start();
    EXPECT_TRUE(once.mVisible);

    // hide 0 leaves the visibility alone.
    TObject kept;
    auto noHide = LoadTrajectory(std::string("<effector ") + kLoop + R"( time="0.2" loop="1" hide="0"/>)");
    noHide->SetOwner(&kept);
    noHide->Start();
    // Five steps of 0.1 pass the 0.2 time, so the run has ended.
    for (int i = 0; i < 5; ++i)
        noHide->Update(0.1f);
    EXPECT_TRUE(kept.mVisible);
}

TEST_F(TrajectoryEffectorTest, AngleNormalizeAndStop)
{
    TObject o;
    // calc_angle='0' keeps the angle at 0 through every step.
    auto still = LoadTrajectory(std::string("<effector ") + kLoop + R"( time="1" calc_angle="0"/>)");
    still->SetOwner(&o);
    still->Start();
    for (int i = 0; i < 5; ++i) {
        still->Update(0.1f);
        EXPECT_FLOAT_EQ(o.mAngle, 0.0f);
    }
    auto turning = LoadTrajectory(std::string("<effector ") + kLoop + R"( time="1"/>)");
    turning->SetOwner(&o);
    turning->Start();
    turning->Update(0.3f);
    EXPECT_NE(o.mAngle, 0.0f);

    // normalize shifts the path so its smallest x and y land on x and y: the ellipse box from
    // (-40,-30) ends up starting at (100,50).
    auto placed = LoadTrajectory(R"(<effector trajfile="ellipse" elipsex1="-40" elipsey1="-30" elipsew="80" elipseh="60"
                                     amplituda="10" normalize="1" x="100" y="50" time="1"/>)");
    const TrajectoryPath* path = placed->mMover.mPaths.Get(0);
    ASSERT_NE(path, nullptr);
    int minX = INT32_MAX, minY = INT32_MAX;
    for (const auto& p : path->mPoints) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
    }
    EXPECT_EQ(minX, 100);
    EXPECT_EQ(minY, 50);

    // Stop ends the run where it is.
    turning->Update(0.2f);
    // The position before Stop, compared after a further update.
    const float x = o.mX, y = o.mY;
    turning->Stop();
    EXPECT_FALSE(turning->mMover.IsMoving());
    EXPECT_EQ(turning->mMover.mRun, nullptr);
    turning->Update(0.2f);
    EXPECT_FLOAT_EQ(o.mX, x);
    EXPECT_FLOAT_EQ(o.mY, y);
}

TEST_F(TrajectoryEffectorTest, PathIndexOutsideTheSetAndTimeZero)
{
    WritePaths({{0, 0}, {0, 10}});
    // Two paths are written, so only indexes 0 and 1 exist: -1, 2 and 99 start no run and leave
    // the owner at x 7.
    for (const char* index : {"-1", "2", "99"}) {
        TObject o;
        o.mX = 7;
        auto e = LoadTrajectory(std::string(R"(<effector trajfile="user:paths.traj" time="1" trajindex=")") + index +
                                R"("/>)");
        e->SetOwner(&o);
        e->Start();
        e->Update(0.5f);
        EXPECT_FALSE(e->mMover.IsMoving()) << index;
        EXPECT_FLOAT_EQ(o.mX, 7.0f) << index;
    }
    EXPECT_NE(ReadLog().find("has no path 2"), std::string::npos);

    // A missing file: no paths, no run.
    auto missing = LoadTrajectory(R"(<effector trajfile="user:none.traj" time="1"/>)");
    missing->Start();
    EXPECT_FALSE(missing->mMover.IsMoving());

    // Time 0: the run arrives on its first update, at the path's end.
    TObject o;
    // trajindex 1 is the path from (0,10) to (100,10), so the owner should stand at (100,10);
    // hide='0' keeps it shown.
    auto fast = LoadTrajectory(R"(<effector trajfile="user:paths.traj" trajindex="1" loop="1" hide="0"/>)");
    fast->SetOwner(&o);
    fast->Start();
    fast->Update(0.016f);
    EXPECT_FALSE(fast->mMover.IsMoving());
    EXPECT_NEAR(o.mX, 100.0f, 0.01f);
    EXPECT_NEAR(o.mY, 10.0f, 0.01f);
}

TEST_F(TrajectoryEffectorTest, CloneAndFactory)
{
    TObject a, b;
    auto e = LoadTrajectory(std::string("<effector name=\"fly\" ") + kLoop + R"( time="2" loop="3" hide="0"/>)");
    e->SetOwner(&a);
    e->Start();
    // Cloned while moving. The clone copies hide and times and gets its own copy of the paths, a
    // different object with the same points.
    std::unique_ptr<TEffector> copy(e->Clone());
    auto* clone = dynamic_cast<TTrajectoryEffector*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->mMover.IsMoving()) << "a clone of a moving effector starts its own run";
    EXPECT_FALSE(clone->mHide);
    EXPECT_EQ(clone->mMover.mTimes, e->mMover.mTimes);
    ASSERT_EQ(clone->mMover.mPaths.Count(), 1u);
    EXPECT_NE(clone->mMover.mPaths.Get(0), e->mMover.mPaths.Get(0));
    EXPECT_EQ(clone->mMover.mPaths.Get(0)->mPoints.size(), e->mMover.mPaths.Get(0)->mPoints.size());
    // Owners a and b get the same one-second step, so both should stand at the same place.
    clone->SetOwner(&b);
    clone->Update(1.0f);
    e->Update(1.0f);
    EXPECT_NEAR(a.mX, b.mX, 0.01f);
    EXPECT_NEAR(a.mY, b.mY, 0.01f);

    TEffectorsFactory factory;
    // The factory builds a TTrajectoryEffector for the name "trajectory".
    std::unique_ptr<TEffector> made(factory.Create("trajectory"));
    EXPECT_NE(dynamic_cast<TTrajectoryEffector*>(made.get()), nullptr);
    delete EffectorsFactory;
    EffectorsFactory = nullptr;
}

TEST_F(TrajectoryEffectorTest, DrivenObjectSavesHidden)
{
    auto object = scenetest::LoadObject(R"(<object id="bird" effector="fly"/>)");
    auto hiding = LoadTrajectory(std::string(R"(<effector name="fly" play="0" )") + kLoop + "/>");
    object->BindEffector(hiding.get());
    ASSERT_TRUE(object->mVisible);
    // With the default hide the saved visibility is 0, although mVisible is still true; hide='0'
    // saves 1.
    std::vector<uint8_t> bytes = scenetest::SavedBytes(*object);
    ASSERT_EQ(bytes.size(), 29u) << "a bound effector saves the position";
    EXPECT_EQ(bytes[8], 0) << "saved as hidden";

    auto shown = LoadTrajectory(std::string(R"(<effector name="fly" play="0" hide="0" )") + kLoop + "/>");
    object->BindEffector(shown.get());
    bytes = scenetest::SavedBytes(*object);
    EXPECT_EQ(bytes[8], 1);
}
