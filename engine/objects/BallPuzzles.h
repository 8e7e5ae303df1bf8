#pragma once
// Ball puzzles with fixed timings and pixel tolerances rather than physics.
// TGunBallObject ("gun_ball") is shot out when activated, bounces off the
// underside of a named barrier or lands on its top, rides it and is
// delivered once the barrier reaches a given x. The ball shooter and the
// shutter below move theirs the same way.
#include <string>

#include "engine/core/Timer.h"
#include "engine/graphics/Mover.h"
#include "engine/objects/TransparentObject.h"

class TCadrObject;
class TSpringedObject;
class TUDFlexibleObject;

constexpr int kObjectKindBallShooter = 16;
constexpr int kObjectKindShutter = 34;

class TGunBallObject : public TObject {
public:
    enum State { kIdle, kOut, kPause, kBack, kRiding, kDelivering, kDelivered };

    bool Update(float dt) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void LoadResources() override;
    void Activate(int index, int x, int y) override;

    int mStartX0 = 0; // the object's place as loaded
    int mStartY0 = 0;
    int mEndX = 0;
    int mEndY = 0;
    std::string mBarrierName;
    TObject* mBarrier = nullptr; // not owned
    int mOffBoardX = 0;
    int mDeliveredX = 0;
    int mDeliveredY = 0;
    TMover mMover;
    TTimer mTimer;
    int mRideX = 0;
    int mRideY = 0;
    int mState = kIdle;

private:
    void FindBarrier();
    void PlaceAtMover();
    void StartBack();
};

// TBallShooterObject ("ball_shooter_object"): a spring launcher. A springed
// handle stretches a spring; on release the ball flies up with a speed taken
// from the handle, bounces off the underside of a bar or lands on it, rides
// it and is delivered. Speeds are per update, not per second.
class TBallShooterObject : public TTransparentObject {
public:
    enum State { kWaiting, kResting, kFlying, kRiding, kDelivering };

    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindBallShooter; }
    bool OnMouseDown(TMouseEvent& event) override;
    bool OnMouseMove(TMouseEvent& event, bool& handled) override;
    bool OnMouseUp(TMouseEvent& event) override;
    bool OnMouseDrag(TMouseEvent& event) override;
    void LoadState(TBaseBuffer& stream) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void SaveState(TBaseBuffer& stream) override;
    void OnShow() override;
    void OnEffectorSignal(int channel) override;

    // All four parts were found.
    bool HasParts() const { return mBar && mBall && mSpring && mHandle; }

    TObject* mBar = nullptr; // children, not owned
    TObject* mBall = nullptr;
    TUDFlexibleObject* mSpring = nullptr;
    TSpringedObject* mHandle = nullptr;
    std::string mBallName, mBarName, mHandleName, mSpringName;
    int mState = kWaiting; // saved as 16 bits
    TMover mMover;
    float mSpeed = 0.0f; // design units per update
    float mDeceleration = 0.0f;
    int mRideX = 0;
    int mRideY = 0;
    int mTargetX = 0; // "ach_px", "ach_py"
    int mTargetY = 0;
    int mDeliverX = 0; // "del_pos"
    std::string mShotSound;
    std::string mKickSound;

private:
    int RestY() const;
    void Fly();
};

// TShutterObject ("shutter_object"): slides aside when activated, reports
// event 1, then lets its ball ("sh_ball") drop and reports event 0.
class TShutterObject : public TObject {
public:
    enum State { kClosed, kSliding, kDropping, kOpen };

    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindShutter; }
    void LoadState(TBaseBuffer& stream) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void SaveState(TBaseBuffer& stream) override;
    void OnShow() override;
    void Activate(int index, int x, int y) override;
    bool IsPositionSaved() const override { return true; }

    TCadrObject* mBall = nullptr; // a descendant, not owned
    TMover mMover;
    int mShutterOffset = 0;
    int mBallOffset = 0;
    int mState = kClosed; // saved as one byte
};
