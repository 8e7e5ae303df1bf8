#pragma once
// An editable curve through integer control points: x and y are each laid on
// a natural cubic spline (open, or closed back to the first point), the curve
// is sampled into short chords to measure it, and points are found by their
// distance along it. Emitter paths hold one; the editing operations (pick,
// move, insert, remove) serve a point editor.
#include <cstdint>
#include <vector>

#include "engine/core/Matrix3.h"

// value(u) = ((d u + c) u + b) u + a for u in 0 ... 1.
struct SplineCubic {
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    float Eval(float u) const { return ((d * u + c) * u + b) * u + a; }
    float Slope(float u) const { return (3.0f * d * u + 2.0f * c) * u + b; }
};

class NaturalCubicSpline {
public:
    NaturalCubicSpline() = default;
    virtual ~NaturalCubicSpline() = default;

    // Cubics through values[0 ... n]; none for fewer than three values.
    virtual void SolveOpen(const std::vector<float>& values, std::vector<SplineCubic>& out) const;
    virtual void SolveClosed(const std::vector<float>& values, std::vector<SplineCubic>& out) const;
    // Parameter of p projected on the line a -> b (0 when a and b coincide).
    virtual float ProjectParameter(float ax, float ay, float bx, float by, int32_t px, int32_t py) const;
    // Distance from p to that projection (not limited to the chord).
    virtual float DistanceToChord(float ax, float ay, float bx, float by, int32_t px, int32_t py) const;

    virtual void AddPoint(int32_t x, int32_t y);
    // The same as adding each point in turn, with one rebuild at the end, so
    // a long point list from a file costs one rebuild rather than one per point.
    void AddPoints(const std::vector<TIntPoint>& points);
    virtual void Rebuild();
    // The point at a distance along the curve; the ends outside 0 ... length.
    virtual TIntPoint PointAt(float distance) const;
    // Unit direction at a distance along the curve; (0, 0) outside it.
    virtual TPoint TangentAt(float distance) const;
    virtual int32_t PointCount() const { return int32_t(mPoints.size()); }
    virtual int32_t SegmentCount() const { return int32_t(mXCubics.size()); }
    virtual float GetLength() const { return mLength; }
    virtual void SetClosed(bool closed);
    virtual bool IsClosed() const { return mClosed; }
    virtual int32_t GetSamplesPerSegment() const { return mSamplesPerSegment; }
    // Fewer than one sample per segment is taken as one.
    virtual void SetSamplesPerSegment(int32_t n);
    virtual void InsertPoint(int32_t segment);
    virtual void RemovePoint(int32_t index);
    virtual void Clear();
    // Distance along the curve of the curve point nearest (x, y); 0 when no
    // sample lies closer than 20.
    virtual float PositionNear(float x, int32_t y) const;
    virtual int32_t PickPoint(int32_t x, int32_t y) const;
    virtual int32_t PickSegment(int32_t x, int32_t y) const;
    virtual TIntPoint GetPoint(int32_t index) const;
    virtual void MovePoint(int32_t index, int32_t x, int32_t y);

    // LineCurve sets the flag before adding its points, without a rebuild.
    bool mClosed = false;

private:
    // Index of the segment holding the distance s, with s made local to it; -1 when none.
    int32_t FindSegment(float& s) const;

    std::vector<SplineCubic> mYCubics;
    std::vector<SplineCubic> mXCubics;
    std::vector<float> mXs;
    std::vector<float> mYs;
    std::vector<TIntPoint> mPoints;
    std::vector<TPoint> mSamples;
    std::vector<float> mSegmentLengths;
    float mLength = 0.0f;
    int32_t mSamplesPerSegment = 24;
};
