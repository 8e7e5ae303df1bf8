// Counters, timers, delayed sounds, show sequences, sound and dialog objects.
#include <gtest/gtest.h>

#include "engine/objects/TriggerObjects.h"
#include "tests/engine/objects/InteractionTestSupport.h"

namespace {

using objtest::TFixtureRoom;
using objtest::TSoundRecorder;

// The counter starts at 3 and each activation lowers it by one. Only the third activation, which
// reaches 0, sends the "full" flag and hands out "key". Later activations keep counting down
// without firing again, so five activations leave 3 - 5 = -2.
TEST(Counter, FiresAndHandsOutItsToolOnTheLastActivationOnly)
{
    TFixtureRoom room(R"(<object type="counter" id="c" count="3" eflags="full" tools="key"/>)");
    TObject* c = room.Find("c");
    c->Activate(0, 0, 0);
    c->Activate(0, 0, 0);
    EXPECT_EQ(room.listener.Count("flag full:c"), 0u);
    c->Activate(0, 0, 0);
    EXPECT_EQ(room.listener.Count("flag full:c"), 1u);
    EXPECT_EQ(room.listener.Count("given key:c"), 1u);
    c->Activate(0, 0, 0);
    c->Activate(0, 0, 0);
    EXPECT_EQ(room.listener.Count("flag full:c"), 1u);
    EXPECT_EQ(room.As<TActivateCounter>("c")->mCount, -2);
}

TEST(Timer, RunsItsClickReactionsAfterItsTimeEveryTimeItIsActivated)
{
    // The first activation comes at 0 s. After 1 s a second activation leaves the deadline at 2 s
    // rather than restarting it, since nothing fires at 1.5 s. The 4 s of updates after firing
    // show that the timer stops. Activating it again fires it again 2 s later, even though
    // "maxactive" is 1.
    TFixtureRoom room(R"(<object type="timer" id="t" time="2" maxactive="1" flags="ring;ring;ring" tools="a;b"/>)");
    TObject* t = room.Find("t");
    t->Activate(0, 0, 0);
    room.Update(0.5f, 2);
    t->Activate(0, 0, 0);
    room.Update(0.5f, 1);
    EXPECT_EQ(room.listener.Count("flag ring:t"), 0u);
    room.Update(0.5f, 1);
    EXPECT_EQ(room.listener.Count("flag ring:t"), 1u) << "the second activation changed nothing";
    EXPECT_EQ(room.listener.Count("given a:t"), 1u);
    room.Update(0.5f, 8);
    EXPECT_EQ(room.listener.Count("flag ring:t"), 1u) << "stopped after firing";
    t->Activate(0, 0, 0);
    room.Update(0.5f, 4);
    EXPECT_EQ(room.listener.Count("flag ring:t"), 2u) << "\"maxactive\" limits nothing";
}

// The timer is saved after 3 x 0.5 s and loaded into a fresh room. AtEnd checks that loading
// consumed every saved byte.
TEST(Timer, StateRoundTrip)
{
    const char* xml = R"(<object type="timer" id="t" time="2"/>)";
    TFixtureRoom a(xml);
    a.Find("t")->Activate(0, 0, 0);
    a.Update(0.5f, 3);
    TBaseBuffer saved;
    a.Find("t")->SaveState(saved);
    TFixtureRoom b(xml);
    auto* t = b.As<TTimerObject>("t");
    t->LoadState(saved);
    EXPECT_TRUE(saved.AtEnd());
    EXPECT_TRUE(t->IsActive());
    EXPECT_FLOAT_EQ(t->mElapsed, 1.5f);
}

// "attributes" is pasted into the element, "seconds" is the simulated time, "playedAt" the
// expected play times in quarter seconds, and "events" the expected count of "rung" flags.
struct DelayCase {
    const char* name;
    const char* attributes;
    float seconds;
    std::vector<float> playedAt;
    size_t events;
};

class DelayLoops : public ::testing::TestWithParam<DelayCase> {};

TEST_P(DelayLoops, PlaysAfterEachDelay)
{
    const DelayCase& c = GetParam();
    TSoundRecorder sounds;
    TFixtureRoom room(std::string(R"(<object type="delay_loops_sound" id="d" sound="bell" eflags="rung" )") +
        c.attributes + "/>");
    room.Find("d")->Activate(0, 0, 0);
    std::vector<float> playedAt;
    // The loop runs seconds x 4 quarter-second steps: 24 for 6 s, 15 for 3.75 s.
    for (int step = 1; step <= int(c.seconds * 4); ++step) {
        room.Update(0.25f);
        // A step counts at most one new play, and its time is the end of that step.
        if (sounds.Count("play bell") > playedAt.size())
            playedAt.push_back(float(step) * 0.25f);
    }
    EXPECT_EQ(playedAt, c.playedAt);
    EXPECT_EQ(room.listener.Count("flag rung:d"), c.events);
}

INSTANTIATE_TEST_SUITE_P(Delays, DelayLoops,
    ::testing::Values(DelayCase{"OnceThenEvent", R"(delays="1,2")", 6, {1.0f, 3.0f}, 1},
        DelayCase{"ZeroEndsSilently", R"(delays="1,0,2")", 6, {1.0f}, 0},
        DelayCase{"LoopsForever", R"(delays="1,0.5" loop="-1")", 3.75f, {1.0f, 1.5f, 2.5f, 3.0f}, 0},
        DelayCase{"NoDelays", R"(delays="")", 2, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Each child is shown for 1 s with 0.5 s gaps, so the run of three ends by 4.5 s. The 48 steps of
// 0.125 s cover 6 s, which is enough to see it return to idle.
TEST(ShowSequence, ShowsEachChildInTurnThenHidesAll)
{
    TFixtureRoom room(R"(<object type="seq_show" id="s" showtime="1" delaytime="0.5" count="1">
        <object id="c0"/><object id="c1"/><object id="c2"/></object>)");
    auto* s = room.As<TShowSequenceObject>("s");
    s->ActivateDefault();
    // The shown child after each eighth of a second, collapsed into runs.
    std::string runs;
    // Samples which child is visible and appends it only when it differs from the last run. If
    // several children were visible, the last one checked would win.
    auto shown = [&] {
        std::string now = "-";
        for (const char* name : {"c0", "c1", "c2"})
            if (room.Find(name)->IsVisible())
                now = name + 1;
        if (runs.empty() || runs.back() != now[0])
            runs += now;
    };
    shown();
    for (int i = 0; i < 48; ++i) {
        room.Update(0.125f);
        shown();
    }
    EXPECT_EQ(runs, "0-1-2-");
    EXPECT_EQ(s->mPhase, TShowSequenceObject::kIdle);
    s->Lock();
    s->ActivateDefault();
    EXPECT_EQ(s->mPhase, TShowSequenceObject::kIdle) << "a locked sequence does not start";
}

// Locked while shown, the object plays nothing. Unlocking it while shown plays it, hiding it stops
// it, showing it again plays it, and locking it stops it, which gives four log entries.
TEST(SoundObject, PlaysItsIdWhileShownAndUnlocked)
{
    TSoundRecorder sounds;
    TFixtureRoom room(R"(<object type="sound_obj" id="wind" locked="1"/>)");
    room.ShowAll();
    EXPECT_TRUE(sounds.log.empty()) << "a locked sound object stays silent";
    room.Find("wind")->Unlock();
    room.HideAll();
    room.ShowAll();
    room.Find("wind")->Lock();
    EXPECT_EQ(sounds.log, (std::vector<std::string>{"play wind", "stop wind", "play wind", "stop wind"}));
}

TEST(DialogObject, ClicksItselfAtEveryShowAfterActivationUntilItsLimit)
{
    // "maxclicks" is 3 and the object's box is given, so a self-click has a place to land.
    const char* xml = R"(<object type="dialog_obj" id="d" maxclicks="3" x="4" y="5" w="10" h="10" cob="1"/>)";
    TFixtureRoom room(xml);
    TObject* d = room.Find("d");
    // A show before activation does not click.
    room.ShowAll();
    EXPECT_EQ(room.listener.Count("clicked:d"), 0u);
    d->Activate(0, 0, 0);
    // Four shows after activation give only three clicks, and after the third click the object is
    // hidden.
    for (int i = 0; i < 4; ++i)
        room.ShowAll();
    EXPECT_EQ(room.listener.Count("clicked:d"), 3u);
    EXPECT_FALSE(d->IsVisible());
    // The activated state survives a save and load into a fresh room.
    TBaseBuffer saved;
    d->SaveState(saved);
    TFixtureRoom b(xml);
    b.Find("d")->LoadState(saved);
    EXPECT_TRUE(b.As<TDialogObject>("d")->mActivated);
}

// One activation takes the count from 3 to 2, and the restored counter keeps that value.
TEST(Counter, StateRoundTrip)
{
    TFixtureRoom a(R"(<object type="counter" id="c" count="3"/>)");
    a.Find("c")->Activate(0, 0, 0);
    TBaseBuffer saved;
    a.Find("c")->SaveState(saved);
    TFixtureRoom b(R"(<object type="counter" id="c" count="3"/>)");
    b.Find("c")->LoadState(saved);
    EXPECT_EQ(b.As<TActivateCounter>("c")->mCount, 2);
}

} // namespace
