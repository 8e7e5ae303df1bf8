// Collection items and notes, without a host's list and with a test list.
#include <gtest/gtest.h>

#include "engine/core/MessageManager.h"
#include "engine/core/StringUtils.h"
#include "engine/core/UserInfo.h"
#include "engine/objects/CollectionObjects.h"
#include "engine/ui/SimpleTextImage.h"
#include "tests/engine/objects/InteractionTestSupport.h"

namespace {

using objtest::Press;
using objtest::TFixtureRoom;
using objtest::TSoundRecorder;
using objtest::TTestTool;

// The item's rectangle spans x 10..40 and y 20..60, so a press at 15,25 hits it; the note ids
// "beach", "forest", "shell" and "pearl" match the names TestList gives its collections and
// entries.
const char* const kObjects = R"(<object type="collection_item" id="ci" iid="shell" name="shell.png" x="10" y="20"
        w="30" h="40" cob="1"/>
    <object type="note_collection" id="beach"/>
    <object type="note_collection" id="forest"/>
    <object type="note_collection_item" id="shell" text_alpha_time="0.2" tx="5" ty="6"/>
    <object type="note_collection_item" id="pearl"/>)";

// A host's list: "beach" with a shell worth 5 and a pearl worth 7, "forest"
// with a cone, nothing collected yet.
struct TestList {
    // Installs itself as the global CollectionList; the collections hold pointers to this object's
    // own entries, so it must stay where it was built.
    TestList()
    {
        shell = {"shell", "col/shell", 5, false};
        pearl = {"pearl", "col/pearl", 7, false};
        cone = {"cone", "col/cone", 2, false};
        beach = {"beach", {&shell, &pearl}, "col/beach"};
        forest = {"forest", {&cone}, "col/forest"};
        list.mCollections = {&beach, &forest};
        CollectionList = &list;
    }
    // Putting back null keeps later tests, such as InertWithoutAList, starting without a list.
    ~TestList() { CollectionList = nullptr; }
    TCollectionEntry shell, pearl, cone;
    TCollection beach, forest;
    TCollectionList list;
};

// Logs each call as one string so a test can compare the whole sequence; the unnamed float
// argument is not recorded.
class RecordingHost : public TCollectionEffectHost {
public:
    void StartCollectionEffect(int x, int y, const std::string& image, float, const std::string& message, int points,
        const std::string& id) override
    {
        log.push_back("start " + std::to_string(x) + "," + std::to_string(y) + " " + image + " " + message + " " +
            std::to_string(points) + " " + id);
    }
    void FinishCollection(const std::string& id) override { log.push_back("finish " + id); }
    std::vector<std::string> log;
};

TEST(Collections, InertWithoutAList)
{
    ASSERT_EQ(CollectionList, nullptr);
    TSoundRecorder sounds;
    TFixtureRoom room(kObjects);
    TMouseEvent e = Press(15, 25);
    // With no list installed a press is not handled, the item stays visible and no sound plays.
    EXPECT_FALSE(room.Find("ci")->OnMouseDown(e));
    EXPECT_TRUE(room.Find("ci")->IsVisible());
    EXPECT_TRUE(sounds.log.empty());
    auto* note = room.As<TNoteCollectionObject>("beach");
    // A note without a list has alpha factor 0, so any SetAlpha leaves it at 0.
    EXPECT_EQ(note->mAlphaFactor, 0.0f);
    note->SetAlpha(1.0f);
    EXPECT_EQ(note->mAlpha, 0.0f) << "fully transparent";
    auto* item = room.As<TNoteCollectionItemObject>("shell");
    EXPECT_EQ(item->mEntry, nullptr);
    EXPECT_TRUE(item->mLabel->GetText().empty());
    // The item finds no entry, its label stays empty and hovering starts no fade.
    item->OnMouseEnter(0, 0);
    EXPECT_FALSE(item->mTextFade.mRunning);
}

