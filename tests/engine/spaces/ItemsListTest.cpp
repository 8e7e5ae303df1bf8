// A room's find list with a test item factory: its size, which items are
// shown, and the tools found items hand out.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "engine/core/Xml.h"
#include "engine/scene/GameSpaceCommands.h"
#include "engine/scene/Object.h"
#include "engine/scene/Tool.h"
#include "engine/spaces/ItemsList.h"

namespace {

// Count of live TestItem instances. TearDown expects it to be back at 0, so every item a list
// creates must be deleted by the end of the test. The tests also read it mid-test to count how
// many items a list has kept.
int gAlive = 0;

// "id", "start" (start shown) and "tool"; found once the test says so.
class TestItem : public TListItem {
public:
    TestItem() { ++gAlive; }
    ~TestItem() override { --gAlive; }
    // Reads the item's id, whether it starts shown and its tool name. The folder is stored so a
    // test can check that the list passes its own "folder" attribute down.
    void Load(TiXmlElement* element, const std::string& folder) override
    {
        mId = XmlGetString(element, "id", "");
        mFolder = folder;
        mStartShown = XmlGetBool(element, "start", false);
        mTool.mName = XmlGetString(element, "tool", "");
    }
    // The list sees an item as found only after the test sets mFound.
    bool Update(float) override { return mFound; }
    std::string mId, mFolder;
    bool mFound = false;
};

// Always builds a TestItem and records each type string it is asked for, so a test can check the
// list's "type" attribute.
class TestItems : public TItemFactory {
public:
    TListItem* Create(const std::string& type) override
    {
        types.push_back(type);
        return new TestItem();
    }
    std::vector<std::string> types;
};

// Collects the name of each tool record reported to the list's owner, in order.
class Owner : public TItemsListListener {
public:
    void OnItemToolFound(const TToolRecord& record) override { found.push_back(record.mName); }
    std::vector<std::string> found;
};

class FindList : public ::testing::Test {
protected:
    // Installs this fixture's factory as the global ItemFactory and empties the global command
    // queue and tool records, so every test starts from the same state.
    void SetUp() override
    {
        ItemFactory = &factory;
        ClearGameCommands();
        GivenToolRecords().clear();
    }
    // The global factory pointer is reset here because the factory is a fixture member and would
    // dangle afterwards.
    void TearDown() override
    {
        ItemFactory = nullptr;
        ClearGameCommands();
        GivenToolRecords().clear();
        EXPECT_EQ(gAlive, 0);
    }
    // A parse error fails the test and shows the XML text, but the list is still built from
    // whatever root element the document has.
    std::unique_ptr<ItemsList> Load(const std::string& xml)
    {
        TiXmlDocument doc;
        doc.Parse(xml.c_str());
        EXPECT_FALSE(doc.Error()) << xml;
        auto list = std::make_unique<ItemsList>();
        list->LoadFromXml(doc.RootElement());
        return list;
    }
    // The cast is valid only while the items come from TestItems.
    static std::vector<std::string> Shown(const ItemsList& list)
    {
        std::vector<std::string> ids;
        for (const TListItem* item : list.mShown)
            ids.push_back(static_cast<const TestItem*>(item)->mId);
        return ids;
    }
    TestItems factory;
};

} // namespace

TEST_F(FindList, SizeFromTheGridOrTheCount)
{
    struct Case {
        const char* attrs;
        int32_t size;
    };
    // With no attributes the size is 12. rows×cols wins when both are non-zero (2×5 = 10). Only
    // when both are 0 does "count" apply (7); one zero gives 0. 2e9×2e9 is clamped to INT32_MAX. A
    // negative times a positive gives 0. -65536×-65536 = 2^32 does not fit in int32, so INT32_MAX
    // is expected.
    const Case cases[] = {
        {"", 12},
        {"rows='2' cols='5'", 10},
        {"rows='0' cols='0' count='7'", 7},
        {"rows='0' cols='3' count='7'", 0},
        {"rows='2000000000' cols='2000000000'", INT32_MAX}, // no overflow
        {"rows='-3' cols='4'", 0},
        {"rows='-65536' cols='-65536'", INT32_MAX},
    };
    for (const Case& c : cases) {
        // For example, this builds "<list rows='2' cols='5'/>".
        auto list = Load(std::string("<list ") + c.attrs + "/>");
        EXPECT_EQ(list->GetSize(), c.size) << c.attrs;
    }
}

