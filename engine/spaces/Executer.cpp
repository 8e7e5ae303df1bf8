/*
 * Supplies the base executer reactions and the named executers that act on a click or tool use on
 * a scene object. The base accepts a mouse-down and any tool and ignores everything else. The
 * find-style executers reach the owning room through the object's owner and match the object
 * against the shown items of the room's current list. They then share TakeFound, which uses up the
 * object's clicks, hides it, drops a hint effect that marks it and reports to the room's space
 * listener. The tool executers hand out the object's tools by click count, and THintExecuter picks
 * an object's hint text.
 */
#include "engine/spaces/Executer.h"

#include <algorithm>
#include <climits>

#include "engine/audio/SoundManager.h"
#include "engine/core/Random.h"
#include "engine/scene/Object.h"
#include "engine/spaces/GameSpaceListener.h"
#include "engine/spaces/ItemsList.h"
#include "engine/spaces/Room.h"
#include "engine/spaces/Tool.h"

bool TExecuter::CanUseTool(TObject* object, const std::string& toolName)
{
    (void)object, (void)toolName;
    return true;
}

bool TExecuter::OnMouseDown(TObject* object, TMouseEvent& event)
{
    (void)object, (void)event;
    return true;
}

bool TExecuter::OnClick(TObject* object, TMouseEvent& event)
{
    (void)object, (void)event;
    return false;
}

bool TExecuter::OnToolApplied(TObject* object, TMouseEvent& event)
{
    (void)object, (void)event;
    return false;
}

bool TExecuter::Check(TObject* object, TMouseEvent& event)
{
    (void)object, (void)event;
    return false;
}

bool TExecuter::OnMouseMove(TObject* object, TMouseEvent& event)
{
    (void)object, (void)event;
    return false;
}

bool TExecuter::OnMouseUp(TObject* object, TMouseEvent& event)
{
    (void)object, (void)event;
    return false;
}

void TExecuter::Update(TObject* object, float dt)
{
    (void)object, (void)dt;
}

// ---- the named executers ----

namespace {

TRoom* RoomOf(TObject* object)
{
    // Null for a null object or for an owner that is not a room; callers then react to nothing and
    // still consume the click.
    return object ? dynamic_cast<TRoom*>(object->mOwner) : nullptr;
}

// The shown item of the list that stands for the object.
TListItem* ShownItemOf(ItemsList* list, const TObject* object)
{
    // Only shown items are searched, so an object whose item is not shown yet gives null, which
    // the XO executer reports as a miss.
    for (TListItem* item : list->mShown)
        if (std::find(item->mObjects.begin(), item->mObjects.end(), object) != item->mObjects.end())
            return item;
    return nullptr;
}

// Uses up the object's clicks; true once its counter is at its limit.
bool UseUpClicks(TObject* object)
{
    object->ExhaustClicks();
    return object->IsClickLimitReached();
}

// Drops the room's second hint effect when it marks the object.
void RemoveHintOf(TRoom* room, TObject* object)
{
    // HintEffectMarks stays null until a host assigns it; while it is null, no hint effect is ever
    // removed here.
    if (room->mHintEffect2 && HintEffectMarks && HintEffectMarks(room->mHintEffect2, object)) {
        delete room->mHintEffect2;
        room->mHintEffect2 = nullptr;
    }
}

// Steps 3 to 8 of a find: the object is taken off the scene.
void TakeFound(TObject* object, TRoom* room, bool withSound, bool interaction)
{
    // A locked object, or one still short of its click limit after ExhaustClicks, is left alone:
    // no sound, it stays visible and the listener hears nothing.
    if (object->IsLocked() || !UseUpClicks(object))
        return;
    if (withSound)
        if (TSoundManager* sounds = TSoundManager::Instance())
            sounds->Play("ho_item_found");
    object->SetVisible(false);
    RemoveHintOf(room, object);
    if (TGameSpaceListener* listener = room->mSpaceListener) {
        // The same take-off ends either as an interaction or as a found XO, depending on the
        // caller.
        if (interaction)
            listener->OnInteraction(object, room);
        else
            listener->OnXoFound(object, room);
    }
}

} // namespace

bool (*HintEffectMarks)(DrawObject* effect, TObject* object) = nullptr;

