/*
 * Holds three ball puzzles, each a small state machine driven by Update and saved with its mover.
 * The gun ball flies from its start toward an end point. It bounces back when it meets the
 * barrier's underside and lands on the barrier's top when coming back. It rides the barrier until
 * the barrier reaches the off-board x, then is carried to the delivered point, hidden, and raises
 * event 0. The ball shooter stretches its spring from the handle and launches the ball on release,
 * with a speed set by the handle. The ball is kicked down by the bar's underside, or rides on the
 * bar's top until the bar passes the delivery x; then it is carried to the target, which raises
 * event 0. The shutter slides aside, raises event 1, drops its "sh_ball" child, then raises event
 * 0.
 */
#include "engine/objects/BallPuzzles.h"

#include <cmath>
#include <cstdlib>

#include <tinyxml.h>

#include "engine/core/Buffer.h"
#include "engine/core/Logger.h"
#include "engine/core/Xml.h"
#include "engine/graphics/SafeTrunc.h"
#include "engine/objects/CadrObjects.h"
#include "engine/objects/FlexibleObject.h"
#include "engine/objects/MechanismPuzzles.h"
#include "engine/objects/ObjectSupport.h"
#include "engine/objects/PieceSupport.h"
#include "engine/objects/SliderObject.h"
#include "engine/spaces/GameSpace.h"

namespace {

// Pixels within which the ball meets a barrier's edge.
constexpr int kMeetTolerance = 7;
// Seconds for the gun ball's flight, its pause at the far end, and its delivery.
constexpr float kShotTime = 1.2f;
constexpr float kPauseTime = 0.07f;
constexpr float kDeliverTime = 0.5f;

// The ball shooter: a kick or a landing needs the ball within this many
// pixels of the bar's edge, and at least kShooterEdge inside its ends.
constexpr int kShooterTolerance = 10;
constexpr int kShooterEdge = 15;
// Speed per unit of handle value, and the fall of the speed, per update.
constexpr float kShooterPower = 33.0f;
// The speed falls by 1.06 on every update, not scaled by dt. A handle value of 0.6 gives 19.8,
// which drops below zero after 19 updates.
constexpr float kShooterDeceleration = 1.06f;
constexpr float kShooterDeliverTime = 0.3f;

// Seconds for the shutter's slide and for its ball's drop.
constexpr float kShutterSlideTime = 0.2f;
constexpr float kShutterDropTime = 0.4f;

// Raw boxes overlap when neither lies wholly to one side of the other.
bool Overlap(const TObject& a, const TObject& b)
{
    // The test uses the raw mX, mY, mWidth and mHeight fields and strict comparisons, so boxes
    // that only touch do not overlap.
    return !(a.mX + a.mWidth <= b.mX || b.mX + b.mWidth <= a.mX || a.mY + a.mHeight <= b.mY ||
             b.mY + b.mHeight <= a.mY);
}

} // namespace

// ---- gun ball ----

void TGunBallObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    // The shot starts from the position loaded from XML.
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
    // Once a barrier is found it is kept; an empty name is never looked up.
    if (mBarrier || mBarrierName.empty())
        return;
    if (TGameSpace* space = RootSpaceOf(*this))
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
    // Activation works only from idle, so a ball already under way ignores it.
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
        // The checks below test the state the update began in. If the ball arrives and touches the
        // underside on the same update, the return replaces the pause.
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
                // The offset from the barrier lets the ball follow it while riding.
                mRideX = TruncToInt(GetX()) - TruncToInt(bar.GetX());
                mRideY = TruncToInt(GetY()) - TruncToInt(bar.GetY());
            }
        }
        // A return that ends without landing makes the ball idle, ready for another activation.
        if (before == kBack && mState == kBack && arrived)
            mState = kIdle;
        break;
    }
    case kPause:
        if (mTimer.Advance(dt))
            StartBack();
        break;
    case kRiding:
        // Delivery needs the barrier's truncated x to equal the off-board x exactly; until then
        // the ball only rides.
        if (TruncToInt(bar.GetX()) == mOffBoardX) {
            mState = kDelivering;
            mMover.Start(TruncToInt(GetX()), TruncToInt(GetY()), mDeliveredX, mDeliveredY, kDeliverTime);
            // The barrier is locked during the delivery and unlocked on arrival.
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
            // The delivered state has no case below, so the hidden ball does nothing more.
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

// ---- ball shooter ----

void TBallShooterObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TTransparentObject::LoadFromXml(element, prefix);
    mBallName = XmlGetString(element, "ball", mBallName);
    mBarName = XmlGetString(element, "bar", mBarName);
    mHandleName = XmlGetString(element, "handle", mHandleName);
    mSpringName = XmlGetString(element, "spring", mSpringName);
    mDeliverX = XmlGetInt(element, "del_pos", mDeliverX);
    mTargetY = XmlGetInt(element, "ach_py", mTargetY);
    mTargetX = XmlGetInt(element, "ach_px", mTargetX);
    mShotSound = XmlGetString(element, "shot_sound", mShotSound);
    mKickSound = XmlGetString(element, "kick_sound", mKickSound);
}

