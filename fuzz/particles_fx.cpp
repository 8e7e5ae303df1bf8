// Particle-effect files: the keyframe graphs, emitters and paths they make,
// run for a second of updates.
#include "engine/graphics/ParticleSystem.h"
#include "fuzz/FuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInitOnce();
    ParticleSystem sys;
    sys.LoadFromFile(FuzzInputAsUserFile("fx.ini", data, size));
    sys.RestartAt(100.0f, 100.0f);
    for (int i = 0; i < 60 && !sys.Update(1.0f / 60.0f); ++i)
        sys.Draw();
    for (auto& path : sys.Paths()) {
        path->PickPoint(10, 10);
        path->MovePoint(-2, 10, 10);
        path->SetProgress(0.5f, true);
    }
    return 0;
}
