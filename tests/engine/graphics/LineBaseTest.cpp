#include <gtest/gtest.h>

#include <memory>

#include "engine/graphics/LineBase.h"

namespace {

std::unique_ptr<LineBase> Path(int type, const char* points)
{
    std::unique_ptr<LineBase> path(LineBase::Create(type));
    path->Parse(points);
    return path;
}

TIntPoint At(LineBase& path, float p)
{
    path.SetProgress(p, true);
    return path.GetCurrent();
}

} // namespace

TEST(EmitterPaths, PositionsAlongEachKind)
{
    struct Case {
        int type;
        const char* points;
        float p;
        TIntPoint want;
    };
    const Case cases[] = {
        // Rectangle round (400, 300), 200 x 150: perimeter 700, clockwise from the top-left.
        {kLineRect, "1,400,300,200,150", 0.0f, {300, 225}},
        {kLineRect, "1,400,300,200,150", 0.25f, {475, 225}},
        {kLineRect, "1,400,300,200,150", 0.5f, {500, 375}}, // the right side ends exactly: bottom start
        {kLineRect, "1,400,300,200,150", 1.0f, {300, 225}}, // wraps to the start
        {kLineRect, "2,400,300,200,150", 0.5f, {300, 225}}, // speed 2: twice round
        {kLineRect, "-1,400,300,200,150", 0.25f, {325, 375}}, // backwards: 175 before the start
        // Polyline, open: lengths 100 and 100.
        {kLineLines, "1;0;0,0,100,0,100,100", 0.25f, {50, 0}},
        {kLineLines, "1;0;0,0,100,0,100,100", 0.75f, {100, 50}},
        {kLineLines, "1;0;0,0,100,0,100,100", 1.0f, {0, 0}},
        {kLineLines, "0;0;0,0,100,0,100,100", 0.75f, {0, 0}}, // no speed: stays at the start
        // Closed: the closing segment (141.42) is the last.
        {kLineLines, "1;1;0,0,100,0,100,100", 0.9f, {24, 24}},
        // An odd integer is dropped.
        {kLineLines, "1;0;0,0,100,0,7", 0.5f, {50, 0}},
        // Curves: an open spline through collinear points, and the ellipse's start.
        {kLineCurve, "1;0;0,0,100,0,200,0", 0.25f, {50, 0}},
        {kLineCurve, "1;0;0,0,100,0,200,0,9", 0.75f, {150, 0}},
        {kLineCurve, "1;0;0,0,100,0,200,0", 1.0f, {0, 0}},
        {kLineEllipse, "1,400,300,200,100", 0.0f, {300, 300}},
        {kLineEllipse, "1,400,300,200,100", 0.5f, {500, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.points) + " at " + std::to_string(c.p));
        auto path = Path(c.type, c.points);
        const TIntPoint got = At(*path, c.p);
        EXPECT_NEAR(got.x, c.want.x, 1);
        EXPECT_NEAR(got.y, c.want.y, 1);
        EXPECT_EQ(path->mLastProgress, c.p);
    }
}

TEST(EmitterPaths, ParsingAndCounts)
{
    auto curve = Path(kLineCurve, "2.5;1;0,0,100,0,100,100,7");
    EXPECT_EQ(curve->GetType(), 0);
    EXPECT_EQ(curve->PointCount(), 3);
    EXPECT_FLOAT_EQ(curve->mSpeed, 2.5f);
    EXPECT_TRUE(static_cast<LineCurve&>(*curve).mSpline.IsClosed());

    auto lines = Path(kLineLines, "x;1;0,0,3,4");
    EXPECT_EQ(lines->mSpeed, 0.0f); // a speed that is not a number
    auto& poly = static_cast<LineLines&>(*lines);
    EXPECT_TRUE(poly.mClosed);
    ASSERT_EQ(poly.mLengths.size(), 2u); // two points: the closing length stays 0
    EXPECT_FLOAT_EQ(poly.mLengths[0], 5.0f);
    EXPECT_EQ(poly.mLengths[1], 0.0f);

    auto rect = Path(kLineRect, "1,10,20,30");
    auto& r = static_cast<LineRect&>(*rect);
    EXPECT_EQ(r.mCenterX, 10);
    EXPECT_EQ(r.mHeight, 150); // missing values keep their setting
    EXPECT_EQ(rect->PointCount(), 4);
    EXPECT_EQ(Path(kLineEllipse, "")->PointCount(), 4);
    EXPECT_EQ(LineBase::Create(4), nullptr);
}

TEST(EmitterPaths, ZeroLengthPathsStayPut)
{
    struct Case {
        int type;
        const char* points;
        TIntPoint want;
    };
    const Case cases[] = {
        {kLineRect, "1,50,60,0,0", {50, 60}},
        {kLineLines, "1;1;7,8,7,8,7,8", {7, 8}},
        {kLineLines, "1;0;7,8", {-1, -1}}, // one point: no length at all, the point stays
        {kLineCurve, "1;0;5,5,5,5,5,5", {5, 5}},
        {kLineCurve, "1;0;5,5,9,9", {9, 9}},
        {kLineEllipse, "1,40,30,0,0", {40, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        auto path = Path(c.type, c.points);
        for (float p : {0.0f, 0.3f, 1.0f}) {
            const TIntPoint got = At(*path, p);
            EXPECT_EQ(got.x, c.want.x);
            EXPECT_EQ(got.y, c.want.y);
        }
    }
}

TEST(EmitterPaths, PolylineEditingAndStartMarker)
{
    LineLines lines;
    lines.Parse("1;0;0,0,100,0,100,100");
    // Marker dropped near (40, 3): projected onto the first segment, so the path starts 40 in.
    lines.MovePoint(-2, 40, 3);
    EXPECT_EQ(lines.mMarkerX, 40);
    EXPECT_EQ(lines.mMarkerY, 0);
    EXPECT_FLOAT_EQ(lines.mStartOffset, 40.0f);
    EXPECT_EQ(At(lines, 0.0f), (TIntPoint{40, 0}));
    lines.SetProgress(0.0f, false);
    EXPECT_EQ(lines.GetCurrent(), (TIntPoint{0, 0}));

    EXPECT_EQ(lines.PickPoint(101, 99), 2);
    EXPECT_EQ(lines.PickPoint(300, 300), -1);
    lines.MovePoint(2, 100, 50);
    EXPECT_FLOAT_EQ(lines.mTotalLength, 150.0f);
    lines.RemovePoint(0);
    EXPECT_EQ(lines.PointCount(), 2);
    EXPECT_FLOAT_EQ(lines.mTotalLength, 50.0f);
    lines.ClearPoints();
    EXPECT_TRUE(lines.mLengths.empty());

    LineRect rect;
    EXPECT_EQ(rect.PickPoint(400, 226), 1);
    rect.MovePoint(1, 400, 250); // top handle: height = 2 * |300 - 250|
    EXPECT_EQ(rect.mHeight, 100);
    EXPECT_EQ(rect.mPerimeter, 600);
    EXPECT_EQ(rect.PickPoint(0, 0), -1);

    LineEllipse ellipse;
    ellipse.Parse("1,100,100,40,20");
    EXPECT_EQ(ellipse.PickPoint(121, 100), 2);
    ellipse.MovePoint(2, 131, 105); // drags the centre
    EXPECT_EQ(ellipse.mCenterX, 110);
    EXPECT_EQ(ellipse.mCenterY, 105);
}
