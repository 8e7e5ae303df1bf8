// Frame-animation objects on fixture rooms: the strip object, the countdown
// strip, the child cycler and the anim-file holder.
#include <gtest/gtest.h>

#include "engine/objects/CadrObjects.h"
#include "engine/scene/StripEffectors.h"
#include "tests/engine/objects/AmbientTestSupport.h"

using namespace ambienttest;

namespace {

// Three 10 x 10 frames in a row, half a second each.
const std::string kStrip = R"(w="10" h="10" frames="3" tw="30" th="10" speed="0.5")";

// Builds a cadrobj with id "c" from the shared three-frame strip plus the case's attributes.
std::string Cadr(const std::string& attrs)
{
    return R"(<object type="cadrobj" id="c" )" + kStrip + " " + attrs + "/>";
}

} // namespace

TEST(CadrObject, PlaysFromTheFirstShowUnlessInactive)
{
    // playing is checked both after 2 s and after a further 15 s. frameAfter2s is the frame shown
    // after the first four 0.5 s steps.
    struct Case {
        const char* attrs;
        bool playing;
        int frameAfter2s; // 4 steps of 0.5 s
    } cases[] = {
        {"", true, 1}, // loop -1 by default: 0 1 2 0 1
        {R"(active="0")", false, 0},
        {R"(loop="1")", false, 0}, // one round, back on frame 0
        {R"(loop="1" stayonlastcadr="1")", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attrs);
        auto space = Load(Cadr(c.attrs));
        auto* o = Find<TCadrObject>(*space, "c");
        ASSERT_NE(o, nullptr);
        // OnFirstShow is what starts play. With active="0" it leaves the strip stopped on frame 0.
        o->OnFirstShow();
        Step(*o, 0.5f, 4);
        EXPECT_EQ(o->mStrip->mPlaying, c.playing);
        EXPECT_EQ(o->mStrip->mCurrent, c.frameAfter2s);
        // Thirty further steps of 0.5 s cover many rounds; an endless strip must still be playing
        // and a finished one must stay stopped.
        Step(*o, 0.5f, 30);
        EXPECT_EQ(o->mStrip->mPlaying, c.playing) << "endless stays endless, finished stays finished";
    }
}

TEST(CadrObject, StripWithoutAValidCutNeverPlays)
{
    // Every entry leaves the strip with no frame rectangles, either from a missing or bad size or
    // count, or because the 30- or 5-wide strip cannot hold even one 10-wide frame.
    const char* cuts[] = {
        R"(w="10" h="10" frames="3" tw="5")",     // strip narrower than a frame
        R"(frames="3" tw="30")",                  // no frame size
        R"(w="10" h="10" tw="30")",               // no frame count
        R"(w="10" h="10" frames="0" tw="30")",    // no frame
        R"(w="10" h="10" frames="-4" tw="30")",
        R"(w="10" h="10" frames="99999999" tw="30")", // absurd count, no huge allocation
        R"(w="10" h="10" frames="2" tw="5" timed="1" ctime="0.1,0.1")",
    };
    for (const char* cut : cuts) {
        SCOPED_TRACE(cut);
        auto space = Load(std::string(R"(<object type="cadrobj" id="c" speed="0.1" )") + cut + "/>");
        auto* o = Find<TCadrObject>(*space, "c");
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(o->mStrip->mRects.empty());
        o->OnFirstShow();
        Step(*o, 0.5f, 3);
        EXPECT_FALSE(o->mStrip->mPlaying);
        // The cast gives non-null only when the strip was built as a timed strip.
        const auto* timed = dynamic_cast<const TTimeCadrImage*>(o->mStrip.Get());
        EXPECT_FALSE(timed && timed->mTimePlaying);
        // A record that says "playing" does not start it either.
        TBaseBuffer bytes;
        o->TObject::SaveState(bytes);
        bytes.WriteBool(true);
        for (int v : {0, 1, 0, 1})
            bytes.WriteInt32(v);
        if (timed) { // frame index, loops left, running, position
            bytes.WriteInt32(0);
            bytes.WriteInt32(0);
            bytes.WriteBool(true);
            bytes.WriteInt32(0);
        }
        o->LoadState(bytes);
        Step(*o, 0.5f, 3);
        EXPECT_FALSE(o->mStrip->mPlaying);
        EXPECT_FALSE(timed && timed->mTimePlaying);
        // The plain strip takes its current frame, 1, from the forged record; the timed strip
        // stays at 0.
        EXPECT_EQ(o->mStrip->mCurrent, timed ? 0 : 1);
    }
}

