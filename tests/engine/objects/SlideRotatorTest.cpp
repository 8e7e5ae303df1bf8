// Combination wheels: frame steps and timing, clicks while rolling, the case
// lock's match events and the wheels' saved state.
#include <gtest/gtest.h>

#include "engine/objects/SlideRotator.h"
#include "engine/objects/PuzzleTestSupport.h"
#include "engine/scene/SceneTestSupport.h"

using namespace puzzletest;

namespace {

// Each wheel has four frames, 30 units high, in a strip whose source x is 5 (from vis_rect). Each
// click posts one "tick" flag.
std::string Wheel(const char* id, int x, const std::string& attrs = "")
{
    return std::string(R"(<object type="slide_rotator" id=")") + id + R"(" x=")" + std::to_string(x) +
           R"(" y="100" w="20" h="30" cob="1" num_of_images="4" vis_rect="5.0.20.30" flags="tick;tick;tick;tick;tick;tick;tick;tick" )" +
           attrs + "/>";
}

// By default there are two wheels: "a" at x 100 and "b" at x 130. The lock raises "opened" when
// the combination matches, and "late" after a delay.
std::string Case(const std::string& attrs, const std::string& wheels = Wheel("a", 100) + Wheel("b", 130))
{
    return R"(<object type="case_lock" id="case" eflags="opened;late" )" + attrs + ">" + wheels + "</object>";
}

// The room is shown and both wheels are looked up.
struct LockRoom : PuzzleRoom {
    explicit LockRoom(const std::string& xml) : PuzzleRoom(xml)
    {
        Show();
        a = dynamic_cast<TSlideImageRotator*>(space.FindObject("a"));
        b = dynamic_cast<TSlideImageRotator*>(space.FindObject("b"));
    }
    // (110, 110) falls inside wheel a (x 100 to 120, y 100 to 130). (140, 110) falls inside wheel
    // b.
    void ClickA() { Click(110, 110); }
    void ClickB() { Click(140, 110); }
    TSlideImageRotator* a = nullptr;
    TSlideImageRotator* b = nullptr;
};

} // namespace

TEST(SlideRotator, FourFramesStepOnAndRollBackToTheFirst)
{
    // Frame 9 never exists on a four-frame wheel, so "9,9" never opens and cannot interfere.
    LockRoom room(Case(R"(combination="9,9")"));
    TSlideImageRotator& w = *room.a;
    EXPECT_EQ(w.mStrip.mParams.mSrcX, 5.0f);
    for (int frame = 1; frame <= 3; ++frame) {
        // A click sets mCurrent at once. The roll then takes between 0.14 and 0.16 s and ends with
        // mScrollY at frame * 30.
        room.ClickA();
        EXPECT_EQ(w.mCurrent, frame);
        room.Run(0.14f);
        EXPECT_TRUE(w.mRolling) << frame;
        room.Run(0.02f);
        EXPECT_FALSE(w.mRolling) << frame;
        EXPECT_EQ(w.mScrollY, frame * 30);
        EXPECT_EQ(w.mStrip.mParams.mSrcY, float(frame * 30));
    }
    // The fourth click wraps to frame 0 and rolls back the whole 90 units, taking between 0.19 and
    // 0.21 s.
    room.ClickA();
    EXPECT_EQ(w.mCurrent, 0);
    room.Run(0.1f);
    EXPECT_NEAR(w.mScrollY, 45, 1); // half way back from 90
    room.Run(0.09f);
    EXPECT_TRUE(w.mRolling);
    room.Run(0.02f);
    EXPECT_FALSE(w.mRolling);
    EXPECT_EQ(w.mScrollY, 0);
}

TEST(SlideRotator, ClickWhileRollingIsHandledButDoesNotRollAgain)
{
    LockRoom room(Case(R"(combination="9,9")"));
    // The second click lands 0.05 s into the roll. Its tick is still posted, but mCurrent stays 1
    // and the roll still ends at 30.
    room.ClickA();
    room.Run(0.05f);
    room.ClickA();
    EXPECT_EQ(room.flags.Count("tick"), 2); // the base took both
    EXPECT_EQ(room.a->mCurrent, 1);
    room.Run(0.2f);
    EXPECT_EQ(room.a->mScrollY, 30);
}

