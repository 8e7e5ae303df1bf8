/*
 * Implements the render viewport helpers and the behaviour rooms share. The viewport functions
 * write the draw offset into TRendererInfo and set the SDL renderer's viewport origin and scale;
 * TViewportScope saves both first and restores them when it is destroyed. TBaseRoom updates its
 * objects itself, routing ghost and infrared objects through the catcher check, draws layer 0
 * inside the clip, and turns a completed find list into handler calls and posted commands.
 * PlaceCatcherShape reports no catcher here, so unless a subclass overrides it, ghosts are not
 * drawn and neither ghosts nor infrared objects are updated.
 */
#include "engine/spaces/BaseRoom.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Buffer.h"
#include "engine/core/Display.h"
#include "engine/core/Logger.h"
#include "engine/core/RendererInfo.h"
#include "engine/graphics/Cursors.h"
#include "engine/scene/GameSpaceCommands.h"
#include "engine/scene/Tool.h"
#include "engine/spaces/CatcherMasked.h"

TProcessValue<bool> ShowActiveZones(false);

namespace {

// Gives null for an empty container; OnListCompleted acts only on the first group of each kind.
template <typename Groups>
const typename Groups::value_type* FirstGroup(const Groups& groups)
{
    return groups.empty() ? nullptr : &groups.front();
}

} // namespace

// ---- viewport ----

void SetViewportTransform(float x, float y, float sx, float sy)
{
    TRendererInfo* info = TRendererInfo::Get();
    if (!info || !info->mRenderer)
        return;
    // Offsets are truncated to whole pixels, and the current viewport keeps its width and height;
    // only its origin moves.
    info->mDrawOffsetX = int(x);
    info->mDrawOffsetY = int(y);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(info->mRenderer, &viewport);
    viewport.x = info->mDrawOffsetX;
    viewport.y = info->mDrawOffsetY;
    SDL_RenderSetViewport(info->mRenderer, &viewport);
    // The zoom multiplies the display's base scale, so sx = sy = 1 gives the plain display scale.
    SDL_RenderSetScale(info->mRenderer, Display().scaleX * sx, Display().scaleY * sy);
}

void ResetViewportTransform()
{
    TRendererInfo* info = TRendererInfo::Get();
    if (!info || !info->mRenderer)
        return;
    SDL_RenderSetScale(info->mRenderer, Display().scaleX, Display().scaleY);
    info->mDrawOffsetX = 0;
    info->mDrawOffsetY = 0;
    SDL_Rect viewport{};
    SDL_RenderGetViewport(info->mRenderer, &viewport);
    viewport.x = 0;
    viewport.y = 0;
    SDL_RenderSetViewport(info->mRenderer, &viewport);
}

TViewportScope::TViewportScope(float x, float y, float sx, float sy)
{
    TRendererInfo* info = TRendererInfo::Get();
    // Without a renderer nothing is saved and mValid stays false, so the destructor restores
    // nothing.
    if (info && info->mRenderer) {
        SDL_Rect viewport{};
        SDL_RenderGetViewport(info->mRenderer, &viewport);
        mViewport[0] = viewport.x, mViewport[1] = viewport.y, mViewport[2] = viewport.w, mViewport[3] = viewport.h;
        SDL_RenderGetScale(info->mRenderer, &mScaleX, &mScaleY);
        mOriginX = info->mDrawOffsetX;
        mOriginY = info->mDrawOffsetY;
        mValid = true;
    }
    SetViewportTransform(x, y, sx, sy);
}

TViewportScope::~TViewportScope()
{
    TRendererInfo* info = TRendererInfo::Get();
    if (!mValid || !info || !info->mRenderer)
        return;
    // The scale first: SDL keeps the viewport in logical units of the scale
    // it is set under.
    SDL_RenderSetScale(info->mRenderer, mScaleX, mScaleY);
    const SDL_Rect viewport{mViewport[0], mViewport[1], mViewport[2], mViewport[3]};
    SDL_RenderSetViewport(info->mRenderer, &viewport);
    info->mDrawOffsetX = mOriginX;
    info->mDrawOffsetY = mOriginY;
}

// ---- the base room ----

