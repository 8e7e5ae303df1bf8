// The program's clock: stepped, it stands until the test moves it and a wait
// moves it at once; real, it follows SDL's ticks. Tasks read it.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Clock.h"
#include "engine/core/Task.h"

TEST(ClockTest, SteppedStandsUntilMovedAndWaitsTakeNoWallTime)
{
    TClock::UseStepped(5000);
    EXPECT_TRUE(TClock::Stepped());
    EXPECT_EQ(TClock::Now(), 5000u);
    TClock::Advance(16);
    EXPECT_EQ(TClock::Now(), 5016u);
    const Uint32 wallBefore = SDL_GetTicks();
    TClock::Wait(60000);
    EXPECT_EQ(TClock::Now(), 65016u);
    EXPECT_LT(SDL_GetTicks() - wallBefore, 1000u);

    // A task due now is due again a period after its run, on this clock.
    TMyTask task(100, true, false, TClock::Now());
    EXPECT_TRUE(task.IsDue());
    task.Execute();
    EXPECT_FALSE(task.IsDue());
    TClock::Advance(99);
    EXPECT_FALSE(task.IsDue());
    TClock::Advance(1);
    EXPECT_TRUE(task.IsDue());

    TClock::UseStepped(7);
    EXPECT_EQ(TClock::Now(), 7u);
}

TEST(ClockTest, RealFollowsSdlAndIgnoresSteps)
{
    TClock::UseReal();
    EXPECT_FALSE(TClock::Stepped());
    const Uint32 before = SDL_GetTicks();
    TClock::Advance(100000);
    const uint32_t now = TClock::Now();
    EXPECT_GE(now, before);
    EXPECT_LT(now - before, 1000u);
    TClock::UseStepped(1000);
}
