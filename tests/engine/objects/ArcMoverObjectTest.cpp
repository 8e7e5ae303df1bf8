// The arc mover on fixture rooms: the points of the ellipse in both
// directions and across 0 degrees, its event, pass counts, the flat and empty
// rectangles, activation and the saved state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Buffer.h"
#include "engine/objects/ArcMoverObject.h"
#include "tests/engine/objects/MotionTestSupport.h"

using namespace motiontest;
using Events = std::vector<std::string>;

namespace {

class ArcTest : public RoomFixture {
protected:
    // Each arc gets id "a" and reports event 0 as "e0" in mLog, which the tests compare against;
    // the attributes go in just before the closing "/>".
    TArcMoverObject* Arc(const std::string& attributes)
    {
        Load("<object type=\"arc_mover\" id=\"a\" uae=\"e0\" " + attributes + "/>");
        return Find<TArcMoverObject>("a");
    }
    // Within one unit: the trigonometry of a quarter turn is not exact.
    static void ExpectNear(const TObject* o, int x, int y)
    {
        EXPECT_NEAR(o->mX, float(x), 1.0f);
        EXPECT_NEAR(o->mY, float(y), 1.0f);
    }
    // Seconds of 0.25 s updates until event 0, or -1 within limit seconds.
    float SecondsToEvent(float limit)
    {
        // limit * 4 updates of a quarter second each, so a limit of 20 s allows 80 updates; the
        // first update that leaves anything in the log ends the count.
        for (int i = 1; i <= int(limit * 4); ++i) {
            Run(1);
            if (!mLog.Take().empty())
                return float(i) * 0.25f;
        }
        return -1.0f;
    }
};

// A 200 x 100 rectangle at the origin, so the centre is (100, 50), and with a time of 2 s half the
// sweep is done after four quarter-second updates.
const char* const kWide = "rectW=\"200\" rectH=\"100\" time=\"2\" play=\"1\" ";

} // namespace

TEST_F(ArcTest, RunsTheArcFromStartToEndInTheGivenTime)
{
    struct Point {
        int x, y;
    };
    struct Case {
        const char* name;
        std::string attributes;
        Point start, half, end;
    };
    // In these cases angle 0 is the left end of the ellipse (x 0) and y grows downward, so
    // clockwise from 0 passes over the top (100, 0); the third case starts at 270 (the bottom) and
    // wraps through 0 at the left to end at the top.
    const Case cases[] = {
        {"clockwise over the top", "startAngle=\"0\" sweepAngle=\"180\"", {0, 50}, {100, 0}, {200, 50}},
        {"counter-clockwise under", "startAngle=\"0\" sweepAngle=\"180\" clockwise=\"0\"", {0, 50}, {100, 100}, {200, 50}},
        {"through 0", "startAngle=\"270\" sweepAngle=\"90\"", {100, 100}, {0, 50}, {100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TArcMoverObject* a = Arc(std::string(kWide) + c.attributes);
        EXPECT_EQ(a->GetKind(), kObjectKindArcMover);
        EXPECT_TRUE(a->IsPositionSaved());
        EXPECT_EQ(a->mPath.mCentreX, 100);
        EXPECT_EQ(a->mPath.mCentreY, 50);
        // An update of zero time puts the object on its start point without advancing the angle.
        Run(1, 0.0f);
        ExpectNear(a, c.start.x, c.start.y);
        Run(4);
        ExpectNear(a, c.half.x, c.half.y);
        EXPECT_EQ(mLog.Take(), Events{});
        Run(4);
        ExpectNear(a, c.end.x, c.end.y);
        EXPECT_EQ(mLog.Take(), Events{"e0"});
        // Eight more updates after the end: the object holds its end point and event 0 is not
        // logged a second time.
        Run(8);
        ExpectNear(a, c.end.x, c.end.y);
        EXPECT_EQ(mLog.Take(), Events{}) << "event 0 runs once";
        EXPECT_FALSE(a->mPath.mPlaying);
    }
}

// The rectangle is taller than wide, yet the 100 radius lies along x: 60 - 100 = -40 and 60 + 100
// = 160, while the top is 100 - 50 = 50.
TEST_F(ArcTest, TheLongAxisLiesAlongX)
{
    TArcMoverObject* a = Arc("rectX=\"10\" rectW=\"100\" rectH=\"200\" startAngle=\"0\" sweepAngle=\"180\" time=\"2\" play=\"1\"");
    EXPECT_EQ(a->mPath.mCentreX, 60);
    EXPECT_EQ(a->mPath.mCentreY, 100);
    Run(1, 0.0f);
    ExpectNear(a, -40, 100);
    Run(4);
    ExpectNear(a, 60, 50);
    Run(4);
    ExpectNear(a, 160, 100);
    EXPECT_FLOAT_EQ(a->mPath.RadiusAt(0.0f), 100.0f);
    EXPECT_FLOAT_EQ(a->mPath.RadiusAt(90.0f), 50.0f);
}

// The pass counter runs on over a run: "loop" n above 2 gives n - 1 passes.
TEST_F(ArcTest, PassCounts)
{
    struct Case {
        int loop;
        float seconds; // until event 0; -1 never
    };
    // loop 0, 1 and 2 all finish after one 1 s pass; loop 3 needs two passes (2 s) and loop 5 four
    // (4 s); loop -1 never logs within 20 s, keeps playing and keeps its pass counter at 0.
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{5, 4}, Case{-1, -1}}) {
        SCOPED_TRACE(c.loop);
        TArcMoverObject* a = Arc("rectW=\"200\" rectH=\"100\" sweepAngle=\"90\" time=\"1\" play=\"1\" loop=\"" +
                                 std::to_string(c.loop) + "\"");
        EXPECT_FLOAT_EQ(SecondsToEvent(20.0f), c.seconds);
        if (c.loop == -1) {
            EXPECT_TRUE(a->mPath.mPlaying);
            EXPECT_EQ(a->mPath.mPassCounter, 0);
        }
    }
}

