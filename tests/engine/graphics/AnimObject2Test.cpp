/*
 * Tests AnimObject2 as it loads from an INI file with a [Main] section and steps through frames.
 * The fixture's Load writes the text to "user:anim.ini" before loading it. Positions records the
 * frame shown after each step and flags finished states, so one vector shows the whole run. Reset
 * must come before stepping; until then nothing advances.
 */
#include <gtest/gtest.h>

#include "UserDataFixture.h"

#include <cmath>

#include "engine/core/File.h"
#include "engine/core/Logger.h"
#include "engine/core/Platform.h"
#include "engine/graphics/AnimObject2.h"

namespace {

class AnimObject2Test : public UserDataFixture {
protected:
    // Writes the text as "user:anim.ini" and loads it into a fresh animation.
    void Load(AnimObject2& anim, const std::string& text)
    {
        ASSERT_TRUE(WriteFileAtomic("user:anim.ini", text.data(), text.size()));
        anim.Load("user:anim.ini");
    }
    static std::vector<int> Positions(AnimObject2& anim, int n)
    {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            anim.AdvanceFrame();
            // A finished frame p is encoded as -(p + 1); for example -3 means it finished on index
            // 2, and 0 stays distinct from finished-at-0 (-1).
            out.push_back(anim.IsFinished() ? -anim.mCurrent - 1 : anim.mCurrent);
        }
        return out;
    }
};

// With FrameDelay=2 the sequence {0,1,1,2,2} holds each frame for two updates, counting the frame
// 0 shown by Reset. After the last frame, NeverEnding=0 finishes on index 2, and adding StayOnLast
// holds index 2 with mHoldingLast set. Without either key it wraps back to 0.
TEST_F(AnimObject2Test, FramesAdvanceByTheirDelays)
{
    struct Case {
        const char* extra;
        std::vector<int> positions;  // -(p + 1): finished at p
        bool holding;
    } cases[] = {
        {"NeverEnding=0\n", {0, 1, 1, 2, 2, -3, -3}, false},
        {"NeverEnding=0\nStayOnLast=1\n", {0, 1, 1, 2, 2, 2, 2}, true},
        {"", {0, 1, 1, 2, 2, 0, 0}, false},
    };
    for (const Case& c : cases) {
        AnimObject2 anim;
        Load(anim, std::string("[Main]\nFrames=3,4,5\nFrameDelay=2\n") + c.extra);
        EXPECT_EQ(anim.mFrames, (std::vector<int32_t>{3, 4, 5}));
        anim.Reset();
        EXPECT_EQ(anim.mCurrent, 0);
        EXPECT_EQ(Positions(anim, 7), c.positions) << c.extra;
        EXPECT_EQ(anim.mHoldingLast, c.holding);
    }
}

// Before Reset the animation reports finished and paused, and AdvanceFrame leaves the update
// counter at 0.
TEST_F(AnimObject2Test, NothingAdvancesBeforeReset)
{
    AnimObject2 anim;
    Load(anim, "[Main]\nFrames=1,2\n");
    EXPECT_TRUE(anim.IsFinished());
    EXPECT_TRUE(anim.IsPaused());
    EXPECT_FALSE(anim.IsRunning());
    anim.AdvanceFrame();
    EXPECT_EQ(anim.mUpdateCounter, 0);
    anim.Reset();
    EXPECT_TRUE(anim.IsRunning());
}

