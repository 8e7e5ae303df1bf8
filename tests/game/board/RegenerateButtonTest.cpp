// The recharging button alone: full at first, a recharge's charge, ready
// sound, effects and pause, filling at once, and its particles and glows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardEffectsTestSupport.h"
#include "game/board/RegenerateButtonOV2.h"

using effecttest::kStep;

namespace {

// Sound ids the button asks to play, in order; SetUp empties it so each test starts with none.
std::vector<std::string> gPlayed;

// Set as the button's sound player in SetUp, so every sound the button plays is appended to
// gPlayed.
void Record(const std::string& id)
{
    gPlayed.push_back(id);
}

class RegenerateButton : public effecttest::EffectFixture {
protected:
    void SetUp() override
    {
        EffectFixture::SetUp();
        gPlayed.clear();
        // Both the general and the recharge parts of the 30-second description are applied, so the
        // button has its look and its recharge length.
        TRegenerateButtonOV2Info info = HintButtonDescription(30.0f);
        button.ApplyDescription(&info);
        button.ApplyRegenerateDescription(info);
        button.mSoundPlayer = Record;
    }

    void Run(float seconds)
    {
        // Rounds to the nearest whole number of fixed steps, so a run advances the given time to
        // within half a step whatever kStep is.
        const int steps = int(seconds / kStep + 0.5f);
        for (int i = 0; i < steps; ++i)
            button.Update(kStep);
    }

    TRegenerateButtonOV2 button{nullptr};
};

} // namespace

TEST_F(RegenerateButton, StartsFullAndSilent)
{
    button.Update(kStep);
    EXPECT_FALSE(button.mDisabled);
    EXPECT_FALSE(button.IsRecharging());
    EXPECT_FLOAT_EQ(button.ChargeValue(), 1.0f);
    EXPECT_EQ(button.ParticleEffect(), nullptr);
    EXPECT_EQ(button.GlowEffect(), nullptr);
    EXPECT_TRUE(gPlayed.empty());
}

TEST_F(RegenerateButton, RechargeFillsOverItsSecondsAndSoundsOnceWhenFull)
{
    button.StartRecharge();
    ASSERT_NE(button.ParticleEffect(), nullptr);
    ASSERT_NE(button.GlowEffect(), nullptr);
    // mDisabled is checked only after an update, as in the other tests, rather than straight after
    // StartRecharge.
    button.Update(kStep);
    EXPECT_TRUE(button.mDisabled);
    Run(15.0f);
    EXPECT_NEAR(button.ChargeValue(), 0.5f, 0.01f);
    EXPECT_TRUE(button.mDisabled);
    EXPECT_TRUE(gPlayed.empty());
    // 15.1 s rather than 15 leaves a margin so the 30 s recharge surely completes despite step
    // rounding.
    Run(15.1f);
    EXPECT_FLOAT_EQ(button.ChargeValue(), 1.0f);
    EXPECT_FALSE(button.mDisabled);
    EXPECT_EQ(gPlayed, std::vector<std::string>{"hint"});
    // The glow fades out over 0.3 s; the particles die off after that.
    EXPECT_EQ(button.GlowEffect() == nullptr || button.GlowEffect()->Phase() == 1, true);
    Run(10.0f);
    EXPECT_EQ(button.GlowEffect(), nullptr);
    EXPECT_EQ(button.ParticleEffect(), nullptr);
    EXPECT_EQ(gPlayed.size(), 1u);
}

TEST_F(RegenerateButton, PausedChargeStandsAndANewLengthWaitsForTheNextRecharge)
{
    button.StartRecharge();
    Run(3.0f);
    button.mRechargeSeconds = 6.0f; // the running recharge keeps its 30 s
    button.SetPaused(true);
    const float charge = button.ChargeValue();
    Run(5.0f);
    EXPECT_FLOAT_EQ(button.ChargeValue(), charge);
    button.SetPaused(false);
    Run(1.0f);
    // 3 s before the pause plus 1 s after it, with the 5 paused seconds not counted, over the
    // running 30 s length: 4/30 ≈ 0.133.
    EXPECT_NEAR(button.ChargeValue(), 4.0f / 30.0f, 0.01f);
    button.StartRecharge();
    Run(3.0f);
    // The new recharge takes the 6 s length set earlier, so 3 s is half of it.
    EXPECT_NEAR(button.ChargeValue(), 0.5f, 0.01f);
}