TEST_F(FindList, StartShownItemsFirstThenTheReserveUpToTheSize)
{
    // Size 1×3 = 3, yet all five start-shown items stay shown, in document order. The two items
    // not shown at the start (x, y) form the reserve, which is deleted.
    auto all = Load("<list rows='1' cols='3' type='leaf' folder='f/'>"
                    "<item id='a' start='1'/><item id='x'/><item id='b' start='1'/><item id='c' start='1'/>"
                    "<item id='d' start='1'/><item id='e' start='1'/><item id='y'/></list>");
    EXPECT_EQ(Shown(*all), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(all->mAll.size(), 5u);
    EXPECT_EQ(gAlive, 5) << "the reserve is deleted";
    // The list's "type" attribute is what the factory receives.
    EXPECT_EQ(factory.types[0], "leaf");
    EXPECT_EQ(static_cast<TestItem*>(all->mShown[0])->mFolder, "f/");
    // The first list is released here so that gAlive counts only the second list's items.
    all.reset();

    // Size 2×2 = 4. The start-shown s1 and s2 come first, and then the reserve fills the two
    // remaining places in document order (o1, o2). o3 and o4 are deleted, which leaves 4 alive.
    auto mixed = Load("<list rows='2' cols='2'><item id='o1'/><item id='s1' start='1'/><item id='o2'/>"
                      "<item id='o3'/><item id='s2' start='1'/><item id='o4'/></list>");
    EXPECT_EQ(Shown(*mixed), (std::vector<std::string>{"s1", "s2", "o1", "o2"}));
    EXPECT_EQ(mixed->mAll.size(), 4u);
    EXPECT_EQ(gAlive, 4);
}

TEST_F(FindList, FoundItemsHandOutTheirToolOnce)
{
    Owner owner;
    auto list = Load("<list><item id='a' start='1' tool='key'/><item id='b' start='1'/></list>");
    list->mOwner = &owner;
    auto* a = static_cast<TestItem*>(list->mShown[0]);
    auto* b = static_cast<TestItem*>(list->mShown[1]);
    // Nothing has been found yet, so nothing is posted.
    list->Update(0.1f);
    EXPECT_TRUE(GameCommandQueue.empty());
    a->mFound = true;
    b->mFound = true;
    list->Update(0.1f);
    list->Update(0.1f);
    // With the queue emptied, a further update would show any repeated hand-out.
    ClearGameCommands();
    list->Update(0.1f);
    EXPECT_TRUE(GameCommandQueue.empty()) << "handed out once, even with the queue empty again";
    ASSERT_EQ(GivenToolRecords().size(), 1u);
    EXPECT_EQ(GivenToolRecords()[0].mName, "key");
    EXPECT_EQ(owner.found, (std::vector<std::string>{"key"}));
    // mToolGiven, not the queue, is what keeps a tool from being handed out twice.
    EXPECT_TRUE(a->mToolGiven);
    EXPECT_FALSE(b->mToolGiven) << "an empty tool name posts nothing";

    // The first hand-out's command.
    auto again = Load("<list><item id='c' start='1' tool='rope'/></list>");
    static_cast<TestItem*>(again->mShown[0])->mFound = true;
    again->Update(0.0f);
    ASSERT_EQ(GameCommandQueue.size(), 1u);
    EXPECT_EQ(GameCommandQueue[0].mName, "findtool");
    EXPECT_EQ(GameCommandQueue[0].mDelay, 500);
}

TEST_F(FindList, CompletionAndListsOfObjects)
{
    // "unlock" is split on ';' into 2 entries. "connecteditems" is split on ',' with the space
    // trimmed, giving "p" and "q".
    auto list = Load("<list closeaftercomplete='0' runeffect='0' unlock='a;b' flags='f.10' states='s.v'"
                     " connecteditems='p, q'><item id='a' start='1'/></list>");
    EXPECT_FALSE(list->mCloseAfterComplete);
    EXPECT_FALSE(list->mRunEffect);
    EXPECT_EQ(list->mUnlock.size(), 2u);
    EXPECT_EQ(list->mConnectedItems, (std::vector<std::string>{"p", "q"}));
    // With a target of 2 and no progress the list is not complete. Progress equal to the target
    // completes it.
    list->mShown[0]->mTarget = 2;
    EXPECT_FALSE(list->IsComplete());
    list->mShown[0]->mProgress = 2;
    EXPECT_TRUE(list->IsComplete());

    TObject held, other;
    // The lookups search every shown item's object list across all the given lists.
    list->mShown[0]->mObjects.push_back(&held);
    std::vector<ItemsList*> lists{list.get()};
    EXPECT_TRUE(ItemsList::ListsContainObject(lists, &held));
    EXPECT_EQ(ItemsList::FindListOfObject(lists, &held), list.get());
    EXPECT_FALSE(ItemsList::ListsContainObject(lists, &other));

    // Without a factory no item can be created. A list with no shown items counts as complete.
    ItemFactory = nullptr;
    auto none = Load("<list><item id='a' start='1'/></list>");
    EXPECT_TRUE(none->mShown.empty());
    EXPECT_TRUE(none->IsComplete());
}