void TBallShooterObject::OnShow()
{
    TTransparentObject::OnShow();
    // An empty name gives null without a lookup.
    auto find = [this](const std::string& name) { return name.empty() ? nullptr : FindChild(name); };
    mBar = find(mBarName);
    mBall = find(mBallName);
    // A child that is not of the expected type becomes null.
    mSpring = dynamic_cast<TUDFlexibleObject*>(find(mSpringName));
    mHandle = dynamic_cast<TSpringedObject*>(find(mHandleName));
    if (!HasParts())
        TLogger::Log("Ball shooter %s: a part is missing; the shooter stays idle", mName.c_str());
}

int TBallShooterObject::RestY() const
{
    // The spring's top edge as it is now stretched.
    return TruncToInt(float(mSpring->mCurrentRect[1]) - float(mBall->GetHeight()) * 0.8f);
}

bool TBallShooterObject::Update(float dt)
{
    TTransparentObject::Update(dt);
    if (mLocked || !HasParts())
        return false;
    // The stretch is 1 minus the handle value, never below 0.2. A handle at 0.5 gives 0.5; a
    // handle at 0.9 gives 0.2.
    const float stretch = 1.0f - mHandle->GetValue();
    mSpring->ApplyStretch(stretch > 0.2f ? stretch : 0.2f);
    TObject& ball = *mBall;
    TObject& bar = *mBar;
    switch (mState) {
    case kResting:
        // A resting ball follows the spring's top on every update and keeps its x.
        ball.SetPosition(float(TruncToInt(ball.GetX())), float(RestY()), true);
        break;
    case kFlying:
        Fly();
        break;
    case kRiding:
        ball.SetPosition(float(TruncToInt(bar.GetX()) + mRideX), float(TruncToInt(bar.GetY()) + mRideY), true);
        // Delivery starts once the bar's x falls below "del_pos".
        if (TruncToInt(bar.GetX()) < mDeliverX) {
            mState = kDelivering;
            mMover.Start(TruncToInt(ball.GetX()), TruncToInt(ball.GetY()), mTargetX, mTargetY, kShooterDeliverTime);
        }
        break;
    case kDelivering: {
        const bool arrived = mMover.Update(dt);
        ball.SetPosition(float(TruncToInt(mMover.mX)), float(TruncToInt(mMover.mY)), true);
        if (arrived) {
            RunEventReactions(0);
            Lock();
        }
        break;
    }
    default:
        break;
    }
    return false;
}

void TBallShooterObject::Fly()
{
    TObject& ball = *mBall;
    TObject& bar = *mBar;
    const int bx = TruncToInt(ball.GetX());
    // A positive speed moves the ball up, since the truncated speed is subtracted from y.
    ball.SetPosition(float(bx), float(TruncToInt(ball.GetY()) - TruncToInt(mSpeed)), true);
    mSpeed -= mDeceleration;

    const int x = TruncToInt(ball.GetX()), y = TruncToInt(ball.GetY());
    const int barX = TruncToInt(bar.GetX()), barY = TruncToInt(bar.GetY());
    const int a = std::abs(x - barX + ball.GetWidth());
    const int b = std::abs(x - barX - bar.GetWidth());
    // c is the gap between the ball's top and the bar's underside; d is the gap between the ball's
    // bottom and the bar's top.
    const int c = std::abs(y - barY - bar.GetHeight());
    const int d = std::abs(y - barY + ball.GetHeight());
    const bool underBar = a >= kShooterEdge && b >= kShooterEdge;
    if (c <= kShooterTolerance && underBar && mSpeed > 0.0f) {
        // Kicked back down off the bar's underside.
        PlayRootSound(*this, mKickSound);
        // The kick needs a positive speed, so the now negative speed cannot trigger it again on
        // the next update.
        mSpeed = -std::fabs(mSpeed);
        ball.SetPosition(float(x), float(TruncToInt(float(barY) + float(bar.GetHeight()) * 0.5f)), true);
    } else if (d <= kShooterTolerance && underBar && mSpeed < 0.0f) {
        // Came down onto the bar's top: it rides along.
        mState = kRiding;
        // The ball is set 0.9 of its height above the bar's top, and its offset from the bar is
        // kept for the ride.
        ball.SetPosition(float(x), float(TruncToInt(float(barY) - float(ball.GetHeight()) * 0.9f)), true);
        ball.DeactivateDefault();
        mRideX = TruncToInt(ball.GetX()) - barX;
        mRideY = TruncToInt(ball.GetY()) - barY;
    } else {
        const int rest = RestY();
        // A falling ball that passes the rest height snaps back onto the spring and stops.
        if (TruncToInt(ball.GetY()) > rest && mSpeed < 0.0f) {
            ball.SetPosition(float(x), float(rest), true);
            ball.DeactivateDefault();
            mState = kResting;
        }
    }
}