TEST(CadrObject, ActivationAndDeactivation)
{
    auto space = Load(Cadr(R"(active="0" loop="2")"));
    auto* o = Find<TCadrObject>(*space, "c");
    ASSERT_NE(o, nullptr);
    // Activate starts play and loads the loop count of 2.
    o->Activate(0, 0, 0);
    EXPECT_TRUE(o->IsActive());
    EXPECT_TRUE(o->mStrip->mPlaying);
    EXPECT_EQ(o->mStrip->mLoops, 2);
    // Two rounds of three frames take six 0.5 s steps; after five steps one frame of the second
    // round is still left.
    Step(*o, 0.5f, 5);
    EXPECT_TRUE(o->mStrip->mPlaying);
    Step(*o, 0.5f, 1);
    EXPECT_FALSE(o->mStrip->mPlaying) << "two rounds of three frames";
    o->Activate(0, 0, 0);
    // Deactivating straight after activating stops play.
    o->Deactivate(0, 0, 0);
    EXPECT_FALSE(o->IsActive());
    EXPECT_FALSE(o->mStrip->mPlaying);
}

TEST(CadrObject, TimedStripAndFramesCutInRows)
{
    auto space = Load(R"(<object type="cadrobj" id="c" w="10" h="8" frames="5" tw="20" timed="1"
                               ctime="1,1,1,1,1"/>)");
    auto* o = Find<TCadrObject>(*space, "c");
    ASSERT_NE(o, nullptr);
    ASSERT_NE(dynamic_cast<TTimeCadrImage*>(o->mStrip.Get()), nullptr);
    ASSERT_EQ(o->mStrip->mRects.size(), 5u);
    // Five 10 x 8 frames on a 20-wide strip fit two to a row, so frame k sits at column k % 2, row
    // k / 2. Frame 3 is at (10, 8) and frame 4 starts the third row at (0, 16).
    EXPECT_EQ(o->mStrip->mRects[3], (TCadrRect{10, 8, 10, 8}));
    EXPECT_EQ(o->mStrip->mRects[4], (TCadrRect{0, 16, 10, 8}));
}

TEST(CadrObject, BoundStripEffectorSetsTheStripUp)
{
    // "c" takes its frame size, count, speed and strip size from the "flap" effector bound through
    // effector="flap". Two 16-wide frames fit per 32-wide row, so frame 2 is at (0, 8). scale="2"
    // reaches the sprite's y scale, and the strip is not playing after load.
    auto space = Load(R"(<object type="cadrobj" id="c" w="10" h="10" scale="2" effector="flap"/>
                         <object id="plain" effector="flap2"/>)",
                      R"(<effector type="cadr" name="flap" cadr_width="16" cadr_height="8" frames="4" speed="0.25"
                                   tw="32" th="16"/>
                         <effector type="cadr" name="flap2" cadr_width="16" cadr_height="8" frames="4" tw="32"/>)");
    auto* o = Find<TCadrObject>(*space, "c");
    ASSERT_NE(o, nullptr);
    const TCadrImage& s = *o->mStrip;
    ASSERT_EQ(s.mRects.size(), 4u);
    EXPECT_EQ(s.mRects[2], (TCadrRect{0, 8, 16, 8}));
    EXPECT_FLOAT_EQ(s.mFrameTime, 0.25f);
    EXPECT_FLOAT_EQ(s.mSprite.mScaleY, 2.0f);
    EXPECT_FALSE(s.mPlaying);
    EXPECT_NE(space->FindObject("plain"), nullptr) << "another owner only binds";
}

TEST(CadrObject, StateRoundTrip)
{
    auto space = Load(Cadr(R"(loop="3")"));
    auto* o = Find<TCadrObject>(*space, "c");
    ASSERT_NE(o, nullptr);
    o->OnFirstShow();
    // With loop="3", four 0.5 s steps go through frames 0 1 2 0 1: one round is done and frame 1
    // is current.
    Step(*o, 0.5f, 4);
    const auto bytes = Saved(*o);
    // The copy is loaded with active="0", so its playing state can only come from the restored
    // bytes. Saving it again must give exactly the same bytes.
    auto other = Load(Cadr(R"(active="0")"));
    auto* copy = Find<TCadrObject>(*other, "c");
    ASSERT_NE(copy, nullptr);
    Restore(*copy, bytes);
    EXPECT_TRUE(copy->mStrip->mPlaying);
    EXPECT_EQ(copy->mStrip->mCurrent, 1);
    EXPECT_EQ(copy->mStrip->mLoops, 3);
    EXPECT_EQ(copy->mStrip->mLoopsDone, 1);
    EXPECT_EQ(Saved(*copy), bytes);
}

