// Push buttons, click buttons and the button-sequence lock.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/objects/ButtonObjects.h"
#include "tests/engine/graphics/GraphicsTestSupport.h"
#include "tests/engine/objects/InteractionTestSupport.h"

namespace {

using objtest::Press;
using objtest::TFixtureRoom;
using objtest::TSoundRecorder;

// The fixture paints two 20 x 20 pictures, up.png in green (0xFF00FF00) and down.png in red
// (0xFFFF0000). The drawing test can then tell from one pixel's colour which sprite a button drew.
class Buttons : public gfxtest::AssetFixture {
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        std::filesystem::create_directories("assets/textures");
        WritePng("textures/up.png", 20, 20, [](int, int) { return 0xFF00FF00u; });
        WritePng("textures/down.png", 20, 20, [](int, int) { return 0xFFFF0000u; });
    }
};

// The %s slot takes extra attributes through Light(). Both pictures sit at 0,0, so the button
// covers x 0 to 19: Press(5, 5) hits it and Press(25, 5) misses. eflags="popped" names the flag
// that is counted later as "flag popped:b".
const char* const kLight = R"(<object type="light_checkbutton" id="b" eflags="popped" %s>
    <normal_image filename="up.png" x="0" y="0"/><pushed_image filename="down.png" x="0" y="0"/></object>)";

std::string Light(const std::string& attributes)
{
    std::string xml = kLight;
    // kLight holds exactly one "%s", so find never fails here; replace swaps its two characters
    // for the attributes, which may be empty.
    return xml.replace(xml.find("%s"), 2, attributes);
}

TEST_F(Buttons, LightButtonPushesAndPopsCountingOnlyThePush)
{
    // A second button, b2, of the light_checkbutton2 kind and without pictures, is loaded into the
    // same room already pushed.
    TFixtureRoom room(Light("") + R"(<object type="light_checkbutton2" id="b2" pushed="1"/>)", "textures/");
    room.LoadResources();
    auto* b = room.As<TLightCheckButtonObject>("b");
    TMouseEvent e = Press(5, 5);
    // The first press pushes b and switches the shown sprite to the pushed one; the second press
    // pops it again.
    EXPECT_TRUE(b->OnMouseDown(e));
    EXPECT_TRUE(b->mPushed);
    EXPECT_EQ(&b->Shown(), &b->mPushedSprite);
    EXPECT_TRUE(b->OnMouseDown(e));
    EXPECT_FALSE(b->mPushed);
    // Two presses raise a single "clicked:b": only the push reports a click, the pop does not.
    EXPECT_EQ(room.listener.Count("clicked:b"), 1u);
    TMouseEvent miss = Press(25, 5);
    EXPECT_FALSE(b->OnMouseDown(miss));
    // Once locked, b refuses even a press that lands on it.
    b->Lock();
    EXPECT_FALSE(b->OnMouseDown(e));
    auto* b2 = room.As<TLCBResetOnUnlockObject>("b2");
    EXPECT_TRUE(b2->mPushed);
    b2->Lock();
    b2->Unlock();
    EXPECT_FALSE(b2->mPushed) << "the second kind springs back when unlocked";
}

TEST_F(Buttons, LightButtonSpringsBackAfterItsTime)
{
    // unpushtime="2" makes a pushed button pop by itself after 2 s of updates.
    TFixtureRoom room(Light(R"(unpushtime="2")"), "textures/");
    room.LoadResources();
    auto* b = room.As<TLightCheckButtonObject>("b");
    TMouseEvent e = Press(5, 5);
    b->OnMouseDown(e);
    // Three updates of 0.5 s add up to 1.5 s, so b is still pushed and has not raised its flag;
    // the fourth update reaches 2.0 s and pops it once.
    room.Update(0.5f, 3);
    EXPECT_TRUE(b->mPushed);
    EXPECT_EQ(room.listener.Count("flag popped:b"), 0u);
    room.Update(0.5f);
    EXPECT_FALSE(b->mPushed);
    EXPECT_EQ(room.listener.Count("flag popped:b"), 1u);
}

TEST_F(Buttons, LightButtonDrawsItsShownPictureEvenWhenHidden)
{
    TFixtureRoom room(Light(""), "textures/");
    room.LoadResources();
    auto* b = room.As<TLightCheckButtonObject>("b");
    // Before any press, b draws the up picture, so the pixel at (5, 5) is green.
    b->Draw();
    EXPECT_TRUE(gfxtest::Near(Pixel(5, 5), {0, 255, 0, 255}, 2));
    TMouseEvent e = Press(5, 5);
    b->OnMouseDown(e);
    // b is now pushed and hidden; the test expects Draw to paint the red pushed picture anyway.
    b->SetVisible(false);
    // Clearing to black makes the next checks see only what the second Draw paints; (30, 5) lies
    // outside the 20-wide picture and stays black.
    Clear(0, 0, 0);
    b->Draw();
    EXPECT_TRUE(gfxtest::Near(Pixel(5, 5), {255, 0, 0, 255}, 2));
    EXPECT_TRUE(gfxtest::Near(Pixel(30, 5), {0, 0, 0, 255}, 2));
}

