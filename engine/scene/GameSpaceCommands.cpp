/*
 * Routes game commands between posters, a queue and an optional handler. PostGameCommand appends a
 * command with a nonzero delay to GameCommandQueue and hands a zero-delay one straight to
 * GameCommandHandler, dropping it when no handler is installed. Unforced posts first check
 * SuppressedCommandNames and the queue.
 */
#include "engine/scene/GameSpaceCommands.h"

#include <algorithm>

#include "engine/core/Clock.h"

TProcessValue<TGameCommandHandler*> GameCommandHandler(nullptr);
std::vector<TGameCommand> GameCommandQueue;
std::vector<std::string> SuppressedCommandNames;

TGameCommand::TGameCommand(const std::string& name, int delayMs, const std::string& param)
    : mName(name), mCreatedAt(TClock::Now()), mDelay(delayMs)
{
    mParams[0] = param;
}

TGameCommand::TGameCommand(const TFlagEntry& flag) : TGameCommand(flag.mName, flag.mDelay, flag.mParam) {}

bool IsGameCommandQueued(const std::string& name)
{
    return std::any_of(GameCommandQueue.begin(), GameCommandQueue.end(),
                       [&](const TGameCommand& c) { return c.mName == name; });
}

void PostGameCommand(TGameCommand command, bool force)
{
    // With force set, a suppressed name or one already queued still goes through, so the queue can
    // hold the same name twice.
    if (!force) {
        if (std::find(SuppressedCommandNames.begin(), SuppressedCommandNames.end(), command.mName) !=
            SuppressedCommandNames.end())
            return;
        if (IsGameCommandQueued(command.mName))
            return;
    }
    // Any nonzero delay, a negative one included, puts the command in the queue.
    if (command.mDelay != 0)
        GameCommandQueue.push_back(command);
    else if (GameCommandHandler)
        GameCommandHandler->Execute(command.mName, command);
}

void ClearGameCommands()
{
    // Swapping with empty vectors frees their storage as well as emptying them.
    std::vector<TGameCommand>().swap(GameCommandQueue);
    std::vector<std::string>().swap(SuppressedCommandNames);
}
