// The scene's hint marker: bursts of circling dots, stepped at 1/60 s.
#include <gtest/gtest.h>

#include <cmath>

#include "BoardEffectsTestSupport.h"
#include "engine/scene/EffectHint.h"

using effecttest::kStep;
using effecttest::RunToEnd;

using SceneHintEffect = effecttest::EffectFixture;

// Each update during the first twenty uses one burst, so after update n (n ≤ 20) the count left is
// 20 − n. The peak of 120 dots equals 20 bursts × 6, so no dot is gone before the last burst. The
// end comes about 2.5 s after the twentieth update, which is one dot's lifetime.
TEST_F(SceneHintEffect, TwentyBurstsOfSixThenEndsWhenTheLastDotsHaveFaded)
{
    EffectHint hint(500, 300, nullptr);
    size_t most = 0;
    const int updates = RunToEnd(hint, 5.0f, [&](int n) {
        if (n <= 20) {
            EXPECT_EQ(hint.mBurstsLeft, 20 - n);
        }
        most = std::max(most, hint.mDots.Size());
        hint.Draw();
    });
    EXPECT_EQ(most, 120u);
    EXPECT_NEAR(updates * kStep, 20 * kStep + 2.5f, 1.5f * kStep);
}

TEST_F(SceneHintEffect, DotsCircleTheCentreFromWhereverTheyStart)
{
    RollingParticle dot(0, 0, 500, 300, 50, 0.0f);
    ASSERT_TRUE(dot.mSprite.mTexture);
    for (int n = 1; n <= 120; ++n) {
        dot.Update(kStep);
        const float a = float(n) * kStep;
        const float r = std::hypot(float(dot.mPosX - 500), float(dot.mPosY - 300));
        // The position adds 50·cos and 50·sin on x and subtracts them on y. The distance is
        // therefore √((50c+50s)² + (50c−50s)²) = 50√2 ≈ 70.7 at every angle, within 1.5 px of
        // integer truncation.
        EXPECT_NEAR(r, 50.0f * std::sqrt(2.0f), 1.5f) << n;
        // One radian per second, the formula's own truncation.
        EXPECT_EQ(dot.mPosX, 500 + int(std::trunc(50 * std::cos(-a) + 50 * std::sin(-a))));
        EXPECT_EQ(dot.mPosY, 300 + int(std::trunc(50 * std::cos(-a) - 50 * std::sin(-a))));
    }
    // 120 steps of 1/60 s make 2 s. A linear fade over 2.5 s then leaves alpha at 1 − 2/2.5 = 0.2.
    EXPECT_NEAR(dot.mAlphaTween.mValue, 1.0f - 2.0f / 2.5f, 1e-3f);
    dot.Draw();
}

TEST_F(SceneHintEffect, SixthDotOfABurstLiesOnTheFirst)
{
    EffectHint hint(500, 300, nullptr);
    hint.Update(kStep);
    EXPECT_EQ(hint.mDots.Size(), 6u);
    // 360 degrees times 0.017453292 per degree gives the start angle in radians. After one step
    // this dot must land on the same pixel as the dot that starts at 0.
    RollingParticle first(0, 0, 500, 300, 50, 0.0f), sixth(0, 0, 500, 300, 50, 360.0f * 0.017453292f);
    first.Update(kStep);
    sixth.Update(kStep);
    EXPECT_EQ(first.mPosX, sixth.mPosX);
    EXPECT_EQ(first.mPosY, sixth.mPosY);
}

TEST_F(SceneHintEffect, LongUpdatesEndItOnTheFirst)
{
    EffectHint hint(500, 300, nullptr);
    // A single 2.5 s step outlasts every dot at once. The first update spends one burst, removes
    // all its dots and reports the end.
    EXPECT_TRUE(hint.Update(2.5f));
    EXPECT_EQ(hint.mBurstsLeft, 19);
    EXPECT_TRUE(hint.mDots.IsEmpty());
}
