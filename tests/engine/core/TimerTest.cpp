/*
 * Tests TTimer, a one-shot countdown that reports to an optional TTimerListener. Start sets the
 * duration, sets mRunning and tells the listener started. Advance adds the step to mElapsed; once
 * that reaches the duration while mRunning is set, it clears mRunning and tells the listener
 * stopped, then timer. Advance returns true whenever the timer is not running after the step,
 * including when it was never started, so an owner that restarts it from OnTimer gets false. Load
 * reads a millisecond duration and a running byte, leaving mElapsed and the listener as they were.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Buffer.h"
#include "engine/core/Timer.h"

namespace {

// Records the notifications in order.
struct RecordingListener : TTimerListener {
    std::string calls;
    void OnTimerStarted() override { calls += "started;"; }
    void OnTimerStopped() override { calls += "stopped;"; }
    void OnTimer() override { calls += "timer;"; }
};

// Restarts its own timer from OnTimer, as owners with a repeating delay do.
struct RepeatingOwner : TTimerListener {
    // The timer's listener is the owner itself, set in the constructor, so each run-out calls back
    // into the same timer.
    TTimer timer;
    int fired = 0;
    RepeatingOwner() { timer.mListener = this; }
    void OnTimer() override
    {
        ++fired;
        // Restarting inside OnTimer sets mRunning again before Advance returns, which is why that
        // step reports not run out.
        timer.Start(0.5f);
    }
};

}  // namespace

TEST(TimerTest, RunsOutOnceAndTellsStoppedThenTimer)
{
    RecordingListener listener;
    TTimer timer;
    timer.mListener = &listener;
    timer.Start(1.0f);
    EXPECT_EQ(listener.calls, "started;");
    EXPECT_FALSE(timer.Advance(0.4f));
    EXPECT_FALSE(timer.Advance(0.4f));
    // Three steps of 0.4 make 1.2, past the 1.0 duration, so the third step runs out.
    EXPECT_TRUE(timer.Advance(0.4f));
    EXPECT_EQ(listener.calls, "started;stopped;timer;");
    EXPECT_FLOAT_EQ(timer.mElapsed, 1.2f);  // the overshoot stays
    EXPECT_FALSE(timer.mRunning);
    // Idle again: further steps change nothing and tell nobody.
    EXPECT_TRUE(timer.Advance(5.0f));
    EXPECT_FLOAT_EQ(timer.mElapsed, 1.2f);
    EXPECT_EQ(listener.calls, "started;stopped;timer;");
}

TEST(TimerTest, EdgeCases)
{
    // Each row says whether to Start and with what duration, one step, and the expected return
    // value and notifications.
    struct Case {
        const char* name;
        bool start;
        float duration;
        float dt;
        bool withListener;
        bool expectResult;
        const char* expectCalls;
    } cases[] = {
        {"never started", false, 0.0f, 0.1f, true, true, ""},
        {"zero duration runs out at the first step", true, 0.0f, 0.0f, true, true, "started;stopped;timer;"},
        {"exactly the duration", true, 0.5f, 0.5f, true, true, "started;stopped;timer;"},
        {"short of the duration", true, 0.5f, 0.25f, true, false, "started;"},
        {"no listener still stops", true, 0.5f, 1.0f, false, true, ""},
    };
    for (const auto& c : cases) {
        RecordingListener listener;
        TTimer timer;
        if (c.withListener)
            timer.mListener = &listener;
        if (c.start)
            timer.Start(c.duration);
        EXPECT_EQ(timer.Advance(c.dt), c.expectResult) << c.name;
        EXPECT_EQ(listener.calls, c.expectCalls) << c.name;
        if (c.expectResult) {
            EXPECT_FALSE(timer.mRunning) << c.name;
        }
    }
}

TEST(TimerTest, CancelledByOwnerTellsNobody)
{
    RecordingListener listener;
    TTimer timer;
    timer.mListener = &listener;
    timer.Start(1.0f);
    // Clearing mRunning directly cancels the timer: the next step reports run out but sends
    // neither stopped nor timer.
    timer.mRunning = false;
    EXPECT_TRUE(timer.Advance(2.0f));
    EXPECT_EQ(listener.calls, "started;");
}

TEST(TimerTest, OwnerRestartingFromOnTimerRepeats)
{
    RepeatingOwner owner;
    owner.timer.Start(0.5f);
    // The step that ran out restarted it, so it reports not run out.
    EXPECT_FALSE(owner.timer.Advance(0.6f));
    EXPECT_EQ(owner.fired, 1);
    EXPECT_TRUE(owner.timer.mRunning);
    EXPECT_FALSE(owner.timer.Advance(0.6f));
    EXPECT_EQ(owner.fired, 2);
}

TEST(TimerTest, LoadReadsMillisecondsAndRunningFlag)
{
    TBaseBuffer buffer;
    // What an owner saves for a running 2.5 s timer, then a stopped 0.001 s one.
    buffer.WriteInt32(2500);
    buffer.WriteByte(1);
    buffer.WriteInt32(1);
    buffer.WriteByte(0);

    RecordingListener listener;
    TTimer timer;
    timer.mListener = &listener;
    timer.mElapsed = 0.7f;
    // Load sends no started, even for a running timer.
    timer.Load(buffer);
    EXPECT_FLOAT_EQ(timer.mDuration, 2.5f);
    EXPECT_TRUE(timer.mRunning);
    EXPECT_FLOAT_EQ(timer.mElapsed, 0.7f);  // not part of the saved state
    EXPECT_EQ(timer.mListener, &listener);
    EXPECT_EQ(listener.calls, "");

    timer.Load(buffer);
    EXPECT_FLOAT_EQ(timer.mDuration, 0.001f);
    EXPECT_FALSE(timer.mRunning);
}
