#include "engine/core/Task.h"

#include <SDL.h>

namespace {
// How late a task may fall before it forgets the missed runs.
constexpr int32_t kResyncAfter = 1000;
}

TMyTask::TMyTask() : mNextDue(SDL_GetTicks()) {}

TMyTask::TMyTask(int32_t period, bool rescheduleFromNow, bool catchUp, uint32_t nextDue)
    : mNextDue(nextDue), mPeriod(period), mRescheduleFromNow(rescheduleFromNow), mCatchUp(catchUp)
{
}

bool TMyTask::Run(uint32_t)
{
    return true;
}

bool TMyTask::IsDue(uint32_t now) const
{
    return mNextDue != kNotScheduled && int32_t(now - mNextDue) >= 0;
}

bool TMyTask::IsDue() const
{
    return IsDue(SDL_GetTicks());
}

void TMyTask::Execute()
{
    Execute(SDL_GetTicks());
}

void TMyTask::Execute(uint32_t now)
{
    if (int32_t(now - mNextDue) > kResyncAfter)
        mNextDue = now;
    bool more = true;
    do {
        if (mRescheduleFromNow)
            mNextDue = now + uint32_t(mPeriod);
        else
            mNextDue += uint32_t(mPeriod);
        more = Run(now);
    } while (more && mCatchUp && mPeriod > 0 && mNextDue < now); // a zero period would never catch up
}
