/*
 * Tracks a float count of seconds and splits it into whole seconds and minutes, clamping
 * out-of-range values.
 */
#include "engine/graphics/TimeCounter.h"

#include <cmath>
#include <cstdint>

namespace {

// Truncated towards zero; wide enough that no float count overflows it.
int64_t WholeSeconds(float seconds)
{
    const double t = std::trunc(double(seconds));
    if (!(t == t))
        return 0;
    // Large values saturate instead of overflowing. 125.7 gives 125, which is 5 seconds and 2
    // minutes; -65.5 gives -65, which is -5 seconds and -1 minute.
    if (t >= 9.0e18)
        return INT64_MAX;
    if (t <= -9.0e18)
        return INT64_MIN;
    return int64_t(t);
}

} // namespace

void TTimeCounter::Update(float dt)
{
    if (mStopped)
        return;
    if (mCountDown)
        mSeconds -= dt;
    else
        mSeconds += dt;
    // The listener is checked after every step, and answering false clears it.
    if (mListener && !mListener->OnTimeCounterStep(this))
        mListener = nullptr;
}

int TTimeCounter::GetSeconds() const
{
    return int(WholeSeconds(mSeconds) % 60);
}

int TTimeCounter::GetMinutes() const
{
    return int((WholeSeconds(mSeconds) / 60) % 60);
}
