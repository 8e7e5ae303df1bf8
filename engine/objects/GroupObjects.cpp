/*
 * Passes visibility, activation, locking, hints and cursors from group containers down to their
 * children, and decides how presses and other mouse events reach those children. A group takes
 * presses through the transparent base. An fgroup runs its event, flags and profile states once
 * every child has reached its click limit. A bring_to_top container moves the child that took a
 * press to the end of its child list. A me_group hands every mouse event to every child as well as
 * to itself.
 */
#include "engine/objects/GroupObjects.h"

#include <algorithm>

#include "engine/objects/ObjectSupport.h"

void TGroupObject::SetVisible(bool visible)
{
    // The group's own value is set first, then the same flag is forced onto every child.
    TObject::SetVisible(visible);
    for (TObject* child : mChildren)
        child->SetVisible(visible);
}

void TGroupObject::OnLoaded()
{
    for (TObject* child : mChildren) {
        // Copied once when loading finishes; each child's own hints and cursor are replaced by the
        // group's.
        child->mHints = mHints;
        child->mHintsLocked = mHintsLocked;
        child->mHintsTool = mHintsTool;
        child->mCursor = mCursor;
        // A group that accepts tools but names no cursor gives its children the "tool" cursor.
        if (!mAcceptTools.empty() && mCursor.empty())
            child->mCursor = "tool";
    }
}

void TGroupObject::Activate(int index, int x, int y)
{
    TObject::Activate(index, x, y);
    for (TObject* child : mChildren)
        child->Activate(index, x, y);
}

void TGroupObject::Lock()
{
    LockWithChildren(*this);
}

void TGroupObject::Unlock()
{
    UnlockWithChildren(*this);
}

void TGroupObject::CollectHintTargets(std::vector<TObject*>& out)
{
    // Adds nothing when the group cannot show a hint or has no children.
    if (CanShowHint() && !mChildren.empty())
        out.push_back(mChildren.front());
}

bool TGroupObject::OnMouseDown(TMouseEvent& event)
{
    const bool taken = TTransparentObject::OnMouseDown(event);
    // Once the group has had its last use, its children stop showing the
    // tool cursor.
    if (taken && event.tool && mCursor.empty() && IsClickLimitReached())
        for (TObject* child : mChildren)
            child->mCursor.clear();
    return taken;
}

bool TFoudedGroupObject::OnMouseDown(TMouseEvent& event)
{
    const bool taken = TGroupObject::OnMouseDown(event);
    const bool allDone =
        std::all_of(mChildren.begin(), mChildren.end(), [](const TObject* c) { return c->IsClickLimitReached(); });
    if (allDone) {
        RunEventReactions(0);
        RaiseFlags(0, mEventFlags);
        ApplyProfileStates(0, mEventStates);
    }
    return taken;
}

bool TBringToTopObject::OnMouseDown(TMouseEvent& event)
{
    // The container's own answer is ignored; only a child taking the press counts.
    TObject::OnMouseDown(event);
    TObject* taker = OfferLastFirst(*this, [&](TObject& c) { return c.OnMouseDown(event); });
    if (!taker)
        return false;
    auto it = std::find(mChildren.begin(), mChildren.end(), taker);
    // The taker moves to the end and the others keep their order: children A, B, C with taker B
    // become A, C, B.
    std::rotate(it, it + 1, mChildren.end());
    return true;
}

namespace {

// Every child hears the event, first to last, whatever the others answer.
template <typename Call>
bool TellAll(TObject& object, Call call)
{
    bool any = false;
    for (TObject* child : object.mChildren)
        any = call(*child) || any;
    return any;
}

} // namespace

bool TMouseEventsGroup::OnMouseDown(TMouseEvent& event)
{
    const bool own = TObject::OnMouseDown(event);
    return TellAll(*this, [&](TObject& c) { return c.OnMouseDown(event); }) || own;
}

bool TMouseEventsGroup::OnMouseMove(TMouseEvent& event, bool& handled)
{
    const bool own = TObject::OnMouseMove(event, handled);
    return TellAll(*this, [&](TObject& c) { return c.OnMouseMove(event, handled); }) || own;
}

bool TMouseEventsGroup::OnMouseUp(TMouseEvent& event)
{
    const bool own = TObject::OnMouseUp(event);
    return TellAll(*this, [&](TObject& c) { return c.OnMouseUp(event); }) || own;
}

bool TMouseEventsGroup::OnMouseDrag(TMouseEvent& event)
{
    // Unlike the other three events, a drag does not go to the container's own base handler.
    return TellAll(*this, [&](TObject& c) { return c.OnMouseDrag(event); });
}
