/*
 * Holds trajectory paths as lists of integer points, loaded from a little-endian file or built as
 * arcs and loops through offset midpoints. Each segment's length comes from natural cubic splines
 * fitted separately through the x and y coordinates. Built paths set points and mCount first, then
 * ComputeSegmentLengths, then ComputeTotalLength. Loaded paths keep their stored segment lengths
 * and recompute only the total.
 */
#include "engine/graphics/TrajectoryPath.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/File.h"
#include "engine/core/Logger.h"

namespace {

// Prints a banner line of dashes, then the message.
void LogArrayError(const char* message)
{
    TLogger::Log("%s", (std::string(42, '-') + " ARRAY ERROR " + std::string(50, '-') + " ").c_str());
    TLogger::Log("%s", message);
}

// Two int32 coordinates and five floats per point: 7 × 4 = 28 bytes.
constexpr size_t kPointBytes = 28;
constexpr size_t kNameBytes = 20;

// Little-endian reader over the bytes of a file; every read is checked
// against what remains.
class ByteReader {
public:
    // Keeps a reference to the bytes, so the string must outlive the reader.
    explicit ByteReader(const std::string& bytes) : mBytes(bytes) {}
    size_t Remaining() const { return mBytes.size() - mPos; }
    bool ReadInt32(int32_t& out)
    {
        if (Remaining() < 4)
            return false;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= uint32_t(static_cast<uint8_t>(mBytes[mPos + i])) << (8 * i);
        mPos += 4;
        out = static_cast<int32_t>(v);
        return true;
    }
    bool ReadFloat(float& out)
    {
        int32_t bits = 0;
        if (!ReadInt32(bits))
            return false;
        // The four bytes are taken as the float's bit pattern, not converted as a number.
        std::memcpy(&out, &bits, sizeof out);
        return true;
    }
    bool ReadName(std::string& out)
    {
        if (Remaining() < kNameBytes)
            return false;
        const char* field = mBytes.data() + mPos;
        // A field without a zero byte ends at its 20th byte.
        out.assign(field, strnlen(field, kNameBytes));
        mPos += kNameBytes;
        return true;
    }

private:
    const std::string& mBytes;
    size_t mPos = 0;
};

// Gives the unit perpendicular (-dy, dx): from (0,0) to (10,0) it is (0,1). Equal endpoints give a
// zero normal, so bulge then has no effect.
void Normal(int32_t x0, int32_t y0, int32_t x1, int32_t y1, float& nx, float& ny)
{
    const float dx = float(int64_t(x1) - x0);
    const float dy = float(int64_t(y1) - y0);
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len == 0.0f) {
        nx = -dy;
        ny = dx;
    } else {
        nx = -dy / len;
        ny = dx / len;
    }
}

// Truncates towards zero; values beyond the 32-bit range (or NaN) would make
// the conversion undefined, so they saturate (NaN becomes 0).
int32_t ToInt32(double v)
{
    // NaN fails the self-comparison and becomes 0.
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return INT32_MAX;
    if (v <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(v);
}

TrajectoryPoint MakePoint(float x, float y)
{
    TrajectoryPoint p;
    p.x = ToInt32(x);
    p.y = ToInt32(y);
    return p;
}

// Builders call this after pushing all their points, so mCount, the segment lengths and the total
// are all current.
void FinishMadePath(TrajectoryPath& path)
{
    path.mCount = static_cast<int32_t>(path.mPoints.size());
    path.ComputeSegmentLengths();
    path.ComputeTotalLength();
}

} // namespace

TFloatArray::TFloatArray(int32_t size)
{
    if (size <= 0) {
        LogArrayError("Array size error!");
        return;
    }
    mData.assign(static_cast<size_t>(size), 0.0f);
    mSize = size;
}

// Out-of-range indices log an error and return element 0, or a scratch value when the array is
// empty, so no read goes past mData.
float& TFloatArray::operator[](int32_t index)
{
    if (index >= 0 && index < mSize)
        return mData[static_cast<size_t>(index)];
    LogArrayError("Bounds error!");
    if (mSize > 0)
        return mData[0];
    mScratch = 0.0f;
    return mScratch;
}

