#pragma once
// Curve paths: named lists of integer points with a natural cubic spline laid
// through x and y separately, and the arc length of every segment. Paths come
// from binary trajectory files (TrajectoryList) or are made on the spot as an
// arc or a loop between two points.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Bounds-checked float buffer for the spline solver. Misuse is logged; an
// index out of range reads and writes element 0, or a scratch 0 when the
// array is empty.
class TFloatArray {
public:
    explicit TFloatArray(int32_t size);
    float& operator[](int32_t index);
    int32_t Size() const { return mSize; }

private:
    std::vector<float> mData;
    int32_t mSize = 0;
    float mScratch = 0.0f;
};

// a + b t + c t^2 + d t^3 for t in 0 ... 1.
struct TrajectoryCubic {
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    float Eval(float t) const { return ((d * t + c) * t + b) * t + a; }
};

// Natural cubic spline through values[0 ... n]: n segments. Fewer than two
// values give no segment.
std::vector<TrajectoryCubic> ComputeNaturalCubic(int32_t n, const int32_t* values);

// The 28-byte point record, stored in trajectory files as it is in memory.
struct TrajectoryPoint {
    int32_t x = 0;
    int32_t y = 0;
    float scale = 1.0f;
    float angle = 0.0f;        // radians, added to the heading
    float angleWeight = 1.0f;  // share of the change of angle towards the next point
    float scaleWeight = 1.0f;
    float length = 0.0f;       // arc length of the segment to the next point
};
static_assert(sizeof(TrajectoryPoint) == 28, "trajectory files store 28-byte points");

class TrajectoryPath {
public:
    // Fills every point's segment length by summing 500 chords per segment.
    void ComputeSegmentLengths();
    // Sum of the first count - 1 segment lengths; stored and returned.
    float ComputeTotalLength();
    // Moves the path so that its smallest x and y land on (x, y).
    void PlaceAt(int32_t x, int32_t y);
    // Three points: the ends and the midpoint pushed sideways by bulge.
    static std::unique_ptr<TrajectoryPath> CreateArc(int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                                                     float bulge);

    // The x or y coordinates of the points, for the spline solver.
    std::vector<int32_t> Xs() const;
    std::vector<int32_t> Ys() const;

    std::vector<TrajectoryPoint> mPoints;
    int32_t mCount = 0;
    std::string mName;
    float mTotalLength = 0.0f;
};

class TrajectoryList {
public:
    TrajectoryList() = default;
    TrajectoryList(const TrajectoryList&) = delete;
    TrajectoryList& operator=(const TrajectoryList&) = delete;
    ~TrajectoryList() { Clear(); }

    // Appends a closed five-point loop out along one side and back along the
    // other; the list owns it. Earlier paths stay where they are.
    TrajectoryPath* AddLoop(int32_t x0, int32_t y0, int32_t x1, int32_t y1, float bulge);
    // Replaces the list with the paths of a trajectory file. A file that does
    // not open, or holds less than its counts announce, is logged and leaves
    // the list unchanged (false).
    bool LoadFromFile(const std::string& logicalPath);
    // Parses the bytes of a trajectory file; false (list unchanged) when malformed.
    bool LoadFromBytes(const std::string& bytes, const std::string& sourceName);
    void Clear() { mPaths.clear(); }

    uint32_t Count() const { return static_cast<uint32_t>(mPaths.size()); }
    TrajectoryPath* Get(uint32_t index) const { return index < mPaths.size() ? mPaths[index].get() : nullptr; }

private:
    std::vector<std::unique_ptr<TrajectoryPath>> mPaths;
};
