// Path movers on fixture rooms: steps, events, loop modes, jumps, per-step
// times, continued steps, the finder's counter, the target's cross and its
// completion, the saved state and the rejected data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Buffer.h"
#include "engine/objects/MoverObject.h"
#include "engine/objects/TextObjects.h"
#include "engine/ui/SimpleTextImage.h"
#include "tests/engine/objects/MotionTestSupport.h"

using namespace motiontest;
using Events = std::vector<std::string>;

namespace {

// Movers are loaded into a fresh fixture room each time Mover or Load is called, and every event
// they report lands in mLog.
class MoverTest : public RoomFixture {
protected:
    // A mover on the three-point path with extra attributes.
    TMoverObject* Mover(const std::string& extra)
    {
        // The path runs (0,0), (100,0), (100,100); reaching a point reports event 0, and reaching
        // the last point reports event 1 as well.
        Load("<object type=\"mover\" id=\"m\" poss=\"0,0;100,0;100,100\" uae=\"e0;e1\" w=\"10\" h=\"10\" cob=\"1\" " +
             extra + "/>");
        return Find<TMoverObject>("m");
    }
    static void ExpectAt(const TObject* o, float x, float y)
    {
        EXPECT_FLOAT_EQ(o->mX, x);
        EXPECT_FLOAT_EQ(o->mY, y);
    }
    // A click on the object where it stands.
    static void Click(TObject* o)
    {
        // Clicks one pixel in from the top-left corner so the press falls inside the object's 10 x
        // 10 box wherever it stands.
        TMouseEvent e{int(o->mX) + 1, int(o->mY) + 1, 1};
        o->OnMouseDown(e);
    }
};

} // namespace

TEST_F(MoverTest, EachActivationWalksOneSegmentAndReportsItsEnd)
{
    struct Case {
        const char* animtype;
        bool loops;
    };
    // With no animtype the mover loops like "looped": the third activation goes back from
    // (100,100) to (0,0), while "once" stays at the end.
    for (const Case& c : {Case{"", true}, Case{"animtype=\"looped\"", true}, Case{"animtype=\"once\"", false}}) {
        SCOPED_TRACE(c.animtype);
        TMoverObject* m = Mover(std::string("time=\"1\" ") + c.animtype);
        ExpectAt(m, 0, 0);
        EXPECT_EQ(m->mStartX, 0);

        m->Activate(0, 0, 0);
        EXPECT_TRUE(m->IsActive());
        // Two quarter-second updates of a one-second step reach half the segment, (50,0), so the
        // motion is linear in time.
        Run(2);
        ExpectAt(m, 50, 0);
        EXPECT_EQ(mLog.Take(), Events{});
        Run(2);
        ExpectAt(m, 100, 0);
        EXPECT_FALSE(m->IsActive());
        EXPECT_EQ(mLog.Take(), Events{"e0"});

        m->Activate(0, 0, 0);
        Run(4);
        ExpectAt(m, 100, 100);
        EXPECT_EQ(mLog.Take(), (Events{"e0", "e1"})) << "the last point adds event 1";

        m->Activate(0, 0, 0);
        Run(4);
        // A looping mover reports only event 0 on its way back to the first point, then starts the
        // path again.
        if (c.loops) {
            ExpectAt(m, 0, 0);
            EXPECT_EQ(mLog.Take(), Events{"e0"});
            m->Activate(0, 0, 0);
            Run(4);
            ExpectAt(m, 100, 0);
        } else {
            ExpectAt(m, 100, 100);
            EXPECT_FALSE(m->IsActive());
            EXPECT_EQ(mLog.Take(), Events{}) << "the path has ended";
        }
    }
}

TEST_F(MoverTest, AZeroTimeJumpsWithoutEvents)
{
    // A time of zero and a missing time behave alike: Activate moves to the next point at once,
    // stays inactive and reports nothing.
    for (const char* time : {"time=\"0\"", ""}) {
        TMoverObject* m = Mover(time);
        for (auto [x, y] : {std::pair{100, 0}, std::pair{100, 100}, std::pair{0, 0}}) {
            m->Activate(0, 0, 0);
            EXPECT_FALSE(m->IsActive());
            ExpectAt(m, float(x), float(y));
            Run(4);
        }
        EXPECT_EQ(mLog.Take(), Events{});
    }
}

