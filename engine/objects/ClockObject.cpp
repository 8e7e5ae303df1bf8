/*
 * Implements the clock puzzle pieces: free-turning hands, bounded hands, a clock that routes input
 * to its hands, and a hand that ticks on its own. A clock arrow turns by adding the pointer's
 * swing about the pivot since the press to the angle the hand had at that press. The limited arrow
 * uses the same path, but it turns only while dragged and is clamped to its bounds. The clock
 * passes presses, moves and releases to its children, lets at most one hand be held after a press,
 * and finishes once every clock-arrow child is complete. The moving hand alternates a tick tween
 * between divisions with a tack pause.
 */
#include "engine/objects/ClockObject.h"

#include <cmath>
#include <cstdlib>

#include <tinyxml.h>

#include "engine/audio/SoundManager.h"
#include "engine/core/Logger.h"
#include "engine/core/Xml.h"
#include "engine/graphics/Cursors.h"
#include "engine/graphics/SafeTrunc.h"
#include "engine/graphics/Sprite.h"
#include "engine/objects/PieceSupport.h"
#include "engine/scene/Executer.h"
#include "engine/scene/Tool.h"

namespace {

constexpr float kSnapDegrees = 15.0f;

// Matches only objects of exactly the clock-arrow kind. A limited arrow reports its own kind and
// is not matched here, unlike IsHeldHand, which casts to any clock-arrow subclass.
TClockArrowObject* AsHand(TObject* object)
{
    return object && object->GetKind() == kObjectKindClockArrow ? dynamic_cast<TClockArrowObject*>(object) : nullptr;
}

// A tool the object does not take at all, or not this one (marked as a
// wrong tool).
bool RefusesTool(TObject& object, TTool* tool)
{
    if (!object.AcceptsTools())
        return true;
    if (!object.CanUseTool(tool)) {
        object.mWrongToolTried = true;
        return true;
    }
    return false;
}

bool IsHeldHand(TObject* object)
{
    auto* hand = dynamic_cast<TClockArrowObject*>(object);
    return hand && hand->IsDragging();
}

} // namespace

// ---- clock arrow ----

int TClockArrowObject::AngleToPoint(int x, int y) const
{
    const int px = TruncToInt(GetX());
    const int py = TruncToInt(GetY());
    // Gives the press angle plus how far the pointer has swung about the truncated position since
    // the press, in degrees. With a press angle of 90°, a press point at 0° and the pointer now at
    // 30°, d is 120.
    const double d = (double(mPressAngle) - (std::atan2(double(mPressY - py), double(mPressX - px)) -
                                             std::atan2(double(y - py), double(x - px)))) *
                     double(kPieceRadToDeg);
    // Negative results wrap up from 360, so -30 gives 330. A result between -1 and 0 gives 360,
    // which is why 360 is in the range.
    if (d < 0.0)
        return 360 - (TruncToInt(std::fabs(d)) % 360);
    return TruncToInt(d) % 360;
}

void TClockArrowObject::StartTurn(int x, int y)
{
    mPressAngle = mAngle;
    mPressX = x;
    mPressY = y;
}

void TClockArrowObject::TurnTo(int x, int y)
{
    mAngle = float(AngleToPoint(x, y)) * kPieceDegToRad;
}

void TClockArrowObject::SnapToRight()
{
    mAngle = mRightAngle;
    // Completion is what the clock's AllHandsComplete checks. It also stops any later press from
    // picking the hand up again.
    mComplete = true;
    RunEventReactions(0);
}

