// The space's positional saved state and the deferred game commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Buffer.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/scene/GameSpaceCommands.h"
#include "SpaceTestSupport.h"

using namespace spacetest;

namespace {


// Saves into a fresh buffer and then reads it back byte by byte from its start, so the vector
// holds exactly what SaveState wrote.
std::vector<uint8_t> RawBytes(TGameSpace& space)
{
    TBufferBin buffer;
    space.SaveState(buffer);
    std::vector<uint8_t> bytes;
    while (!buffer.AtEnd())
        bytes.push_back(buffer.ReadByte());
    return bytes;
}

// Two objects name the effector w, one of them inside a transparent container, so loading clones
// w, and together with idle the space holds three effectors; the particle object covers a third
// object kind.
const char* const kFixtureRoom = R"(<Room><Common name="study"/><Objects>
    <object id="desk" effector="w" moveable="1"/>
    <object type="transp" id="box"><object id="lid" effector="w"/><object id="key"/></object>
    <object type="particle" id="dust"/>
</Objects>
<effector name="w" loop="1"><key id="x" time="0" value="0"/><key id="x" time="2" value="40"/></effector>
<effector name="idle" play="0"/>
</Room>)";

} // namespace

TEST(GameSpaceState, EmptySpaceLayoutAndPlayTimeInMilliseconds)
{
    TGameSpace space;
    space.mName = "r";
    space.mPlayTime = 12.3456f;
    const std::vector<uint8_t> bytes = RawBytes(space);
    // An empty space still writes both tweens, so the size depends only on the name length.
    ASSERT_EQ(bytes.size(), 3u + 2u + 2u + 4u + 2u * 24u) << "name, two flags, text, time, two tweens";
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 11),
              (std::vector<uint8_t>{1, 0, 'r', 0, 0, 0, 0, 0x39, 0x30, 0x00, 0x00}));

    TBufferBin buffer;
    space.SaveState(buffer);
    TGameSpace back;
    back.LoadState(buffer);
    // 12.3456 comes back as 12.345, so the saved play time keeps only whole milliseconds.
    EXPECT_FLOAT_EQ(back.mPlayTime, 12.345f);
    EXPECT_EQ(back.mName, "r");
    // Loading consumes exactly what saving wrote, with no bytes left over.
    EXPECT_TRUE(buffer.AtEnd());
}

TEST(GameSpaceState, FullNameIsCachedAtTheFirstSave)
{
    TGameSpace outer, inner;
    outer.mSpaceName = "house";
    inner.mName = "drawer";
    inner.mParentSpace = &outer;
    // The first save caches the parent's space name and the own name, joined by a dot.
    RawBytes(inner);
    EXPECT_EQ(inner.mFullNameCache, "house.drawer");
    // Renaming the parent after that does not reach the cache, which still holds the first name.
    outer.mSpaceName = "barn";
    RawBytes(inner);
    EXPECT_EQ(inner.mFullNameCache, "house.drawer");
}

TEST(GameSpaceState, LoadingSetsThePositionFromIdleTweens)
{
    TGameSpace source;
    source.mTweenX.SetValue(30.0f);
    source.mTweenY.SetValue(-12.0f);
    TBufferBin buffer;
    source.SaveState(buffer);
    TGameSpace target;
    // The position set here is overwritten by the loaded tween values, and the tween comes back
    // finished.
    target.SetPosition(5.0f, 5.0f);
    target.LoadState(buffer);
    EXPECT_FLOAT_EQ(target.GetX(), 30.0f);
    EXPECT_FLOAT_EQ(target.GetY(), -12.0f);
    EXPECT_TRUE(target.mTweenX.mDone);
}

