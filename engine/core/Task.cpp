/*
 * Schedules a task by keeping a due tick and advancing it by the period on each run. The next run
 * is timed either from now or from the previous due tick, and catch-up can rerun the task for
 * periods it missed.
 */
#include "engine/core/Task.h"

#include <algorithm>

#include "engine/core/Clock.h"

namespace {
// How late a task may fall before it forgets the missed runs.
constexpr int32_t kResyncAfter = 1000;
}

TMyTask::TMyTask() : mNextDue(TClock::Now()) {}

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
    return IsDue(TClock::Now());
}

void TMyTask::Execute()
{
    Execute(TClock::Now());
}

void TMyTask::Execute(uint32_t now)
{
    // A task more than 1000 ticks late starts again from now, so it does not replay every missed
    // period.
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
