/*
 * Unit tests for Particle: how many updates it lives for a given life step, how it drifts and then
 * freezes once dead, the clamp on its life, and the stepping, wrapping and drawing of its strip
 * frames.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Particle.h"

namespace {

// Builds a particle at (10, 20) with an empty string and an empty frame rectangle, then sets its
// life step; the third argument, -1.5, is what later moves mCurY from 20 to 18.5.
Particle Make(float lifeStep)
{
    Particle p(10.0f, 20.0f, -1.5f, "", Particle::FrameRect{0, 0, 0, 0});
    p.mLifeStep = lifeStep;
    return p;
}

TEST(ParticleTest, LivesAFixedNumberOfUpdates)
{
    // Life starts at 1 and falls by the step on each update, so a step of 0.03 needs 34 updates
    // because 33 leave about 0.01.
    struct Case {
        float step;
        int updates;
    } cases[] = {{0.1f, 10}, {0.03f, 34}, {0.5f, 2}, {1.0f, 1}};
    for (const Case& c : cases) {
        Particle p = Make(c.step);
        int n = 0;
        while (!p.Update(0.0f) && n < 1000)
            ++n;
        // n counts the updates that returned false, so n + 1 adds the one that reported the end.
        EXPECT_EQ(n + 1, c.updates) << c.step;
        EXPECT_TRUE(p.IsFinished());
    }
}

TEST(ParticleTest, DriftsByItsStepsAndStopsWhenDead)
{
    Particle p = Make(0.25f);
    p.mStepX = 2.0f;
    p.Update(123.0f);  // dt is not used
    EXPECT_FLOAT_EQ(p.mCurX, 12.0f);
    EXPECT_FLOAT_EQ(p.mCurY, 18.5f);
    EXPECT_FLOAT_EQ(p.mLife, 0.75f);
    while (!p.Update(0.0f)) {
    }
    const float x = p.mCurX;
    EXPECT_TRUE(p.Update(0.0f));
    EXPECT_FLOAT_EQ(p.mCurX, x);
    // Four updates took life from 1 to 0; the extra update after death is not counted.
    EXPECT_EQ(p.mUpdateCount, 4);
}

TEST(ParticleTest, LifeIsClampedToOne)
{
    Particle p = Make(0.1f);
    p.mLife = 3.0f;
    p.Update(0.0f);
    EXPECT_FLOAT_EQ(p.mLife, 1.0f);
}

TEST(ParticleTest, FramesStepEveryPeriodAndWrap)
{
    Particle p(0, 0, 0, "", Particle::FrameRect{4, 8, 16, 16});
    p.mLifeStep = 0.0f;
    p.mFrameCount = 19;
    std::vector<int> frames;
    for (int i = 0; i < 40; ++i) {
        p.Update(0.0f);
        frames.push_back(p.mFrame);
    }
    EXPECT_EQ(frames[0], 0);
    EXPECT_EQ(frames[1], 1);
    EXPECT_EQ(frames[35], 18);
    EXPECT_EQ(frames[37], 0) << "wraps from 18 to 0";

    // Without a texture nothing is drawn, but the strip's frame is selected.
    p.Draw();
    EXPECT_FLOAT_EQ(p.mSprite.mParams.mSrcX, 4.0f + 16.0f * p.mFrame);
    EXPECT_FLOAT_EQ(p.mSprite.mParams.mSrcY, 8.0f);
    EXPECT_EQ(p.mSprite.mParams.mBlendMode, kBlendAdd);

    Particle zeroPeriod = Make(0.1f);
    zeroPeriod.mFrameCount = 4;
    zeroPeriod.mFramePeriod = 0;
    zeroPeriod.Update(0.0f);
    EXPECT_EQ(zeroPeriod.mFrame, 0) << "a period of 0 does not step";
}

} // namespace
