// Sliders and springs driven through a room by press, move, drag and release.
#include <gtest/gtest.h>

#include "PieceTestSupport.h"
#include "engine/objects/SliderObject.h"

using piecetest::PieceFixture;

namespace {

// A horizontal track from x 100 to 200 at y 50; the 10 x 10 thumb's left
// edge stands at 100 + 100 x value.
std::string SliderRoom(const char* type, const char* extra = "", int length = 100)
{
    // length sets the track's span from x 100. The track picture is see-through and the thumb is
    // an opaque 10 x 10.
    return std::string(R"(<r><Objects><object type=")") + type + R"(" id="s" x="100" y="50" length=")" +
           std::to_string(length) + R"(" thumb="thumb.png" slider="track.png" )" + extra + R"(/></Objects></r>)";
}

class Sliders : public PieceFixture {};

} // namespace

TEST_F(Sliders, FactoryMakesEachKind)
{
    // The three types each map to their own kind (35, 36, 37), and all of them save their
    // position.
    for (const auto& [type, kind] : {std::pair{"slider", 35}, {"dragslider", 36}, {"springedobj", 37}}) {
        auto room = LoadRoom(SliderRoom(type));
        auto* s = Find<TSliderObject>(*room, "s");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetKind(), kind);
        EXPECT_TRUE(s->IsPositionSaved());
    }
}

TEST_F(Sliders, SliderFollowsThePointerUntilTheNextLeftPress)
{
    auto room = LoadRoom(SliderRoom("slider"));
    auto* s = Find<TSliderObject>(*room, "s");
    // The thumb keeps the 5-unit grab offset. A move to 155 puts it at 150, giving (150 - 100) /
    // 100 = 0.5.
    Press(*room, 105, 55); // grabbed 5 units right of the thumb's edge
    EXPECT_TRUE(s->IsDragging());
    Move(*room, 155, 55);
    EXPECT_FLOAT_EQ(s->GetValue(), 0.5f);
    EXPECT_FLOAT_EQ(s->mThumb.mX, 150.0f);
    // Release does not put a plain slider down. A move to 180 gives thumb 175 and value 0.75.
    Release(*room, 155, 55);
    EXPECT_TRUE(s->IsDragging());
    Move(*room, 180, 20); // off the track: only x counts
    EXPECT_FLOAT_EQ(s->GetValue(), 0.75f);
    // The next left press, anywhere, ends the drag; later moves leave 0.75.
    Press(*room, 10, 10);
    EXPECT_FALSE(s->IsDragging());
    Move(*room, 120, 55);
    EXPECT_FLOAT_EQ(s->GetValue(), 0.75f);
}

TEST_F(Sliders, ALockedSliderIsNotPickedUp)
{
    // A locked slider's OnMouseDown clears dragging even when it is set.
    auto room = LoadRoom(SliderRoom("slider", R"(locked="1")"));
    auto* s = Find<TSliderObject>(*room, "s");
    s->mDragging = true; // even a held one is put down
    TMouseEvent e = Event(105, 55);
    s->OnMouseDown(e);
    EXPECT_FALSE(s->IsDragging());
    Move(*room, 150, 55);
    EXPECT_FLOAT_EQ(s->GetValue(), 0.0f);
}

TEST_F(Sliders, OnlyTheLeftButtonPicksUp)
{
    auto room = LoadRoom(SliderRoom("slider"));
    auto* s = Find<TSliderObject>(*room, "s");
    // Button value 4 is not the left button, so nothing is picked up.
    TMouseEvent right = Event(105, 55, 4);
    s->OnMouseDown(right);
    EXPECT_FALSE(s->IsDragging());
}