TEST_F(ArcTest, NotPlayingUntilActivatedAndARunGoesOnFromTheEnd)
{
    // No play attribute, so eight updates leave the object at its x of 7.
    TArcMoverObject* a = Arc("x=\"7\" y=\"9\" rectW=\"200\" rectH=\"100\" sweepAngle=\"180\" time=\"1\"");
    Run(8);
    EXPECT_FLOAT_EQ(a->mX, 7.0f);
    EXPECT_FALSE(a->IsActive());
    // Activation starts the motion even though IsActive stays false; four updates (1 s at time 1)
    // reach the end at (200, 50).
    a->Activate(0, 0, 0);
    EXPECT_FALSE(a->IsActive()) << "the base activation does not run";
    Run(4);
    ExpectNear(a, 200, 50);
    EXPECT_EQ(mLog.Take(), Events{"e0"});
    a->Activate(0, 0, 0); // the angle stays at 180: the next run goes on from there
    Run(2);
    ExpectNear(a, 100, 100);
    // The run is already under way, at the bottom (100, 100), and it still reaches (0, 50) and
    // logs e0 after deactivation.
    a->Deactivate(0, 0, 0);
    Run(2);
    ExpectNear(a, 0, 50);
    EXPECT_EQ(mLog.Take(), Events{"e0"}) << "deactivation leaves the motion alone";
}

TEST_F(ArcTest, ZeroTimeEndsAtOnce)
{
    // No time attribute: the first update ends the run and logs event 0.
    TArcMoverObject* a = Arc("x=\"3\" rectW=\"200\" rectH=\"100\" sweepAngle=\"180\" play=\"1\"");
    Run(1);
    EXPECT_EQ(mLog.Take(), Events{"e0"});
    EXPECT_FALSE(a->mPath.mPlaying);
}

// No width or height: the object stays at the rectangle's centre.
TEST_F(ArcTest, RectanglesWithoutSizeKeepTheCentre)
{
    // None, width only, height only, and a negative width with a height: every case must give
    // radius 0 at all the sampled angles.
    for (const char* size : {"", "rectW=\"100\"", "rectH=\"60\"", "rectW=\"-20\" rectH=\"60\""}) {
        SCOPED_TRACE(size);
        TArcMoverObject* a = Arc(std::string("rectX=\"40\" rectY=\"30\" sweepAngle=\"360\" time=\"1\" play=\"1\" ") + size);
        for (float angle : {0.0f, 45.0f, 90.0f, 180.0f, 270.0f})
            EXPECT_FLOAT_EQ(a->mPath.RadiusAt(angle), 0.0f) << angle;
        // Each update must leave the object on the centre worked out from rectX and rectY.
        for (int i = 0; i < 4; ++i) {
            Run(1);
            EXPECT_FLOAT_EQ(a->mX, float(a->mPath.mCentreX));
            EXPECT_FLOAT_EQ(a->mY, float(a->mPath.mCentreY));
        }
    }
}

TEST_F(ArcTest, StateRoundTripsMidRun)
{
    TArcMoverObject* a = Arc(std::string(kWide) + "sweepAngle=\"180\"");
    // Three quarter-second updates give 0.75 s elapsed, so the angle is 0.75 / 2 x 180 = 67.5.
    Run(3);
    TBaseBuffer saved;
    a->SaveState(saved);
    const std::vector<uint8_t> first = saved.Bytes();

    // The first room is moved aside, so Arc loads the copy into a new mSpace while the original
    // keeps updating; its events go to originalLog so the two logs can be checked separately.
    std::unique_ptr<TGameSpace> original = std::move(mSpace);
    EventLog originalLog;
    a->SetListener(&originalLog);
    // The copy is loaded without play="1", so only LoadState can make it play.
    TArcMoverObject* copy = Arc("rectW=\"200\" rectH=\"100\" time=\"2\" sweepAngle=\"180\"");
    copy->LoadState(saved);
    // Loading must consume every saved byte, and saving again must reproduce them exactly.
    EXPECT_TRUE(saved.AtEnd());
    EXPECT_TRUE(copy->mPath.mPlaying);
    EXPECT_FLOAT_EQ(copy->mPath.mElapsed, 0.75f);
    TBaseBuffer again;
    copy->SaveState(again);
    EXPECT_EQ(again.Bytes(), first);
    EXPECT_FLOAT_EQ(copy->mPath.mAngle, 67.5f);
    // Five more updates take both objects from 0.75 s to 2 s, past the end, so each logs e0
    // exactly once and their positions match at every step.
    for (int i = 0; i < 5; ++i) {
        original->Update(0.25f);
        mSpace->Update(0.25f);
        EXPECT_FLOAT_EQ(copy->mX, a->mX);
        EXPECT_FLOAT_EQ(copy->mY, a->mY);
    }
    EXPECT_EQ(mLog.Take(), Events{"e0"});
    EXPECT_EQ(originalLog.Take(), Events{"e0"});
}