TEST_F(MoverTest, EachStepTakesTheTimeOfThePointItLeaves)
{
    TMoverObject* m = Mover("time=\"1;0;2\"");
    // From "1;0;2" the zero entry is replaced by the first time, giving {1, 1, 2}.
    EXPECT_EQ(m->mTimes, (std::vector<float>{1, 1, 2})) << "a zero takes the first time";
    m->Activate(0, 0, 0);
    Run(4);
    ExpectAt(m, 100, 0);
    m->Activate(0, 0, 0);
    // The second step leaves point 1, whose time is 1 s, so after 0.75 s it is still running and
    // after 1 s it has arrived.
    Run(3);
    EXPECT_TRUE(m->IsActive());
    Run(1);
    ExpectAt(m, 100, 100);
    m->Activate(0, 0, 0);
    // The third step leaves point 2, whose time is 2 s, so after 1 s it stands halfway at (50,50)
    // and after 2 s at (0,0).
    Run(4);
    ExpectAt(m, 50, 50);
    Run(4);
    ExpectAt(m, 0, 0);
}

TEST_F(MoverTest, ContinuedStepsRunTheWholePath)
{
    // With continued steps a single activation walks both segments; the two arrivals give "e0",
    // "e0" plus "e1" at the last point, then nothing more.
    TMoverObject* m = Mover("time=\"1\" continuesteps=\"1\" animtype=\"once\"");
    m->Activate(0, 0, 0);
    Run(12);
    ExpectAt(m, 100, 100);
    EXPECT_EQ(mLog.Take(), (Events{"e0", "e0", "e1"}));
    Run(8);
    EXPECT_EQ(mLog.Take(), Events{});

    m = Mover("time=\"1\" continuesteps=\"1\"");
    m->Activate(0, 0, 0);
    // 40 updates of 0.25 s are ten 1 s steps; with three segments per round that is three rounds
    // and one step, ending at (100,0), with ten event 0s and three event 1s.
    Run(40); // ten steps: three rounds and one more step
    ExpectAt(m, 100, 0);
    EXPECT_TRUE(m->IsActive());
    EXPECT_EQ(mLog.Take().size(), 10u + 3u);
}

TEST_F(MoverTest, ClicksStepUnlessOnclickIsOff)
{
    // A click steps the mover like Activate; with onclick="0" the same click leaves it at the
    // start.
    TMoverObject* m = Mover("time=\"1\"");
    Click(m);
    Run(4);
    ExpectAt(m, 100, 0);
    m = Mover("time=\"1\" onclick=\"0\"");
    Click(m);
    Run(4);
    ExpectAt(m, 0, 0);
}

TEST_F(MoverTest, AnActiveMoverStartsAtLoadAndMovesWithItsPath)
{
    // active="1" starts the first step at load, so four updates reach (100,0) without any
    // activation.
    TMoverObject* m = Mover("time=\"1\" active=\"1\"");
    Run(4);
    ExpectAt(m, 100, 0);
    // MoveBy shifts the stored path too, so point 2 goes from (100,100) to (105,107).
    m->MoveBy(5, 7);
    EXPECT_EQ(m->mPoints[2].x, 105);
    EXPECT_EQ(m->mPoints[2].y, 107);
}

