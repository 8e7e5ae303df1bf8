#include <gtest/gtest.h>

#include "engine/core/AmbientPace.h"

// Frames 30 ms apart, with input at 0 and again at 4500 ms: decoration moves
// every frame until 3 s without input, then only on the first frame of each
// tenth of a second, with all the time gathered since; input brings every
// frame back at once. No time is lost or invented either way.
TEST(AmbientPaceTest, StepsWhileLeftAloneAndReturnsToEveryFrameOnInput)
{
    TAmbientClock clock;
    uint32_t lastInput = 0;
    double gathered = 0.0, moved = 0.0;
    int moves = 0, frames = 0;
    int pacedFrames = 0, pacedMoves = 0;
    for (uint32_t now = 30; now <= 6000; now += 30) {
        if (now == 4500)
            lastInput = now;
        AmbientPace::BeginFrame(now, lastInput);
        const float dt = 0.03f;
        gathered += dt;
        const float step = clock.Take(dt);
        moved += step;
        ++frames;
        const bool paced = now - lastInput >= AmbientPace::kPacedAfterMs;
        EXPECT_EQ(AmbientPace::Paced(), paced) << now;
        if (step > 0.0f)
            ++moves;
        if (!paced) {
            // Full rate: this frame's time, plus whatever a paced stretch held back.
            EXPECT_NEAR(moved, gathered, 1e-4) << now;
        } else {
            ++pacedFrames;
            if (step > 0.0f)
                ++pacedMoves;
            // Never more than a step behind.
            EXPECT_LT(gathered - moved, AmbientPace::kStepMs / 1000.0 + 0.03 + 1e-4) << now;
            EXPECT_LE(AmbientPace::UntilNextStep(now), AmbientPace::kStepMs);
        }
    }
    // Paced from 3000 to 4470: 50 frames, one move in three.
    EXPECT_EQ(pacedFrames, 50);
    EXPECT_NEAR(pacedMoves, 50 / 3, 1);
    EXPECT_EQ(frames - moves, pacedFrames - pacedMoves);
    EXPECT_NEAR(moved, gathered, 1e-4); // the last frame is at full rate
}
