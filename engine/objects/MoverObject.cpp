/*
 * Moves scene objects along point paths loaded from XML. StepToNext starts each step, either as a
 * timed glide through mStepMover or as an instant jump. Update follows the glide, lands on the
 * target point and fires the step and path-end reactions. Save and load handle the indices, the
 * moving flag, the points and the mover state in one fixed order that both sides must share.
 */
#include "engine/objects/MoverObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Buffer.h"
#include "engine/core/StringUtils.h"
#include "engine/core/Xml.h"
#include "engine/graphics/SafeTrunc.h"
#include "engine/objects/TextObjects.h"
#include "engine/spaces/GameSpace.h"

namespace {

// "x,y;x,y;..." keeping only the items that are two integers.
std::vector<TMoverObject::Point> ParsePoints(const std::string& text)
{
    std::vector<TMoverObject::Point> out;
    std::vector<std::string> items, parts;
    SplitString(text, ';', items);
    for (const std::string& item : items) {
        TMoverObject::Point p;
        // SplitString must return exactly two parts: "10,20;x,5;30,40" gives two points and drops
        // the middle item.
        if (SplitString(item, ',', parts) == 2 && StrToInt(parts[0], p.x) && StrToInt(parts[1], p.y))
            out.push_back(p);
    }
    return out;
}

// "t;t;..." keeping only the items that are finite numbers.
std::vector<float> ParseTimes(const std::string& text)
{
    std::vector<float> out;
    std::vector<std::string> items;
    SplitString(text, ';', items);
    for (const std::string& item : items) {
        float t = 0.0f;
        if (StrToFloat(item, t) && std::isfinite(t))
            out.push_back(t);
    }
    return out;
}

// a + b held inside the int range, for points that come from files.
int AddClamped(int a, int64_t b)
{
    // The sum is widened to 64 bits before adding, so INT32_MAX - 5 plus 10 ends at INT32_MAX
    // instead of wrapping.
    return int(std::clamp<int64_t>(int64_t(a) + b, INT32_MIN, INT32_MAX));
}

void PlayStepSound(const TObject& object, const std::string& name)
{
    if (name.empty())
        return;
    if (TGameSpace* root = RootSpaceOf(object))
        root->PlaySound(name);
}

} // namespace

// ---- TMoverObject ----

void TMoverObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mPoints = ParsePoints(XmlGetString(element, "poss", ""));
    const std::vector<float> times = ParseTimes(XmlGetString(element, "time", ""));
    const std::string animType = XmlGetString(element, "animtype", "");
    // Only an empty or "looped" animtype loops; any other value stops the path at its last point.
    mLoopMode = animType.empty() || animType == "looped" ? 1 : 0;
    mStepOnClick = XmlGetBool(element, "onclick", true);
    mContinueSteps = XmlGetBool(element, "continuesteps", false);

    mPointCount = int(mPoints.size());
    if (!mPoints.empty()) {
        TObject::SetPosition(float(mPoints[0].x), float(mPoints[0].y), false);
        mStartX = mPoints[0].x;
        mStartY = mPoints[0].y;
    }
    // Times are padded to the point count, and zero gaps are filled from the first time. Three
    // points with "1;0;3" give 1, 1, 3; with "2" they give 2, 2, 2. A first time of 0 turns every
    // padded step into a jump.
    mTimes.assign(std::max(mPoints.size(), times.size()), 0.0f);
    std::copy(times.begin(), times.end(), mTimes.begin());
    for (size_t i = 1; i < mTimes.size(); ++i)
        if (mTimes[i] == 0.0f)
            mTimes[i] = mTimes[0];

    // An object that is active at load starts its first step right away.
    if (mActive)
        Activate(0, 0, 0);
}

void TMoverObject::NextTarget()
{
    mTargetIndex += 1;
    // Example with three points: after target 2 the next target is 0 when looped; otherwise it
    // stays at 2.
    if (mTargetIndex >= mPointCount)
        mTargetIndex = mLoopMode == 1 ? 0 : mPointCount - 1;
}