TEST_F(Buttons, ClickButtonIsPressedWhileHeld)
{
    // All three buttons share the same 20 x 20 square. That does no harm, because each one is
    // pressed directly rather than through the room. They differ only in how many img children
    // they have: two, one and none.
    TFixtureRoom room(R"(<object type="click_button" id="two" x="0" y="0" w="20" h="20" cob="1">
            <img filename="up.png"/><img filename="down.png"/></object>
        <object type="click_button" id="one" x="0" y="0" w="20" h="20" cob="1"><img filename="up.png"/></object>
        <object type="click_button" id="none" x="0" y="0" w="20" h="20" cob="1"/>)",
        "textures/");
    room.LoadResources();
    auto* two = room.As<TClickButtonObject>("two");
    TMouseEvent e = Press(5, 5);
    EXPECT_TRUE(two->OnMouseDown(e));
    EXPECT_EQ(&two->Shown(), &two->mPushedSprite);
    // On release, a two-picture button returns to its normal sprite.
    two->OnMouseUp(e);
    EXPECT_EQ(&two->Shown(), &two->mNormalSprite);
    // Mend: with one picture the normal one shows while pressed; with none, nothing.
    auto* one = room.As<TClickButtonObject>("one");
    EXPECT_TRUE(one->OnMouseDown(e));
    EXPECT_TRUE(one->mPressed);
    EXPECT_EQ(&one->Shown(), &one->mNormalSprite);
    EXPECT_TRUE(one->Shown().GetTexture());
    // With a single picture, the normal sprite has a texture and is drawn while pressed; with no
    // picture, Draw runs on a sprite without a texture.
    one->Draw();
    auto* none = room.As<TClickButtonObject>("none");
    EXPECT_TRUE(none->OnMouseDown(e));
    EXPECT_FALSE(none->Shown().GetTexture());
    none->Draw();
}

// Three buttons a, b and c at x 0, 100 and 200 in a lock.
std::string Lock(const char* attributes)
{
    // The lock's right sequence is a, b, c. A wrong full entry plays "buzz", and the right one
    // raises the "open" flag. The test below expects "retry" to be raised again when the click
    // count returns to 0.
    return std::string(R"(<object type="button_seq_control" id="lock" right_seq="a,b,c" eflags="open"
            flags="retry;x;y" wrongsound="buzz" )") + attributes + R"(>
        <object id="a" x="0" y="0" w="10" h="10" cob="1"/><object id="b" x="100" y="0" w="10" h="10" cob="1"/>
        <object id="c" x="200" y="0" w="10" h="10" cob="1"/></object>)";
}

// Each press lands at (x + 5, 5), the middle of the 10 x 10 button at x. It goes to the lock,
// which passes it on to its children.
void PressAt(TObject* lock, std::initializer_list<int> xs)
{
    for (int x : xs) {
        TMouseEvent e = Press(x + 5, 5);
        lock->OnMouseDown(e);
    }
}

TEST(SequenceLock, RightOrderOpens)
{
    TSoundRecorder sounds;
    TFixtureRoom room(Lock(""));
    auto* lock = room.As<TButtonSequenceControlObject>("lock");
    // a, b and c in order are all recorded, and the lock opens once without playing any sound.
    PressAt(lock, {0, 100, 200});
    EXPECT_EQ(lock->mEntered, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(room.listener.Count("flag open:lock"), 1u);
    EXPECT_TRUE(sounds.log.empty());
}

TEST(SequenceLock, WrongOrderWaitsThenPopsAllUpAndClicks)
{
    TSoundRecorder sounds;
    TFixtureRoom room(Lock(R"(unlock_time="2")"));
    auto* lock = room.As<TButtonSequenceControlObject>("lock");
    // b then a is already wrong, but nothing sounds until three entries are in.
    PressAt(lock, {100, 0});
    EXPECT_EQ(sounds.log.size(), 0u);
    PressAt(lock, {100});
    EXPECT_EQ(lock->mEntered.size(), 2u) << "a pressed (locked) button is not recorded again";
    // The third entry, c, completes a wrong sequence: the lock stays shut and buzzes once.
    PressAt(lock, {200});
    EXPECT_EQ(room.listener.Count("flag open:lock"), 0u);
    EXPECT_EQ(sounds.log, (std::vector<std::string>{"play buzz"}));
    // The retry count is taken as a base first, since the flag may already have been raised during
    // the presses above.
    const size_t retries = room.listener.Count("flag retry:lock");
    // unlock_time="2": at 1.5 s the pressed buttons are still locked; the update reaching 2.0 s
    // unlocks all three and clears the entry and the click count.
    room.Update(0.5f, 3);
    EXPECT_TRUE(room.Find("a")->IsLocked());
    room.Update(0.5f);
    for (const char* name : {"a", "b", "c"})
        EXPECT_FALSE(room.Find(name)->IsLocked()) << name;
    EXPECT_TRUE(lock->mEntered.empty());
    EXPECT_EQ(lock->mClickCount, 0);
    EXPECT_EQ(room.listener.Count("flag retry:lock"), retries + 1) << "the click reactions of click 0";
    PressAt(lock, {0, 100, 200});
    EXPECT_EQ(room.listener.Count("flag open:lock"), 1u);
}

TEST(SequenceLock, LockedOrHiddenLockTakesNothingAndUnlockStartsOver)
{
    TFixtureRoom room(Lock(""));
    auto* lock = room.As<TButtonSequenceControlObject>("lock");
    // Pressing a records it and locks it as a pressed button; unlocking the lock later must clear
    // that entry and free a.
    PressAt(lock, {0});
    lock->Lock();
    TMouseEvent e = Press(105, 5);
    EXPECT_FALSE(lock->OnMouseDown(e));
    lock->Unlock();
    EXPECT_TRUE(lock->mEntered.empty());
    EXPECT_FALSE(room.Find("a")->IsLocked());
    lock->SetVisible(false);
    // A hidden lock takes no presses either, even when it is unlocked.
    EXPECT_FALSE(lock->OnMouseDown(e));
}

} // namespace