bool TBallShooterObject::OnMouseDown(TMouseEvent& event)
{
    TTransparentObject::OnMouseDown(event);
    // The handle gets the press whatever the base handler did; this handler always returns false.
    if (!mLocked && mHandle)
        mHandle->OnMouseDown(event);
    return false;
}

bool TBallShooterObject::OnMouseMove(TMouseEvent& event, bool& handled)
{
    TTransparentObject::OnMouseMove(event, handled);
    // A plain move drags the handle too.
    if (!mLocked && mHandle)
        mHandle->OnMouseDrag(event);
    return false;
}

bool TBallShooterObject::OnMouseDrag(TMouseEvent& event)
{
    if (!mLocked && mHandle)
        mHandle->OnMouseDrag(event);
    return false;
}

bool TBallShooterObject::OnMouseUp(TMouseEvent& event)
{
    TTransparentObject::OnMouseUp(event);
    if (!mHandle)
        return false;
    mHandle->OnMouseUp(event);
    // Only a resting ball is launched; a release in another state only releases the handle. A
    // handle value of 0.5 launches at 16.5.
    if (mState == kResting && HasParts()) {
        mSpeed = mHandle->GetValue() * kShooterPower;
        mDeceleration = kShooterDeceleration;
        mBall->ActivateDefault();
        mState = kFlying;
        PlayRootSound(*this, mShotSound);
    }
    return false;
}

void TBallShooterObject::OnEffectorSignal(int channel)
{
    (void)channel;
    if (mBall) {
        mBall->DeactivateDefault();
        // From any state, the ball is deactivated, its effector link is cleared, and the shooter
        // returns to resting.
        mBall->mEffector = nullptr;
    }
    mState = kResting;
}

void TBallShooterObject::SaveState(TBaseBuffer& stream)
{
    TTransparentObject::SaveState(stream);
    stream.WriteInt16(int16_t(mState));
    // As the mover's own fields, so a loaded value saves the same again.
    state_io::PutFixed(stream, mSpeed);
    state_io::PutFixed(stream, mDeceleration);
    mMover.SaveState(stream);
}

void TBallShooterObject::LoadState(TBaseBuffer& stream)
{
    TTransparentObject::LoadState(stream);
    const int state = stream.ReadInt16();
    // Any stored value outside kWaiting..kDelivering is loaded as kWaiting.
    mState = state >= kWaiting && state <= kDelivering ? state : kWaiting;
    mSpeed = state_io::GetFixed(stream);
    mDeceleration = state_io::GetFixed(stream);
    mMover.LoadState(stream);
}

// ---- shutter ----

void TShutterObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mShutterOffset = XmlGetInt(element, "shutter_offset", mShutterOffset);
    mBallOffset = XmlGetInt(element, "ball_offset", mBallOffset);
}

void TShutterObject::OnShow()
{
    TObject::OnShow();
    mBall = dynamic_cast<TCadrObject*>(FindChild("sh_ball"));
}

void TShutterObject::Activate(int index, int x, int y)
{
    TObject::Activate(index, x, y);
    mState = kSliding;
    const int sx = TruncToInt(GetX()), sy = TruncToInt(GetY());
    // The shutter slides left by "shutter_offset" over 0.2 s.
    mMover.Start(sx, sy, sx - mShutterOffset, sy, kShutterSlideTime);
}

bool TShutterObject::Update(float dt)
{
    TObject::Update(dt);
    if (mState != kSliding && mState != kDropping)
        return false;
    const bool arrived = mMover.Update(dt);
    if (mState == kSliding) {
        // The shutter slides without its ball.
        SetPosition(float(TruncToInt(mMover.mX)), float(TruncToInt(mMover.mY)), false);
        if (!arrived)
            return false;
        // Event 1 marks the end of the slide, before the drop begins.
        RunEventReactions(1);
        mState = kDropping;
        if (!mBall) {
            // Without a ball there is nothing to drop.
            mMover.mActive = false;
            return false;
        }
        mBall->ActivateDefault();
        const int bx = TruncToInt(mBall->GetX()), by = TruncToInt(mBall->GetY());
        // The ball drops straight down by "ball_offset" over 0.4 s.
        mMover.Start(bx, by, bx, by + mBallOffset, kShutterDropTime);
        return false;
    }
    if (!mBall)
        return false;
    mBall->SetPosition(float(TruncToInt(mMover.mX)), float(TruncToInt(mMover.mY)), true);
    if (arrived) {
        // On landing the ball is deactivated, the shutter becomes open, and event 0 runs.
        mBall->DeactivateDefault();
        mState = kOpen;
        RunEventReactions(0);
    }
    return false;
}

void TShutterObject::SaveState(TBaseBuffer& stream)
{
    TObject::SaveState(stream);
    stream.WriteByte(uint8_t(mState));
    mMover.SaveState(stream);
}

void TShutterObject::LoadState(TBaseBuffer& stream)
{
    TObject::LoadState(stream);
    const int state = stream.ReadByte();
    // Any stored byte above kOpen is loaded as kClosed.
    mState = state <= kOpen ? state : kClosed;
    mMover.LoadState(stream);
}
