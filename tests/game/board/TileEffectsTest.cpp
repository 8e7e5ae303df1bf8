// The effects around single tiles and bonuses: rings, change sparks, remover
// bolts, swap flights, shuffle stars and hint glows, stepped at 1/60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BoardEffectsTestSupport.h"
#include "engine/graphics/ObjectsManager.h"
#include "game/board/EffectBonusChange.h"
#include "game/board/EffectChange3One.h"
#include "game/board/EffectRemover.h"
#include "game/board/EffectSinus.h"
#include "game/board/MahjongHintEffect.h"
#include "game/layouts/EffectShuffle.h"

using effecttest::kStep;
using effecttest::RunToEnd;

namespace {

using TileEffects = effecttest::EffectFixture;

// The pointer is never dereferenced. It is only compared with what listeners get back, to prove
// the context is passed through.
Layout_t* const kContext = reinterpret_cast<Layout_t*>(0x1234);

} // namespace

TEST_F(TileEffects, RingWithOneRepeatEndsWhenItsGrowthCompletes)
{
    EffectChange3One ring(400, 300, 5, -5, 2.0f, 0.7f);
    // The centre is the position plus the offset: 400 + 5 and 300 − 5.
    EXPECT_EQ(ring.mCentreX, 405.0f);
    EXPECT_EQ(ring.mCentreY, 295.0f);
    ASSERT_TRUE(ring.mSprite.mTexture) << ring.mSprite.mImageName;
    // The scale growth lasts a little longer than the 0.7 argument, 0.7 to 0.8 s, and starts from
    // 0.35–0.4. The alpha reaches zero at 0.7 s, and the ring ends only when the growth does.
    const float ringTime = ring.mScaleTween.mDuration;
    EXPECT_GE(ringTime, 0.7f);
    EXPECT_LT(ringTime, 0.8f);
    EXPECT_GE(ring.mScaleTween.mFrom, 0.35f);
    EXPECT_LT(ring.mScaleTween.mFrom, 0.4f);
    int faded = 0;
    const int updates = RunToEnd(ring, 2.0f, [&](int n) {
        if (!faded && ring.mAlphaTween.mValue == 0.0f)
            faded = n;
        ring.Draw();
    });
    EXPECT_NEAR(updates * kStep, ringTime, 1.5f * kStep);
    EXPECT_NEAR(faded * kStep, 0.7f, 1.5f * kStep); // invisible for the rest of the ring time
    EXPECT_EQ(ring.mCount, 1);
}

TEST_F(TileEffects, RingsRepeatForeverOrAsOftenAsAsked)
{
    struct Case {
        int32_t repeats;
        float seconds;
        int countAtLeast;
        bool finished;
    };
    // A repeat count of −1 never finishes. RunToEnd gives up, so updates is not positive, yet at
    // least 12 rings pass in 5 s. A count of 3 finishes with exactly 3.
    for (const Case& c : {Case{-1, 5.0f, 12, false}, Case{3, 5.0f, 3, true}}) {
        SCOPED_TRACE(c.repeats);
        EffectChange3One ring(100, 100, 0, 0, 3.0f, 0.3f);
        ring.mRepeats = c.repeats;
        std::vector<std::string> pictures;
        const int updates = RunToEnd(ring, c.seconds, [&](int) {
            // Each change of picture is recorded once. Every picture must start with the rings
            // path, since rfind(prefix, 0) == 0 tests for a prefix.
            if (pictures.empty() || pictures.back() != ring.mSprite.mImageName)
                pictures.push_back(ring.mSprite.mImageName);
        });
        EXPECT_EQ(updates > 0, c.finished);
        EXPECT_GE(ring.mCount, c.countAtLeast);
        if (c.finished) {
            EXPECT_EQ(ring.mCount, c.repeats);
        }
        for (const std::string& p : pictures)
            EXPECT_EQ(p.rfind("textures/rings/ring", 0), 0u) << p;
    }
}

struct ChangeRecorder : BonusChangeListener {
    void OnChangeFinished(Layout_t* context) override
    {
        ++finished;
        got = context;
    }
    int finished = 0;
    Layout_t* got = nullptr;
};

