// The magnet balance: totals from its magnets, the pans, its three events.
#include <gtest/gtest.h>

#include <cmath>

#include "PieceTestSupport.h"
#include "engine/objects/BalanceObject.h"
#include "engine/objects/ClockObject.h"
#include "engine/objects/SliderObject.h"

using piecetest::PieceFixture;

namespace {

// Magnets 1-3 at 0.5 on tracks at y 0, 20, 40; the turned magnet (0 to 90
// degrees) pivots at (300, 300); the pans are sliders at y 100 and 120.
std::string Balance(const std::string& values = "10,20,30,40,100", const std::string& parts = "")
{
    // With no parts given, three sliders at 0.5, the turned magnet and both pans are placed inside
    // the balance object.
    const std::string magnets = parts.empty() ? R"(
        <object type="slider" id="magnet1" x="0" y="0" length="100" thumb="thumb.png" val="0.5"/>
        <object type="slider" id="magnet2" x="0" y="20" length="100" thumb="thumb.png" val="0.5"/>
        <object type="slider" id="magnet3" x="0" y="40" length="100" thumb="thumb.png" val="0.5"/>
        <object type="limitedarrow" id="magnet4" name="hand.png" x="300" y="300" lbound="0" ubound="90"/>
        <object type="slider" id="balance_left" x="0" y="100" length="100" thumb="thumb.png"/>
        <object type="slider" id="balance_right" x="0" y="120" length="100" thumb="thumb.png"/>)"
                                                : parts;
    // The first four values go with magnets 1 to 4 and the fifth is the maximum; the eflags names
    // level, signal and arrow are events 0, 1 and 2.
    return R"(<r><Objects><object type="balance_object" id="b" values=")" + values +
           R"(" eflags="level.100;signal.100;arrow.100">)" + magnets + "</object></Objects></r>";
}

class Balances : public PieceFixture {
protected:
    // Reads the current value of the named slider in the room.
    static float Value(TRoom& room, const char* name) { return Find<TSliderObject>(room, name)->GetValue(); }
};

} // namespace

TEST_F(Balances, TheShowWeighsTheMagnets)
{
    auto room = LoadRoom(Balance());
    auto* b = Find<TBalanceObject>(*room, "b");
    EXPECT_EQ(b->GetKind(), 15);
    EXPECT_NE(b->mArrow, nullptr);
    // trunc(1 x 40) + 5 + 10 + 15 = 70 of 100.
    EXPECT_FLOAT_EQ(Value(*room, "balance_right"), 0.7f);
    // The left pan always shows the complement: 1 - 0.7 = 0.3.
    EXPECT_FLOAT_EQ(Value(*room, "balance_left"), 0.3f);
    // 70 is not half of 100, so loading alone queues no level event.
    EXPECT_EQ(Queued("level"), 0);
}

TEST_F(Balances, HalfTheMaximumFiresEventZeroOnce)
{
    auto room = LoadRoom(Balance());
    auto* b = Find<TBalanceObject>(*room, "b");
    // 50 is half of 100, so the right pan goes to 0.5 and event 0 is queued.
    b->SetBalance(50, false);
    EXPECT_EQ(Queued("level"), 1);
    EXPECT_FLOAT_EQ(Value(*room, "balance_right"), 0.5f);
    // Moving away and back to 50 does not queue event 0 again.
    b->SetBalance(60, false);
    b->SetBalance(50, false);
    EXPECT_EQ(Queued("level"), 1);
    // An odd maximum: half is truncated.
    ClearGameCommands();
    // All magnet values are 0, so loading weighs 0; 101 / 2 truncates to 50, and a total of 50
    // still fires event 0.
    auto odd = LoadRoom(Balance("0,0,0,0,101"));
    Find<TBalanceObject>(*odd, "b")->SetBalance(50, false);
    EXPECT_EQ(Queued("level"), 1);
}

TEST_F(Balances, TotalsOutOfRangeLeaveThePans)
{
    auto room = LoadRoom(Balance());
    auto* b = Find<TBalanceObject>(*room, "b");
    // Totals above the maximum or below 0 are ignored, and the pans keep their 70/30 reading.
    for (int total : {101, 250, -1, -40}) {
        b->SetBalance(total, false);
        EXPECT_FLOAT_EQ(Value(*room, "balance_right"), 0.7f) << total;
        EXPECT_FLOAT_EQ(Value(*room, "balance_left"), 0.3f) << total;
    }
}

TEST_F(Balances, PansSwingOverHalfASecond)
{
    auto room = LoadRoom(Balance());
    auto* b = Find<TBalanceObject>(*room, "b");
    // With the swing on, nothing moves at once; after 0.25 s the right pan is halfway from 0.7 to
    // 0.3, and after 0.55 s in all both pans have arrived.
    b->SetBalance(30, true);
    EXPECT_FLOAT_EQ(Value(*room, "balance_right"), 0.7f);
    Run(*room, 0.25f);
    EXPECT_NEAR(Value(*room, "balance_right"), 0.5f, 1e-4f);
    EXPECT_NEAR(Value(*room, "balance_left"), 0.5f, 1e-4f);
    Run(*room, 0.3f);
    EXPECT_FLOAT_EQ(Value(*room, "balance_right"), 0.3f);
    EXPECT_NEAR(Value(*room, "balance_left"), 0.7f, 1e-6f);
}

TEST_F(Balances, MovingAMagnetReweighsAtTheRelease)
{
    auto room = LoadRoom(Balance());
    // magnet1's thumb sits at 0.5 of its 100 length, that is x 50, so a press at 55 grabs it;
    // dragging to 105 takes it to 1.0, 10 x 1.0 instead of 10 x 0.5, so the total becomes 75.
    Press(*room, 55, 5); // magnet1's thumb at x 50
    ASSERT_TRUE(Find<TSliderObject>(*room, "magnet1")->IsDragging());
    Move(*room, 105, 5); // magnet1 at 1.0: +5
    Release(*room, 105, 5);
    // 0.6 s covers the half-second swing.
    Run(*room, 0.6f);
    EXPECT_FLOAT_EQ(Value(*room, "balance_right"), 0.75f);
}

