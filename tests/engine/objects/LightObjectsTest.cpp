// The flickering light's swings and the focuser's fades and click capture.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/objects/LightObjects.h"
#include "tests/engine/objects/AmbientTestSupport.h"

using namespace ambienttest;

TEST(LightObject, SwingsBetweenTheBands)
{
    struct Case {
        const char* attrs;
        // Bands the swings end in, in turn (the first from an alpha of 1).
        std::vector<std::pair<float, float>> bands;
    } cases[] = {
        {R"(mina="0" maxa="0.8" da="0.1")", {{0.0f, 0.1f}, {0.7f, 0.8f}, {0.0f, 0.1f}, {0.7f, 0.8f}}},
        // The threshold is half the range's width (0.3), not its middle: once
        // in the low band [0.3, 0.4] every swing ends there again.
        {R"(mina="0.3" maxa="0.9" da="0.1")", {{0.3f, 0.4f}, {0.3f, 0.4f}, {0.3f, 0.4f}, {0.3f, 0.4f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attrs);
        EngineSrand(41);
        auto space = Load(std::string(R"(<object type="light_obj" id="l" mint="1" maxt="1" )") + c.attrs + "/>");
        auto* o = Find<TLightObject>(*space, "l");
        ASSERT_NE(o, nullptr);
        for (const auto& band : c.bands) {
            EXPECT_FLOAT_EQ(o->mDuration, 1.0f) << "equal times: every swing lasts exactly 1 s";
            const float start = o->mAlpha;
            const float target = o->mTargetAlpha;
            EXPECT_GE(target, band.first - 1e-6f);
            EXPECT_LE(target, band.second + 1e-6f);
            o->Update(0.5f);
            // Accelerating: at half time between a third and 3/8 of the way.
            const float part = (o->mAlpha - start) / (target - start);
            EXPECT_GT(part, 0.33f);
            EXPECT_LT(part, 0.376f);
            o->Update(0.5f);
            EXPECT_FLOAT_EQ(o->mAlpha, target);
        }
    }
}

TEST(LightObject, SwingWithoutDurationJumpsToItsTarget)
{
    EngineSrand(5);
    auto space = Load(R"(<object type="light_obj" id="l" mint="0" maxt="0" mina="0" maxa="1" da="0.2" active="0"/>)");
    auto* o = Find<TLightObject>(*space, "l");
    ASSERT_NE(o, nullptr);
    for (int k = 0; k < 6; ++k) {
        const float target = o->mTargetAlpha;
        o->Update(k % 2 ? 0.0f : 0.016f);
        EXPECT_TRUE(std::isfinite(o->mAlpha));
        EXPECT_FLOAT_EQ(o->mAlpha, target) << "step " << k << ", also inactive";
    }
}

TEST(FocuserObject, FadesInAndOutAndTakesEveryClickWhileShown)
{
    auto space = Load(R"(<object type="focuser" id="f" x="0" y="0" w="10" h="10" a="0.7" time="0.5"/>)");
    auto* o = Find<TFocuserObject>(*space, "f");
    ASSERT_NE(o, nullptr);
    EXPECT_FLOAT_EQ(o->mAlpha, 0.0f);
    EXPECT_FALSE(o->HitTest(5, 5)) << "click-through after loading";
    o->Activate(0, 0, 0);
    o->Update(0.25f);
    EXPECT_NEAR(o->mAlpha, 0.35f, 1e-5f);
    EXPECT_TRUE(o->HitTest(5000, -3)) << "anywhere";
    o->Update(0.25f);
    EXPECT_NEAR(o->mAlpha, 0.7f, 1e-5f);
    o->Update(0.25f);
    EXPECT_NEAR(o->mAlpha, 0.7f, 1e-5f);

    o->Activate(0, 0, 0);
    o->Update(0.25f);
    EXPECT_NEAR(o->mAlpha, 0.35f, 1e-5f);
    EXPECT_TRUE(o->HitTest(5, 5));
    // Saved mid-fade: restored, the fade goes on from there over the full time.
    const auto bytes = Saved(*o);
    auto other = Load(R"(<object type="focuser" id="f" x="0" y="0" w="10" h="10" a="0.7" time="0.5"/>)");
    auto* copy = Find<TFocuserObject>(*other, "f");
    ASSERT_NE(copy, nullptr);
    Restore(*copy, bytes);
    EXPECT_FALSE(copy->mFadeInNext);
    EXPECT_TRUE(copy->mFade.mRunning);
    copy->Update(0.25f);
    EXPECT_NEAR(copy->mAlpha, 0.175f, 1e-3f) << "the value is kept in thousandths";

    o->Update(0.25f);
    EXPECT_FLOAT_EQ(o->mAlpha, 0.0f);
    EXPECT_FALSE(o->HitTest(5, 5)) << "lets clicks through again";
    o->Activate(0, 0, 0);
    o->Update(0.5f);
    EXPECT_NEAR(o->mAlpha, 0.7f, 1e-5f) << "and in again";
}