TEST_F(MoverTest, AFinderShowsItsCounterBesideItselfAndIgnoresClicks)
{
    // The counter label sits at the finder's position plus textx and texty: (10+30, 20-5) =
    // (40,15), showing curcount over count.
    Load(R"(<object type="finder_mover" id="f" poss="10,20;110,20" time="1" count="5" curcount="2"
                textx="30" texty="-5" w="10" h="10" cob="1" movewhencomplete="0" awaytime="3">
              <object type="text_obj" id="c"><object type="imagetext" name="text" x="0" y="0" w="80" h="20"/></object>
            </object>)");
    auto* f = Find<TFinderMoverObject>("f");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetKind(), kObjectKindPlain);
    EXPECT_FALSE(f->mStepOnClick);
    EXPECT_FLOAT_EQ(f->mAwayTime, 3.0f);
    // The label's text and position are checked only after the room is shown.
    mSpace->Show();
    auto* text = dynamic_cast<TTextObject*>(f->mChildren.at(0));
    ASSERT_EQ(f->mCounterText, text);
    EXPECT_EQ(text->mLabel->GetText(), u"2/5");
    EXPECT_EQ(text->mLabel->GetX(), 40);
    EXPECT_EQ(text->mLabel->GetY(), 15);

    // A click does not step the finder, but Activate still does, and its label follows it: at
    // (60,20) the label is at (90,15).
    Click(f);
    Run(4);
    ExpectAt(f, 10, 20);

    f->Activate(0, 0, 0);
    Run(2);
    ExpectAt(f, 60, 20);
    EXPECT_EQ(text->mLabel->GetX(), 90);
    EXPECT_EQ(text->mLabel->GetY(), 15);
    EXPECT_EQ(text->mLabel->GetText(), u"2/5") << "nothing changes the count";
}

TEST_F(MoverTest, ATargetWalksACrossAndIsCompleteNearItsStart)
{
    // With no time attribute each click jumps at once; the target walks a cross 45 pixels out and
    // back right, left, down and up, and counts as complete only back at its start.
    Load(R"(<object type="target" id="t" x="200" y="100" w="10" h="10" cob="1"/>)");
    auto* t = Find<TTargetObject>("t");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetKind(), kObjectKindTarget);
    EXPECT_TRUE(t->IsComplete());
    const std::pair<int, int> cross[] = {{245, 100}, {200, 100}, {155, 100}, {200, 100},
                                         {200, 145}, {200, 100}, {200, 55},  {200, 100}, {245, 100}};
    for (auto [x, y] : cross) {
        Click(t);
        Run(1);
        ExpectAt(t, float(x), float(y));
        EXPECT_EQ(t->IsComplete(), x == 200 && y == 100);
        EXPECT_EQ(t->mComplete, t->IsComplete());
    }
    // Completion holds within 25 pixels inclusive: 225 is 25 away and complete, 226 is not, 182 is
    // 18 away.
    for (auto [x, complete] : {std::pair{225, true}, std::pair{226, false}, std::pair{182, true}}) {
        t->SetPosition(float(x), 100.0f);
        EXPECT_EQ(t->IsComplete(), complete) << x;
    }
    // (215,120) is sqrt(15*15 + 20*20) = 25 from (200,100), right on the limit.
    t->SetPosition(215.0f, 120.0f); // 25 away on a slant
    EXPECT_TRUE(t->IsComplete());
}

TEST_F(MoverTest, TargetRadiiAndStepTime)
{
    // maxradius sets the arm to 10; the eight moves of the cross each take the 1 s time; 5 pixels
    // out is outside targetradius 3.
    Load(R"(<object type="target" id="t" x="50" y="60" maxradius="10" targetradius="3" time="1" uae="e0"/>)");
    auto* t = Find<TTargetObject>("t");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->mTimes, std::vector<float>(8, 1.0f));
    t->Activate(0, 0, 0);
    Run(2);
    ExpectAt(t, 55, 60);
    EXPECT_FALSE(t->IsComplete());
    Run(2);
    ExpectAt(t, 60, 60);
    // Reaching the first arm's end reports event 0 like a mover's point.
    EXPECT_EQ(mLog.Take(), Events{"e0"});
}

// ---- saved state ----

