/*
 * Tests MoveObj_t walking a TrajectoryPath in both of its modes: the default parametric walk and
 * stepping by length (mStepByLength). Paths come from MakePath, and each test advances the walker
 * with Update before reading mPosX, mPosY, mPathAngle or mPathScale. The tests cover
 * constant-speed travel, arrival, restart, heading and scale interpolation, and paths with no
 * usable length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "engine/graphics/MoveObj.h"

namespace {

// Fills mCount, the segment lengths and the total length along with the points, so the walker sees
// a complete path.
TrajectoryPath MakePath(std::initializer_list<std::pair<int, int>> points)
{
    TrajectoryPath path;
    for (auto [x, y] : points) {
        TrajectoryPoint p;
        p.x = x;
        p.y = y;
        path.mPoints.push_back(p);
    }
    path.mCount = static_cast<int32_t>(path.mPoints.size());
    path.ComputeSegmentLengths();
    path.ComputeTotalLength();
    return path;
}

TEST(MoveObjTest, WalksAStraightPathAtConstantSpeed)
{
    for (bool stepping : {false, true}) {
        TrajectoryPath path = MakePath({{0, 0}, {100, 0}});
        MoveObj_t m(50.0f, &path, TColorF());
        m.mStepByLength = stepping;
        EXPECT_FLOAT_EQ(m.mPosX, 0.0f);
        EXPECT_FALSE(m.Update(0.5f));
        // At speed 50, a 0.5 s step covers 25 of the 100 units. The 1.01 tolerance allows for the
        // stepping walk's chord approximation.
        EXPECT_NEAR(m.mPosX, 25.0f, 1.01f) << stepping;
        EXPECT_FALSE(m.Update(0.5f));
        EXPECT_NEAR(m.mPosX, 50.0f, 1.01f) << stepping;
        EXPECT_NEAR(m.mPosY, 0.0f, 1e-3f);
        int updates = 2;
        while (!m.Update(0.5f) && updates < 10)
            ++updates;
        // 50 x elapsed first exceeds the total (about 100) at 2.0 or 2.5 s.
        EXPECT_GE(updates, 3);
        EXPECT_LE(updates, 4);
        EXPECT_TRUE(m.IsArrived());
        EXPECT_FALSE(m.IsMoving());
        EXPECT_FALSE(m.IsFinished()) << "the drawable's finished flag stays clear";
        m.Update(0.5f);
        // The stepping walk may fall a chord short of the very end and then
        // keeps its last place.
        if (!stepping) {
            EXPECT_NEAR(m.mPosX, 100.0f, 1e-3f) << "stays at the end";
        }
    }
}

TEST(MoveObjTest, CrossesIntoLaterSegments)
{
    TrajectoryPath path = MakePath({{0, 0}, {100, 0}, {200, 0}});
    MoveObj_t m(150.0f, &path, TColorF());
    m.Update(1.0f);
    EXPECT_NEAR(m.mPosX, 150.0f, 1.0f);
    m.Restart();
    EXPECT_FLOAT_EQ(m.mPosX, 0.0f);
    EXPECT_FALSE(m.IsArrived());
}

TEST(MoveObjTest, HeadingAndScale)
{
    TrajectoryPath path = MakePath({{0, 0}, {100, 0}});
    path.mPoints[0].scale = 1.0f;
    path.mPoints[1].scale = 3.0f;
    path.mPoints[0].scaleWeight = 0.5f;
    MoveObj_t m(50.0f, &path, TColorF());
    m.Update(1.0f);
    EXPECT_FLOAT_EQ(m.mPathAngle, 0.0f) << "keep angle is set by default";
    // At 50 of 100 units the scale runs halfway from 1 to 3. The parametric walk multiplies that
    // change of 2 by the 0.5 weight, giving 1.5.
    EXPECT_NEAR(m.mPathScale, 1.0f + 2.0f * 0.5f * 0.5f, 1e-3f) << "parametric: the weight scales the change";

    MoveObj_t turning(50.0f, &path, TColorF());
    turning.mKeepAngle = false;
    turning.Update(1.0f);
    EXPECT_NEAR(turning.mPathAngle, std::atan2(1.0f, 0.0f) + 3.1415927f, 1e-3f);

    MoveObj_t stepping(50.0f, &path, TColorF());
    stepping.mStepByLength = true;
    stepping.Update(1.0f);
    const float t2 = stepping.mPosX / 100.0f;
    // The stepping walk instead multiplies the interpolated scale itself by the weight: (1 + 2t) x
    // 0.5.
    EXPECT_NEAR(stepping.mPathScale, (1.0f + 2.0f * t2) * 0.5f, 0.02f) << "stepping: the weight scales the value";
}

TEST(MoveObjTest, DegeneratePathsStayPut)
{
    TrajectoryPath single = MakePath({{7, 9}});
    MoveObj_t one(10.0f, &single, TColorF());
    // A one-point path arrives on its first update and stays on that point.
    EXPECT_TRUE(one.Update(1.0f));
    EXPECT_FLOAT_EQ(one.mPosX, 7.0f);
    EXPECT_FLOAT_EQ(one.mPosY, 9.0f);

    // Two equal points: a segment of no length must not divide by it.
    TrajectoryPath still = MakePath({{5, 5}, {5, 5}});
    for (bool stepping : {false, true}) {
        MoveObj_t m(10.0f, &still, TColorF());
        m.mStepByLength = stepping;
        m.mKeepAngle = false;
        m.Update(0.0f);
        m.Update(1.0f);
        EXPECT_FLOAT_EQ(m.mPosX, 5.0f);
        EXPECT_FALSE(std::isnan(m.mPathScale));
        EXPECT_FALSE(std::isnan(m.mPathAngle));
    }

    TrajectoryPath empty;
    MoveObj_t none(10.0f, &empty, TColorF());
    EXPECT_TRUE(none.Update(1.0f));

    // A huge stored length from a file does not make the walk run away.
    TrajectoryPath huge = MakePath({{0, 0}, {10, 0}});
    huge.mPoints[0].length = 1e30f;
    huge.ComputeTotalLength();
    MoveObj_t far(1.0f, &huge, TColorF());
    far.mStepByLength = true;
    // The 1e30 length only goes into the total, and after one second at speed 1 the walker must
    // not count as arrived.
    far.Update(1.0f);
    EXPECT_FALSE(far.IsArrived());
}

} // namespace
