/*
 * Emitter paths turn a progress value into a point. The distance is length times progress times
 * speed, wrapped into the path's length, and the point is then found on a spline, a rectangle's
 * sides or polyline segments. Parsing helpers read the "Points" text. Each shape change rebuilds
 * the cached handles, sides or lengths that SetProgress reads. The editor calls go through
 * PickPoint, which uses a 20-unit radius (400 squared) and records the press position that later
 * MovePoint drags measure their delta from.
 */
#include "engine/graphics/LineBase.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/StringUtils.h"
#include "engine/graphics/SafeTrunc.h"

static int32_t Sat32(int64_t v)
{
    // Clamps a 64-bit result into int32 range, so shapes built from large centres and sizes
    // saturate instead of wrapping.
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : int32_t(v);
}

static float ReadSpeed(const std::string& text)
{
    float speed = 0.0f;
    StrToFloat(text, speed);
    return speed;
}

// The distance d along a path of length total, wrapped into 0 ... total; 0
// for an empty path or a distance that is not a number.
static double WrapDistance(double d, double total)
{
    if (!(total > 0.0) || !std::isfinite(d))
        return 0.0;
    // With a total of 100, a distance of -30 gives fmod -30 and then 70, and 250 gives 50.
    double r = std::fmod(d, total);
    if (r < 0.0)
        r += total;
    return r;
}

// "speed;closed;x1,y1,..." shared by the spline and polyline kinds.
static void ParseSpeedClosedPoints(const std::string& text, float& speed, bool& closed, std::vector<TIntPoint>& points)
{
    std::vector<std::string> pieces;
    SplitString(text, ';', pieces);
    speed = ReadSpeed(pieces.size() > 0 ? pieces[0] : std::string());
    // The path is closed only when the second piece reads as exactly 1. A piece of "0", "2", a
    // non-number or no piece at all leaves it open.
    closed = pieces.size() > 1 && std::atoi(pieces[1].c_str()) == 1;
    points.clear();
    if (pieces.size() > 2) {
        std::vector<std::string> numbers;
        SplitString(pieces[2], ',', numbers);
        // For "2;1;10,20,30" this yields speed 2, closed, and the single point (10, 20).
        for (size_t i = 0; i + 1 < numbers.size(); i += 2)
            points.push_back(TIntPoint{std::atoi(numbers[i].c_str()), std::atoi(numbers[i + 1].c_str())});
    }
}

// "speed,cx,cy,w,h" shared by the ellipse and rectangle kinds.
static void ParseSpeedBox(const std::string& text, float& speed, int32_t& cx, int32_t& cy, int32_t& w, int32_t& h)
{
    std::vector<std::string> values;
    SplitString(text, ',', values);
    speed = ReadSpeed(values.size() > 0 ? values[0] : std::string());
    int32_t* fields[4] = {&cx, &cy, &w, &h};
    // For "1.5,100" only cx is set, to 100; cy, w and h keep the values they had.
    for (size_t i = 0; i < 4 && i + 1 < values.size(); ++i)
        *fields[i] = std::atoi(values[i + 1].c_str());
}

static double Dist2(double ax, double ay, double bx, double by)
{
    return (ax - bx) * (ax - bx) + (ay - by) * (ay - by);
}

// Unit vector from a to b, or the plain difference when they coincide.
static void Direction(const TIntPoint& a, const TIntPoint& b, double& dx, double& dy)
{
    dx = double(b.x) - a.x;
    dy = double(b.y) - a.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len > 0.0) {
        dx /= len;
        dy /= len;
    }
}

LineBase* LineBase::Create(int32_t type)
{
    // The path is allocated with new and returned without being kept here.
    switch (type) {
    case kLineCurve: return new LineCurve();
    case kLineEllipse: return new LineEllipse();
    case kLineRect: return new LineRect();
    case kLineLines: return new LineLines();
    default: return nullptr;
    }
}

// ---- LineCurve

void LineCurve::Parse(const std::string& text)
{
    bool closed = false;
    std::vector<TIntPoint> points;
    ParseSpeedClosedPoints(text, mSpeed, closed, points);
    mSpline.mClosed = closed;
    mSpline.AddPoints(points);
}

static TIntPoint SplinePosition(const NaturalCubicSpline& spline, float p, float speed)
{
    const double length = spline.GetLength();
    // With length 200 and speed 2, p = 0.3 gives 120, and p = 0.6 gives 240, which wraps to 40.
    const double s = WrapDistance(length * double(p) * double(speed), length);
    return spline.PointAt(float(s));
}