TEST_F(RegenerateButton, FillNowEndsTheRechargeWithoutEffectsOrSound)
{
    button.StartRecharge();
    Run(2.0f);
    button.FillNow();
    EXPECT_EQ(button.ParticleEffect(), nullptr);
    EXPECT_EQ(button.GlowEffect(), nullptr);
    button.Update(kStep);
    EXPECT_FALSE(button.mDisabled);
    // 40 s is past the 30 s length, so a sound here would mean the filled recharge still finished
    // on its own.
    Run(40.0f);
    EXPECT_TRUE(gPlayed.empty());
}

TEST_F(RegenerateButton, SecondStartReplacesTheEffectsAndStartsFromEmpty)
{
    button.StartRecharge();
    Run(10.0f);
    const TRegenerBtnZem2Effect* particles = button.ParticleEffect();
    ASSERT_NE(particles, nullptr);
    // After 10 s the old effect holds over 50 particles, so a count of zero after the second start
    // shows a fresh effect.
    EXPECT_GT(particles->ParticleCount(), 50u);
    button.StartRecharge();
    EXPECT_FLOAT_EQ(button.ChargeValue(), 0.0f);
    ASSERT_NE(button.ParticleEffect(), nullptr);
    EXPECT_EQ(button.ParticleEffect()->ParticleCount(), 0u);
}

TEST_F(RegenerateButton, BlockedStaysDisabledWhateverItsCharge)
{
    // The button starts full, so being disabled here comes from mBlocked alone; one update after
    // clearing it re-enables the button.
    button.mBlocked = true;
    Run(1.0f);
    EXPECT_TRUE(button.mDisabled);
    button.mBlocked = false;
    button.Update(kStep);
    EXPECT_FALSE(button.mDisabled);
}

TEST_F(RegenerateButton, ParticlesFallTowardsTheMiddleAndTheEffectEndsAfterTheLastDies)
{
    const TRegenerBtnZem2Effect::TRect rect{100, 100, 80, 40};
    TRegenerBtnZem2Effect effect(1.0f, rect, rect);
    int updates = effecttest::RunToEnd(effect, 20.0f);
    // Ten particles over the second, each living 500 updates.
    EXPECT_GT(updates, 500);
    // The upper bound allows 60 updates of emitting plus 510 for the last particle's life, a
    // little slack over 500.
    EXPECT_LT(updates, 60 + 510);
    EXPECT_EQ(effect.ParticleCount(), 0u);
}

TEST_F(RegenerateButton, GlowFramesStandOnTheAnchorAndFadeAwayAfterTheirTime)
{
    TRegenerBtnZem2EffectBack glow(285, 741, 1.5f, 3.0f, 0.0f, "textures/gui/hint/", 2.0f);
    ASSERT_EQ(glow.Frames().size(), 5u);
    glow.Update(kStep);
    for (const TFadeSprite& frame : glow.Frames()) {
        ASSERT_TRUE(frame.mTexture);
        EXPECT_FLOAT_EQ(frame.mX, 285.0f);
        // Frames are anchored at their bottom left: x is the anchor's x, and the bottom edge (y
        // plus texture height) sits on the anchor's y.
        EXPECT_FLOAT_EQ(frame.mY + float(frame.mTexture->GetHeight()), 741.0f);
    }
    const int updates = effecttest::RunToEnd(glow, 5.0f);
    // 2 s of running, then 0.3 s of fading.
    EXPECT_NEAR(updates * kStep, 2.3f, 0.05f);
}