TEST_F(TileEffects, ChangeFlashRunsToItsEndAndReportsFromThatUpdate)
{
    ChangeRecorder listener;
    // Two tile points make four particle systems, two per tile. The first emitter sits at the
    // truncated point, so 300.7 and 200.2 become 300 and 200.
    auto* change = new EffectBonusChange({{300.7f, 200.2f}, {500.0f, 260.0f}}, kContext, &listener);
    ASSERT_EQ(change->mParticles.size(), 4u);
    for (const auto& p : change->mParticles)
        ASSERT_FALSE(p->mSystem.Emitters().empty());
    EXPECT_EQ(change->mParticles[0]->mSystem.Emitters()[0]->mPointX, 300.0f);
    EXPECT_EQ(change->mParticles[0]->mSystem.Emitters()[0]->mPointY, 200.0f);
    ObjectsManager list;
    list.Add(change);
    int n = 0;
    // The cap of 600 updates is 10 s. The listener is checked before each update, so the report
    // must come from the same update that lets the manager drop the effect.
    for (; n < 600 && !list.IsEmpty(); ++n) {
        EXPECT_EQ(listener.finished, 0);
        list.Update(kStep);
        list.Draw();
    }
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(listener.finished, 1);
    EXPECT_EQ(listener.got, kContext);
    EXPECT_GT(n, 10);
}

TEST_F(TileEffects, ChangeFlashClearedEarlyReportsNothing)
{
    ChangeRecorder listener;
    ObjectsManager list;
    list.Add(new EffectBonusChange({{300.0f, 200.0f}}, kContext, &listener));
    list.Update(kStep);
    // Clearing the manager removes the effect without a finish report.
    list.Clear(); // a level restart
    EXPECT_EQ(listener.finished, 0);
}

TEST_F(TileEffects, ChangeFlashOfNoTilesOrUnreadableFilesEndsAtOnce)
{
    ChangeRecorder listener;
    // With no tiles, the first update ends the effect and reports, passing on the null context
    // unchanged.
    EffectBonusChange none({}, nullptr, &listener);
    EXPECT_TRUE(none.Update(kStep));
    EXPECT_EQ(listener.finished, 1);
    EXPECT_EQ(listener.got, nullptr);
}

// The test sets update before each step, so every hit and the finish are stamped with the number
// of the update that caused them.
struct RemoverRecorder : EffectRemoverListener {
    void OnRemoverFinished(EffectRemover*, Layout_t* context) override
    {
        finishedAt = update;
        got = context;
        ++finished;
    }
    void OnRemoverHit(EffectRemover*, int32_t target, Layout_t*) override
    {
        hits.push_back(target);
        hitAt.push_back(update);
    }
    int update = 0;
    int finished = 0;
    int finishedAt = -1;
    Layout_t* got = nullptr;
    std::vector<int32_t> hits;
    std::vector<int> hitAt;
};

// Which side of the line from the source to the target the arc bends to.
static float BendSide(const TrajectoryPath& path)
{
    const auto& a = path.mPoints[0];
    const auto& m = path.mPoints[1];
    const auto& b = path.mPoints[2];
    // This is the z of the cross product (b − a) × (m − a), with m the middle point. For example,
    // a = (0, 0), b = (10, 0) and m = (5, 3) give 10·3 − 0·5 = 30. Its sign tells the side.
    return float(b.x - a.x) * float(m.y - a.y) - float(b.y - a.y) * float(m.x - a.x);
}