// The spline path ignores addOffset.
void LineCurve::SetProgress(float p, bool)
{
    mLastProgress = p;
    const TIntPoint at = SplinePosition(mSpline, p, mSpeed);
    mCurrentX = at.x;
    mCurrentY = at.y;
}

// ---- LineEllipse

LineEllipse::LineEllipse()
{
    mSpline.mClosed = true;
}

void LineEllipse::Parse(const std::string& text)
{
    ParseSpeedBox(text, mSpeed, mCenterX, mCenterY, mWidth, mHeight);
    RebuildShape();
}

void LineEllipse::RebuildShape()
{
    mSpline.Clear();
    // The 64-bit values keep cx plus or minus half the width from overflowing. Halving truncates,
    // so a width of 201 gives 100.
    const int64_t cx = mCenterX, cy = mCenterY, w2 = mWidth / 2, h2 = mHeight / 2;
    // The spline points are left, top, right and bottom, which are the indices MovePoint handles.
    // With the defaults they are (300, 300), (400, 225), (500, 300) and (400, 375).
    mSpline.AddPoints({TIntPoint{Sat32(cx - w2), Sat32(cy)}, TIntPoint{Sat32(cx), Sat32(cy - h2)},
                       TIntPoint{Sat32(cx + w2), Sat32(cy)}, TIntPoint{Sat32(cx), Sat32(cy + h2)}});
}

void LineEllipse::SetProgress(float p, bool)
{
    mLastProgress = p;
    const TIntPoint at = SplinePosition(mSpline, p, mSpeed);
    mCurrentX = at.x;
    mCurrentY = at.y;
}

int32_t LineEllipse::PickPoint(int32_t x, int32_t y)
{
    const int32_t index = mSpline.PickPoint(x, y);
    // The press position is kept only on a hit, and it is the base for the centre drags in
    // MovePoint.
    if (index >= 0) {
        mPickedX = x;
        mPickedY = y;
    }
    return index;
}

void LineEllipse::MovePoint(int32_t index, int32_t x, int32_t y)
{
    switch (index) {
    // Point 0 sets the width to twice its horizontal distance from the centre. With the centre at
    // 400, dragging to 330 gives 140.
    case 0: mWidth = Sat32(2 * std::llabs(int64_t(mCenterX) - x)); break;
    case 1: mHeight = Sat32(2 * std::llabs(int64_t(mCenterY) - y)); break;
    case 2:
    case 3:
        // Points 2 and 3 shift the centre by the movement since the last pick or move. The stored
        // position then advances, so repeated calls do not add the same movement twice.
        mCenterX = Sat32(int64_t(mCenterX) + x - mPickedX);
        mCenterY = Sat32(int64_t(mCenterY) + y - mPickedY);
        mPickedX = x;
        mPickedY = y;
        break;
    default: break;
    }
    // The shape is rebuilt for every index, including ignored ones.
    RebuildShape();
}

// ---- LineRect

LineRect::LineRect()
{
    // Builds the handles and perimeter from the default box, so SetProgress works before any
    // Parse.
    RebuildShape();
}

void LineRect::Parse(const std::string& text)
{
    ParseSpeedBox(text, mSpeed, mCenterX, mCenterY, mWidth, mHeight);
    RebuildShape();
}

