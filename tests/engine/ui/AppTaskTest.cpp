// The application task's step and rate. Ticks are passed in, never waited for.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/ui/AppTask.h"

TEST(AppTaskTest, StepIsTheRealTimeSinceTheLastRunClamped)
{
    TMyAppTask task(5000);
    EXPECT_EQ(task.Period(), 16);
    EXPECT_EQ(task.NextDue(), 5016u);
    EXPECT_FALSE(task.IsDue(5015));

    // The first run would carry everything since SDL started.
    task.Execute(5016);
    EXPECT_FLOAT_EQ(task.Dt(), TMyAppTask::kMaxStep);
    EXPECT_EQ(task.NextDue(), 5032u);

    task.Execute(5033);
    EXPECT_FLOAT_EQ(task.Dt(), 0.017f);
    EXPECT_EQ(task.NextDue(), 5049u);

    // A stall: one run with the clamped step, then 16 ms after the current tick.
    task.Execute(9000);
    EXPECT_FLOAT_EQ(task.Dt(), TMyAppTask::kMaxStep);
    EXPECT_EQ(task.NextDue(), 9016u);
    EXPECT_EQ(task.LastRunTick(), 9000u);
}

TEST(AppTaskTest, RunsAtMostOncePerSixteenMilliseconds)
{
    struct Case {
        const char* name;
        double frameMs;
        int expectedRuns; // over 120 frames
    };
    const Case cases[] = {
        {"60 Hz: every frame", 1000.0 / 60.0, 120},
        {"120 Hz: every second frame", 1000.0 / 120.0, 60},
        {"144 Hz: about every third frame", 1000.0 / 144.0, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMyAppTask task(0);
        int runs = 0;
        for (int frame = 1; frame <= 120; ++frame) {
            const uint32_t now = uint32_t(frame * c.frameMs);
            if (!task.IsDue(now))
                continue;
            const uint32_t previous = task.LastRunTick();
            task.Execute(now);
            if (runs++ > 0) {
                EXPECT_GE(now - previous, 16u);
            }
        }
        EXPECT_NEAR(runs, c.expectedRuns, 1);
    }
}
