/*
 * Each run hands the window manager the seconds since the previous run, capped at kMaxStep, and
 * then records the tick.
 */
#include "engine/ui/AppTask.h"

#include <algorithm>

#include "engine/ui/WindowManager.h"

TMyAppTask::TMyAppTask(uint32_t now) : TMyTask(kPeriod, true, false, now + kPeriod) {}

bool TMyAppTask::Run(uint32_t now)
{
    mDt = std::min(float(now - mLastRunTick) / 1000.0f, kMaxStep);
    TMyWindowManager::Instance()->Update(mDt);
    mLastRunTick = now;
    return true;
}
