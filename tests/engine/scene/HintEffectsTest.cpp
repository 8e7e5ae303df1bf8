// The hint effects: the sparkle count of a rectangle, the field that refills
// one sparkle a frame, each sparkle's rise and life, the blink's delay and
// length, and the sparkle field a scene object makes over itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "engine/core/Random.h"
#include "engine/scene/HintEffects.h"
#include "engine/scene/Object.h"

TEST(HintEffects, SparkleCountOfARectangle)
{
    struct Case {
        int left, top, right, bottom;
        int count;
    };
    // The counts follow area × 15 / 10000, rounded down. 26 × 26 = 676 gives 1, 10 × 10 gives 0,
    // and 100000² = 1e10 gives 15000000, a product too large for int. A rectangle that is inside
    // out or flat gives 0, and the largest rectangle is held at INT_MAX.
    const Case cases[] = {
        {0, 0, 100, 100, 15},  {0, 0, 10, 10, 0},     {0, 0, 26, 26, 1},     {50, 50, 250, 150, 30},
        {100, 0, 0, 100, 0},   {0, 100, 100, 0, 0},   {0, 0, 0, 100, 0},     // inside out or flat
        {0, 0, 100000, 100000, 15000000},              // past the int range in the plain product
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX}, // held at the int range's end
    };
    for (const Case& c : cases)
        EXPECT_EQ(TEffectRoomXoHint::SparkleCount(c.left, c.top, c.right, c.bottom), c.count)
            << c.left << "," << c.top << "," << c.right << "," << c.bottom;
}

TEST(HintEffects, TheFieldAddsOneSparkleAFrameInsideItsRectangle)
{
    EngineSrand(3);
    TEffectRoomXoHint field(40, 60, 140, 160);
    EXPECT_EQ(field.mCount, 15);
    // One sparkle is added per update until the count is reached, so frame n holds min(n, 15)
    // sparkles.
    for (int frame = 1; frame <= 40; ++frame) {
        EXPECT_FALSE(field.Update(0.02f));
        EXPECT_EQ(field.mSparkles.Size(), size_t(std::min(frame, 15)));
    }
    EXPECT_FALSE(field.IsFinished());
    // Every sparkle dies within 0.33 + 2 s; the field keeps refilling.
    for (int frame = 0; frame < 200; ++frame) {
        field.Update(0.02f);
        EXPECT_LE(field.mSparkles.Size(), 15u);
    }
    // After 4 more seconds of dying and refilling one a frame, at least 12 sparkles remain.
    EXPECT_GE(field.mSparkles.Size(), 12u);

    EngineSrand(3);
    // Rectangles whose count is 0 never add a sparkle.
    TEffectRoomXoHint small(0, 0, 10, 10);
    TEffectRoomXoHint inside_out(100, 100, 0, 0);
    for (int frame = 0; frame < 50; ++frame) {
        small.Update(0.02f);
        inside_out.Update(0.02f);
    }
    EXPECT_EQ(small.mSparkles.Size(), 0u);
    EXPECT_EQ(inside_out.mSparkles.Size(), 0u);
}

