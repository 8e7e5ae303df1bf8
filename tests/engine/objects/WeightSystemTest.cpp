// The balance scale: drops through tools, the beam's swing, completion and
// the message that rebalances every scale.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/objects/WeightSystem.h"
#include "engine/objects/PuzzleTestSupport.h"

using namespace puzzletest;

namespace {

constexpr float kDeg = 0.017453292f;

// A scale at (200, 100) with 40 x 20 pans; weights on a shelf.
std::string Scale(const std::string& attrs, const std::string& leftAttrs = "", const std::string& extraPans = "")
{
    return R"(<object type="transp" id="stand"><object type="weight_system" id="scale" x="200" y="100" maxangle="30" tool="w1,w2,w3,w4,ghost,lone,scale,left" tflags="balanced" )" +
           attrs + R"(>
        <object type="weight_part" id="left" w="40" h="20" platew="40" )" + leftAttrs + R"(/>
        <object type="weight_part" id="right" w="40" h="20" platew="40"/>)" + extraPans + R"(
      </object></object>
      <object type="transp" id="shelf">
        <object id="w1" tag="10" w="10" h="10" x="600" y="600"/>
        <object id="w2" tag="5" w="10" h="10" x="620" y="600"/>
        <object id="w3" tag="7" w="10" h="10" x="640" y="600" v="0"/>
        <object id="w4" tag="5" w="10" h="10" x="660" y="600"/>
      </object>
      <object id="lone" tag="3" w="10" h="10" x="700" y="600"/>)";
}

struct ScaleRoom : PuzzleRoom {
    explicit ScaleRoom(const std::string& xml) : PuzzleRoom(xml)
    {
        TMyMessageManager::Instance()->Flush(); // nothing left over from elsewhere
        Show();
        Step(0.0f); // the pans hang from the beam
        scale = Find<TWeightSystemObject>("scale");
    }
    // Drops the weight named by the tool on the pan.
    bool Drop(const std::string& weight, const std::string& pan)
    {
        TestTool tool(weight);
        TObject* p = space.FindObject(pan);
        TMouseEvent e = Press(int(p->GetX()) + 5, int(p->GetY()) + 5, &tool);
        return scale->OnMouseDown(e);
    }
    TWeightSystemObject* scale = nullptr;
};

} // namespace

TEST(WeightSystem, OneLoadedPanSwingsToTheFullAngleInAThirdOfASecond)
{
    ScaleRoom room(Scale(""));
    ASSERT_TRUE(room.Drop("w1", "left"));
    EXPECT_EQ(room.Find("left")->mChildren.size(), 1u);
    EXPECT_EQ(room.Find("shelf")->mChildren.size(), 3u);
    EXPECT_EQ(room.space.Count("drop_tool"), 1);
    room.Run(0.28f);
    EXPECT_GT(room.scale->mAngle, -30 * kDeg);
    room.Run(0.03f);
    EXPECT_FLOAT_EQ(room.scale->mAngle, -30 * kDeg); // left pan down
    // The pans hang from the ends of the beam at the shoulder distance.
    const float c = std::cos(-30 * kDeg) * 45, s = std::sin(-30 * kDeg) * 45;
    EXPECT_EQ(room.scale->mAnchors[0], int(200 + c));
    EXPECT_EQ(room.scale->mAnchors[1], int(100 + s));
    EXPECT_EQ(room.Find("right")->GetX(), float(int(200 + c)));
}

TEST(WeightSystem, BalancedPansCompleteOnlyWithACompleteValue)
{
    struct Case {
        const char* attrs;
        bool completes;
    };
    for (const Case& c : {Case{"", false}, Case{R"(completevalue="15")", true}, Case{R"(completevalue="16")", false}}) {
        SCOPED_TRACE(c.attrs);
        ScaleRoom room(Scale(c.attrs));
        ASSERT_TRUE(room.Drop("w1", "left"));
        room.Run(0.1f);
        ASSERT_TRUE(room.Drop("w2", "right"));
        room.Run(2.0f);
        EXPECT_EQ(room.scale->IsComplete(), c.completes);
        EXPECT_EQ(room.flags.Count("balanced"), c.completes ? 1 : 0);
        // Beam at the angle of a difference of 5 out of 45.
        EXPECT_NEAR(room.scale->mAngle, -5.0f / 45.0f * 30 * kDeg, 1e-5);
    }
}

TEST(WeightSystem, DropOnAFullPanLeavesTheWeightAndPostsNothing)
{
    ScaleRoom room(Scale("", R"(maxobj="1")"));
    ASSERT_TRUE(room.Drop("w1", "left"));
    room.Run(0.5f);
    EXPECT_FALSE(room.Drop("w2", "left"));
    EXPECT_EQ(TMyMessageManager::Instance()->QueueSize(), 0u);
    EXPECT_EQ(room.Find("left")->mChildren.size(), 1u);
    EXPECT_NE(room.Find("shelf")->FindChild("w2"), nullptr);
    // A limit of 0 takes any number.
    ScaleRoom open(Scale("", R"(maxobj="0")"));
    for (const char* w : {"w1", "w2", "w4"})
        EXPECT_TRUE(open.Drop(w, "left")) << w;
    EXPECT_EQ(open.Find("left")->mChildren.size(), 3u);
}

TEST(WeightSystem, LevelBeamWithEmptyPansDoesNotMove)
{
    ScaleRoom room(Scale(""));
    TMyMessageManager::Instance()->Post(kWeightNeedBalance);
    room.Step(0.01f);
    EXPECT_TRUE(room.scale->mBeam.mDone);
    room.Run(0.5f);
    EXPECT_EQ(room.scale->mAngle, 0.0f);
}

