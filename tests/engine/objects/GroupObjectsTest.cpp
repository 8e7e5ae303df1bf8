// Groups, hit shapes and mouse-event objects on fixture rooms.
#include <gtest/gtest.h>

#include "engine/objects/GroupObjects.h"
#include "engine/objects/MouseEnterObject.h"
#include "engine/objects/ShapeObject.h"
#include "tests/engine/objects/InteractionTestSupport.h"

namespace {

using objtest::Press;
using objtest::TFixtureRoom;

// Children a (x 0 to 100) and b (x 50 to 150) overlap, while c (x 300 to 310) stands apart. The
// later a child is in mChildren, the higher it sits, and a press moves the child it hits to the
// end of the list.
TEST(GroupObjects, BringToTopLiftsOnlyALowerChild)
{
    TFixtureRoom room(R"(<object type="bring_to_top" id="stack">
        <object id="a" x="0" y="0" w="100" h="100" cob="1"/>
        <object id="b" x="50" y="0" w="100" h="100" cob="1"/>
        <object id="c" x="300" y="0" w="10" h="10" cob="1"/></object>)");
    TObject* stack = room.Find("stack");
    // Joins the child names in list order, so "abc" means c is last, the top child.
    auto order = [&] {
        std::string s;
        for (TObject* c : stack->mChildren)
            s += c->mName;
        return s;
    };
    // Only c lies under (305, 5), and it is already last, so nothing moves.
    TMouseEvent onC = Press(305, 5);
    EXPECT_TRUE(stack->OnMouseDown(onC));
    EXPECT_EQ(order(), "abc") << "the topmost child keeps the order";
    // (60, 5) lies inside both a and b, but only one child takes the press, so a keeps its place.
    TMouseEvent onAB = Press(60, 5);
    EXPECT_TRUE(stack->OnMouseDown(onAB));
    EXPECT_EQ(order(), "acb") << "b, the upper of the overlapping two, took it";
    // (10, 5) hits only a, which moves from the front to the end, so "acb" becomes "cba".
    TMouseEvent onA = Press(10, 5);
    EXPECT_TRUE(stack->OnMouseDown(onA));
    EXPECT_EQ(order(), "cba");
    // A press outside every child is not taken and leaves the order alone.
    TMouseEvent nowhere = Press(900, 900);
    EXPECT_FALSE(stack->OnMouseDown(nowhere));
    EXPECT_EQ(order(), "cba");
}

// Each child allows a single click. The group's flag waits until both have been clicked, and after
// that any press on the group fires it again.
TEST(GroupObjects, FoundGroupFiresOnEveryPressOnceEveryChildIsDone)
{
    TFixtureRoom room(R"(<object type="fgroup" id="g" eflags="found">
        <object id="a" x="0" y="0" w="10" h="10" cob="1" maxclicks="1"/>
        <object id="b" x="20" y="0" w="10" h="10" cob="1" maxclicks="1"/></object>)");
    TObject* g = room.Find("g");
    TMouseEvent onA = Press(5, 5), onB = Press(25, 5);
    g->OnMouseDown(onA);
    EXPECT_EQ(room.listener.Count("flag found:g"), 0u);
    g->OnMouseDown(onB);
    // Event 0 raises its flags, then the group raises them once more.
    EXPECT_EQ(room.listener.Count("flag found:g"), 2u);
    g->OnMouseDown(onA);
    EXPECT_EQ(room.listener.Count("flag found:g"), 4u) << "fires again on a later press";
}

TEST(GroupObjects, GroupHandsOnHintsCursorVisibilityAndLocks)
{
    // The group's tool overrides each child's own cursor, including b's c="hand". The
    // comma-separated hint list is copied into every child.
    TFixtureRoom room(R"(<object type="group" id="g" tool="key" hint="h1,h2">
        <object id="a"/><object id="b" c="hand"/></object>)");
    auto* g = room.As<TGroupObject>("g");
    for (TObject* c : g->mChildren) {
        EXPECT_EQ(c->mCursor, "tool");
        EXPECT_EQ(c->mHints, (std::vector<std::string>{"h1", "h2"}));
    }
    // Visibility and locking set on the group reach every child, and so does unlocking, which is
    // checked on b.
    g->SetVisible(false);
    g->Lock();
    for (TObject* c : g->mChildren) {
        EXPECT_FALSE(c->IsVisible());
        EXPECT_TRUE(c->IsLocked());
    }
    g->Unlock();
    EXPECT_FALSE(room.Find("b")->IsLocked());
    std::vector<TObject*> targets;
    // With hint mode 2, a is the only expected target; b is not collected.
    g->SetVisible(true);
    g->mHintMode = 2;
    g->CollectHintTargets(targets);
    EXPECT_EQ(targets, std::vector<TObject*>{room.Find("a")});
}

// a and b cover the same square, and both get the click, whereas the bring-to-top group lets a
// single child take it.
TEST(GroupObjects, MouseEventsGroupTellsEveryChild)
{
    TFixtureRoom room(R"(<object type="me_group" id="m">
        <object id="a" x="0" y="0" w="10" h="10" cob="1"/>
        <object id="b" x="0" y="0" w="10" h="10" cob="1"/></object>)");
    TMouseEvent e = Press(5, 5);
    EXPECT_TRUE(room.Find("m")->OnMouseDown(e));
    EXPECT_EQ(room.listener.Count("clicked:a"), 1u);
    EXPECT_EQ(room.listener.Count("clicked:b"), 1u);
}

TEST(GroupObjects, MouseEnterShowsItsHighlightAndKeepsTheSelection)
{
    // m can be selected and uses its child glow as its highlight; bare has no child and starts
    // with over="1".
    TFixtureRoom room(R"(<object type="mouse_enter" id="m" canselect="1" x="0" y="0" w="10" h="10" cob="1">
        <object id="glow"/></object><object type="mouse_enter" id="bare" over="1"/>)");
    auto* m = room.As<TMouseEnterObject>("m");
    TObject* glow = room.Find("glow");
    EXPECT_FALSE(glow->IsVisible()) << "hidden while the pointer is elsewhere";
    m->OnMouseEnter(1, 1);
    EXPECT_TRUE(glow->IsVisible());
    TMouseEvent e = Press(5, 5);
    m->OnMouseDown(e);
    // Because the click selected m, leaving hides glow only until the next Draw, which shows it
    // again.
    m->OnMouseLeave(20, 20);
    EXPECT_FALSE(glow->IsVisible());
    m->Draw();
    EXPECT_TRUE(glow->IsVisible()) << "selected by the click";
    // A childless one only tracks the pointer.
    auto* bare = room.As<TMouseEnterObject>("bare");
    bare->OnMouseLeave(0, 0);
    bare->OnMouseEnter(0, 0);
    bare->Draw();
    EXPECT_TRUE(bare->mOver);
}

// One shape case: name becomes the test's suffix, attributes go inside the shape tag, x to h is
// the expected box, points is the expected vertex count, and (px, py) is probed against hit.
struct ShapeCase {
    const char* name;
    const char* attributes;
    float x, y, w, h;
    size_t points;
    int px, py;
    bool hit;
};

class ShapeHits : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeHits, BoxPointsAndHit)
{
    const ShapeCase& c = GetParam();
    TFixtureRoom room(std::string("<object type=\"shape\" id=\"s\" ") + c.attributes + "/>");
    auto* s = room.As<TShapeObject>("s");
    EXPECT_TRUE(s->mDummy);
    EXPECT_EQ(s->mX, c.x);
    EXPECT_EQ(s->mY, c.y);
    EXPECT_EQ(s->mWidth, c.w);
    EXPECT_EQ(s->mHeight, c.h);
    EXPECT_EQ(s->mPoints.size(), c.points);
    EXPECT_EQ(s->HitTest(c.px, c.py), c.hit);
}

