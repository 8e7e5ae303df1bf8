// The multi-tool object: tools passed to the children that need them.
#include <gtest/gtest.h>

#include "engine/objects/MultyToolObject.h"
#include "tests/engine/objects/InteractionTestSupport.h"

namespace {

using objtest::Press;
using objtest::TFixtureRoom;
using objtest::TTestTool;

std::string MultyTool(const char* attributes)
{
    // Children A (tool a, top left) and B (tool b, 100 pixels right) each take one tool; "deco"
    // has none.
    return std::string(R"(<object type="multytool" id="m" x="0" y="0" w="200" h="100" cob="1" )") + attributes +
        R"(><object id="A" tool="a" x="0" y="0" w="50" h="50" cob="1"/>
            <object id="B" tool="b" x="100" y="0" w="50" h="50" cob="1"/><object id="deco"/></object>)";
}

// Presses at (x, y) carrying a test tool of that name and returns whether the object handled the
// press.
bool Drop(TObject* m, const char* toolName, int x = 10, int y = 10)
{
    TTestTool tool(toolName);
    TMouseEvent e = Press(x, y, &tool);
    return m->OnMouseDown(e);
}

struct OrderCase {
    const char* name;
    const char* attributes;
    bool bFirstTaken;
};

class MultyToolOrder : public ::testing::TestWithParam<OrderCase> {};

// Without keeporder B takes tool b first; with keeporder="1" b counts as a wrong tool yet the
// press is still handled, and once a is used b is accepted.
TEST_P(MultyToolOrder, SecondToolFirst)
{
    const OrderCase& c = GetParam();
    TFixtureRoom room(MultyTool(c.attributes));
    auto* m = room.As<TMultyToolObject>("m");
    TTestTool b("b");
    EXPECT_EQ(m->CanUseTool(&b), c.bFirstTaken);
    EXPECT_TRUE(Drop(m, "b"));
    EXPECT_EQ(room.listener.Count("applied:B"), c.bFirstTaken ? 1u : 0u);
    EXPECT_EQ(m->mWrongToolTried, !c.bFirstTaken);
    EXPECT_TRUE(Drop(m, "a"));
    EXPECT_EQ(room.listener.Count("applied:A"), 1u);
    EXPECT_TRUE(m->CanUseTool(&b)) << "once a is used, b is next";
}

INSTANTIATE_TEST_SUITE_P(Order, MultyToolOrder,
    ::testing::Values(OrderCase{"AnyOrder", "", true}, OrderCase{"KeepOrder", R"(keeporder="1")", false}),
    [](const auto& info) { return std::string(info.param.name); });

// With eflags the object's own tool handling runs once, after both tools are used; later tool
// drops and plain presses are not handled.
TEST(MultyTool, RunsItsOwnToolHandlingOnceThenRefusesEverything)
{
    TFixtureRoom room(MultyTool(R"(eflags="x")"));
    auto* m = room.As<TMultyToolObject>("m");
    Drop(m, "a");
    EXPECT_FALSE(m->IsComplete());
    Drop(m, "b");
    EXPECT_TRUE(m->IsComplete());
    EXPECT_TRUE(m->mCompleteAll);
    EXPECT_EQ(room.listener.Count("applied:m"), 1u);
    EXPECT_FALSE(Drop(m, "a"));
    TMouseEvent plain = Press(10, 10);
    EXPECT_FALSE(m->OnMouseDown(plain));
    EXPECT_EQ(room.listener.Count("applied:m"), 1u);
    TBaseBuffer saved;
    m->SaveState(saved);
    TFixtureRoom b(MultyTool(R"(eflags="x")"));
    auto* restored = b.As<TMultyToolObject>("m");
    // The restored object gets mCompleteAll back, and loading reads the saved buffer to its end.
    restored->LoadState(saved);
    EXPECT_TRUE(restored->mCompleteAll);
    EXPECT_TRUE(saved.AtEnd());
}

TEST(MultyTool, GroupModeTakesToolsItselfAndPassesPressesOn)
{
    // In group mode the object itself takes the tool even over B's box, and a plain press runs its
    // own click handling before B's.
    TFixtureRoom room(MultyTool(R"(group="1" tool="a")"));
    auto* m = room.As<TMultyToolObject>("m");
    EXPECT_TRUE(Drop(m, "a", 110, 10));
    EXPECT_EQ(room.listener.Count("applied:m"), 1u) << "the object itself is the target";
    EXPECT_EQ(room.listener.Count("applied:A"), 0u);
    EXPECT_FALSE(m->IsComplete());
    const size_t downs = room.listener.Count("down:B");
    TMouseEvent onB = Press(110, 10);
    EXPECT_TRUE(m->OnMouseDown(onB));
    EXPECT_EQ(room.listener.Count("clicked:m"), 1u);
    EXPECT_EQ(room.listener.Count("down:B"), downs + 1) << "B got the press after the object's own handling";
    EXPECT_FALSE(m->IsComplete());
}

TEST(MultyTool, CheckCoordsGivesTheToolOnlyToAChildUnderThePointer)
{
    TFixtureRoom room(MultyTool(R"(checkcoords="1")"));
    auto* m = room.As<TMultyToolObject>("m");
    // With checkcoords tool a dropped over B's box reaches nobody; dropped over A's box it is
    // applied to A.
    Drop(m, "a", 120, 10);
    EXPECT_EQ(room.listener.Count("applied:A"), 0u);
    Drop(m, "a", 10, 10);
    EXPECT_EQ(room.listener.Count("applied:A"), 1u);
}

TEST(MultyTool, IncompleteToolIsAWrongTool)
{
    TFixtureRoom room(MultyTool(""));
    auto* m = room.As<TMultyToolObject>("m");
    // A tool holding one of its two needed parts counts as wrong: the press is handled,
    // mWrongToolTried is set and A gets nothing.
    TTestTool half("a");
    half.mPartsNeeded = 2;
    half.mCollectedParts = 1;
    TMouseEvent e = Press(10, 10, &half);
    EXPECT_TRUE(m->OnMouseDown(e));
    EXPECT_TRUE(m->mWrongToolTried);
    EXPECT_EQ(room.listener.Count("applied:A"), 0u);
}

TEST(MultyTool, RectangleOfASizelessObjectReachesTheOrigin)
{
    TFixtureRoom room(R"(<object type="multytool" id="m"><object id="c" x="100" y="100" w="50" h="50"/></object>
        <object type="multytool" id="sized" x="5" y="6" w="7" h="8"/>)");
    // An object without size spans from the origin to its child's far corner, (100+50, 100+50); a
    // sized one keeps its own rectangle.
    EXPECT_EQ(room.Find("m")->GetRect(), (TFloatRect{0, 0, 150, 150}));
    EXPECT_EQ(room.Find("sized")->GetRect(), (TFloatRect{5, 6, 7, 8}));
}

TEST(MultyTool, PlainClickHandsOutTheToolAtTheClickIndexAndHides)
{
    TFixtureRoom room(R"(<object type="multytool" id="m" x="0" y="0" w="10" h="10" cob="1" tools="key,false"
        flags="f"/>)");
    TObject* m = room.Find("m");
    TMouseEvent e = Press(5, 5);
    // A plain click on a tools list sets the flag, gives the first listed tool, "key", reports the
    // click in that order, then hides and locks the object.
    EXPECT_TRUE(m->OnMouseDown(e));
    EXPECT_EQ(room.listener.log,
        (std::vector<std::string>{"flag f:m", "given key:m", "clicked:m"}));
    EXPECT_FALSE(m->IsVisible());
    EXPECT_TRUE(m->IsLocked());
}

} // namespace
