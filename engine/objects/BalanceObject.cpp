/*
 * Gathers the balance's parts by name from its direct children in OnShow. Recompute turns the
 * magnets' settings into a weighted total and passes it to SetBalance. SetBalance raises event 0
 * the first time the total equals half the maximum, and sets the pans either at once or through
 * mPanTween, which Update plays out. Presses and releases recompute with animation before the
 * children see them. Update also watches the turned magnet for event 2 after an activation.
 */
#include "engine/objects/BalanceObject.h"

#include <cmath>

#include "engine/core/Xml.h"
#include "engine/graphics/SafeTrunc.h"
#include "engine/objects/ClockObject.h"
#include "engine/objects/PieceSupport.h"
#include "engine/objects/SliderObject.h"
#include "engine/core/StringUtils.h"

namespace {

// The pans take this long to swing to a new total, and the turned magnet counts as near within
// this many degrees.
constexpr float kPanSeconds = 0.5f;
constexpr float kArrowNearDegrees = 15.0f;

} // namespace

TBalanceObject::TBalanceObject()
{
    mPanTween.mSnap = true;
}

TObject* TBalanceObject::FindPart(const std::string& name) const
{
    for (TObject* child : mChildren)
        if (child->mName == name)
            return child;
    return nullptr;
}

void TBalanceObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TTransparentObject::LoadFromXml(element, prefix);
    // A list of fewer than five values turns both Recompute and SetBalance into no-ops.
    mValues = PieceIntList(element, "values");
}

void TBalanceObject::OnShow()
{
    // The parts are looked up on every show; a missing part, or one of the wrong type, becomes
    // null.
    for (int i = 0; i < 3; ++i)
        mMagnets[i] = dynamic_cast<TSliderObject*>(FindPart(StringFormat("magnet%d", i + 1)));
    mArrow = dynamic_cast<TLimitedArrowObject*>(FindPart("magnet4"));
    mLeftPan = dynamic_cast<TSliderObject*>(FindPart("balance_left"));
    mRightPan = dynamic_cast<TSliderObject*>(FindPart("balance_right"));
    // On show the pans jump straight to the total, without animation.
    Recompute(false);
}

void TBalanceObject::Recompute(bool animated)
{
    if (!HasValues())
        return;
    // Missing parts and a turned magnet without a range add nothing.
    int total = 0;
    if (mArrow && mArrow->mUpperBound != mArrow->mLowerBound) {
        const double a = double(mArrow->mAngle) * double(kPieceRadToDeg);
        // The angle is taken in degrees against the bound range. Example: range 90, angle 45 and
        // weight 40 add (1 - 0.5) * 40 = 20.
        total = TruncToInt((1.0 - a / double(mArrow->mUpperBound - mArrow->mLowerBound)) * double(mValues[3]));
    }
    for (int i = 0; i < 3; ++i)
        if (mMagnets[i])
            total += TruncToInt(double(mValues[size_t(i)]) * double(mMagnets[i]->GetValue()));
    SetBalance(total, animated);
}

void TBalanceObject::ShowOnPans(float right)
{
    if (mRightPan)
        mRightPan->SetValue(right);
    if (mLeftPan)
        mLeftPan->SetValue(1.0f - right);
}

void TBalanceObject::SetBalance(int total, bool animated)
{
    if (!HasValues() || mValues[4] == 0)
        return;
    // Example: maximum 100 and total 50 give d = 0.5 on the right pan and 0.5 on the left. A total
    // of 50 also matches 100 / 2, which raises event 0.
    const float d = float(total) / float(mValues[4]);
    // mLevelReported lets event 0 fire only once, and it is saved with the state.
    if (total == mValues[4] / 2 && !mLevelReported) {
        RunEventReactions(0);
        mLevelReported = true;
    }
    // Event 0 can fire even when one of the pans is missing.
    if (!mRightPan || !mLeftPan)
        return;
    if (animated)
        mPanTween.Start(mRightPan->GetValue(), d, kPanSeconds, true);
    else
        ShowOnPans(d);
}

bool TBalanceObject::Update(float dt)
{
    const bool finished = TTransparentObject::Update(dt);
    // While the tween runs, each update copies its value to both pans.
    if (!mPanTween.mDone) {
        mPanTween.Update(dt);
        ShowOnPans(mPanTween.mValue);
    }
    // Event 2 fires once per activation, when the turned magnet is not being dragged and lies
    // within 15 degrees of mRightAngle.
    if (mArrowPending && mArrow && !mArrow->IsDragging() &&
        std::fabs(mArrow->mAngle - mArrow->mRightAngle) * kPieceRadToDeg < kArrowNearDegrees) {
        mArrowPending = false;
        RunEventReactions(2);
    }
    return finished;
}

void TBalanceObject::Activate(int index, int x, int y)
{
    (void)index, (void)x, (void)y;
    mArrowPending = true;
    if (mArrow)
        mArrow->mRightAngle = float(mArrow->mUpperBound) * kPieceDegToRad;
}

void TBalanceObject::OnEffectorSignal(int channel)
{
    (void)channel;
    RunEventReactions(1);
}

bool TBalanceObject::OnMouseDown(TMouseEvent& event)
{
    Recompute(true);
    for (TObject* child : mChildren) {
        // The pans never receive presses. The first child that takes a press ends the loop.
        if (child == mLeftPan || child == mRightPan)
            continue;
        if (child->OnMouseDown(event))
            return true;
    }
    return TObject::OnMouseDown(event);
}

bool TBalanceObject::OnMouseUp(TMouseEvent& event)
{
    // The recompute runs before the children handle the release, so it uses the settings as they
    // stood before this event.
    Recompute(true);
    for (TObject* child : mChildren)
        if (child->OnMouseUp(event))
            return true;
    return TObject::OnMouseUp(event);
}

bool TBalanceObject::OnMouseMove(TMouseEvent& event, bool& handled)
{
    // Moves do not recompute; the total changes only on a press or a release.
    for (TObject* child : mChildren)
        if (child->OnMouseMove(event, handled))
            return true;
    return TObject::OnMouseMove(event, handled);
}

void TBalanceObject::SaveState(TBaseBuffer& stream)
{
    TTransparentObject::SaveState(stream);
    state_io::PutFlag(stream, mArrowPending);
    state_io::PutFlag(stream, mLevelReported);
    mPanTween.SaveState(stream);
    mBallMover.SaveState(stream);
}

void TBalanceObject::LoadState(TBaseBuffer& stream)
{
    TTransparentObject::LoadState(stream);
    // Reading stops at the first call that returns false, and every later field keeps its current
    // value.
    if (piece_state::ReadFlag(stream, mArrowPending) && piece_state::ReadFlag(stream, mLevelReported) &&
        piece_state::ReadRecord(stream, mPanTween, piece_state::kTweenBytes))
        piece_state::ReadRecord(stream, mBallMover, piece_state::kMoverBytes);
}