bool TMoverObject::StepToNext()
{
    // A running step goes on: starting another would send the object back to
    // where the step began, towards the point after next.
    if (mMoving)
        return true;
    // Without points there is nowhere to go.
    if (mPoints.empty()) {
        mMoving = false;
        mActive = false;
        return false;
    }
    // The time of the point being left decides the step; an index with no time counts as zero and
    // causes a jump.
    if (mCurrentIndex >= 0 && size_t(mCurrentIndex) < mTimes.size() && mTimes[size_t(mCurrentIndex)] != 0.0f) {
        NextTarget();
        // At the end of an unlooped path the target equals the current point, so no step starts
        // and the object becomes inactive.
        if (mTargetIndex != mCurrentIndex && HasPoint(mCurrentIndex) && HasPoint(mTargetIndex)) {
            const Point& from = mPoints[size_t(mCurrentIndex)];
            const Point& to = mPoints[size_t(mTargetIndex)];
            mStepMover.StartMove(float(from.x), float(from.y), float(to.x), float(to.y),
                                 mTimes[size_t(mCurrentIndex)]);
            mMoving = true;
        }
    } else {
        // A jump lands at once and runs no event reactions.
        mMoving = false;
        NextTarget();
        if (HasPoint(mTargetIndex)) {
            mCurrentIndex = mTargetIndex;
            const Point& p = mPoints[size_t(mCurrentIndex)];
            SetPosition(float(p.x), float(p.y), true);
        }
    }
    mActive = mMoving;
    return mMoving;
}

bool TMoverObject::Update(float dt)
{
    if (mMoving) {
        // Until the mover reports it has finished, the object follows the mover's position each
        // frame.
        if (!mStepMover.Update(dt)) {
            SetPosition(mStepMover.mX, mStepMover.mY, true);
        } else {
            mCurrentIndex = mTargetIndex;
            mActive = false;
            mMoving = false;
            if (HasPoint(mTargetIndex)) {
                const Point& p = mPoints[size_t(mTargetIndex)];
                SetPosition(float(p.x), float(p.y), true);
            }
            RunEventReactions(0);
            // Event 1 fires on arrival at the last index, including each lap of a looped path.
            if (size_t(mCurrentIndex) + 1 == mPoints.size())
                RunEventReactions(1);
            // With continuesteps the next glide starts at once, so a looped path keeps cycling.
            if (mContinueSteps)
                StepToNext();
        }
    }
    TObject::Update(dt);
    return false;
}

void TMoverObject::Activate(int index, int x, int y)
{
    TObject::Activate(index, x, y);
    StepToNext();
}

void TMoverObject::OnClickAction(int click, int x, int y)
{
    (void)click, (void)x, (void)y;
    if (!mStepOnClick)
        return;
    StepToNext();
    // The sound plays after each such click, whether or not a step started.
    PlayStepSound(*this, mSound);
}

void TMoverObject::MoveBy(int dx, int dy)
{
    TObject::MoveBy(dx, dy);
    for (Point& p : mPoints) {
        // The points keep their offsets from the object; clamping keeps a large shift inside the
        // int range.
        p.x = AddClamped(p.x, dx);
        p.y = AddClamped(p.y, dy);
    }
}

void TMoverObject::SaveMoverState(TBaseBuffer& stream)
{
    // LoadMoverState reads these fields back in this same order, so changing one side means
    // changing the other.
    stream.WriteInt32(mCurrentIndex);
    stream.WriteInt32(mTargetIndex);
    stream.WriteInt32(mPointCount);
    stream.WriteBool(mMoving);
    stream.WriteInt32(int32_t(mPoints.size()));
    for (const Point& p : mPoints) {
        stream.WriteInt32(p.x);
        stream.WriteInt32(p.y);
    }
    mStepMover.SaveState(stream);
}

void TMoverObject::LoadMoverState(TBaseBuffer& stream)
{
    mCurrentIndex = stream.ReadInt32();
    mTargetIndex = stream.ReadInt32();
    stream.ReadInt32(); // the stored point count; the restored points decide it
    mMoving = stream.ReadBool();
    // Eight bytes a point: a damaged count cannot ask for more than is there.
    const int32_t stored = stream.ReadInt32();
    // A count of 0 or less gives an empty path; a stored count of 1000 with 80 bytes left keeps at
    // most 10 points.
    const size_t count = stored > 0 ? std::min(size_t(stored), stream.Remaining() / 8) : 0;
    mPoints.resize(count);
    for (Point& p : mPoints) {
        p.x = stream.ReadInt32();
        p.y = stream.ReadInt32();
    }
    mPointCount = int(mPoints.size());
    mStepMover.LoadState(stream);
    if (!HasPoint(mCurrentIndex) || !HasPoint(mTargetIndex)) {
        // An index outside the path: start again from its first point.
        mCurrentIndex = mTargetIndex = 0;
        mMoving = false;
        if (!mPoints.empty())
            SetPosition(float(mPoints[0].x), float(mPoints[0].y), true);
    }
}

