#pragma once
// The program's one clock, in milliseconds: the main loop, tasks, game
// commands, videos and the sound device read it. In the game it is SDL's tick
// count; the tests step it themselves, so nothing they run waits on the wall
// clock.
#include <cstdint>

class TClock {
public:
    // The current tick.
    static uint32_t Now();
    // Lets that much time pass: a sleep on the real clock, an instant step on
    // the stepped one (so a paced frame takes its interval and no wall time).
    static void Wait(uint32_t ms);

    // From now on the clock stands at `start` and moves only by Advance and Wait.
    static void UseStepped(uint32_t start);
    // Back to SDL's ticks.
    static void UseReal();
    static bool Stepped();
    // Moves the stepped clock on; the real one ignores it.
    static void Advance(uint32_t ms);

    // Called with every step of the stepped clock, after the clock has moved
    // (main thread): what runs on its own in real time, the sound mixer,
    // catches up there. One hook; nullptr removes it.
    using TStepHook = void (*)(uint32_t ms);
    static void SetStepHook(TStepHook hook);
};