TEST_F(TileEffects, RemoverBoltsBendAlternatelyHitTogetherInOrderAndFinishAfterTheSparks)
{
    RemoverRecorder listener;
    const std::vector<TIntPoint> targets = {{600, 200}, {900, 500}, {300, 600}};
    EffectRemover remover(680, 384, targets, &listener, kContext);
    ASSERT_EQ(remover.mPaths.size(), 3u);
    const float s0 = BendSide(*remover.mPaths[0]), s1 = BendSide(*remover.mPaths[1]),
                s2 = BendSide(*remover.mPaths[2]);
    // Bolts 0 and 2 bend the same way, and bolt 1 bends the other way.
    EXPECT_TRUE((s0 < 0) == (s2 < 0));
    EXPECT_TRUE((s0 < 0) != (s1 < 0));
    // -, +, - as the path builder takes the sign of the bulge.
    auto opposite = TrajectoryPath::CreateArc(680, 384, 600, 200, 10.0f);
    // An arc built with a positive bulge of 10 bends opposite to bolt 0, so the first bolt uses a
    // negative bulge.
    EXPECT_TRUE((BendSide(*opposite) < 0) != (s0 < 0));

    int updates = 0;
    // listener.update is set before Update runs, so callbacks from that step carry its number. The
    // cap of 300 updates is 5 s.
    while (updates < 300) {
        listener.update = ++updates;
        if (remover.Update(kStep))
            break;
        remover.Draw();
    }
    ASSERT_EQ(listener.hits, (std::vector<int32_t>{0, 1, 2}));
    // Bolts of different lengths all hit in one update, about 1.25 s in.
    EXPECT_EQ(listener.hitAt[0], listener.hitAt[2]);
    EXPECT_NEAR(listener.hitAt[0] * kStep, 1.25f, 1.5f * kStep);
    EXPECT_EQ(listener.finished, 1);
    EXPECT_EQ(listener.got, kContext);
    EXPECT_EQ(updates, listener.finishedAt);
    // The sparks of the arrival update fade in 34 updates, that one the first.
    EXPECT_EQ(updates - listener.hitAt[0] + 1, 34);
    // The remover's update counter stops at the update of the hits.
    EXPECT_EQ(remover.mUpdateCount, listener.hitAt[0]);
    // Once finished, further updates keep answering true and do not report again.
    EXPECT_TRUE(remover.Update(kStep));
    EXPECT_EQ(listener.finished, 1);
}

TEST_F(TileEffects, RemoverSparksAndColoursOfMoreThanFiveBolts)
{
    // Bolt colours repeat every five bolts, so bolt 6 has the colour of bolt 1.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(EffectRemover::BoltColour(i + 5), EffectRemover::BoltColour(i));
    EXPECT_EQ(EffectRemover::BoltColour(2), 0xFF0000FFu);

    RemoverRecorder listener;
    std::vector<TIntPoint> targets;
    for (int i = 0; i < 7; ++i)
        targets.push_back({100 + 150 * i, 650 - 40 * i});
    EffectRemover remover(680, 100, targets, &listener, nullptr);
    int white = 0, coloured = 0;
    remover.Update(kStep);
    // The first update already adds one spark per bolt: 7 for 7 bolts.
    ASSERT_EQ(remover.mSparks.size(), 7u);
    const auto& first = *remover.mSparks[0];
    EXPECT_TRUE(first.mCentred);
    EXPECT_TRUE(first.mAdditive);
    EXPECT_EQ(first.mFrameCount, 19);
    EXPECT_EQ(first.mFrameRect.width, 20);
    EXPECT_FLOAT_EQ(first.mLife, 0.97f);
    EXPECT_GE(first.mStepY, 0.0f);
    EXPECT_LE(first.mStepY, 0.02f);
    EXPECT_EQ(first.mStepX, 0.0f);
    // Bolts 2 and 6 (blue, and green once round): white or their colour, about evenly.
    int blue = 0, green = 0;
    for (int n = 0; n < 70; ++n) {
        remover.Update(kStep);
        const size_t count = remover.mSparks.size();
        // Each update appends seven sparks in bolt order. Of the newest seven, count − 5 is bolt 2
        // and count − 1 is bolt 6.
        const Particle& b2 = *remover.mSparks[count - 5];
        const Particle& b6 = *remover.mSparks[count - 1];
        for (const Particle* p : {&b2, &b6}) {
            if (p->mColor == 0xFFFFFFFFu)
                ++white;
            else
                ++coloured;
        }
        blue += b2.mColor == 0xFF0000FFu;
        green += b6.mColor == 0xFF00FF00u;
        ASSERT_TRUE(b2.mColor == 0xFFFFFFFFu || b2.mColor == 0xFF0000FFu);
        ASSERT_TRUE(b6.mColor == 0xFFFFFFFFu || b6.mColor == 0xFF00FF00u);
    }
    // Seventy updates give 140 samples from the two bolts. Each choice must exceed 40 and each
    // bolt colour 15, so a one-sided choice fails.
    EXPECT_GT(blue, 15);
    EXPECT_GT(green, 15);
    EXPECT_GT(white, 40);
    EXPECT_GT(coloured, 40);
    RunToEnd(remover, 5.0f);
    EXPECT_EQ(listener.hits.size(), 7u);
    EXPECT_EQ(listener.finished, 1);
}