TEST_F(AnimObject2Test, ListsAndDefaults)
{
    AnimObject2 anim;
    // CRLF line ends are accepted. FrameDelays is cut to the two frames, Scales keeps all three
    // values, Angles is padded with 0 and converted to radians, and the single Color fills every
    // frame.
    Load(anim, "[Main]\r\nFrames=1,2\r\nFrameDelays=3,4,5\r\nScales=0.5,2,3\r\nAngles=90\r\n"
               "Color=ff00ff00\r\nX=12.5\r\nStartFrame=1\r\nDrawAdditive=1\r\n");
    EXPECT_EQ(anim.mDelays, (std::vector<int32_t>{3, 4})) << "the extra piece is ignored";
    EXPECT_EQ(anim.mScales, (std::vector<float>{0.5f, 2.0f, 3.0f})) << "as many as pieces when more";
    ASSERT_EQ(anim.mAngles.size(), 2u);
    EXPECT_FLOAT_EQ(anim.mAngles[0], 90.0f * 3.1415927f / 180.0f);
    EXPECT_FLOAT_EQ(anim.mAngles[1], 0.0f);
    EXPECT_EQ(anim.mColors, (std::vector<uint32_t>{0xff00ff00u, 0xff00ff00u}));
    EXPECT_FLOAT_EQ(anim.mPosX, 12.5f);
    EXPECT_EQ(anim.mStartFrame, 1);
    EXPECT_TRUE(anim.mAdditive);

    AnimObject2 single;
    Load(single, "[Main]\nFrames=1,2,3\nScale=2\nFrameDelay=7\nStartColor=ff112233\nEndColor=10\nColorDelay=4\n");
    EXPECT_EQ(single.mScales, (std::vector<float>{2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(single.mDelays, (std::vector<int32_t>{7, 7, 7}));
    // With three frames, the start and end colours alternate: start, end, start. "10" is read as
    // hex 0x10.
    EXPECT_EQ(single.mColors, (std::vector<uint32_t>{0xff112233u, 0x10u, 0xff112233u}));
    EXPECT_EQ(single.mColorDelay, 4);
}

TEST_F(AnimObject2Test, DeltaAnglesTurnByEqualSteps)
{
    AnimObject2 anim;
    // UseDeltaAngle=-1 from Angle 0 gives each of the four frames -90 degrees more than the one
    // before: 0, -90, -180, -270.
    Load(anim, "[Main]\nFrames=0,1,2,3\nUseDeltaAngle=-1\nAngle=0\n");
    const float d = 3.1415927f / 180.0f;
    ASSERT_EQ(anim.mAngles.size(), 4u);
    EXPECT_FLOAT_EQ(anim.mAngles[1], -90.0f * d);
    EXPECT_FLOAT_EQ(anim.mAngles[2], -180.0f * d);
    EXPECT_FLOAT_EQ(anim.mAngles[3], -270.0f * d);

    AnimObject2 noFrames;
    Load(noFrames, "[Main]\nUseDeltaAngle=1\n");
    EXPECT_TRUE(noFrames.mAngles.empty());
}

TEST_F(AnimObject2Test, FilesWithoutMainOrSections)
{
    AnimObject2 anim;
    Load(anim, "[Main]\nFrames=1,2\nStayOnLast=1\n");
    // A file with no section at all leaves the earlier frames and flags as they were.
    Load(anim, "no section here\n");
    EXPECT_EQ(anim.mFrames.size(), 2u) << "a file without sections changes nothing";
    // A file with sections but no [Main] empties every list and restores the default flags:
    // StayOnLast off and NeverEnding on.
    Load(anim, "[Other]\nFrames=9\n");
    EXPECT_TRUE(anim.mFrames.empty()) << "no Main: every list empties";
    EXPECT_FALSE(anim.mStayOnLast);
    EXPECT_TRUE(anim.mNeverEnding);
    anim.Reset();
    anim.AdvanceFrame();
    EXPECT_EQ(anim.mUpdateCounter, 0) << "an empty frame list does not advance";
}

TEST_F(AnimObject2Test, LifeAndOutOfRangeStartFrame)
{
    AnimObject2 anim;
    Load(anim, "[Main]\nFrames=1,2\nFrameDelay=100\nStartFrame=50\n");
    // mLife of 3 ends the animation after three advances, even though FrameDelay=100 would keep
    // the first frame for much longer.
    anim.mLife = 3.0f;
    anim.Reset();
    anim.AdvanceFrame();
    EXPECT_FALSE(anim.IsFinished());
    anim.AdvanceFrame();
    anim.AdvanceFrame();
    EXPECT_TRUE(anim.IsFinished());

    AnimObject2 far;
    // A negative StartFrame with NeverEnding=0 still ends within ten advances, on the last index
    // 1.
    Load(far, "[Main]\nFrames=1,2\nStartFrame=-5\nNeverEnding=0\n");
    far.Reset();
    for (int i = 0; i < 10; ++i)
        far.AdvanceFrame();
    EXPECT_TRUE(far.IsFinished());
    EXPECT_EQ(far.mCurrent, 1);
}

TEST_F(AnimObject2Test, CopyFromTakesTheAnimationButNotTheCounters)
{
    AnimObject2 a;
    Load(a, "[Main]\nFrames=1,2,3\nFrameDelays=1,2,3\nStayOnLast=1\n");
    a.Reset();
    a.AdvanceFrame();
    a.mLife = 9.0f;
    AnimObject2 b;
    // The frames, delays, current frame and flags are copied, but the update counter, the life and
    // the finished state are not. Copying from itself leaves the three frames in place.
    b.CopyFrom(a);
    EXPECT_EQ(b.mFrames, a.mFrames);
    EXPECT_EQ(b.mDelays, a.mDelays);
    EXPECT_EQ(b.mCurrent, a.mCurrent);
    EXPECT_TRUE(b.mStayOnLast);
    EXPECT_FALSE(b.IsFinished());
    EXPECT_EQ(b.mUpdateCounter, 0);
    EXPECT_FLOAT_EQ(b.mLife, 0.0f);
    b.CopyFrom(b);
    EXPECT_EQ(b.mFrames.size(), 3u);
}

} // namespace
