#pragma once
// Walks a curve path at a constant speed and reports the position, a heading
// angle and a scale interpolated from the path's points.
#include <cstdint>
#include <vector>

#include "engine/core/Matrix3.h"
#include "engine/graphics/DrawObject.h"
#include "engine/graphics/TrajectoryPath.h"

class MoveObj_t : public DrawObject {
public:
    // The path is not owned and must outlive the mover.
    MoveObj_t(float speed, TrajectoryPath* path, const TColorF& color);

    void SetPath(TrajectoryPath* path);

    void Draw() override {}
    // Advance, then answer arrived. The finished flag stays clear.
    bool Update(float dt) override;

    virtual bool IsArrived() const { return mArrived; }
    virtual bool IsMoving() const { return !mArrived; }
    virtual void Restart();
    virtual void Advance(float dt);

    TrajectoryPath* mPath = nullptr;
    bool mKeepAngle = true;       // when set the heading is not computed
    bool mStepByLength = false;   // find the place in a segment by walking the curve
    float mPosX = 0.0f;
    float mPosY = 0.0f;
    float mPathScale = 1.0f;
    float mPathAngle = 0.0f;
    float mElapsed = 0.0f;
    int32_t mPointCount = 0;
    float mSpeed = 0.0f;
    std::vector<TrajectoryCubic> mSegX;
    std::vector<TrajectoryCubic> mSegY;
    TColorF mColor;  // carried for the owner
    bool mArrived = false;

private:
    void PlaceOnFirstPoint();
    // Places the mover inside segment i; false when the segment cannot take it.
    bool PlaceParametric(size_t i, float r, float length);
    bool PlaceStepping(size_t i, float r, float length);
};
