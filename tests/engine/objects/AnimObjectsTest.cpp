// The timed strip with pauses and moves, and the line walker, on fixture
// rooms with fixed steps and the seeded generator.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/objects/AnimObjects.h"
#include "tests/engine/objects/AmbientTestSupport.h"

using namespace ambienttest;

namespace {

// Every fixture object shares these strip attributes: four 10 x 10 frames in a 40-wide image, at
// speed 0.1.
const std::string kStrip = R"(filename="walk" cadr_width="10" cadr_height="10" frames="4" tw="40" speed="0.1")";

std::string Anim(const std::string& type, const std::string& attrs, const std::string& moves = "")
{
    // Every object built here has id "a". The move entries become its children.
    return R"(<object type=")" + type + R"(" id="a" )" + kStrip + " " + attrs + ">" + moves + "</object>";
}

} // namespace

TEST(AnimObject, InactiveIsNeitherDrawnNorAdvanced)
{
    for (const char* type : {"anim", "animlinemover"}) {
        SCOPED_TRACE(type);
        // Without active="1", the object starts inactive, waiting in its first pause.
        auto space = Load(Anim(type, R"(play="1")", R"(<movedat pause="0.5" time="1" endX="50"/>)"));
        auto* o = Find<TAnimObject>(*space, "a");
        ASSERT_NE(o, nullptr);
        EXPECT_FALSE(o->IsActive());
        EXPECT_TRUE(o->mWaiting);
        // Two seconds is four times the pause, yet neither the pause nor the strip moves while the
        // object is inactive.
        Step(*o, 0.1f, 20);
        EXPECT_TRUE(o->mWaiting) << "the pause does not run";
        EXPECT_EQ(o->mStrip.mCurrent, 0);
        o->Activate(0, 0, 0);
        EXPECT_TRUE(o->IsActive());
        // Activation starts the strip because play="1" is set.
        EXPECT_TRUE(o->mStrip.mPlaying);
    }
    // With test="1", the object is active but still, even though play="1" is set.
    auto space = Load(Anim("anim", R"(test="1" play="1")"));
    auto* t = Find<TAnimObject>(*space, "a");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->IsActive()) << "test: shown, still";
    EXPECT_FALSE(t->mPlay);
    EXPECT_FALSE(t->mStrip.mPlaying);
}

TEST(AnimObject, PausesSpreadAroundTheirMean)
{
    struct Case {
        float pause, diff, lo, hi;
    } cases[] = {
        {2.0f, 1.0f, 1.0f, 3.0f},
        {0.5f, 2.0f, 0.0f, 2.5f}, // diff over pause: |lo + r (hi - lo)|, never negative
        {1.5f, 0.0f, 1.5f, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pause);
        char moves[200];
        std::snprintf(moves, sizeof moves, R"(<movedat pause="%g" diff="%g"/><movedat pause="%g" diff="%g"/>)",
                      double(c.pause), double(c.diff), double(c.pause), double(c.diff));
        // Seeding before the load makes the pause draws repeat from run to run.
        EngineSrand(41);
        auto space = Load(Anim("animlinemover", R"(active="1")", moves));
        auto* o = Find<TAnimObject>(*space, "a");
        ASSERT_NE(o, nullptr);
        for (int k = 0; k < 40; ++k) {
            ASSERT_TRUE(o->mWaiting);
            // Each entry's pause is drawn anew. The two entries alternate without times, so their
            // moves last nothing.
            const float d = o->mPauseTween.mDuration;
            EXPECT_GE(d, c.lo - 1e-5f);
            EXPECT_LE(d, c.hi + 1e-5f);
            // Over the pause (and the move of time 0) to the next entry.
            o->Update(d + 0.001f);
        }
    }
}

