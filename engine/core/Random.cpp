#include "engine/core/Random.h"

static TClassicRand& Shared()
{
    static TClassicRand generator;
    return generator;
}

int EngineRand()
{
    return Shared().Next();
}

void EngineSrand(uint32_t seed)
{
    Shared().Seed(seed);
}

float EngineRandFraction()
{
    return float(EngineRand() % 100000) / 100000.0f;
}