TBaseRoom::TBaseRoom()
{
    mNavigation = false;
    mParentSpace = nullptr;
    mToolInHand = nullptr;
    // The room updates its objects itself.
    mUpdateObjects = false;
    // Virtual calls in a constructor or destructor reach no subclass override, so these run
    // TBaseRoom's own Clear.
    TBaseRoom::Clear(true);
    ClearObjects(true);
}

TBaseRoom::~TBaseRoom()
{
    TBaseRoom::Clear(true);
    ClearObjects(true);
    // The room owns its find lists; mCurrentList only points into them, so it is nulled once they
    // are freed.
    for (ItemsList* list : mLists)
        delete list;
    mLists.clear();
    mCurrentList = nullptr;
    mEffects.Clear();
}

void TBaseRoom::Clear(bool destroy)
{
    TGameSpace::Clear(destroy);
    ClearObjects(destroy);
}

void TBaseRoom::LoadObjects(TBaseBuffer& buffer)
{
    TGameSpace::LoadObjects(buffer);
    // The hint string follows the base space's data, so the reads here must match the writes in
    // SaveObjects.
    mHintOnShow = buffer.ReadString();
}

void TBaseRoom::SaveObjects(TBaseBuffer& buffer)
{
    TGameSpace::SaveObjects(buffer);
    buffer.WriteString(mHintOnShow);
}

void TBaseRoom::Show()
{
    TGameSpace::Show();
    // Each showing starts with an empty hand and the default cursor.
    mToolInHand = nullptr;
    if (TGameCursors* cursors = TGameCursors::Existing())
        cursors->SelectDefault();
    // An effect running under that name is taken out and deleted, so it does not carry into the
    // new showing.
    if (DrawObject* effect = mEffects.FindByName("909090")) {
        mEffects.Remove(effect);
        delete effect;
    }
}

void TBaseRoom::Hide()
{
    if (mShowCount == 1) {
        // No hidden-object profile exists here, so the play time is empty.
        TLogger::Log("==============  %s First Hide : %s =======================", mName.c_str(), "");
    }
    mTooltip.clear();
    TGameSpace::Hide();
}

bool TBaseRoom::OnMouseWheel(TMouseEvent& event)
{
    // Objects are asked from last to first, so the one drawn on top gets the event first, and the
    // first that takes it ends the search; the wheel event goes to OnMouseDrag.
    for (auto it = mObjects.rbegin(); it != mObjects.rend(); ++it)
        if ((*it)->OnMouseDrag(event))
            return true;
    return false;
}

void TBaseRoom::MoveObjectsBy(int dx, int dy)
{
    for (TObject* object : mObjects)
        object->MoveBy(dx, dy);
}

void TBaseRoom::MarkObjects(bool flag)
{
    // The active-zone mark is only shown with ShowActiveZones, which nothing
    // sets here; the objects keep no mark of their own yet.
    (void)flag;
}

bool TBaseRoom::PlaceCatcherShape(TCatcherShape& out) const
{
    (void)out;
    // The catcher's place on screen is its inventory slot; without a hosting
    // inventory it has none, so nothing is uncovered.
    return false;
}

namespace {

bool Overlaps(const TCatcherShape& shape, const TObject& object)
{
    // Each test is strict, so rectangles that only touch do not overlap: a shape at x 0 with width
    // 10 and an object at x 10 give false.
    const float x = object.GetX(), y = object.GetY();
    return !(x >= shape.mX + shape.mW) && !(y >= shape.mY + shape.mH) && !(shape.mX >= x + float(object.GetWidth())) &&
        !(shape.mY >= y + float(object.GetHeight()));
}

} // namespace

bool TBaseRoom::CatcherCovers(TObject* object) const
{
    TCatcherShape shape;
    return object && PlaceCatcherShape(shape) && Overlaps(shape, *object);
}