TEST(DoubleScoreCounter, ShownAndCountingOnlyWhileItsTimeRuns)
{
    auto space = Load(R"(<object type="doublescorecounter" id="d" )" + kStrip + R"( time="2"/>)");
    auto* o = Find<TDoubleHOCadrObject>(*space, "d");
    ASSERT_NE(o, nullptr);
    o->OnFirstShow();
    // Without Activate, the counter ignores its first show and stays on frame 0 through four
    // steps.
    Step(*o, 0.5f, 4);
    EXPECT_FALSE(o->IsActive());
    EXPECT_FALSE(o->mStrip->mPlaying) << "does not start at its first show";
    EXPECT_EQ(o->mStrip->mCurrent, 0);

    o->Activate(0, 0, 0);
    EXPECT_TRUE(o->IsActive());
    // Activate loads the full time="2" into mRemaining.
    EXPECT_FLOAT_EQ(o->mRemaining, 2.0f);
    Step(*o, 0.5f, 3);
    EXPECT_EQ(o->mStrip->mCurrent, 0) << "frames 1, 2, then round to 0";
    EXPECT_TRUE(o->IsActive());
    // The fourth 0.5 s step uses up the 2 s: the counter deactivates with exactly 0 remaining.
    Step(*o, 0.5f, 1);
    EXPECT_FALSE(o->IsActive());
    EXPECT_FLOAT_EQ(o->mRemaining, 0.0f);
    const int frame = o->mStrip->mCurrent;
    Step(*o, 0.5f, 3);
    EXPECT_EQ(o->mStrip->mCurrent, frame) << "idle: no update at all";

    o->Activate(0, 0, 0);
    Step(*o, 0.5f, 1);
    // After one 0.5 s step of a fresh activation, 1.5 s is left; the restored copy must show that
    // figure.
    const auto bytes = Saved(*o);
    auto other = Load(R"(<object type="doublescorecounter" id="d" )" + kStrip + R"( time="2"/>)");
    auto* copy = Find<TDoubleHOCadrObject>(*other, "d");
    ASSERT_NE(copy, nullptr);
    Restore(*copy, bytes);
    EXPECT_FLOAT_EQ(copy->mRemaining, 1.5f);
    copy->Deactivate(0, 0, 0);
    EXPECT_FALSE(copy->IsActive());
}

namespace {

// Builds a cadritemsobj with id "i" and children k0, k1 and so on, as many as given.
std::string Items(const std::string& attrs, int children = 3)
{
    std::string xml = R"(<object type="cadritemsobj" id="i" lae="x" )" + attrs + ">";
    for (int k = 0; k < children; ++k)
        xml += R"(<object id="k)" + std::to_string(k) + R"("/>)";
    return xml + "</object>";
}

// Gives the index of the only visible child; otherwise it gives -10 minus the number of visible
// children. So no visible child gives -10, and three give -13.
int Shown(const TObject& o)
{
    int shown = -1, count = 0;
    for (size_t i = 0; i < o.mChildren.size(); ++i)
        if (o.mChildren[i]->IsVisible()) {
            shown = int(i);
            ++count;
        }
    return count == 1 ? shown : -10 - count;
}

} // namespace

TEST(CadrItemsObject, ShowsEachChildInTurnThenReports)
{
    auto space = Load(Items(R"(speed="0.5" count="2")"));
    auto* o = Find<TCadrItemsObject>(*space, "i");
    ASSERT_NE(o, nullptr);
    EventCounter events;
    o->SetListener(&events);
    o->Activate(0, 0, 0);
    // Right after Activate, child 0 is the one shown.
    std::vector<int> seen{Shown(*o)};
    // Five updates move the shown child to 1, 2, 0, 1, 2, which completes count="2" rounds of
    // three children. The sixth update shows nothing new but raises the single event and
    // deactivates, leaving child 2 visible.
    for (int k = 0; k < 6; ++k) {
        o->Update(0.5f);
        seen.push_back(Shown(*o));
        if (k < 5) {
            EXPECT_EQ(events.events, 0) << "step " << k + 1;
            EXPECT_TRUE(o->IsActive());
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1, 2, 2}));
    EXPECT_EQ(events.events, 1);
    EXPECT_FALSE(o->IsActive());
    // Once it has finished, further steps neither report again nor change the shown child.
    Step(*o, 0.5f, 4);
    EXPECT_EQ(events.events, 1);
    EXPECT_EQ(Shown(*o), 2);
}

