/*
 * Drives the bonus-time display through a listener: it opens with a count of two, each pair added
 * counts and restarts the five-second window, and a window that runs out reports "expired" before
 * the fly-out ends with "finished" and the final count. Finishing early, finishing twice or
 * destroying the display must add no further report.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/BonusTime.h"
#include "UserDataFixture.h"

namespace {

// Records each callback as a string, in order, so a test can compare the whole sequence.
class Listener : public EffectBonusTimeListener {
public:
    void OnBonusTimeFinished(int count) override { calls.push_back("finished " + std::to_string(count)); }
    void OnBonusTimeExpired(EffectBonusTime*) override { calls.push_back("expired"); }
    std::vector<std::string> calls;
};

// Feeds 0.05 s frames while the running total stays below the given seconds, so 0.6 s is about
// twelve frames.
void Advance(EffectBonusTime& display, float seconds)
{
    for (float t = 0.0f; t < seconds; t += 0.05f)
        display.Update(0.05f);
}

}  // namespace

class BonusTimeTest : public UserDataFixture {};

TEST_F(BonusTimeTest, CountsPairsWithinTheWindowThenReportsFromUpdate)
{
    Listener listener;
    {
        EffectBonusTime display(TBonusTimeParams(), &listener, "user:nocombo.xml");
        EXPECT_EQ(display.GetCount(), 2);
        Advance(display, 0.6f);
        EXPECT_EQ(display.GetPhase(), EffectBonusTime::kCounting);
        EXPECT_FLOAT_EQ(display.GetMover().mX, 228.0f);
        EXPECT_FLOAT_EQ(display.GetAlpha(), 1.0f);
        Advance(display, 4.0f);
        display.AddPair();  // within five seconds: counted, the window starts again
        EXPECT_EQ(display.GetCount(), 3);
        EXPECT_FLOAT_EQ(display.GetTimeLeft(), 5.0f);
        Advance(display, 4.8f);
        EXPECT_TRUE(listener.calls.empty());
        // 4.8 s plus 0.4 s passes the 5 s window that the third pair restarted, so expiry arrives
        // here.
        Advance(display, 0.4f);
        ASSERT_EQ(listener.calls.size(), 1u);
        EXPECT_EQ(listener.calls[0], "expired");
        EXPECT_EQ(display.GetPhase(), EffectBonusTime::kFlyingOut);
        display.AddPair();  // still counted while it flies away
        Advance(display, 0.6f);
        EXPECT_TRUE(display.IsFinished());
        ASSERT_EQ(listener.calls.size(), 2u);
        EXPECT_EQ(listener.calls[1], "finished 4");
        display.Finish();
    }
    // The destructor reports nothing more.
    EXPECT_EQ(listener.calls.size(), 2u);
    EXPECT_NE(ReadLog().find("has no frames"), std::string::npos);
}

TEST_F(BonusTimeTest, EndedEarlyReportsOnce)
{
    Listener listener;
    auto* display = new EffectBonusTime(TBonusTimeParams(), &listener, "user:nocombo.xml");
    display->Finish();
    display->Finish();
    delete display;
    EXPECT_EQ(listener.calls, std::vector<std::string>{"finished 2"});
}
