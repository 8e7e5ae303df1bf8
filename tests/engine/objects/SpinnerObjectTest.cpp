// Spinners, the spinner sequence and the spinner echo in fixture rooms.
#include <gtest/gtest.h>

#include "PieceTestSupport.h"
#include "engine/objects/SpinnerObject.h"
#include "engine/spaces/Pocket.h"

using piecetest::PieceFixture;

namespace {

// A spinner of three 10 x 10 pictures at (20, 20) rolling 10 units per click.
const char* const kThree = R"(<img filename="red.png" x="20" y="20"/><img filename="green.png" x="20" y="20"/>
                              <img filename="blue.png" x="20" y="20"/>)";

// Every spinner built here rolls by a dy of 10, and the attributes string is spliced in unchanged,
// so it must be empty or well-formed attributes. An empty images string gives a spinner with no
// pictures.
std::string Spinner(const std::string& id, const std::string& attributes, const std::string& images = kThree)
{
    return R"(<object type="spinner" id=")" + id + R"(" dy="10" )" + attributes + ">" + images + "</object>";
}

// The pockets element is always written, empty by default.
std::string Room(const std::string& objects, const std::string& pockets = "")
{
    return "<r><Objects>" + objects + "</Objects><pockets>" + pockets + "</pockets></r>";
}

// Adds nothing to PieceFixture; its LoadRoom, Find, Press, Run and Queued helpers drive every test
// below.
class Spinners : public PieceFixture {};

} // namespace

TEST_F(Spinners, FactoryMakesEachKind)
{
    auto room = LoadRoom(Room(Spinner("a", "") + R"(<object type="spinner_seq" id="q"/>)" +
                              R"(<object type="spinner_echo" id="e"/>)"));
    // Each type name must give its own fixed kind number: 72, 73 and 74. The sequence and echo
    // load with no children and no attributes.
    EXPECT_EQ(Find<TObject>(*room, "a")->GetKind(), 72);
    EXPECT_EQ(Find<TObject>(*room, "q")->GetKind(), 73);
    EXPECT_EQ(Find<TObject>(*room, "e")->GetKind(), 74);
}

TEST_F(Spinners, ClicksRollThePicturesBackwards)
{
    auto room = LoadRoom(Room(Spinner("a", R"(cur="0" time="0.2")")));
    auto* a = Find<TSpinnerObject>(*room, "a");
    EXPECT_EQ(a->ShownIndex(), 0);
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        // Press reports the click as taken and must start a roll at once.
        EXPECT_TRUE(Press(*room, 25, 25)) << i;
        EXPECT_TRUE(a->IsRolling());
        // 0.25 seconds outlasts the 0.2 second roll, so each loop ends with the spinner at rest.
        Run(*room, 0.25f);
        EXPECT_FALSE(a->IsRolling());
        shown.push_back(a->ShownIndex());
    }
    // Each click steps the index down by one and wraps: 0 goes to 2, then 1, then 0, then back to
    // 2.
    EXPECT_EQ(shown, (std::vector<int>{2, 1, 0, 2}));
    // Only the shown picture stays visible, back in the window.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(a->mImages[i].mSprite.mVisible, i == 2) << i;
    // The window's top is the y of 20 given in kThree, so the finished slide leaves the picture
    // exactly there.
    EXPECT_FLOAT_EQ(a->mImages[2].mSprite.mY, 20.0f);
}

TEST_F(Spinners, BothPicturesSlideDownDuringARoll)
{
    // No cur is given, so the spinner starts at 0 and the press rolls it to 2.
    auto room = LoadRoom(Room(Spinner("a", R"(time="0.2")")));
    auto* a = Find<TSpinnerObject>(*room, "a");
    Press(*room, 25, 25);
    // One dy of 10 above y 20 gives 10.
    EXPECT_FLOAT_EQ(a->mImages[2].mSprite.mY, 10.0f); // placed above the window
    room->Update(0.1f);
    // Halfway through the 0.2 second roll, both pictures have moved half a dy: the incoming one
    // from 10 to 15 and the outgoing one from 20 to 25.
    EXPECT_FLOAT_EQ(a->mImages[2].mSprite.mY, 15.0f);
    EXPECT_FLOAT_EQ(a->mImages[0].mSprite.mY, 25.0f);
    // A press during the roll is taken and changes nothing.
    EXPECT_TRUE(Press(*room, 25, 22));
    // Current and previous still hold the first roll's 2 and 0, so the second press neither
    // restarted nor stacked a roll.
    EXPECT_EQ(a->mCurrent, 2);
    EXPECT_EQ(a->mPrevious, 0);
}

