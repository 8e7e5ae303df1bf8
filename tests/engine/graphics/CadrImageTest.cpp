/*
 * Tests TCadrImage, a strip of equal-sized frames laid out in rows, and its timed variant.
 * FrameRect places a frame by how many frames fit in the strip width. Play, Update and Stop drive
 * mCurrent and the loop counters, and moving to a frame sets the sprite's source X. SaveState and
 * LoadState round-trip playback through a TBufferBin. TTimeCadrImage reads per-frame durations
 * from the "ctime" attribute, and its saved cursor is checked against damaged bytes.
 */
#include <gtest/gtest.h>

#include <tinyxml.h>

#include "engine/core/Buffer.h"
#include "engine/graphics/CadrImage.h"

namespace {

// Frames per row is the strip width divided by the frame width. At 256/64 = 4 per row, frame 5 is
// at row 1, column 1, giving (64,64). At 128 there are 2 per row, so frame 5 is at (64,128). A
// width of 32 or 0 still fits one frame per row, and a frame width of 0 puts the frame at (0,0).
TEST(CadrImageTest, FrameRectanglesFollowTheStripWidth)
{
    struct Case {
        int stripWidth;
        int frame;
        TCadrRect rect;
    } cases[] = {
        {256, 0, {0, 0, 64, 64}},  {256, 3, {192, 0, 64, 64}}, {256, 4, {0, 64, 64, 64}},
        {256, 5, {64, 64, 64, 64}}, {128, 2, {0, 64, 64, 64}},  {128, 5, {64, 128, 64, 64}},
        {32, 2, {0, 128, 64, 64}},  // narrower than a frame: one frame per row
        {0, 1, {0, 64, 64, 64}},
    };
    for (const Case& c : cases) {
        TCadrImage strip;
        strip.mStripWidth = c.stripWidth;
        strip.Setup(0.1f, 6, 64, 64);
        EXPECT_EQ(strip.FrameRect(c.frame), c.rect) << c.stripWidth << " " << c.frame;
    }
    TCadrImage noSize;
    noSize.Setup(0.1f, 2, 0, 64);
    EXPECT_EQ(noSize.FrameRect(1), (TCadrRect{0, 0, 0, 64}));
}

std::vector<int> Frames(TCadrImage& strip, float dt, int n)
{
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
        strip.Update(dt);
        out.push_back(strip.mCurrent);
    }
    return out;
}

TEST(CadrImageTest, PlaysLoopsAndStops)
{
    TiXmlDocument doc;
    doc.Parse(R"(<strip filename="fx.png" x="3" y="4" frames="4" speed="0.1" cadrw="32" cadrh="32" tw="128"/>)");
    for (bool stayOnLast : {false, true}) {
        TCadrImage strip;
        // The prefix is joined to "filename", giving "textures/fx.png".
        strip.LoadFromXml(doc.RootElement(), "textures/");
        EXPECT_EQ(strip.mFileName, "textures/fx.png");
        EXPECT_FLOAT_EQ(strip.mSprite.mX, 3.0f);
        strip.mStayOnLast = stayOnLast;
        strip.Play(1);
        // With speed 0.1, two 0.05 updates reach frame 1 only on the second. The 1.0 updates then
        // still move just one frame each, and after frame 3 the strip stops, either holding 3
        // (source X 96 = 3 * 32) or returning to 0.
        EXPECT_EQ(Frames(strip, 0.05f, 2), (std::vector<int>{0, 1}));
        EXPECT_EQ(Frames(strip, 1.0f, 3), (std::vector<int>{2, 3, stayOnLast ? 3 : 0}))
            << "one step per update at most";
        EXPECT_FALSE(strip.mPlaying);
        EXPECT_FLOAT_EQ(strip.mSprite.mParams.mSrcX, stayOnLast ? 96.0f : 0.0f);
    }
}

TEST(CadrImageTest, EndlessAndResume)
{
    TCadrImage strip;
    strip.mStripWidth = 256;
    strip.Setup(0.1f, 4, 64, 64);
    strip.Play(-1);
    // Play(-1) never stops: 101 steps over 4 frames end on 101 mod 4 = 1.
    Frames(strip, 0.1f, 101);
    EXPECT_TRUE(strip.mPlaying);
    EXPECT_EQ(strip.mCurrent, 1);
    strip.Stop();
    strip.mResume = true;
    // With mResume set, Play(1) keeps the current frame 1 and the loop count -1 from before.
    strip.Play(1);
    EXPECT_EQ(strip.mCurrent, 1) << "resume continues from the frame shown";
    EXPECT_EQ(strip.mLoops, -1);

    TCadrImage empty;
    empty.Setup(0.1f, 0, 64, 64);
    empty.Play(1);
    EXPECT_FALSE(empty.mPlaying) << "nothing to play without frames";
}

