#pragma once
// Ball puzzles with fixed timings and pixel tolerances rather than physics.
// TGunBallObject ("gun_ball") is shot out when activated, bounces off the
// underside of a named barrier or lands on its top, rides it and is
// delivered once the barrier reaches a given x.
#include <string>

#include "engine/core/Timer.h"
#include "engine/graphics/Mover.h"
#include "engine/objects/TransparentObject.h"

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
