// The rotator's counted turns with event 0, and the endless spin.
#include <gtest/gtest.h>

#include "engine/objects/RotatingObjects.h"
#include "tests/engine/objects/AmbientTestSupport.h"

using namespace ambienttest;

namespace {

// The float constant used to turn the rotator's angles into radians for comparison.
constexpr float kPi = 3.14159265f;

std::string Rotator(const std::string& attrs)
{
    // The image's angle attribute is in degrees; the loaded mAngle starts at kPi / 2, which is 90
    // degrees in radians.
    return R"(<object type="rotator" id="r" lae="x" )" + attrs + R"(><img filename="wheel" angle="90"/></object>)";
}

} // namespace

TEST(RotatorObject, TurnsOnEachActivationThenReports)
{
    // turns="0.5" time="2" gives half a turn (kPi) over two seconds. After one second, a quarter
    // turn (kPi / 2) has been added.
    auto space = Load(Rotator(R"(turns="0.5" time="2")"));
    auto* o = Find<TRotatorObject>(*space, "r");
    ASSERT_NE(o, nullptr);
    EventCounter events;
    o->SetListener(&events);
    const float start = kPi / 2;
    EXPECT_NEAR(o->mImage.mAngle, start, 1e-5f);
    o->Activate(0, 0, 0);
    Step(*o, 0.5f, 2);
    EXPECT_NEAR(o->mImage.mAngle, start + kPi / 2, 1e-4f);
    // An activation during a running turn adds no second effect.
    o->Activate(0, 0, 0); // during the turn: nothing new
    EXPECT_EQ(o->mEffects.mEffects.size(), 1u);
    // At 1.5 s no event has fired yet. The second step reaches 2 s, ends the turn at start + kPi,
    // fires the event once and drops the effect.
    Step(*o, 0.5f, 1);
    EXPECT_EQ(events.events, 0);
    Step(*o, 0.5f, 1);
    EXPECT_NEAR(o->mImage.mAngle, start + kPi, 1e-4f);
    EXPECT_EQ(events.events, 1);
    EXPECT_TRUE(o->mEffects.mEffects.empty());
    // Idle updates do not report again.
    Step(*o, 0.5f, 4);
    EXPECT_EQ(events.events, 1);
    // The next activation adds another half turn, ending at start + 2 * kPi, and a second event.
    o->Activate(0, 0, 0);
    Step(*o, 0.5f, 4);
    EXPECT_NEAR(o->mImage.mAngle, start + 2 * kPi, 1e-4f);
    EXPECT_EQ(events.events, 2);
}

TEST(RotatorObject, NoTurnsEndsAtTheFirstUpdateAndStateCountsARunningTurnAsDone)
{
    // With zero turns the turn is over at the first update, which reports right away.
    auto space = Load(Rotator(R"(turns="0" time="2")"));
    auto* o = Find<TRotatorObject>(*space, "r");
    ASSERT_NE(o, nullptr);
    EventCounter events;
    o->SetListener(&events);
    o->Activate(0, 0, 0);
    o->Update(0.01f);
    EXPECT_EQ(events.events, 1);

    // This turn is saved a quarter second in.
    auto turning = Load(Rotator(R"(turns="1")"));
    auto* t = Find<TRotatorObject>(*turning, "r");
    ASSERT_NE(t, nullptr);
    t->Activate(0, 0, 0);
    t->Update(0.25f);
    const auto bytes = Saved(*t);
    auto other = Load(Rotator(R"(turns="1")"));
    auto* copy = Find<TRotatorObject>(*other, "r");
    ASSERT_NE(copy, nullptr);
    EventCounter copyEvents;
    copy->SetListener(&copyEvents);
    Restore(*copy, bytes);
    // The reloaded rotator treats the running turn as done. It reports at its next update but
    // keeps the room file's angle, and its own saved state ends with a 0 byte.
    EXPECT_TRUE(copy->mDonePending);
    copy->Update(0.01f);
    EXPECT_EQ(copyEvents.events, 1);
    EXPECT_NEAR(copy->mImage.mAngle, kPi / 2, 1e-5f) << "keeps the room file's angle";
    EXPECT_EQ(Saved(*copy).back(), 0) << "nothing turns after the load";
}

TEST(AsterixObject, SpinsForEverOnceActivated)
{
    // rot_time is the time for one full turn; the second case shows the defaults of 3 s and
    // clockwise.
    struct Case {
        const char* attrs;
        float rotTime;
        bool clockwise;
    } cases[] = {
        {R"(rot_time="4" clockwise="0")", 4.0f, false},
        {"", 3.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attrs);
        auto space = Load(std::string(R"(<object type="asterix" id="s" w="20" h="20" )") + c.attrs + "/>");
        auto* o = Find<TAsterixObject>(*space, "s");
        ASSERT_NE(o, nullptr);
        o->LoadResources();
        ASSERT_NE(o->mSprite, nullptr);
        Step(*o, 0.5f, 4);
        EXPECT_FLOAT_EQ(o->mSprite->mAngle, 0.0f) << "still until activated";
        o->Activate(0, 0, 0);
        o->Update(c.rotTime / 4);
        // After a quarter of rot_time the angle is 90 degrees clockwise. Counter-clockwise it is
        // 270 degrees, which is -90 read within 0 to 360. Both are converted to radians.
        const float quarter = (c.clockwise ? 90.0f : 270.0f) * 0.017453292f;
        EXPECT_NEAR(o->mSprite->mAngle, quarter, 1e-4f);
        o->Deactivate(0, 0, 0);
        Step(*o, c.rotTime / 4, 3);
        // After a full turn, clockwise reads 360 degrees and counter-clockwise reads 0.
        EXPECT_NEAR(o->mSprite->mAngle, (c.clockwise ? 360.0f : 0.0f) * 0.017453292f, 1e-4f) << "a full turn";
        o->Update(c.rotTime / 4);
        EXPECT_NEAR(o->mSprite->mAngle, quarter, 1e-4f) << "and on: deactivation does not stop it";
        EXPECT_TRUE(o->mSpinning);

        // The saved state keeps both the spinning flag and the running spin.
        const auto bytes = Saved(*o);
        auto other = Load(std::string(R"(<object type="asterix" id="s" w="20" h="20" )") + c.attrs + "/>");
        auto* copy = Find<TAsterixObject>(*other, "s");
        ASSERT_NE(copy, nullptr);
        Restore(*copy, bytes);
        EXPECT_TRUE(copy->mSpinning);
        EXPECT_TRUE(copy->mSpin.mRunning);
    }
}