TEST_F(TileEffects, RemoverWithoutTargetsOrDistanceEndsAtOnce)
{
    RemoverRecorder listener;
    EffectRemover none(100, 100, {}, &listener, kContext);
    // With no targets, the first update ends the effect and reports the finish without any hit.
    EXPECT_TRUE(none.Update(kStep));
    EXPECT_EQ(listener.finished, 1);
    EXPECT_TRUE(listener.hits.empty());

    // A bolt to its own source arrives at once instead of never.
    RemoverRecorder onSpot;
    // A zero-length bolt hits on the first update and the effect still runs to its end.
    EffectRemover still(100, 100, {{100, 100}}, &onSpot, nullptr);
    onSpot.update = 1;
    still.Update(kStep);
    EXPECT_EQ(onSpot.hits, std::vector<int32_t>{0});
    EXPECT_NE(RunToEnd(still, 2.0f), -1);
    EXPECT_EQ(onSpot.finished, 1);
}

struct SwapRecorder : SwapListener {
    void OnSwapFinished(Layout_t* context) override
    {
        ++finished;
        got = context;
        at = update;
    }
    int update = 0;
    int finished = 0;
    int at = 0;
    Layout_t* got = nullptr;
};

TEST_F(TileEffects, SwapFlightArrivesInHalfASecondAndEndsWithItsSparkles)
{
    SwapRecorder listener;
    EffectSinus flight(kContext, &listener, 300, 300, 700, 300);
    TSprite tile;
    tile.SetImage("textures/over");
    flight.mSprite.ShareTexture(tile);
    // The run is restarted before its start position is read, and that position must equal the
    // source x of 300.
    flight.mRun->Restart();
    EXPECT_EQ(flight.mRun->mPosX, 300.0f);
    float furthest = 0.0f;
    listener.update = 1;
    const int updates = RunToEnd(flight, 3.0f, [&](int n) {
        // The callback runs after update n, so the next report belongs to update n + 1.
        listener.update = n + 1; // the number of the next update
        furthest = std::max(furthest, std::fabs(flight.mRun->mPosY - 300.0f));
        // Sparkles come in sixes on every second update of the flight.
        if (!flight.mArrived) {
            EXPECT_EQ(flight.mSparkles.size() % 6, 0u);
        }
        if (n == 1) {
            EXPECT_TRUE(flight.mSparkles.empty());
        }
        if (n == 2) {
            EXPECT_EQ(flight.mSparkles.size(), 6u);
        }
        flight.Draw();
    });
    EXPECT_EQ(listener.finished, 1);
    EXPECT_EQ(listener.got, kContext);
    // The listener hears at about 0.5 s, but the effect lives on after that while its sparkles
    // finish.
    EXPECT_NEAR(listener.at * kStep, 0.5f, 1.5f * kStep);
    EXPECT_GT(updates, listener.at);
    // The largest sideways offset is about a third of the 400 px distance, roughly 133 px.
    EXPECT_NEAR(furthest, 400.0f / 3.0f, 8.0f); // bulges by a third of the distance
    EXPECT_NEAR(flight.mRun->mPosX, 700.0f, 20.0f);

    // Sparkle settings.
    EffectSinus other(nullptr, nullptr, 100, 100, 200, 400);
    // The first update adds nothing, and the second adds one set of six sparkles.
    other.Update(kStep);
    other.Update(kStep);
    ASSERT_EQ(other.mSparkles.size(), 6u);
    for (const auto& s : other.mSparkles) {
        EXPECT_FALSE(s->mCentred);
        EXPECT_EQ(s->mFrameCount, 14);
        EXPECT_EQ(s->mFramePeriod, 1);
        EXPECT_EQ(s->mColor, 0xFFFFFFFFu);
        // Each sparkle starts within 40 px of the flight's x truncated to an integer.
        EXPECT_LE(std::fabs(s->mCurX - float(int(other.mRun->mPosX))), 40.0f);
        EXPECT_LE(s->mStepY, 0.05f);
    }
    EXPECT_NE(RunToEnd(other, 3.0f), -1); // no listener: silent
}