bool TClockArrowObject::OnMouseDown(TMouseEvent& event)
{
    mWrongToolTried = false;
    TTool* tool = event.tool;
    // Compares the raw difference in degrees: with a right angle of 90°, any angle from 75° to
    // 105° snaps.
    const bool nearRight = std::fabs(mAngle - mRightAngle) * kPieceRadToDeg <= kSnapDegrees;
    if (mDragging) {
        // This press puts the hand down.
        if (tool && (!AcceptsTools() || !CanUseTool(tool)))
            return true;
        mDragging = false;
        // With a tool, the press is always consumed. The hand snaps and the tool is handled only
        // near the right angle; otherwise the hand is dropped where it is.
        if (tool) {
            if (nearRight) {
                SnapToRight();
                HandleTool(event);
            }
            return true;
        }
        if (nearRight) {
            SnapToRight();
            HandleClick(event);
        }
        // mDragging is already false here, so this is the plain area test with the lock respected.
        return IsUnderMouse(event.x, event.y, true);
    }

    // A completed hand takes a tool press anywhere, without the pointer over it.
    bool hit = (tool && mComplete) || IsUnderMouse(event.x, event.y, false);
    if (!hit)
        return false;
    if (mExecuter && !mExecuter->OnMouseDown(this, event))
        return false;
    if (mClickDelayLeft > 0.0f)
        return false;

    bool rose = false;
    if (tool) {
        if (RefusesTool(*this, tool))
            return hit;
        // A hand that opens a pocket reports the click, and a tool press never picks it up.
        if (!mToolToOpenPocket.empty()) {
            if (mListener)
                mListener->OnObjectClicked(this);
            return true;
        }
        rose = IncrementBounded(mToolClickCount, mMaxClicksTool);
    } else {
        rose = IncrementBounded(mClickCount, mMaxClicks);
    }
    // A press picks the hand up only when the bounded counter call returns true and the hand is
    // neither held nor complete. The next press then puts it down.
    if (rose && !mDragging && !mComplete) {
        mDragging = true;
        StartTurn(event.x, event.y);
    }
    return hit;
}

bool TClockArrowObject::OnMouseMove(TMouseEvent& event, bool& handled)
{
    if (!mDragging)
        return TObject::OnMouseMove(event, handled);
    // While held, every move turns the hand and claims the move, wherever the pointer is.
    PlaySoundUnlessPlaying(mSlideSound);
    TurnTo(event.x, event.y);
    handled = true;
    return true;
}

bool TClockArrowObject::OnMouseUp(TMouseEvent& event)
{
    (void)event;
    // Releases do nothing, because a clock arrow is put down by the next press.
    return false;
}

bool TClockArrowObject::IsUnderMouse(int x, int y, bool respectLock)
{
    // A held hand counts as under the pointer everywhere, so the press that puts it down reaches
    // it wherever it lands.
    return mDragging || TObject::IsUnderMouse(x, y, respectLock);
}

void TClockArrowObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    // rightangle gives the target in degrees. Otherwise the target is the direction from the
    // position, shifted by mTcX/mTcY, to rx, ry; the base load must run first so that the position
    // is set.
    if (element && element->Attribute("rightangle")) {
        mRightAngle = XmlGetFloat(element, "rightangle", 0.0f) * kPieceDegToRad;
    } else {
        const float rx = XmlGetFloat(element, "rx", 0.0f);
        const float ry = XmlGetFloat(element, "ry", 0.0f);
        const float cx = float(TruncToInt(GetX()) + mTcX);
        const float cy = float(TruncToInt(GetY()) + mTcY);
        mRightAngle = std::atan2(ry - cy, rx - cx);
    }
    mSlideSound = XmlGetString(element, "slide_sound", "");
}

void TClockArrowObject::SaveState(TBaseBuffer& stream)
{
    TObject::SaveState(stream);
    state_io::PutFixed(stream, mAngle);
    state_io::PutFixed(stream, mRightAngle);
}

void TClockArrowObject::LoadState(TBaseBuffer& stream)
{
    TObject::LoadState(stream);
    // The right angle is read only if the angle was read, so a stream that ends after the angle
    // keeps the right angle from XML.
    if (piece_state::ReadFixed(stream, mAngle))
        piece_state::ReadFixed(stream, mRightAngle);
}

// ---- limited arrow ----

bool TLimitedArrowObject::OnMouseMove(TMouseEvent& event, bool& handled)
{
    // Skips the clock arrow's move handling, so plain moves never turn a limited arrow.
    return TObject::OnMouseMove(event, handled);
}

