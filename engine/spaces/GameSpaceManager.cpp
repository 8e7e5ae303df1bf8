/*
 * Defines the process-wide manager pointer, which starts null, and the name lookups over its
 * spaces.
 */
#include "engine/spaces/GameSpaceManager.h"

#include "engine/spaces/Room.h"

TProcessValue<TGameSpaceManager*> GameSpaceManager(nullptr);

TGameSpace* TGameSpaceManager::FindSpace(const std::string& name) const
{
    if (name.empty())
        return mCurrent;
    for (TGameSpace* space : mSpaces)
        if (space && space->mSpaceName == name)
            return space;
    return nullptr;
}

TRoom* FindRoomSpace(const std::string& name)
{
    // dynamic_cast yields null when the space found is not a room.
    return GameSpaceManager ? dynamic_cast<TRoom*>(GameSpaceManager->FindSpace(name)) : nullptr;
}
