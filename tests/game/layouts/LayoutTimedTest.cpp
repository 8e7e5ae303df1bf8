// The timed modes: the ten-second shuffle's clock (when it shuffles, what
// restarts and what stops it, no box at a dead end) and the one minute's
// clock (three seconds back per pair, quick pairs, the loss at a minute).
#include "game/layouts/LayoutTimed.h"
#include "tests/game/layouts/LayoutModeSupport.h"

using namespace layouttest;

namespace {

// Two free pairs side by side, and a pair under a third tile's pair.
const std::vector<std::string> kTwoPairs = {"0;0;0;1;0", "0;0;4;1;0", "0;0;8;1;0", "0;0;12;1;0"};

class TenSecondTest : public ModeFixture<Layout10SecShuffle_t> {
protected:
    void SetUp() override
    {
        ModeFixture::SetUp();
        ASSERT_TRUE(LoadModeItems(kTwoPairs));
        SetModeFaces({1, 1, 2, 2});
        mode.RebuildPairList();
        mode.ResetSelection();
    }
    // Advances the layout in steps of dt; the number of shuffles started.
    int Run(float seconds, float dt = 0.1f)
    {
        int started = 0;
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) {
            const int before = mode.mShuffleMode;
            mode.Update(dt);
            if (before == 0 && mode.mShuffleMode == 1)
                ++started;
        }
        return started;
    }
};

TEST_F(TenSecondTest, TenSecondsWithoutAPairShuffleOnce)
{
    EXPECT_TRUE(mode.mShuffleTween.mRunning);
    EXPECT_EQ(Run(9.9f), 0);
    EXPECT_EQ(Run(0.2f), 1);
    EXPECT_EQ(mode.mShuffleMode, 1);
    // The timer restarted at once: the next shuffle ten seconds after that
    // start, however long the animation ran.
    EXPECT_TRUE(mode.mShuffleTween.mRunning);
    EXPECT_LT(mode.mShuffleTween.mElapsed, 0.2f);
    EXPECT_EQ(Run(9.5f), 0);
    EXPECT_EQ(Run(1.0f), 1);
}

TEST_F(TenSecondTest, APairPostponesTheShuffleAndABonusOrButtonShuffleDoesNot)
{
    EXPECT_EQ(Run(9.0f), 0);
    ClickMode(0);
    ASSERT_TRUE(ClickMode(1));
    EXPECT_EQ(Run(9.5f), 0);
    // A shuffle from the button neither restarts nor stops the clock.
    const float elapsed = mode.mShuffleTween.mElapsed;
    mode.StartShuffleEffects();
    EXPECT_FLOAT_EQ(mode.mShuffleTween.mElapsed, elapsed);
    EXPECT_TRUE(mode.mShuffleTween.mRunning);
    // Let that animation end, then count from the pair.
    mode.mShuffleMode = 0;
    EXPECT_EQ(Run(0.6f), 1);
}

TEST_F(TenSecondTest, ADeadEndShufflesWithoutTheBoxAndTheLevelEndStopsTheClock)
{
    EXPECT_FALSE(mode.ShowsNoMovesDialog());
    const float elapsed = mode.mShuffleTween.mElapsed;
    mode.OnNoMoves();
    EXPECT_EQ(mode.mShuffleMode, 1);
    EXPECT_FLOAT_EQ(mode.mShuffleTween.mElapsed, elapsed);
    mode.mShuffleMode = 0;
    mode.OnLevelEnd();
    EXPECT_FALSE(mode.mShuffleTween.mRunning);
    EXPECT_EQ(Run(30.0f), 0);
    // A deal alone does not start it; the next level's start does.
    mode.Deal(true);
    EXPECT_FALSE(mode.mShuffleTween.mRunning);
    mode.ResetSelection();
    EXPECT_TRUE(mode.mShuffleTween.mRunning);
}

TEST_F(TenSecondTest, ConstructedWithTheClockStopped)
{
    Layout10SecShuffle_t fresh;
    EXPECT_FALSE(fresh.mShuffleTween.mRunning);
    EXPECT_FLOAT_EQ(fresh.mShuffleTween.mValue, 0.0f);
}

using OneMinuteTest = ModeFixture<LayoutOneMinute_t>;

TEST_F(OneMinuteTest, EachPairGivesBackThreeSecondsNeverBelowZero)
{
    ASSERT_TRUE(LoadModeItems({"0;0;0;1;0", "0;0;4;1;0", "0;0;8;1;0", "0;0;12;1;0", "0;0;16;1;0", "0;0;20;1;0"}));
    SetModeFaces({1, 1, 2, 2, 3, 3});
    mode.RebuildPairList();
    mode.ResetSelection();
    struct Case {
        float wait;      // seconds since the last pair (or the start)
        float clockAfter; // the layout clock after the pair
        int combo;       // the quick-pair count after the pair
    };
    // A pair counts as quick within 5.5 s of the last one: 2.5 s plus the 3 s given back.
    const Case cases[] = {{1.0f, 0.0f, 1}, {4.0f, 1.0f, 2}, {6.0f, 4.0f, 0}};
    for (int k = 0; k < 3; ++k) {
        for (float t = 0.0f; t < cases[k].wait - 1e-4f; t += 0.1f)
            mode.Update(0.1f);
        ClickMode(2 * k);
        ASSERT_TRUE(ClickMode(2 * k + 1)) << k;
        EXPECT_NEAR(mode.mClock, cases[k].clockAfter, 1e-3f) << k;
        EXPECT_EQ(mode.mComboCount, cases[k].combo) << k;
    }
}

TEST_F(OneMinuteTest, TheLevelIsLostAtAMinuteAndTheBarShowsTheTimeLeft)
{
    ASSERT_TRUE(LoadModeItems(kTwoPairs));
    mode.ResetSelection();
    const struct {
        float clock;
        bool over;
        float left;
    } cases[] = {{0.0f, false, 60.0f}, {59.9f, false, 0.1f}, {60.0f, true, 0.0f}, {75.0f, true, 0.0f}};
    for (const auto& c : cases) {
        mode.mClock = c.clock;
        EXPECT_EQ(mode.IsTimeOver(), c.over) << c.clock;
        EXPECT_NEAR(mode.SecondsLeft(), c.left, 1e-3f) << c.clock;
    }
}

} // namespace
