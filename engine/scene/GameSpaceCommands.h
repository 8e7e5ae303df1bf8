#pragma once
// Game commands that spaces and objects post to the hosting game: at once to
// the installed handler, or, with a delay, into a queue the host drains. No
// handler is installed here, so commands without delay are dropped and
// delayed ones wait until the program ends.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/scene/ObjectRecords.h"

class TObject;

struct TGameCommand {
    TGameCommand(const std::string& name, int delayMs, const std::string& param);
    explicit TGameCommand(const TFlagEntry& flag);

    std::string mName;
    int32_t mId = -1;
    std::string mParams[3];
    int32_t mInt1 = 0;
    int32_t mInt2 = 0;
    TObject* mObject = nullptr;
    uint32_t mCreatedAt = 0; // millisecond tick
    int32_t mDelay = 0; // milliseconds; 0 runs at once
    int32_t mInt3 = 0;
};

class TGameCommandHandler {
public:
    virtual ~TGameCommandHandler() = default;
    virtual void Execute(std::string name, TGameCommand command) = 0;
};

extern TProcessValue<TGameCommandHandler*> GameCommandHandler; // not owned; null here
extern std::vector<TGameCommand> GameCommandQueue; // oldest first
extern std::vector<std::string> SuppressedCommandNames;

// Without force a suppressed or already queued name is dropped.
void PostGameCommand(TGameCommand command, bool force);
bool IsGameCommandQueued(const std::string& name);
// Empties the queue and the suppressed names (program exit).
void ClearGameCommands();
