/*
 * Keeps two generators as function-local statics, each made on its first call; EngineRand and
 * DealRand advance only their own, and EngineSrand puts both at one seed. EntropySeed stands apart
 * and mixes the entropy source, the clock and a call count.
 */
#include "engine/core/Random.h"

#include <chrono>
#include <random>

static TClassicRand& Shared()
{
    static TClassicRand generator;
    return generator;
}

TClassicRand& DealGenerator()
{
    static TClassicRand generator;
    return generator;
}

int EngineRand()
{
    return Shared().Next();
}

int DealRand()
{
    return DealGenerator().Next();
}

void EngineSrand(uint32_t seed)
{
    Shared().Seed(seed);
    DealGenerator().Seed(seed);
}

float EngineRandFraction()
{
    return float(EngineRand() % 100000) / 100000.0f;
}

uint32_t EntropySeed()
{
    uint32_t seed = 0;
    try {
        std::random_device device;
        seed = device();
    } catch (...) {
        // No entropy source: the clock alone below.
    }
    const uint64_t ticks = uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // Counted per call, so two calls within one clock tick still mix in different values.
    static uint32_t calls = 0;
    // Mixed (a 64-bit finaliser), so that close clock readings give far seeds.
    uint64_t x = ticks ^ (uint64_t(seed) << 32) ^ (uint64_t(++calls) * 0x9E3779B97F4A7C15ull);
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    x ^= x >> 33;
    // Both halves are folded together, so the upper 32 bits still reach the seed.
    return uint32_t(x) ^ uint32_t(x >> 32);
}
