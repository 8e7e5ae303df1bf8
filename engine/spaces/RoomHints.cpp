// The room's hints: which objects can be pointed at now, the markers put on
// them, the back arrow when nothing is left, and whether the rooms a hint
// leads into still hold one.
#include <algorithm>
#include <utility>

#include "engine/core/Random.h"
#include "engine/scene/EffectHint.h"
#include "engine/spaces/EffectBackHint.h"
#include "engine/spaces/GameSpaceManager.h"
#include "engine/spaces/HostPanels.h"
#include "engine/spaces/Pocket.h"

namespace {

constexpr float kBackHintSeconds = 6.0f;

void DeleteEffect(DrawObject*& effect)
{
    delete effect;
    effect = nullptr;
}

// Every order equally likely, driven by the engine's rand().
void RandomShuffle(std::vector<TObject*>& items)
{
    for (size_t i = 1; i < items.size(); ++i)
        std::swap(items[i], items[size_t(EngineRand()) % (i + 1)]);
}

int HintPointX(const TObject* object)
{
    return object->GetCenterX() + object->mHotPointX;
}

int HintPointY(const TObject* object)
{
    return object->GetCenterY() + object->mHotPointY;
}

} // namespace

std::vector<TObject*> TRoom::CollectHintCandidates()
{
    std::vector<TObject*> candidates;
    NotifyObjects(candidates);
    return candidates;
}

bool TRoom::Hint()
{
    mHintUsed = true;
    if (mOpenPocket)
        return mOpenPocket->Hint();
    std::vector<TObject*> candidates = CollectHintCandidates();
    if (candidates.empty()) {
        if (mCanShowBackHint)
            ShowBackHint();
        mHintActive = false;
        return mCanShowBackHint;
    }
    DeleteEffect(mHintEffect);
    DeleteEffect(mHintEffect2);
    DeleteEffect(mOverlayEffect);
    RandomShuffle(candidates);
    const size_t pick = size_t(EngineRand()) % candidates.size();
    TObject* candidate = candidates[pick];

    std::vector<TObject*> targets;
    FindToolTargets(candidates, targets);
    const int originX = int(GetX()), originY = int(GetY());
    if (TObject* target = pick < targets.size() ? targets[pick] : nullptr) {
        mHintTargetX = HintPointX(target) + originX;
        mHintTargetY = HintPointY(target) + originY;
        mHintEffect2 = new EffectHint(mHintTargetX, mHintTargetY, target);
    } else if (InventoryPanel) {
        TInventorySlot* slot = nullptr;
        int fits = -1;
        if (InventoryPanel->FindHintToolTarget(candidates, slot, fits) && slot)
            mOverlayEffect = new EffectHint(slot->mX + slot->mW / 2, slot->mY + slot->mOffsetY + slot->mH / 2, nullptr);
    }

    mHintX = mHintTargetX = HintPointX(candidate);
    mHintY = mHintTargetY = HintPointY(candidate);
    mHintEffect = new EffectHint(mHintX + originX, mHintY + originY, candidate);
    mHintX += originX, mHintTargetX += originX;
    mHintY += originY, mHintTargetY += originY;
    PlaySound("hint");

    // A hint into a room that still has hints of its own is not this
    // room's to give.
    if (!candidate->mRoom.empty()) {
        TRoom* room = FindRoomSpace(candidate->mRoom);
        mHintActive = !(room && room->HasHintCandidates());
    } else {
        mHintActive = true;
    }
    return true;
}

void TRoom::ShowBackHint()
{
    DeleteEffect(mHintEffect);
    DeleteEffect(mHintEffect2);
    int x = mBackHintX, y = mBackHintY;
    if (x == 0 && y == 0) {
        // The arrow then stands where the inventory panel says; without a
        // panel there is no arrow to point at.
        if (!InventoryPanel)
            return;
        InventoryPanel->GetBackHintPoint(x, y);
    }
    mHintEffect = new TEffectBackHint(x, y, "textures/gui/backarrow", kBackHintSeconds);
    PlaySound("hint");
}

bool TRoom::HasHintCandidates()
{
    // A search that comes back into this room finds nothing more here.
    if (mHintSearchRunning)
        return false;
    mHintSearchRunning = true;
    const bool found = !CollectHintCandidates().empty();
    mHintSearchRunning = false;
    return found;
}

bool TRoom::HasHintInConnectedRooms()
{
    std::vector<TRoom*> asked;
    return HasHintInConnectedRooms(asked);
}

bool TRoom::HasHintInConnectedRooms(std::vector<TRoom*>& asked)
{
    asked.push_back(this);
    std::vector<TRoom*> connected;
    for (const std::string& name : mConnectedRooms)
        if (TRoom* room = FindRoomSpace(name))
            connected.push_back(room);
    const std::vector<TObject*> candidates = CollectHintCandidates();
    if (candidates.empty())
        return false;
    for (const TObject* candidate : candidates) {
        if (candidate->mRoom.empty())
            return true;
        TRoom* room = FindRoomSpace(candidate->mRoom);
        if (!room || !room->HasHintCandidates())
            return true;
    }
    // Every hint leads into a room that has hints: ask the connected rooms,
    // each once, so that rooms listing each other end the search.
    for (TRoom* room : connected)
        if (std::find(asked.begin(), asked.end(), room) == asked.end() && room->HasHintInConnectedRooms(asked))
            return true;
    return false;
}