// n segments need n + 1 values in x. The function solves the tridiagonal system of a natural
// spline by forward elimination (gamma, delta) and back substitution (D), where each D is a
// derivative at a point.
std::vector<TrajectoryCubic> ComputeNaturalCubic(int32_t n, const int32_t* x)
{
    std::vector<TrajectoryCubic> out;
    if (n < 1 || !x)
        return out;
    TFloatArray gamma(n + 1), delta(n + 1), D(n + 1);
    // Coordinates from files may lie far apart: subtract in 64 bits.
    auto diff = [x](int32_t i, int32_t j) { return float(int64_t(x[i]) - int64_t(x[j])); };

    gamma[0] = 0.5f;
    for (int32_t i = 1; i < n; ++i)
        gamma[i] = 1.0f / (4.0f - gamma[i - 1]);
    gamma[n] = 1.0f / (2.0f - gamma[n - 1]);

    delta[0] = 3.0f * diff(1, 0) * gamma[0];
    for (int32_t i = 1; i < n; ++i)
        delta[i] = (3.0f * diff(i + 1, i - 1) - delta[i - 1]) * gamma[i];
    delta[n] = (3.0f * diff(n, n - 1) - delta[n - 1]) * gamma[n];

    D[n] = delta[n];
    for (int32_t i = n - 1; i >= 0; --i)
        D[i] = delta[i] - gamma[i] * D[i + 1];

    // Worked example with n = 1 and x = {0, 10}: gamma = {0.5, 2/3}, delta = {15, 10}, D = {10,
    // 10}, giving a = 0, b = 10, c = 0, d = 0, which is a straight line.
    out.resize(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        TrajectoryCubic& c = out[static_cast<size_t>(i)];
        c.a = float(x[i]);
        c.b = D[i];
        c.c = 3.0f * diff(i + 1, i) - 2.0f * D[i] - D[i + 1];
        c.d = 2.0f * diff(i, i + 1) + D[i] + D[i + 1];
    }
    return out;
}

std::vector<int32_t> TrajectoryPath::Xs() const
{
    std::vector<int32_t> v;
    for (const TrajectoryPoint& p : mPoints)
        v.push_back(p.x);
    return v;
}

std::vector<int32_t> TrajectoryPath::Ys() const
{
    std::vector<int32_t> v;
    for (const TrajectoryPoint& p : mPoints)
        v.push_back(p.y);
    return v;
}

void TrajectoryPath::ComputeSegmentLengths()
{
    // Fewer than two usable points have no segment, and the stored lengths are left as they are.
    const int32_t count = std::min<int32_t>(mCount, static_cast<int32_t>(mPoints.size()));
    if (count < 2)
        return;
    const std::vector<int32_t> xs = Xs(), ys = Ys();
    const std::vector<TrajectoryCubic> cx = ComputeNaturalCubic(count - 1, xs.data());
    const std::vector<TrajectoryCubic> cy = ComputeNaturalCubic(count - 1, ys.data());
    // Each segment is sampled at t = 0, 0.002, …, 1.0 (500 steps), and the chord lengths are
    // summed to estimate its arc length.
    const float step = 0.002f;
    for (int32_t s = 0; s < count - 1; ++s) {
        const TrajectoryCubic& X = cx[static_cast<size_t>(s)];
        const TrajectoryCubic& Y = cy[static_cast<size_t>(s)];
        float sum = 0.0f;
        float px = X.Eval(0.0f), py = Y.Eval(0.0f);
        for (int i = 1; i <= 500; ++i) {
            const float t = float(i) * step;
            const float qx = X.Eval(t), qy = Y.Eval(t);
            sum += std::sqrt((qx - px) * (qx - px) + (qy - py) * (qy - py));
            px = qx;
            py = qy;
        }
        // A length is stored on its segment's start point; the last point's length is never
        // written here.
        mPoints[static_cast<size_t>(s)].length = sum;
    }
}

float TrajectoryPath::ComputeTotalLength()
{
    const int32_t count = std::min<int32_t>(mCount, static_cast<int32_t>(mPoints.size()));
    float total = 0.0f;
    // Sums only the lengths on the first count - 1 points, skipping the last point's field.
    for (int32_t i = 0; i + 1 < count; ++i)
        total += mPoints[static_cast<size_t>(i)].length;
    mTotalLength = total;
    return total;
}

void TrajectoryPath::PlaceAt(int32_t x, int32_t y)
{
    // Shifts every point so that the minimum x and y land on (x, y): points (10,20) and (30,5)
    // placed at (0,0) become (0,15) and (20,0).
    int32_t minX = 1000000, minY = 1000000;
    for (const TrajectoryPoint& p : mPoints) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
    }
    for (TrajectoryPoint& p : mPoints) {
        // The offset is computed in 64 bits and saturated into int32.
        p.x = ToInt32(double(int64_t(p.x) - minX + x));
        p.y = ToInt32(double(int64_t(p.y) - minY + y));
    }
}