TEST(AnimLineMover, WalksThereAndBackWithPauses)
{
    EngineSrand(7);
    auto space = Load(Anim("animlinemover", R"(active="1" play="1")",
                           R"(<movedat pause="1" startX="0" startY="0" endX="100" endY="0" time="1"/>
                              <movedat pause="1" sflp="1" endX="0" endY="0" time="1"/>)"));
    auto* o = Find<TLineMovingAnimObject>(*space, "a");
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(o->mMoves.size(), 2u);
    // The second entry has no startX, so it takes the first entry's endX.
    EXPECT_EQ(o->mMoves[1].mStartX, 100) << "starts where the first ended";
    const float dt = 0.25f;
    std::vector<int> xs;
    for (int k = 0; k < 28; ++k) {
        o->Update(dt);
        // The sprite's x is sampled, not the object's own position.
        xs.push_back(int(o->mStrip.mSprite.mX));
    }
    // Pause 1 s, walk right 1 s, pause 1 s, walk back 1 s, and again; the
    // step that ends a pause takes the first step of the walk.
    const std::vector<int> walk{0, 0, 0, 25, 50, 75, 100, 100, 100, 100, 75, 50, 25, 0};
    std::vector<int> twice = walk;
    twice.insert(twice.end(), walk.begin(), walk.end());
    EXPECT_EQ(xs, twice);
    EXPECT_EQ(o->GetX(), 0.0f) << "the object itself stays";
}

TEST(AnimObject, FramesStopDuringPausesUnlessDontMoveIsOff)
{
    for (bool dontMove : {true, false}) {
        SCOPED_TRACE(dontMove);
        auto space = Load(Anim("animlinemover", R"(active="1" play="1")",
                               std::string(R"(<movedat pause="1" time="1" endX="10" dont_move=")") +
                                   (dontMove ? "1" : "0") + R"("/>)"));
        auto* o = Find<TAnimObject>(*space, "a");
        ASSERT_NE(o, nullptr);
        // Half a second lies inside the 1 s pause. With dont_move="1", the strip stops on frame 0.
        Step(*o, 0.1f, 5); // inside the first pause
        EXPECT_EQ(o->mStrip.mPlaying, !dontMove);
        EXPECT_EQ(o->mStrip.mCurrent != 0, !dontMove);
        // 1.2 s in total puts the object past the pause and into its walk.
        Step(*o, 0.1f, 7); // walking
        EXPECT_TRUE(o->mStrip.mPlaying);
    }
    // A plain "anim" stays in its first move's state after the first pause.
    auto space = Load(Anim("anim", R"(active="1")", R"(<movedat pause="0.5" time="3"/><movedat pause="9"/>)"));
    auto* o = Find<TAnimObject>(*space, "a");
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(o->mStrip.mPlaying);
    Step(*o, 0.1f, 8);
    EXPECT_TRUE(o->mStrip.mPlaying);
    EXPECT_FALSE(o->mWaiting);
    EXPECT_FALSE(o->mMoving);
    EXPECT_EQ(o->mIndex, 0);
}

TEST(AnimObject, RestoredIndexOutsideTheEntriesRestartsTheCycle)
{
    struct Case {
        const char* type;
        const char* moves;
    } cases[] = {
        {"anim", R"(<movedat pause="0.5" time="1"/>)"},
        {"animlinemover", R"(<movedat pause="0.5" time="1" endX="10"/><movedat pause="0.5" time="1"/>)"},
        {"anim", ""},
        {"animlinemover", ""},
    };
    for (const Case& c : cases) {
        for (uint8_t moving : {0, 1}) {
            SCOPED_TRACE(std::string(c.type) + " " + c.moves + (moving ? " moving" : " waiting"));
            auto space = Load(Anim(c.type, R"(active="1" play="1")", c.moves));
            auto* o = Find<TAnimObject>(*space, "a");
            ASSERT_NE(o, nullptr);
            // Index 12345, play, moving or waiting, active.
            TBaseBuffer base;
            // Only the base object state is saved. The fields that follow are then appended by
            // hand.
            o->TObject::SaveState(base);
            std::vector<uint8_t> edited = base.Bytes();
            for (int v : {0x39, 0x30, 1, int(moving), int(!moving), 1})
                edited.push_back(uint8_t(v));
            // A line mover reads its mover state after those fields, so that state is appended
            // too.
            if (auto* line = dynamic_cast<TLineMovingAnimObject*>(o)) {
                TBaseBuffer mover;
                line->mMover.SaveState(mover);
                for (uint8_t b : mover.Bytes())
                    edited.push_back(b);
            }
            Restore(*o, edited);
            // With no entries there is nothing to wait for or move. Otherwise the bad index sends
            // the cycle back to entry 0 and its first pause.
            if (o->mMoves.empty()) {
                EXPECT_FALSE(o->mWaiting);
                EXPECT_FALSE(o->mMoving);
            } else {
                EXPECT_EQ(o->mIndex, 0);
                EXPECT_TRUE(o->mWaiting) << "the first pause again";
            }
            // Ten further seconds must keep the index inside the entries.
            Step(*o, 0.25f, 40);
            EXPECT_TRUE(o->mMoves.empty() || (o->mIndex >= 0 && size_t(o->mIndex) < o->mMoves.size()));
        }
    }
}

TEST(AnimLineMover, StateRoundTrip)
{
    EngineSrand(3);
    const std::string moves = R"(<movedat pause="0.5" startX="0" endX="100" time="2"/><movedat sflp="1" endX="0"/>)";
    auto space = Load(Anim("animlinemover", R"(active="1" play="1")", moves));
    auto* o = Find<TLineMovingAnimObject>(*space, "a");
    ASSERT_NE(o, nullptr);
    // After 1.25 s, the object is past the 0.5 s pause and inside the 2 s walk.
    Step(*o, 0.25f, 5); // walking
    ASSERT_TRUE(o->mMoving);
    const auto bytes = Saved(*o);
    // The copy is loaded without active or play, so those states can only come from the restored
    // bytes.
    auto other = Load(Anim("animlinemover", "", moves));
    auto* copy = Find<TLineMovingAnimObject>(*other, "a");
    ASSERT_NE(copy, nullptr);
    Restore(*copy, bytes);
    EXPECT_TRUE(copy->IsActive());
    EXPECT_TRUE(copy->mMoving);
    EXPECT_EQ(copy->mIndex, 0);
    EXPECT_FLOAT_EQ(copy->mMover.mX, o->mMover.mX);
    // Saving the restored copy yields the very same bytes.
    EXPECT_EQ(Saved(*copy), bytes);
    // Both objects advance another 2 s, which must bring their movers to the same x.
    Step(*o, 0.25f, 8);
    Step(*copy, 0.25f, 8);
    EXPECT_FLOAT_EQ(copy->mMover.mX, o->mMover.mX);
}
