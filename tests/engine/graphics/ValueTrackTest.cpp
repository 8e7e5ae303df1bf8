/*
 * Exercises a keyed value track whose times and values sit in two parallel lists, one entry per
 * key. A run is prepared by setting loops, segment and finished, then calling StartSegment, which
 * starts a tween only when both keys of the segment exist. After that, each Advance moves time
 * forward and answers whether the run has finished, and Value reads the current interpolated
 * value. The tests cover loop counts, flat segments under the snap flag, lists of uneven length,
 * Clear, and the fixed-point save and load, including damaged counts and segments.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Buffer.h"
#include "engine/graphics/ValueTrack.h"

namespace {

struct Key {
    float time;
    float value;
};

// Builds a run the way owners do: keys, loops, segment 0, not finished, start.
void StartRun(TValueTrack& track, const std::vector<Key>& keys, int32_t loops)
{
    // Both lists grow together, so index i of mTimes and index i of mValues always describe the
    // same key.
    for (const Key& k : keys) {
        TValueTrack::PushValue(track.mTimes, k.time);
        TValueTrack::PushValue(track.mValues, k.value);
    }
    track.mLoops = loops;
    track.mSegment = 0;
    track.mFinished = false;
    // StartSegment runs last because it reads the fields set just above, and also the snap flag,
    // which callers set before StartRun.
    track.StartSegment(0);
}

// Segment 0 lasts 1 s and rises from 0 to 1. Segment 1 lasts 2 s and falls back to 0, so one pass
// takes six half-second steps.
const std::vector<Key> kRiseFall = {{0.0f, 0.0f}, {1.0f, 1.0f}, {3.0f, 0.0f}};

}  // namespace

TEST(ValueTrackTest, InitIsEmptyFinishedAndIdle)
{
    TValueTrack track;
    EXPECT_TRUE(track.mValues.empty());
    EXPECT_TRUE(track.mTimes.empty());
    EXPECT_TRUE(track.mFinished);
    EXPECT_EQ(track.mSegment, 0);
    EXPECT_EQ(track.mLoops, 1);
    EXPECT_TRUE(track.mTween.mDone);
    EXPECT_FALSE(track.mTween.mRunning);
    EXPECT_TRUE(track.mTween.mSnap);
    // A default track has no keys and is already finished, so Advance answers true at once.
    EXPECT_TRUE(track.Advance(0.1f));
}

// Values along the rise-and-fall keys, sampled every half second, for the
// loop counts that matter: once, once for 0 and odd negatives, n times, endless.
TEST(ValueTrackTest, PlaysKeysWithLoopCounts)
{
    struct Case {
        int32_t loops;
        int plays;  // complete passes before Advance reports true; -1 endless
    } cases[] = {{1, 1}, {0, 1}, {-5, 1}, {3, 3}, {-1, -1}};
    // Traced on kRiseFall: 0.5 s is halfway up (0.5) and 1.0 s is the top (1.0). Each later half
    // second is a quarter of the 2 s fall: 0.75, 0.5, 0.25, 0.
    const float expected[] = {0.5f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f};
    for (const auto& c : cases) {
        TValueTrack track;
        StartRun(track, kRiseFall, c.loops);
        // The endless case plays five passes and never expects Advance to report done.
        int passes = c.plays < 0 ? 5 : c.plays;
        for (int pass = 0; pass < passes; ++pass) {
            for (int step = 0; step < 6; ++step) {
                bool done = track.Advance(0.5f);
                EXPECT_NEAR(track.Value(), expected[step], 1e-5f) << "loops " << c.loops << " pass " << pass;
                // Only the last step of the last finite pass ends the run. Between passes the next
                // step starts again at 0.5, so the wrap adds no extra step.
                bool last = pass == passes - 1 && step == 5 && c.plays > 0;
                EXPECT_EQ(done, last) << "loops " << c.loops << " pass " << pass << " step " << step;
            }
        }
        EXPECT_EQ(track.mFinished, c.plays > 0) << "loops " << c.loops;
        if (c.plays > 0) {
            // Once finished, Advance keeps answering true and the value stays on the last key.
            EXPECT_TRUE(track.Advance(0.5f));
            EXPECT_NEAR(track.Value(), 0.0f, 1e-5f);
        }
    }
}

TEST(ValueTrackTest, EqualNeighboursFollowTheSnapFlag)
{
    const std::vector<Key> keys = {{0.0f, 0.0f}, {1.0f, 1.0f}, {3.0f, 1.0f}, {4.0f, 0.0f}};
    // Snap set: the flat segment passes in one Advance that takes no time.
    TValueTrack snapped;
    StartRun(snapped, keys, 1);
    // The first second completes segment 0. Segment 1 is flat, so with snap set no tween is
    // running for it.
    EXPECT_FALSE(snapped.Advance(1.0f));
    EXPECT_EQ(snapped.mSegment, 1);
    EXPECT_FALSE(snapped.mTween.mRunning);
    // This second is spent skipping the flat segment: the value is still 1 on segment 2 rather
    // than already 0.
    EXPECT_FALSE(snapped.Advance(1.0f));
    EXPECT_EQ(snapped.mSegment, 2);
    EXPECT_NEAR(snapped.Value(), 1.0f, 1e-5f);
    EXPECT_FALSE(snapped.Advance(0.5f));
    EXPECT_NEAR(snapped.Value(), 0.5f, 1e-5f);
    EXPECT_TRUE(snapped.Advance(0.5f));

    // Snap clear: the flat segment lasts its two seconds.
    TValueTrack timed;
    // The flag must be cleared before StartRun, because StartSegment(0) consults it.
    timed.mTween.mSnap = false;
    StartRun(timed, keys, 1);
    EXPECT_FALSE(timed.Advance(1.0f));
    // After 2.5 s the run is 1.5 s into the 2 s flat segment, so it is still on segment 1.
    EXPECT_FALSE(timed.Advance(1.5f));
    EXPECT_EQ(timed.mSegment, 1);
    EXPECT_NEAR(timed.Value(), 1.0f, 1e-5f);
    EXPECT_FALSE(timed.Advance(0.5f));
    EXPECT_EQ(timed.mSegment, 2);
    EXPECT_TRUE(timed.Advance(1.0f));
    EXPECT_NEAR(timed.Value(), 0.0f, 1e-5f);
}

TEST(ValueTrackTest, ShortOrUnevenListsStartNothingOutOfRange)
{
    struct Case {
        const char* name;
        std::vector<float> values;
        std::vector<float> times;
        int32_t startAt;
    } cases[] = {
        {"no keys", {}, {}, 0},
        {"one key", {1.0f}, {0.0f}, 0},
        {"fewer times than values", {0.0f, 1.0f, 2.0f}, {0.0f}, 0},
        {"segment past the times", {0.0f, 1.0f, 2.0f}, {0.0f, 1.0f}, 1},
        {"segment past the values", {0.0f, 1.0f}, {0.0f, 1.0f, 2.0f}, 1},
        {"negative segment", {0.0f, 1.0f}, {0.0f, 1.0f}, -1},
    };
    for (const auto& c : cases) {
        TValueTrack track;
        // The lists are assigned directly so their lengths can differ. A segment i needs entries i
        // and i + 1 in both lists.
        track.mValues = c.values;
        track.mTimes = c.times;
        track.mFinished = false;
        track.mSegment = c.startAt;
        track.StartSegment(c.startAt);
        EXPECT_FALSE(track.mTween.mRunning) << c.name;
        // With no tween started, the first Advance already reports the run finished.
        EXPECT_TRUE(track.Advance(0.5f)) << c.name;
    }
    // A run that reaches the end of the shorter list ends there.
    TValueTrack track;
    track.mValues = {0.0f, 1.0f, 5.0f};
    track.mTimes = {0.0f, 1.0f};
    track.mFinished = false;
    track.StartSegment(0);
    // Segment 0 exists in both lists, but segment 1 would need a third time. Completing segment 0
    // therefore ends the run at value 1.
    EXPECT_TRUE(track.Advance(1.0f));
    EXPECT_NEAR(track.Value(), 1.0f, 1e-5f);
    EXPECT_TRUE(track.mFinished);
}

TEST(ValueTrackTest, ClearFreezesTheCurrentValue)
{
    TValueTrack track;
    StartRun(track, kRiseFall, -1);
    EXPECT_FALSE(track.Advance(0.5f));
    // Clear is called mid-run, at value 0.5 of an endless loop.
    track.Clear();
    EXPECT_TRUE(track.mValues.empty());
    EXPECT_TRUE(track.mTimes.empty());
    EXPECT_TRUE(track.mFinished);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(track.Advance(0.5f));
        EXPECT_NEAR(track.Value(), 0.5f, 1e-5f);
    }
}

TEST(ValueTrackTest, StateRoundTripsInFixedPoint)
{
    TValueTrack track;
    StartRun(track, {{0.0f, 0.0015f}, {1.25f, -0.0015f}, {2.0f, 7.0f}}, 3);
    // Half a second into the 1.25 s first segment, so the saved tween is running.
    track.Advance(0.5f);
    TBaseBuffer buffer;
    track.SaveState(buffer);

    // Counts and keys as int32 of key * 1000, truncated toward zero.
    TBaseBuffer reader;
    // The bytes are read from a copy, so buffer itself is still at its start when LoadState reads
    // it.
    for (uint8_t b : buffer.Bytes())
        reader.PutByte(b);
    EXPECT_EQ(reader.ReadInt32(), 3);
    EXPECT_EQ(reader.ReadInt32(), 1);
    EXPECT_EQ(reader.ReadInt32(), -1);
    EXPECT_EQ(reader.ReadInt32(), 7000);
    EXPECT_EQ(reader.ReadInt32(), 3);
    EXPECT_EQ(reader.ReadInt32(), 0);
    EXPECT_EQ(reader.ReadInt32(), 1250);
    EXPECT_EQ(reader.ReadInt32(), 2000);
    EXPECT_EQ(reader.ReadByte(), 0);  // finished
    EXPECT_EQ(reader.ReadInt32(), 0);  // segment
    EXPECT_EQ(reader.ReadInt32(), 3);  // loops

    TValueTrack loaded;
    loaded.mValues = {9.0f};  // emptied before reading
    loaded.LoadState(buffer);
    ASSERT_EQ(loaded.mValues.size(), 3u);
    // 0.0015 was saved as 1 and loads back as 1 / 1000, so only thousandths survive.
    EXPECT_FLOAT_EQ(loaded.mValues[0], 0.001f);
    EXPECT_FLOAT_EQ(loaded.mValues[1], -0.001f);
    EXPECT_FLOAT_EQ(loaded.mTimes[1], 1.25f);
    EXPECT_FALSE(loaded.mFinished);
    EXPECT_EQ(loaded.mLoops, 3);
    EXPECT_TRUE(loaded.mTween.mRunning);
    // The loaded tween only needs to match to within 1e-3, since the values were truncated to
    // thousandths.
    EXPECT_NEAR(loaded.Value(), track.Value(), 1e-3f);
    // LoadState reads exactly the bytes SaveState wrote, no more and no fewer.
    EXPECT_TRUE(buffer.AtEnd());
}

TEST(ValueTrackTest, DamagedCountsReadNoMoreThanIsThere)
{
    struct Case {
        const char* name;
        int32_t count;
    } cases[] = {{"negative", -4}, {"huge", 0x7FFFFFFF}};
    for (const auto& c : cases) {
        TBaseBuffer buffer;
        buffer.WriteInt32(c.count);
        buffer.WriteInt32(1000);
        TValueTrack track;
        track.LoadState(buffer);
        // Only one int32 follows the bad count, so at most one value can be read, and no times are
        // left to read.
        EXPECT_LE(track.mValues.size(), 1u) << c.name;
        EXPECT_TRUE(track.mTimes.empty()) << c.name;
    }
}

TEST(ValueTrackTest, DamagedSegmentNeverIndexesOutOfRange)
{
    for (int32_t segment : {INT32_MAX, INT32_MIN, -1, 5}) {
        TValueTrack source;
        StartRun(source, kRiseFall, -1);
        source.mSegment = segment;
        TBaseBuffer buffer;
        source.SaveState(buffer);
        TValueTrack track;
        track.LoadState(buffer);
        // The out-of-range segment is loaded as saved. The loop below checks that twenty advances
        // still keep the value inside the keys' range of 0 to 1.
        EXPECT_EQ(track.mSegment, segment);
        for (int i = 0; i < 20; ++i)
            track.Advance(0.5f);
        EXPECT_GE(track.Value(), 0.0f) << segment;
        EXPECT_LE(track.Value(), 1.0f) << segment;
    }
}
