#pragma once
// The application task: the periodic task that advances every window.
#include <cstdint>

#include "engine/core/Task.h"

// Advances the window manager with the real time since its previous run,
// at most once per 16 ms.
class TMyAppTask : public TMyTask {
public:
    static constexpr int32_t kPeriod = 16;
    // Longest step handed on: the first run (which would carry the whole load
    // time) and a run after a stall would otherwise jump every animation.
    static constexpr float kMaxStep = 0.1f;

    explicit TMyAppTask(uint32_t now);
    bool Run(uint32_t now) override;

    float Dt() const { return mDt; }
    uint32_t LastRunTick() const { return mLastRunTick; }

private:
    uint32_t mLastRunTick = 0;
    float mDt = 0.0f;
};
