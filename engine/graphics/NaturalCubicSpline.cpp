/*
 * Fits cubics through integer control points, one axis at a time, and measures the curve by
 * sampling. Every edit ends in Rebuild. Rebuild solves the x and y systems for the derivative at
 * each point and turns each neighbouring pair into one cubic. It then samples each segment
 * mSamplesPerSegment times to store chord-summed segment lengths. Distance queries walk those
 * lengths through FindSegment, and picking compares squared distances with 400, a radius of 20.
 */
#include "engine/graphics/NaturalCubicSpline.h"

#include <cmath>

#include "engine/graphics/SafeTrunc.h"

// The solvers work in double so that evenly spaced points give exact
// coefficients (a straight run maps distance onto x without a rounding step).
static SplineCubic Segment(double x0, double x1, double d0, double d1)
{
    // This is Hermite form on 0 ... 1: a+b+c+d sums to x1 and b+2c+3d to d1, so the cubic meets
    // x0, x1 with slopes d0, d1.
    SplineCubic c;
    c.a = float(x0);
    c.b = float(d0);
    c.c = float(3.0 * (x1 - x0) - 2.0 * d0 - d1);
    c.d = float(2.0 * (x0 - x1) + d0 + d1);
    return c;
}

void NaturalCubicSpline::SolveOpen(const std::vector<float>& values, std::vector<SplineCubic>& out) const
{
    out.clear();
    if (values.size() < 3)
        return;
    const std::vector<double> x(values.begin(), values.end());
    const size_t n = x.size() - 1;
    std::vector<double> g(n + 1), e(n + 1), D(n + 1);
    // The system has end rows 2D0+D1=3(x1-x0) and D(n-1)+2Dn=3(xn-x(n-1)), and inner rows
    // D(i-1)+4Di+D(i+1)=3(x(i+1)-x(i-1)). It is solved by forward elimination: g holds the
    // reciprocal pivots and e the eliminated right side.
    g[0] = 0.5;
    for (size_t i = 1; i < n; ++i)
        g[i] = 1.0 / (4.0 - g[i - 1]);
    g[n] = 1.0 / (2.0 - g[n - 1]);
    e[0] = 3.0 * (x[1] - x[0]) * g[0];
    for (size_t i = 1; i < n; ++i)
        e[i] = (3.0 * (x[i + 1] - x[i - 1]) - e[i - 1]) * g[i];
    e[n] = (3.0 * (x[n] - x[n - 1]) - e[n - 1]) * g[n];
    D[n] = e[n];
    // Example: values 0, 1, 2 give g 0.5, 2/7, 7/12 and e 1.5, 9/7, 1. Every D then equals 1, so
    // each cubic is a straight run with c = d = 0.
    for (size_t i = n; i-- > 0;)
        D[i] = e[i] - g[i] * D[i + 1];
    out.reserve(n);
    for (size_t i = 0; i < n; ++i)
        out.push_back(Segment(x[i], x[i + 1], D[i], D[i + 1]));
}

void NaturalCubicSpline::SolveClosed(const std::vector<float>& values, std::vector<SplineCubic>& out) const
{
    out.clear();
    if (values.size() < 3)
        return;
    const std::vector<double> x(values.begin(), values.end());
    const size_t n = x.size() - 1;
    std::vector<double> r(n + 1), s(n + 1), y(n + 1), D(n + 1);
    // The rows wrap around the ends. The first row divided by 4 gives y[0], r[1] and s[1], and
    // each D[k] is kept as y[k] - r[k+1] D[k+1] - s[k+1] D[n].
    r[1] = s[1] = 0.25;
    y[0] = 0.25 * 3.0 * (x[1] - x[n]);
    // H, F and G hold the last row's D[n] coefficient, its right side, and the coefficient of the
    // D[k] still to be eliminated, which starts as the D[0] term.
    double H = 4.0;
    double F = 3.0 * (x[0] - x[n - 1]);
    double G = 1.0;
    for (size_t k = 1; k < n; ++k) {
        const double z = 1.0 / (4.0 - r[k]);
        r[k + 1] = z;
        s[k + 1] = -z * s[k];
        y[k] = z * (3.0 * (x[k + 1] - x[k - 1]) - y[k - 1]);
        H -= G * s[k];
        F -= G * y[k - 1];
        G = -r[k] * G;
    }
    H -= (G + 1.0) * (r[n] + s[n]);
    y[n] = F - (G + 1.0) * y[n - 1];
    // A zero pivot takes D[n] as 0 rather than dividing.
    D[n] = H != 0.0 ? y[n] / H : 0.0;
    D[n - 1] = y[n - 1] - (r[n] + s[n]) * D[n];
    for (size_t k = n - 1; k-- > 0;)
        D[k] = y[k] - r[k + 1] * D[k + 1] - s[k + 1] * D[n];
    out.reserve(n + 1);
    for (size_t i = 0; i < n; ++i)
        out.push_back(Segment(x[i], x[i + 1], D[i], D[i + 1]));
    // This segment closes the loop from the last value back to the first, so a closed spline has
    // one segment per point.
    out.push_back(Segment(x[n], x[0], D[n], D[0]));
}

