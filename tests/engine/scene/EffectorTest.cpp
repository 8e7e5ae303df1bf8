/*
 * Tests how effectors load keyed channels from effector XML, play them on an owning scene object
 * through Update, signal when a channel finishes, restart through an optional repeater, and save
 * and restore their state as bytes. Most tests load with LoadEffector, bind with SetOwner and step
 * Update by a fixed time, then check the owner's fields and the channel numbers that SignalObject
 * collected. CountingEffector counts Start calls so the repeater's effect can be observed. Saved
 * captures SaveState bytes so round trips and clones can be compared byte for byte. The factory
 * tests reset the global EffectorsFactory once they finish with it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "SceneTestSupport.h"
#include "UserDataFixture.h"
#include "engine/core/Buffer.h"
#include "engine/core/Random.h"
#include "engine/scene/Effector.h"
#include "engine/scene/EffectorsFactory.h"
#include "engine/scene/Object.h"
#include "engine/scene/RandomEffector.h"
#include "engine/scene/StripEffectors.h"
#include "engine/scene/TrajectoryEffector.h"

namespace {

// A scene object that records the channel signals it gets.
class SignalObject : public TObject {
public:
    // Channels are kept in arrival order, so a test can compare the whole sequence against a
    // vector of kChannel constants.
    void OnEffectorSignal(int channel) override { mSignals.push_back(channel); }
    std::vector<int> mSignals;
};

// An effector loaded from an effector element's text.
template <typename T = TEffector>
std::unique_ptr<T> LoadEffector(const std::string& xml)
{
    // T lets a test load straight into a subclass such as CountingEffector or
    // TParentSignalEffector.
    return scenetest::LoadEffectorAs<T>(xml);
}

// Counts its starts.
class CountingEffector : public TEffector {
public:
    void Start() override
    {
        ++mStarts;
        // The base Start still runs after counting, so the channels reset as usual. The count
        // includes starts from loading with play on and starts from a repeater.
        TEffector::Start();
    }
    int mStarts = 0;
};

// Writes the effector's current state into a fresh buffer and returns the bytes as a plain vector,
// ready for comparison.
std::vector<uint8_t> Saved(TEffector& e)
{
    TBaseBuffer b;
    e.SaveState(b);
    return b.Bytes();
}

} // namespace

TEST(Effector, KeysPlayInTheOrderGiven)
{
    // No keys: nothing changes.
    {
        SignalObject o;
        o.mX = 5;
        // Three updates of an effector without keys leave position, opacity and signals as they
        // were.
        auto e = LoadEffector(R"(<effector name="idle"/>)");
        e->SetOwner(&o);
        for (int i = 0; i < 3; ++i)
            e->Update(0.5f);
        EXPECT_FLOAT_EQ(o.mX, 5.0f);
        EXPECT_FLOAT_EQ(o.mAlpha, 1.0f);
        EXPECT_TRUE(o.mSignals.empty());
    }
    // Decreasing times: each segment lasts the absolute difference.
    {
        SignalObject o;
        // The y keys go from time 2 to time 1, a 1 s segment, so after 0.5 s y is halfway from 0
        // to 10, which is 5. Opacity runs from 0 to 1.5 over 1 s, giving 0.75 and then 1.5.
        auto e = LoadEffector(R"(<effector loop="1"><key id="y" time="2" value="0"/><key id="y" time="1" value="10"/>
                                 <key id="o" time="0" value="0"/><key id="o" time="1" value="1.5"/></effector>)");
        e->SetOwner(&o);
        e->Update(0.5f);
        EXPECT_FLOAT_EQ(o.mY, 5.0f);
        EXPECT_FLOAT_EQ(o.mAlpha, 0.75f);
        e->Update(0.5f);
        EXPECT_FLOAT_EQ(o.mY, 10.0f);
        EXPECT_FLOAT_EQ(o.mAlpha, 1.5f) << "opacity is not clamped";
        // With loop 1, each channel signals once, on the second update, when its segment ends.
        EXPECT_EQ(o.mSignals, (std::vector<int>{kChannelY, kChannelOpacity}));
    }
}

TEST(Effector, ChannelXEndsOneUpdateLate)
{
    SignalObject o;
    auto e = LoadEffector(R"(<effector loop="1"><key id="x" time="0" value="0"/><key id="x" time="1" value="10"/>
                             <key id="y" time="0" value="0"/><key id="y" time="1" value="10"/></effector>)");
    e->SetOwner(&o);
    // x lags one update behind y. After the first 0.5 s, x is still 0 while y is 5. After the
    // second, x is 5 and y has reached 10.
    const float want[][2] = {{0, 5}, {5, 10}};
    for (const auto& w : want) {
        e->Update(0.5f);
        EXPECT_FLOAT_EQ(o.mX, w[0]);
        EXPECT_FLOAT_EQ(o.mY, w[1]);
    }
    // Both channels have signalled by now, even though x has only shown its midpoint.
    EXPECT_EQ(o.mSignals, (std::vector<int>{kChannelX, kChannelY}));
    e->Update(0.5f);
    // A third update leaves x at 5, because a finished x channel is never moved to its last key,
    // 10.
    EXPECT_FLOAT_EQ(o.mX, 5.0f) << "a finished x channel is not applied again";
}

TEST(Effector, LoopsAndHolds)
{
    // Default loop -1: forever, never signals, jumps back to the first key.
    SignalObject o;
    auto e = LoadEffector(R"(<effector><key id="s" time="0" value="1"/><key id="s" time="1" value="2"/></effector>)");
    e->SetOwner(&o);
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
        e->Update(0.5f);
        seen.push_back(o.mScaleX);
    }
    // The track is 1 s long with loop -1 and is stepped by 0.5 s. Scale reads 1.5 at the midpoint,
    // then jumps back to the first key's 1.0 rather than reaching 2, and the pattern repeats.
    EXPECT_EQ(seen, (std::vector<float>{1.5f, 1.0f, 1.5f, 1.0f, 1.5f, 1.0f}));
    EXPECT_TRUE(o.mSignals.empty());

    // Equal keys hold their value for the time between them.
    SignalObject h;
    // Keys at times 0 and 1 both hold 2, then the value goes from 2 to 4 over the next second.
    // Updates at 0.5, 1, 1.5 and 2 s therefore give 2, 2, 3 and 4.
    auto hold = LoadEffector(R"(<effector loop="1"><key id="sx" time="0" value="2"/><key id="sx" time="1" value="2"/>
                                <key id="sx" time="2" value="4"/></effector>)");
    hold->SetOwner(&h);
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        hold->Update(0.5f);
        xs.push_back(h.mScaleX);
        EXPECT_FLOAT_EQ(h.mScaleY, 1.0f);
    }
    EXPECT_EQ(xs, (std::vector<float>{2, 2, 3, 4}));
    // There is a single signal, for scale-x, when the one loop ends.
    EXPECT_EQ(h.mSignals, std::vector<int>{kChannelScaleX});
}

TEST(Effector, LoneKeyHoldsItsValueAndFinishesAtOnce)
{
    SignalObject o;
    auto e = LoadEffector(R"(<effector><key id="a" time="3" value="0.5"/></effector>)");
    e->SetOwner(&o);
    // A lone key at time 3 is applied on the very first update, whatever its time. The channel
    // also finishes and signals at once, even without a loop attribute.
    e->Update(0.1f);
    EXPECT_FLOAT_EQ(o.mAngle, 0.5f);
    EXPECT_EQ(o.mSignals, std::vector<int>{kChannelAngle});
}

TEST(Effector, RepeaterAndOwnerGateTheUpdate)
{
    // A "repeater" child leaves the effector unstarted although "play" is true.
    auto e = LoadEffector<CountingEffector>(
        R"(<effector><key id="x" time="0" value="0"/><key id="x" time="1" value="10"/><repeater/></effector>)");
    // Because of the repeater child, loading does not call Start, even though play defaults to on.
    EXPECT_EQ(e->mStarts, 0);
    ASSERT_TRUE(e->mRepeater);
    // Unbound: nothing happens, and the repeater does not advance.
    for (int i = 0; i < 3; ++i)
        e->Update(0.1f);
    EXPECT_EQ(e->mStarts, 0);
    // Bound: a repeater without attributes starts it on every update.
    SignalObject o;
    e->SetOwner(&o);
    e->Update(0.1f);
    e->Update(0.1f);
    // With an owner, a repeater that has no attributes starts the effector on every update: two
    // updates give two starts.
    EXPECT_EQ(e->mStarts, 2);
    // Stopped: the repeater does not advance either.
    e->Stop();
    e->Update(0.1f);
    EXPECT_EQ(e->mStarts, 2);
    EXPECT_FALSE(e->mPlaying);

    // play="0" skips the start at load time.
    auto notPlaying = LoadEffector<CountingEffector>(R"(<effector play="0"><key id="x" value="1"/></effector>)");
    EXPECT_EQ(notPlaying->mStarts, 0);
    // Without play="0" and without a repeater, loading starts the effector once, even when every
    // key is dropped for its unknown id.
    auto playing = LoadEffector<CountingEffector>(R"(<effector><key id="bad" value="1"/></effector>)");
    EXPECT_EQ(playing->mStarts, 1);
    for (const auto& c : playing->mChannels)
        EXPECT_FALSE(c.mEnabled) << "a key with an unknown id is ignored";
}

TEST(Effector, RepeaterPauses)
{
    // The seed is fixed so that the random pauses come out the same on every run.
    EngineSrand(7);
    // "stime" 0: the first update starts it; then pauses around "time".
    auto e = LoadEffector<CountingEffector>(R"(<effector><repeater time="3" offset="1"/></effector>)");
    SignalObject o;
    e->SetOwner(&o);
    // mPlaying is set directly because the repeater left the effector unstarted at load.
    e->mPlaying = true;
    e->Update(0.01f);
    ASSERT_EQ(e->mStarts, 1);
    float t = 0.0f;
    float last = 0.0f;
    // The loop runs at most 30 s of 10 ms updates and stops at six starts. Each pause between
    // starts must lie within time 3 plus or minus offset 1, that is 2 to 4 s, with a margin of
    // about one update.
    for (int i = 0; i < 3000 && e->mStarts < 6; ++i) {
        const int before = e->mStarts;
        e->Update(0.01f);
        t += 0.01f;
        if (e->mStarts > before) {
            EXPECT_EQ(e->mStarts, before + 1) << "at most one start per update";
            const float pause = t - last;
            EXPECT_GE(pause, 2.0f - 0.011f);
            EXPECT_LT(pause, 4.0f + 0.011f);
            last = t;
        }
    }
    EXPECT_EQ(e->mStarts, 6);

    // A "type" other than "vartime" makes no repeater.
    auto none = LoadEffector(R"(<effector><repeater type="other"/></effector>)");
    EXPECT_FALSE(none->mRepeater);
}

TEST(Effector, RestoringARepeaterKeepsItsElapsedTime)
{
    // stime="5" gives the repeater's timer a 5 s duration and leaves the timer running.
    auto e = LoadEffector(R"(<effector play="0"><repeater stime="5"/></effector>)");
    auto* r = static_cast<TVariousTimeRepeater*>(e->mRepeater.Get());
    ASSERT_TRUE(r->mTimer.mRunning);
    EXPECT_FLOAT_EQ(r->mTimer.mDuration, 5.0f);
    r->mTimer.mElapsed = 1.25f;
    TBaseBuffer b;
    b.WriteFloat(2.5f);
    b.WriteBool(false);
    // The saved repeater state is a duration and a running flag. Loading replaces both but keeps
    // the elapsed 1.25 s already reached.
    r->LoadState(b);
    EXPECT_FLOAT_EQ(r->mTimer.mDuration, 2.5f);
    EXPECT_FALSE(r->mTimer.mRunning);
    EXPECT_FLOAT_EQ(r->mTimer.mElapsed, 1.25f);
}

TEST(Effector, SignalsGoToTheOwnerOrItsParent)
{
    const char* xml = R"(<effector loop="1"><key id="o" time="0" value="0"/><key id="o" time="1" value="1"/></effector>)";
    SignalObject parent;
    auto* child = new SignalObject();
    child->mParent = &parent;
    parent.mChildren.push_back(child);

    // This subclass sends the opacity channel's end signal to the owner's parent rather than to
    // the owner.
    auto up = LoadEffector<TParentSignalEffector>(xml);
    up->SetOwner(child);
    up->Update(1.0f);
    EXPECT_EQ(parent.mSignals, std::vector<int>{kChannelOpacity});
    EXPECT_TRUE(child->mSignals.empty());

    // On a top-level object it signals nobody; on a plain drawable neither.
    SignalObject top;
    auto topLevel = LoadEffector<TParentSignalEffector>(xml);
    topLevel->SetOwner(&top);
    topLevel->Update(1.0f);
    EXPECT_TRUE(top.mSignals.empty());
    // A plain DrawObject has no signal hook. The update must still run, leaving alpha at the
    // track's end value of 1.
    DrawObject plain;
    auto base = LoadEffector(xml);
    base->SetOwner(&plain);
    base->Update(1.0f);
    EXPECT_FLOAT_EQ(plain.mAlpha, 1.0f);

    std::unique_ptr<TEffector> clone(up->Clone());
    // The clone keeps the subclass's dynamic type.
    EXPECT_NE(dynamic_cast<TParentSignalEffector*>(clone.get()), nullptr);
}

TEST(Effector, StopFreezesAndClearKeysEmpties)
{
    SignalObject o;
    auto e = LoadEffector(R"(<effector><key id="x" time="0" value="0"/><key id="x" time="1" value="10"/></effector>)");
    e->SetOwner(&o);
    e->Update(0.5f);
    e->Update(0.5f);
    // Because of the one-update lag on x, two half-second updates show the midpoint, 5.
    EXPECT_FLOAT_EQ(o.mX, 5.0f);
    e->Stop();
    // mPlaying is forced back on to show that Stop also halts the channels themselves.
    e->mPlaying = true;
    e->Update(0.5f);
    EXPECT_FLOAT_EQ(o.mX, 5.0f) << "a stopped channel stays where it was";
    e->Start();
    e->Update(0.25f);
    // After Start, the first update shows the first key, 0, again because of the lag.
    EXPECT_FLOAT_EQ(o.mX, 0.0f) << "Start plays from the first key";
    // ClearKeys empties and disables every channel but leaves mPlaying unchanged.
    e->ClearKeys();
    EXPECT_TRUE(e->mPlaying);
    e->Start();
    o.mX = 42.0f;
    e->Update(0.5f);
    EXPECT_FLOAT_EQ(o.mX, 42.0f) << "a channel without keys never changes its owner";
    for (const auto& c : e->mChannels) {
        EXPECT_FALSE(c.mEnabled);
        EXPECT_FALSE(c.mRunning);
        EXPECT_EQ(c.mTrack.KeyCount(), 0u);
    }
}

TEST(Effector, SavedStateRoundTripsByteForByte)
{
    // The seed is fixed because the repeater's pause is random and goes into the saved bytes.
    EngineSrand(3);
    const char* xml = R"(<effector name="sway" loop="2"><key id="x" time="0" value="1"/><key id="x" time="2" value="9"/>
                         <key id="sy" time="0" value="1"/><key id="sy" time="0.5" value="1.25"/>
                         <repeater time="4" offset="1" stime="1"/></effector>)";
    SignalObject o;
    auto e = LoadEffector(xml);
    e->SetOwner(&o);
    e->Start();
    for (int i = 0; i < 5; ++i)
        e->Update(0.3f);
    const std::vector<uint8_t> bytes = Saved(*e);
    // playing, 7 channels of flags + track (two counts and their keys, 9 bytes
    // of position, 24 of tween), then the repeater's 5 bytes.
    EXPECT_EQ(bytes.size(), 1u + 7 * (2 + 8 + 9 + 24) + 4 * 4 * 2 + 5);

    auto back = LoadEffector(xml);
    TBaseBuffer in = scenetest::BufferOf(bytes);
    back->LoadState(in);
    // LoadState must consume exactly the saved bytes, and saving again must reproduce them.
    EXPECT_TRUE(in.AtEnd());
    const std::vector<uint8_t> again = Saved(*back);
    ASSERT_EQ(again.size(), bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        EXPECT_EQ(again[i], bytes[i]) << "byte " << i;

    // A clone saves the same state and shares the repeater.
    std::unique_ptr<TEffector> clone(e->Clone());
    EXPECT_EQ(Saved(*clone), bytes);
    // Clone shares the repeater object rather than copying it, so its share count rises to 2.
    EXPECT_EQ(clone->mRepeater.Get(), e->mRepeater.Get());
    EXPECT_EQ(SharedPtr<TRepeater>::CountOf(e->mRepeater.Get()), 2);
    EXPECT_EQ(clone->mName, "sway");
    EXPECT_EQ(clone->mOwner, &o);
}

TEST(Effector, ClonesRestartTogether)
{
    // Only the effector the repeater was made for advances it, and it starts
    // every clone with itself.
    auto e = LoadEffector<CountingEffector>(R"(<effector><repeater time="1"/></effector>)");
    std::unique_ptr<TEffector> clone(e->Clone());
    SignalObject a, b;
    e->SetOwner(&a);
    clone->SetOwner(&b);
    // Both effectors are set playing by hand because the repeater blocks the start at load.
    e->mPlaying = clone->mPlaying = true;
    // Ten steps of 0.25 s make 2.5 s. The original starts on its first update and again after 1 s
    // and 2 s, three starts in all, and the clone's updates do not advance the shared repeater.
    for (int i = 0; i < 10; ++i) {
        clone->Update(0.25f);
        e->Update(0.25f);
    }
    EXPECT_EQ(e->mStarts, 3) << "first update, then after 1 s twice";
    EXPECT_TRUE(clone->mPlaying);
    clone.reset();
    // Destroying the clone drops the repeater's share count back to 1.
    EXPECT_EQ(SharedPtr<TRepeater>::CountOf(e->mRepeater.Get()), 1);
    // One more second brings the fourth start.
    e->Update(1.0f);
    EXPECT_EQ(e->mStarts, 4);
}

class EffectorState : public UserDataFixture {};

TEST_F(EffectorState, DamagedChannelsAreRefused)
{
    const char* xml = R"(<effector play="0"><key id="o" time="0" value="0.5"/><key id="o" time="1" value="1"/></effector>)";
    auto source = LoadEffector(xml);
    // The state is saved after Start, as for a playing effector, since play="0" kept it from
    // starting at load.
    source->Start();
    const std::vector<uint8_t> good = Saved(*source);
    // Channel o starts after playing and three channels of 43 bytes.
    const size_t o = 1 + 3 * 43;

    // Each case overwrites bytes inside the opacity channel. The first hits a key count right
    // after the two flags. The next three hit the segment index, past both counts, their two keys
    // each and one more byte. The last hits the tween's two flags. Integers are 4 bytes with the
    // low byte first, so {5,0,0,0} is 5 and four 0xFF bytes are -1.
    struct Case {
        const char* what;
        size_t at;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"one value more than times", o + 2, {3, 0, 0, 0}},
        {"segment past the keys", o + 2 + 4 + 8 + 4 + 8 + 1, {5, 0, 0, 0}},
        {"negative segment", o + 2 + 4 + 8 + 4 + 8 + 1, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"on the last key while its tween runs", o + 2 + 4 + 8 + 4 + 8 + 1, {1, 0, 0, 0}},
        {"tween running and done", o + 2 + 4 + 8 + 4 + 8 + 1 + 4 + 4 + 20, {1, 1}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = good;
        std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + long(c.at));
        auto back = LoadEffector(xml);
        TBaseBuffer in = scenetest::BufferOf(bytes);
        back->LoadState(in);
        const TValueTrack& t = back->mChannels[kChannelOpacity].mTrack;
        // Each damaged channel is refused as a whole, so it keeps the keys from the XML and
        // segment 0.
        EXPECT_EQ(t.mValues, (std::vector<float>{0.5f, 1.0f})) << c.what;
        EXPECT_EQ(t.mSegment, 0) << c.what;
    }
    EXPECT_NE(ReadLog().find("saved channel 3 does not fit its keys"), std::string::npos);

    // A huge count reads no further than the data.
    std::vector<uint8_t> bytes(good.begin(), good.begin() + long(o + 2));
    for (uint8_t b : {0xFF, 0xFF, 0xFF, 0x7F})
        bytes.push_back(b);
    auto back = LoadEffector(xml);
    TBaseBuffer in = scenetest::BufferOf(bytes);
    back->LoadState(in);
    EXPECT_TRUE(in.AtEnd());
}

TEST(EffectorsFactoryTable, TypeNames)
{
    TEffectorsFactory factory;
    // The global factory must be empty before the first Create.
    ASSERT_EQ(EffectorsFactory, nullptr);
    struct Row {
        const char* type;
        const std::type_info& made;
    } rows[] = {
        {"", typeid(TEffector)},
        {"cadr", typeid(TCadrEffector)},
        {"parent_signal", typeid(TParentSignalEffector)},
        {"random", typeid(TRandomEffector)},
        {"randomsv", typeid(TRandomEffectorOwnSV)},
        {"trajectory", typeid(TTrajectoryEffector)},
        {"showpocket", typeid(TShowPocketEffector)},
    };
    for (const auto& r : rows) {
        std::unique_ptr<TEffector> e(factory.Create(r.type));
        ASSERT_NE(e, nullptr) << r.type;
        const TEffector& made = *e;
        // typeid on the dereferenced object gives its dynamic type, so each name must build
        // exactly that class.
        EXPECT_EQ(typeid(made), r.made) << r.type;
    }
    EXPECT_NE(EffectorsFactory, nullptr) << "the first Create registers a factory";
    // Names are matched exactly, with case and separators significant, and "vartime", a repeater
    // type, is not an effector type.
    for (const char* other : {"Random", "nothing", " ", "parent-signal", "vartime"})
        EXPECT_EQ(factory.Create(other), nullptr) << other;
    // Deletes and clears the factory that the first Create registered, so later tests start
    // without one.
    delete EffectorsFactory;
    EffectorsFactory = nullptr;
}

TEST(SceneObjectEffector, BindingStartAndStop)
{
    auto root = scenetest::LoadObject(R"(<object id="a"><object id="b" effector="sway"/></object>)");
    auto e = LoadEffector(R"(<effector name="sway" play="0"><key id="o" time="0" value="0.5"/>
                             <key id="o" time="1" value="0"/></effector>)");
    auto unnamed = LoadEffector(R"(<effector play="0"/>)");
    // An effector without a name binds to nothing. The named one binds to b, whose effector
    // attribute is "sway", and becomes owned by b.
    root->BindEffector(unnamed.get());
    EXPECT_EQ(root->mEffector, nullptr) << "an effector without a name binds nowhere";
    root->BindEffector(e.get());
    TObject* b = root->mChildren[0];
    EXPECT_EQ(b->mEffector, e.get());
    EXPECT_EQ(e->mOwner, b);
    b->StartEffector();
    EXPECT_TRUE(e->mPlaying);
    b->Update(0.5f);
    // Opacity runs from 0.5 to 0 over 1 s, so after 0.5 s it is halfway, at 0.25.
    EXPECT_FLOAT_EQ(b->mAlpha, 0.25f);
    b->StopEffector();
    EXPECT_FALSE(e->mPlaying);
    root.reset(); // the effector stays alive with its space
    EXPECT_EQ(e->mName, "sway");
}

TEST(EffectorsFactoryTable, EveryKindRoundTripsWithARepeaterAndAsAClone)
{
    EngineSrand(5);
    // A single element carries the attributes for every kind, so every type name loads from the
    // same XML.
    const char* xml = R"(<effector name="e" loop="2" tracks="x,o" minmax="-5,5;0.2,1" sminmax="1,2;0.5,1" changes="2"
        dt="0.35" tbc="0.2" trajfile="ellipse" elipsew="50" elipseh="20" amplituda="5" time="0.7" hide="0"
        cadr_width="8" frames="4"><key id="y" time="0" value="1.1"/><key id="y" time="0.9" value="-7.3"/>
        <key id="a" time="0" value="0.5"/><repeater time="0.6" offset="0.2"/></effector>)";
    TEffectorsFactory factory;
    // For each type: load it, play nine 0.13 s steps and save. A fresh instance must then restore
    // to the same bytes, and a clone must keep the dynamic type and save the same bytes.
    for (const char* type : {"", "cadr", "parent_signal", "random", "randomsv", "trajectory", "showpocket"}) {
        TiXmlDocument doc;
        doc.Parse(xml);
        std::unique_ptr<TEffector> e(factory.Create(type));
        e->Load(doc.RootElement());
        TObject owner;
        e->SetOwner(&owner);
        e->Start();
        for (int i = 0; i < 9; ++i)
            e->Update(0.13f);
        const std::vector<uint8_t> bytes = Saved(*e);

        std::unique_ptr<TEffector> back(factory.Create(type));
        back->Load(doc.RootElement());
        TBaseBuffer in = scenetest::BufferOf(bytes);
        back->LoadState(in);
        EXPECT_TRUE(in.AtEnd()) << type;
        EXPECT_EQ(Saved(*back), bytes) << "'" << type << "'";

        std::unique_ptr<TEffector> clone(e->Clone());
        const TEffector& copy = *clone;
        const TEffector& original = *e;
        EXPECT_EQ(typeid(copy), typeid(original)) << type;
        EXPECT_EQ(Saved(*clone), bytes) << "clone of '" << type << "'";
    }
    // Clears the factory that Create registered, as in the table test.
    delete EffectorsFactory;
    EffectorsFactory = nullptr;
}
