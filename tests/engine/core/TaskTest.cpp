// Periodic tasks on the millisecond tick, the frame pacer and the
// keep-awake request. Ticks are passed in, never waited for.
#include <gtest/gtest.h>

#include <SDL.h>
#include <vector>

#include "engine/core/FramePacer.h"
#include "engine/core/GameAppBase.h"
#include "engine/core/Task.h"

namespace {

class CountingTask : public TMyTask {
public:
    using TMyTask::TMyTask;
    bool Run(uint32_t now) override
    {
        runs.push_back(now);
        return keepGoing;
    }
    std::vector<uint32_t> runs;
    bool keepGoing = true;
};

} // namespace

TEST(TaskTest, IsDueTable)
{
    struct Case {
        uint32_t due, now;
        bool expected;
    };
    const Case cases[] = {
        {100, 99, false},
        {100, 100, true},
        {100, 5000, true},
        {TMyTask::kNotScheduled, 0, false},
        {TMyTask::kNotScheduled, 0xFFFFFFFEu, false},
        {0xFFFFFFF0u, 0x10u, true},  // the tick wrapped past the due tick
        {0x10u, 0xFFFFFFF0u, false}, // due just after the wrap
    };
    for (const Case& c : cases) {
        CountingTask task(16, true, false, c.due);
        EXPECT_EQ(task.IsDue(c.now), c.expected) << c.due << " at " << c.now;
    }
}

TEST(TaskTest, ReschedulingAndCatchUp)
{
    // From now: one run, next due one period after the current tick.
    CountingTask fromNow(16, true, false, 100);
    fromNow.Execute(130);
    EXPECT_EQ(fromNow.runs.size(), 1u);
    EXPECT_EQ(fromNow.NextDue(), 146u);

    // From the due tick, no catch-up: one run, next due keeps the rhythm.
    CountingTask rhythm(16, false, false, 100);
    rhythm.Execute(150);
    EXPECT_EQ(rhythm.runs.size(), 1u);
    EXPECT_EQ(rhythm.NextDue(), 116u);

    // With catch-up the task runs until it is no longer behind.
    CountingTask catchUp(16, false, true, 100);
    catchUp.Execute(150);
    EXPECT_EQ(catchUp.runs.size(), 4u); // due 116, 132, 148 are behind 150; 164 is not
    EXPECT_EQ(catchUp.NextDue(), 164u);

    // A Run that returns false stops catching up.
    CountingTask stops(16, false, true, 100);
    stops.keepGoing = false;
    stops.Execute(150);
    EXPECT_EQ(stops.runs.size(), 1u);

    // A zero period with catch-up ends instead of looping for ever.
    CountingTask zero(0, false, true, 100);
    zero.Execute(150);
    EXPECT_EQ(zero.runs.size(), 1u);
}

TEST(TaskTest, ResynchronisesAfterALongStall)
{
    CountingTask late(16, false, true, 1000);
    late.Execute(1000 + 1001); // more than a second late: forget the missed runs
    EXPECT_EQ(late.runs.size(), 1u);
    EXPECT_EQ(late.NextDue(), 2017u);

    CountingTask justUnder(16, false, true, 1000);
    justUnder.Execute(1000 + 1000); // exactly a second: still catches up
    EXPECT_GT(justUnder.runs.size(), 1u);
}

TEST(FramePacerTest, SleepsToTheIntervalWhenPresentingDoesNotWait)
{
    TFramePacer pacer;
    pacer.Setup(60, false);
    EXPECT_TRUE(pacer.Sleeping());
    EXPECT_EQ(pacer.Interval(), 16u);
    EXPECT_EQ(pacer.AfterPresent(1000), 0u); // first frame: nothing to measure from
    EXPECT_EQ(pacer.AfterPresent(1002), 14u); // next frame at 1016.67
    EXPECT_EQ(pacer.AfterPresent(1020), 13u); // next at 1033.33
    EXPECT_EQ(pacer.AfterPresent(1060), 0u);  // behind: starts again from now
    EXPECT_EQ(pacer.AfterPresent(1061), 15u);
    EXPECT_EQ(pacer.AfterPresent(5000), 0u); // a stall never turns into a long sleep

    // Frames that take 3 ms keep the display's rate, not a whole number of
    // milliseconds per frame; also across the tick's wrap.
    for (uint32_t start : {0u, 0xFFFFF000u}) {
        TFramePacer paced;
        paced.Setup(60, false);
        uint32_t now = start;
        for (int frame = 0; frame < 600; ++frame)
            now += paced.AfterPresent(now) + 3;
        EXPECT_NEAR(double(uint32_t(now - start)), 10000.0, 20.0) << start;
    }

    // Idle: half the rate; back to the full rate from the next frame.
    TFramePacer idle;
    idle.Setup(60, false);
    idle.SetIdle(true);
    uint32_t now = 0;
    for (int frame = 0; frame < 301; ++frame)
        now += idle.AfterPresent(now) + 3;
    EXPECT_NEAR(double(now), 10000.0, 20.0);
    idle.SetIdle(false);
    EXPECT_NEAR(double(idle.AfterPresent(now)), 13.5, 1.0);  // 16.7 ms after the last frame, 3 ms ago

    TFramePacer fast;
    fast.Setup(144, false);
    EXPECT_EQ(fast.Interval(), 6u);
    TFramePacer unknown;
    unknown.Setup(0, false);
    EXPECT_EQ(unknown.Interval(), 16u);
}

TEST(FramePacerTest, NoticesAPresentThatReturnsAtOnce)
{
    TFramePacer waits;
    waits.Setup(60, true);
    uint32_t now = 0;
    for (int i = 0; i <= 2 * TFramePacer::kSampleFrames; ++i)
        EXPECT_EQ(waits.AfterPresent(now += 17), 0u);
    EXPECT_FALSE(waits.Sleeping());

    TFramePacer ignored;
    ignored.Setup(60, true);
    now = 0;
    for (int i = 0; i <= TFramePacer::kSampleFrames; ++i)
        EXPECT_EQ(ignored.AfterPresent(now += 1), 0u);
    EXPECT_TRUE(ignored.Sleeping());
    EXPECT_EQ(ignored.AfterPresent(now + 1), 15u);
}

TEST(KeepAwakeTest, OnlyFullscreenWithFocusKeepsTheDisplayAwake)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    struct Case {
        bool fullscreen, focused, awake;
    };
    const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false},
                          {true, true, true}};
    for (const Case& c : cases) {
        UpdateKeepAwake(c.fullscreen, c.focused);
        EXPECT_EQ(SDL_IsScreenSaverEnabled() == SDL_FALSE, c.awake) << c.fullscreen << c.focused;
    }
    ClearKeepAwake();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(HostNotifyTest, FullscreenToggleReachesAnInstalledHost)
{
    struct Seen {
        std::vector<std::pair<uint32_t, int32_t>> messages;
    } seen;
    NotifyHost(true); // nothing installed: nothing happens
    SetHostCallback(
        [](void* context, uint32_t message, const void* value, uint32_t size) {
            ASSERT_EQ(size, 4u);
            static_cast<Seen*>(context)->messages.push_back({message, *static_cast<const int32_t*>(value)});
        },
        &seen);
    NotifyHost(true);
    NotifyHost(false);
    SetHostCallback(nullptr, nullptr);
    NotifyHost(true);
    const std::vector<std::pair<uint32_t, int32_t>> expected = {{8, 0}, {7, 1}, {8, 0}, {7, 0}};
    EXPECT_EQ(seen.messages, expected);
}