bool TXOExecuter::OnClick(TObject* object, TMouseEvent& event)
{
    (void)event;
    TRoom* room = RoomOf(object);
    ItemsList* list = room ? room->GetCurrentList() : nullptr;
    // With no room or no current list the click is consumed without any reaction.
    if (!list)
        return true;
    TListItem* item = ShownItemOf(list, object);
    // An object outside the shown items, or in an item that is not foundable, counts as a miss,
    // but the click is still consumed.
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
    // Unlike TXOExecuter, there is no list check and no found sound.
    if (TRoom* room = RoomOf(object))
        TakeFound(object, room, false, false);
    return true;
}

bool TIteractionExecuter::OnClick(TObject* object, TMouseEvent& event)
{
    (void)event;
    TRoom* room = RoomOf(object);
    ItemsList* list = room ? room->GetCurrentList() : nullptr;
    // The object only has to be in a shown item; foundability is not checked.
    if (!list || !ShownItemOf(list, object))
        return true;
    TakeFound(object, room, false, true);
    return true;
}

bool TGiveTool::OnClick(TObject* object, TMouseEvent& event)
{
    (void)event;
    // The object is hidden only when the tool was given, the click limit is reached and the hide
    // flag is set, all three together.
    if (object->GiveTool(object->mClickCount, object->mGiveTools) && object->IsClickLimitReached() &&
        object->mHideAfterTakeTool)
        object->mVisible = false;
    return true;
}

bool TGiveToolAfterTool::OnToolApplied(TObject* object, TMouseEvent& event)
{
    (void)event;
    // The tool click count is clamped below mFreezeToolClicks: with 3 as the limit and a count of
    // 5, GiveTool is called with 2. Hiding then follows from the flag alone, whatever GiveTool
    // returned.
    if (object->mToolClickCount > object->mFreezeToolClicks - 1)
        object->mToolClickCount = object->mFreezeToolClicks - 1;
    object->GiveTool(object->mToolClickCount, object->mGiveTools);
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

void THintExecuter::Hint(std::string& out, TObject* object, TTool* tool)
{
    // Cleared first, so every early return leaves an empty hint.
    out.clear();
    if (!object)
        return;
    // After a wrong tool, the first record that names the tool's active name and has hints
    // supplies a random one; otherwise the object's own wrong-tool reaction is used.
    if (object->mWrongToolTried) {
        for (const TWrongToolHint& record : object->mWrongToolHints)
            if (tool && !record.mHints.empty() && tool->GetActiveName() == record.mTool) {
                out = record.mHints[size_t(EngineRand()) % record.mHints.size()];
                return;
            }
        object->GetWrongToolReaction(out, tool);
        return;
    }
    // Holding a tool without a wrong try gives no hint.
    if (tool)
        return;
    if (object->IsLocked()) {
        if (!object->mHintsLocked.empty())
            out = object->mHintsLocked.front();
        return;
    }
    // Tool hints take priority until a tool has been applied.
    if (!object->mHintsTool.empty() && !object->mToolApplied) {
        out = object->mHintsTool.front();
        return;
    }
    const std::vector<std::string>& hints = object->mHints;
    if (hints.empty()) {
        // An object without hints borrows its parent's hint number 0.
        if (object->mParent)
            object->mParent->GetHintText(out, 0);
        return;
    }
    // The index lives on the object, so the rotation persists between calls. With 3 hints: index 0
    // shows hints[0] and sets 1, then hints[1] and sets 2, then hints[2] and sets 0, which becomes
    // 1. From then on it cycles through hints 1 and 2, and hints[0] is shown only once.
    int& i = object->mHintIndex;
    const int n = int(std::min<size_t>(hints.size(), INT_MAX));
    if (i == 0) {
        out = hints[0];
        i = 1;
    } else if (n == 1) {
        // A single hint repeats; the index keeps counting but stops at INT_MAX.
        out = hints[0];
        if (i < INT_MAX)
            ++i;
    } else {
        // A restored index may be anything a 16-bit field holds: taken modulo
        // the list, never negative, so it always selects an entry.
        const int at = ((i % n) + n) % n;
        out = hints[size_t(at == 0 ? 1 : at)];
        i = (at + 1) % n;
        if (i == 0)
            i = 1;
    }
}
