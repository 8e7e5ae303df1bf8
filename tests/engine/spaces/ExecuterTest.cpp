// Executers: the registry, handing out tools, the hint text and the
// find-list executers acting through a room's current find list.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "SpaceTestSupport.h"
#include "UserDataFixture.h"
#include "engine/core/Xml.h"
#include "engine/scene/ExecuterRegistry.h"
#include "engine/scene/GameSpaceCommands.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/scene/Tool.h"
#include "engine/spaces/GameSpaceListener.h"
#include "engine/spaces/Room.h"
#include "engine/spaces/RoomExecuters.h"

using namespace spacetest;

namespace {

// A mouse event at (x, y); a non-null tool makes it a tool application.
TMouseEvent At(int x, int y, TTool* tool = nullptr)
{
    TMouseEvent e;
    e.x = x;
    e.y = y;
    e.tool = tool;
    return e;
}

// Executers registered for each test, gone after it.
class Executers : public ::testing::Test {
protected:
    // The given-tool records are global, so they are emptied on both sides of each test; TearDown
    // also clears the registry and the game commands.
    void SetUp() override
    {
        RegisterExecuters();
        GivenToolRecords().clear();
    }
    void TearDown() override
    {
        ClearExecuters();
        GivenToolRecords().clear();
        ClearGameCommands();
    }
};

// A bare tool with just an id and no parts needed.
std::unique_ptr<TTool> Tool(const std::string& id)
{
    auto tool = std::make_unique<TTool>();
    tool->mId = id;
    tool->mPartsNeeded = 0;
    return tool;
}

// The names of the given tool records, in the order they were given.
std::vector<std::string> Given()
{
    std::vector<std::string> names;
    for (const TToolRecord& r : GivenToolRecords())
        names.push_back(r.mName);
    return names;
}

} // namespace

TEST_F(Executers, RegistryHoldsTheEightAndEmptiesAtExit)
{
    // The eight registered names and the executer class each one maps to.
    const std::vector<std::pair<std::string, const std::type_info*>> table = {
        {"xo", &typeid(TXOExecuter)},
        {"xomiss", &typeid(TXOMissExecuter)},
        {"xodouble", &typeid(TXODoubleScoresExecuter)},
        {"tool", &typeid(TGiveTool)},
        {"toolaftertool", &typeid(TGiveToolAfterTool)},
        {"tooltool", &typeid(TToolToolExecuter)},
        {"hint", &typeid(THintExecuter)},
        {"iteraction", &typeid(TIteractionExecuter)},
    };
    for (const auto& [name, type] : table) {
        TExecuter* exe = GetExecuter(name);
        ASSERT_NE(exe, nullptr) << name;
        EXPECT_EQ(typeid(*exe), *type) << name;
    }
    // Lookup is case-sensitive, and the empty name finds nothing.
    EXPECT_EQ(GetExecuter("Xo"), nullptr);
    EXPECT_EQ(GetExecuter(""), nullptr);
    // An unknown exe name leaves no executer, and hintexe='none' leaves no hint executer, while an
    // object without hintexe gets the "hint" one.
    auto space = LoadSpace("<r><Objects><object id='a' exe='Wrong' hintexe='none'/><object id='b'/></Objects></r>");
    EXPECT_EQ(space->FindObject("a")->mExecuter, nullptr);
    EXPECT_EQ(space->FindObject("a")->mHintExecuter, nullptr);
    EXPECT_EQ(space->FindObject("b")->mHintExecuter, GetExecuter("hint"));
    // Called inside the test to check that it empties every entry; TearDown calls it again.
    ClearExecuters();
    for (const auto& entry : table)
        EXPECT_EQ(GetExecuter(entry.first), nullptr) << entry.first;
}