float NaturalCubicSpline::ProjectParameter(float ax, float ay, float bx, float by, int32_t px, int32_t py) const
{
    const double dx = double(bx) - ax, dy = double(by) - ay;
    const double len2 = dx * dx + dy * dy;
    if (len2 == 0.0)
        return 0.0f;
    // The result is not clamped: points past b give t above 1 and points behind a give t below 0.
    return float(((double(px) - ax) * dx + (double(py) - ay) * dy) / len2);
}

float NaturalCubicSpline::DistanceToChord(float ax, float ay, float bx, float by, int32_t px, int32_t py) const
{
    const double t = ProjectParameter(ax, ay, bx, by, px, py);
    const double qx = ax + t * (double(bx) - ax), qy = ay + t * (double(by) - ay);
    return float(std::hypot(double(px) - qx, double(py) - qy));
}

void NaturalCubicSpline::AddPoint(int32_t x, int32_t y)
{
    mPoints.push_back(TIntPoint{x, y});
    mXs.push_back(float(x));
    mYs.push_back(float(y));
    // Each single add rebuilds everything.
    Rebuild();
}

void NaturalCubicSpline::AddPoints(const std::vector<TIntPoint>& points)
{
    for (const TIntPoint& p : points) {
        mPoints.push_back(p);
        mXs.push_back(float(p.x));
        mYs.push_back(float(p.y));
    }
    Rebuild();
}

void NaturalCubicSpline::Rebuild()
{
    if (mClosed) {
        SolveClosed(mXs, mXCubics);
        SolveClosed(mYs, mYCubics);
    } else {
        SolveOpen(mXs, mXCubics);
        SolveOpen(mYs, mYCubics);
    }
    mSamples.clear();
    mSegmentLengths.clear();
    // With fewer than three points there are no cubics, hence no samples or segment lengths.
    if (mXCubics.empty())
        return;
    const int32_t S = mSamplesPerSegment;
    mSamples.reserve(mXCubics.size() * size_t(S) + 1);
    // The samples are the curve start plus S per segment, size*S+1 in all. Each segment's length
    // sums S chords, starting from the previous segment's last sample.
    mSamples.push_back(TPoint{mXCubics[0].Eval(0.0f), mYCubics[0].Eval(0.0f)});
    double total = 0.0;
    for (size_t i = 0; i < mXCubics.size(); ++i) {
        double length = 0.0;
        for (int32_t j = 1; j <= S; ++j) {
            const float u = float(j) / float(S);
            const TPoint p{mXCubics[i].Eval(u), mYCubics[i].Eval(u)};
            const TPoint& q = mSamples.back();
            length += std::hypot(double(p.x) - q.x, double(p.y) - q.y);
            mSamples.push_back(p);
        }
        mSegmentLengths.push_back(float(length));
        total += length;
    }
    mLength = float(total);
}

int32_t NaturalCubicSpline::FindSegment(float& s) const
{
    for (size_t i = 0; i < mSegmentLengths.size(); ++i) {
        s -= mSegmentLengths[i];
        // Example: with lengths 10 and 20, s 15 leaves 5 after the first and goes negative in the
        // second, giving segment 1 with s 5. An s equal to the total gives -1.
        if (s < 0.0f) {
            s += mSegmentLengths[i];
            return int32_t(i);
        }
    }
    return -1;
}

TIntPoint NaturalCubicSpline::PointAt(float s) const
{
    if (mPoints.empty())
        return TIntPoint{};
    if (mSamples.empty())
        return mPoints.back();
    if (s < 0.0f)
        return mPoints.front();
    if (s > mLength)
        return mPoints.back();
    const int32_t i = FindSegment(s);
    if (i < 0)
        return mPoints.back();
    // A segment is only chosen when its length exceeds the rest of s, so it is not 0.
    const float u = s / mSegmentLengths[size_t(i)];
    // u is a share of the sampled length used as the cubic parameter, so equal distance steps are
    // only roughly even along a bent segment.
    return TIntPoint{TruncToInt(mXCubics[size_t(i)].Eval(u)), TruncToInt(mYCubics[size_t(i)].Eval(u))};
}

TPoint NaturalCubicSpline::TangentAt(float s) const
{
    // The negated range test also turns away NaN.
    if (mXCubics.empty() || mSamples.empty() || !(s >= 0.0f && s <= mLength))
        return TPoint{};
    const int32_t i = FindSegment(s);
    if (i < 0)
        return TPoint{};
    const float u = s / mSegmentLengths[size_t(i)];
    TPoint t{mXCubics[size_t(i)].Slope(u), mYCubics[size_t(i)].Slope(u)};
    const double len = std::hypot(double(t.x), double(t.y));
    // A zero slope has no direction and is returned as (0, 0).
    if (len > 0.0) {
        t.x = float(t.x / len);
        t.y = float(t.y / len);
    }
    return t;
}

