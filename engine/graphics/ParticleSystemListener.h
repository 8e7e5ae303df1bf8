#pragma once
// Told how far a keyframe particle emitter has run: its id and the fraction
// of its timeline, 1.0 once it is done.
#include <cstdint>

class ParticleSystemListener {
public:
    virtual ~ParticleSystemListener() = default;
    virtual void OnEmitterProgress(int32_t emitterId, float fraction)
    {
        (void)emitterId;
        (void)fraction;
    }
};