TEST_F(Executers, ToolsOnTheFirstClickOrOnAToolApplication)
{
    // chest has tools but no tool attribute and gets the "tool" executer; lock also names
    // tool='rope' and gets "toolaftertool".
    auto space = LoadSpace(R"(<r><Objects>
        <object id='chest' x='0' y='0' w='10' h='10' checkonlybounds='1' tools='key' maxclicks='1'/>
        <object id='lock' x='20' y='0' w='10' h='10' checkonlybounds='1' tools='coin' tool='rope'/>
        <object id='both' x='40' y='0' w='10' h='10' checkonlybounds='1' tools='a;b' tool='rope' exe='tooltool'
                allowclickwithtool='1' maxclickstool='5'/>
        </Objects></r>)");
    TObject* chest = space->FindObject("chest");
    TObject* lock = space->FindObject("lock");
    ASSERT_EQ(chest->mExecuter, GetExecuter("tool"));
    ASSERT_EQ(lock->mExecuter, GetExecuter("toolaftertool"));

    TMouseEvent click = At(5, 5);
    // One click gives key and uses up maxclicks='1'.
    EXPECT_TRUE(chest->OnMouseDown(click));
    EXPECT_EQ(Given(), (std::vector<std::string>{"key"}));
    EXPECT_FALSE(chest->mVisible) << "clicks used up and hideaftertaketool";

    TMouseEvent plain = At(25, 5);
    // lock gives only when a tool is applied: the plain click gives nothing, and the click with
    // rope gives coin.
    lock->OnMouseDown(plain);
    EXPECT_EQ(Given().size(), 1u) << "a plain click gives nothing";
    auto rope = Tool("rope");
    TMouseEvent applied = At(25, 5, rope.get());
    lock->OnMouseDown(applied);
    EXPECT_EQ(Given(), (std::vector<std::string>{"key", "coin"}));
    EXPECT_FALSE(lock->mVisible);

    TObject* both = space->FindObject("both");
    // both, with exe='tooltool' and allowclickwithtool, gives on tool applications and on bare
    // clicks. Each counter starts at the first record, so both give "a". maxclickstool='5' is not
    // reached, so both stays shown.
    TMouseEvent tool = At(45, 5, rope.get());
    both->OnMouseDown(tool);
    ASSERT_FALSE(Given().empty());
    EXPECT_EQ(Given().back(), "a") << "the tool counter picks the record";
    TMouseEvent bare = At(45, 5);
    both->OnMouseDown(bare);
    EXPECT_EQ(Given().back(), "a") << "the click counter picks the record";
    EXPECT_TRUE(both->mVisible);
}

TEST_F(Executers, ToolAfterToolHoldsTheCounterAtTheFreeze)
{
    auto space = LoadSpace(R"(<r><Objects><object id='o' tools='a;b;c' tool='rope' ftc='2'
        hideaftertaketool='0' maxclickstool='9'/></Objects></r>)");
    TObject* o = space->FindObject("o");
    TMouseEvent e = At(0, 0);
    // OnToolApplied is called directly with the counter preset: 0 gives a, 1 gives b, and 4, past
    // ftc='2', also gives b, leaving the counter at 1. hideaftertaketool='0' keeps the object
    // shown.
    for (int counter : {0, 1, 4}) {
        o->mToolClickCount = counter;
        GetExecuter("toolaftertool")->OnToolApplied(o, e);
    }
    EXPECT_EQ(o->mToolClickCount, 1);
    EXPECT_EQ(Given(), (std::vector<std::string>{"a", "b", "b"}));
    EXPECT_TRUE(o->mVisible);
}

TEST_F(Executers, HintTextsInTheirOrder)
{
    auto space = LoadSpace(R"(<r><Objects>
        <object id='three' hint='h0,h1,h2'/>
        <object id='one' hint='only'/>
        <object id='locked' hint='h' locked='1'/>
        <object id='lockedtext' hint='h' hintlocked='l0,l1' locked='1'/>
        <object id='needs' hint='h' hinttool='use a key,x' tool='key'/>
        <object id='parent' hint='from parent'><object id='child'/></object>
        </Objects></r>)");
    // Each call starts from "unset", so an empty result shows that GetHintText cleared the text
    // rather than leaving it.
    auto texts = [&](const char* name, int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            std::string text = "unset";
            space->FindObject(name)->GetHintText(text, 0);
            out.push_back(text);
        }
        return out;
    };
    // The first entry is given once, then the rest repeat in order: h1, h2, h1 and so on. A single
    // entry simply repeats.
    EXPECT_EQ(texts("three", 6), (std::vector<std::string>{"h0", "h1", "h2", "h1", "h2", "h1"}));
    EXPECT_EQ(texts("one", 3), (std::vector<std::string>{"only", "only", "only"}));
    // Locked without hintlocked gives an empty hint; with hintlocked, its first entry every time.
    EXPECT_EQ(texts("locked", 1), (std::vector<std::string>{""}));
    EXPECT_EQ(texts("lockedtext", 2), (std::vector<std::string>{"l0", "l0"}));
    // Until mToolApplied is set, the first hinttool entry replaces the hint.
    EXPECT_EQ(texts("needs", 1), (std::vector<std::string>{"use a key"}));
    space->FindObject("needs")->mToolApplied = true;
    EXPECT_EQ(texts("needs", 1), (std::vector<std::string>{"h"}));
    // A child without a hint takes its parent's.
    EXPECT_EQ(texts("child", 1), (std::vector<std::string>{"from parent"}));

    // A tool in hand: no hint, unless it was the wrong one.
    auto key = Tool("key");
    space->mToolInHand = key.get();
    EXPECT_EQ(texts("three", 1), (std::vector<std::string>{""}));
    space->mToolInHand = nullptr;
}

