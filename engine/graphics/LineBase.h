#pragma once
// Emitter paths: lines along which a particle emitter's point travels. Four
// kinds: a spline through given points (LineCurve), a closed spline through
// an ellipse's four extreme points (LineEllipse), a rectangle's outline
// (LineRect) and a polyline (LineLines). A path reads its "Points" text; the
// particle system sets its speed and progress and reads the current point.
// The remaining operations form a point editor's interface.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Matrix3.h"
#include "engine/graphics/NaturalCubicSpline.h"

enum : int32_t {
    kLineCurve = 0,
    kLineEllipse = 1,
    kLineRect = 2,
    kLineLines = 3,
};

class LineBase {
public:
    LineBase() = default;
    LineBase(const LineBase&) = delete;
    LineBase& operator=(const LineBase&) = delete;
    virtual ~LineBase() = default;

    // The path of a "Type" code; null for an unknown code.
    static LineBase* Create(int32_t type);

    virtual int32_t GetType() const { return -1; }
    virtual void Parse(const std::string& points) { (void)points; }
    // Stores p as the last progress, then moves the current point to p of the
    // way along the path (times the speed, wrapping).
    virtual void SetProgress(float p, bool addOffset)
    {
        (void)addOffset;
        mLastProgress = p;
    }
    virtual void AddPoint(int32_t x, int32_t y)
    {
        (void)x;
        (void)y;
    }
    virtual int32_t PointCount() const { return 0; }
    virtual void ClearPoints() {}
    virtual void RemovePoint(int32_t index) { (void)index; }
    virtual int32_t PickPoint(int32_t x, int32_t y)
    {
        (void)x;
        (void)y;
        return -1;
    }
    virtual void MovePoint(int32_t index, int32_t x, int32_t y)
    {
        (void)index;
        (void)x;
        (void)y;
    }

    TIntPoint GetCurrent() const { return TIntPoint{mCurrentX, mCurrentY}; }

    int32_t mCurrentX = -1;
    int32_t mCurrentY = -1;
    float mSpeed = 1.0f;
    float mLastProgress = -1.0f;
    float mStartOffset = 0.0f; // a distance along the path; only polylines use it
};

class LineCurve : public LineBase {
public:
    int32_t GetType() const override { return kLineCurve; }
    // "speed;closed;x1,y1,x2,y2,...": closed when exactly 1; an unpaired last integer is dropped.
    void Parse(const std::string& points) override;
    void SetProgress(float p, bool addOffset) override;
    void AddPoint(int32_t x, int32_t y) override { mSpline.AddPoint(x, y); }
    int32_t PointCount() const override { return mSpline.PointCount(); }
    void ClearPoints() override { mSpline.Clear(); }
    void RemovePoint(int32_t index) override { mSpline.RemovePoint(index); }
    int32_t PickPoint(int32_t x, int32_t y) override { return mSpline.PickPoint(x, y); }
    void MovePoint(int32_t index, int32_t x, int32_t y) override { mSpline.MovePoint(index, x, y); }

    NaturalCubicSpline mSpline;
};

class LineEllipse : public LineBase {
public:
    LineEllipse();
    int32_t GetType() const override { return kLineEllipse; }
    // "speed,cx,cy,width,height"; values that are missing keep their current setting.
    void Parse(const std::string& points) override;
    void SetProgress(float p, bool addOffset) override;
    int32_t PointCount() const override { return 4; }
    void ClearPoints() override { mSpline.Clear(); }
    int32_t PickPoint(int32_t x, int32_t y) override;
    void MovePoint(int32_t index, int32_t x, int32_t y) override;
    // Lays the closed spline through the left, top, right and bottom points.
    void RebuildShape();

    NaturalCubicSpline mSpline;
    int32_t mCenterX = 400;
    int32_t mCenterY = 300;
    int32_t mWidth = 200;
    int32_t mHeight = 150;
    int32_t mPickedX = 0;
    int32_t mPickedY = 0;
};

class LineRect : public LineBase {
public:
    LineRect();
    int32_t GetType() const override { return kLineRect; }
    // "speed,cx,cy,width,height"; values that are missing keep their current setting.
    void Parse(const std::string& points) override;
    void SetProgress(float p, bool addOffset) override;
    int32_t PointCount() const override { return 4; }
    int32_t PickPoint(int32_t x, int32_t y) override;
    void MovePoint(int32_t index, int32_t x, int32_t y) override;
    // Handles clockwise from the top-left corner, sides and perimeter.
    void RebuildShape();

    int32_t mCenterX = 400;
    int32_t mCenterY = 300;
    int32_t mWidth = 200;
    int32_t mHeight = 150;
    int32_t mPickedX = 0;
    int32_t mPickedY = 0;
    TIntPoint mHandles[8];
    int32_t mSides[4] = {0, 0, 0, 0}; // top, right, bottom, left
    int64_t mPerimeter = 0;
};

class LineLines : public LineBase {
public:
    LineLines() { RecomputeLengths(); }
    int32_t GetType() const override { return kLineLines; }
    // "speed;closed;x1,y1,x2,y2,...": closed when exactly 1; an unpaired last integer is dropped.
    void Parse(const std::string& points) override;
    void SetProgress(float p, bool addOffset) override;
    void AddPoint(int32_t x, int32_t y) override;
    int32_t PointCount() const override { return int32_t(mPoints.size()); }
    void ClearPoints() override;
    void RemovePoint(int32_t index) override;
    // -2 for the start marker (near the point the start offset gives).
    int32_t PickPoint(int32_t x, int32_t y) override;
    void MovePoint(int32_t index, int32_t x, int32_t y) override;
    void RecomputeLengths();

    std::vector<TIntPoint> mPoints;
    std::vector<float> mLengths;
    float mTotalLength = 0.0f;
    bool mClosed = true;
    int32_t mMarkerX = -1;
    int32_t mMarkerY = -1;
};
