/*
 * Routes tools dropped on a multi-place object to its child places and tracks when all of them are
 * served. OnMouseDown checks CanUseTool, picks a target with FindToolTarget (or the object itself
 * in group mode), lets it handle the tool and stores IsComplete in mCompleteAll. Once mCompleteAll
 * is true, later mouse-downs are refused and the object runs its own HandleTool once. A click
 * without a tool goes to HandlePlainClick, which advances the click counter and may give a tool,
 * then hide and lock the object. The XML flags read in LoadFromXml steer ordering, hit-testing and
 * group mode, and only mCompleteAll is added to the saved state.
 */
#include "engine/objects/MultyToolObject.h"

#include <algorithm>

#include "engine/core/Logger.h"
#include "engine/core/Xml.h"
#include "engine/objects/ObjectSupport.h"
#include "engine/scene/Tool.h"

namespace {

// Linear search that is true when name appears at least once; an empty list gives false.
bool Lists(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

void TMultyToolObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    // The base reads first, and the three flags are then set on top of it, each false when its
    // attribute is absent.
    TObject::LoadFromXml(element, prefix);
    mKeepOrder = XmlGetBool(element, "keeporder", false);
    mCheckCoords = XmlGetBool(element, "checkcoords", false);
    mGroup = XmlGetBool(element, "group", false);
}

bool TMultyToolObject::IsChildDone(const TObject& child)
{
    // Either condition is enough, so a child that got a tool but does not report itself complete
    // still takes no further tools.
    return child.IsComplete() || child.mToolApplied;
}

bool TMultyToolObject::AcceptsTools() const
{
    // With no children, only the object's own answer counts.
    return TObject::AcceptsTools() ||
        std::any_of(mChildren.begin(), mChildren.end(), [](const TObject* c) { return c->AcceptsTools(); });
}

bool TMultyToolObject::CanUseTool(TTool* tool)
{
    // The object's own tool list is tried first; otherwise children are scanned in order, each
    // judged by the base-class check rather than by its own override.
    if (TObject::CanUseTool(tool))
        return true;
    for (TObject* child : mChildren) {
        const bool passes = child->TObject::CanUseTool(tool);
        // In order: every place still waiting before the one that takes the
        // tool must be the one.
        if (mKeepOrder && child->AcceptsTools() && !IsChildDone(*child) && !passes)
            return false;
        if (passes)
            return true;
    }
    return false;
}

bool TMultyToolObject::IsComplete() const
{
    // Group mode never completes through its children, so mCompleteAll stays false there.
    // Otherwise children that take no tools are ignored, and an object with no such children
    // counts as complete.
    if (mGroup)
        return false;
    return std::all_of(mChildren.begin(), mChildren.end(),
        [](const TObject* c) { return !c->AcceptsTools() || IsChildDone(*c); });
}

TObject* TMultyToolObject::FindToolTarget(const std::string& toolName, int x, int y)
{
    // The first match in child order wins: the child must list toolName, not be done and, with
    // mCheckCoords, contain (x, y).
    for (TObject* child : mChildren)
        if (Lists(child->mAcceptTools, toolName) && !IsChildDone(*child) && (!mCheckCoords || child->HitTest(x, y)))
            return child;
    return nullptr;
}

TFloatRect TMultyToolObject::GetRect() const
{
    // An explicit size wins; otherwise the union of the children's rects is taken with the origin,
    // since the bounds start at 0. Example: children (10,10,5,5) and (20,0,4,4) give (0,0,24,15).
    if (mWidth != 0.0f || mHeight != 0.0f)
        return TObject::GetRect();
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    for (const TObject* child : mChildren) {
        const TFloatRect r = child->GetRect();
        left = std::min(left, r.x);
        top = std::min(top, r.y);
        right = std::max(right, r.x + r.w);
        bottom = std::max(bottom, r.y + r.h);
    }
    return TFloatRect{left, top, right - left, bottom - top};
}

void TMultyToolObject::ResetObject()
{
    mCompleteAll = false;
    mCheckCoords = false;
    mGroup = false;
}

void TMultyToolObject::HandlePlainClick(TMouseEvent& event)
{
    if (!mAcceptTools.empty() && !IsClickLimitReached())
        PlayRootSound(*this, mSoundNeedTool);
    // The counter advances only below mMaxClicks - 1 and is capped at mFreezeClicks - 1, so a
    // capped counter repeats its flags, action and sound. With mFreezeClicks 0 the result is -1
    // and nothing is raised.
    if (mClickCount < mMaxClicks - 1) {
        mClickCount = std::min(mClickCount + 1, mFreezeClicks - 1);
        if (mClickCount >= 0) {
            RaiseFlags(mClickCount, mFlags);
            OnClickAction(mClickCount + 1, event.x, event.y);
            PlayRootSound(*this, mSound);
        }
    }
    RunClickReactions(event.x, event.y);
    // A counter that indexes mGiveTools logs that record. The listener receives it only when its
    // mode is non-zero. The object then hides and locks, and mHideOnClick is skipped.
    if (mClickCount >= 0 && size_t(mClickCount) < mGiveTools.size()) {
        const TToolRecord& record = mGiveTools[size_t(mClickCount)];
        GivenToolRecords().push_back(record);
        std::vector<TToolRecord> collected;
        if (record.mMode != 0)
            collected.push_back(record);
        if (mListener) {
            if (!collected.empty())
                mListener->OnToolsGiven(collected, this, 0.1f);
            mListener->OnObjectClicked(this);
        }
        SetVisible(false);
        Lock();
        return;
    }
    if (mListener)
        mListener->OnObjectClicked(this);
    if (mHideOnClick)
        SetVisible(false);
}

bool TMultyToolObject::OnMouseDown(TMouseEvent& event)
{
    // Mouse-downs outside the object, or after every place is done, are left unhandled.
    if (!IsUnderMouse(event.x, event.y, true) || mCompleteAll)
        return false;
    TTool* tool = event.tool;
    TLogger::LogDebug("Click on multyobject %s tool %s %d", mName.c_str(), tool ? tool->GetActiveName().c_str() : "",
        tool ? int(tool->mUses) : -1);
    if (!tool) {
        HandlePlainClick(event);
    } else if (AcceptsTools()) {
        // An incomplete tool is treated like a wrong one and only sets mWrongToolTried.
        if (CanUseTool(tool) && tool->IsComplete()) {
            const std::string name = tool->GetActiveName();
            TLogger::LogDebug("Apply tool %s", name.c_str());
            TObject* target = mGroup ? this : FindToolTarget(name, event.x, event.y);
            // Nothing happens when no child qualifies or IncrementBounded returns false for the
            // target's tool click limit.
            if (target && IncrementBounded(target->mToolClickCount, target->mMaxClicksTool)) {
                target->HandleTool(event);
                mCompleteAll = IsComplete();
                if (mCompleteAll && IncrementBounded(mToolClickCount, mMaxClicksTool))
                    HandleTool(event);
            }
        } else {
            mWrongToolTried = true;
        }
    }
    // In group mode the children see the same mouse-down from last to first, even after the object
    // handled it, and true is returned regardless.
    if (mGroup)
        OfferLastFirst(*this, [&](TObject& c) { return c.OnMouseDown(event); });
    return true;
}

bool TMultyToolObject::OnMouseMove(TMouseEvent& event, bool& handled)
{
    if (TObject::OnMouseMove(event, handled))
        return true;
    return mGroup && OfferLastFirst(*this, [&](TObject& c) { return c.OnMouseMove(event, handled); });
}

bool TMultyToolObject::OnMouseUp(TMouseEvent& event)
{
    if (TObject::OnMouseUp(event))
        return true;
    return mGroup && OfferLastFirst(*this, [&](TObject& c) { return c.OnMouseUp(event); });
}

bool TMultyToolObject::OnMouseDrag(TMouseEvent& event)
{
    // Outside group mode, drags are never handled here.
    return mGroup && OfferLastFirst(*this, [&](TObject& c) { return c.OnMouseDrag(event); });
}

void TMultyToolObject::SaveState(TBaseBuffer& stream)
{
    TObject::SaveState(stream);
    // Only mCompleteAll follows the base record, and LoadState reads it back in the same place.
    SaveFlag(stream, mCompleteAll);
}

void TMultyToolObject::LoadState(TBaseBuffer& stream)
{
    TObject::LoadState(stream);
    mCompleteAll = LoadFlag(stream);
}
