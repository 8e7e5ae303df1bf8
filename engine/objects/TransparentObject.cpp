/*
 * Routes mouse events from a transparent container to its children, newest first. Each handler
 * first checks visibility, then, except for drag, runs the base handler, then offers the event to
 * the children until one accepts it. Drags go only to the children.
 */
#include "engine/objects/TransparentObject.h"

namespace {

// Offers an event to the children from the last (drawn on top) to the first;
// true at the first that takes it.
template <typename Offer>
bool OfferToChildren(TObject& object, Offer offer)
{
    // Walks in reverse so the child drawn on top gets the first chance.
    for (auto it = object.mChildren.rbegin(); it != object.mChildren.rend(); ++it)
        if (offer(**it))
            return true;
    return false;
}

} // namespace

bool TTransparentObject::OnMouseDown(TMouseEvent& event)
{
    if (!IsVisible())
        return false;
    // The base handler always runs first, even when a child takes the event afterwards.
    const bool own = TObject::OnMouseDown(event);
    return OfferToChildren(*this, [&](TObject& c) { return c.OnMouseDown(event); }) || own;
}

bool TTransparentObject::OnMouseMove(TMouseEvent& event, bool& handled)
{
    if (!IsVisible())
        return false;
    const bool own = TObject::OnMouseMove(event, handled);
    return OfferToChildren(*this, [&](TObject& c) { return c.OnMouseMove(event, handled); }) || own;
}

bool TTransparentObject::OnMouseUp(TMouseEvent& event)
{
    if (!IsVisible())
        return false;
    const bool own = TObject::OnMouseUp(event);
    return OfferToChildren(*this, [&](TObject& c) { return c.OnMouseUp(event); }) || own;
}

bool TTransparentObject::OnMouseDrag(TMouseEvent& event)
{
    if (!IsVisible())
        return false;
    // The container's own drag handler is never called; only children can take a drag.
    return OfferToChildren(*this, [&](TObject& c) { return c.OnMouseDrag(event); });
}
