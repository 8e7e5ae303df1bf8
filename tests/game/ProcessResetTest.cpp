#include <gtest/gtest.h>

#include "engine/core/AmbientPace.h"
#include "engine/core/ProcessState.h"
#include "game/GameState.h"

// The reset run after every test, called here in the middle of one: what it
// leaves must be what a fresh process has.

TEST(ProcessResetTest, LeavesTheAmbientPaceAsAFreshProcessHasIt)
{
    // Left alone for 50 s, two frames in one step: paced, the second not due.
    AmbientPace::BeginFrame(50000, 0);
    AmbientPace::BeginFrame(50010, 0);
    ASSERT_TRUE(AmbientPace::Paced());
    ASSERT_FALSE(AmbientPace::StepDue());

    ResetGameState();
    EXPECT_FALSE(AmbientPace::Paced());
    EXPECT_TRUE(AmbientPace::StepDue());
    // The step last taken is forgotten as well: the first paced frame moves.
    AmbientPace::BeginFrame(50010, 0);
    EXPECT_TRUE(AmbientPace::StepDue());
}

namespace {

TProcessValue<int> gCounter(7);
int gHookRuns = 0;
const TResetHook kCountRuns([] { ++gHookRuns; });

} // namespace

// A global declared through the registry needs no line in the reset.
TEST(ProcessResetTest, ResetsWhatIsRegisteredWhereItIsDefined)
{
    gCounter = 12;
    const int runs = gHookRuns;
    ResetGameState();
    EXPECT_EQ(gCounter, 7);
    EXPECT_EQ(gHookRuns, runs + 1);
}