TEST(WeightSystem, InvisibleItemWeighsNothing)
{
    ScaleRoom room(Scale(""));
    ASSERT_TRUE(room.Drop("w1", "left"));
    ASSERT_TRUE(room.Drop("w3", "right"));
    room.Run(0.5f);
    EXPECT_EQ(room.Find<TWeightPartObject>("right")->mTotal, 0.0f);
    EXPECT_FLOAT_EQ(room.scale->mAngle, -30 * kDeg);
}

TEST(WeightSystem, ItemsStandSideBySideCentredOnThePlate)
{
    ScaleRoom room(Scale("", R"(maxobj="0" platex="2" platey="-3")"));
    room.Drop("w1", "left");
    room.Drop("w2", "left");
    TObject* left = room.Find("left");
    // Two items 10 wide on a 40 wide plate: 2 + 10 = 12 from the pan's left.
    EXPECT_EQ(room.Find("w1")->mStartX, 12);
    EXPECT_EQ(room.Find("w2")->mStartX, 22);
    EXPECT_EQ(room.Find("w1")->mStartY, -13);
    room.Run(0.05f);
    EXPECT_EQ(room.Find("w2")->mX, left->GetX() + 22);
    EXPECT_EQ(room.Find("w2")->mY, left->GetY() - 13);
}

TEST(WeightSystem, TwoScalesInOneRoomBothRebalance)
{
    ScaleRoom two(Scale("") + R"(
      <object type="transp" id="far">
      <object type="weight_system" id="other" x="500" y="100">
        <object type="weight_part" id="left" w="40" h="20"><object id="pebble" tag="4" w="5" h="5"/></object>
        <object type="weight_part" id="right" w="40" h="20"/>
      </object></object>)");
    auto* other = two.Find<TWeightSystemObject>("other");
    two.Run(0.5f);
    EXPECT_FLOAT_EQ(other->mAngle, -45 * kDeg); // its own pebble, at the default angle
    two.Find("pebble")->SetVisible(false);
    ASSERT_TRUE(two.Drop("w1", "left")); // dropped on the first scale only
    two.Run(1.5f);
    EXPECT_FLOAT_EQ(two.scale->mAngle, -30 * kDeg);
    EXPECT_FLOAT_EQ(other->mAngle, 0.0f); // the other heard it and levelled
}

TEST(WeightSystem, MirroredLoadSwingsToTheOtherSide)
{
    // Left 10 against right 5, then left 5 against right 10: the beam leaves
    // the angle it stood at for its mirror image.
    ScaleRoom room(R"(<object type="weight_system" id="scale" x="200" y="100" maxangle="30">
        <object type="weight_part" id="left" w="40" h="20" maxobj="0">
          <object id="a10" tag="10" w="5" h="5"/><object id="a5" tag="5" w="5" h="5" v="0"/></object>
        <object type="weight_part" id="right" w="40" h="20" maxobj="0">
          <object id="b5" tag="5" w="5" h="5"/><object id="b10" tag="10" w="5" h="5" v="0"/></object>
      </object>)");
    const float f = 5.0f / 45.0f * 30 * kDeg;
    room.Run(1.0f);
    EXPECT_FLOAT_EQ(room.scale->mAngle, -f);
    room.Find("a10")->SetVisible(false);
    room.Find("a5")->SetVisible(true);
    room.Find("b5")->SetVisible(false);
    room.Find("b10")->SetVisible(true);
    room.scale->Rebalance();
    room.Run(1.0f);
    EXPECT_FLOAT_EQ(room.scale->mAngle, f);
}

// Mends: drops that cannot be made are refused and nothing moves.
TEST(WeightSystem, RefusedDropsLeaveEverythingInPlace)
{
    struct Case {
        const char* weight;
        const char* why;
    };
    for (const Case& c : {Case{"ghost", "no such object"}, Case{"lone", "no parent to take it from"},
                          Case{"scale", "the scale holding the pan"}, Case{"left", "the pan itself"}}) {
        SCOPED_TRACE(c.why);
        ScaleRoom room(Scale(""));
        EXPECT_FALSE(room.Drop(c.weight, "left"));
        EXPECT_EQ(TMyMessageManager::Instance()->QueueSize(), 0u);
        EXPECT_TRUE(room.Find("left")->mChildren.empty());
        EXPECT_EQ(room.space.mObjects.size(), 3u);
        room.Run(0.5f);
        EXPECT_EQ(room.scale->mAngle, 0.0f);
    }
}

TEST(WeightSystem, MissingPanOrZeroDifferenceLimitKeepsTheBeamStill)
{
    // Without a right pan the beam and pans are not driven; a drop on the
    // left pan still lands.
    ScaleRoom one(R"(<object type="weight_system" id="scale" x="200" y="100" tool="w1">
        <object type="weight_part" id="left" w="40" h="20"/></object>
      <object type="transp" id="shelf"><object id="w1" tag="10" w="10" h="10"/></object>)");
    one.Find("left")->SetPosition(150, 100);
    EXPECT_TRUE(one.Drop("w1", "left"));
    one.Run(0.5f);
    EXPECT_EQ(one.scale->mAngle, 0.0f);
    EXPECT_EQ(one.scale->TotalWeight(), 0.0f);

    // "maxweightdif" 0: a level target instead of a division by zero.
    ScaleRoom zero(Scale(R"(maxweightdif="0")"));
    ASSERT_TRUE(zero.Drop("w1", "left"));
    ASSERT_TRUE(zero.Drop("w2", "right"));
    zero.Run(1.0f);
    EXPECT_EQ(zero.scale->mAngle, 0.0f);
}