TEST_F(TileEffects, SwapFlightBetweenEqualPointsIsFinishedSilently)
{
    SwapRecorder listener;
    // Equal end points finish the effect at construction, and it never calls the listener.
    EffectSinus flight(kContext, &listener, 300, 300, 300, 300);
    EXPECT_TRUE(flight.IsFinished());
    EXPECT_TRUE(flight.Update(kStep));
    flight.Draw();
    EXPECT_EQ(listener.finished, 0);
}

TEST_F(TileEffects, ShuffleStarRaisesItsHalfWayFlagOnceAtOneSecondAndEndsAtTwo)
{
    EffectShuffle star(400.0f, 300.0f);
    ASSERT_TRUE(star.mSprite.mTexture);
    int raised = 0, raisedAt = 0;
    float largest = 0.0f;
    int largestAt = 0;
    const int updates = RunToEnd(star, 4.0f, [&](int n) {
        // When the flag is up, the test takes it down and sets the clock to twice the half time. A
        // second raise would then show up in the count.
        if (star.mHalfWay) {
            // As the layout does: take the flag and put the clock past it.
            ++raised;
            raisedAt = n;
            star.mHalfWay = false;
            star.mElapsed = 2.0f * star.mHalfTime;
        }
        if (star.mSprite.mScaleX > largest) {
            largest = star.mSprite.mScaleX;
            largestAt = n;
        }
        // The angle falls by 5 per second, so after n steps it is −5n/60.
        EXPECT_NEAR(star.mSprite.mAngle, -5.0f * kStep * float(n), 1e-3f);
    });
    EXPECT_EQ(raised, 1);
    EXPECT_NEAR(raisedAt * kStep, 1.0f, 1.5f * kStep);
    // The scale peaks at 1.5 at the one-second mark and settles at 0.1 when the star ends near 2
    // s.
    EXPECT_FLOAT_EQ(largest, 1.5f);
    EXPECT_NEAR(largestAt * kStep, 1.0f, 1.5f * kStep);
    // Each segment of the swing may take one update more than its second.
    EXPECT_NEAR(updates * kStep, 2.0f, 2.5f * kStep);
    EXPECT_NEAR(star.mSprite.mScaleX, 0.1f, 1e-4f);
}

TEST_F(TileEffects, HintGlowPairTurnsOppositeWaysForFiveSeconds)
{
    // The third argument sets the turn. With 1 the angle follows −elapsed, with −1 it follows
    // +elapsed, and both run about 5 s.
    MahjongHintEffect a(400, 300, 1), b(400, 300, -1);
    ASSERT_TRUE(a.mSprite.mTexture);
    EXPECT_TRUE(a.mSprite.mCentered);
    const int ua = RunToEnd(a, 6.0f), ub = RunToEnd(b, 6.0f);
    EXPECT_EQ(ua, ub);
    EXPECT_NEAR(ua * kStep, 5.0f, 1.5f * kStep);
    EXPECT_GT(a.mElapsed, 5.0f);
    EXPECT_NEAR(a.mSprite.mAngle, -a.mElapsed, 1e-3f);
    EXPECT_NEAR(b.mSprite.mAngle, b.mElapsed, 1e-3f);
}
