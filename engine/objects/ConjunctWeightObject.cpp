/*
 * Drives a puzzle of weights that slide between points on their own rails. A click on a resting
 * weight steps it once, and each weight resolved from its "objs" names at show time also steps
 * once. Those linked weights do not pass the step on to their own links. The mover animates each
 * step, and the weight ignores the pointer while it slides. The parent gathers its weight children
 * once loaded, and at every update checks whether all of them stand at the correct index before
 * firing event 0 and locking.
 */
#include "engine/objects/ConjunctWeightObject.h"

#include "engine/core/Xml.h"
#include "engine/objects/PieceSupport.h"
#include "engine/spaces/GameSpace.h"

// ---- weight ----

bool TConjunctWeightObject::CanStep() const
{
    // At least two points are needed so that a turn at either end has a point to go to; an index
    // outside the rail, say a "cpos" past the end, means the weight never steps.
    return mRail.size() >= 2 && mCurrent >= 0 && size_t(mCurrent) < mRail.size();
}

void TConjunctWeightObject::Step()
{
    if (IsMoving() || !CanStep())
        return;
    const int last = int(mRail.size()) - 1;
    const TIntPoint from = mRail[size_t(mCurrent)];
    // Back and forth: on a rail of points 0, 1, 2, a weight moving forward at 2 finds 3 past the
    // last point, so it goes back to 1 and turns; moving backward at 0, it goes to 1 and turns
    // forward.
    if (mForward) {
        if (mCurrent + 1 > last) {
            mCurrent -= 1;
            mForward = false;
        } else {
            mCurrent += 1;
        }
    } else if (mCurrent == 0) {
        mCurrent = 1;
        mForward = true;
    } else {
        mCurrent -= 1;
    }
    const TIntPoint to = mRail[size_t(mCurrent)];
    // mCurrent already holds the target while the mover runs, so the parent may see the solution
    // before the slide ends.
    mMover.Start(from.x, from.y, to.x, to.y, mMoveTime);
}

void TConjunctWeightObject::StepLinked()
{
    for (TConjunctWeightObject* weight : mLinked)
        if (!weight->IsMoving())
            weight->Step();
}

bool TConjunctWeightObject::OnMouseDown(TMouseEvent& event)
{
    // Read before the base call, so that a click landing while the weight slides starts no second
    // step.
    const bool moving = IsMoving();
    const bool taken = TObject::OnMouseDown(event);
    if (taken && !moving) {
        Step();
        StepLinked();
    }
    return taken;
}

bool TConjunctWeightObject::Update(float dt)
{
    const bool finished = TObject::Update(dt);
    if (IsMoving()) {
        mMover.Update(dt);
        SetPosition(mMover.mX, mMover.mY, true);
    }
    return finished;
}

bool TConjunctWeightObject::HitTest(int x, int y)
{
    return TObject::HitTest(x, y) && !IsMoving();
}

void TConjunctWeightObject::LoadResources()
{
    TObject::LoadResources();
    if (mCurrent >= 0 && size_t(mCurrent) < mRail.size())
        SetPosition(float(mRail[size_t(mCurrent)].x), float(mRail[size_t(mCurrent)].y), true);
}

void TConjunctWeightObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mMoveTime = XmlGetFloat(element, "mov_time", 0.2f);
    mForward = XmlGetBool(element, "inc", true);
    mRail.clear();
    XmlGetPointList(element, "ppos", mRail);
    XmlGetStringList(element, "objs", ',', mLinkedNames);
    mCurrent = XmlGetInt(element, "cpos", 0);
}

void TConjunctWeightObject::OnShow()
{
    mLinked.clear();
    TGameSpace* space = RootSpaceOf(*this);
    if (!space)
        return;
    for (const std::string& name : mLinkedNames)
        if (auto* weight = dynamic_cast<TConjunctWeightObject*>(space->FindObject(name)))
            mLinked.push_back(weight);
}

// ---- parent ----

void TConjunctWeightParentObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TTransparentObject::LoadFromXml(element, prefix);
    mCorrectIndex = XmlGetInt(element, "cor_pos", 0);
}

void TConjunctWeightParentObject::OnLoaded()
{
    mWeights.clear();
    for (TObject* child : mChildren)
        if (auto* weight = dynamic_cast<TConjunctWeightObject*>(child))
            mWeights.push_back(weight);
}

bool TConjunctWeightParentObject::Update(float dt)
{
    const bool finished = TTransparentObject::Update(dt);
    if (IsLocked())
        return finished;
    // With no weight children this check passes at once, so the event fires on the first unlocked
    // update.
    for (const TConjunctWeightObject* weight : mWeights)
        if (weight->mCurrent != mCorrectIndex)
            return finished;
    // Locking itself makes later updates return early, so event 0 runs once.
    RunEventReactions(0);
    Lock();
    for (TConjunctWeightObject* weight : mWeights)
        weight->Lock();
    return finished;
}