TEST_F(Balances, TheTurnedMagnetNearItsUpperBoundFiresEventTwoAfterActivation)
{
    struct Case {
        int dx, dy; // the drag point from the pivot
        bool fires;
    } cases[] = {{10, 41, true}, {10, 35, false}, {0, 100, true}};
    for (const Case& c : cases) {
        ClearGameCommands();
        auto room = LoadRoom(Balance());
        auto* b = Find<TBalanceObject>(*room, "b");
        auto* arrow = Find<TLimitedArrowObject>(*room, "magnet4");
        b->Activate(0, 0, 0);
        // The upper bound of 90 degrees is stored in radians.
        EXPECT_FLOAT_EQ(arrow->mRightAngle, 90 * 0.017453292f);
        Press(*room, 330, 300);
        ASSERT_TRUE(arrow->IsDragging());
        Drag(*arrow, 300 + c.dx, 300 + c.dy);
        Run(*room, 0.1f);
        EXPECT_EQ(Queued("arrow"), 0) << c.dy; // not while it is held
        Release(*room, 300 + c.dx, 300 + c.dy);
        Run(*room, 0.1f);
        EXPECT_EQ(Queued("arrow"), c.fires ? 1 : 0) << c.dy;
        // A drag that does not fire leaves the arrow event pending; a drag that fires clears it,
        // and the next update does not queue it again.
        EXPECT_EQ(b->mArrowPending, !c.fires) << c.dy;
        Run(*room, 0.1f);
        EXPECT_EQ(Queued("arrow"), c.fires ? 1 : 0) << c.dy;
    }
}

TEST_F(Balances, WithoutActivationTheTurnedMagnetFiresNothing)
{
    auto room = LoadRoom(Balance());
    Press(*room, 330, 300);
    Drag(*Find<TObject>(*room, "magnet4"), 300, 400);
    Release(*room, 300, 400);
    Run(*room, 0.2f);
    EXPECT_EQ(Queued("arrow"), 0);
}

TEST_F(Balances, EffectorSignalIsEventOne)
{
    auto room = LoadRoom(Balance());
    Find<TBalanceObject>(*room, "b")->OnEffectorSignal(0);
    EXPECT_EQ(Queued("signal"), 1);
}

TEST_F(Balances, MissingPiecesContributeNothing)
{
    // Both pans start at 0.25, so a pan that the balance never sets still reads 0.25.
    const std::string pans = R"(
        <object type="slider" id="balance_left" x="0" y="100" length="100" thumb="thumb.png" val="0.25"/>
        <object type="slider" id="balance_right" x="0" y="120" length="100" thumb="thumb.png" val="0.25"/>)";
    const std::string arrow = R"(<object type="limitedarrow" id="magnet4" lbound="30" ubound="30"/>)";
    struct Case {
        std::string values, parts;
        float right, left;
    } cases[] = {
        {"10,20,30,40", pans, 0.25f, 0.25f}, // too few values
        {"", pans, 0.25f, 0.25f},
        {"10,20,30,40,0", pans, 0.25f, 0.25f}, // no maximum
        {"10,20,30,40,100", pans, 0.0f, 1.0f}, // no magnets: total 0
        {"10,20,30,40,100", pans + arrow, 0.0f, 1.0f}, // a turned magnet without a range
        {"10,20,30,40,100", R"(<object type="slider" id="balance_right" length="100" val="0.25"/>)", 0.25f, 0.0f},
    };
    for (const Case& c : cases) {
        auto room = LoadRoom(Balance(c.values, c.parts));
        auto* b = Find<TBalanceObject>(*room, "b");
        // Recompute, activation, the swings and a press on the left pan's track must queue no
        // level or arrow event in any case.
        b->Recompute(true);
        b->Activate(0, 0, 0);
        Run(*room, 0.6f);
        Press(*room, 5, 105);
        Release(*room, 5, 105);
        Run(*room, 0.6f);
        // A missing pan is skipped rather than checked.
        if (auto* right = dynamic_cast<TSliderObject*>(b->FindPart("balance_right"))) {
            EXPECT_FLOAT_EQ(right->GetValue(), c.right) << c.values << c.parts;
        }
        if (auto* left = dynamic_cast<TSliderObject*>(b->FindPart("balance_left"))) {
            EXPECT_FLOAT_EQ(left->GetValue(), c.left) << c.values << c.parts;
        }
        EXPECT_EQ(Queued("level"), 0) << c.values;
        EXPECT_EQ(Queued("arrow"), 0) << c.values;
    }
}

TEST_F(Balances, StateRoundTrips)
{
    const std::string xml = Balance();
    auto room = LoadRoom(xml);
    auto* b = Find<TBalanceObject>(*room, "b");
    b->Activate(0, 0, 0);
    // After activation the arrow event is pending, and a total of 50 reports the level; 0.1 s into
    // the half-second swing the tween toward 0.5 is not yet done, so the round trip must carry all
    // three.
    b->SetBalance(50, true);
    room->Update(0.1f);
    auto again = RoundTrip(*room, xml);
    auto* c = Find<TBalanceObject>(*again, "b");
    EXPECT_TRUE(c->mArrowPending);
    EXPECT_TRUE(c->mLevelReported);
    EXPECT_FLOAT_EQ(c->mPanTween.mTo, 0.5f);
    EXPECT_FALSE(c->mPanTween.mDone);
}