TEST_F(Sliders, DragSliderIgnoresPlainMovesAndFollowsDrags)
{
    auto room = LoadRoom(SliderRoom("dragslider"));
    auto* s = Find<TSliderObject>(*room, "s");
    Press(*room, 105, 55);
    ASSERT_TRUE(s->IsDragging());
    // A plain move leaves a dragslider at 0. A drag to 125 puts the thumb at 120, for 0.2.
    Move(*room, 155, 55);
    EXPECT_FLOAT_EQ(s->GetValue(), 0.0f);
    EXPECT_TRUE(Drag(*s, 125, 55));
    EXPECT_FLOAT_EQ(s->GetValue(), 0.2f);
    // Release ends the drag, and later drags return false and move nothing.
    Release(*room, 125, 55);
    EXPECT_FALSE(s->IsDragging());
    EXPECT_FALSE(Drag(*s, 175, 55));
    EXPECT_FLOAT_EQ(s->GetValue(), 0.2f);
}

TEST_F(Sliders, DraggingPastEitherEndPinsTheValue)
{
    // Horizontal tracks clamp the thumb's x to 100 to 200. With horiz="0" the track runs down from
    // y 50 to 150 and y counts instead. Example: y 400 minus offset 5 clamps to 150, for value 1.
    struct Case {
        const char* extra;
        int x, y;
        float value, thumbX, thumbY;
    } cases[] = {
        {"", 400, 55, 1.0f, 200.0f, 50.0f},
        {"", -40, 55, 0.0f, 100.0f, 50.0f},
        {"", 205, 55, 1.0f, 200.0f, 50.0f}, // exactly at the end
        {"", 105, 55, 0.0f, 100.0f, 50.0f}, // exactly at the start
        {R"(horiz="0")", 105, 400, 1.0f, 100.0f, 150.0f},
        {R"(horiz="0")", 105, -9, 0.0f, 100.0f, 50.0f},
    };
    for (const Case& c : cases) {
        auto room = LoadRoom(SliderRoom("dragslider", c.extra));
        auto* s = Find<TSliderObject>(*room, "s");
        Press(*room, 105, 55);
        ASSERT_TRUE(s->IsDragging()) << c.extra;
        Drag(*s, 300, 300); // away first, so the pin is what moves it back
        Drag(*s, c.x, c.y);
        EXPECT_FLOAT_EQ(s->GetValue(), c.value) << c.extra << " " << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(s->mThumb.mX, c.thumbX) << c.extra;
        EXPECT_FLOAT_EQ(s->mThumb.mY, c.thumbY) << c.extra;
    }
}

TEST_F(Sliders, ATrackOfLengthZeroGivesValueZeroAtItsStart)
{
    // A zero-length track gives exactly 0 rather than a ratio.
    auto room = LoadRoom(SliderRoom("dragslider", "", 0));
    auto* s = Find<TSliderObject>(*room, "s");
    Press(*room, 105, 55);
    ASSERT_TRUE(s->IsDragging());
    Drag(*s, 105, 55);
    EXPECT_EQ(s->GetValue(), 0.0f);
}

TEST_F(Sliders, SetValueOutsideTheRangeIsIgnored)
{
    // val 0.3 places the thumb at 130. SetValue outside 0 to 1 changes nothing, Reset takes
    // def_val 0.6, and a loaded val of 2 falls back to 0.
    auto room = LoadRoom(SliderRoom("slider", R"(val="0.3" def_val="0.6")"));
    auto* s = Find<TSliderObject>(*room, "s");
    EXPECT_FLOAT_EQ(s->GetValue(), 0.3f);
    EXPECT_FLOAT_EQ(s->mThumb.mX, 130.0f);
    s->SetValue(1.5f);
    s->SetValue(-0.1f);
    EXPECT_FLOAT_EQ(s->GetValue(), 0.3f);
    EXPECT_FLOAT_EQ(s->mThumb.mX, 130.0f);
    s->Reset();
    EXPECT_FLOAT_EQ(s->GetValue(), 0.6f);
    auto bad = LoadRoom(SliderRoom("slider", R"(val="2")"));
    EXPECT_FLOAT_EQ(Find<TSliderObject>(*bad, "s")->GetValue(), 0.0f);
}

