// Conjunct weights stepping along their rails and their parent's check.
#include <gtest/gtest.h>

#include "PieceTestSupport.h"
#include "engine/objects/ConjunctWeightObject.h"

using piecetest::PieceFixture;

namespace {

// A weight with a 10 x 10 picture on a rail at y 0, 2 or 4 (x 0, 20, 40).
std::string Weight(const std::string& id, const std::string& attributes, int y = 0)
{
    // The row argument is multiplied by 10, so rows 0, 2 and 4 become y 0, 20 and 40, and each
    // weight gets rail points at x 0, 20 and 40 on that y.
    const std::string ys = std::to_string(y * 10);
    return R"(<object type="conjunct_weight" id=")" + id + R"(" name="thumb.png" mov_time="0.2" ppos="0,)" + ys +
           ";20," + ys + ";40," + ys + "\" " + attributes + "/>";
}

std::string Room(const std::string& objects)
{
    // Wraps the objects in the root and Objects elements a room file uses.
    return "<r><Objects>" + objects + "</Objects></r>";
}

class ConjunctWeights : public PieceFixture {
protected:
    // Clicks the weight where it stands and lets it arrive.
    void ClickAndArrive(TRoom& room, TConjunctWeightObject& w)
    {
        // The picture is 10 x 10, so 5,5 from its top-left is inside it wherever it stands.
        Press(room, int(w.mX) + 5, int(w.mY) + 5);
        // 0.25 s is longer than mov_time 0.2, so the step has finished when this returns.
        Run(room, 0.25f);
    }
};

} // namespace

TEST_F(ConjunctWeights, FactoryMakesEachKind)
{
    auto room = LoadRoom(Room(R"(<object type="conjunct_weightp" id="p">)" + Weight("a", "") + "</object>"));
    // The child weight and the parent report kinds 79 and 80, and the parent lists its one child
    // weight.
    EXPECT_EQ(Find<TObject>(*room, "a")->GetKind(), 79);
    EXPECT_EQ(Find<TObject>(*room, "p")->GetKind(), 80);
    EXPECT_EQ(Find<TConjunctWeightParentObject>(*room, "p")->mWeights.size(), 1u);
}