// Each point is written as x.y and points are split by semicolons, so "100.50" is (100, 50). The
// box spans max minus min plus one, so x from 0 to 100 gives width 101. Points written with commas
// are not read at all, so the box comes from x, y, w and h alone. In the last case 2000000000 + 1
// is not representable as a float, so the width rounds to 2000000000, and (1500000000, 1000000000)
// lies under the edge y = x.
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeHits,
    ::testing::Values(
        // Closed with (0, 0); (90, 40) is below the diagonal edge, (10, 40) above it.
        ShapeCase{"ClosedInside", R"(points="0.0;100.0;100.50")", 0, 0, 101, 51, 4, 90, 10, true},
        ShapeCase{"ClosedOutside", R"(points="0.0;100.0;100.50")", 0, 0, 101, 51, 4, 10, 40, false},
        // The last point shares its x with the first: no closing edge on the
        // right, so (50, 20), inside the closed triangle, is missed.
        ShapeCase{"OpenShape", R"(points="100.0;0.25;100.50")", 0, 0, 101, 51, 3, 50, 20, false},
        ShapeCase{"CommaInsteadOfDot", R"(points="0,0;100,0;100,50" x="5" y="6" w="7" h="8")", 5, 6, 7, 8, 0, 6, 7,
            true},
        ShapeCase{"LockedNeverHit", R"(points="0.0;100.0;100.50" locked="1")", 0, 0, 101, 51, 4, 90, 10, false},
        ShapeCase{"TwoPointsAreABox", R"(points="10.10;20.30")", 10, 10, 11, 21, 2, 15, 15, true},
        // Mend: coordinates large enough to overflow a 32-bit product.
        ShapeCase{"LargeCoordinates", R"(points="0.0;2000000000.0;2000000000.2000000000")", 0, 0, 2000000000.0f,
            2000000000.0f, 4, 1500000000, 1000000000, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