TEST(GameSpaceState, FixtureRoundTripsByteForByte)
{
    // The global factory must exist before LoadSpace so that typed objects are built. It is
    // deleted and nulled afterwards because the loading fixture asserts that it is null on entry.
    ObjectFactory = new TObjectFactory();
    auto space = LoadSpace(kFixtureRoom);
    ASSERT_EQ(space->GetEffectorCount(), 3u);
    space->mPlayTime = 7.5f;
    space->mHintUsed = true;
    space->mSavedText = "note";
    // Seven updates of 0.13 move the looping effector to the middle of its run, and the started
    // tween is left part-way through, so the bytes carry state that is not at its defaults.
    for (int i = 0; i < 7; ++i)
        space->Update(0.13f);
    space->mTweenY.Start(0.0f, 10.0f, 1.0f, true);
    space->mTweenY.Update(0.25f);
    const std::vector<uint8_t> first = RawBytes(*space);

    auto copy = LoadSpace(kFixtureRoom);
    TBufferBin buffer;
    space->SaveState(buffer);
    copy->LoadState(buffer);
    EXPECT_TRUE(buffer.AtEnd());
    EXPECT_EQ(copy->mSavedText, "note");
    EXPECT_TRUE(copy->mHintUsed);
    // Saving the loaded copy must reproduce the first save exactly, so anything that SaveState
    // writes and LoadState skips would show up as a byte difference.
    EXPECT_EQ(RawBytes(*copy), first);
    delete ObjectFactory;
    ObjectFactory = nullptr;
}

// ---- deferred game commands ----

namespace {

class Commands : public ::testing::Test {
protected:
    // ClearGameCommands empties both the queue and the suppressed names, as the last test checks.
    void TearDown() override { ClearGameCommands(); }
};

class Recorder : public TGameCommandHandler {
public:
    void Execute(std::string name, TGameCommand) override { mNames.push_back(name); }
    std::vector<std::string> mNames;
};

} // namespace

TEST_F(Commands, DuplicatesForceAndDelayZero)
{
    // Without force, a name that is already queued is not queued again; with force, the same name
    // is added a second time.
    PostGameCommand(TGameCommand("findtool", 500, ""), false);
    PostGameCommand(TGameCommand("findtool", 500, ""), false);
    EXPECT_EQ(GameCommandQueue.size(), 1u);
    PostGameCommand(TGameCommand("findtool", 500, ""), true);
    EXPECT_EQ(GameCommandQueue.size(), 2u);

    PostGameCommand(TGameCommand("closepocket", 0, ""), false);
    EXPECT_EQ(GameCommandQueue.size(), 2u) << "delay 0 without a handler is dropped";
    // A negative delay counts as non-zero, so it queues; the command keeps its param and gets id
    // -1.
    PostGameCommand(TGameCommand("late", -5, "p"), false);
    ASSERT_EQ(GameCommandQueue.size(), 3u) << "any non-zero delay queues";
    EXPECT_EQ(GameCommandQueue.back().mParams[0], "p");
    EXPECT_EQ(GameCommandQueue.back().mId, -1);

    GameCommandQueue.clear();
    PostGameCommand(TGameCommand("closepocket", 100, ""), false);
    // The queued-name lookup is an exact, case-sensitive match on the whole name, so "close" and
    // "ClosePocket" are not found.
    EXPECT_TRUE(IsGameCommandQueued("closepocket"));
    EXPECT_FALSE(IsGameCommandQueued("close"));
    EXPECT_FALSE(IsGameCommandQueued("ClosePocket"));
}

TEST_F(Commands, HandlerSuppressedNamesAndQueuedNames)
{
    Recorder recorder;
    GameCommandHandler = &recorder;
    // Delay-zero commands go straight to the handler. The delayed wait is queued, so the unforced
    // wait 0 is dropped while the forced one runs, and the suppressed hideinterf never reaches the
    // handler.
    PostGameCommand(TGameCommand("goback", 0, ""), false);
    PostGameCommand(TGameCommand("wait", 100, ""), false);
    PostGameCommand(TGameCommand("wait", 0, ""), false); // already queued
    PostGameCommand(TGameCommand("wait", 0, ""), true);
    SuppressedCommandNames.push_back("hideinterf");
    PostGameCommand(TGameCommand("hideinterf", 0, ""), false);
    // A flag entry with delay 0 builds a command that runs at once, like any other.
    PostGameCommand(TGameCommand(TFlagEntry{"showinterf", 0, "x"}), false);
    EXPECT_EQ(recorder.mNames, (std::vector<std::string>{"goback", "wait", "showinterf"}));
    GameCommandHandler = nullptr;
    ClearGameCommands();
    EXPECT_TRUE(GameCommandQueue.empty());
    EXPECT_TRUE(SuppressedCommandNames.empty());
}
