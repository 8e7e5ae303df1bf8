/*
 * Keeps one process-wide clock that reads SDL's ticks, or, after UseStepped, a stored tick that
 * only Advance and Wait move. Each stepped move then calls the single hook.
 */
#include "engine/core/Clock.h"

#include <atomic>

#include <SDL.h>

namespace {
// Read from the audio thread as well as the main one.
std::atomic<bool> gStepped{false};
std::atomic<uint32_t> gNow{0};
TClock::TStepHook gStepHook = nullptr;
}  // namespace

uint32_t TClock::Now()
{
    return gStepped ? gNow.load() : SDL_GetTicks();
}

void TClock::Wait(uint32_t ms)
{
    if (gStepped)
        Advance(ms);
    else if (ms > 0)
        SDL_Delay(ms);
}

void TClock::UseStepped(uint32_t start)
{
    gNow = start;
    gStepped = true;
}

void TClock::UseReal()
{
    gStepped = false;
}

bool TClock::Stepped()
{
    return gStepped;
}

void TClock::Advance(uint32_t ms)
{
    if (!gStepped || ms == 0)
        return;
    // The tick is 32-bit unsigned, so stepped time wraps after about 49.7 days.
    gNow += ms;
    if (gStepHook)
        gStepHook(ms);
}

void TClock::SetStepHook(TStepHook hook)
{
    gStepHook = hook;
}
