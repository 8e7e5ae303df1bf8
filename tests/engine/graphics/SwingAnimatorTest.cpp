/*
 * Tests for SwingAnimator: the value it reaches at the end of each segment of a swing, how many
 * cycles it runs, the pauses between segments, and saving and loading its state, including damaged
 * saved data.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Buffer.h"
#include "engine/graphics/SwingAnimator.h"

namespace {

// Runs until finished (or maxSteps); returns the value after every update.
std::vector<float> RunSwing(SwingAnimator& s, float dt, int maxSteps = 200)
{
    std::vector<float> values;
    for (int i = 0; i < maxSteps; ++i) {
        const bool done = s.Update(dt);
        values.push_back(s.Value());
        if (done)
            break;
    }
    return values;
}

// An animator that was never started reports finished at once.
TEST(SwingAnimatorTest, NotStartedIsFinished)
{
    SwingAnimator s;
    EXPECT_TRUE(s.Update(0.1f));
}

TEST(SwingAnimatorTest, SegmentsAndEndings)
{
    struct Case {
        const char* what;
        int limit;
        bool half;
        std::vector<float> values;
    } cases[] = {
        {"one cycle", 1, false, {10, -10, 10, 0}},
        {"half swing", 1, true, {10, -10}},
        {"two cycles", 2, false, {10, -10, 10, 0, 10, -10, 10, 0}},
    };
    for (const Case& c : cases) {
        SwingAnimator s;
        s.mCycleLimit = c.limit;
        s.mHalfSwing = c.half;
        // With 0.5 s segments and 0.5 s updates each update ends one segment: a full cycle goes to
        // the peak 10, the trough -10, back to 10 and home to 0, while a half swing stops after
        // the trough.
        s.Start(0, 10, -10, 0.5f);
        EXPECT_EQ(RunSwing(s, 0.5f), c.values) << c.what;
        EXPECT_TRUE(s.mFinished) << c.what;
        // Updates after the end keep reporting finished.
        EXPECT_TRUE(s.Update(0.5f)) << c.what;
    }
}

TEST(SwingAnimatorTest, EndlessNeverFinishes)
{
    SwingAnimator s;
    // A cycle limit of -1 keeps all 100 updates unfinished.
    s.mCycleLimit = -1;
    s.Start(0, 10, -10, 0.5f);
    EXPECT_EQ(RunSwing(s, 0.5f, 100).size(), 100u);
    EXPECT_FALSE(s.mFinished);
}

TEST(SwingAnimatorTest, PausesBetweenSegmentsButNotAfterTheLast)
{
    SwingAnimator s;
    s.mPauseLength = 0.25f;
    s.Start(0, 10, -10, 0.5f);
    const std::vector<float> v = RunSwing(s, 0.125f);
    // Four segments of four updates, three pauses of two updates.
    ASSERT_EQ(v.size(), 22u);
    EXPECT_FLOAT_EQ(v[3], 10.0f);
    EXPECT_FLOAT_EQ(v[4], 10.0f) << "paused at the segment's end";
    EXPECT_FLOAT_EQ(v[5], 10.0f);
    // Two paused updates, then one eighth-second step covers a quarter of the 20-unit drop from 10
    // to -10.
    EXPECT_FLOAT_EQ(v[6], 10.0f - 20.0f * 0.25f);
    EXPECT_FLOAT_EQ(v.back(), 0.0f);
}

TEST(SwingAnimatorTest, EqualStartAndPeakMovesOnAtTheNextUpdate)
{
    SwingAnimator s;
    s.Start(5, 5, -5, 1.0f);
    EXPECT_FALSE(s.Update(0.0f));
    // The first segment has no distance to cover, so an update of 0 already moves on to segment 1.
    EXPECT_EQ(s.mSegmentIndex, 1);
}

TEST(SwingAnimatorTest, SavedStateContinuesAlike)
{
    SwingAnimator a;
    a.mCycleLimit = 2;
    a.mPauseLength = 0.25f;
    a.Start(1, 4, -4, 0.5f);
    // Seven eighth-second updates end the first segment, sit through its pause and start the
    // second.
    for (int i = 0; i < 7; ++i)
        a.Update(0.125f);
    TBufferBin buffer;
    a.SaveState(buffer);
    SwingAnimator b;
    b.LoadState(buffer);
    EXPECT_TRUE(buffer.AtEnd());
    EXPECT_EQ(b.mSegments, a.mSegments);
    EXPECT_EQ(b.mCycleLimit, 2);
    EXPECT_EQ(RunSwing(b, 0.125f), RunSwing(a, 0.125f));
}

TEST(SwingAnimatorTest, DamagedStateStaysBounded)
{
    SwingAnimator a;
    a.Start(0, 10, -10, 0.5f);
    TBufferBin buffer;
    a.SaveState(buffer);
    std::vector<uint8_t> bytes = buffer.Bytes();
    // The segment count sits just before the four segments of eight bytes.
    const size_t countAt = bytes.size() - 4 * 8 - 4;
    // One byte of the count is set to 0x7F, so the count no longer matches the 32 bytes of
    // segments after it.
    bytes[countAt + 3] = 0x7F;
    TBufferBin damaged;
    for (uint8_t b : bytes)
        damaged.PutByte(b);
    SwingAnimator b;
    b.LoadState(damaged);
    EXPECT_EQ(b.mSegments.size(), 4u) << "no more segments than bytes";

    // A segment index beyond the segments ends the swing instead of reading past them.
    TBufferBin wrongIndex;
    a.mSegmentIndex = 9;
    a.mPauseLength = 0.1f;
    a.mPhase = SwingAnimator::kPausing;
    a.SaveState(wrongIndex);
    SwingAnimator c;
    c.LoadState(wrongIndex);
    EXPECT_TRUE(c.Update(0.5f));
}

} // namespace