TEST(CadrImageTest, StateRoundTrip)
{
    TCadrImage a;
    a.mStripWidth = 256;
    a.Setup(0.1f, 4, 64, 64);
    a.Play(3);
    // Six 0.1 steps with Play(3) reach frame 2 after one completed loop, and the extra 0.05 leaves
    // half a step elapsed. The copy must reproduce all of it, including source X 128 = 2 * 64.
    Frames(a, 0.1f, 6);
    a.Update(0.05f);
    TBufferBin buffer;
    a.SaveState(buffer);
    TCadrImage b;
    b.mStripWidth = 256;
    b.Setup(0.1f, 4, 64, 64);
    b.LoadState(buffer);
    EXPECT_EQ(b.mCurrent, a.mCurrent);
    EXPECT_EQ(b.mLoopsDone, 1);
    EXPECT_EQ(b.mLoops, 3);
    EXPECT_FLOAT_EQ(b.mElapsed, 0.05f);
    EXPECT_FLOAT_EQ(b.mSprite.mParams.mSrcX, 128.0f);
}

TTimeCadrImage TimedStrip(const char* ctime)
{
    TTimeCadrImage strip;
    strip.mStripWidth = 128;
    // The strip has two 64-wide frames with speed 0, so timing comes only from the "ctime"
    // durations.
    strip.Setup(0.0f, 2, 64, 64);
    TiXmlDocument doc;
    doc.Parse((std::string("<s ctime=\"") + ctime + "\"/>").c_str());
    strip.LoadFromXml(doc.RootElement());
    return strip;
}

std::vector<int> TimedFrames(TTimeCadrImage& strip, float dt, int n)
{
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
        strip.Update(dt);
        out.push_back(strip.mFrameIndex);
    }
    return out;
}

TEST(TimeCadrImageTest, PerFrameDurations)
{
    TTimeCadrImage strip = TimedStrip("0.5,0.25");
    ASSERT_EQ(strip.mDurations, (std::vector<float>{0.5f, 0.25f}));
    strip.Play(-1);
    // With durations 0.5 and 0.25 and steps of 0.25, frame 0 spans two updates and frame 1 spans
    // one, giving 0,1,0,0,1,0. Play(1) stops on frame 1 and mTimePlaying clears.
    EXPECT_EQ(TimedFrames(strip, 0.25f, 6), (std::vector<int>{0, 1, 0, 0, 1, 0}));

    TTimeCadrImage once = TimedStrip("0.5,0.25");
    once.Play(1);
    EXPECT_EQ(TimedFrames(once, 0.25f, 4), (std::vector<int>{0, 1, 1, 1}));
    EXPECT_FALSE(once.mTimePlaying);

    TTimeCadrImage zero = TimedStrip("0,0.5");
    zero.Play(-1);
    EXPECT_EQ(TimedFrames(zero, 0.25f, 3), (std::vector<int>{1, 1, 0})) << "a duration of 0 moves on at once";
}

TEST(TimeCadrImageTest, StateRoundTripAndDamagedCursor)
{
    TTimeCadrImage a = TimedStrip("0.5,0.25");
    a.Play(-1);
    TimedFrames(a, 0.25f, 2);
    TBufferBin buffer;
    a.SaveState(buffer);
    TTimeCadrImage b = TimedStrip("0.5,0.25");
    b.LoadState(buffer);
    EXPECT_TRUE(b.mTimePlaying);
    EXPECT_EQ(b.mFrameIndex, 1);
    EXPECT_EQ(b.mCursor, 1u);
    EXPECT_TRUE(b.mTimer.mRunning);
    EXPECT_FLOAT_EQ(b.mTimer.mDuration, 0.25f);
    // After the restore, both strips must produce the same next three frames.
    EXPECT_EQ(TimedFrames(b, 0.25f, 3), TimedFrames(a, 0.25f, 3));

    // A cursor or frame index beyond the strip reads nothing past its end.
    TTimeCadrImage c = TimedStrip("0.5");
    c.mTimePlaying = true;
    c.mCursor = 0;
    c.mFrameIndex = 40;
    TBufferBin damaged;
    c.SaveState(damaged);
    std::vector<uint8_t> bytes = damaged.Bytes();
    // Overwriting the last byte makes the saved cursor far larger than the one-entry durations
    // list.
    bytes[bytes.size() - 1] = 0x7F;  // cursor's top byte
    TBufferBin reread;
    for (uint8_t v : bytes)
        reread.PutByte(v);
    TTimeCadrImage d = TimedStrip("0.5");
    d.LoadState(reread);
    // The loaded cursor is held within the durations count, and the updates that follow run with
    // frame index 40 beyond the strip.
    EXPECT_LE(d.mCursor, d.mDurations.size());
    TimedFrames(d, 1.0f, 3);
}

} // namespace