TEST_F(MoverTest, StateRoundTripsAndARunningStepGoesOn)
{
    TMoverObject* m = Mover("time=\"1\"");
    m->Activate(0, 0, 0);
    Run(2);
    // Saved halfway through the first step, at (50,0).
    TBaseBuffer saved;
    m->SaveState(saved);
    const std::vector<uint8_t> first = saved.Bytes();

    // The original room is kept alive so m stays valid; its objects still report to mLog, which is
    // why both arrivals are logged later.
    std::unique_ptr<TGameSpace> original = std::move(mSpace);
    TMoverObject* copy = Mover("time=\"1\"");
    // Loading consumes the whole buffer and restores the target index, the running step and the
    // position; saving again gives the same bytes.
    copy->LoadState(saved);
    EXPECT_TRUE(saved.AtEnd());
    EXPECT_EQ(copy->mTargetIndex, 1);
    EXPECT_TRUE(copy->IsActive());
    ExpectAt(copy, 50, 0);
    TBaseBuffer again;
    copy->SaveState(again);
    EXPECT_EQ(again.Bytes(), first);

    // Both rooms advance in lock step and the copy tracks the original's position on each update,
    // ending at (100,0).
    for (int i = 0; i < 2; ++i) {
        original->Update(0.25f);
        mSpace->Update(0.25f);
        EXPECT_FLOAT_EQ(copy->mX, m->mX);
        EXPECT_FLOAT_EQ(copy->mY, m->mY);
    }
    ExpectAt(copy, 100, 0);
    EXPECT_EQ(mLog.Take(), (Events{"e0", "e0"})) << "the original's and the copy's";
}

// Restarting a running step would send the object back to where the step
// began, towards the point after next.
TEST_F(MoverTest, ARunningStepIsNotRestarted)
{
    // Activate and a click during a running step change nothing: the step ends on time at (100,0)
    // with a single event.
    TMoverObject* m = Mover("time=\"1\"");
    m->Activate(0, 0, 0);
    Run(1);
    m->Activate(0, 0, 0);
    Click(m);
    Run(1);
    ExpectAt(m, 50, 0);
    Run(2);
    ExpectAt(m, 100, 0);
    EXPECT_EQ(mLog.Take(), Events{"e0"});

    // An active mover starts at load and again at its first show.
    m = Mover("time=\"1\" active=\"1\" continuesteps=\"1\"");
    // After the show each continued step still takes the full second: at 0.5 s the mover is not
    // yet at the point and at 1 s it is.
    mSpace->Show();
    for (auto [x, y] : {std::pair{100, 0}, std::pair{100, 100}, std::pair{0, 0}}) {
        Run(2);
        EXPECT_FALSE(m->mX == float(x) && m->mY == float(y));
        Run(2);
        ExpectAt(m, float(x), float(y));
    }
}

TEST_F(MoverTest, FinderAndTargetStates)
{
    Load(R"(<object type="finder_mover" id="f" poss="10,20;110,20" time="1" count="5" curcount="2">
              <object type="text_obj" id="c"/></object>
            <object type="target" id="t" x="200" y="100" w="10" h="10" cob="1"/>)");
    auto* f = Find<TFinderMoverObject>("f");
    auto* t = Find<TTargetObject>("t");
    ASSERT_TRUE(f && t);
    f->mCurCount = 4;
    TBaseBuffer finder;
    f->SaveState(finder);
    Click(t);
    // IsComplete is called before saving so that mComplete, which the restore checks, reflects the
    // target's moved position.
    t->IsComplete();
    TBaseBuffer target;
    t->SaveState(target);

    std::unique_ptr<TGameSpace> original = std::move(mSpace);
    Load(R"(<object type="finder_mover" id="f" poss="10,20;110,20" time="1" count="5" curcount="2">
              <object type="text_obj" id="c"/></object>
            <object type="target" id="t" x="200" y="100" w="10" h="10" cob="1"/>)");
    auto* f2 = Find<TFinderMoverObject>("f");
    auto* t2 = Find<TTargetObject>("t");
    f2->LoadState(finder);
    // The finder's saved state holds only its count; loading it rewrites the label to "4/5".
    EXPECT_TRUE(finder.AtEnd()) << "the finder keeps only its count";
    EXPECT_EQ(f2->mCurCount, 4);
    EXPECT_EQ(dynamic_cast<TTextObject*>(f2->mChildren.at(0))->mLabel->GetText(), u"4/5");
    t2->LoadState(target);
    EXPECT_TRUE(target.AtEnd());
    // The restored target stands on its first arm, (245,100), with cross index 1 and not complete.
    ExpectAt(t2, 245, 100);
    EXPECT_FALSE(t2->mComplete);
    EXPECT_EQ(t2->mCurrentIndex, 1);
}