void TMoverObject::SaveState(TBaseBuffer& stream)
{
    TObject::SaveState(stream);
    SaveMoverState(stream);
}

void TMoverObject::LoadState(TBaseBuffer& stream)
{
    TObject::LoadState(stream);
    LoadMoverState(stream);
    // If a running glide was restored, StepToNext returns at once and the mover's restored state
    // carries it on; otherwise an active object begins its next step.
    if (mActive)
        StepToNext();
}

// ---- TFinderMoverObject ----

void TFinderMoverObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TMoverObject::LoadFromXml(element, prefix);
    mTextX = XmlGetInt(element, "textx", 0);
    mTextY = XmlGetInt(element, "texty", 0);
    mCount = XmlGetInt(element, "count", 0);
    mCurCount = XmlGetInt(element, "curcount", 0);
    mMoveWhenComplete = XmlGetBool(element, "movewhencomplete", true);
    mAwayTime = XmlGetFloat(element, "awaytime", 1.0f);
    // This is set after the base load, so clicks never step a finder; only activation does.
    mStepOnClick = false;
}

bool TFinderMoverObject::Update(float dt)
{
    TMoverObject::Update(dt);
    // Only the first child is placed, and only when it is a text object; ShowCounter instead takes
    // the first text child anywhere in the list.
    if (!mChildren.empty())
        if (auto* text = dynamic_cast<TTextObject*>(mChildren.front()))
            PlaceCounter(*text);
    return false;
}

void TFinderMoverObject::PlaceCounter(TTextObject& text)
{
    text.SetPosition(GetX() + float(mTextX), GetY() + float(mTextY), true);
}

void TFinderMoverObject::ShowCounter()
{
    mCounterText = nullptr;
    for (TObject* child : mChildren)
        if ((mCounterText = dynamic_cast<TTextObject*>(child)))
            break;
    if (!mCounterText)
        return;
    // A curcount of 2 with a count of 5 shows "2/5".
    mCounterText->SetText(StringFormat("%d/%d", mCurCount, mCount));
    PlaceCounter(*mCounterText);
}

void TFinderMoverObject::OnFirstShow()
{
    TMoverObject::OnFirstShow();
    ShowCounter();
}

void TFinderMoverObject::SaveState(TBaseBuffer& stream)
{
    // Only the base state and the found count are written, without the mover's path state;
    // LoadState reads the same two parts in this order.
    TObject::SaveState(stream);
    stream.WriteInt32(mCurCount);
}

void TFinderMoverObject::LoadState(TBaseBuffer& stream)
{
    TObject::LoadState(stream);
    mCurCount = stream.ReadInt32();
    ShowCounter();
}

// ---- TTargetObject ----

void TTargetObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TMoverObject::LoadFromXml(element, prefix);
    mTargetRadius = XmlGetInt(element, "targetradius", 25);
    mMaxRadius = XmlGetInt(element, "maxradius", 45);
    const int x = TruncToInt(GetX()), y = TruncToInt(GetY()), r = mMaxRadius;
    // Replaces the loaded path with a cross: centre, right, centre, left, centre, down, centre,
    // up. At (100, 200) with maxradius 45, the outer points are (145, 200), (55, 200), (100, 245)
    // and (100, 155).
    mPoints = {{x, y}, {AddClamped(x, r), y}, {x, y}, {AddClamped(x, -int64_t(r)), y},
               {x, y}, {x, AddClamped(y, r)}, {x, y}, {x, AddClamped(y, -int64_t(r))}};
    mPointCount = 8;
    const float time = XmlGetFloat(element, "time", 0.0f);
    // Every step takes the same time; the default time of 0 turns each step into a jump.
    mTimes.assign(8, std::isfinite(time) ? time : 0.0f);
}

bool TTargetObject::IsComplete() const
{
    const double dx = double(TruncToInt(GetX())) - mStartX;
    const double dy = double(TruncToInt(GetY())) - mStartY;
    // The distance is measured from the truncated position to the start: at (120, 215) with a
    // start at (100, 200) it is 25, which counts as complete at radius 25.
    const bool complete = double(mTargetRadius) >= std::sqrt(dx * dx + dy * dy);
    const_cast<TTargetObject*>(this)->mComplete = complete; // kept in the saved state
    return complete;
}
