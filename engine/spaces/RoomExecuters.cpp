/*
 * Implements the named executers that the scene calls when an object is clicked or has a tool
 * applied to it. The find-list executers get the object's room through its owner pointer and look
 * the object up among the shown items of the room's current list. TakeFound then uses up the
 * object's clicks, hides it, drops a hint marker that points at it and tells the room's space
 * listener. The tool executers hand out the object's give-tools at its click or tool-click
 * counter. Every handler returns true except the tool-tool pair, which return what GiveTool
 * returns.
 */
#include "engine/spaces/RoomExecuters.h"

#include <algorithm>

#include "engine/audio/SoundManager.h"
#include "engine/scene/ExecuterRegistry.h"
#include "engine/scene/Object.h"
#include "engine/spaces/GameSpaceListener.h"
#include "engine/spaces/ItemsList.h"
#include "engine/spaces/Room.h"

// ---- the named executers ----

namespace {

TRoom* RoomOf(TObject* object)
{
    // Gives null for a null object or for an owner that is not a TRoom; every executer then leaves
    // the object untouched.
    return object ? dynamic_cast<TRoom*>(object->mOwner) : nullptr;
}

// The shown item of the list that stands for the object.
TListItem* ShownItemOf(ItemsList* list, const TObject* object)
{
    // Only shown items count, and an item may stand for several objects; the first item that holds
    // the object wins.
    for (TListItem* item : list->mShown)
        if (std::find(item->mObjects.begin(), item->mObjects.end(), object) != item->mObjects.end())
            return item;
    return nullptr;
}

// Uses up the object's clicks; true once its counter is at its limit.
bool UseUpClicks(TObject* object)
{
    // The limit is checked only after ExhaustClicks has run, so the check sees the counter as the
    // click left it.
    object->ExhaustClicks();
    return object->IsClickLimitReached();
}

// Drops the room's second hint effect when it marks the object.
void RemoveHintOf(TRoom* room, TObject* object)
{
    // While no HintEffectMarks is installed, the marker is always kept.
    if (room->mHintEffect2 && HintEffectMarks && HintEffectMarks(room->mHintEffect2, object)) {
        delete room->mHintEffect2;
        room->mHintEffect2 = nullptr;
    }
}

// Steps 3 to 8 of a find: the object is taken off the scene.
void TakeFound(TObject* object, TRoom* room, bool withSound, bool interaction)
{
    // A locked object, or one still short of its click limit, stays visible, plays no sound and is
    // not reported.
    if (object->IsLocked() || !UseUpClicks(object))
        return;
    if (withSound)
        if (TSoundManager* sounds = TSoundManager::Instance())
            sounds->Play("ho_item_found");
    object->SetVisible(false);
    RemoveHintOf(room, object);
    if (TGameSpaceListener* listener = room->mSpaceListener) {
        // The same removal is reported as an interaction or as a find, depending on which executer
        // called.
        if (interaction)
            listener->OnInteraction(object, room);
        else
            listener->OnXoFound(object, room);
    }
}

} // namespace

// Starts null.
bool (*HintEffectMarks)(DrawObject* effect, TObject* object) = nullptr;

bool TXOExecuter::OnClick(TObject* object, TMouseEvent& event)
{
    (void)event;
    TRoom* room = RoomOf(object);
    ItemsList* list = room ? room->GetCurrentList() : nullptr;
    if (!list)
        return true;
    TListItem* item = ShownItemOf(list, object);
    // An object on no shown item, or on an item that is not foundable, only counts as a miss.
    if (!item || !item->mFoundable) {
        if (room->mSpaceListener)
            room->mSpaceListener->OnXoMiss(object, room);
        return true;
    }
    TakeFound(object, room, true, false);
    return true;
}

bool TXOMissExecuter::OnClick(TObject* object, TMouseEvent& event)
{
    (void)event;
    if (TRoom* room = RoomOf(object); room && room->mSpaceListener)
        room->mSpaceListener->OnXoMiss(object, room);
    return true;
}

bool TXODoubleScoresExecuter::OnClick(TObject* object, TMouseEvent& event)
{
    (void)event;
    // There is no list lookup and no sound here, so the object is found whether or not the current
    // list shows it.
    if (TRoom* room = RoomOf(object))
        TakeFound(object, room, false, false);
    return true;
}

bool TIteractionExecuter::OnClick(TObject* object, TMouseEvent& event)
{
    (void)event;
    TRoom* room = RoomOf(object);
    ItemsList* list = room ? room->GetCurrentList() : nullptr;
    // The object must be on a shown item, but unlike TXOExecuter the item's foundable flag is not
    // checked.
    if (!list || !ShownItemOf(list, object))
        return true;
    TakeFound(object, room, false, true);
    return true;
}

bool TGiveTool::OnClick(TObject* object, TMouseEvent& event)
{
    (void)event;
    // The object is hidden only when all three hold: GiveTool succeeded, the click limit is
    // reached and hide-after-take is set.
    if (object->GiveTool(object->mClickCount, object->mGiveTools) && object->IsClickLimitReached() &&
        object->mHideAfterTakeTool)
        object->mVisible = false;
    return true;
}

bool TGiveToolAfterTool::OnToolApplied(TObject* object, TMouseEvent& event)
{
    (void)event;
    // Clamps the counter to the last freeze-tool click; e.g. with 3 freeze clicks, a counter of 5
    // becomes 2.
    if (object->mToolClickCount > object->mFreezeToolClicks - 1)
        object->mToolClickCount = object->mFreezeToolClicks - 1;
    object->GiveTool(object->mToolClickCount, object->mGiveTools);
    // Hiding here does not depend on what GiveTool returned.
    if (object->mHideAfterTakeTool)
        object->mVisible = false;
    return true;
}

bool TToolToolExecuter::OnClick(TObject* object, TMouseEvent& event)
{
    (void)event;
    return object->GiveTool(object->mClickCount, object->mGiveTools);
}

bool TToolToolExecuter::OnToolApplied(TObject* object, TMouseEvent& event)
{
    (void)event;
    return object->GiveTool(object->mToolClickCount, object->mGiveTools);
}

void RegisterExecuters()
{
    // These names are the keys that objects use to pick their executer; "hint" comes from
    // elsewhere.
    KeepExecuter("xo", new TXOExecuter());
    KeepExecuter("xomiss", new TXOMissExecuter());
    KeepExecuter("xodouble", new TXODoubleScoresExecuter());
    KeepExecuter("tool", new TGiveTool());
    KeepExecuter("toolaftertool", new TGiveToolAfterTool());
    KeepExecuter("tooltool", new TToolToolExecuter());
    KeepExecuter("hint", new THintExecuter());
    KeepExecuter("iteraction", new TIteractionExecuter());
}