void NaturalCubicSpline::SetClosed(bool closed)
{
    mClosed = closed;
    Rebuild();
}

void NaturalCubicSpline::SetSamplesPerSegment(int32_t n)
{
    // Never below 1, so the sampling loop and PickSegment's division always have a divisor.
    mSamplesPerSegment = n < 1 ? 1 : n;
    Rebuild();
}

void NaturalCubicSpline::InsertPoint(int32_t segment)
{
    if (segment < 0 || segment >= SegmentCount())
        return;
    // The new point is the curve at parameter 0.5, truncated to integers. Later points are cut and
    // re-added behind it; for a closed spline's last segment, later is empty and the point is
    // appended.
    const TIntPoint added{TruncToInt(mXCubics[size_t(segment)].Eval(0.5f)),
                          TruncToInt(mYCubics[size_t(segment)].Eval(0.5f))};
    const std::vector<TIntPoint> later(mPoints.begin() + segment + 1, mPoints.end());
    mPoints.resize(size_t(segment) + 1);
    mXs.resize(size_t(segment) + 1);
    mYs.resize(size_t(segment) + 1);
    AddPoint(added.x, added.y);
    for (const TIntPoint& p : later)
        AddPoint(p.x, p.y);
    Rebuild();
}

void NaturalCubicSpline::RemovePoint(int32_t index)
{
    if (index < 0 || index >= PointCount())
        return;
    // The spline is rebuilt from a copy: Clear empties it, then every other point is added back in
    // order.
    const std::vector<TIntPoint> old = mPoints;
    Clear();
    for (size_t i = 0; i < old.size(); ++i)
        if (int32_t(i) != index)
            AddPoint(old[i].x, old[i].y);
    Rebuild();
}

void NaturalCubicSpline::Clear()
{
    mPoints.clear();
    mXs.clear();
    mYs.clear();
    mLength = 0.0f;
    Rebuild();
}

static double Dist2(double ax, double ay, double bx, double by)
{
    return (ax - bx) * (ax - bx) + (ay - by) * (ay - by);
}

float NaturalCubicSpline::PositionNear(float x, int32_t y) const
{
    if (mSamples.size() < 2)
        return 0.0f;
    size_t best = 0;
    // Only samples closer than 20 count. Sample 0 is never tried, so best 0 means none was near.
    double bestD2 = 400.0;
    for (size_t k = 1; k < mSamples.size(); ++k) {
        const double d2 = Dist2(mSamples[k].x, mSamples[k].y, x, y);
        if (d2 < bestD2) {
            bestD2 = d2;
            best = k;
        }
    }
    if (best == 0)
        return 0.0f;
    double before = 0.0;
    // The chord sum up to the chord's start is added to the unclamped projection onto the chord
    // (best-1, best).
    for (size_t k = 1; k < best; ++k)
        before += std::sqrt(Dist2(mSamples[k].x, mSamples[k].y, mSamples[k - 1].x, mSamples[k - 1].y));
    const TPoint& a = mSamples[best - 1];
    const TPoint& b = mSamples[best];
    const double t = ProjectParameter(a.x, a.y, b.x, b.y, TruncToInt(x), y);
    return float(before + t * std::sqrt(Dist2(a.x, a.y, b.x, b.y)));
}

int32_t NaturalCubicSpline::PickPoint(int32_t x, int32_t y) const
{
    int32_t best = -1;
    // A point must be strictly nearer than 20. Ties keep the lower index, and -1 means none.
    double bestD2 = 400.0;
    for (size_t i = 0; i < mPoints.size(); ++i) {
        const double d2 = Dist2(mPoints[i].x, mPoints[i].y, x, y);
        if (d2 < bestD2) {
            bestD2 = d2;
            best = int32_t(i);
        }
    }
    return best;
}

int32_t NaturalCubicSpline::PickSegment(int32_t x, int32_t y) const
{
    if (mSamples.empty())
        return -1;
    size_t best = 0;
    double bestD2 = Dist2(mSamples[0].x, mSamples[0].y, x, y);
    for (size_t k = 1; k < mSamples.size(); ++k) {
        const double d2 = Dist2(mSamples[k].x, mSamples[k].y, x, y);
        if (d2 < bestD2) {
            bestD2 = d2;
            best = k;
        }
    }
    // The nearest sample's index is divided by the samples per segment: with 24 per segment,
    // sample 30 gives segment 1.
    return bestD2 < 400.0 ? int32_t(best) / mSamplesPerSegment : -1;
}

TIntPoint NaturalCubicSpline::GetPoint(int32_t index) const
{
    if (index < 0 || index >= PointCount())
        return TIntPoint{};
    return mPoints[size_t(index)];
}

void NaturalCubicSpline::MovePoint(int32_t index, int32_t x, int32_t y)
{
    if (index < 0 || index >= PointCount())
        return;
    mPoints[size_t(index)] = TIntPoint{x, y};
    mXs[size_t(index)] = float(x);
    mYs[size_t(index)] = float(y);
    Rebuild();
}
