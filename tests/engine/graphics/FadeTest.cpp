/*
 * Checks the timed fades of the graphics layer by driving each with fixed time steps and comparing
 * alpha or tween values after every step. TFadeSprite tests cover ping-pong legs a listener can
 * stop, SetAlpha cancelling a fade, and a start delay. TFaderShadow tests use RunFader to record
 * which listener events each update raised. TShadow tests follow its rise, rest, fall and gone
 * states. Drawing tests render through RenderFixture's memory surface and read single pixels back.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GraphicsTestSupport.h"
#include "engine/graphics/DrawObject.h"
#include "engine/graphics/FadeSprite.h"
#include "engine/graphics/Fader.h"
#include "engine/graphics/Shadow.h"

using namespace gfxtest;

namespace {

// Counts delay-over calls and logs the alpha at which each ping-pong leg ends. StopPingPong stops
// the sprite once stopAfter legs are logged, so the default of 1000 never stops within these
// tests.
struct FadeListener : TFadeSpriteListener {
    int delayOver = 0;
    std::vector<float> legs;
    size_t stopAfter = 1000;
    void OnDelayOver() override { ++delayOver; }
    bool StopPingPong(float alpha) override
    {
        legs.push_back(alpha);
        return legs.size() >= stopAfter;
    }
};

} // namespace

TEST(FadeSpriteTest, PingPongUntilTheListenerStops)
{
    FadeListener listener;
    listener.stopAfter = 3;
    TFadeSprite s;
    s.mListener = &listener;
    s.mMode = kFadePingPong;
    s.FadeTo(0, 1, 0.5f);
    EXPECT_FLOAT_EQ(s.mAlpha, 0);
    std::vector<float> alphas;
    bool done = false;
    for (int i = 0; i < 12 && !done; ++i) {
        done = s.Update(0.25f);
        alphas.push_back(s.mAlpha);
    }
    EXPECT_TRUE(done);
    // Each 0.5 s leg takes two 0.25 s updates: 0.5, then 1, where the leg ends and 1 is logged;
    // 0.5, then 0, where 0 is logged; 0.5, then 1, where the third leg makes the listener stop and
    // Update returns true. The loop ends after six of its twelve allowed steps.
    const std::vector<float> want = {0.5f, 1, 0.5f, 0, 0.5f, 1};
    EXPECT_EQ(alphas, want);
    EXPECT_EQ(listener.legs, (std::vector<float>{1, 0, 1}));
}

TEST(FadeSpriteTest, SetAlphaStopsAPingPong)
{
    TFadeSprite s;
    s.mMode = kFadePingPong;
    s.FadeTo(0, 1, 0.5f);
    s.Update(0.25f);
    // SetAlpha in mid-leg switches the mode to plain. The next Update finishes at once without
    // moving the alpha.
    s.SetAlpha(0.3f);
    EXPECT_EQ(s.mMode, kFadePlain);
    EXPECT_FLOAT_EQ(s.mAlpha, 0.3f);
    EXPECT_TRUE(s.Update(0.25f));
    EXPECT_FLOAT_EQ(s.mAlpha, 0.3f);
}

TEST(FadeSpriteTest, StartDelayRunsBeforeTheFade)
{
    FadeListener listener;
    TFadeSprite s;
    s.mListener = &listener;
    s.mDelay = 0.5f;
    // The 0.5 s delay takes two 0.25 s updates. OnDelayOver fires on the second, with the alpha
    // still at the start value 1. Only the third update moves it, by a quarter of the 1 s fade, to
    // 0.75.
    s.FadeTo(1, 0, 1);
    EXPECT_FALSE(s.Update(0.25f));
    EXPECT_EQ(listener.delayOver, 0);
    EXPECT_FALSE(s.Update(0.25f));
    EXPECT_EQ(listener.delayOver, 1);
    EXPECT_FLOAT_EQ(s.mAlpha, 1);
    EXPECT_FALSE(s.Update(0.25f));
    EXPECT_FLOAT_EQ(s.mAlpha, 0.75f);
    EXPECT_EQ(listener.delayOver, 1);

    TFadeSprite idle;
    EXPECT_TRUE(idle.Update(1)); // a new fade sprite rests, finished
}

namespace {

struct FaderEvents : TFaderListener {
    std::vector<std::string> events;
    void OnFaderStarted(TFader*) override { events.push_back("start"); }
    void OnFaderMiddle(TFader*) override { events.push_back("middle"); }
    void OnFaderFinished(TFader*) override { events.push_back("end"); }
};

// Runs updates of dt and records, per update, what the listener heard.
std::vector<std::string> RunFader(TFaderShadow& f, FaderEvents& e, float dt, int updates, std::vector<float>* values = nullptr)
{
    std::vector<std::string> perUpdate;
    for (int i = 0; i < updates; ++i) {
        e.events.clear();
        f.Update(dt);
        std::string s;
        for (const std::string& ev : e.events)
            s += ev;
        perUpdate.push_back(s);
        if (values)
            values->push_back(f.mTween.mValue);
    }
    return perUpdate;
}

} // namespace

TEST(FaderTest, TimelineRiseMiddleFallHoldEnd)
{
    FaderEvents e;
    TFaderShadow f;
    EXPECT_EQ(f.mPhase, kFaderIdle);
    f.SetListener(&e);
    f.Start();
    EXPECT_EQ(e.events, std::vector<std::string>{"start"});
    std::vector<float> values;
    // 0.125 s steps: rise over 4, fall over 4, then the 0.2 s hold ends in the second step.
    const auto got = RunFader(f, e, 0.125f, 11, &values);
    // "middle" comes on the fourth update, the first whose value reaches 1. The hold then collects
    // 0.125 s on the ninth update and 0.25 s on the tenth, passing 0.2 s, so "end" comes on the
    // tenth.
    const std::vector<std::string> want = {"", "", "", "middle", "", "", "", "", "", "end", ""};
    EXPECT_EQ(got, want);
    const std::vector<float> wantValues = {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0, 0, 0};
    EXPECT_EQ(values, wantValues);
    EXPECT_EQ(f.mPhase, kFaderIdle);
}

TEST(FaderTest, TimingEdgeCases)
{
    {
        SCOPED_TRACE("no hold: the end comes with the end of the fall");
        FaderEvents e;
        TFaderShadow f;
        f.SetListener(&e);
        f.mHoldTime = 0;
        f.Start();
        // Each 0.5 s step covers a whole phase. The first ends the rise; the second ends the fall
        // and, with no hold, also reports the end.
        EXPECT_EQ(RunFader(f, e, 0.5f, 3), (std::vector<std::string>{"middle", "end", ""}));
    }
    {
        SCOPED_TRACE("a large step completes the rise; the fall starts with the next");
        FaderEvents e;
        TFaderShadow f;
        f.SetListener(&e);
        f.Start();
        std::vector<float> values;
        // The 5 s step is clamped to the rise, and its excess is not carried on. The second step
        // ends the fall, and the hold still needs a third step before "end".
        EXPECT_EQ(RunFader(f, e, 5.0f, 3, &values), (std::vector<std::string>{"middle", "", "end"}));
        EXPECT_FLOAT_EQ(values[0], 1.0f);
    }
    {
        SCOPED_TRACE("equal ends: the next update reports the middle");
        FaderEvents e;
        TFaderShadow f;
        f.SetListener(&e);
        f.StartFade(0.5f, 0.5f, 1);
        EXPECT_EQ(RunFader(f, e, 0.01f, 1), std::vector<std::string>{"middle"});
    }
    {
        SCOPED_TRACE("stay: the room dimmer rises to 0.7 and stays");
        FaderEvents e;
        TFaderShadow f;
        f.SetListener(&e);
        f.mStay = true;
        f.StartFade(0, 0.7f, 0.2f);
        std::vector<float> values;
        EXPECT_EQ(RunFader(f, e, 0.1f, 5, &values), std::vector<std::string>(5, ""));
        EXPECT_FLOAT_EQ(values.back(), 0.7f);
        // With mStay the fader holds 0.7 in the rising phase and never raises a middle event, even
        // after 0.5 s of updates against a 0.2 s rise.
        EXPECT_EQ(f.mPhase, kFaderRising);
    }
    {
        SCOPED_TRACE("a restart mid-fall begins again at rising");
        FaderEvents e;
        TFaderShadow f;
        f.SetListener(&e);
        f.Start();
        RunFader(f, e, 0.6f, 2);
        f.Start();
        EXPECT_EQ(f.mPhase, kFaderRising);
        EXPECT_FLOAT_EQ(f.mTween.mValue, 0);
    }
}

// Starts at a target of 0.6 over two 0.5 s steps of 0.3 each. The switch to resting comes only
// with the update after the target is reached. Update returns true just once, on the step after
// alpha falls to 0, and returns false again afterwards.
TEST(ShadowTest, RisesRestsFallsAndGoes)
{
    TShadow s;
    s.mTargetAlpha = 0.6f;
    s.mStay = true;
    s.FadeIn();
    EXPECT_FALSE(s.Update(0.5f));
    EXPECT_FLOAT_EQ(s.mCurrentAlpha, 0.3f);
    EXPECT_FALSE(s.Update(0.5f));
    EXPECT_FLOAT_EQ(s.mCurrentAlpha, 0.6f);
    EXPECT_FALSE(s.Update(0.5f)); // reaches the target: rests
    EXPECT_EQ(s.mState, kShadowResting);
    EXPECT_FALSE(s.Update(0.5f));
    EXPECT_FLOAT_EQ(s.mCurrentAlpha, 0.6f);

    s.FadeOut();
    EXPECT_FALSE(s.Update(0.5f));
    EXPECT_FLOAT_EQ(s.mCurrentAlpha, 0.3f);
    EXPECT_FALSE(s.Update(0.5f));
    EXPECT_TRUE(s.Update(0.5f));
    EXPECT_TRUE(s.mGone);
    EXPECT_FALSE(s.Update(0.5f));
}

TEST(ShadowTest, EdgeCases)
{
    {
        SCOPED_TRACE("fade out at alpha 0 is gone in the next update");
        TShadow s;
        s.mStay = true;
        s.FadeOut();
        EXPECT_TRUE(s.Update(0.1f));
    }
    {
        SCOPED_TRACE("target 0 goes straight on to resting");
        TShadow s;
        s.mTargetAlpha = 0;
        s.mStay = true;
        s.FadeIn();
        // A target of 0 leaves the tween already done at FadeIn. The first update goes straight to
        // resting without reporting gone.
        EXPECT_TRUE(s.mTween.mDone);
        EXPECT_FALSE(s.Update(0.1f));
        EXPECT_EQ(s.mState, kShadowResting);
    }
    {
        SCOPED_TRACE("without stay it flashes: up and straight down");
        TShadow s;
        s.mDuration = 0.5f;
        s.FadeIn();
        int updates = 0;
        // Counts the updates that return false; the sixth call is the first to return true.
        while (!s.Update(0.25f) && updates < 20)
            ++updates;
        EXPECT_EQ(updates, 5); // 2 up, turn, 2 down, then gone
        EXPECT_TRUE(s.mGone);
    }
}

namespace {

// The faders draw the game's own shade picture from the data folder.
class ShadeDrawTest : public RenderFixture {};

} // namespace

TEST_F(ShadeDrawTest, FaderAndShadowDrawTheShade)
{
    TFaderShadow f;
    // The shade texture must load from the asset folder. Scaled by the sprite's scale, it must
    // reach at least the 1360 x 768 design size.
    ASSERT_TRUE(f.mSprite.mTexture) << "assets/textures/gui/sh1.png";
    EXPECT_GE(float(f.mSprite.mTexture->GetWidth()) * f.mSprite.mScaleX, 1360.0f);
    EXPECT_GE(float(f.mSprite.mTexture->GetHeight()) * f.mSprite.mScaleY, 768.0f);

    Clear(200, 200, 200);
    f.Draw(); // idle: nothing visible
    EXPECT_TRUE(Near(Pixel(10, 10), {200, 200, 200, 255}, 0));
    f.Start();
    f.Update(0.5f); // at the middle: full shade
    f.Draw();
    const Rgba dark = Pixel(63, 63);
    EXPECT_LT(dark.r, 20);
    EXPECT_LT(dark.g, 20);

    Clear(200, 200, 200);
    TShadow s;
    s.mTargetAlpha = 0.5f;
    s.mStay = true;
    s.FadeIn();
    s.Update(1.0f);
    s.Draw();
    const Rgba dim = Pixel(30, 30);
    EXPECT_NEAR(dim.r, 104, 6);

    f.ReloadResources();
    EXPECT_TRUE(f.mSprite.mTexture);
}

// The shade picture is small; faders and popup shadows stretch it over the
// whole design area, and a reload keeps the stretch.
TEST_F(ShadeDrawTest, ShadeCoversTheWholeDesignArea)
{
    // Maps the 1360 x 768 design area onto the 64 x 64 target, so the four corner pixels checked
    // below are the design area's corners. They stay dark only if the stretched shade reaches
    // every edge.
    SDL_RenderSetScale(mRenderer, float(kWidth) / 1360.0f, float(kHeight) / 768.0f);
    TFaderShadow f;
    f.ReloadResources();
    TShadow s;
    for (TSprite* sprite : {&f.mSprite, &s.mSprite}) {
        ASSERT_TRUE(sprite->mTexture);
        EXPECT_FLOAT_EQ(float(sprite->mTexture->GetWidth()) * sprite->mScaleX, float(kShadeWidth));
        EXPECT_FLOAT_EQ(float(sprite->mTexture->GetHeight()) * sprite->mScaleY, float(kShadeHeight));
        Clear(200, 200, 200);
        sprite->Draw(1.0f);
        for (const auto& [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}}) {
            const Rgba p = Pixel(x, y);
            EXPECT_LT(p.r + p.g + p.b, 60) << x << "," << y;
        }
    }
}

TEST(DrawObjectTest, FreshObjectAndPosition)
{
    DrawObject o;
    EXPECT_TRUE(o.IsVisible());
    EXPECT_FALSE(o.IsFinished());
    EXPECT_EQ(o.GetX(), 0);
    EXPECT_EQ(o.mName, "");
    EXPECT_FLOAT_EQ(o.mAlpha, 1);
    EXPECT_FLOAT_EQ(o.mScaleX, 1);
    EXPECT_FLOAT_EQ(o.mScaleY, 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(o.Update(1));
    o.SetPosition(10, 20, true);
    EXPECT_FLOAT_EQ(o.GetX(), 10);
    EXPECT_FLOAT_EQ(o.GetY(), 20);
    EXPECT_FLOAT_EQ(o.mX, 10);
    o.SetScale(2);
    EXPECT_FLOAT_EQ(o.mScaleY, 2);
    o.SetScaleXY(3, 4);
    EXPECT_FLOAT_EQ(o.mScaleX, 3);
    EXPECT_FLOAT_EQ(o.mScaleY, 4);
    o.SetVisible(false);
    EXPECT_FALSE(o.IsVisible());
}
