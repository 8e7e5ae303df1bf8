// Per-frame life of scene objects: frame steps, anchors, moves, alpha, the
// child tree and hint eligibility.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/scene/Object.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace {

using scenetest::LoadObject;

// The frame rectangles are left empty; only their count matters to frame stepping.
std::unique_ptr<TObject> Animated(int frames, int mode, float delay)
{
    auto o = std::make_unique<TObject>();
    o->mFrameRects.resize(size_t(frames));
    o->mAnimMode = mode;
    o->mFrameDelay = delay;
    return o;
}

} // namespace

// Each Update advances at most one frame once dt reaches the delay, however large dt is. Four
// frames in mode 1 go 0,1,2,3,0 over four updates, while mode 2 stops at the last frame after six.
// A single frame never moves, and dt 0.05 under the 0.1 delay leaves frame 0.
TEST(ObjectUpdate, OneFrameStepPerUpdateWhateverDt)
{
    struct Case {
        int frames, mode;
        float dt;
        int updates, frame;
    } cases[] = {
        {4, 1, 0.1f, 1, 1}, {4, 1, 0.3f, 1, 1}, {4, 1, 0.3f, 4, 0}, {4, 2, 0.3f, 6, 3},
        {1, 1, 0.1f, 3, 0}, {1, 2, 0.1f, 3, 0}, {4, 1, 0.05f, 1, 0},
    };
    for (const Case& c : cases) {
        auto o = Animated(c.frames, c.mode, 0.1f);
        for (int i = 0; i < c.updates; ++i)
            EXPECT_FALSE(o->Update(c.dt));
        EXPECT_EQ(o->mFrame, c.frame) << c.frames << " frames, mode " << c.mode << ", dt " << c.dt;
    }
}

TEST(ObjectUpdate, AnchorsWithScale)
{
    struct Case {
        int type;
        float scale;
        float left, top;
    } cases[] = {
        {0, 2.0f, 100, 200},
        {2, 1.0f, 100, 200 - 40},
        {2, 0.5f, 150, 200 - 20},
        {1, 2.0f, 100 - 100, 200 - 20}, // top: the unscaled height
        {4, 2.0f, 100 - 100, 200 - 80},
        {7, 2.0f, 100, 200},
    };
    // The draw type picks the anchor. Types 0 and 7 ignore scale. Type 2 at scale 0.5 gives left
    // 150 and top 200 - 40*0.5. Type 1 centres x on the scaled width but y on the unscaled height,
    // and type 4 subtracts the full scaled width and height.
    for (const Case& c : cases) {
        auto o = LoadObject(R"(<object x="100" y="200" w="100" h="40"/>)");
        o->mDrawType = c.type;
        o->mScaleX = o->mScaleY = c.scale;
        EXPECT_FLOAT_EQ(o->GetX(), c.left) << "type " << c.type << " scale " << c.scale;
        EXPECT_FLOAT_EQ(o->GetY(), c.top) << "type " << c.type << " scale " << c.scale;
    }
    auto o = LoadObject(R"(<object x="100" y="200" w="100" h="40" tcx="5"/>)");
    // tcx shifts GetX by 5 but not the centre, which stays at x + w/2 = 150.
    EXPECT_FLOAT_EQ(o->GetX(), 105);
    EXPECT_EQ(o->GetCenterX(), 150);
    // After switching to the centred type, the centre is still (150, 220).
    o->SetCenterAnchor();
    EXPECT_EQ(o->mDrawType, 1);
    EXPECT_EQ(o->GetCenterX(), 150);
    EXPECT_EQ(o->GetCenterY(), 220);
}

TEST(ObjectUpdate, MoveByMovesTwiceAndChildrenThrice)
{
    // Rooms shifting their objects rely on these distances.
    auto o = LoadObject(R"(<object x="100" y="50"><object id="c" x="10" y="5"/></object>)");
    // One step of 10 moves mX by 20, mStartX by 10 and the child by 30.
    o->MoveBy(10, 0);
    EXPECT_FLOAT_EQ(o->mX, 120);
    EXPECT_EQ(o->mStartX, 110);
    EXPECT_FLOAT_EQ(o->mY, 50);
    EXPECT_FLOAT_EQ(o->mChildren[0]->mX, 40);
}