TEST(CaseLock, MatchReportsAtEveryStopAndRestartsTheDelay)
{
    // Combination "1,2": one click takes a to 1 and two clicks take b to 2. The match is checked
    // when a wheel stops.
    LockRoom room(Case(R"(combination="1,2")"));
    room.ClickA();
    room.Run(0.2f);
    EXPECT_EQ(room.flags.Count("opened"), 0);
    room.ClickB();
    room.Run(0.2f);
    room.ClickB();
    room.Run(0.2f);
    EXPECT_EQ(room.flags.Count("opened"), 1);
    // Round again on the first wheel (2, 3, 0, 1): 0.65 s, then a match again.
    for (int i = 0; i < 4; ++i) {
        room.ClickA();
        room.Run(i == 2 ? 0.21f : 0.16f); // the roll back from 3 to 0 takes 0.2 s
    }
    EXPECT_EQ(room.flags.Count("opened"), 2);
    EXPECT_EQ(room.flags.Count("late"), 0); // 0.69 s after the first match
    // "late" comes between 0.5 and 1.05 s after the second match, and only once.
    room.Run(0.5f);
    EXPECT_EQ(room.flags.Count("late"), 0); // the delay started again
    room.Run(0.55f);
    EXPECT_EQ(room.flags.Count("late"), 1);
    room.Run(2.0f);
    EXPECT_EQ(room.flags.Count("late"), 1);
}

TEST(CaseLock, LockAndUnlockReachTheWheels)
{
    // Locking the case locks its wheels, and a locked wheel ignores clicks.
    LockRoom room(Case(R"(combination="1,2")"));
    auto* lock = room.Find<TCaseLockObject>("case");
    lock->Lock();
    EXPECT_TRUE(room.a->IsLocked());
    room.ClickA();
    EXPECT_EQ(room.a->mCurrent, 0);
    lock->Unlock();
    EXPECT_FALSE(room.b->IsLocked());
    room.ClickA();
    EXPECT_EQ(room.a->mCurrent, 1);
}

TEST(SlideRotator, StateRoundTripMidRoll)
{
    // The state is saved 0.05 s into a roll and loaded into a fresh room. Every byte must be used,
    // and the wheel must resave the same bytes.
    LockRoom room(Case(R"(combination="9,9")"));
    room.ClickA();
    room.Run(0.05f);
    const std::vector<uint8_t> saved = scenetest::SavedBytes(*room.a);
    LockRoom again(Case(R"(combination="9,9")"));
    TBaseBuffer in = scenetest::BufferOf(saved);
    again.a->LoadState(in);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_TRUE(again.a->mRolling);
    EXPECT_EQ(again.a->mCurrent, 1);
    EXPECT_EQ(again.a->mScrollY, room.a->mScrollY);
    EXPECT_EQ(scenetest::SavedBytes(*again.a), saved);
    // The reloaded wheel finishes the same roll, to 30.
    again.Run(0.15f);
    EXPECT_EQ(again.a->mScrollY, 30);
}

// Mends: frames outside the strip, and a combination shorter than the wheels.
TEST(CaseLock, ShortCombinationNeverOpensAndBadFramesAreIgnored)
{
    // One combination entry for two wheels never opens the lock, even with wheel a on 1.
    LockRoom room(Case(R"(combination="1")"));
    room.ClickA();
    room.Run(0.2f);
    room.ClickB();
    room.Run(0.2f);
    EXPECT_EQ(room.flags.Count("opened"), 0);
    EXPECT_FALSE(room.Find<TCaseLockObject>("case")->IsOpen());

    // Frames below 0 or from 4 up leave the wheel on 1. Frame 3 scrolls to 90.
    for (int frame : {-1, 4, 100}) {
        room.a->SetFrame(frame);
        EXPECT_EQ(room.a->mCurrent, 1) << frame;
    }
    room.a->SetFrame(3);
    EXPECT_EQ(room.a->mScrollY, 90);
    // Without wheels the lock counts as open.
    LockRoom empty(Case("", ""));
    EXPECT_TRUE(empty.Find<TCaseLockObject>("case")->IsOpen());
}