TEST_F(Executers, WrongToolHintsByTheToolsActiveName)
{
    auto space = LoadSpace(R"(<r><Objects><object id='door' tool='key'>
        <wrongtoolhint tool='stick' hints='too thin'/><wrongtoolhint tool='rope' hints=''/>
        </object></Objects></r>)");
    // The tool's active name picks the wrongtoolhint entry. A bare tool with no parts answers with
    // its id, as the tool state tests show.
    TObject* door = space->FindObject("door");
    auto stick = Tool("stick");
    auto rope = Tool("rope");
    std::string text;
    door->mWrongToolTried = true;
    space->mToolInHand = stick.get();
    door->GetHintText(text, 0);
    EXPECT_EQ(text, "too thin");
    space->mToolInHand = rope.get();
    door->GetHintText(text, 0);
    // An empty hints list falls back to one of two generic texts, and either is accepted.
    EXPECT_TRUE(text == "WrongTool1" || text == "WrongTool2") << text;
}

// A hint index restored from a save may hold any 16-bit value.
TEST_F(Executers, RestoredHintIndexAlwaysSelectsAnEntry)
{
    auto space = LoadSpace("<r><Objects><object id='o' hint='h0,h1,h2'/></Objects></r>");
    TObject* o = space->FindObject("o");
    // The values cover both ends of the 16-bit range and negatives near zero. Each lands on 1 or
    // 2, the entries after the first that repeat in HintTextsInTheirOrder.
    for (int index : {-32768, -7, -3, -1, 3, 4, 32767}) {
        o->mHintIndex = index;
        std::string text;
        o->GetHintText(text, 0);
        EXPECT_TRUE(text == "h1" || text == "h2") << index << " gave " << text;
        EXPECT_GE(o->mHintIndex, 1);
        EXPECT_LT(o->mHintIndex, 3);
    }
    o->mHintIndex = -7; // -7 mod 3 = 2
    std::string text;
    o->GetHintText(text, 0);
    EXPECT_EQ(text, "h2");
}

// ---- the find-list executers in a room ----

