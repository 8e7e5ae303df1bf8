/*
 * Tests NaturalCubicSpline, which is measured by distance along the curve. PointAt and TangentAt
 * take a distance between 0 and GetLength. Make calls SetClosed before adding points, so the
 * closing segment is built with the rest. The tests cover too-few-point cases, open and closed
 * curves through collinear points, a sampled circle, the editing calls (pick, insert, remove,
 * move), and coincident points.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/NaturalCubicSpline.h"

namespace {

NaturalCubicSpline Make(std::initializer_list<TIntPoint> points, bool closed)
{
    NaturalCubicSpline s;
    s.SetClosed(closed);
    for (const TIntPoint& p : points)
        s.AddPoint(p.x, p.y);
    return s;
}

} // namespace

TEST(NaturalCubicSpline, TooFewPointsMakeNoCurve)
{
    NaturalCubicSpline empty;
    EXPECT_EQ(empty.PointAt(5.0f), (TIntPoint{0, 0}));
    EXPECT_EQ(empty.GetLength(), 0.0f);

    // The spline is rebuilt after Clear so the checks below show Clear's effect. With two points
    // there are no segments, and PointAt returns the last point for any distance.
    NaturalCubicSpline two = Make({{10, 20}, {30, 40}}, false);
    two.Clear();
    two.AddPoint(10, 20);
    two.AddPoint(30, 40);
    EXPECT_EQ(two.SegmentCount(), 0);
    EXPECT_EQ(two.GetLength(), 0.0f);
    for (float s : {-5.0f, 0.0f, 10.0f})
        EXPECT_EQ(two.PointAt(s), (TIntPoint{30, 40}));
    EXPECT_EQ(two.TangentAt(0.0f).x, 0.0f);
}

TEST(NaturalCubicSpline, OpenAndClosedCollinearPoints)
{
    struct Case {
        bool closed;
        int segments;
        float minLength, maxLength;
    };
    for (const Case& c : {Case{false, 2, 199.99f, 200.01f}, Case{true, 3, 400.0f, 600.0f}}) {
        SCOPED_TRACE(c.closed);
        NaturalCubicSpline s = Make({{0, 0}, {100, 0}, {200, 0}}, c.closed);
        EXPECT_EQ(s.SegmentCount(), c.segments);
        EXPECT_GE(s.GetLength(), c.minLength);
        EXPECT_LE(s.GetLength(), c.maxLength);
        EXPECT_EQ(s.PointAt(-1.0f), (TIntPoint{0, 0}));
        // Distances are clamped to the first and last added point. A closed spline still returns
        // (200, 0) past its length, not the start.
        EXPECT_EQ(s.PointAt(s.GetLength() + 1.0f), (TIntPoint{200, 0}));
    }
    // Open: x runs u * 100 per segment, so distance maps straight onto x.
    NaturalCubicSpline open = Make({{0, 0}, {100, 0}, {200, 0}}, false);
    EXPECT_EQ(open.PointAt(50.0f), (TIntPoint{50, 0}));
    EXPECT_EQ(open.PointAt(150.0f), (TIntPoint{150, 0}));
    const TPoint t = open.TangentAt(120.0f);
    EXPECT_NEAR(t.x, 1.0f, 1e-5f);
    EXPECT_NEAR(t.y, 0.0f, 1e-5f);
    EXPECT_EQ(open.TangentAt(-1.0f).x, 0.0f);

    // Closed: the third segment comes back from the last point to the first.
    NaturalCubicSpline closed = Make({{0, 0}, {100, 0}, {200, 0}}, true);
    float before = 0.0f;
    // Finds the largest multiple of 10 below the length. On the closing segment that distance lies
    // close to the start, so x is under 40.
    for (float s = 0.0f; s < closed.GetLength(); s += 10.0f)
        before = s;
    const TIntPoint nearEnd = closed.PointAt(before);
    EXPECT_LT(nearEnd.x, 40);
    EXPECT_LT(closed.TangentAt(closed.GetLength() * 0.8f).x, 0.0f);
}

TEST(NaturalCubicSpline, ClosedCircleMeasuresItsCircumference)
{
    NaturalCubicSpline s;
    s.mClosed = true;
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4.0;
        s.AddPoint(int(std::lround(100.0 * std::cos(a))), int(std::lround(100.0 * std::sin(a))));
    }
    // Eight rounded points on a radius-100 circle must measure within 1% of 2 x pi x 100, about
    // 628.3.
    EXPECT_NEAR(s.GetLength(), 2.0 * M_PI * 100.0, 2.0 * M_PI * 100.0 * 0.01);
    // Half-way round lies opposite the start.
    const TIntPoint half = s.PointAt(s.GetLength() / 2.0f);
    EXPECT_NEAR(half.x, -100, 3);
    EXPECT_NEAR(half.y, 0, 3);
    // Tangents are unit vectors, perpendicular to the radius.
    for (float d = 0.0f; d < s.GetLength(); d += 37.0f) {
        const TIntPoint p = s.PointAt(d);
        const TPoint t = s.TangentAt(d);
        EXPECT_NEAR(std::hypot(t.x, t.y), 1.0, 1e-4);
        // The dot product of the position and the tangent, divided by the radius, stays near 0
        // when the tangent is perpendicular to the radius.
        EXPECT_NEAR((p.x * t.x + p.y * t.y) / 100.0, 0.0, 0.1);
    }
}

TEST(NaturalCubicSpline, EditingOperations)
{
    NaturalCubicSpline s = Make({{0, 0}, {100, 0}, {200, 0}}, false);
    // A point is picked within a distance under 20: 19 hits and 20 misses. Segments are picked at
    // 5 away but not at 40.
    EXPECT_EQ(s.PickPoint(100, 19), 1);
    EXPECT_EQ(s.PickPoint(100, 20), -1);
    EXPECT_EQ(s.PickSegment(150, 5), 1);
    EXPECT_EQ(s.PickSegment(150, 40), -1);
    EXPECT_NEAR(s.PositionNear(50.0f, 5), 50.0f, 0.5f);
    EXPECT_EQ(s.PositionNear(50.0f, 60), 0.0f);

    s.InsertPoint(0);
    ASSERT_EQ(s.PointCount(), 4);
    // InsertPoint(0) puts the midpoint of segment 0 at index 1, shifting the later points up.
    EXPECT_EQ(s.GetPoint(1), (TIntPoint{50, 0}));
    EXPECT_EQ(s.GetPoint(3), (TIntPoint{200, 0}));
    // Three points give segments 0 to 2, so index 3 is past the end.
    s.InsertPoint(3); // past the last segment: nothing
    EXPECT_EQ(s.PointCount(), 4);

    s.RemovePoint(1);
    EXPECT_EQ(s.PointCount(), 3);
    EXPECT_EQ(s.GetPoint(1), (TIntPoint{100, 0}));
    s.RemovePoint(7);
    EXPECT_EQ(s.PointCount(), 3);

    s.MovePoint(2, 200, 100);
    EXPECT_EQ(s.PointAt(s.GetLength() + 1.0f), (TIntPoint{200, 100}));
    EXPECT_EQ(s.GetPoint(-1), (TIntPoint{0, 0}));
    EXPECT_EQ(s.GetPoint(3), (TIntPoint{0, 0}));

    // A sample count of 0 is stored as 1.
    s.SetSamplesPerSegment(0); // taken as one: no division by zero when picking
    EXPECT_EQ(s.GetSamplesPerSegment(), 1);
    EXPECT_GE(s.PickSegment(100, 0), 0);
}

TEST(NaturalCubicSpline, CoincidentPointsHaveNoLengthAndNoNaN)
{
    NaturalCubicSpline s = Make({{5, 5}, {5, 5}, {5, 5}}, true);
    EXPECT_EQ(s.GetLength(), 0.0f);
    EXPECT_EQ(s.PointAt(0.0f), (TIntPoint{5, 5}));
    // Even a NaN distance returns the shared point.
    EXPECT_EQ(s.PointAt(std::nanf("")), (TIntPoint{5, 5}));
    const TPoint t = s.TangentAt(0.0f);
    EXPECT_FALSE(std::isnan(t.x) || std::isnan(t.y));
}