TEST(ObjectUpdate, SetPositionCarriesChildrenByTheirDrawnEdge)
{
    auto o = LoadObject(R"(<object x="0" y="0"><object id="c" x="50" y="50" w="20" h="10" drawtype="1"/></object>)");
    // The centred child is placed by its drawn left and top edge, 50 - 20/2 and 50 - 10/2, plus
    // the offset.
    o->SetPosition(5, 7, true);
    EXPECT_FLOAT_EQ(o->mChildren[0]->mX, 50 - 10 + 5);
    EXPECT_FLOAT_EQ(o->mChildren[0]->mY, 50 - 5 + 7);
}

TEST(ObjectUpdate, SetAlphaIgnoresOutOfRange)
{
    auto o = std::make_unique<TObject>();
    // Negative values, values above one and NaN are all dropped, which keeps the first 0.5.
    for (float a : {0.5f, -0.1f, 1.5f, std::numeric_limits<float>::quiet_NaN()})
        o->SetAlpha(a);
    EXPECT_FLOAT_EQ(o->mAlpha, 0.5f);
}

TEST(ObjectTree, LookupsAndRemoval)
{
    auto o = LoadObject(R"(<object id="root">
        <object id="a" x="0" y="0" w="1" h="1" checkonlybounds="1">
          <object id="deep" x="10" y="10" w="5" h="5" checkonlybounds="1"/></object>
        <object id="b" x="0" y="0" w="100" h="100" checkonlybounds="1"/></object>)");
    // deep is found at (12,12) although it lies outside a's 1x1 bounds, and it is found ahead of
    // b, which also covers that point. So a's subtree is searched first.
    EXPECT_EQ(o->FindChildAt(12, 12, true)->mName, "deep");
    EXPECT_EQ(o->FindChildAt(50, 50, true)->mName, "b");
    TObject* deep = o->FindChild("deep");
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(o->FindParentOf(deep)->mName, "a");
    // The search looks only below the object, never at the object itself.
    EXPECT_EQ(o->FindChild("root"), nullptr);

    TObject stranger;
    EXPECT_FALSE(o->RemoveChild(&stranger));
    EXPECT_EQ(o->mChildren.size(), 2u);
    // Removal reaches the nested child but does not free it, hence the delete below.
    EXPECT_TRUE(o->RemoveChild(deep));
    EXPECT_FALSE(o->Contains(deep));
    delete deep;
}

TEST(ObjectTree, AddChildRefusesCycles)
{
    auto o = LoadObject(R"(<object id="root"><object id="a"/></object>)");
    TObject* a = o->mChildren[0];
    // Adding an ancestor, the object itself or an existing child is refused each time, so the tree
    // stays free of cycles and duplicates.
    a->AddChild(o.get());
    a->AddChild(a);
    o->AddChild(a);
    EXPECT_TRUE(a->mChildren.empty());
    EXPECT_EQ(o->mChildren.size(), 1u);
    o->Update(0.1f); // no endless walk
}

TEST(ObjectHints, ModesAndEligibility)
{
    auto o = LoadObject(R"(<object tool="key"/>)");
    EXPECT_FALSE(o->CanShowHint()) << "no hosting tool list";
    o->SetHintMode("show_hint");
    EXPECT_TRUE(o->CanShowHint());
    // Mode names match case-sensitively; an unknown name leaves mode 2 from show_hint in place.
    o->SetHintMode("No_Hint");
    EXPECT_EQ(o->mHintMode, 2);
    o->SetHintMode("no_hint");
    EXPECT_FALSE(o->CanShowHint());

    auto giver = LoadObject(R"(<object tools="gem"><object id="c" v="0" tools="x"/></object>)");
    std::vector<TObject*> targets;
    giver->CollectHintTargets(targets);
    // The invisible child is not collected; only the giver itself is.
    EXPECT_EQ(targets, (std::vector<TObject*>{giver.get()}));
    giver->Lock();
    EXPECT_FALSE(giver->CanShowHint());
}

TEST(ObjectNames, FullNameWithoutSpaceIsTheId)
{
    auto o = LoadObject(R"(<object id="key"/>)");
    EXPECT_EQ(o->GetFullName(), "key");
    EXPECT_EQ(o->GetRootSpace(), nullptr);
}
