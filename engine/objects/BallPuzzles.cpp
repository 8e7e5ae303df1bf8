#include "engine/objects/BallPuzzles.h"

#include <cmath>
#include <cstdlib>

#include <tinyxml.h>

#include "engine/core/Logger.h"
#include "engine/core/Xml.h"
#include "engine/graphics/SafeTrunc.h"
#include "engine/objects/MechanismPuzzles.h"
#include "engine/objects/PieceSupport.h"
#include "engine/spaces/GameSpace.h"

namespace {

// Pixels within which the ball meets a barrier's edge.
constexpr int kMeetTolerance = 7;
constexpr float kShotTime = 1.2f;
constexpr float kPauseTime = 0.07f;
constexpr float kDeliverTime = 0.5f;

// Raw boxes overlap when neither lies wholly to one side of the other.
bool Overlap(const TObject& a, const TObject& b)
{
    return !(a.mX + a.mWidth <= b.mX || b.mX + b.mWidth <= a.mX || a.mY + a.mHeight <= b.mY ||
             b.mY + b.mHeight <= a.mY);
}

} // namespace

// ---- gun ball ----

void TGunBallObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mStartX0 = TruncToInt(mX);
    mStartY0 = TruncToInt(mY);
    mEndY = XmlGetInt(element, "endY", mEndY);
    mEndX = XmlGetInt(element, "endX", mEndX);
    mDeliveredY = XmlGetInt(element, "deliveredY", mDeliveredY);
    mDeliveredX = XmlGetInt(element, "deliveredX", mDeliveredX);
    mBarrierName = XmlGetString(element, "barrier", mBarrierName);
    mOffBoardX = XmlGetInt(element, "offBoardX", mOffBoardX);
}

void TGunBallObject::FindBarrier()
{
    if (mBarrier || mBarrierName.empty())
        return;
    if (TGameSpace* space = OutermostSpace(*this))
        mBarrier = space->FindObject(mBarrierName);
}

void TGunBallObject::LoadResources()
{
    TObject::LoadResources();
    // The barrier may stand later in the room file, so it is looked up once
    // the whole room exists.
    FindBarrier();
}

void TGunBallObject::Activate(int index, int x, int y)
{
    TObject::Activate(index, x, y);
    FindBarrier();
    if (mState != kIdle)
        return;
    if (!mBarrier) {
        TLogger::Log("Gun ball %s: no barrier \"%s\"; the ball stays", mName.c_str(), mBarrierName.c_str());
        return;
    }
    mState = kOut;
    mMover.Start(mStartX0, mStartY0, mEndX, mEndY, kShotTime);
}

void TGunBallObject::PlaceAtMover()
{
    SetPosition(float(TruncToInt(mMover.mX)), float(TruncToInt(mMover.mY)), true);
}

void TGunBallObject::StartBack()
{
    mState = kBack;
    mMover.Start(TruncToInt(GetX()), TruncToInt(GetY()), mStartX0, mStartY0, kShotTime);
}

bool TGunBallObject::Update(float dt)
{
    TObject::Update(dt);
    if (!mBarrier)
        return false;
    TObject& bar = *mBarrier;
    switch (mState) {
    case kOut:
    case kBack: {
        const int before = mState;
        const bool arrived = mMover.Update(dt);
        PlaceAtMover();
        if (before == kOut && arrived) {
            mState = kPause;
            mTimer.Start(kPauseTime);
        }
        if (Overlap(*this, bar)) {
            if (before == kOut) {
                // The ball's top meets the barrier's underside.
                if (std::abs(TruncToInt(GetY()) - TruncToInt(bar.GetY()) - bar.GetHeight()) <= kMeetTolerance)
                    StartBack();
            } else if (std::abs(GetHeight() + TruncToInt(GetY()) - TruncToInt(bar.GetY())) <= kMeetTolerance) {
                // The ball's bottom meets the barrier's top: it lands.
                mState = kRiding;
                SetPosition(float(TruncToInt(GetX())), float(TruncToInt(bar.GetY()) - GetHeight()), true);
                mRideX = TruncToInt(GetX()) - TruncToInt(bar.GetX());
                mRideY = TruncToInt(GetY()) - TruncToInt(bar.GetY());
            }
        }
        if (before == kBack && mState == kBack && arrived)
            mState = kIdle;
        break;
    }
    case kPause:
        if (mTimer.Advance(dt))
            StartBack();
        break;
    case kRiding:
        if (TruncToInt(bar.GetX()) == mOffBoardX) {
            mState = kDelivering;
            mMover.Start(TruncToInt(GetX()), TruncToInt(GetY()), mDeliveredX, mDeliveredY, kDeliverTime);
            bar.Lock();
        } else {
            SetPosition(float(TruncToInt(bar.GetX()) + mRideX), float(TruncToInt(bar.GetY()) + mRideY), true);
        }
        break;
    case kDelivering:
        if (mMover.Update(dt)) {
            PlaceAtMover();
            mState = kDelivered;
            bar.Unlock();
            SetVisible(false);
            RunEventReactions(0);
        } else {
            PlaceAtMover();
        }
        break;
    default:
        break;
    }
    return false;
}