void TBaseRoom::UpdateSeenThroughCatcher(TObject* object, float dt)
{
    TCatcherShape shape;
    const bool covers = PlaceCatcherShape(shape) && Overlaps(shape, *object);
    // The object's offset from the shape's corner, truncated to whole units, lines up the mask
    // texture.
    const int offsetX = int(object->GetX() - shape.mX);
    const int offsetY = int(object->GetY() - shape.mY);
    if (auto* masked = dynamic_cast<TCatcherMasked*>(object)) {
        // An uncovered masked object loses its mask and is not updated.
        if (!covers) {
            masked->ClearToolMask();
            return;
        }
        // The cover rectangle is the intersection of shape and object: a shape (0, 0, 100, 100)
        // and a 40 by 40 object at (80, 50) give (80, 50, 20, 40).
        const float left = std::max(shape.mX, object->GetX());
        const float top = std::max(shape.mY, object->GetY());
        const float w = std::min(shape.mX + shape.mW, object->GetX() + float(object->GetWidth())) - left;
        const float h = std::min(shape.mY + shape.mH, object->GetY() + float(object->GetHeight())) - top;
        if (w < 0.0f || h < 0.0f)
            masked->SetCoverRect(0.0f, 0.0f, 0.0f, 0.0f);
        else
            masked->SetCoverRect(left, top, w, h);
        masked->SetToolMask(offsetX, offsetY, shape.mTexture);
    } else if (!covers) {
        return;
    }
    object->Update(dt);
}

bool TBaseRoom::Update(float dt)
{
    TGameSpace::Update(dt);
    for (TObject* object : mObjects) {
        const int kind = object->GetKind();
        if (kind == kObjectKindGhost || kind == kObjectKindInfrared) {
            UpdateSeenThroughCatcher(object, dt);
            continue;
        }
        object->Update(dt);
    }
    // The current list is looked up again each frame and updated only while it still shows items.
    if (ItemsList* list = GetCurrentList(); list && !list->mShown.empty())
        list->Update(dt);
    mEffects.Update(dt);
    return false;
}

void TBaseRoom::Draw()
{
    const bool clip = BeginClip();
    for (TObject* object : mObjects) {
        if (object->mDrawZ != 0)
            continue;
        // Ghosts are drawn only under the catcher; infrared objects have no such check here and
        // are drawn as usual.
        if (object->GetKind() == kObjectKindGhost && !CatcherCovers(object))
            continue;
        object->Draw();
    }
    if (clip)
        EndClip();
    // The hint effects and the running effects are drawn over the objects and outside the clip.
    if (mHintEffect)
        mHintEffect->Draw();
    if (mHintEffect2)
        mHintEffect2->Draw();
    mEffects.Draw();
}

void TBaseRoom::PostCommand(const std::string& name, int delayMs, TObject* object)
{
    TGameCommand command(name, delayMs, "");
    command.mObject = object;
    PostGameCommand(command, false);
}

void TBaseRoom::PostCommandRecord(const TFlagEntry& flag, TObject* object)
{
    TGameCommand command(flag);
    command.mObject = object;
    PostGameCommand(command, false);
}

void TBaseRoom::OnListCompleted(ItemsList* list)
{
    if (!list)
        return;
    // Handlers run in a fixed order: unlock, lock, visible, hide, activate, deactivate, then both
    // task groups, then flags and profile states.
    if (auto g = FirstGroup(list->mUnlock))
        OnUnlock(*g);
    if (auto g = FirstGroup(list->mLock))
        OnLock(*g);
    if (auto g = FirstGroup(list->mVisible))
        OnVisible(*g);
    if (auto g = FirstGroup(list->mHide))
        OnHide(*g);
    if (auto g = FirstGroup(list->mActivate))
        OnActivate(*g);
    if (auto g = FirstGroup(list->mDeactivate))
        OnDeactivate(*g);
    if (auto g = FirstGroup(list->mTasks))
        OnTasks(*g, nullptr);
    if (auto g = FirstGroup(list->mTasksR))
        OnTasksR(*g, nullptr);
    // Flags whose name appears in SuppressedCommandNames are not posted.
    if (auto g = FirstGroup(list->mFlags))
        for (const TFlagEntry& entry : *g)
            if (std::find(SuppressedCommandNames.begin(), SuppressedCommandNames.end(), entry.mName) ==
                SuppressedCommandNames.end())
                PostCommandRecord(entry, nullptr);
    ApplyProfileStates(0, list->mStates);
}

ItemsList* TBaseRoom::GetCurrentList()
{
    // An index outside mLists, including -1, yields null; mCurrentList is reassigned on every
    // call.
    mCurrentList = (mCurrentListIndex != -1 && mCurrentListIndex >= 0 && size_t(mCurrentListIndex) < mLists.size())
                       ? mLists[size_t(mCurrentListIndex)]
                       : nullptr;
    return mCurrentList;
}