namespace {

class XoListener : public TGameSpaceListener {
public:
    // Records each listener event as kind:name, in order.
    void OnXoFound(TObject* o, TRoom*) override { log.push_back("found:" + o->mName); }
    void OnXoMiss(TObject* o, TRoom*) override { log.push_back("miss:" + o->mName); }
    void OnInteraction(TObject* o, TRoom*) override { log.push_back("interaction:" + o->mName); }
    std::vector<std::string> log;
};

class NamedItem : public TListItem {
public:
    void Load(TiXmlElement* element, const std::string&) override
    {
        mNames = XmlGetString(element, "objects", "");
        // Items start shown, and foundable defaults to true.
        mStartShown = true;
        mFoundable = XmlGetBool(element, "foundable", true);
    }
    void BindObjects(std::vector<TObject*>& objects) override
    {
        // Both sides are wrapped in commas, so an object matches only a whole name from the list.
        for (TObject* o : objects)
            if (("," + mNames + ",").find("," + o->mName + ",") != std::string::npos)
                mObjects.push_back(o);
    }
    std::string mNames;
};

class NamedItems : public TItemFactory {
public:
    // Every item type becomes a NamedItem.
    TListItem* Create(const std::string&) override { return new NamedItem(); }
};

class FindExecuters : public UserDataFixture {
protected:
    void SetUp() override
    {
        UserDataFixture::SetUp();
        RegisterExecuters();
        ObjectFactory = new TObjectFactory();
        ClearGameCommands();
        // The fixture's items serve as the item factory only while the room loads its lists.
        ItemFactory = &items;
        room = std::make_unique<TRoom>();
        // One list, with an item for cup, box and lever and an item for shy with foundable='0';
        // vase, gem, bell and wall are in no item.
        room->Load(WriteUserFile("xo.xml", R"(<r><Common name='xo'/><Objects>
            <object id='cup' exe='xo'/><object id='vase' exe='xo'/><object id='shy' exe='xo'/>
            <object id='box' exe='xo' locked='1'/><object id='gem' exe='xodouble'/>
            <object id='lever' exe='iteraction'/><object id='bell' exe='iteraction'/>
            <object id='wall' exe='xomiss'/></Objects>
            <lists><list><item objects='cup,box,lever'/><item objects='shy' foundable='0'/></list></lists></r>)"));
        ItemFactory = nullptr;
        room->mSpaceListener = &listener;
    }
    void TearDown() override
    {
        // The room is released first; then the globals set in SetUp or by the tests are cleared.
        room.reset();
        delete ObjectFactory;
        ObjectFactory = nullptr;
        HintEffectMarks = nullptr;
        ClearExecuters();
        ClearGameCommands();
        UserDataFixture::TearDown();
    }
    void Click(const char* name)
    {
        TObject* o = room->FindObject(name);
        ASSERT_NE(o, nullptr) << name;
        TMouseEvent e = At(0, 0);
        // Calls the executer directly instead of OnMouseDown, so the object's bounds play no part.
        o->mExecuter->OnClick(o, e);
    }
    bool Visible(const char* name) { return room->FindObject(name)->mVisible; }
    NamedItems items;
    XoListener listener;
    std::unique_ptr<TRoom> room;
};

} // namespace

TEST_F(FindExecuters, ClicksFindMissAndInteract)
{
    ASSERT_EQ(room->mLists.size(), 1u);
    struct Case {
        const char* object;
        const char* heard; // "" for nothing
        bool visibleAfter;
    };
    // cup is in the list: found and hidden. vase is in no item and shy's item is not foundable, so
    // both are misses. The locked box gives nothing. gem, through xodouble, is found though in no
    // item. lever, in an item, is an interaction and hides, while bell, in none, does nothing.
    // wall is always a miss.
    const Case cases[] = {
        {"cup", "found:cup", false},  {"vase", "miss:vase", true},     {"shy", "miss:shy", true},
        {"box", "", true},            {"gem", "found:gem", false},     {"lever", "interaction:lever", false},
        {"bell", "", true},           {"wall", "miss:wall", true},
    };
    for (const Case& c : cases) {
        listener.log.clear();
        Click(c.object);
        EXPECT_EQ(listener.log, c.heard[0] ? std::vector<std::string>{c.heard} : std::vector<std::string>{})
            << c.object;
        EXPECT_EQ(Visible(c.object), c.visibleAfter) << c.object;
    }
    // The found click used up cup's clicks.
    EXPECT_TRUE(room->FindObject("cup")->IsClickLimitReached());
}

TEST_F(FindExecuters, WithoutACurrentListXoClicksChangeNothing)
{
    // The only list has index 0. -1, 1 and 7 select none, so nothing is heard, nothing hides and
    // cup's click count stays at -1.
    for (int index : {-1, 1, 7}) {
        room->mCurrentListIndex = index;
        listener.log.clear();
        for (const char* name : {"cup", "vase", "lever"})
            Click(name);
        EXPECT_TRUE(listener.log.empty()) << index;
        EXPECT_TRUE(Visible("cup") && Visible("lever")) << index;
        EXPECT_EQ(room->FindObject("cup")->mClickCount, -1);
    }
}

TEST_F(FindExecuters, TheHintEffectOnTheFoundObjectGoes)
{
    // The hint effect counts as marking an object when their names match.
    HintEffectMarks = [](DrawObject* effect, TObject* object) { return effect->mName == object->mName; };
    room->mHintEffect2 = new DrawObject();
    room->mHintEffect2->mName = "vase";
    // Clicking cup leaves an effect that marks vase.
    Click("cup");
    ASSERT_NE(room->mHintEffect2, nullptr) << "it marks another object";
    room->mHintEffect2->mName = "gem";
    // Finding gem, which the effect now marks, removes the effect.
    Click("gem");
    EXPECT_EQ(room->mHintEffect2, nullptr);
}

TEST_F(FindExecuters, OutsideARoomNothingHappens)
{
    // A plain space rather than a TRoom, so there is no current find list.
    auto space = LoadSpace("<r><Objects><object id='cup' exe='xo'/><object id='gem' exe='xodouble'/>"
                           "<object id='lever' exe='iteraction'/><object id='wall' exe='xomiss'/></Objects></r>");
    space->mSpaceListener = &listener;
    for (const char* name : {"cup", "gem", "lever", "wall"}) {
        TObject* o = space->FindObject(name);
        TMouseEvent e = At(0, 0);
        // Clicks still report handled, yet no object hides and the listener hears nothing.
        EXPECT_TRUE(o->mExecuter->OnClick(o, e));
        EXPECT_TRUE(o->mVisible) << name;
    }
    EXPECT_TRUE(listener.log.empty());
}
