#pragma once
// Shared by the board-effect tests: a renderer so pictures load, a seeded
// generator, and a runner stepping an effect at 1/60 s.
#include <functional>

#include "engine/core/Random.h"
#include "engine/graphics/DrawObject.h"
#include "engine/graphics/GraphicsTestSupport.h"

namespace effecttest {

constexpr float kStep = 1.0f / 60.0f;

class EffectFixture : public gfxtest::RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        EngineSrand(25);
    }
};

// Updates until the effect answers true (at most limit seconds); answers the
// number of updates taken, or -1 when it never finished. each runs after
// every update with the update's number (from 1).
inline int RunToEnd(DrawObject& effect, float limit, const std::function<void(int)>& each = {})
{
    const int most = int(limit / kStep) + 1;
    for (int n = 1; n <= most; ++n) {
        const bool done = effect.Update(kStep);
        if (each)
            each(n);
        if (done)
            return n;
    }
    return -1;
}

} // namespace effecttest
