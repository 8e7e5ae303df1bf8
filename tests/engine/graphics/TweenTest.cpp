/*
 * Tests three timing helpers: TTween moves a value from mFrom to mTo over mDuration seconds,
 * TMover drives a position through its own tween, and TTimeCounter counts seconds up or down. Each
 * is advanced by Update(dt) and reports through a listener, which the counting listeners below
 * record. TTween and TMover also save and load their state through any object with PutByte and
 * GetByte, which ByteBuffer provides.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/graphics/Mover.h"
#include "engine/graphics/TimeCounter.h"
#include "engine/graphics/Tween.h"

namespace {

// Byte buffer with the game buffer's byte interface.
struct ByteBuffer {
    std::vector<uint8_t> bytes;
    size_t read = 0;
    void PutByte(uint8_t b) { bytes.push_back(b); }
    // Reading past the end yields 0 instead of failing.
    uint8_t GetByte() { return read < bytes.size() ? bytes[read++] : 0; }
};

struct CountingListener : IncValueListener {
    int calls = 0;
    TTween* last = nullptr;
    // Records every completion and the tween that finished.
    void OnValueDone(TTween* t) override
    {
        ++calls;
        last = t;
    }
};

} // namespace

TEST(TweenTest, RunsInStepsAndTellsTheListenerOnce)
{
    CountingListener listener;
    TTween t;
    t.mListener = &listener;
    // From 0 to 10 over 2 seconds, so each 0.5 s step adds a quarter, 2.5.
    t.Start(0, 10, 2, true);
    EXPECT_TRUE(t.mRunning);
    const float want[] = {2.5f, 5.0f, 7.5f, 10.0f};
    for (int i = 0; i < 4; ++i) {
        // Update returns true on the step that reaches the end and false before it.
        EXPECT_EQ(t.Update(0.5f), i == 3) << i;
        EXPECT_FLOAT_EQ(t.mValue, want[i]);
    }
    EXPECT_TRUE(t.mDone);
    EXPECT_FALSE(t.mRunning);
    // A finished tween keeps answering true, but the listener is not told again.
    EXPECT_TRUE(t.Update(0.5f));
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(listener.last, &t);
}

TEST(TweenTest, StartEdgeCases)
{
    // When startFinished is false, a first Start puts the tween in progress; otherwise the
    // default-constructed tween, which counts as finished, meets the tested Start.
    struct Case {
        const char* what;
        float from, to, duration;
        bool restart, startFinished, snap;
        bool wantDone, wantRunning;
        float wantDuration;
    } cases[] = {
        {"negative duration is made absolute", 0, 1, -2, true, true, true, false, true, 2},
        {"equal ends with snap finish at once", 5, 5, 1, true, false, true, true, false, 1},
        {"equal ends without snap run", 5, 5, 1, true, true, false, false, true, 1},
        {"no restart leaves a finished tween finished", 0, 1, 1, false, true, true, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountingListener listener;
        TTween t;
        t.mListener = &listener;
        t.mSnap = c.snap;
        if (!c.startFinished)
            t.Start(0, 1, 1, true);
        t.Start(c.from, c.to, c.duration, c.restart);
        EXPECT_EQ(t.mDone, c.wantDone);
        EXPECT_EQ(t.mRunning, c.wantRunning);
        EXPECT_FLOAT_EQ(t.mDuration, c.wantDuration);
        // In every case Start sets the current value to from and the target to to, and no case
        // calls the listener.
        EXPECT_FLOAT_EQ(t.mValue, c.from);
        EXPECT_FLOAT_EQ(t.mTo, c.to);
        EXPECT_EQ(listener.calls, 0);
    }
}

TEST(TweenTest, ZeroDurationDelayAndPause)
{
    TTween zero;
    zero.Start(3, 8, 0, true);
    // Zero duration ends on the first update with the value at its target.
    EXPECT_TRUE(zero.Update(0.01f));
    EXPECT_FLOAT_EQ(zero.mValue, 8);

    // The delay is used up first; the step that ends it moves by the whole dt.
    TTween delayed;
    delayed.Start(0, 1, 2, true);
    delayed.mDelay = 1.0f;
    EXPECT_FALSE(delayed.Update(0.4f));
    EXPECT_FALSE(delayed.Update(0.4f));
    EXPECT_FLOAT_EQ(delayed.mValue, 0);
    // 1.2 s of steps pass the 1 s delay; the third step then advances 0.4 s of a 2 s tween, giving
    // 0.2.
    EXPECT_FALSE(delayed.Update(0.4f));
    EXPECT_FLOAT_EQ(delayed.mDelay, 0);
    EXPECT_FLOAT_EQ(delayed.mValue, 0.2f);

    TTween paused;
    paused.Start(0, 1, 1, true);
    paused.mPaused = true;
    // A paused tween ignores dt; once unpaused, a 5 s step passes its 1 s duration at once.
    EXPECT_FALSE(paused.Update(5));
    EXPECT_FLOAT_EQ(paused.mValue, 0);
    paused.mPaused = false;
    EXPECT_TRUE(paused.Update(5));
    EXPECT_FALSE(paused.mPaused);
}

TEST(TweenTest, InitSetValueAndStartInt)
{
    TTween t;
    t.mDelay = 0.5f;
    t.mSnap = false;
    // Init(d) starts a 0 to 1 run lasting |d| seconds while keeping the delay and the snap flag.
    t.Init(-3);
    EXPECT_FLOAT_EQ(t.mFrom, 0);
    EXPECT_FLOAT_EQ(t.mTo, 1);
    EXPECT_FLOAT_EQ(t.mDuration, 3);
    EXPECT_TRUE(t.mRunning);
    EXPECT_FALSE(t.mDone);
    EXPECT_FLOAT_EQ(t.mDelay, 0.5f); // kept
    EXPECT_FALSE(t.mSnap);

    // SetValue puts from, value and target on one number and finishes the tween without running
    // it.
    t.SetValue(4);
    EXPECT_FLOAT_EQ(t.mFrom, 4);
    EXPECT_FLOAT_EQ(t.mValue, 4);
    EXPECT_FLOAT_EQ(t.mTo, 4);
    EXPECT_TRUE(t.mDone);
    EXPECT_FALSE(t.mRunning);

    // StartInt takes integer ends.
    t.StartInt(2, 6, 1, true);
    EXPECT_FLOAT_EQ(t.mFrom, 2);
    EXPECT_FLOAT_EQ(t.mTo, 6);
}

TEST(TweenTest, StateRoundTripsInFixedPoint)
{
    TTween t;
    t.Start(1.2345f, -7.5f, 3, true);
    t.Update(1.0f);
    t.mPaused = true;
    t.mDelay = 9;
    ByteBuffer buffer;
    // The state is 24 bytes; its first two 4-byte fields are value and from, each times 1000 and
    // cut to an integer, so 1.2345 becomes 1234.
    t.SaveState(buffer);
    ASSERT_EQ(buffer.bytes.size(), 24u);
    // value first, lowest byte first
    const int32_t value = int32_t(buffer.bytes[0] | buffer.bytes[1] << 8 | buffer.bytes[2] << 16 | buffer.bytes[3] << 24);
    EXPECT_EQ(value, int32_t(t.mValue * 1000.0f));
    const int32_t from = int32_t(buffer.bytes[4] | buffer.bytes[5] << 8 | buffer.bytes[6] << 16 | buffer.bytes[7] << 24);
    EXPECT_EQ(from, 1234);

    TTween back;
    back.mDelay = 0.25f;
    back.LoadState(buffer);
    // Fixed point drops anything below a thousandth, so from comes back as 1.234.
    EXPECT_FLOAT_EQ(back.mFrom, 1.234f);
    EXPECT_FLOAT_EQ(back.mTo, -7.5f);
    EXPECT_FLOAT_EQ(back.mDuration, 3);
    EXPECT_FLOAT_EQ(back.mElapsed, 1);
    EXPECT_FALSE(back.mDone);
    EXPECT_TRUE(back.mRunning);
    EXPECT_TRUE(back.mPaused);
    EXPECT_TRUE(back.mSnap);
    EXPECT_FLOAT_EQ(back.mDelay, 0.25f); // not part of the state

    // Huge values saturate instead of overflowing.
    TTween huge;
    // 1e30 times 1000 is far beyond int32, so the saved field holds INT32_MAX and reloads as
    // INT32_MAX / 1000.
    huge.SetValue(1e30f);
    ByteBuffer hb;
    huge.SaveState(hb);
    TTween hugeBack;
    hugeBack.LoadState(hb);
    EXPECT_FLOAT_EQ(hugeBack.mValue, float(INT32_MAX) / 1000.0f);
}

namespace {

struct ArrivalListener : TMoverListener {
    int calls = 0;
    void OnMoverArrived(TMover*) override { ++calls; }
};

} // namespace

TEST(MoverTest, MovesArrivesAndStays)
{
    ArrivalListener listener;
    TMover m;
    // Before Start nothing moves and Update returns false.
    EXPECT_FALSE(m.Update(1)); // idle
    m.mListener = &listener;
    // From (0, 0) to (100, -50) over 2 s, so after 0.5 s it is a quarter of the way, at (25,
    // -12.5).
    m.Start(0, 0, 100, -50, 2);
    EXPECT_FALSE(m.Update(0.5f));
    EXPECT_FLOAT_EQ(m.mX, 25);
    EXPECT_FLOAT_EQ(m.mY, -12.5f);
    EXPECT_FALSE(m.Update(1.0f));
    // The step reaching 2 s returns true, lands exactly on the target, stops the mover and tells
    // the listener once.
    EXPECT_TRUE(m.Update(1.0f));
    EXPECT_FLOAT_EQ(m.mX, 100);
    EXPECT_FLOAT_EQ(m.mY, -50);
    EXPECT_FALSE(m.mActive);
    EXPECT_EQ(listener.calls, 1);
    // Unlike TTween, a mover answers false after it has arrived.
    EXPECT_FALSE(m.Update(1.0f)); // after the arrival
    EXPECT_FLOAT_EQ(m.mX, 100);
    EXPECT_EQ(listener.calls, 1);

    m.StartMove(1.5f, 2.5f, 3.5f, 4.5f, 1);
    m.Update(0.25f);
    // SetPosition cancels a move midway: position and target both become (7, 8), and the mover is
    // neither active nor done, so later updates leave it there.
    m.SetPosition(7, 8);
    EXPECT_FALSE(m.mActive);
    EXPECT_FALSE(m.mDone);
    EXPECT_FLOAT_EQ(m.mX, 7);
    EXPECT_FLOAT_EQ(m.mToY, 8);
    EXPECT_FALSE(m.Update(1));
    EXPECT_FLOAT_EQ(m.mX, 7);
}

TEST(MoverTest, StateRoundTrips)
{
    TMover m;
    m.Start(10, 20, 30, 40, 4);
    m.Update(1);
    ByteBuffer buffer;
    m.SaveState(buffer);
    // The saved state is the tween's 24 bytes plus 30 more.
    EXPECT_EQ(buffer.bytes.size(), 24u + 8 + 2 + 20);
    TMover back;
    back.LoadState(buffer);
    // One second of four puts the position a quarter of the way, at (15, 25).
    EXPECT_FLOAT_EQ(back.mX, 15);
    EXPECT_FLOAT_EQ(back.mY, 25);
    EXPECT_TRUE(back.mActive);
    EXPECT_FALSE(back.mDone);
    EXPECT_FLOAT_EQ(back.mToX, 30);
    EXPECT_FLOAT_EQ(back.mDuration, 4);
    EXPECT_FLOAT_EQ(back.mTween.mElapsed, 1);
    // It carries on from where it was saved.
    EXPECT_TRUE(back.Update(3));
    EXPECT_FLOAT_EQ(back.mX, 30);
}

namespace {

struct StepListener : TTimeCounterListener {
    int calls = 0;
    int keepFor = 2;
    // Answers true for the first keepFor - 1 steps and false from then on.
    bool OnTimeCounterStep(TTimeCounter*) override { return ++calls < keepFor; }
};

} // namespace

TEST(TimeCounterTest, CountsAndSplitsIntoMinutesAndSeconds)
{
    struct Case {
        float seconds;
        int minutes, secs;
    } cases[] = {{3725.9f, 2, 5}, {59.99f, 0, 59}, {60, 1, 0}, {-61.5f, -1, -1}, {-0.5f, 0, 0}};
    for (const Case& c : cases) {
        TTimeCounter t;
        t.mSeconds = c.seconds;
        EXPECT_EQ(t.GetMinutes(), c.minutes) << c.seconds;
        EXPECT_EQ(t.GetSeconds(), c.secs) << c.seconds;
    }

    StepListener listener;
    TTimeCounter down;
    down.mSeconds = 1;
    down.mCountDown = true;
    down.mListener = &listener;
    // Counting down from 1, each update calls the attached listener; this first call answers true,
    // so it stays attached.
    down.Update(0.75f);
    EXPECT_EQ(down.mListener, &listener);
    down.Update(0.75f); // the listener answers false: detached
    EXPECT_FLOAT_EQ(down.mSeconds, -0.5f);
    EXPECT_EQ(down.mListener, nullptr);
    // Once detached, the counter keeps counting down past zero without calling the listener.
    down.Update(0.5f);
    EXPECT_EQ(listener.calls, 2);
    EXPECT_FLOAT_EQ(down.mSeconds, -1);

    // A stopped counter ignores dt; one without mCountDown counts up from 0.
    down.mStopped = true;
    down.Update(5);
    EXPECT_FLOAT_EQ(down.mSeconds, -1);
    TTimeCounter up;
    up.Update(2.5f);
    EXPECT_FLOAT_EQ(up.mSeconds, 2.5f);
}
