// Clock hands, clocks and the moving clock hand in fixture rooms. Hands turn
// about (100, 100); their 40 x 10 picture lies right of the pivot while
// their angle is 0.
#include <gtest/gtest.h>

#include <cmath>

#include "PieceTestSupport.h"
#include "engine/objects/ClockObject.h"
#include "engine/scene/Tool.h"

using piecetest::PieceFixture;

namespace {

// Radians per degree, that is pi / 180.
constexpr float kDeg = 0.017453292f;

// A hand pivots at (100, 100) and draws hand.png. The type defaults to the plain clock hand;
// attributes are inserted as given.
std::string Hand(const std::string& id, const std::string& attributes, const char* type = "clockarrow")
{
    return std::string(R"(<object type=")") + type + R"(" id=")" + id + R"(" name="hand.png" x="100" y="100" )" +
           attributes + "/>";
}

std::string Room(const std::string& objects)
{
    return "<r><Objects>" + objects + "</Objects></r>";
}

// Rounds an angle in radians to whole degrees, for example 0.5236 rad gives 30.
int Degrees(float radians)
{
    return int(std::lround(radians / kDeg));
}

class Clocks : public PieceFixture {};

// A tool that carries nothing but the id it is built with, so tests can offer a hand the right or
// wrong tool.
class Key : public TTool {
public:
    explicit Key(const char* id) { mId = id; }
};

} // namespace

TEST_F(Clocks, FactoryMakesEachKind)
{
    // Each type string maps to its kind number: 20 for the plain hand, 29 for the limited hand
    // (also a TDragClockArrowObject), 21 for the clock and 30 for the moving hand. Both hand kinds
    // keep their position in saves.
    auto room = LoadRoom(Room(Hand("a", "") + Hand("l", "", "limitedarrow") + R"(<object type="clock" id="c"/>)" +
                              R"(<object type="moving_clock_arrow" id="m"/>)"));
    EXPECT_EQ(Find<TObject>(*room, "a")->GetKind(), 20);
    EXPECT_EQ(Find<TObject>(*room, "l")->GetKind(), 29);
    EXPECT_NE(Find<TDragClockArrowObject>(*room, "l"), nullptr);
    EXPECT_EQ(Find<TObject>(*room, "c")->GetKind(), 21);
    EXPECT_EQ(Find<TObject>(*room, "m")->GetKind(), 30);
    EXPECT_TRUE(Find<TObject>(*room, "a")->IsPositionSaved());
    EXPECT_TRUE(Find<TObject>(*room, "m")->IsPositionSaved());
}

TEST_F(Clocks, RightAngleFromAttributes)
{
    // rightangle="90" is taken in degrees and wins over rx and ry. Without it, the angle points
    // from (100, 100) to (rx, ry): b gives (0, 100), which is 90 degrees. c, with tcx and tcy at
    // 0, gives (-50, 0), which is 180 degrees.
    auto room = LoadRoom(Room(Hand("a", R"(rightangle="90" rx="0" ry="0")") + Hand("b", R"(rx="100" ry="200")") +
                              Hand("c", R"(rx="50" ry="100" tcx="0" tcy="0")")));
    EXPECT_FLOAT_EQ(Find<TClockArrowObject>(*room, "a")->mRightAngle, 90 * kDeg);
    EXPECT_FLOAT_EQ(Find<TClockArrowObject>(*room, "b")->mRightAngle, std::atan2(100.0f, 0.0f));
    EXPECT_FLOAT_EQ(Find<TClockArrowObject>(*room, "c")->mRightAngle, std::atan2(0.0f, -50.0f));
}

TEST_F(Clocks, PutDownWithinFifteenDegreesSnaps)
{
    struct Case {
        const char* right;
        bool snaps;
    } cases[] = {{"15", true}, {"15.0", true}, {"-15", true}, {"16", false}, {"-16", false}, {"0", true}};
    for (const Case& c : cases) {
        // The queued commands are cleared so that Queued counts only this case's "right".
        ClearGameCommands();
        auto room = LoadRoom(Room(Hand("a", std::string(R"(eflags="right.100" rightangle=")") + c.right + "\"")));
        auto* a = Find<TClockArrowObject>(*room, "a");
        // (130, 105) lies on the picture at angle 0, so the press picks the hand up. The press at
        // (300, 300) puts it down again with no move in between, so it is set down at 0.
        EXPECT_TRUE(Press(*room, 130, 105)) << c.right;
        EXPECT_TRUE(a->IsDragging()) << c.right;
        Press(*room, 300, 300); // put down where it was picked up
        EXPECT_FALSE(a->IsDragging()) << c.right;
        // Set down at 0, the hand snaps when its right angle is within 15 degrees: 15, -15 and 0
        // do, 16 and -16 don't. A snapped hand takes its right angle, counts as complete and
        // queues "right" once.
        EXPECT_EQ(a->IsComplete(), c.snaps) << c.right;
        EXPECT_EQ(Queued("right"), c.snaps ? 1 : 0) << c.right;
        EXPECT_FLOAT_EQ(a->mAngle, c.snaps ? a->mRightAngle : 0.0f) << c.right;
        if (c.snaps)
            continue;
        // Not snapped: it can be picked up again.
        Press(*room, 130, 105);
        EXPECT_TRUE(a->IsDragging()) << c.right;
    }
}

TEST_F(Clocks, ACompleteHandIsNotPickedUp)
{
    auto room = LoadRoom(Room(Hand("a", R"(rightangle="0")")));
    auto* a = Find<TClockArrowObject>(*room, "a");
    Press(*room, 130, 105);
    // The second press puts the hand down at 0, which equals its right angle of 0, so it
    // completes. Later presses are still reported as handled but no longer pick it up.
    Press(*room, 130, 105);
    ASSERT_TRUE(a->IsComplete());
    EXPECT_TRUE(Press(*room, 130, 105));
    EXPECT_FALSE(a->IsDragging());
}

TEST_F(Clocks, TheHandTurnsWithThePointerInWholeDegrees)
{
    auto room = LoadRoom(Room(Hand("a", R"(rightangle="90")")));
    auto* a = Find<TClockArrowObject>(*room, "a");
    // Grabbed on the +x axis, the hand's angle follows the pointer's direction from the pivot with
    // no offset.
    Press(*room, 130, 100); // grabbed on the +x axis
    struct Step {
        int dx, dy, degrees;
    } steps[] = {{1000, 3733, 75}, {1000, 3488, 74}, {-268, 1000, 105}, {1000, -578, 330}, {-1000, -10, 181}};
    for (const Step& s : steps) {
        Move(*room, 100 + s.dx, 100 + s.dy);
        EXPECT_EQ(Degrees(a->mAngle), s.degrees) << s.dx << "," << s.dy;
        EXPECT_TRUE(a->IsDragging());
    }
    // Putting the hand down at 76 degrees, 14 away from 90, snaps it to the right angle.
    Move(*room, 100 + 1000, 100 + 4011); // 76: 14 from the right angle
    Press(*room, 0, 0);
    EXPECT_TRUE(a->IsComplete());
    EXPECT_FLOAT_EQ(a->mAngle, 90 * kDeg);
}

TEST_F(Clocks, AHandWithAToolItDoesNotTakeStaysHeld)
{
    auto room = LoadRoom(Room(Hand("a", R"(rightangle="0" tool="key")")));
    auto* a = Find<TClockArrowObject>(*room, "a");
    // The hand is marked as held directly rather than picked up by a press.
    a->mDragging = true;
    Key pin("pin");
    TMouseEvent e = Event(130, 105, 1, &pin);
    // Pressing with a tool other than its own "key" is still reported as handled, but the hand
    // stays held; pressing with "key" puts it down complete.
    EXPECT_TRUE(a->OnMouseDown(e));
    EXPECT_TRUE(a->IsDragging());
    Key key("key");
    TMouseEvent k = Event(130, 105, 1, &key);
    EXPECT_TRUE(a->OnMouseDown(k));
    EXPECT_FALSE(a->IsDragging());
    EXPECT_TRUE(a->IsComplete());
}

TEST_F(Clocks, LimitedArrowTurnsOnlyInsideItsBoundsWhileDragged)
{
    // With lbound 300 and ubound 60, the allowed range runs through 0: from 300 up to 360, and
    // from 0 up to 60.
    auto room = LoadRoom(Room(Hand("l", R"(lbound="300" ubound="60")", "limitedarrow")));
    auto* l = Find<TLimitedArrowObject>(*room, "l");
    Press(*room, 130, 100);
    ASSERT_TRUE(l->IsDragging());
    // Plain pointer moves do not turn a limited hand; only Drag does.
    Move(*room, 1100, -478); // plain moves do not turn it
    EXPECT_FLOAT_EQ(l->mAngle, 0.0f);
    struct Step {
        int dx, dy, degrees;
    } steps[] = {{1000, -578, 330}, {1000, 578, 30}, {0, 1000, 60}, {1000, -578, 330}, {-1000, -10, 300},
        {1000, 0, 0}};
    for (const Step& s : steps) {
        EXPECT_TRUE(Drag(*l, 100 + s.dx, 100 + s.dy));
        EXPECT_EQ(Degrees(l->mAngle), s.degrees) << s.dx << "," << s.dy;
    }
    Release(*room, 0, 0);
    EXPECT_FALSE(l->IsDragging());
}

TEST_F(Clocks, LimitedArrowWithOrdinaryBounds)
{
    auto room = LoadRoom(Room(Hand("l", R"(lbound="10" ubound="90")", "limitedarrow")));
    auto* l = Find<TLimitedArrowObject>(*room, "l");
    Press(*room, 130, 100);
    struct Step {
        int dx, dy, degrees;
    } steps[] = {{1000, 578, 30}, {-1000, 10, 10}, {1000, 578, 30}, {1000, -578, 10}, {-1000, -4011, 10},
        {1000, 3733, 75}, {-1000, 10, 90}};
    for (const Step& s : steps) {
        Drag(*l, 100 + s.dx, 100 + s.dy);
        EXPECT_EQ(Degrees(l->mAngle), s.degrees) << s.dx << "," << s.dy;
    }
}

TEST_F(Clocks, ClockPicksUpOneHandAndPutsItDownBeforeAnother)
{
    // Both hands lie on the same spot, so a press there reaches a first. "open" is queued only
    // once every hand is complete.
    auto room = LoadRoom(Room(R"(<object type="clock" id="c" eflags="open.100">)" + Hand("a", R"(rightangle="0")") +
                              Hand("b", R"(rightangle="0")") + "</object>"));
    auto* a = Find<TClockArrowObject>(*room, "a");
    auto* b = Find<TClockArrowObject>(*room, "b");
    Press(*room, 130, 105);
    EXPECT_TRUE(a->IsDragging());
    EXPECT_FALSE(b->IsDragging());
    // Putting a down snaps it, since 0 equals its right angle; b is not yet complete, so nothing
    // is queued.
    Press(*room, 130, 105); // puts a down (it snaps) and picks up nothing
    EXPECT_FALSE(a->IsDragging());
    EXPECT_FALSE(b->IsDragging());
    EXPECT_TRUE(a->IsComplete());
    EXPECT_EQ(Queued("open"), 0);
    Press(*room, 130, 105); // a is complete: b comes up
    EXPECT_TRUE(b->IsDragging());
    Press(*room, 130, 105);
    EXPECT_TRUE(b->IsComplete());
    EXPECT_EQ(Queued("open"), 1);
    // Solved, the clock takes no more presses and reports nothing more.
    EXPECT_TRUE(Find<TClockObject>(*room, "c")->IsComplete());
    Press(*room, 130, 105);
    EXPECT_EQ(Queued("open"), 1);
}

TEST_F(Clocks, ClockSolvedByClicksHandsOutItsToolAndLocks)
{
    // Solving the clock locks and hides it and hands out one tool, "key", the second name in its
    // tools list. The records are cleared before and after so other tests see none of them.
    auto room = LoadRoom(Room(R"(<object type="clock" id="c" tools="first;key" maxclicks="99" hideonclick="1">)" +
                              Hand("a", R"(rightangle="0")") + "</object>"));
    GivenToolRecords().clear();
    Press(*room, 130, 105);
    Press(*room, 130, 105);
    auto* c = Find<TClockObject>(*room, "c");
    EXPECT_TRUE(c->IsLocked());
    EXPECT_FALSE(c->IsVisible());
    ASSERT_EQ(GivenToolRecords().size(), 1u);
    EXPECT_EQ(GivenToolRecords()[0].mName, "key");
    GivenToolRecords().clear();
}

TEST_F(Clocks, ClockMovesTurnTheHeldHandOnly)
{
    auto room = LoadRoom(Room(R"(<object type="clock" id="c">)" + Hand("a", R"(rightangle="90")") +
                              Hand("b", R"(rightangle="90")") + "</object>"));
    auto* a = Find<TClockArrowObject>(*room, "a");
    auto* b = Find<TClockArrowObject>(*room, "b");
    // Only a is picked up, so the move to (1000, 578), a direction of 30 degrees, turns a while b
    // stays at 0.
    Press(*room, 130, 100);
    Move(*room, 100 + 1000, 100 + 578);
    EXPECT_EQ(Degrees(a->mAngle), 30);
    EXPECT_EQ(Degrees(b->mAngle), 0);
}

TEST_F(Clocks, ClockWithoutClicksPassesNothing)
{
    // With onclick="0", the clock does not handle the press, and its hand is not picked up.
    auto room = LoadRoom(Room(R"(<object type="clock" id="c" onclick="0">)" + Hand("a", "") + "</object>"));
    EXPECT_FALSE(Press(*room, 130, 105));
    EXPECT_FALSE(Find<TClockArrowObject>(*room, "a")->IsDragging());
}

TEST_F(Clocks, ClockToolsInOrder)
{
    // With keeporder="1", the hands' tools must come in child order: k2, the tool of b, is refused
    // until a has had k1 applied. Without the order, k2 is taken at once. A tool no hand names is
    // never taken.
    auto room = LoadRoom(Room(R"(<object type="clock" id="c" keeporder="1">)" + Hand("a", R"(tool="k1")") +
                              Hand("b", R"(tool="k2")") + "</object>"));
    auto* c = Find<TClockObject>(*room, "c");
    Key k1("k1"), k2("k2"), other("x");
    EXPECT_TRUE(c->AcceptsTools());
    EXPECT_TRUE(c->CanUseTool(&k1));
    EXPECT_FALSE(c->CanUseTool(&k2)); // a waits for its tool first
    EXPECT_FALSE(c->CanUseTool(&other));
    Find<TObject>(*room, "a")->mToolApplied = true;
    EXPECT_TRUE(c->CanUseTool(&k2));
    c->mKeepOrder = false;
    Find<TObject>(*room, "a")->mToolApplied = false;
    EXPECT_TRUE(c->CanUseTool(&k2));
}

TEST_F(Clocks, MovingHandTicksAndPauses)
{
    // time_per_div="0.9" is split into a 0.3 s tick, during which the hand turns, and a 0.6 s
    // wait. The first tick is already under way after load, heading for division 1.
    auto room = LoadRoom(Room(R"(<object type="moving_clock_arrow" id="m" name="hand.png" time_per_div="0.9"/>)"));
    auto* m = Find<TMovingClockArrowObject>(*room, "m");
    EXPECT_FLOAT_EQ(m->mTickTime, 0.3f);
    EXPECT_FLOAT_EQ(m->mTackTime, 0.6f);
    EXPECT_EQ(m->mPhase, TMovingClockArrowObject::kTicking); // the first tick starts with the pictures
    EXPECT_EQ(m->mCurrent, 1);
    // A division of the default 60 is 6 degrees; 0.25 s into the 0.3 s tick gives 6 x 0.25 / 0.3 =
    // 5.
    Run(*room, 0.25f);
    EXPECT_EQ(m->mPhase, TMovingClockArrowObject::kTicking);
    EXPECT_EQ(Degrees(m->mAngle), 5);
    // At 0.35 s the tick is over: the hand rests on a full 6 degrees and waits. The next tick,
    // toward division 2, begins between 0.85 s and 0.95 s, after the 0.3 + 0.6 s cycle.
    Run(*room, 0.1f);
    EXPECT_EQ(m->mPhase, TMovingClockArrowObject::kWaiting);
    EXPECT_EQ(Degrees(m->mAngle), 6);
    Run(*room, 0.5f);
    EXPECT_EQ(m->mPhase, TMovingClockArrowObject::kWaiting);
    Run(*room, 0.1f);
    EXPECT_EQ(m->mPhase, TMovingClockArrowObject::kTicking);
    EXPECT_EQ(m->mCurrent, 2);
    // Locked, it stands still.
    m->Lock();
    const float angle = m->mAngle;
    Run(*room, 1.0f);
    EXPECT_FLOAT_EQ(m->mAngle, angle);
    // Reset returns the hand to idle at division 0.
    m->Reset();
    EXPECT_EQ(m->mPhase, TMovingClockArrowObject::kIdle);
    EXPECT_EQ(m->mCurrent, 0);
}

TEST_F(Clocks, MovingHandTimesAndDivisions)
{
    struct Case {
        const char* attributes;
        float tick, tack;
        int divisions, degreesPerDivision;
    } cases[] = {
        {R"(time_per_div="1" time_tack="0.2")", 0.8f, 0.2f, 60, 6},
        {R"(time_per_div="1" time_tick="0.4")", 0.4f, 0.6f, 60, 6},
        {R"(div_num="7")", 1.0f / 3.0f, 1.0f - 1.0f / 3.0f, 7, 51},
        {R"(div_num="0")", 1.0f / 3.0f, 1.0f - 1.0f / 3.0f, 60, 6},
        {R"(div_num="-4")", 1.0f / 3.0f, 1.0f - 1.0f / 3.0f, 60, 6},
    };
    for (const Case& c : cases) {
        auto room = LoadRoom(Room(std::string(R"(<object type="moving_clock_arrow" id="m" )") + c.attributes + "/>"));
        auto* m = Find<TMovingClockArrowObject>(*room, "m");
        EXPECT_FLOAT_EQ(m->mTickTime, c.tick) << c.attributes;
        EXPECT_FLOAT_EQ(m->mTackTime, c.tack) << c.attributes;
        EXPECT_EQ(m->mDivisions, c.divisions) << c.attributes;
        EXPECT_EQ(Degrees(m->mDivisionAngle), c.degreesPerDivision) << c.attributes;
        Run(*room, 3.0f); // and it keeps ticking within its divisions
        EXPECT_GE(m->mCurrent, 0);
        EXPECT_LT(m->mCurrent, m->mDivisions);
    }
}

TEST_F(Clocks, StateRoundTrips)
{
    const std::string xml = Room(Hand("a", R"(rightangle="40")") + Hand("l", R"(lbound="0" ubound="90")", "limitedarrow") +
                                 R"(<object type="clock" id="c"/>)" +
                                 R"(<object type="moving_clock_arrow" id="m" time_per_div="0.9"/>)");
    auto room = LoadRoom(xml);
    // The angles are set directly. The 0.5 s run takes the moving hand through its 0.3 s tick and
    // into its 0.6 s wait on division 1, which is what the reloaded room must show.
    Find<TObject>(*room, "a")->mAngle = 12 * kDeg;
    Find<TObject>(*room, "l")->mAngle = 33 * kDeg;
    Run(*room, 0.5f);
    auto again = RoundTrip(*room, xml);
    EXPECT_EQ(Degrees(Find<TObject>(*again, "a")->mAngle), 12);
    // Angles are kept to thousandths of a radian.
    EXPECT_NEAR(Find<TClockArrowObject>(*again, "a")->mRightAngle, 40 * kDeg, 1e-3f);
    EXPECT_EQ(Degrees(Find<TObject>(*again, "l")->mAngle), 33);
    auto* m = Find<TMovingClockArrowObject>(*again, "m");
    EXPECT_EQ(m->mPhase, TMovingClockArrowObject::kWaiting);
    EXPECT_EQ(m->mCurrent, 1);
    EXPECT_TRUE(m->mTimer.mRunning);
    EXPECT_NEAR(m->mTimer.mDuration, 0.6f, 1e-3f);
}