TEST_F(Spinners, SpinnerWithoutPicturesNeverRolls)
{
    // An empty images string leaves no pictures; with cob, w and h set, the press at (5, 5) is
    // still reported as taken.
    auto room = LoadRoom(Room(Spinner("a", R"(cob="1" w="20" h="20")", "")));
    auto* a = Find<TSpinnerObject>(*room, "a");
    EXPECT_TRUE(Press(*room, 5, 5));
    // A direct Roll is just as inert. ShownIndex reports -1 when there is no picture, and Draw
    // must cope with that.
    a->Roll();
    room->Update(0.3f);
    EXPECT_FALSE(a->IsRolling());
    EXPECT_EQ(a->ShownIndex(), -1);
    room->Draw();
}

TEST_F(Spinners, SinglePictureStaysShownAfterItsRoll)
{
    // With one picture, stepping down from index 0 wraps back to 0.
    auto room = LoadRoom(Room(Spinner("a", "", R"(<img filename="red.png" x="20" y="20"/>)")));
    auto* a = Find<TSpinnerObject>(*room, "a");
    Press(*room, 25, 25);
    // The default roll is still running at 0.1 seconds and done by 0.25 in the sequence test, so
    // 0.3 ends it.
    Run(*room, 0.3f);
    EXPECT_EQ(a->ShownIndex(), 0);
    EXPECT_TRUE(a->mImages[0].mSprite.mVisible);
}

TEST_F(Spinners, ClipRectangleCutsThePicture)
{
    // Read as x, y, w, h, the clip is 10 wide and 5 high from (20, 20), so only rows 20 to 24 of
    // the 10-pixel picture may show.
    auto room = LoadRoom(Room(Spinner("a", R"(rect="20,20,10,5")")));
    Clear(0, 0, 0);
    room->Draw();
    // Row 22 is inside the clip, so the shown picture is drawn there. Row 27 is inside the picture
    // but below the clip's bottom at 25.
    EXPECT_TRUE(gfxtest::Near(Pixel(25, 22), {255, 0, 0, 255}, 8));
    EXPECT_TRUE(gfxtest::Near(Pixel(25, 27), {0, 0, 0, 255}, 8));
    EXPECT_TRUE(gfxtest::Near(Pixel(40, 40), {0, 0, 0, 255}, 8)); // unclipped again afterwards
}

namespace {

// Spinner "a" (three pictures, correct 2) and "b" (two, correct 0).
std::string Sequence(const std::string& a, const std::string& b, const std::string& correct = "2,0")
{
    // The correct list is compared with the nested spinners in order. b sits at x 40, so presses
    // at (45, 25) reach it and not a.
    return Room(R"(<object type="spinner_seq" id="q" correct=")" + correct + R"(" eflags="solved.100">)" +
                Spinner("a", a) +
                Spinner("b", b, R"(<img filename="red.png" x="40" y="20"/><img filename="green.png" x="40" y="20"/>)") +
                "</object>");
}

} // namespace