TEST(HintEffects, ASparkleWaitsThenRisesFiftyToAHundredPixelsAndLivesTwoSeconds)
{
    EngineSrand(11);
    int lowest = 1000, highest = -1000;
    for (int i = 0; i < 200; ++i) {
        // Each sparkle gets a random delay below 1 s and waits at its point until the delay has
        // passed.
        TEffectRoomXoItemHint s(300, 400);
        EXPECT_GE(s.mDelay, 0.0f);
        EXPECT_LT(s.mDelay, 1.0f);
        EXPECT_FLOAT_EQ(s.mRise.mX, 300.0f) << "it waits at its point";
        EXPECT_FLOAT_EQ(s.mRise.mY, 400.0f);
        float t = 0.0f;
        while (t + 0.01f < s.mDelay) {
            EXPECT_FALSE(s.Update(0.01f));
            t += 0.01f;
        }
        EXPECT_FALSE(s.mRising);
        s.Update(0.01f);
        ASSERT_TRUE(s.mRising);
        // The target lies straight above the point, with x unchanged, and rise is how far y drops.
        const int rise = 400 - int(s.mRise.mToY);
        EXPECT_FLOAT_EQ(s.mRise.mToX, 300.0f);
        lowest = std::min(lowest, rise);
        highest = std::max(highest, rise);
        // Two swing segments of 1 s after the delay.
        int frames = 1;
        while (!s.Update(0.01f) && frames < 1000)
            ++frames;
        // Once the delay has passed, the sparkle finishes about 2 s later.
        EXPECT_NEAR(frames * 0.01f, 2.0f, 0.03f);
        EXPECT_TRUE(s.IsFinished());
        EXPECT_LT(s.mRise.mY, 400.0f - rise * 0.75f) << "cut off at four fifths of the rise";
    }
    EXPECT_GE(lowest, 50);
    EXPECT_LE(highest, 100);
    // Across 200 draws, the rises must reach below 60 and above 90.
    EXPECT_LT(lowest, 60) << "the rises spread over the range";
    EXPECT_GT(highest, 90);
}

TEST(HintEffects, ABlinkWithoutDelayStartsAtOnce)
{
    // With a final argument of 0 there is no delay, so rotation runs and the fade is live from
    // construction.
    EffectBlink blink(10, 20, "textures/effect/single_particle", 2.0f, 0.0f);
    EXPECT_FLOAT_EQ(blink.mDelay, 0.0f);
    EXPECT_TRUE(blink.mAngle.mRunning);
    EXPECT_FALSE(blink.mAlpha.mFinished);
    EXPECT_FALSE(blink.IsFinished());
    EXPECT_TRUE(blink.mSprite.mCentered);
    EXPECT_FLOAT_EQ(blink.mSprite.mX, 10.0f);
    blink.Update(1.0f);
    // One second in, alpha and scale both read 0.5.
    EXPECT_FLOAT_EQ(blink.mAlpha.Value(), 0.5f);
    EXPECT_FLOAT_EQ(blink.mScale.Value(), 0.5f);
}

TEST(HintEffects, ABlinkEndsFourSecondsAfterItsDelay)
{
    EngineSrand(5);
    for (int i = 0; i < 5; ++i) {
        EffectBlink blink(0, 0, "textures/effect/single_particle", 2.0f, 5.0f);
        const float delay = blink.mDelay;
        EXPECT_GE(delay, 0.0f);
        // The delay is random and must fall within 0 to 5 here.
        EXPECT_LE(delay, 5.0f);
        float t = 0.0f;
        bool finished = false;
        while (!finished && t < 20.0f) {
            finished = blink.Update(0.01f);
            t += 0.01f;
            // Update's return value must agree with IsFinished at every step.
            EXPECT_EQ(blink.IsFinished(), finished);
        }
        EXPECT_NEAR(t, delay + 4.0f, 0.05f);
    }
}

TEST(HintEffects, AnObjectsSparkleFieldCoversItsStoredRectangle)
{
    TObject o;
    o.mX = 10.7f;
    o.mY = 20.2f;
    o.mWidth = 100.9f;
    o.mHeight = 50.0f;
    // The rectangle uses the integer parts: left 10, top 20, right 10 + 100 = 110, bottom 20 + 50
    // = 70.
    o.CreateXoHint();
    auto* field = dynamic_cast<TEffectRoomXoHint*>(o.mHintEffect);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->mLeft, 10);
    EXPECT_EQ(field->mTop, 20);
    EXPECT_EQ(field->mRight, 110);
    EXPECT_EQ(field->mBottom, 70);
    o.CreateXoHint(); // replaces the earlier one
    EXPECT_NE(o.mHintEffect, nullptr);
    // Lock removes the hint effect.
    o.Lock();
    EXPECT_EQ(o.mHintEffect, nullptr);
}