void LineRect::RebuildShape()
{
    const int64_t cx = mCenterX, cy = mCenterY, w2 = mWidth / 2, h2 = mHeight / 2;
    const int64_t xs[3] = {cx - w2, cx, cx + w2};
    const int64_t ys[3] = {cy - h2, cy, cy + h2};
    // Clockwise from the top-left corner: (column, row) of each handle.
    static const int kAt[8][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
    for (int i = 0; i < 8; ++i)
        mHandles[i] = TIntPoint{Sat32(xs[kAt[i][0]]), Sat32(ys[kAt[i][1]])};
    mSides[0] = mSides[2] = mWidth;
    mSides[1] = mSides[3] = mHeight;
    // The 64-bit sum keeps twice the width plus twice the height from overflowing. The default 200
    // x 150 gives 700.
    mPerimeter = 2 * int64_t(mWidth) + 2 * int64_t(mHeight);
}

void LineRect::SetProgress(float p, bool)
{
    mLastProgress = p;
    const double perimeter = double(mPerimeter);
    double e = WrapDistance(perimeter * double(p) * double(mSpeed), perimeter);
    int side = -1;
    // The distance is used up side by side until it falls inside one. With perimeter 700 and p ×
    // speed = 0.5, e is 350: the top uses 200, the right 150, and the remaining 0 lands at the
    // start of the bottom side, handle 4 at (500, 375).
    for (int k = 0; k < 4 && perimeter > 0.0; ++k) {
        e -= mSides[k];
        if (e < 0.0) {
            e += mSides[k];
            side = k;
            break;
        }
    }
    if (side < 0) {
        // An empty outline, or rounding past the last side: the start corner.
        mCurrentX = mHandles[0].x;
        mCurrentY = mHandles[0].y;
        return;
    }
    const TIntPoint& a = mHandles[2 * side];
    const TIntPoint& b = mHandles[(2 * side + 2) % 8];
    double dx, dy;
    // A zero-length side gives direction (0, 0), so the point stays at that side's start corner.
    Direction(a, b, dx, dy);
    mCurrentX = Sat32(int64_t(a.x) + TruncToInt(dx * e));
    mCurrentY = Sat32(int64_t(a.y) + TruncToInt(dy * e));
}

int32_t LineRect::PickPoint(int32_t x, int32_t y)
{
    int32_t best = -1;
    double bestD2 = 400.0;
    // Only the four side midpoints can be picked, within 20 units. Ties keep the earlier handle.
    for (int32_t i = 1; i < 8; i += 2) {
        const double d2 = Dist2(mHandles[i].x, mHandles[i].y, x, y);
        if (d2 < bestD2) {
            bestD2 = d2;
            best = i;
        }
    }
    if (best >= 0) {
        mPickedX = x;
        mPickedY = y;
    }
    return best;
}

void LineRect::MovePoint(int32_t index, int32_t x, int32_t y)
{
    switch (index) {
    // The top midpoint sets the height to twice its vertical distance from the centre, and the
    // left midpoint (7) sets the width the same way horizontally.
    case 1: mHeight = Sat32(2 * std::llabs(int64_t(mCenterY) - y)); break;
    case 3:
    case 5:
        // The right and bottom midpoints drag the whole rectangle by the movement since the last
        // pick or move.
        mCenterX = Sat32(int64_t(mCenterX) + x - mPickedX);
        mCenterY = Sat32(int64_t(mCenterY) + y - mPickedY);
        mPickedX = x;
        mPickedY = y;
        break;
    case 7: mWidth = Sat32(2 * std::llabs(int64_t(mCenterX) - x)); break;
    default: break;
    }
    RebuildShape();
}

// ---- LineLines

void LineLines::Parse(const std::string& text)
{
    std::vector<TIntPoint> points;
    ParseSpeedClosedPoints(text, mSpeed, mClosed, points);
    // Parsed points are appended after any already present, while closed and speed are
    // overwritten.
    mPoints.insert(mPoints.end(), points.begin(), points.end());
    RecomputeLengths();
}

void LineLines::RecomputeLengths()
{
    mLengths.clear();
    const size_t n = mPoints.size();
    // Fewer than two points leave no segments and a total of 0. Closing with exactly two points
    // adds a zero-length return. Points (0,0), (30,40), (30,0), closed, give lengths 50, 40 and
    // 30, a total of 120.
    if (n >= 2) {
        for (size_t i = 0; i + 1 < n; ++i)
            mLengths.push_back(
                float(std::sqrt(Dist2(mPoints[i].x, mPoints[i].y, mPoints[i + 1].x, mPoints[i + 1].y))));
        if (mClosed) {
            const float closing =
                n >= 3 ? float(std::sqrt(Dist2(mPoints[n - 1].x, mPoints[n - 1].y, mPoints[0].x, mPoints[0].y)))
                       : 0.0f;
            mLengths.push_back(closing);
        }
    }
    double total = 0.0;
    for (float l : mLengths)
        total += l;
    mTotalLength = float(total);
}

void LineLines::SetProgress(float p, bool addOffset)
{
    mLastProgress = p;
    // With no segments the current point is left as it was; only the progress is recorded.
    if (mLengths.empty())
        return;
    const double total = mTotalLength;
    if (!(total > 0.0)) {
        // Every point in the same place: there is nowhere to go but point 0.
        mCurrentX = mPoints[0].x;
        mCurrentY = mPoints[0].y;
        return;
    }
    // With a total of 120 and p × speed = 0.5 the distance is 60. The first segment uses 50, and
    // the remaining 10 along (30,40)->(30,0) gives (30, 30).
    double b = total * double(p) * double(mSpeed);
    if (addOffset)
        b += mStartOffset;
    double c = WrapDistance(b, total);
    size_t segment = mLengths.size();
    for (size_t i = 0; i < mLengths.size(); ++i) {
        c -= mLengths[i];
        if (c < 0.0) {
            c += mLengths[i];
            segment = i;
            break;
        }
    }
    if (segment == mLengths.size()) {
        // Rounding left the distance past the last segment: its end.
        const TIntPoint& end = mClosed ? mPoints[0] : mPoints.back();
        mCurrentX = end.x;
        mCurrentY = end.y;
        return;
    }
    const TIntPoint& a = mPoints[segment];
    // The modulo makes the closing segment of a closed path end at point 0.
    const TIntPoint& e = mPoints[(segment + 1) % mPoints.size()];
    double dx, dy;
    Direction(a, e, dx, dy);
    mCurrentX = TruncToInt(a.x + dx * c);
    mCurrentY = TruncToInt(a.y + dy * c);
}

void LineLines::AddPoint(int32_t x, int32_t y)
{
    // Every change to the points recomputes the lengths, so the cached lengths always match the
    // points.
    mPoints.push_back(TIntPoint{x, y});
    RecomputeLengths();
}

void LineLines::ClearPoints()
{
    mPoints.clear();
    RecomputeLengths();
}

void LineLines::RemovePoint(int32_t index)
{
    if (index < 0 || index >= PointCount())
        return;
    mPoints.erase(mPoints.begin() + index);
    RecomputeLengths();
}

static int32_t NearestPoint(const std::vector<TIntPoint>& points, double x, double y, int32_t skip, double limit2)
{
    int32_t best = -1;
    double bestD2 = limit2;
    // Only points strictly closer than the limit count, the skipped index is passed over, and ties
    // keep the lower index. The result is -1 when no point qualifies.
    for (size_t i = 0; i < points.size(); ++i) {
        if (int32_t(i) == skip)
            continue;
        const double d2 = Dist2(points[i].x, points[i].y, x, y);
        if (d2 < bestD2) {
            bestD2 = d2;
            best = int32_t(i);
        }
    }
    return best;
}

int32_t LineLines::PickPoint(int32_t x, int32_t y)
{
    // This also moves the current point and overwrites the last progress, with the start offset
    // passed as the progress. The marker is tested before the points, so it wins when both are
    // within reach.
    SetProgress(mStartOffset, false);
    if (Dist2(mCurrentX, mCurrentY, x, y) < 400.0)
        return -2;
    return NearestPoint(mPoints, x, y, -1, 400.0);
}

void LineLines::MovePoint(int32_t index, int32_t x, int32_t y)
{
    // A valid index moves that point. Otherwise only -2, the start marker, is handled, and only
    // with at least two points.
    if (index >= 0 && index < PointCount()) {
        mPoints[size_t(index)] = TIntPoint{x, y};
        RecomputeLengths();
        return;
    }
    if (index != -2 || mPoints.size() < 2)
        return;
    const double unlimited = HUGE_VAL;
    const int32_t i = NearestPoint(mPoints, x, y, -1, unlimited);
    const int32_t j = NearestPoint(mPoints, x, y, i, unlimited);
    if (i < 0 || j < 0)
        return;
    const TIntPoint& a = mPoints[size_t(i)];
    const TIntPoint& b = mPoints[size_t(j)];
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double len2 = dx * dx + dy * dy;
    // Projects the mouse onto the line through the two nearest points, with t not clamped. Points
    // (0,0), (100,0), (100,100) and the mouse at (90,20) pick i = 1 and j = 2, so t = 0.2 and the
    // marker is (100, 20).
    const double t = len2 > 0.0 ? ((double(x) - a.x) * dx + (double(y) - a.y) * dy) / len2 : 0.0;
    mMarkerX = TruncToInt(a.x + t * dx);
    mMarkerY = TruncToInt(a.y + t * dy);
    double before = 0.0;
    // The start offset is the length of the segments before i plus the distance from point i to
    // the marker. In the example that is 100 + 20 = 120.
    for (int32_t k = 0; k < i && size_t(k) < mLengths.size(); ++k)
        before += mLengths[size_t(k)];
    mStartOffset = float(before + std::sqrt(Dist2(a.x, a.y, mMarkerX, mMarkerY)));
}
