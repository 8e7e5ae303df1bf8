// Morphing pictures: the pause/fade cycle, the cross-fade of the own image,
// and the two-image hand-over.
#include <gtest/gtest.h>

#include "engine/objects/MorphObjects.h"
#include "tests/engine/objects/AmbientTestSupport.h"

using namespace ambienttest;

namespace {

// The morph image's alpha after each of count steps of dt.
std::vector<float> Trace(TObject& o, const TFadeSprite& image, float dt, int count)
{
    std::vector<float> out;
    for (int k = 0; k < count; ++k) {
        o.Update(dt);
        out.push_back(image.mAlpha);
    }
    return out;
}

void ExpectTrace(const std::vector<float>& got, const std::vector<float>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-4f) << "step " << i + 1;
}

} // namespace

TEST(MorphingObject, PausesAtBothEndsBetweenFades)
{
    auto space = Load(R"(<object type="morph_obj" id="m" mname="glint" min_alpha="0" max_alpha="1" time="1"
                                 pause="2" pause2="3"/>)");
    auto* o = Find<TMorphingObject>(*space, "m");
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->IsActive()) << "active when made";
    // 2 s at 0, 1 s up, 3 s at 1, 1 s down, and again; steps of 0.5 s. The
    // first step only finds the reset fade done and starts the pause; a fade
    // starts at the step that ends its pause.
    const std::vector<float> cycle{0, 0, 0, 0, 0.5f, 1, 1, 1, 1, 1, 1, 1, 0.5f, 0};
    const auto got = Trace(*o, o->mMorph, 0.5f, 1 + 2 * int(cycle.size()));
    std::vector<float> want{0};
    for (int round = 0; round < 2; ++round)
        want.insert(want.end(), cycle.begin(), cycle.end());
    ExpectTrace(got, want);
}

TEST(MorphingObject, NoPauseStartsAtOnceAndInactiveStops)
{
    auto space = Load(R"(<object type="morph_obj" id="m" mname="glint" time="1" pause="0" max_alpha="0.8"/>)");
    auto* o = Find<TMorphingObject>(*space, "m");
    ASSERT_NE(o, nullptr);
    ExpectTrace(Trace(*o, o->mMorph, 0.5f, 4), {0, 0.4f, 0.8f, 0.4f});
    o->Deactivate(0, 0, 0);
    ExpectTrace(Trace(*o, o->mMorph, 0.5f, 3), {0.4f, 0.4f, 0.4f});
}

TEST(DoubleMorphingObject, OwnImageFadesTheOtherWay)
{
    auto space = Load(R"(<object type="double_morph_obj" id="m" mname="b" time="1" pause="1" pause2="1"/>)");
    auto* o = Find<TDoubleMorphingObject>(*space, "m");
    ASSERT_NE(o, nullptr);
    o->LoadResources();
    ASSERT_NE(o->mSprite, nullptr);
    std::vector<float> own, morph;
    for (int k = 0; k < 8; ++k) {
        o->Update(0.5f);
        own.push_back(o->mSprite->mAlpha);
        morph.push_back(o->mMorph.mAlpha);
    }
    // The own image is transparent through the first pause, as loaded.
    ExpectTrace(own, {0, 0, 0.5f, 0, 0, 0, 0.5f, 1});
    ExpectTrace(morph, {0, 0, 0, 0.5f, 1, 1, 1, 0.5f});
}

TEST(MorphingObject2, HandsOverBetweenItsImages)
{
    {
        auto space = Load(R"(<object type="morph_obj2" id="m" mname1="a" mname2="b" active="0"/>)");
        auto* o = Find<TMorphingObject2>(*space, "m");
        ASSERT_NE(o, nullptr);
        Step(*o, 0.5f, 10);
        EXPECT_FLOAT_EQ(o->mImageA.mAlpha, 1.0f) << "inactive: A shows";
        EXPECT_FLOAT_EQ(o->mImageB.mAlpha, 0.0f);
        o->Activate(0, 0, 0);
        o->Update(1.0f);
        EXPECT_FLOAT_EQ(o->mImageA.mAlpha, 0.5f);
    }
    struct Case {
        const char* attrs;
        std::vector<float> a, b; // after each 1 s step
    } cases[] = {
        // A fades out over 2 s while B comes in after 1 s; once B is full it
        // goes out and A comes back. (An image that starts fading in is also
        // advanced in that step.)
        {R"(time="2" pause="1")", {0.5f, 0, 0.5f, 1, 0.5f, 0}, {0.5f, 1, 0.5f, 0, 0.5f, 1}},
        // A gone (at 2 s) before B comes in.
        {R"(time="2" pause="3")", {0.5f, 0, 0, 0, 0, 0}, {0, 0, 0.5f, 1, 0.5f, 0}},
        // Without a pause the first fade-out is the last thing that happens.
        {R"(time="2" pause="0")", {0.5f, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attrs);
        auto space = Load(std::string(R"(<object type="morph_obj2" id="m" mname1="a" mname2="b" )") + c.attrs + "/>");
        auto* o = Find<TMorphingObject2>(*space, "m");
        ASSERT_NE(o, nullptr);
        std::vector<float> a, b;
        for (size_t k = 0; k < c.a.size(); ++k) {
            o->Update(1.0f);
            a.push_back(o->mImageA.mAlpha);
            b.push_back(o->mImageB.mAlpha);
        }
        ExpectTrace(a, c.a);
        ExpectTrace(b, c.b);
    }
}

TEST(MorphingObject, HitAreaCoversBothPictures)
{
    auto space = Load(R"(<object type="morph_obj" id="m" x="0" y="0" w="10" h="10" mname="g" mx="50" my="0"/>
                         <object type="morph_obj2" id="n" mname1="a" mname2="b" x1="0" y1="0" x2="100" y2="100"/>)");
    auto* m = Find<TMorphingObject>(*space, "m");
    auto* n = Find<TMorphingObject2>(*space, "n");
    ASSERT_TRUE(m && n);
    GiveTexture(m->mMorph, 20, 20);
    EXPECT_TRUE(m->HitTest(5, 5));
    EXPECT_TRUE(m->HitTest(30, 15)) << "between the two: the union's box";
    EXPECT_TRUE(m->HitTest(69, 19));
    EXPECT_FALSE(m->HitTest(70, 5));
    GiveTexture(n->mImageA, 10, 10);
    GiveTexture(n->mImageB, 10, 10);
    EXPECT_TRUE(n->HitTest(50, 50));
    EXPECT_FALSE(n->HitTest(110, 50));
}