TEST_F(Spinners, SequenceFiresWhenTheLastRollEndsThenLocks)
{
    auto room = LoadRoom(Sequence(R"(cur="0")", R"(cur="0")"));
    auto* q = Find<TSpinnerSequenceObject>(*room, "q");
    // Both spinners are nested children of the sequence, gathered in document order.
    ASSERT_EQ(q->mSpinners.size(), 2u);
    // a shows 0 against a wanted 2, so nothing fires yet.
    room->Update(0.05f);
    EXPECT_EQ(Queued("solved"), 0);
    Press(*room, 25, 25); // 0 -> 2
    room->Update(0.1f);
    EXPECT_EQ(Queued("solved"), 0); // still rolling onto it
    // 0.1 plus 0.15 seconds outlasts the default roll, so a now rests on 2 and b on 0.
    Run(*room, 0.15f);
    EXPECT_EQ(Queued("solved"), 1);
    EXPECT_TRUE(q->IsLocked());
    // Solving locks the sequence and every spinner in it.
    EXPECT_TRUE(q->mSpinners[0]->IsLocked());
    EXPECT_TRUE(q->mSpinners[1]->IsLocked());
    // Locked pieces take no press; a changed spinner fires nothing more.
    Press(*room, 25, 25);
    EXPECT_FALSE(q->mSpinners[0]->IsRolling());
    // Three direct Roll calls in all would step a from 2 through 1 and 0 back to 2, the correct
    // order once more, yet the count must stay at one.
    q->mSpinners[0]->Roll();
    Run(*room, 0.5f);
    q->mSpinners[0]->Roll();
    q->mSpinners[0]->Roll();
    Run(*room, 0.5f);
    EXPECT_EQ(Queued("solved"), 1);
}

TEST_F(Spinners, SpinnerRollingAwayStillCountsUntilItsRollEnds)
{
    // a starts correct on 2 with a slow 0.4 second roll; b starts wrong on 1 with a 0.1 second
    // roll.
    auto room = LoadRoom(Sequence(R"(cur="2" time="0.4")", R"(cur="1" time="0.1")"));
    room->Update(0.05f);
    EXPECT_EQ(Queued("solved"), 0);
    Press(*room, 25, 25); // a rolls away from 2
    Press(*room, 45, 25); // b rolls onto 0
    // After 0.15 seconds, b has finished on 0 while a is still leaving 2. a counts as 2 until its
    // roll ends, so the sequence matches and fires.
    room->Update(0.15f);
    EXPECT_TRUE(Find<TSpinnerObject>(*room, "a")->IsRolling());
    EXPECT_EQ(Queued("solved"), 1);
}

TEST_F(Spinners, SequenceTableOfStarts)
{
    // Each case loads a fresh room and runs two updates. fired is the expected count of solved
    // commands, and the sequence must be locked exactly when it fired. No spinners with no list
    // match; a shorter list, an empty list, or b on 1 do not.
    struct Case {
        std::string xml;
        int fired;
    } cases[] = {
        {Room(R"(<object type="spinner_seq" id="q" eflags="solved.100"/>)"), 1}, // no spinners
        {Sequence(R"(cur="2")", R"(cur="0")"), 1},
        {Sequence(R"(cur="2")", R"(cur="0")", "2"), 0}, // a short list is a mismatch
        {Sequence(R"(cur="2")", R"(cur="0")", ""), 0},
        {Sequence(R"(cur="2")", R"(cur="1")"), 0},
    };
    for (const Case& c : cases) {
        // Empties the command queue left by the previous case, so Queued counts this room only.
        ClearGameCommands();
        auto room = LoadRoom(c.xml);
        room->Update(0.05f);
        room->Update(0.05f);
        EXPECT_EQ(Queued("solved"), c.fired) << c.xml;
        EXPECT_EQ(Find<TObject>(*room, "q")->IsLocked(), c.fired == 1) << c.xml;
    }
}

