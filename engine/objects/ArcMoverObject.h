#pragma once
// The arc mover ("arc_mover"): moves a scene object along an arc of the
// ellipse inscribed in a rectangle, from a start angle to an end angle in a
// given time, clockwise or counter-clockwise, once or over several passes,
// and reports the end of its run with event 0.
#include <cstdint>
#include <string>

#include "engine/scene/Object.h"

constexpr int kObjectKindArcMover = 13;

// The arc's geometry and progress. Angle 0 is the ellipse's left end, 90 its
// top; the long axis always lies along x.
struct TArcPath {
    void Init(float start, float end, int rectX, int rectY, int rectW, int rectH, float time, bool clockwise,
              bool play, int loop);
    // The distance from the centre to the ellipse at angle (degrees).
    float RadiusAt(float angle) const;
    // True at the end of a pass or when not playing; false inside a pass.
    bool Advance(float dt);
    // Starts a run from wherever the angle stands.
    void StartRun();

    int32_t mRectX = 0, mRectY = 0, mRectW = 0, mRectH = 0;
    float mStartAngle = 0.0f; // degrees
    float mEndAngle = 0.0f;   // an angle, not a span
    float mAngle = 0.0f;      // degrees, kept in [0, 360)
    float mElapsed = 0.0f;    // seconds into the current pass
    float mTime = 0.0f;       // seconds per pass
    bool mPlaying = false;
    bool mDone = false;
    bool mClockwise = true;
    int32_t mX = 0, mY = 0;
    int32_t mCentreX = 0, mCentreY = 0;
    int32_t mLoop = 1; // passes; -1 endless
    int32_t mPassCounter = 0;
};

class TArcMoverObject : public TObject {
public:
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindArcMover; }
    void LoadState(TBaseBuffer& stream) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void SaveState(TBaseBuffer& stream) override;
    // Starts a run and plays the start sound; the active flag stays as it is.
    void Activate(int index, int x, int y) override;
    // Stops the start sound; the motion goes on.
    void Deactivate(int index, int x, int y) override;
    bool IsPositionSaved() const override { return true; }

    TArcPath mPath;
    std::string mStartSound; // "play_sound"
};
