/*
 * Tests the trajectory code: the natural cubic spline fit, the bounds-checked float array, segment
 * and total lengths, generated arc and loop paths, and loading path lists from a little-endian
 * binary format. FileWriter assembles that format by hand: a path count, then for each path a
 * point count, a 20-byte name and seven 4-byte fields per point. Damaged variants are built by
 * stopping early or writing bad counts. A failed load must leave the list as it was. The error
 * checks search the log read through the fixture's ReadLog.
 */
#include <gtest/gtest.h>

#include "UserDataFixture.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/File.h"
#include "engine/core/Logger.h"
#include "engine/core/Platform.h"
#include "engine/graphics/TrajectoryPath.h"

namespace {

class TrajectoryTest : public UserDataFixture {
protected:
    // Returns the whole log text so a test can search it for a message.
    static std::string LogText() { return ReadLog(); }
};

// Builds the bytes of a trajectory file, little-endian.
struct FileWriter {
    std::string bytes;
    // Writes the lowest byte first; casting to uint32_t keeps the shift defined for negative
    // values.
    void Int(int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(char((uint32_t(v) >> (8 * i)) & 0xFF));
    }
    void Float(float f)
    {
        // Copies the float's raw bit pattern instead of converting its value, so the file holds
        // the exact bits.
        int32_t bits;
        std::memcpy(&bits, &f, 4);
        Int(bits);
    }
    void Name(const std::string& name)
    {
        // Cuts to 20 bytes and pads with zeros, so a 20-character name fills the field with no
        // terminating zero.
        std::string field = name.substr(0, 20);
        field.resize(20, '\0');
        bytes += field;
    }
    // Field order per point: x, y, scale, angle, angle weight, scale weight, segment length.
    void Point(int32_t x, int32_t y, float scale, float angle, float wa, float ws, float len)
    {
        Int(x);
        Int(y);
        Float(scale);
        Float(angle);
        Float(wa);
        Float(ws);
        Float(len);
    }
};

TEST_F(TrajectoryTest, NaturalCubicInterpolatesWithSmoothJoins)
{
    const int32_t xs[] = {0, 100, 50, 80};
    // Three segments through four values; segment i runs from xs[i] at t = 0 to xs[i+1] at t = 1.
    const auto seg = ComputeNaturalCubic(3, xs);
    ASSERT_EQ(seg.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(seg[i].Eval(0.0f), float(xs[i]), 1e-3f);
        EXPECT_NEAR(seg[i].Eval(1.0f), float(xs[i + 1]), 1e-3f);
    }
    for (size_t i = 0; i + 1 < 3; ++i) {
        // First and second derivatives match at the joins.
        EXPECT_NEAR(seg[i].b + 2 * seg[i].c + 3 * seg[i].d, seg[i + 1].b, 1e-3f);
        EXPECT_NEAR(2 * seg[i].c + 6 * seg[i].d, 2 * seg[i + 1].c, 1e-3f);
    }
    // Natural ends: no curvature at either end.
    EXPECT_NEAR(seg[0].c, 0.0f, 1e-3f);
    EXPECT_NEAR(2 * seg[2].c + 6 * seg[2].d, 0.0f, 1e-3f);

    const int32_t two[] = {0, 100};
    const auto line = ComputeNaturalCubic(1, two);
    ASSERT_EQ(line.size(), 1u);
    // One segment between two points with natural ends has no curvature, so it is the straight
    // line and t = 0.5 gives the midpoint 50.
    EXPECT_FLOAT_EQ(line[0].Eval(0.5f), 50.0f);
    // Zero segments gives an empty result.
    EXPECT_TRUE(ComputeNaturalCubic(0, two).empty());
}

TEST_F(TrajectoryTest, FloatArrayGuardsItsBounds)
{
    TFloatArray a(3);
    a[0] = 7.0f;
    a[2] = 9.0f;
    EXPECT_FLOAT_EQ(a[5], 7.0f) << "out of range uses element 0";
    EXPECT_FLOAT_EQ(a[-1], 7.0f);

    TFloatArray empty(0);
    EXPECT_EQ(empty.Size(), 0);
    EXPECT_FLOAT_EQ(empty[0], 0.0f);
    empty[0] = 5.0f;
    EXPECT_FLOAT_EQ(empty[0], 0.0f) << "an empty array answers 0";

    const std::string log = LogText();
    // Each array error is logged under this banner, followed by a newline and the message; both
    // messages must appear after the two arrays above were misused.
    const std::string banner = std::string(42, '-') + " ARRAY ERROR " + std::string(50, '-') + " ";
    EXPECT_NE(log.find(banner + "\nBounds error!"), std::string::npos);
    EXPECT_NE(log.find(banner + "\nArray size error!"), std::string::npos);
}

TEST_F(TrajectoryTest, StraightPathLength)
{
    TrajectoryPath path;
    // Only the second point's x is set, so the path runs from (0, 0) to (100, 0).
    path.mPoints.resize(2);
    path.mPoints[1].x = 100;
    path.mCount = 2;
    path.ComputeSegmentLengths();
    // A point's length is the distance to the next point; the last point has no next one and keeps
    // 0.
    EXPECT_NEAR(path.mPoints[0].length, 100.0f, 0.01f);
    EXPECT_FLOAT_EQ(path.mPoints[1].length, 0.0f);
    EXPECT_NEAR(path.ComputeTotalLength(), 100.0f, 0.01f);

    TrajectoryPath single;
    single.mPoints.resize(1);
    single.mCount = 1;
    // A single point has no segment, so the total is 0.
    single.ComputeSegmentLengths();
    EXPECT_FLOAT_EQ(single.ComputeTotalLength(), 0.0f);
}

TEST_F(TrajectoryTest, ArcBulgesSideways)
{
    // The expected middle is the midpoint moved by bulge along the unit normal (-dy, dx): (0, 0)
    // to (100, 0) with 20 gives (50, 20), and (0, 0) to (0, 100) gives (-20, 50).
    struct Case {
        int x0, y0, x1, y1;
        float bulge;
        int mx, my;
    } cases[] = {
        {0, 0, 100, 0, 20.0f, 50, 20},
        {0, 0, 0, 100, 20.0f, -20, 50},
        {0, 0, 100, 0, -20.0f, 50, -20},
        {10, 10, 10, 10, 5.0f, 10, 10},  // both ends equal: no normal
    };
    for (const Case& c : cases) {
        auto arc = TrajectoryPath::CreateArc(c.x0, c.y0, c.x1, c.y1, c.bulge);
        // An arc has three points (start, pushed middle, end) and no name.
        ASSERT_EQ(arc->mCount, 3);
        EXPECT_EQ(arc->mPoints[1].x, c.mx);
        EXPECT_EQ(arc->mPoints[1].y, c.my);
        EXPECT_EQ(arc->mPoints[2].x, c.x1);
        EXPECT_TRUE(arc->mName.empty());
    }
    auto arc = TrajectoryPath::CreateArc(0, 0, 100, 0, 20.0f);
    // The curve through the middle is at least as long as its two chords, 2·√(50² + 20²) ≈ 107.7,
    // allowing 0.5 of slack; the total equals the sum of the two segment lengths.
    EXPECT_GT(arc->mTotalLength, 2 * std::sqrt(50.0f * 50 + 20 * 20) - 0.5f);
    EXPECT_NEAR(arc->mTotalLength, arc->mPoints[0].length + arc->mPoints[1].length, 1e-3f);
}

TEST_F(TrajectoryTest, LoopsAppendAndStayValid)
{
    TrajectoryList list;
    // AddLoop returns the new path; its five points start and end at the same place, with the
    // second point 30 above the line and the fourth 30 below.
    TrajectoryPath* first = list.AddLoop(0, 0, 100, 0, 30.0f);
    ASSERT_EQ(list.Count(), 1u);
    ASSERT_EQ(first->mCount, 5);
    EXPECT_EQ(first->mPoints[0].x, first->mPoints[4].x);
    EXPECT_EQ(first->mPoints[0].y, first->mPoints[4].y);
    EXPECT_EQ(first->mPoints[1].y, 30);
    EXPECT_EQ(first->mPoints[3].y, -30);
    // The loop goes out and back, so it is longer than twice the 100 distance.
    EXPECT_GT(first->mTotalLength, 200.0f);

    TrajectoryPath* second = list.AddLoop(5, 5, 5, 50, 10.0f);
    EXPECT_EQ(list.Count(), 2u);
    // Adding a path leaves earlier pointers valid; Get past the end returns nullptr.
    EXPECT_EQ(list.Get(0), first);
    EXPECT_EQ(list.Get(1), second);
    EXPECT_EQ(list.Get(2), nullptr);
}

TEST_F(TrajectoryTest, PlaceAtMovesTheMinimaOntoThePoint)
{
    TrajectoryPath path;
    path.mPoints.resize(2);
    path.mPoints[0].x = 5;
    path.mPoints[0].y = 7;
    path.mPoints[1].x = 9;
    path.mPoints[1].y = 3;
    path.mCount = 2;
    // PlaceAt shifts every point so the smallest x and the smallest y land on the given point:
    // minima (5, 3) move to (10, 10), a shift of (5, 7).
    path.PlaceAt(10, 10);
    EXPECT_EQ(path.mPoints[0].x, 10);
    EXPECT_EQ(path.mPoints[0].y, 14);
    EXPECT_EQ(path.mPoints[1].x, 14);
    EXPECT_EQ(path.mPoints[1].y, 10);
}

TEST_F(TrajectoryTest, ExtremeCoordinatesStayDefined)
{
    // Points from a damaged file may lie the whole 32-bit range apart.
    TrajectoryPath path;
    path.mPoints.resize(2);
    path.mPoints[0].x = INT32_MAX;
    path.mPoints[1].x = -5;
    path.mPoints[1].y = INT32_MIN;
    path.mCount = 2;
    // Both differences fall outside int32 (x spans 2^31 + 4, y spans 2^31), and the length must
    // still come out above 1e9.
    path.ComputeSegmentLengths();
    EXPECT_GT(path.ComputeTotalLength(), 1e9f);
    // The minima are x = -5 and y = INT32_MIN; shifting them to 0 would carry x past the top, and
    // the expectations show x held at INT32_MAX while the smallest y reaches 0.
    path.PlaceAt(0, 0);
    EXPECT_EQ(path.mPoints[0].x, INT32_MAX);
    EXPECT_EQ(path.mPoints[1].y, 0);
    // The huge bulge pushes the middle point's y far below range, and it is held at INT32_MIN.
    auto arc = TrajectoryPath::CreateArc(INT32_MAX, 0, INT32_MIN, 0, 1e20f);
    EXPECT_EQ(arc->mPoints[1].y, INT32_MIN);
}

TEST_F(TrajectoryTest, FileRoundTrip)
{
    FileWriter w;
    // Two paths; the first holds three points.
    w.Int(2);
    w.Int(3);
    w.Name("abc");
    w.Point(1, 2, 1.5f, 0.25f, 0.5f, 1.0f, 10.0f);
    w.Point(3, 4, 2.0f, 0.5f, 1.0f, 0.5f, 20.0f);
    w.Point(5, 6, 1.0f, 0.0f, 1.0f, 1.0f, 999.0f);  // the last length is not counted
    w.Int(1);
    w.Name(std::string(20, 'z'));  // no terminating zero in the field
    w.Point(7, 8, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f);
    ASSERT_TRUE(WriteFileAtomic("user:paths.traj", w.bytes.data(), w.bytes.size()));

    TrajectoryList list;
    list.AddLoop(0, 0, 10, 10, 1.0f);
    ASSERT_TRUE(list.LoadFromFile("user:paths.traj"));
    ASSERT_EQ(list.Count(), 2u) << "a load replaces what the list held";
    const TrajectoryPath* a = list.Get(0);
    EXPECT_EQ(a->mName, "abc");
    ASSERT_EQ(a->mCount, 3);
    EXPECT_EQ(a->mPoints[1].x, 3);
    EXPECT_EQ(a->mPoints[1].y, 4);
    EXPECT_FLOAT_EQ(a->mPoints[1].scale, 2.0f);
    EXPECT_FLOAT_EQ(a->mPoints[1].angle, 0.5f);
    EXPECT_FLOAT_EQ(a->mPoints[0].angleWeight, 0.5f);
    EXPECT_FLOAT_EQ(a->mPoints[1].scaleWeight, 0.5f);
    EXPECT_FLOAT_EQ(a->mPoints[0].length, 10.0f) << "stored lengths are not recomputed";
    EXPECT_FLOAT_EQ(a->mTotalLength, 30.0f);
    const TrajectoryPath* b = list.Get(1);
    EXPECT_EQ(b->mName, std::string(20, 'z')) << "the name ends with its field";
    EXPECT_EQ(b->mCount, 1);
    EXPECT_FLOAT_EQ(b->mTotalLength, 0.0f);
}

TEST_F(TrajectoryTest, DamagedFilesLeaveTheListUnchanged)
{
    // Builds the start of a file for one path (path count, point count, name) with no points yet.
    auto header = [](int32_t paths, int32_t points) {
        FileWriter w;
        w.Int(paths);
        w.Int(points);
        w.Name("p");
        return w;
    };
    FileWriter truncatedPoints = header(1, 2);
    truncatedPoints.Point(0, 0, 1, 0, 1, 1, 5);  // one of two points
    FileWriter hugePoints = header(1, 0x7FFFFFFF);
    FileWriter negativePoints = header(1, -1);
    FileWriter missingPath = header(2, 0);  // the second path is absent
    FileWriter hugePaths;
    hugePaths.Int(0x40000000);
    FileWriter negativePaths;
    negativePaths.Int(-3);
    // Each case breaks the format in its own way: too few points, a huge or negative point count,
    // a second path that never starts, a huge or negative path count, and two bytes, too short to
    // hold a count.
    const std::string cases[] = {truncatedPoints.bytes, hugePoints.bytes, negativePoints.bytes,
                                 missingPath.bytes,     hugePaths.bytes,  negativePaths.bytes,
                                 std::string("\x01\x00", 2)};
    for (const std::string& bytes : cases) {
        TrajectoryList list;
        list.AddLoop(0, 0, 10, 0, 1.0f);
        // Each failure returns false and keeps the one loop added before it.
        EXPECT_FALSE(list.LoadFromBytes(bytes, "test"));
        EXPECT_EQ(list.Count(), 1u);
    }
    // The source name passed to LoadFromBytes appears in the damage message.
    EXPECT_NE(LogText().find("trajectory file damaged test"), std::string::npos);

    TrajectoryList list;
    // A missing file fails, and the empty list stays empty.
    EXPECT_FALSE(list.LoadFromFile("user:missing.traj"));
    EXPECT_EQ(list.Count(), 0u);

    FileWriter emptyList;
    emptyList.Int(0);
    list.AddLoop(0, 0, 10, 0, 1.0f);
    // A zero path count is a valid file and empties the list.
    EXPECT_TRUE(list.LoadFromBytes(emptyList.bytes, "test"));
    EXPECT_EQ(list.Count(), 0u);
}

} // namespace