TEST_F(Spinners, EchoShowsItsPictureForTheSpinnersAndResolvesOnce)
{
    // The objname has spaces around its pocket and object names, which lookup must ignore. Both
    // echo pictures sit at (0, 0).
    const std::string echo = R"(<object type="spinner_echo" id="e" objname=" desk . c ">
        <img filename="red.png" x="0" y="0"/><img filename="green.png" x="0" y="0"/></object>)";
    // Room spinner a shows 1 and the desk's c shows 0. The echo follows c, so its picture 0, red,
    // appears at (5, 5).
    auto room = LoadRoom(Room(Spinner("a", R"(cur="1")") + echo,
                              R"(<pocket name="desk" folder="t/">)" + Spinner("c", R"(cur="0")") + "</pocket>"));
    auto* e = Find<TSpinnerEchoObject>(*room, "e");
    TPocket* desk = room->FindPocket("desk");
    ASSERT_NE(desk, nullptr);
    auto* c = dynamic_cast<TSpinnerObject*>(desk->FindObject("c"));
    ASSERT_NE(c, nullptr);
    // The path resolves to the pocket's spinner, not the room's a.
    EXPECT_EQ(e->mSpinner, c);
    Clear(0, 0, 0);
    room->Draw();
    EXPECT_TRUE(gfxtest::Near(Pixel(5, 5), {255, 0, 0, 255}, 8));

    // The spinner shows picture 2, which the echo does not have: nothing.
    c->Roll();
    c->Update(0.3f); // a closed pocket's objects are not updated by the room
    Clear(0, 0, 0);
    room->Draw();
    // c rolled from 0 to 2, and the echo has only pictures 0 and 1, so (5, 5) stays black.
    EXPECT_TRUE(gfxtest::Near(Pixel(5, 5), {0, 0, 0, 255}, 8));

    // Later shows keep the first answer.
    e->mSpinnerPath = "a";
    // Show runs again after the path changes to the room's a, but the resolved spinner stays c.
    room->Show();
    EXPECT_EQ(e->mSpinner, c);
}

TEST_F(Spinners, EchoWithoutItsSpinnerDrawsNothing)
{
    // These must all resolve to nothing, even though a spinner named a exists in the room: an
    // empty path, an unknown name, a pocket lacking the object, a missing pocket, and bare dots.
    for (const char* path : {"", "nowhere", "desk.nothing", "nodesk.a", "..."}) {
        auto room = LoadRoom(Room(Spinner("a", "") + R"(<object type="spinner_echo" id="e" objname=")" + path +
                                  R"("><img filename="red.png"/></object>)"));
        EXPECT_EQ(Find<TSpinnerEchoObject>(*room, "e")->mSpinner, nullptr) << path;
        Clear(0, 0, 0);
        room->Draw();
        EXPECT_TRUE(gfxtest::Near(Pixel(5, 5), {0, 0, 0, 255}, 8)) << path;
    }
}

TEST_F(Spinners, StateKeepsTheCurrentPicture)
{
    const std::string xml = Room(Spinner("a", ""));
    auto room = LoadRoom(xml);
    Press(*room, 25, 25);
    Run(*room, 0.3f);
    Press(*room, 25, 25);
    // Two clicks from the default 0 give 2 and then 1.
    Run(*room, 0.3f);
    auto again = RoundTrip(*room, xml);
    auto* a = Find<TSpinnerObject>(*again, "a");
    EXPECT_EQ(a->ShownIndex(), 1);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(a->mImages[i].mSprite.mVisible, i == 1) << i;
}

TEST_F(Spinners, RestoredIndexOutsideThePicturesSelectsNothing)
{
    auto room = LoadRoom(Room(Spinner("a", "")));
    auto* a = Find<TSpinnerObject>(*room, "a");
    for (int index : {3, -2, 1 << 30}) {
        // Each round starts from a valid, visible picture 0, so the load must actively clear it.
        a->mCurrent = 0;
        a->mImages[0].mSprite.mVisible = true;
        TBaseBuffer saved;
        a->SaveState(saved);
        std::vector<uint8_t> bytes = saved.Bytes();
        for (int i = 0; i < 4; ++i)
            bytes[bytes.size() - 4 + size_t(i)] = uint8_t(uint32_t(index) >> (8 * i));
        TBaseBuffer in;
        for (uint8_t b : bytes)
            in.PutByte(b);
        a->LoadState(in);
        // 3 is one past the last picture, -2 is negative and 1 << 30 is far out. Each must give -1
        // and hide all pictures.
        EXPECT_EQ(a->ShownIndex(), -1) << index;
        for (const auto& image : a->mImages)
            EXPECT_FALSE(image.mSprite.mVisible) << index;
        room->Draw();
        a->Roll(); // nothing to roll from
        EXPECT_FALSE(a->IsRolling());
    }
}
