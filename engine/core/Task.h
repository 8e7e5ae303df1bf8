#pragma once
// Periodic tasks on the program's millisecond clock. Main thread only.
#include <cstdint>

class TMyTask {
public:
    static constexpr uint32_t kNotScheduled = 0xFFFFFFFFu;

    // Period 0, both flags off, due at the tick of creation.
    TMyTask();
    TMyTask(int32_t period, bool rescheduleFromNow, bool catchUp, uint32_t nextDue);
    virtual ~TMyTask() = default;

    // The work; false stops a catch-up run.
    virtual bool Run(uint32_t now);
    // Runs the task (repeatedly with catch-up) and schedules the next run.
    virtual void Execute(uint32_t now);
    // True once the current tick has reached the due tick (wrap-safe).
    virtual bool IsDue(uint32_t now) const;

    void Execute();
    bool IsDue() const;

    uint32_t NextDue() const { return mNextDue; }
    void SetNextDue(uint32_t tick) { mNextDue = tick; }
    int32_t Period() const { return mPeriod; }

private:
    uint32_t mNextDue;
    int32_t mPeriod = 0;
    bool mRescheduleFromNow = false;
    bool mCatchUp = false;
};
