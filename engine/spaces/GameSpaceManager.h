#pragma once
// TGameSpaceManager, a hosting game's list of its spaces and the one being
// played. Rooms consult it for linked rooms (hints, map markers, mini-game
// tool lists); no host installs one in this program, so every lookup finds
// nothing.
#include <string>
#include <vector>

#include "engine/core/ProcessState.h"

class TGameSpace;
class TRoom;

class TGameSpaceManager {
public:
    virtual ~TGameSpaceManager() = default;
    // The current space for an empty name, else the first space of that exact
    // name, else null.
    virtual TGameSpace* FindSpace(const std::string& name) const;

    std::vector<TGameSpace*> mSpaces; // not owned, in order
    TGameSpace* mCurrent = nullptr; // not owned
};

extern TProcessValue<TGameSpaceManager*> GameSpaceManager; // not owned; never set here

// The manager's space of that name when it is a room; null without a manager.
TRoom* FindRoomSpace(const std::string& name);
