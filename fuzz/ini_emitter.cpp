// INI particle-emitter files, run for a second of updates from every source shape.
#include "engine/graphics/ParticleEmitter.h"
#include "fuzz/FuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInitOnce();
    TParticleEmitter e(FuzzInputAsUserFile("emitter.ini", data, size), CountedPtr<TTexture>());
    e.mPrevX = e.mX = 100.0f;
    e.mPrevY = e.mY = 100.0f;
    e.mStopped = false;
    e.mAge = e.mLifetime == -1.0f ? -1.0f : 0.0f;
    if (size > 0 && data[0] == 'P')
        e.SetSourcePolygon({{0, 0}, {40, 5}, {20, 30}, {0, 0}});
    for (int i = 0; i < 60; ++i) {
        e.Update(1.0f / 60.0f);
        e.MoveParticles(1.0f / 60.0f);
        e.Draw(0.0f, 0.0f);
    }
    return 0;
}