TEST_F(Sliders, SpringedObjectSpringsBackToItsDefault)
{
    // Grabbed at 125, 5 past the thumb at 120. A drag to 165 gives thumb 160 and value 0.6. On
    // release the value glides linearly back to 0.2 over time 0.1, so it reads 0.4 half way.
    auto room = LoadRoom(SliderRoom("springedobj", R"(val="0.2" def_val="0.2" time="0.1")"));
    auto* s = Find<TSpringedObject>(*room, "s");
    Press(*room, 125, 55);
    ASSERT_TRUE(s->IsDragging());
    Drag(*s, 165, 55);
    EXPECT_FLOAT_EQ(s->GetValue(), 0.6f);
    Release(*room, 165, 55);
    EXPECT_FALSE(s->IsDragging());
    room->Update(0.05f);
    EXPECT_NEAR(s->GetValue(), 0.4f, 1e-5f);
    room->Update(0.05f);
    EXPECT_FLOAT_EQ(s->GetValue(), 0.2f);
    EXPECT_FLOAT_EQ(s->mThumb.mX, 120.0f);
}

TEST_F(Sliders, SpringedObjectReleasedAtItsDefaultDoesNotMove)
{
    // Released at its default, the spring is marked done and never runs.
    auto room = LoadRoom(SliderRoom("springedobj", R"(val="0.2" def_val="0.2")"));
    auto* s = Find<TSpringedObject>(*room, "s");
    Press(*room, 125, 55);
    Release(*room, 125, 55);
    EXPECT_TRUE(s->mSpring.mDone);
    EXPECT_FALSE(s->mSpring.mRunning);
    room->Update(0.05f);
    EXPECT_FLOAT_EQ(s->GetValue(), 0.2f);
}

TEST_F(Sliders, AMouseUpWithoutADragAlsoSpringsBack)
{
    // A mouse up anywhere, without a drag, starts the spring too. A negative time is used by its
    // size: 0.2 s from 0.7 to 0.2, so it reads 0.45 at 0.1 s.
    auto room = LoadRoom(SliderRoom("springedobj", R"(val="0.7" def_val="0.2" time="-0.2")"));
    auto* s = Find<TSpringedObject>(*room, "s");
    Release(*room, 10, 10);
    EXPECT_TRUE(s->mSpring.mRunning);
    Run(*room, 0.1f);
    EXPECT_NEAR(s->GetValue(), 0.45f, 1e-5f); // |time| is the duration
    Run(*room, 0.1f);
    EXPECT_FLOAT_EQ(s->GetValue(), 0.2f);
}

TEST_F(Sliders, StateKeepsValuePositionAndSpring)
{
    // The spring is saved 0.05 s in. The reloaded room keeps the value, the thumb and the running
    // spring, and finishes at 0.2 after another 0.05 s.
    const std::string xml = SliderRoom("springedobj", R"(val="0.7" def_val="0.2" moveable="0")");
    auto room = LoadRoom(xml);
    auto* s = Find<TSpringedObject>(*room, "s");
    Release(*room, 10, 10);
    room->Update(0.05f);
    auto again = RoundTrip(*room, xml);
    auto* t = Find<TSpringedObject>(*again, "s");
    EXPECT_FLOAT_EQ(t->GetValue(), s->GetValue());
    EXPECT_FLOAT_EQ(t->mThumb.mX, s->mThumb.mX);
    EXPECT_TRUE(t->mSpring.mRunning);
    again->Update(0.05f);
    EXPECT_FLOAT_EQ(t->GetValue(), 0.2f);
}

TEST_F(Sliders, CutStateLeavesTheValue)
{
    auto room = LoadRoom(SliderRoom("slider", R"(val="0.4")"));
    auto* s = Find<TSliderObject>(*room, "s");
    TBaseBuffer saved;
    s->SaveState(saved);
    std::vector<uint8_t> bytes = saved.Bytes();
    // Dropping the last three saved bytes makes LoadState leave the value set just before it, 0.9.
    bytes.resize(bytes.size() - 3);
    TBaseBuffer in;
    for (uint8_t b : bytes)
        in.PutByte(b);
    s->SetValue(0.9f);
    s->LoadState(in);
    EXPECT_FLOAT_EQ(s->GetValue(), 0.9f);
}