std::unique_ptr<TrajectoryPath> TrajectoryPath::CreateArc(int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                                                          float bulge)
{
    float nx = 0.0f, ny = 0.0f;
    Normal(x0, y0, x1, y1, nx, ny);
    auto path = std::make_unique<TrajectoryPath>();
    path->mPoints.push_back(MakePoint(float(x0), float(y0)));
    const float mx = float(int64_t(x0) + x1) * 0.5f, my = float(int64_t(y0) + y1) * 0.5f;
    // The middle point is the chord midpoint pushed bulge along the normal. From (0,0) to (10,0)
    // with bulge 5 it is (5,5); a negative bulge bows to the other side.
    path->mPoints.push_back(MakePoint(mx + nx * bulge, my + ny * bulge));
    path->mPoints.push_back(MakePoint(float(x1), float(y1)));
    FinishMadePath(*path);
    return path;
}

TrajectoryPath* TrajectoryList::AddLoop(int32_t x0, int32_t y0, int32_t x1, int32_t y1, float bulge)
{
    float nx = 0.0f, ny = 0.0f;
    Normal(x0, y0, x1, y1, nx, ny);
    const float mx = float(int64_t(x0) + x1) * 0.5f, my = float(int64_t(y0) + y1) * 0.5f;
    auto path = std::make_unique<TrajectoryPath>();
    path->mPoints.push_back(MakePoint(float(x0), float(y0)));
    path->mPoints.push_back(MakePoint(mx + nx * bulge, my + ny * bulge));
    path->mPoints.push_back(MakePoint(float(x1), float(y1)));
    // The return point bows to the side opposite the outward point, and the last point repeats the
    // start to close the loop.
    path->mPoints.push_back(MakePoint(mx - nx * bulge, my - ny * bulge));
    path->mPoints.push_back(MakePoint(float(x0), float(y0)));
    FinishMadePath(*path);
    mPaths.push_back(std::move(path));
    // The list owns the path; the raw pointer stays valid while the path remains in mPaths.
    return mPaths.back().get();
}

bool TrajectoryList::LoadFromFile(const std::string& logicalPath)
{
    TFile file;
    if (!file.Open(logicalPath, false))
        return false;
    std::string bytes;
    const bool read = file.ReadAll(bytes);
    file.Close();
    if (!read) {
        TLogger::Log("trajectory file unreadable %s", logicalPath.c_str());
        return false;
    }
    // The whole file is read into memory first, and then parsed by LoadFromBytes.
    return LoadFromBytes(bytes, logicalPath);
}

bool TrajectoryList::LoadFromBytes(const std::string& bytes, const std::string& sourceName)
{
    ByteReader in(bytes);
    // Every path needs at least 24 bytes, so 100 remaining bytes allow at most 4 paths. A larger
    // count is rejected before any memory is reserved.
    int32_t pathCount = 0;
    // Every path takes at least its count and its name field.
    if (!in.ReadInt32(pathCount) || pathCount < 0 ||
        static_cast<size_t>(pathCount) > in.Remaining() / (4 + kNameBytes)) {
        TLogger::Log("trajectory file damaged %s", sourceName.c_str());
        return false;
    }
    std::vector<std::unique_ptr<TrajectoryPath>> paths;
    paths.reserve(static_cast<size_t>(pathCount));
    for (int32_t p = 0; p < pathCount; ++p) {
        auto path = std::make_unique<TrajectoryPath>();
        int32_t pointCount = 0;
        // The name field is consumed before the count is validated. The size test guarantees that
        // every point read below has its 28 bytes.
        if (!in.ReadInt32(pointCount) || !in.ReadName(path->mName) || pointCount < 0 ||
            static_cast<size_t>(pointCount) > in.Remaining() / kPointBytes) {
            TLogger::Log("trajectory file damaged %s", sourceName.c_str());
            return false;
        }
        path->mPoints.resize(static_cast<size_t>(pointCount));
        for (TrajectoryPoint& pt : path->mPoints) {
            in.ReadInt32(pt.x);
            in.ReadInt32(pt.y);
            in.ReadFloat(pt.scale);
            in.ReadFloat(pt.angle);
            in.ReadFloat(pt.angleWeight);
            in.ReadFloat(pt.scaleWeight);
            in.ReadFloat(pt.length);
        }
        // mCount follows the file's point count, and the total comes from the stored per-point
        // lengths.
        path->mCount = pointCount;
        // The stored segment lengths are used as they are.
        path->ComputeTotalLength();
        paths.push_back(std::move(path));
    }
    // Replaced only after every path parsed, so a damaged file leaves the previous list intact.
    mPaths = std::move(paths);
    return true;
}
