// The vertical flexible object: stretches over time with its bottom edge held,
// takes the default time for a negative one, ignores its current scale, and
// is reached by an effector's horizontal-scale channel.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <tinyxml.h>

#include "engine/graphics/SafeTrunc.h"
#include "engine/graphics/Sprite.h"
#include "engine/objects/FlexibleObject.h"
#include "engine/scene/Effector.h"
#include "tests/engine/graphics/GraphicsTestSupport.h"

using namespace gfxtest;

namespace {

class FlexibleTest : public AssetFixture {
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        WritePng("t/spring.png", 40, 100, [](int, int) { return 0xFFFFFFFFu; });
    }

    // A spring 40 x 100 with its top-left at (10, 200), shown.
    std::unique_ptr<TUDFlexibleObject> Spring(const std::string& extra = "")
    {
        TiXmlDocument doc;
        doc.Parse(("<object type=\"udflex\" id=\"s\" name=\"spring\" x=\"10\" y=\"200\" " + extra + "/>").c_str());
        auto o = std::make_unique<TUDFlexibleObject>();
        o->LoadFromXml(doc.RootElement(), "t/");
        o->LoadResources();
        o->OnShow();
        return o;
    }

    // Top and bottom of the picture as drawn.
    static void Edges(const TUDFlexibleObject& o, int& top, int& bottom)
    {
        top = TruncToInt(o.mSprite->mY);
        bottom = top + TruncToInt(100.0f * o.mSprite->mScaleY);
    }
};

} // namespace

TEST_F(FlexibleTest, ShowMeasuresThePicture)
{
    auto s = Spring();
    EXPECT_EQ(s->GetKind(), kObjectKindUDFlexible);
    EXPECT_FLOAT_EQ(s->mTime, 0.1f);
    const int expected[4] = {10, 200, 40, 100};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s->mStartRect[i], expected[i]) << i;
        EXPECT_EQ(s->mCurrentRect[i], s->mStartRect[i]) << i;
    }
    EXPECT_TRUE(s->IsPositionSaved());
}

TEST_F(FlexibleTest, ShrinksAndGrowsUpwardWithTheBottomHeld)
{
    auto s = Spring();
    s->SetScaleXY(0.5f, 1.0f);
    struct Step {
        float dt;
        int top;
    };
    // Half over one second: the top falls from 200 to 250.
    for (const Step& st : {Step{0.25f, 213}, Step{0.25f, 225}, Step{0.25f, 238}, Step{0.25f, 250}}) {
        s->Update(st.dt);
        int top = 0, bottom = 0;
        Edges(*s, top, bottom);
        EXPECT_EQ(TruncToInt(s->mY), st.top);
        EXPECT_EQ(bottom, 300) << "top " << top;
        EXPECT_EQ(s->mCurrentRect[1] + s->mCurrentRect[3], 300);
        EXPECT_EQ(s->mCurrentRect[2], 40);
    }
    EXPECT_EQ(s->mCurrentRect[1], 250);
    EXPECT_FALSE(s->mStretchTween.mRunning);

    // Double with a negative time: the attribute's 0.1 s, growing to 200 high.
    s->SetScaleXY(2.0f, -1.0f);
    s->Update(0.05f);
    EXPECT_NEAR(s->mCurrentRect[1], 175, 1); // halfway: 125 high
    s->Update(0.05f);
    EXPECT_EQ(s->mCurrentRect[1], 100);
    EXPECT_EQ(s->mCurrentRect[3], 200);
    s->Update(0.05f);
    EXPECT_EQ(s->mCurrentRect[1], 100) << "the stretch has ended";
}

TEST_F(FlexibleTest, TheAttributeTimeAndTheCurrentScale)
{
    auto s = Spring("time=\"0.5\"");
    EXPECT_FLOAT_EQ(s->mTime, 0.5f);
    s->SetScaleXY(1.0f, 2.0f); // the current scale: nothing starts
    EXPECT_FALSE(s->mStretchTween.mRunning);
    s->Update(1.0f);
    EXPECT_FLOAT_EQ(s->mY, 200.0f);

    s->SetScaleXY(0.5f, -3.0f);
    s->Update(0.25f);
    EXPECT_EQ(s->mCurrentRect[3], 75);
    s->Update(0.25f);
    EXPECT_EQ(s->mCurrentRect[3], 50);
}

// The channel hands its value as the target and the object's vertical scale
// as the time.
TEST_F(FlexibleTest, AnEffectorsHorizontalScaleChannelStartsAStretch)
{
    auto s = Spring();
    s->mScaleY = 0.25f;
    TEffector e;
    e.AddKey(kChannelScaleX, 0.0f, 0.5f);
    e.AddKey(kChannelScaleX, 10.0f, 0.5f);
    e.SetOwner(s.get());
    e.Start();
    e.Update(0.01f);
    ASSERT_TRUE(s->mStretchTween.mRunning);
    EXPECT_FLOAT_EQ(s->mStretchTween.mDuration, 0.25f);
    s->Update(0.125f);
    s->Update(0.125f);
    EXPECT_EQ(s->mCurrentRect[3], 50);
    EXPECT_EQ(s->mCurrentRect[1], 250);
}

TEST_F(FlexibleTest, WithoutASpriteNothingMoves)
{
    TUDFlexibleObject o;
    o.mX = 5.0f;
    o.OnShow();
    o.SetScaleXY(0.5f, 0.1f);
    o.Update(0.2f);
    EXPECT_FLOAT_EQ(o.mX, 5.0f);
    EXPECT_FLOAT_EQ(o.mStretch, 1.0f);
    EXPECT_FLOAT_EQ(o.ScaleForHeight(0), 0.0f);
}
