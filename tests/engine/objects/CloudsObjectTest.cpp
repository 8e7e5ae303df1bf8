// Scrolling cloud layers: wrapping both ways, upward layers, empty layers,
// malformed rectangles and the copies drawn.
#include <gtest/gtest.h>

#include "engine/core/Display.h"
#include "engine/objects/CloudsObject.h"
#include "tests/engine/objects/AmbientTestSupport.h"

using namespace ambienttest;

namespace {

// Every test's XML gives the cloud the id "c", so this lookup finds the object built from Cloud;
// callers treat a null result as a failed load and stop there.
TCloudsObject* Clouds(TGameSpace& space)
{
    return Find<TCloudsObject>(space, "c");
}

std::string Cloud(const std::string& attrs)
{
    // The attribute text is pasted as is between the element's fixed start and its closing "/>",
    // so each case must pass well-formed attributes.
    return R"(<object type="cloud" id="c" )" + attrs + "/>";
}

} // namespace

TEST(CloudsObject, LayersWrapAndKeepTheirAreaCovered)
{
    // Layer 0 gets a w x h picture, then steps updates of dt seconds move it; in the cases the
    // offset stays within (0, extent], where the extent is w, or h for up="1". Worked: speed 20
    // for 69 s gives 1380, past 1360, so 20; speed -20 for 100 s gives -2000 + 2 x 1360 = 720;
    // speed -50 upward for 7 s gives -350 + 2 x 300 = 250.
    struct Case {
        const char* attrs;
        int w, h;
        float dt;
        int steps;
        float offset;
    } cases[] = {
        {R"(rect="0,0,1360,200" imgclouds="c" speed="20")", 1360, 200, 1.0f, 68, 1360.0f},
        {R"(rect="0,0,1360,200" imgclouds="c" speed="20")", 1360, 200, 1.0f, 69, 20.0f}, // passed 1360: back by 1360
        {R"(rect="0,0,1360,200" imgclouds="c" speed="20" up="1")", 1360, 300, 1.0f, 16, 20.0f}, // wraps every 300
        {R"(rect="0,0,1360,200" imgclouds="c" speed="50" up="1")", 1360, 300, 1.0f, 6, 300.0f},
        // A negative speed wraps too instead of leaving for good.
        {R"(rect="0,0,1360,200" imgclouds="c" speed="-20")", 1360, 200, 1.0f, 1, 1340.0f},
        {R"(rect="0,0,1360,200" imgclouds="c" speed="-20")", 1360, 200, 1.0f, 100, 1360.0f - 2000.0f + 1360.0f},
        {R"(rect="0,0,1360,200" imgclouds="c" speed="-50" up="1")", 1360, 300, 1.0f, 7, 300.0f - 50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.attrs << " x " << c.steps);
        auto space = Load(Cloud(c.attrs));
        TCloudsObject* o = Clouds(*space);
        ASSERT_NE(o, nullptr);
        // Only layer 0 is given a picture; layer 1 keeps none, which is why its offset must stay
        // 0.
        GiveTexture(o->mLayers[0], c.w, c.h);
        Step(*o, c.dt, c.steps);
        EXPECT_FLOAT_EQ(o->mOffsets[0], c.offset);
        EXPECT_FLOAT_EQ(o->mOffsets[1], 0.0f) << "a layer without an image is not scrolled";
    }
}

TEST(CloudsObject, DrawsCopiesOverTheScreenOnly)
{
    // Display() is shared by every test, so the values are saved here and put back at the end of
    // the test.
    const TDisplayValues saved = Display();
    Display() = TDisplayValues{};
    // Copies are laid across this 1360-pixel width; the other display values stay at their
    // defaults.
    Display().realWidth = 1360;
    struct Case {
        const char* attrs;
        int w, h;
        float offset;
        // Positions are read from the translation row of each draw's transform, m[2][0] and
        // m[2][1].
        std::vector<float> xs, ys; // of the layer's copies
    } cases[] = {
        {R"(rect="0,10,1360,200" imgclouds="c" speed="20")", 1360, 200, 100.0f, {100, -1260}, {10, 10}},
        {R"(rect="0,10,400,200" imgclouds="c" speed="20")", 400, 200, 0.0f, {0}, {10}},
        {R"(rect="300,10,400,200" imgclouds="c" speed="20")", 400, 200, 50.0f, {350, -50}, {10, 10}},
        {R"(rect="0,10,1360,200" imgclouds="c" up="1")", 1360, 300, 20.0f, {0, 0}, {-10, 290}},
        // A far-off rectangle: only the copies that reach onto the screen.
        {R"(rect="2000000000,0,400,200" imgclouds="c")", 400, 200, 0.0f, {1200, 800, 400, 0}, {0, 0, 0, 0}},
        // Malformed rectangles draw nothing.
        {R"(rect="0,0,400" imgclouds="c")", 400, 200, 0.0f, {}, {}},
        {R"(rect="0,0,400,200,5" imgclouds="c")", 400, 200, 0.0f, {}, {}},
        {R"(rect="a,b,c,d" imgclouds="c")", 400, 200, 0.0f, {}, {}},
        {R"(imgclouds="c")", 400, 200, 0.0f, {}, {}},
    };
    // For the rectangle at x 2000000000 the four expected copies, 400 apart from 0 to 1200, are
    // just those that cover the 1360-pixel screen.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attrs);
        auto space = Load(Cloud(c.attrs));
        TCloudsObject* o = Clouds(*space);
        ASSERT_NE(o, nullptr);
        SizedTexture* texture = GiveTexture(o->mLayers[0], c.w, c.h);
        // The offset is set by hand and no update runs, so it alone places the copies: x 300,
        // width 400, offset 50 gives 350 and 350 - 400 = -50; an upward layer at y 10 with offset
        // 20 gives 10 - 20 = -10 and -10 + 300 = 290.
        o->mOffsets[0] = c.offset;
        o->Draw();
        std::vector<float> xs, ys;
        for (const TDrawParams& p : texture->draws) {
            xs.push_back(p.mTransform.m[2][0]);
            ys.push_back(p.mTransform.m[2][1]);
        }
        EXPECT_EQ(xs, c.xs);
        EXPECT_EQ(ys, c.ys);
    }
    Display() = saved;
}

TEST(CloudsObject, BackgroundOnlyIsAStillPicture)
{
    auto space = Load(Cloud(R"(rect="5,6,100,100" imgback="sky" speed="30")"));
    TCloudsObject* o = Clouds(*space);
    ASSERT_NE(o, nullptr);
    // The background name gets the "textures/" prefix, and without imgclouds layer 0 has no name
    // to scroll.
    EXPECT_EQ(o->mBackName, "textures/sky");
    EXPECT_TRUE(o->mLayerNames[0].empty());
    o->LoadResources();
    SizedTexture* back = GiveTexture(o->mBack, 100, 100);
    // At speed 30, three 1 s steps would give 90 if a layer scrolled; the offset must stay 0.
    Step(*o, 1.0f, 3);
    EXPECT_FLOAT_EQ(o->mOffsets[0], 0.0f);
    o->Draw();
    ASSERT_EQ(back->draws.size(), 1u);
    // The single background draw sits at the rectangle's corner, 5,6.
    EXPECT_FLOAT_EQ(back->draws[0].mTransform.m[2][0], 5.0f);
    EXPECT_FLOAT_EQ(back->draws[0].mTransform.m[2][1], 6.0f);
    // Once hidden, Draw records nothing more, so the count stays at 1.
    o->SetVisible(false);
    o->Draw();
    EXPECT_EQ(back->draws.size(), 1u);
}
