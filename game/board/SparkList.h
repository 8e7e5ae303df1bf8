#pragma once
// The sparks that the remover's bolts and the swap flight leave behind: each
// updated once per frame and dropped once it has faded.
#include <memory>
#include <vector>

#include "engine/graphics/Particle.h"

using SparkList = std::vector<std::unique_ptr<Particle>>;

inline void UpdateSparks(SparkList& sparks, float dt)
{
    for (size_t i = 0; i < sparks.size();) {
        if (sparks[i]->Update(dt))
            sparks.erase(sparks.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
}

inline void DrawSparks(const SparkList& sparks)
{
    for (const auto& spark : sparks)
        spark->Draw();
}
