#pragma once
// The engine's random numbers: the classic 15-bit linear congruential
// generator (0 ... 32767), so every "EngineRand() % 100000 / 100000" and every
// table built from it has the range the game's data was made for. One shared
// instance stands behind EngineRand / EngineSrand; tests seed it. Main thread
// only.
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

// The shared generator; unseeded it starts as if seeded with 1.
int EngineRand();
void EngineSrand(uint32_t seed);
// (EngineRand() % 100000) / 100000: a fraction in 0 ... 0.32767.
float EngineRandFraction();