bool TLimitedArrowObject::OnMouseUp(TMouseEvent& event)
{
    (void)event;
    // Releasing the button drops the hand, unlike a clock arrow, which waits for another press.
    mDragging = false;
    return false;
}

bool TLimitedArrowObject::OnMouseDrag(TMouseEvent& event)
{
    bool handled = false;
    // Uses the clock arrow's move path, which acts only while a press has set mDragging, and
    // reaches the bounded TurnTo below.
    return TClockArrowObject::OnMouseMove(event, handled);
}

void TLimitedArrowObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TClockArrowObject::LoadFromXml(element, prefix);
    mLowerBound = XmlGetInt(element, "lbound", 0);
    mUpperBound = XmlGetInt(element, "ubound", 359);
}

void TLimitedArrowObject::TurnTo(int x, int y)
{
    const int a = AngleToPoint(x, y);
    const int lb = mLowerBound;
    const int ub = mUpperBound;
    // A lower bound above the upper one means the range crosses 0. With lb 300 and ub 60, angles
    // 330 and 20 are inside, but 100 is not.
    const bool inside = (lb < ub && lb <= a && a <= ub) || (lb > ub && ((lb <= a && a < 360) || (0 <= a && a <= ub)));
    int degrees = a;
    if (!inside) {
        // The nearer bound, measured from the current angle without wrapping
        // (distances, so a range across 0 keeps the hand at the bound it
        // was pushed against).
        const int h = TruncToInt(double(mAngle) * double(kPieceRadToDeg));
        // Example: with lb 300, ub 60, the pointer at 100 and the hand at 50, |50-300| is 250 and
        // |60-50| is 10, so the hand stays at 60.
        degrees = std::abs(h - lb) < std::abs(ub - h) ? lb : ub;
    }
    mAngle = float(degrees) * kPieceDegToRad;
}

// ---- clock ----

void TClockObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mKeepOrder = XmlGetBool(element, "keeporder", false);
    mPassClicks = XmlGetBool(element, "onclick", true);
}

bool TClockObject::AllHandsComplete() const
{
    // Only children of exactly the clock-arrow kind count, so a clock with no such child counts as
    // complete.
    for (TObject* child : mChildren)
        if (child->GetKind() == kObjectKindClockArrow && !child->IsComplete())
            return false;
    return true;
}

void TClockObject::FinishByClick(TMouseEvent& event)
{
    // Complete, so later presses are refused instead of reporting again.
    mComplete = true;
    RunEventReactions(0);
    HandleClick(event);
    // The current click count serves as an index: with three records and mClickCount 1, the second
    // record is given. Past the end of the list, no tool is given and the clock is neither locked
    // nor hidden.
    if (!mGiveTools.empty() && mClickCount >= 0 && size_t(mClickCount) <= mGiveTools.size() - 1) {
        const TToolRecord& record = mGiveTools[size_t(mClickCount)];
        GivenToolRecords().push_back(record);
        // A record with mode 0 is only stored. Records with any other mode are also announced to
        // the listener as a one-record list.
        if (record.mMode != 0 && mListener) {
            std::vector<TToolRecord> handed{record};
            mListener->OnToolsGiven(handed, this, 0.1f);
        }
        if (mListener)
            mListener->OnObjectClicked(this);
        Lock();
        if (mHideOnClick)
            SetVisible(false);
        return;
    }
    if (mListener)
        mListener->OnObjectClicked(this);
}

