/*
 * Decides once per frame whether decoration is paced and whether a step falls due, and keeps both
 * in process-wide values that the clocks read.
 */
#include "engine/core/AmbientPace.h"

#include "engine/core/ProcessState.h"

namespace {

TProcessValue<bool> gPaced(false);
TProcessValue<bool> gStepDue(true);
TProcessValue<uint32_t> gLastStep(0);

} // namespace

namespace AmbientPace {

void BeginFrame(uint32_t now, uint32_t lastInput)
{
    // Example: now 12345 gives step 123, and a later frame at 12390 keeps step 123, so that frame
    // is not due while paced.
    gPaced = now - lastInput >= kPacedAfterMs;
    const uint32_t step = now / kStepMs;
    gStepDue = !gPaced || step != gLastStep;
    gLastStep = step;
}

bool Paced()
{
    return gPaced;
}

bool StepDue()
{
    return gStepDue;
}

uint32_t UntilNextStep(uint32_t now)
{
    // At an exact multiple, such as now 12300, this returns 100, never 0.
    return kStepMs - now % kStepMs;
}

} // namespace AmbientPace

float TAmbientClock::Take(float dt)
{
    mGathered += dt;
    if (!AmbientPace::StepDue())
        return 0.0f;
    const float step = mGathered;
    mGathered = 0.0f;
    return step;
}