TEST(Collections, ItemCollectsOnAPlainClickOnly)
{
    TestList list;
    RecordingHost host;
    CollectionEffectHost = &host;
    TSoundRecorder sounds;
    TFixtureRoom room(kObjects);
    TObject* ci = room.Find("ci");
    TTestTool tool("net");
    // A press carrying a tool is refused and collects nothing; only a bare press collects.
    TMouseEvent withTool = Press(15, 25, &tool);
    EXPECT_FALSE(ci->OnMouseDown(withTool));
    EXPECT_FALSE(list.shell.mCollected) << "a tool collects nothing";
    // The counter lives in a process-wide singleton, so the test reads it first and takes the 5
    // points back at the end.
    const int32_t before = TUserInfo::Instance()->Counter();
    TMouseEvent e = Press(15, 25);
    EXPECT_TRUE(ci->OnMouseDown(e));
    EXPECT_TRUE(list.shell.mCollected);
    EXPECT_EQ(TUserInfo::Instance()->Counter(), before + 5);
    EXPECT_EQ(sounds.Count("play collection_item_catch"), 1u);
    EXPECT_FALSE(ci->IsVisible());
    // 25,40 is the centre of the 10,20 30 x 40 rectangle; the image gets "textures/" in front, the
    // message is "CollectionEffectDone" plus the id, and 5 is the shell's worth.
    EXPECT_EQ(host.log, (std::vector<std::string>{"start 25,40 textures/shell.png CollectionEffectDoneshell 5 shell"}));
    // Posting that message and flushing the queue is what leads to FinishCollection on the host.
    TMyMessageManager::Instance()->Post("CollectionEffectDoneshell");
    TMyMessageManager::Instance()->Flush();
    EXPECT_EQ(host.log.back(), "finish shell");
    TUserInfo::Instance()->AddToCounter(-5);
    // Clears the global host so later tests do not reach this stack object.
    CollectionEffectHost = nullptr;
}

TEST(Collections, NotesDimUncollectedEntries)
{
    TestList list;
    // Only the pearl is collected: beach then has one of its two entries, forest none of its one.
    list.pearl.mCollected = true;
    TFixtureRoom room(kObjects);
    auto* beach = room.As<TNoteCollectionObject>("beach");
    auto* forest = room.As<TNoteCollectionObject>("forest");
    EXPECT_EQ(beach->mImageName, "col/beach");
    EXPECT_EQ(beach->mAlphaFactor, 1.0f);
    // forest, with nothing collected, is dimmed to 0.3 while beach keeps 1.
    EXPECT_FLOAT_EQ(forest->mAlphaFactor, 0.3f);
    forest->SetAlpha(1.0f);
    EXPECT_FLOAT_EQ(forest->mAlpha, 0.3f);
    forest->SetAlpha(4.0f);
    // The requested 4 does not raise the alpha above the 0.3 reached before.
    EXPECT_FLOAT_EQ(forest->mAlpha, 0.3f) << "4 x 0.3 lies outside 0 ... 1";
    auto* shell = room.As<TNoteCollectionItemObject>("shell");
    EXPECT_FLOAT_EQ(shell->mAlphaFactor, 0.3f);
    // The label starts with the entry's points, 5, then a space.
    EXPECT_EQ(ToUtf8(shell->mLabel->GetText()).rfind("5 ", 0), 0u);
    EXPECT_TRUE(shell->mCheckOnlyBounds);
    shell->OnMouseEnter(0, 0);
    room.Update(0.1f);
    // Hovering an uncollected entry still leaves its label at alpha 0 after 0.1 s.
    EXPECT_EQ(shell->mLabel->mAlpha, 0.0f) << "the label of an uncollected entry stays invisible";
}

TEST(Collections, HalfFadedLabelFadesOutInHalfTheTime)
{
    TestList list;
    list.pearl.mCollected = true;
    TFixtureRoom room(R"(<object type="note_collection_item" id="pearl" text_alpha_time="0.2"/>)");
    auto* pearl = room.As<TNoteCollectionItemObject>("pearl");
    // The collected pearl's note keeps a factor of 1.
    EXPECT_EQ(pearl->mAlphaFactor, 1.0f);
    pearl->OnMouseEnter(0, 0);
    room.Update(0.1f);
    // Fading in over text_alpha_time 0.2 s, 0.1 s reaches 0.5.
    EXPECT_FLOAT_EQ(pearl->mLabel->mAlpha, 0.5f);
    pearl->OnMouseLeave(0, 0);
    // Leaving at alpha 0.5 gives the fade-out 0.5 x 0.2 = 0.1 s, so one more 0.1 s update brings
    // the label to 0.
    EXPECT_FLOAT_EQ(pearl->mTextFade.mDuration, 0.1f);
    room.Update(0.1f);
    EXPECT_FLOAT_EQ(pearl->mLabel->mAlpha, 0.0f);
}

} // namespace
