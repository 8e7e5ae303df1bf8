// The hidden-object item, the picture switcher and the double-score holder.
#include <gtest/gtest.h>

#include "engine/objects/HiddenObjects.h"
#include "tests/engine/objects/InteractionTestSupport.h"

namespace {

using objtest::Press;
using objtest::TFixtureRoom;

// a="0" with speed="1" is read as a toggle. A click starts a fade that reaches full alpha after
// one second, passing 0.5 at the half-second mark.
TEST(HiddenObject, ToggleFadesInOnceAndFiresOnce)
{
    TFixtureRoom room(R"(<object type="hidden" id="h" a="0" speed="1" eflags="found"/>)");
    auto* h = room.As<THiddenObject>("h");
    EXPECT_EQ(h->mAnimType, THiddenObject::kToggle);
    TMouseEvent none;
    h->HandleClick(none);
    room.Update(0.25f, 2);
    EXPECT_FLOAT_EQ(h->mAlpha, 0.5f);
    EXPECT_TRUE(h->mFade.mRunning);
    room.Update(0.25f, 2);
    EXPECT_FLOAT_EQ(h->mAlpha, 1.0f);
    // Reaching full alpha raises the flag once and leaves the object inactive.
    EXPECT_EQ(room.listener.Count("flag found:h"), 1u);
    EXPECT_FALSE(h->IsActive());
    h->HandleClick(none);
    h->Activate(0, 0, 0);
    room.Update(0.25f, 8);
    EXPECT_FLOAT_EQ(h->mAlpha, 1.0f) << "an activated toggle does nothing more";
    EXPECT_EQ(room.listener.Count("flag found:h"), 1u);
}

TEST(HiddenObject, FlipFlopFadesOutFromAnyAlphaAndInFromZero)
{
    // Each activation flips the direction: out to 0 from the starting 0.5, then in up to maxalpha
    // 0.8, then out again, each within the 0.5 s time.
    TFixtureRoom room(R"(<object type="hidden" id="h" a="0.5" maxalpha="0.8" time="0.5" animtype="flipflop"/>)");
    auto* h = room.As<THiddenObject>("h");
    h->Activate(0, 0, 0);
    room.Update(0.25f, 2);
    EXPECT_EQ(h->mAlpha, 0.0f);
    h->Activate(0, 0, 0);
    room.Update(0.25f, 2);
    EXPECT_FLOAT_EQ(h->mAlpha, 0.8f);
    h->Activate(0, 0, 0);
    room.Update(0.25f, 2);
    EXPECT_EQ(h->mAlpha, 0.0f);
}

TEST(HiddenObject, FlashGoesOutAndBackWithoutAnEvent)
{
    // The flash rises from 0.25 to 0.75 in the first half second, falls back to 0.25 in the next
    // and then rests. It raises no flag even though eflags is set.
    TFixtureRoom room(R"(<object type="hidden" id="h" a="0.25" speed="0.5" animtype="flash" eflags="found"/>)");
    auto* h = room.As<THiddenObject>("h");
    h->Activate(0, 0, 0);
    room.Update(0.25f, 2);
    EXPECT_FLOAT_EQ(h->mAlpha, 0.75f);
    room.Update(0.25f, 2);
    EXPECT_FLOAT_EQ(h->mAlpha, 0.25f);
    room.Update(0.25f, 4);
    EXPECT_FLOAT_EQ(h->mAlpha, 0.25f);
    EXPECT_EQ(room.listener.Count("flag found:h"), 0u);
}

TEST(HiddenObject, SpeedZeroNeverAnimates)
{
    // With speed 0, neither activation nor a click changes alpha or raises the flag.
    TFixtureRoom room(R"(<object type="hidden" id="h" a="0.5" speed="0" eflags="found"/>)");
    auto* h = room.As<THiddenObject>("h");
    h->Activate(0, 0, 0);
    TMouseEvent none;
    h->HandleClick(none);
    room.Update(0.25f, 8);
    EXPECT_EQ(h->mAlpha, 0.5f);
    EXPECT_EQ(room.listener.Count("flag found:h"), 0u);
}

TEST(HiddenObject, StateRoundTripRestartsAFadeTowardsTheSavedTarget)
{
    // maxalpha 0.5 at speed 1: after half a second alpha stands at 0.25, half way to the target.
    const char* xml = R"(<object type="hidden" id="h" a="0" speed="1" maxalpha="0.5"/>)";
    TFixtureRoom a(xml);
    auto* h = a.As<THiddenObject>("h");
    h->Activate(0, 0, 0);
    a.Update(0.25f, 2);
    TBaseBuffer saved;
    h->SaveState(saved);
    TFixtureRoom b(xml);
    auto* g = b.As<THiddenObject>("h");
    // Loading must read exactly what was saved and brings back the active state, the target and
    // the current alpha; one more second of updates completes the fade to 0.5.
    g->LoadState(saved);
    EXPECT_TRUE(saved.AtEnd());
    EXPECT_TRUE(g->IsActive());
    EXPECT_FLOAT_EQ(g->mTargetAlpha, 0.5f);
    EXPECT_FLOAT_EQ(g->mAlpha, 0.25f);
    b.Update(0.25f, 4);
    EXPECT_FLOAT_EQ(g->mAlpha, 0.5f);
}

TEST(Switcher, CrossFadesOnceAtTheGivenSpeed)
{
    // s, at speed 0.5, cross-fades for half a second: still running after 0.25 s, done after 0.5
    // s. z has no speed attribute.
    TFixtureRoom room(R"(<object type="switcher" id="s" speed="0.5" onclick="1" names="a;b"/>
        <object type="switcher" id="z" onclick="1"/>)");
    auto* s = room.As<TSwitcherObject>("s");
    TMouseEvent none;
    s->HandleClick(none);
    EXPECT_EQ(s->mFading, 1);
    room.Update(0.25f);
    EXPECT_EQ(s->mFading, 1);
    room.Update(0.25f);
    EXPECT_EQ(s->mFading, 0);
    auto* z = room.As<TSwitcherObject>("z");
    z->HandleClick(none);
    EXPECT_EQ(z->mFading, 0) << "speed 0: no fade";
}

// Mend: without pictures the switcher draws nothing and is not moved by "poss".
TEST(Switcher, WithoutPicturesNothingIsDrawnOrMoved)
{
    TFixtureRoom room(R"(<object type="switcher" id="s" x="3" y="4" poss="100,200;300,400" startcadr="1"
        names="a;b" activate="1"/>)");
    auto* s = room.As<TSwitcherObject>("s");
    // Both positions are parsed from poss; the checks below show that showing, updating and
    // drawing leave x, y and width as loaded.
    EXPECT_EQ(s->mPositions.size(), 2u);
    room.ShowAll();
    room.Update(0.25f, 4);
    s->Draw();
    EXPECT_EQ(s->mX, 3.0f);
    EXPECT_EQ(s->mY, 4.0f);
    EXPECT_EQ(s->mWidth, 0.0f);
}

TEST(DoubleScore, TimeDefaultsToNineWhenLoaded)
{
    // A default-constructed object starts with time 7, loading without a time attribute sets 9,
    // and a given time attribute wins.
    EXPECT_EQ(TDoubleScoreObject().mTime, 7.0f);
    TFixtureRoom room(R"(<object type="doublescore" id="d"/><object type="doublescore" id="e" time="3"/>)");
    EXPECT_EQ(room.As<TDoubleScoreObject>("d")->mTime, 9.0f);
    EXPECT_EQ(room.As<TDoubleScoreObject>("e")->mTime, 3.0f);
}

} // namespace