TEST(CadrItemsObject, EndlessCountAndNoChildren)
{
    {
        auto space = Load(Items(R"(speed="0.5" count="-1")"));
        auto* o = Find<TCadrItemsObject>(*space, "i");
        ASSERT_NE(o, nullptr);
        EventCounter events;
        o->SetListener(&events);
        o->Activate(0, 0, 0);
        // count="-1" never finishes: after 100 steps it is still active, has raised no event and
        // shows child 100 % 3 = 1.
        Step(*o, 0.5f, 100);
        EXPECT_TRUE(o->IsActive());
        EXPECT_EQ(events.events, 0);
        EXPECT_EQ(Shown(*o), 100 % 3);
        o->Deactivate(0, 0, 0);
        Step(*o, 0.5f, 2);
        EXPECT_EQ(Shown(*o), 100 % 3) << "the shown child stays";
    }
    {
        // With no children and a negative speed, the test still expects the report after the
        // second 0.5 s step and not the first, one counted cycle per period.
        auto space = Load(Items(R"(speed="-0.5" count="2")", 0));
        auto* o = Find<TCadrItemsObject>(*space, "i");
        ASSERT_NE(o, nullptr);
        EventCounter events;
        o->SetListener(&events);
        o->Activate(0, 0, 0);
        Step(*o, 0.5f, 1);
        EXPECT_EQ(events.events, 0);
        Step(*o, 0.5f, 1);
        EXPECT_EQ(events.events, 1) << "a cycle per period";
    }
}

TEST(CadrItemsObject, FirstShowAndStateRoundTrip)
{
    {
        auto space = Load(Items(R"(speed="0.5")"));
        auto* o = Find<TCadrItemsObject>(*space, "i");
        ASSERT_NE(o, nullptr);
        // An inactive object shows only child 0 on its first show, unless
        // dovisibleonfirstenter="0" leaves all its children as they are.
        o->OnFirstShow();
        EXPECT_EQ(Shown(*o), 0) << "inactive: child 0 shown on the first enter";
        auto hidden = Load(Items(R"(speed="0.5" dovisibleonfirstenter="0")"));
        auto* h = Find<TCadrItemsObject>(*hidden, "i");
        ASSERT_NE(h, nullptr);
        h->OnFirstShow();
        EXPECT_EQ(Shown(*h), -13) << "all three stay visible";
    }
    auto space = Load(Items(R"(speed="0.5" count="-1" active="1")"));
    auto* o = Find<TCadrItemsObject>(*space, "i");
    ASSERT_NE(o, nullptr);
    o->OnFirstShow();
    EXPECT_TRUE(o->IsActive());
    // Active from load, two 0.5 s steps move it to index 2. The copy, loaded inactive, must take
    // the index, the active state and the shown child from the bytes.
    Step(*o, 0.5f, 2);
    const auto bytes = Saved(*o);
    auto other = Load(Items(R"(speed="0.5" count="-1")"));
    auto* copy = Find<TCadrItemsObject>(*other, "i");
    ASSERT_NE(copy, nullptr);
    Restore(*copy, bytes);
    EXPECT_EQ(copy->mIndex, 2);
    EXPECT_TRUE(copy->IsActive());
    EXPECT_EQ(Shown(*copy), 2);
    EXPECT_EQ(Saved(*copy), bytes);
}

TEST(AnimFileObject, PassesTheMouseToItsChildrenInOrder)
{
    auto space = Load(R"(<object type="animfile" id="h"/>)");
    auto* h = Find<TAnimFileObject>(*space, "h");
    ASSERT_NE(h, nullptr);
    TMouseEvent e{5, 5, 1};
    bool handled = false;
    // With no children, the holder handles none of the four mouse calls.
    EXPECT_FALSE(h->OnMouseDown(e));
    EXPECT_FALSE(h->OnMouseMove(e, handled));
    EXPECT_FALSE(h->OnMouseUp(e));
    EXPECT_FALSE(h->OnMouseDrag(e));

    std::vector<std::string> log;
    h->mChildren.push_back(new spacetest::Probe("first", 0, 10, log));
    h->mChildren.push_back(new spacetest::Probe("second", 0, 100, log));
    // The press at (5, 5) is taken by "first", and "second" never sees it. The release at (50, 5)
    // is logged by both children in order, and the holder reports it handled.
    EXPECT_TRUE(h->OnMouseDown(e));
    EXPECT_EQ(log, (std::vector<std::string>{"first:down"}));
    TMouseEvent far{50, 5, 1};
    log.clear();
    EXPECT_TRUE(h->OnMouseUp(far));
    EXPECT_EQ(log, (std::vector<std::string>{"first:up", "second:up"}));
}
