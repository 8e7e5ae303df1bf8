/*
 * Checks the random effector, which on SetOwner builds keyframe tracks for its listed channels,
 * starting from the owner's current values and moving to random targets drawn from the "minmax"
 * ranges, then builds new timelines on a timer. LoadRandom parses an effector element, and Values
 * and Times read one channel's generated keys. SetUp fixes the random seed so the draws repeat on
 * every run. The "randomsv" variant also draws each timeline's start values from "sminmax". Saved
 * state, clones and the factory names come last.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "SceneTestSupport.h"
#include "UserDataFixture.h"
#include "engine/core/Random.h"
#include "engine/scene/EffectorsFactory.h"
#include "engine/scene/Object.h"
#include "engine/scene/RandomEffector.h"

namespace {

// The plain random effector is the default; the sminmax variant is named explicitly.
template <typename T = TRandomEffector>
std::unique_ptr<T> LoadRandom(const std::string& xml)
{
    return scenetest::LoadEffectorAs<T>(xml);
}

// Returns a reference into the effector, which changes when a timeline is regenerated; tests copy
// it into a vector to keep older keys.
const std::vector<float>& Values(const TEffector& e, int channel)
{
    return e.mChannels[channel].mTrack.mValues;
}

const std::vector<float>& Times(const TEffector& e, int channel)
{
    return e.mChannels[channel].mTrack.mTimes;
}

} // namespace

class RandomEffectorTest : public UserDataFixture {
protected:
    void SetUp() override
    {
        UserDataFixture::SetUp();
        EngineSrand(11);
    }
};

// With no "changes", only the bound value is keyed at time 0. The length is then just the final
// hold: tbr (3) wins over tbc (2); with neither it is 0 and the regeneration timer does not run.
TEST_F(RandomEffectorTest, NoChangesGiveOneKeyAtTheStart)
{
    struct Case {
        const char* xml;
        float length;
    } cases[] = {
        {R"(<effector tracks="x,y" minmax="0,1;0,1"/>)", 0.0f},
        {R"(<effector tracks="x,y" minmax="0,1;0,1" rst="1" tbc="2" tbr="3"/>)", 3.0f},
    };
    for (const auto& c : cases) {
        TObject o;
        o.mX = 4;
        o.mY = 5;
        auto e = LoadRandom(c.xml);
        e->SetOwner(&o);
        EXPECT_EQ(Values(*e, kChannelX), std::vector<float>{4.0f}) << c.xml;
        EXPECT_EQ(Values(*e, kChannelY), std::vector<float>{5.0f}) << c.xml;
        EXPECT_FLOAT_EQ(e->mTimelineLength, c.length) << c.xml;
        EXPECT_EQ(e->mRegenTimer.mRunning, c.length > 0.0f) << "a timeline of no length never regenerates: " << c.xml;
    }
}

// Relative ranges are offsets from the bound values, so x keys lie in [80, 120) and y in [40, 60).
// With rts the last of three changes is the return: keys 1 to 4 are two random moves and their
// holds, keys 5 and 6 the return and its hold. Each move takes dt 1 and each hold tbc 0.5, giving
// times 0, 1, 1.5, 2.5, 3, 4, 4.5; the length is the last time.
TEST_F(RandomEffectorTest, RelativeMovesReturnToTheStart)
{
    TObject o;
    o.mX = 100;
    o.mY = 50;
    auto e = LoadRandom(
        R"(<effector tracks="x, y,bogus" minmax="-20,20;-10,10" relative="1" changes="3" rts="1" dt="1" tbc="0.5"/>)");
    ASSERT_EQ(e->mTracks, (std::vector<int>{kChannelX, kChannelY})) << "an unknown id is dropped";
    e->SetOwner(&o);
    const auto& xs = Values(*e, kChannelX);
    const auto& ys = Values(*e, kChannelY);
    ASSERT_EQ(xs.size(), 7u);
    ASSERT_EQ(ys.size(), 7u);
    for (size_t k = 1; k < 5; ++k) {
        EXPECT_GE(xs[k], 80.0f);
        EXPECT_LT(xs[k], 120.0f);
        EXPECT_GE(ys[k], 40.0f);
        EXPECT_LT(ys[k], 60.0f);
    }
    EXPECT_EQ(xs[5], 100.0f);
    EXPECT_EQ(xs[6], 100.0f);
    EXPECT_EQ(ys[6], 50.0f);
    EXPECT_EQ(Times(*e, kChannelX), (std::vector<float>{0, 1, 1.5f, 2.5f, 3, 4, 4.5f}));
    EXPECT_FLOAT_EQ(e->mTimelineLength, 4.5f);
    EXPECT_TRUE(e->mRegenTimer.mRunning);
}

// With dt 0.5 opacity moves linearly from the owner's 1.0 to v[1], half-way at 0.25 s, then holds.
// Without dt a change is a jump, so the first small update already shows v[1].
TEST_F(RandomEffectorTest, OpacityGlidesOrJumps)
{
    TObject o;
    auto glide = LoadRandom(R"(<effector tracks="o" minmax="0.2,1" changes="2" dt="0.5" tbc="1"/>)");
    glide->SetOwner(&o);
    const std::vector<float> v = Values(*glide, kChannelOpacity);
    ASSERT_EQ(v.size(), 5u);
    for (size_t k = 1; k < 5; ++k) {
        EXPECT_GE(v[k], 0.2f);
        EXPECT_LT(v[k], 1.0f);
    }
    glide->Update(0.25f);
    EXPECT_NEAR(o.mAlpha, (1.0f + v[1]) / 2, 1e-5f) << "half-way after half the move time";
    glide->Update(0.25f);
    EXPECT_NEAR(o.mAlpha, v[1], 1e-5f);
    glide->Update(0.5f);
    EXPECT_NEAR(o.mAlpha, v[1], 1e-5f) << "held";

    TObject p;
    auto jump = LoadRandom(R"(<effector tracks="o" minmax="0.2,1" changes="2" tbc="1"/>)");
    jump->SetOwner(&p);
    jump->Update(0.01f);
    EXPECT_FLOAT_EQ(p.mAlpha, Values(*jump, kChannelOpacity)[1]);
}

// tbc and tbcd set the final hold and its spread unless tbr and tbrd are given. changes above
// kMaxChanges is held at 1000 with a log line. Tracks without a range pair are dropped: "x,y,s"
// with two pairs keeps x and y, and one sminmax pair keeps only x; changes defaults to 1.
TEST_F(RandomEffectorTest, HoldDefaultsAndBounds)
{
    auto e = LoadRandom(R"(<effector tbc="2" tbcd="1" changes="5000" tracks="x,y,s" minmax="0,1;2,3"/>)");
    EXPECT_FLOAT_EQ(e->mFinalHold, 2.0f);
    EXPECT_FLOAT_EQ(e->mFinalHoldSpread, 1.0f);
    EXPECT_EQ(e->mChanges, TRandomEffector::kMaxChanges);
    EXPECT_EQ(e->mTracks, (std::vector<int>{kChannelX, kChannelY})) << "the track without a pair is dropped";
    auto own = LoadRandom(R"(<effector tbc="2" tbr="5" tbrd="0.5"/>)");
    EXPECT_FLOAT_EQ(own->mFinalHold, 5.0f);
    EXPECT_FLOAT_EQ(own->mFinalHoldSpread, 0.5f);
    auto sv = LoadRandom<TRandomEffectorOwnSV>(R"(<effector tracks="x,y" minmax="0,1;0,1" sminmax="5,6"/>)");
    EXPECT_EQ(sv->mChanges, 1);
    EXPECT_EQ(sv->mTracks, std::vector<int>{kChannelX});
    TObject o;
    sv->SetOwner(&o); // reads no range that is not there
    const std::string log = ReadLog();
    EXPECT_NE(log.find("1 tracks without a \"minmax\" pair dropped"), std::string::npos) << log;
    EXPECT_NE(log.find("1 tracks without a \"sminmax\" pair dropped"), std::string::npos) << log;
    EXPECT_NE(log.find("5000 changes held to 1000"), std::string::npos) << log;
}

TEST_F(RandomEffectorTest, TimelinesRegenerate)
{
    // "random": every timeline starts from the values at binding; the "key"
    // children lead the first timeline only.
    TObject o;
    o.mX = 10;
    auto e = LoadRandom(R"(<effector tracks="x" minmax="0,100" changes="1" dt="1" tbc="1">
                             <key id="x" time="0" value="-5"/></effector>)");
    e->SetOwner(&o);
    ASSERT_EQ(Values(*e, kChannelX).size(), 4u);
    EXPECT_EQ(Values(*e, kChannelX).front(), -5.0f);
    EXPECT_EQ(Values(*e, kChannelX)[1], 10.0f);
    const std::vector<float> first = Values(*e, kChannelX);
    // Moving the owner after binding does not move the start: the next timeline starts from 10,
    // the value captured by SetOwner.
    o.mX = 500;
    // Eight 0.25 s steps cover 2 s, past the end of the first timeline, so a new one is drawn.
    for (int i = 0; i < 8; ++i)
        e->Update(0.25f);
    const std::vector<float> second = Values(*e, kChannelX);
    ASSERT_EQ(second.size(), 3u) << "the key children are gone";
    EXPECT_EQ(second[0], 10.0f) << "the bound value again";
    EXPECT_NE(second[1], first[2]);

    // "randomsv": fresh start values for every timeline.
    TObject p;
    auto sv = LoadRandom<TRandomEffectorOwnSV>(
        R"(<effector tracks="y" minmax="0,1" sminmax="100,200" dt="1" tbc="1"/>)");
    sv->SetOwner(&p);
    const float s1 = Values(*sv, kChannelY)[0];
    EXPECT_GE(s1, 100.0f);
    EXPECT_LT(s1, 200.0f);
    for (int i = 0; i < 8; ++i)
        sv->Update(0.25f);
    const float s2 = Values(*sv, kChannelY)[0];
    EXPECT_GE(s2, 100.0f);
    EXPECT_NE(s1, s2);

    // regen 0: one timeline only.
    TObject q;
    // With regen 0 the keys stay the same even after the timeline has ended.
    auto once = LoadRandom(R"(<effector tracks="x" minmax="0,1" changes="1" dt="1" regen="0"/>)");
    once->SetOwner(&q);
    const std::vector<float> keys = Values(*once, kChannelX);
    for (int i = 0; i < 12; ++i)
        once->Update(0.25f);
    EXPECT_EQ(Values(*once, kChannelX), keys);
}

// The repeater restarts the current timeline at segment 0 rather than drawing new keys.
TEST_F(RandomEffectorTest, RepeaterRestartsTheCurrentTimeline)
{
    TObject o;
    auto e = LoadRandom(R"(<effector tracks="x" minmax="0,1" changes="2" dt="1" regen="0"><repeater time="10"/></effector>)");
    e->SetOwner(&o);
    const std::vector<float> keys = Values(*e, kChannelX);
    e->Update(0.1f); // the repeater's first start
    EXPECT_EQ(Values(*e, kChannelX), keys) << "no new timeline";
    EXPECT_EQ(e->mChannels[kChannelX].mTrack.mSegment, 0);
}

// State saved after 0.7 s, loaded into an effector bound to another owner and saved again must
// give the same bytes; a clone keeps start values and the regen timer and saves the same bytes,
// and the sminmax clone keeps its start ranges.
TEST_F(RandomEffectorTest, StateRoundTripAndClones)
{
    const char* xml = R"(<effector name="drift" tracks="x,o" minmax="-5,5;0.5,1" relative="1" changes="2" dt="0.4"
                          tbc="0.3"><repeater time="2" offset="1"/></effector>)";
    TObject o;
    o.mX = 30;
    auto e = LoadRandom(xml);
    e->SetOwner(&o);
    for (int i = 0; i < 7; ++i)
        e->Update(0.1f);
    TBaseBuffer saved;
    e->SaveState(saved);

    TObject p;
    auto back = LoadRandom(xml);
    back->SetOwner(&p);
    back->LoadState(saved);
    TBaseBuffer again;
    back->SaveState(again);
    EXPECT_EQ(again.Bytes(), saved.Bytes());

    std::unique_ptr<TEffector> clone(e->Clone());
    auto* c = dynamic_cast<TRandomEffector*>(clone.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->mStartValues, e->mStartValues);
    EXPECT_FLOAT_EQ(c->mRegenTimer.mElapsed, e->mRegenTimer.mElapsed);
    TBaseBuffer cloned;
    c->SaveState(cloned);
    EXPECT_EQ(cloned.Bytes(), saved.Bytes());

    auto sv = LoadRandom<TRandomEffectorOwnSV>(R"(<effector tracks="x" minmax="0,1" sminmax="1,2"/>)");
    std::unique_ptr<TEffector> svClone(sv->Clone());
    auto* svc = dynamic_cast<TRandomEffectorOwnSV*>(svClone.get());
    ASSERT_NE(svc, nullptr);
    EXPECT_EQ(svc->mStartRanges, sv->mStartRanges);

    TEffectorsFactory factory;
    std::unique_ptr<TEffector> r(factory.Create("random"));
    std::unique_ptr<TEffector> rsv(factory.Create("randomsv"));
    const TEffector& plain = *r;
    const TEffector& ownSV = *rsv;
    EXPECT_EQ(typeid(plain), typeid(TRandomEffector));
    EXPECT_EQ(typeid(ownSV), typeid(TRandomEffectorOwnSV));
    // The global EffectorsFactory is deleted and set to null so no instance outlives this test.
    delete EffectorsFactory;
    EffectorsFactory = nullptr;
}
