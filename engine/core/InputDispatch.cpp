/*
 * Maps event coordinates into the design area and tracks focus changes against the pause window.
 */
#include "engine/core/InputDispatch.h"

#include "engine/core/Logger.h"

void ConvertToDesignArea(TEngineEvent& event, const TDisplayValues& display)
{
    const float invX = 1.0f / display.scaleX;
    const float invY = 1.0f / display.scaleY;
    // With scaleX 2 and offsetX 10, x 100 becomes 100 * 0.5 - 10 = 40; the cast truncates toward
    // zero.
    event.x = int32_t(float(event.x) * invX - float(display.offsetX));
    event.y = int32_t(float(event.y) * invY - float(display.offsetY));
}

TPauseWindowStep TFocusState::Apply(bool gained)
{
    mFocus = gained;
    TLogger::Log(gained ? "Got Focus" : "Lost Focus");
    if (gained) {
        if (!mPauseWindowShown)
            return TPauseWindowStep::None;
        mPauseWindowShown = false;
        return TPauseWindowStep::Remove;
    }
    if (mPauseWindowShown)
        return TPauseWindowStep::None;
    mPauseWindowShown = true;
    return TPauseWindowStep::Add;
}
