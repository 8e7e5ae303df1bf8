// Image-cycling objects, their parents and the blending pulse.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/objects/ImageCyclingObjects.h"
#include "tests/engine/graphics/GraphicsTestSupport.h"
#include "tests/engine/objects/InteractionTestSupport.h"

namespace {

using objtest::Press;
using objtest::TFixtureRoom;

// Three picture children, indices 0 to 2, pasted inside each cycling object's tag.
const char* const kThree = R"(<img filename="p0.png"/><img filename="p1.png"/><img filename="p2.png"/>)";

TEST(ImageCycling, ClickStepsFromTheLastPictureToTheFirstCrossFading)
{
    // Starting on the last picture with a 0.5 s morph, a press inside the box wraps the index from
    // 2 to 0, keeps 2 as the previous index and fades picture 0 in from alpha 0.
    TFixtureRoom room(std::string(R"(<object type="change_on_click" id="c" cur_idx="2" morphing_time="0.5"
        x="0" y="0" w="10" h="10" cob="1">)") + kThree + "</object>");
    auto* c = room.As<TChangeOnClickObject>("c");
    TMouseEvent e = Press(5, 5);
    EXPECT_TRUE(c->OnMouseDown(e));
    EXPECT_EQ(c->mPrevious, 2);
    EXPECT_EQ(c->mCurrent, 0);
    EXPECT_TRUE(c->mImages[0]->mTween.mRunning);
    EXPECT_EQ(c->mImages[0]->mAlpha, 0.0f);
    // Two 0.25 s steps cover the whole morph time, so the fade stops at full alpha.
    room.Update(0.25f, 2);
    EXPECT_EQ(c->mImages[0]->mAlpha, 1.0f);
    EXPECT_FALSE(c->mImages[0]->mTween.mRunning);
    // A press outside the 10 x 10 box is not taken, and the index stays.
    TMouseEvent miss = Press(50, 50);
    EXPECT_FALSE(c->OnMouseDown(miss));
    EXPECT_EQ(c->mCurrent, 0);
}

class CrossFadePixels : public gfxtest::AssetFixture {};

TEST_F(CrossFadePixels, PreviousPictureShowsThroughTheFadingOne)
{
    // Writes three solid 20 x 20 pictures named as in kThree; the room's folder "textures/" points
    // the image children at them.
    std::filesystem::create_directories("assets/textures");
    WritePng("textures/p0.png", 20, 20, [](int, int) { return 0xFF00FF00u; });
    WritePng("textures/p1.png", 20, 20, [](int, int) { return 0xFFFF0000u; });
    WritePng("textures/p2.png", 20, 20, [](int, int) { return 0xFF0000FFu; });
    TFixtureRoom room(std::string(R"(<object type="change_on_click" id="c" cur_idx="2" morphing_time="1"
        x="0" y="0" w="20" h="20" cob="1">)") + kThree + "</object>", "textures/");
    room.LoadResources();
    auto* c = room.As<TChangeOnClickObject>("c");
    c->Draw();
    EXPECT_TRUE(gfxtest::Near(Pixel(5, 5), {0, 0, 255, 255}, 2));
    TMouseEvent e = Press(5, 5);
    c->OnMouseDown(e);
    // Half of the 1 s morph: picture 0 at about half alpha over picture 2 gives roughly 128 green
    // and 127 blue.
    room.Update(0.5f);
    // Clearing to black before each draw keeps earlier frames out of the sampled pixel.
    Clear(0, 0, 0);
    c->Draw();
    EXPECT_TRUE(gfxtest::Near(Pixel(5, 5), {0, 128, 127, 255}, 8)) << "green at half over blue";
    room.Update(0.5f);
    Clear(0, 0, 0);
    c->Draw();
    EXPECT_TRUE(gfxtest::Near(Pixel(5, 5), {0, 255, 0, 255}, 2));
    c->SetVisible(false);
    Clear(0, 0, 0);
    c->Draw();
    EXPECT_TRUE(gfxtest::Near(Pixel(5, 5), {0, 0, 0, 255}, 2));
}

// Mend: no pictures, or an index outside them, draws, hits and steps nothing.
TEST(ImageCycling, NoPicturesOrAnIndexOutsideThemStepNothing)
{
    // none has no pictures, out starts at index 7 of three, and act is an activated cycler at
    // index 9 with no pictures.
    TFixtureRoom room(std::string(R"(<object type="change_on_click" id="none" x="0" y="0" w="10" h="10" cob="1"/>
        <object type="change_on_click" id="out" cur_idx="7" x="0" y="0" w="10" h="10" cob="1">)") + kThree +
        R"(</object><object type="change_on_activate" id="act" cur_idx="9"/>)");
    for (const char* name : {"none", "out"}) {
        auto* c = room.As<TChangeOnClickObject>(name);
        TMouseEvent e = Press(5, 5);
        EXPECT_TRUE(c->OnMouseDown(e)) << "the object's own click handling still runs";
        // Neither object has a current picture, yet Draw and Update run, and HitTest still goes by
        // the 10 x 10 box.
        EXPECT_EQ(c->Current(), nullptr);
        c->Draw();
        c->Update(0.1f);
        EXPECT_TRUE(c->HitTest(5, 5));
    }
    auto* act = room.As<TChangeOnActivateObject>("act");
    // Activation, a second of update and Draw leave the index 9 as it was.
    act->Activate(0, 0, 0);
    act->Update(1.0f);
    act->Draw();
    EXPECT_EQ(act->mCurrent, 9);
    // A restored index outside the pictures is as harmless.
    auto* out = room.As<TChangeOnClickObject>("out");
    TBaseBuffer saved;
    out->SaveState(saved);
    // Changing the index between save and load shows that LoadState writes back the saved 7.
    out->mCurrent = 1;
    out->LoadState(saved);
    EXPECT_EQ(out->mCurrent, 7);
    EXPECT_EQ(out->Current(), nullptr);
}

TEST(ImageCycling, ClickParentFiresOnEveryAcceptedClick)
{
    // The parent has its own 10 x 10 box; its child c shows picture 1, its correct index, and sits
    // at x 100.
    TFixtureRoom room(std::string(R"(<object type="change_on_clickp" id="p" eflags="right" x="0" y="0" w="10"
        h="10" cob="1"><object type="change_on_click" id="c" correct_idx="1" cur_idx="1" x="100" y="0" w="10"
        h="10" cob="1">)") + kThree + "</object></object>");
    TObject* p = room.Find("p");
    TMouseEvent e = Press(5, 5);
    // While the child is on its right picture, every accepted press on the parent raises the flag,
    // twice here.
    EXPECT_TRUE(p->OnMouseDown(e));
    EXPECT_TRUE(p->OnMouseDown(e));
    EXPECT_EQ(room.listener.Count("flag right:p"), 2u);
    // A click on the child steps it away from its right picture.
    TMouseEvent onChild = Press(105, 5);
    EXPECT_TRUE(p->OnMouseDown(onChild));
    EXPECT_EQ(room.listener.Count("flag right:p"), 2u);
    p->Lock();
    EXPECT_FALSE(p->OnMouseDown(e));
}

TEST(ImageCycling, TwoActivationsInOneFadeAdvanceOnce)
{
    // alpha_time 0.5 is the fade length. The second activation comes a quarter second in, while
    // the first fade is still running.
    TFixtureRoom room(std::string(R"(<object type="change_on_activate" id="a" alpha_time="0.5">)") + kThree +
        "</object>");
    auto* a = room.As<TChangeOnActivateObject>("a");
    EXPECT_EQ(a->mCurrent, 0);
    a->Activate(0, 0, 0);
    room.Update(0.25f);
    a->Activate(0, 0, 0);
    room.Update(0.25f);
    // The index has moved only once, to 1. Picture 1 is still at alpha 0 here and reaches 1 after
    // another second.
    EXPECT_EQ(a->mCurrent, 1);
    EXPECT_EQ(a->mImages[1]->mAlpha, 0.0f);
    room.Update(0.25f, 4);
    EXPECT_EQ(a->mCurrent, 1);
    EXPECT_EQ(a->mImages[1]->mAlpha, 1.0f);
}

// idxs lists each partner's target index in order, partners is the number of change_on_activate
// children, and fires says whether the parent should report.
struct ActivateParentCase {
    const char* name;
    const char* idxs;
    int partners;
    bool fires;
};

class ActivateParent : public ::testing::TestWithParam<ActivateParentCase> {};

TEST_P(ActivateParent, FiresOnceWhenEveryPartnerIsOnTarget)
{
    const ActivateParentCase& c = GetParam();
    // The plain child comes first and is not a cycling object, so it must not be counted as a
    // partner.
    std::string xml = std::string(R"(<object type="change_on_activatep" id="p" eflags="done" idxs=")") + c.idxs +
        "\"><object id=\"plain\"/>";
    for (int i = 0; i < c.partners; ++i)
        xml += std::string("<object type=\"change_on_activate\" id=\"c") + std::to_string(i) + "\">" + kThree +
            "</object>";
    TFixtureRoom room(xml + "</object>");
    auto* p = room.As<TChangeOnActivateParentObject>("p");
    EXPECT_EQ(p->mPartners.size(), size_t(c.partners));
    // Over three short updates the parent checks its partners; when all of them sit on their
    // targets, it raises its flag once and locks itself.
    room.Update(0.1f, 3);
    EXPECT_EQ(room.listener.Count("flag done:p"), c.fires ? 1u : 0u);
    EXPECT_EQ(p->IsLocked(), c.fires);
}

// Every partner starts at index 0, so "0,0" matches both while "0,1" misses the second; a parent
// with no partners never fires.
INSTANTIATE_TEST_SUITE_P(Partners, ActivateParent,
    ::testing::Values(ActivateParentCase{"AllOnTarget", "0,0", 2, true},
        ActivateParentCase{"OneOff", "0,1", 2, false},
        ActivateParentCase{"NoPartners", "", 0, false},
        // Mend: a partner without an "idxs" entry counts as a mismatch.
        ActivateParentCase{"MissingEntry", "0", 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Blending, PulsesUpAndDownAndFiresAtTheEnd)
{
    // With time 1 the pulse rises for 2 s from alpha 0 to 1, falls back over the next 2 s and
    // reports once at its end.
    TFixtureRoom room(R"(<object type="blending_obj" id="b" time="1" eflags="pulsed"/>)");
    TObject* b = room.Find("b");
    EXPECT_EQ(b->mAlpha, 0.0f);
    b->Activate(0, 0, 0);
    room.Update(0.25f, 4);
    EXPECT_FLOAT_EQ(b->mAlpha, 0.5f);
    room.Update(0.25f, 4);
    EXPECT_FLOAT_EQ(b->mAlpha, 1.0f) << "at 2 s";
    // Fifteen steps of 0.25 s reach 3.75 s, one step short of the end; the sixteenth makes 4 s and
    // fires.
    room.Update(0.25f, 7);
    EXPECT_EQ(room.listener.Count("flag pulsed:b"), 0u);
    room.Update(0.25f);
    EXPECT_EQ(room.listener.Count("flag pulsed:b"), 1u) << "at 4 s";
    EXPECT_EQ(b->mAlpha, 0.0f);
    room.Update(0.25f, 8);
    EXPECT_EQ(room.listener.Count("flag pulsed:b"), 1u);
}

TEST(Blending, OnShowPulsesAgainAfterAHide)
{
    // With onshow set, showing starts the pulse, and hiding resets alpha to 0, so the next show
    // starts it from the beginning.
    TFixtureRoom room(R"(<object type="blending_obj" id="b" time="1" onshow="1"/>)");
    TObject* b = room.Find("b");
    room.ShowAll();
    room.Update(0.25f, 8);
    EXPECT_FLOAT_EQ(b->mAlpha, 1.0f);
    room.HideAll();
    EXPECT_EQ(b->mAlpha, 0.0f);
    room.ShowAll();
    room.Update(0.25f, 4);
    EXPECT_FLOAT_EQ(b->mAlpha, 0.5f);
}

TEST(ImageCycling, ClickObjectStateRoundTrip)
{
    TFixtureRoom room(std::string(R"(<object type="change_on_click" id="c" x="0" y="0" w="10" h="10" cob="1">)") +
        kThree + "</object>");
    auto* c = room.As<TChangeOnClickObject>("c");
    TMouseEvent e = Press(5, 5);
    // Two presses step from picture 0 to 2; a fresh room loading that state must land on 2 and
    // read the buffer to its end.
    c->OnMouseDown(e);
    c->OnMouseDown(e);
    TBaseBuffer saved;
    c->SaveState(saved);
    TFixtureRoom fresh(std::string(R"(<object type="change_on_click" id="c" x="0" y="0" w="10" h="10" cob="1">)") +
        kThree + "</object>");
    auto* d = fresh.As<TChangeOnClickObject>("c");
    d->LoadState(saved);
    EXPECT_EQ(d->mCurrent, 2);
    EXPECT_TRUE(saved.AtEnd());
}

} // namespace
