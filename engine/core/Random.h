#pragma once
// The engine's random numbers: the classic 15-bit linear congruential
// generator (0 ... 32767), so every "EngineRand() % 100000 / 100000" and every
// table built from it has the range the game's data was made for. Main thread
// only.
//
// Two shared instances: EngineRand serves effects and everything else, while
// the deals, shuffles and pair lists of the mahjong layouts draw from DealRand
// alone, so what an effect draws never decides a board. EngineSrand seeds both
// and is for the program's start-up, tests and tools; an effect that wants a
// fixed sequence keeps a TClassicRand of its own.
#include <cstdint>

constexpr int kEngineRandMax = 32767;

class TClassicRand {
public:
    explicit TClassicRand(uint32_t seed = 1) : mState(seed) {}
    void Seed(uint32_t seed) { mState = seed; }
    // 0 ... 32767
    int Next()
    {
        mState = mState * 1103515245u + 12345u;
        return int((mState >> 16) & 0x7FFFu);
    }

private:
    uint32_t mState;
};

// Unseeded, both generators start as if seeded with 1.
int EngineRand();
int DealRand();
// The generator behind DealRand, to keep its place and come back to it (a
// deal made again from the same draws).
TClassicRand& DealGenerator();
// Seeds both generators with the same value, so a deal made right after it is
// the one the seed names.
void EngineSrand(uint32_t seed);
// (EngineRand() % 100000) / 100000: a fraction in 0 ... 0.32767.
float EngineRandFraction();
// A seed that differs from one call and one process to the next: the system's
// entropy mixed with the clock.
uint32_t EntropySeed();