// ---- rejected data ----

TEST_F(MoverTest, WithoutPointsItNeverSteps)
{
    // Without poss there is no path: Activate leaves the mover inactive, clicks do nothing, and it
    // keeps its x and y with no events.
    Load(R"(<object type="mover" id="m" x="7" y="8" time="1" w="10" h="10" cob="1" uae="e0;e1"/>)");
    auto* m = Find<TMoverObject>("m");
    m->Activate(0, 0, 0);
    EXPECT_FALSE(m->IsActive());
    Click(m);
    Run(8);
    ExpectAt(m, 7, 8);
    EXPECT_EQ(mLog.Take(), Events{});
}

TEST_F(MoverTest, ItemsThatAreNotPointsOrNumbersAreSkipped)
{
    // Only "0,0" and "30,40" are whole-number pairs; the word, the lone number, the triple,
    // "7.5,1", "x,1" and the trailing empty item are dropped, as are the x, nan and inf times.
    Load(R"(<object type="mover" id="m" poss="0,0; abc ;5;1,2,3;7.5,1;x,1;30,40;" time="1;x;nan;inf;2"/>)");
    auto* m = Find<TMoverObject>("m");
    ASSERT_EQ(m->mPoints.size(), 2u);
    EXPECT_EQ(m->mPoints[1].x, 30);
    EXPECT_EQ(m->mPoints[1].y, 40);
    EXPECT_EQ(m->mPointCount, 2);
    EXPECT_EQ(m->mTimes, (std::vector<float>{1, 2}));
}

TEST_F(MoverTest, ARestoredStateKeepsItsPointsAndRestartsOutsideThem)
{
    TMoverObject* m = Mover("time=\"0\"");
    m->Activate(0, 0, 0);
    // With time 0 each Activate jumps, so two of them put the mover at point 2, (100,100).
    m->Activate(0, 0, 0); // at point 2
    struct Case {
        const char* name;
        int current, target, count;
        size_t points;
        int x, y; // where the restored mover stands
    };
    // Each case saves doctored indices, count or points; on load the count follows the saved
    // points, and an index outside them puts the mover back at point 0, (0,0).
    for (const Case& c : {Case{"as saved", 2, 2, 3, 3, 100, 100}, Case{"count follows the points", 2, 2, 99, 3, 100, 100},
                          Case{"current outside", 7, 2, 3, 3, 0, 0}, Case{"target outside", 1, -1, 3, 3, 0, 0},
                          Case{"fewer points", 2, 2, 3, 2, 0, 0}}) {
        SCOPED_TRACE(c.name);
        m->mCurrentIndex = c.current;
        m->mTargetIndex = c.target;
        m->mPointCount = c.count;
        const std::vector<TMoverObject::Point> all = m->mPoints;
        m->mPoints.resize(c.points);
        TBaseBuffer saved;
        m->SaveState(saved);
        // The full path is put back right after saving so that each case starts from the three
        // points.
        m->mPoints = all;

        std::unique_ptr<TGameSpace> original = std::move(mSpace);
        TMoverObject* copy = Mover("time=\"0\"");
        copy->LoadState(saved);
        EXPECT_EQ(copy->mPoints.size(), c.points);
        EXPECT_EQ(copy->mPointCount, int(c.points));
        EXPECT_TRUE(copy->mCurrentIndex >= 0 && copy->mCurrentIndex < int(c.points));
        ExpectAt(copy, float(c.x), float(c.y));
        copy->Activate(0, 0, 0); // steps stay on the path
        EXPECT_TRUE(copy->mCurrentIndex >= 0 && copy->mCurrentIndex < int(c.points));
        // The original room is swapped back so that m refers to a live mover for the next case.
        mSpace = std::move(original);
        m = Find<TMoverObject>("m");
    }
}