TEST_F(ConjunctWeights, ClicksRunBackAndForthAlongTheRail)
{
    // Each case lists the rail index after each click: the weight moves one point per click, turns
    // at either end and keeps going; inc="0" makes the first step go down, 1 to 0, before it
    // turns.
    struct Case {
        const char* attributes;
        std::vector<int> visits;
    } cases[] = {
        {R"(cpos="0")", {1, 2, 1, 0, 1}},
        {R"(cpos="2")", {1, 0, 1, 2, 1}}, // forward at the end turns back
        {R"(cpos="1" inc="0")", {0, 1, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        auto room = LoadRoom(Room(Weight("a", c.attributes)));
        auto* a = Find<TConjunctWeightObject>(*room, "a");
        std::vector<int> visits;
        for (size_t i = 0; i < c.visits.size(); ++i) {
            ClickAndArrive(*room, *a);
            visits.push_back(a->mCurrent);
            // On arrival the x matches the rail point the weight now stands on.
            EXPECT_FLOAT_EQ(a->mX, float(a->mRail[size_t(a->mCurrent)].x)) << c.attributes;
        }
        EXPECT_EQ(visits, c.visits) << c.attributes;
    }
}

TEST_F(ConjunctWeights, TheWeightMovesOverItsTimeCarryingItsChildren)
{
    auto room = LoadRoom(Room(R"(<object type="conjunct_weight" id="a" name="thumb.png" ppos="0,0;20,0" mov_time="0.2">
                                 <object id="tag" x="3" y="4"/></object>)"));
    auto* a = Find<TConjunctWeightObject>(*room, "a");
    Press(*room, 5, 5);
    room->Update(0.1f);
    // Halfway through mov_time 0.2 the weight is halfway from x 0 to 20, and the child at x 3 has
    // moved with it to 13.
    EXPECT_FLOAT_EQ(a->mX, 10.0f);
    EXPECT_FLOAT_EQ(Find<TObject>(*room, "tag")->mX, 13.0f);
    // A click while it moves does not step it.
    EXPECT_FALSE(Press(*room, 15, 5));
    // The remaining 0.2 s finishes the step to index 1.
    Run(*room, 0.2f);
    EXPECT_EQ(a->mCurrent, 1);
    EXPECT_FLOAT_EQ(a->mX, 20.0f);
}

TEST_F(ConjunctWeights, LinkedWeightsTakeTheirOwnStepsButPassNothingOn)
{
    // a names b and two ids with no weight; b starts at its rail's end, index 2, and names c.
    auto room = LoadRoom(Room(Weight("a", R"(objs="b, ghost, a_missing")") + Weight("b", R"(objs="c" cpos="2")", 2) +
                              Weight("c", "", 4)));
    auto* a = Find<TConjunctWeightObject>(*room, "a");
    auto* b = Find<TConjunctWeightObject>(*room, "b");
    auto* c = Find<TConjunctWeightObject>(*room, "c");
    EXPECT_EQ(a->mLinked, (std::vector<TConjunctWeightObject*>{b})); // names that find no weight are dropped
    ClickAndArrive(*room, *a);
    EXPECT_EQ(a->mCurrent, 1);
    // Clicking a moves a from 0 to 1 and its link b, at the end, back from 2 to 1; c, linked only
    // from b, stays at 0.
    EXPECT_EQ(b->mCurrent, 1);
    EXPECT_EQ(c->mCurrent, 0);
    // A linked weight that is moving skips its step.
    b->Step();
    // A direct Step on b starts it toward 0, and mCurrent already reads 0 before it arrives.
    EXPECT_EQ(b->mCurrent, 0);
    Press(*room, int(a->mX) + 5, int(a->mY) + 5);
    EXPECT_EQ(a->mCurrent, 2);
    // The press comes before any update, so b is still moving and skips the step a passes on,
    // while a goes on to 2.
    EXPECT_EQ(b->mCurrent, 0);
}

TEST_F(ConjunctWeights, RailsWithoutAStepStayPut)
{
    // A one-point rail, an empty rail, and an index past the end or before the start of a
    // two-point rail: none leaves a step to take.
    for (const char* attributes : {R"(ppos="5,5")", R"(ppos="")", R"(ppos="0,0;20,0" cpos="2")",
             R"(ppos="0,0;20,0" cpos="-1")"}) {
        auto room = LoadRoom(Room(R"(<object type="conjunct_weight" id="a" cob="1" w="10" h="10" )" +
                                  std::string(attributes) + "/>"));
        auto* a = Find<TConjunctWeightObject>(*room, "a");
        // The loaded index is kept, whatever it is, to show Step leaves it unchanged.
        const int before = a->mCurrent;
        a->Step();
        Run(*room, 0.3f);
        EXPECT_FALSE(a->IsMoving()) << attributes;
        EXPECT_EQ(a->mCurrent, before) << attributes;
    }
}

TEST_F(ConjunctWeights, ParentFiresOnceWhenEveryWeightIsInPlace)
{
    // cor_pos="1" with a linked to b: one click on a moves both to index 1.
    auto room = LoadRoom(Room(R"(<object type="conjunct_weightp" id="p" cor_pos="1" eflags="solved.100">)" +
                              Weight("a", R"(objs="b")") + Weight("b", "", 2) + "</object>"));
    auto* p = Find<TConjunctWeightParentObject>(*room, "p");
    room->Update(0.05f);
    // Before a click both weights sit at 0 and nothing is queued.
    EXPECT_EQ(Queued("solved"), 0);
    ClickAndArrive(*room, *Find<TConjunctWeightObject>(*room, "a"));
    EXPECT_EQ(Queued("solved"), 1);
    // Solving locks the parent and both weights.
    EXPECT_TRUE(p->IsLocked());
    EXPECT_TRUE(Find<TObject>(*room, "a")->IsLocked());
    EXPECT_TRUE(Find<TObject>(*room, "b")->IsLocked());
    // Locked: a forced step and later updates report nothing more.
    Find<TConjunctWeightObject>(*room, "a")->Step();
    Run(*room, 0.3f);
    Find<TConjunctWeightObject>(*room, "a")->Step();
    Run(*room, 0.3f);
    EXPECT_EQ(Queued("solved"), 1);
}

TEST_F(ConjunctWeights, ParentWithoutWeightsFiresAtItsFirstUpdate)
{
    // With only a plain child object and no weights the check passes at once, fires once and
    // locks.
    auto room = LoadRoom(Room(R"(<object type="conjunct_weightp" id="p" eflags="solved.100"><object id="x"/></object>)"));
    room->Update(0.05f);
    EXPECT_EQ(Queued("solved"), 1);
    EXPECT_TRUE(Find<TObject>(*room, "p")->IsLocked());
    room->Update(0.05f);
    EXPECT_EQ(Queued("solved"), 1);
}