bool TClockObject::OnMouseDown(TMouseEvent& event)
{
    TTool* tool = event.tool;
    if (IsLocked())
        return tool ? false : IsUnderMouse(event.x, event.y, true);
    const bool hit = IsUnderMouse(event.x, event.y, false);
    if (!hit || mComplete)
        return false;
    if (TGameCursors* cursors = TGameCursors::Existing())
        cursors->SelectCursor("active");

    if (tool) {
        // This goes through the class's own overrides, which ask whether any child takes tools
        // and, with keeporder, whether the tool suits the next hand in line.
        if (RefusesTool(*this, tool))
            return hit;
        for (TObject* child : mChildren) {
            // Only the first child that can use the tool gets the press, and the loop ends there
            // whether or not that child took it.
            if (!child->CanUseTool(tool))
                continue;
            if (child->OnMouseDown(event) && child->GetKind() == kObjectKindClockArrow && child->IsComplete()) {
                bool all = true;
                for (TObject* c : mChildren)
                    all = all && c->mToolApplied;
                if (all) {
                    mComplete = true;
                    RunEventReactions(0);
                    HandleTool(event);
                }
            }
            break;
        }
        return hit;
    }

    if (!mPassClicks || mComplete)
        return false;
    if (!IncrementBounded(mClickCount, mMaxClicks))
        return hit;
    bool free = true;
    for (TObject* child : mChildren)
        if (IsHeldHand(child))
            free = false;
    for (TObject* child : mChildren) {
        child->OnMouseDown(event);
        TLogger::LogDebug("Mouse down: %s", child->mName.c_str());
        // At most one hand ends up held. If none was held, the first hand to pick up claims the
        // press and any later hand is dropped again; if one was held, every hand is dropped after
        // seeing the press.
        if (auto* hand = dynamic_cast<TClockArrowObject*>(child)) {
            if (!free)
                hand->mDragging = false;
            else if (hand->IsDragging())
                free = false;
        }
        // The first hand whose completion leaves every clock-arrow child complete finishes the
        // clock, and the children after it never see the press.
        if (AsHand(child) && child->IsComplete() && AllHandsComplete()) {
            FinishByClick(event);
            return true;
        }
    }
    return hit;
}

bool TClockObject::OnMouseMove(TMouseEvent& event, bool& handled)
{
    bool accepted = false;
    // A held clock-arrow hand gets each move first. It always accepts the move, so the other
    // children then get none.
    for (TObject* child : mChildren)
        if (AsHand(child) && IsHeldHand(child) && child->OnMouseMove(event, handled))
            accepted = true;
    if (accepted)
        return true;
    for (TObject* child : mChildren) {
        if (AsHand(child) && IsHeldHand(child))
            continue;
        if (child->OnMouseMove(event, handled))
            return true;
    }
    return false;
}

bool TClockObject::OnMouseUp(TMouseEvent& event)
{
    bool accepted = false;
    // Every child gets the release with no early stop, so each limited arrow is dropped.
    for (TObject* child : mChildren)
        if (child->OnMouseUp(event))
            accepted = true;
    return accepted;
}

bool TClockObject::IsUnderMouse(int x, int y, bool respectLock)
{
    // The test covers the children too, and a held hand answers true everywhere, so the whole
    // clock answers true.
    if (TObject::IsUnderMouse(x, y, respectLock))
        return true;
    for (TObject* child : mChildren)
        if (child->IsUnderMouse(x, y, respectLock))
            return true;
    return false;
}

bool TClockObject::AcceptsTools() const
{
    for (TObject* child : mChildren)
        if (child->AcceptsTools())
            return true;
    return false;
}

bool TClockObject::CanUseTool(TTool* tool)
{
    // Example with keeporder: the first hand still waits for a key and a second hand takes a
    // hammer. The hammer is refused until the key has been applied.
    for (TObject* child : mChildren) {
        if (child->CanUseTool(tool))
            return true;
        // In order: a hand still waiting for its tool blocks the ones after it.
        if (mKeepOrder && child->AcceptsTools() && !child->mToolApplied)
            return false;
    }
    return false;
}

// ---- moving clock arrow ----

void TMovingClockArrowObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mStartCount = mCurrent = XmlGetInt(element, "start_count", 0);
    const int divisions = XmlGetInt(element, "div_num", 60);
    // A zero or negative div_num is rejected for the modulo and division below, and the earlier
    // value stays.
    if (divisions > 0)
        mDivisions = divisions;
    else
        TLogger::Log("Clock hand %s: div_num %d refused, %d kept", mName.c_str(), divisions, mDivisions);
    mTimePerDivision = XmlGetFloat(element, "time_per_div", 1.0f);
    mTickTime = XmlGetFloat(element, "time_tick", 0.0f);
    mTackTime = XmlGetFloat(element, "time_tack", 0.0f);
    mTickSound = XmlGetString(element, "tick_sound", "");
    // With neither time given, tick takes a third of the period and tack the rest, so a period of
    // 1.5 s gives 0.5 and 1.0. With only tack given, tick takes the rest. A given tick always sets
    // tack to the rest, replacing any given tack.
    if (mTickTime == 0.0f && mTackTime == 0.0f) {
        mTickTime = mTimePerDivision / 3.0f;
        mTackTime = mTimePerDivision - mTickTime;
    } else if (mTickTime == 0.0f) {
        mTickTime = mTimePerDivision - mTackTime;
    } else {
        mTackTime = mTimePerDivision - mTickTime;
    }
    // 360 is divided as an integer first, so 60 divisions give 6 degrees and 7 divisions give 51.
    mDivisionAngle = float(360 / mDivisions) * kPieceDegToRad;
    mPhase = kIdle;
}

void TMovingClockArrowObject::SetHandAngle(float radians)
{
    mAngle = radians;
    if (mSprite)
        mSprite->mAngle = radians;
}

void TMovingClockArrowObject::LoadResources()
{
    TObject::LoadResources();
    // Loading places the hand at its division and starts ticking at once.
    SetHandAngle(float(mCurrent) * mDivisionAngle);
    Tick();
}

void TMovingClockArrowObject::Tick()
{
    if (!mTickSound.empty() && TSoundManager::Exists())
        TSoundManager::Instance()->Play(mTickSound);
    // Tweens from this division to the next, then advances mCurrent modulo the count. For division
    // 59 of 60, the tween runs from 354° to 360° and mCurrent becomes 0.
    mTick.Start(float(mCurrent) * mDivisionAngle, float(mCurrent + 1) * mDivisionAngle, std::fabs(mTickTime), true);
    mPhase = kTicking;
    mCurrent = (mCurrent + 1) % mDivisions;
}

bool TMovingClockArrowObject::Update(float dt)
{
    // A locked hand freezes mid-tick or mid-pause and resumes when unlocked.
    if (IsLocked())
        return false;
    if (mPhase == kTicking) {
        mTick.Update(dt);
        SetHandAngle(mTick.mValue);
        if (mTick.mDone) {
            if (mTackTime > 0.0f)
                mTimer.Start(mTackTime);
            mPhase = kWaiting;
        }
    } else if (mPhase == kWaiting) {
        if (mTimer.Advance(dt))
            Tick();
    }
    return false;
}

void TMovingClockArrowObject::Reset()
{
    // Update has no branch for idle, so the hand stays at its start. In this file, only
    // LoadResources starts ticking again from idle.
    mPhase = kIdle;
    mCurrent = mStartCount;
    SetHandAngle(float(mStartCount) * mDivisionAngle);
}

void TMovingClockArrowObject::SaveState(TBaseBuffer& stream)
{
    TObject::SaveState(stream);
    stream.PutByte(uint8_t(mPhase));
    state_io::PutInt32(stream, mCurrent);
    mTick.SaveState(stream);
    state_io::PutInt32(stream, TruncToInt(double(mTimer.mDuration) * 1000.0));
    state_io::PutFlag(stream, mTimer.mRunning);
}

void TMovingClockArrowObject::LoadState(TBaseBuffer& stream)
{
    TObject::LoadState(stream);
    // Each part is read only if the stream still holds it, and a short stream leaves the remaining
    // fields as they were.
    if (stream.Remaining() < 1)
        return;
    mPhase = stream.GetByte();
    int32_t current = 0;
    if (!piece_state::ReadInt32(stream, current))
        return;
    // Brought into 0 ... mDivisions-1 even when negative, so -1 with 60 divisions becomes 59.
    mCurrent = (current % mDivisions + mDivisions) % mDivisions;
    if (!piece_state::ReadRecord(stream, mTick, piece_state::kTweenBytes))
        return;
    if (stream.Remaining() >= 5)
        mTimer.Load(stream);
}
