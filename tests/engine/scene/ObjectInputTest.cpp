// Presses, moves, releases, hit tests, reactions and tools of scene objects,
// driven through a recording listener, a test executer and test tools.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Executer.h"
#include "engine/scene/GameSpaceCommands.h"
#include "engine/scene/Object.h"
#include "engine/scene/Tool.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace {

using scenetest::LoadObject;

// Writes one line per report, naming the object and what it got.
class TRecordingListener : public TObjectListener {
public:
    // Each report becomes one string, in the order the object made it, so tests compare whole
    // sequences.
    std::vector<std::string> log;

    // Formats a line as "what:name", for example "clicked:box"; a null object leaves the part
    // after the colon empty.
    void Add(const std::string& what, TObject* o) { log.push_back(what + ":" + (o ? o->mName : "")); }
    // Joins the mObject names of a group with commas and no trailing comma, so a group holding
    // only a gives the line "lock a".
    static std::string Refs(const TObjectRefGroup& g)
    {
        std::string s;
        for (const TObjectRef& r : g)
            s += (s.empty() ? "" : ",") + r.mObject;
        return s;
    }
    static std::string Names(const std::vector<std::string>& g)
    {
        std::string s;
        for (const std::string& n : g)
            s += (s.empty() ? "" : ",") + n;
        return s;
    }

    // Only the first record's name is logged, so one line stands for the whole batch handed over.
    void OnToolsGiven(std::vector<TToolRecord>& records, TObject* o, float) override
    {
        Add("given " + records.front().mName, o);
    }
    void OnObjectToolApplied(TObject* o, TTool*, bool) override { Add("applied", o); }
    void OnObjectClicked(TObject* o) override { Add("clicked", o); }
    void PostCommandRecord(const TFlagEntry& flag, TObject* o) override { Add("flag " + flag.mName, o); }
    void OnFlagsRaised() override { log.push_back("flags raised"); }
    void OnUnlock(const TObjectRefGroup& g) override { log.push_back("unlock " + Refs(g)); }
    void OnLock(const TObjectRefGroup& g) override { log.push_back("lock " + Refs(g)); }
    void OnActivate(const TObjectRefGroup& g) override { log.push_back("activate " + Refs(g)); }
    void OnDeactivate(const TObjectRefGroup& g) override { log.push_back("deactivate " + Refs(g)); }
    void OnVisible(const TObjectRefGroup& g) override { log.push_back("visible " + Refs(g)); }
    void OnHide(const TObjectRefGroup& g) override { log.push_back("hide " + Refs(g)); }
    void OnEff(const TObjectRefGroup& g, TObject*) override { log.push_back("eff " + Refs(g)); }
    void OnEffs(const TObjectRefGroup& g, TObject*) override { log.push_back("effs " + Refs(g)); }
    void OnTasks(const TNameGroup& g, TObject*) override { log.push_back("tasks " + Names(g)); }
    void OnTasksR(const TNameGroup& g, TObject*) override { log.push_back("tasksr " + Names(g)); }
    void OnAObj(const std::vector<std::string>& g, TObject*) override { log.push_back("aobj " + Names(g)); }
    void OnRObj(const std::vector<std::string>& g, TObject*) override { log.push_back("robj " + Names(g)); }
    void OnCObj(const std::vector<std::string>& g, TObject*) override { log.push_back("cobj " + Names(g)); }
    void OnObjectMouseEnter(TObject* o, TMouseEvent&) override { Add("enter", o); }
    void OnObjectMouseLeave(TObject* o, TMouseEvent&) override { Add("leave", o); }
    void OnObjectMouseOver(TObject* o, TMouseEvent&) override { Add("over", o); }
    void OnObjectMouseDown(TObject* o, TMouseEvent&) override { Add("down", o); }
    void OnObjectMouseUp(TObject* o, TMouseEvent&) override { Add("up", o); }

    size_t Count(const std::string& line) const { return size_t(std::count(log.begin(), log.end(), line)); }
};

// Lets a test veto presses through acceptPress and tool use through acceptTool, and logs tool
// queries, clicks and tool applications; the tests show a press is still taken and reported
// although OnClick and OnToolApplied return false.
class TTestExecuter : public TExecuter {
public:
    bool acceptPress = true;
    bool acceptTool = true;
    std::vector<std::string> log;

    bool CanUseTool(TObject*, const std::string& name) override
    {
        log.push_back("tool? " + name);
        return acceptTool;
    }
    bool OnMouseDown(TObject*, TMouseEvent&) override { return acceptPress; }
    bool OnClick(TObject*, TMouseEvent&) override
    {
        log.push_back("click");
        return false;
    }
    bool OnToolApplied(TObject*, TMouseEvent&) override
    {
        log.push_back("tool applied");
        return false;
    }
};

// A counting object: remembers the click numbers its class hook saw.
class TCountingObject : public TObject {
public:
    std::vector<int> clicks;
    void OnClickAction(int click, int, int) override { clicks.push_back(click); }
};

TMouseEvent At(int x, int y, TTool* tool = nullptr)
{
    TMouseEvent e;
    e.x = x;
    e.y = y;
    e.tool = tool;
    return e;
}

// A tool with the given id; the tests apply one built with both part counts at 0 as a whole tool.
std::unique_ptr<TTool> MakeTool(const std::string& id, int partsNeeded = 0, int collected = 0)
{
    auto tool = std::make_unique<TTool>();
    tool->mId = id;
    tool->mPartsNeeded = partsNeeded;
    tool->mCollectedParts = collected;
    return tool;
}

// A 30 x 40 object at (10, 20), hit by its rectangle unless attrs say otherwise.
std::string Box(const std::string& attrs)
{
    // Adds checkonlybounds="1" only when attrs do not mention it, so a case can switch the
    // rectangle-only test off without writing the attribute twice.
    const std::string bounds = attrs.find("checkonlybounds") == std::string::npos ? " checkonlybounds=\"1\"" : "";
    return R"(<object id="box" x="10" y="20" w="30" h="40")" + bounds + " " + attrs + "/>";
}

} // namespace

// The rectangle covers x 10 to 39 and y 20 to 59, so (39, 59) hits while x 40 or y 60 misses.
// Invisibility or alpha 0 blocks any hit; with checkonlybounds 0 and no image loaded, a hit needs
// the alpha test off.
TEST(ObjectHitTest, RectangleEdgesAndGates)
{
    struct Case {
        const char* attrs;
        int x, y;
        bool hit;
    } cases[] = {
        {"", 10, 20, true},
        {"", 39, 59, true},
        {"", 40, 30, false}, // right edge is outside
        {"", 20, 60, false},
        {"", 9, 30, false},
        {"v=\"0\"", 20, 30, false},
        {"a=\"0\"", 20, 30, false},
        {"testalpha=\"0\" checkonlybounds=\"0\"", 20, 30, true}, // alpha test off: rectangle decides
        {"checkonlybounds=\"0\"", 20, 30, false}, // alpha test without an image
        {"angle=\"30\"", 20, 30, false}, // rotated without a sprite: never hit
    };
    for (const Case& c : cases) {
        auto o = LoadObject(Box(c.attrs));
        EXPECT_EQ(o->HitTest(c.x, c.y), c.hit) << c.attrs << " at " << c.x << "," << c.y;
    }
}

// The invisible parent covers 0 to 99. With checkonlybounds 1 a press at (12, 12) reaches the
// child and is taken; with 0 it is not taken at all.
TEST(ObjectHitTest, InvisibleParentPassesToChildrenOnlyWithCheckOnlyBounds)
{
    for (bool onlyBounds : {true, false}) {
        auto o = LoadObject(std::string(R"(<object id="p" v="0" x="0" y="0" w="100" h="100" checkonlybounds=")") +
            (onlyBounds ? "1" : "0") + R"("><object id="c" x="10" y="10" w="5" h="5" checkonlybounds="1"/></object>)");
        TRecordingListener l;
        o->SetListener(&l);
        TMouseEvent e = At(12, 12);
        EXPECT_EQ(o->OnMouseDown(e), onlyBounds);
        EXPECT_EQ(o->IsUnderMouse(50, 50, true), false) << "the invisible parent is never hit itself";
        if (onlyBounds) {
            o->IsUnderMouse(12, 12, true);
            EXPECT_EQ(o->GetHitObject()->mName, "c");
        }
    }
}

// Only g's square, x and y 10 to 14, contains (12, 12), so the hit reaches g two levels down
// although c lies elsewhere.
TEST(ObjectHitTest, GetHitObjectReturnsTheGrandchildAndLockIsRespected)
{
    auto o = LoadObject(R"(<object id="p" x="0" y="0" w="1" h="1" checkonlybounds="1">
        <object id="c" x="50" y="50" w="1" h="1" checkonlybounds="1">
          <object id="g" x="10" y="10" w="5" h="5" checkonlybounds="1"/></object>
        <object id="top" x="100" y="100" w="5" h="5" checkonlybounds="1"/></object>)");
    ASSERT_TRUE(o->IsUnderMouse(12, 12, true));
    EXPECT_EQ(o->GetHitObject()->mName, "g");
    EXPECT_FALSE(o->WasUnderMouse(12, 12, true)) << "the parent's own shape was not hit";
    // Locking g hides it from a search that honours locks (third argument true) but not from one
    // that ignores them.
    o->mChildren[0]->mChildren[0]->mLocked = true;
    EXPECT_FALSE(o->IsUnderMouse(12, 12, true));
    EXPECT_TRUE(o->IsUnderMouse(12, 12, false));
    EXPECT_FALSE(o->IsUnderMouse(200, 200, false));
    EXPECT_EQ(o->GetHitObject(), o.get());
}

TEST(ObjectPress, CountsAndLimits)
{
    // maxclicks 1: the first press counts as click 0; later presses are
    // taken and reported without being counted.
    {
        // Only lock a runs, since the one counted click has index 0; the second press is taken and
        // logs down but neither counts nor reports a click.
        auto o = LoadObject(Box(R"(maxclicks="1" lockafterclick="a;b")"));
        TRecordingListener l;
        o->SetListener(&l);
        TMouseEvent e = At(15, 25);
        EXPECT_TRUE(o->OnMouseDown(e));
        EXPECT_TRUE(o->OnMouseDown(e));
        EXPECT_EQ(o->mClickCount, 0);
        EXPECT_EQ(l.Count("clicked:box"), 1u);
        EXPECT_EQ(l.Count("down:box"), 2u);
        EXPECT_EQ(l.Count("lock a"), 1u);
        EXPECT_EQ(l.Count("lock b"), 0u);
        EXPECT_TRUE(o->IsClickLimitReached());
    }
    // freezeclicks 1: every click after the first runs the index-0 reactions
    // again and the class hook hears click 1.
    {
        // Built and loaded by hand so that presses call this subclass's OnClickAction.
        TCountingObject o;
        TiXmlDocument doc;
        doc.Parse(Box(R"(freezeclicks="1" lockafterclick="a;b")").c_str());
        o.LoadFromXml(doc.RootElement(), "");
        TRecordingListener l;
        o.SetListener(&l);
        for (int i = 0; i < 3; ++i) {
            TMouseEvent e = At(15, 25);
            o.OnMouseDown(e);
        }
        EXPECT_EQ(o.clicks, (std::vector<int>{1, 1, 1}));
        EXPECT_EQ(l.Count("lock a"), 3u);
        EXPECT_EQ(l.Count("lock b"), 0u);
        EXPECT_EQ(o.mClickCount, 0);
    }
    // A limit of 0 allows no click at all.
    {
        auto o = LoadObject(Box(R"(maxclicks="0")"));
        TMouseEvent e = At(15, 25);
        EXPECT_TRUE(o->OnMouseDown(e));
        // The count starts at -1 and stays there, yet the press is reported as taken.
        EXPECT_EQ(o->mClickCount, -1);
    }
}

// A miss, an executer veto and a pending click delay are refused in turn; Update(0.5) runs the
// delay down to zero so the next press goes through. The logs show refused presses reach neither
// OnClick nor the listener.
TEST(ObjectPress, VetoesDelayAndMissesAreNotTaken)
{
    auto o = LoadObject(Box(""));
    TTestExecuter exe;
    TRecordingListener l;
    o->SetListener(&l);
    TMouseEvent miss = At(0, 0);
    EXPECT_FALSE(o->OnMouseDown(miss));

    o->mExecuter = &exe;
    exe.acceptPress = false;
    TMouseEvent e = At(15, 25);
    EXPECT_FALSE(o->OnMouseDown(e));
    exe.acceptPress = true;

    o->mClickDelayLeft = 0.5f;
    EXPECT_FALSE(o->OnMouseDown(e));
    o->Update(0.5f);
    EXPECT_TRUE(o->OnMouseDown(e));
    EXPECT_EQ(o->mClickCount, 0);
    EXPECT_EQ(exe.log, (std::vector<std::string>{"click"}));
    EXPECT_EQ(l.log, (std::vector<std::string>{"clicked:box", "down:box"}));
}

TEST(ObjectPress, WithoutListenerNothingRunsAndThePressIsTaken)
{
    // With no listener the lock and flag reactions have nowhere to go, but the press is still
    // taken and counts as click 0.
    auto o = LoadObject(Box(R"(lockafterclick="a" flags="f1")"));
    TMouseEvent e = At(15, 25);
    EXPECT_TRUE(o->OnMouseDown(e));
    EXPECT_EQ(o->mClickCount, 0);
}

TEST(ObjectPress, ClickRunsReactionsFlagsInOrder)
{
    const std::string attrs = R"(lockafterclick="l0" unlockafterclick="u0" visibleafterclick="v0"
        hideafterclick="h0" visibleafterclickcf="vc0" hideafterclickcf="hc0" activateafterclick="a0"
        deactivateafterclick="d0" tasks="t0" tasksr="tr0" effsafterclick="es0" effafterclick="e0"
        robjafterclick="r" cobjafterclick="c" aobjafterclick="x" flags="f1,skip,f2" hideonclick="1")";
    auto o = LoadObject(Box(attrs));
    TRecordingListener l;
    o->SetListener(&l);
    // The global list drops the flag named skip, leaving f1 and f2; it is cleared right after so
    // later tests do not inherit it.
    SuppressedCommandNames = {"skip"};
    TMouseEvent e = At(15, 25);
    EXPECT_TRUE(o->OnMouseDown(e));
    SuppressedCommandNames.clear();
    const std::vector<std::string> expected = {"lock l0", "unlock u0", "visible v0", "hide h0", "visible vc0",
        "hide hc0", "activate a0", "deactivate d0", "tasks t0", "tasksr tr0", "effs es0", "eff e0", "robj r",
        "cobj c", "aobj x", "clicked:box", "flag f1:box", "flag f2:box", "flags raised", "down:box"};
    // Reactions come first, then the click report, then each flag and one flags raised, and down
    // last.
    EXPECT_EQ(l.log, expected);
    EXPECT_FALSE(o->mVisible) << "hideonclick";
}

TEST(ObjectPress, ClickNameListsActAtTheirLength)
{
    // Click name lists still act at an index equal to their length; tool
    // name lists stop before it.
    auto o = LoadObject(Box(R"(robjafterclick="r")"));
    TRecordingListener l;
    o->SetListener(&l);
    for (int i = 0; i < 3; ++i) {
        TMouseEvent e = At(15, 25);
        o->OnMouseDown(e);
    }
    // With one name in the list, presses 0 and 1 run it and press 2 does not.
    EXPECT_EQ(l.Count("robj r"), 2u);
}

// Every case takes the press and reports down. toolCount 0 means the tool was applied as tool
// click 0, which also sets mToolApplied and activates the object; -1 means nothing was counted.
TEST(ObjectPress, ToolCases)
{
    auto key = MakeTool("key");
    auto rope = MakeTool("rope");
    auto halfKey = MakeTool("key", 2, 1);
    struct Case {
        const char* name;
        const char* attrs;
        TTool* tool;
        int toolCount;
        int clickCount;
        bool wrong;
        std::vector<std::string> log;
    } cases[] = {
        {"applied", R"(tool="key" lockaftertool="l0" tflags="tf")", key.get(), 0, -1, false,
            {"lock l0", "applied:box", "flag tf:box", "flags raised", "down:box"}},
        {"refused", R"(tool="key")", rope.get(), -1, -1, true, {"down:box"}},
        {"not taking tools", "", key.get(), -1, -1, true, {"down:box"}},
        {"incomplete", R"(tool="key")", halfKey.get(), -1, -1, false, {"down:box"}},
        {"opens pocket", R"(tool="key" tooltoopenpocket="key")", key.get(), -1, -1, false,
            {"clicked:box", "down:box"}},
        {"tool limit", R"(tool="key" maxclickstool="0")", key.get(), -1, -1, false, {"down:box"}},
    };
    // A tool the object does not name, or any tool on an object naming none, marks
    // mWrongToolTried; a tool with 1 of 2 parts, a pocket tool and a tool limit of 0 are turned
    // away unmarked, and only the pocket case reports a click.
    for (const Case& c : cases) {
        auto o = LoadObject(Box(c.attrs));
        TRecordingListener l;
        o->SetListener(&l);
        TMouseEvent e = At(15, 25, c.tool);
        EXPECT_TRUE(o->OnMouseDown(e)) << c.name;
        EXPECT_EQ(o->mToolClickCount, c.toolCount) << c.name;
        EXPECT_EQ(o->mClickCount, c.clickCount) << c.name;
        EXPECT_EQ(o->mWrongToolTried, c.wrong) << c.name;
        EXPECT_EQ(o->mToolApplied, c.toolCount >= 0) << c.name;
        EXPECT_EQ(o->IsActive(), c.toolCount >= 0) << c.name << ": an applied tool activates";
        EXPECT_EQ(l.log, c.log) << c.name;
    }
}

// The first press is vetoed by CanUseTool and counts as a wrong tool. The second becomes tool
// click 0, sets mPower.mFrom to the object's toolpower 0.75 and drops the hand state from 2 to 0.
TEST(ObjectPress, ToolPowerApplyAndExecuterVeto)
{
    auto key = MakeTool("key");
    key->mPowerTime = 2.0f;
    key->mHandState = 2;
    auto o = LoadObject(Box(R"(tool="key" toolpower="0.75")"));
    TTestExecuter exe;
    o->mExecuter = &exe;
    exe.acceptTool = false;
    TMouseEvent e = At(15, 25, key.get());
    EXPECT_TRUE(o->OnMouseDown(e));
    EXPECT_TRUE(o->mWrongToolTried);
    exe.acceptTool = true;
    EXPECT_TRUE(o->OnMouseDown(e));
    EXPECT_EQ(o->mToolClickCount, 0);
    EXPECT_FLOAT_EQ(key->mPower.mFrom, 0.75f);
    EXPECT_EQ(key->mHandState, 0);
    EXPECT_EQ(exe.log, (std::vector<std::string>{"tool? key", "tool? key", "tool applied"}));
}

// Naming a tool sets the need-tool sound. A toolless press is taken either way but counts as click
// 0 only with allowclickwithtool 1.
TEST(ObjectPress, ToolListWithoutAllowClickCountsNoPlainClicks)
{
    for (bool allow : {false, true}) {
        auto o = LoadObject(Box(std::string(R"(tool="key" maxclickstool="1" allowclickwithtool=")") +
            (allow ? "1" : "0") + "\""));
        EXPECT_EQ(o->mSoundNeedTool, "need_tool");
        TMouseEvent e = At(15, 25);
        EXPECT_TRUE(o->OnMouseDown(e));
        EXPECT_EQ(o->mClickCount, allow ? 0 : -1);
    }
}

// The event lies at x -85; adding the hot-spot offset of 100 gives 15, inside 10 to 39. A press
// adds the offset only in hand state 1, so state 0 misses.
TEST(ObjectPress, HotSpotOffsetOnlyWhileHeld)
{
    auto key = MakeTool("key");
    key->mHotOffsetX = 100;
    auto o = LoadObject(Box(R"(tool="key")"));
    TMouseEvent e = At(-85, 25, key.get());
    EXPECT_FALSE(o->OnMouseDown(e)) << "state 0: no offset on a press";
    key->mHandState = 1;
    EXPECT_TRUE(o->OnMouseDown(e));
    bool handled = false;
    key->mHandState = 0;
    // Moves add the offset whatever the hand state, and to a copy, so e.x stays -85.
    EXPECT_TRUE(o->OnMouseMove(e, handled)) << "moves always apply the offset";
    EXPECT_EQ(e.x, -85) << "the event itself is left alone";
}

// Both objects share one handled flag, top first. The log shows the covered object hearing enter
// while the box holds the pointer, over only after the box reports leave, and leave once the
// pointer is outside both.
TEST(ObjectMove, EnterOverAndLeave)
{
    auto top = LoadObject(Box(""));
    auto below = LoadObject(R"(<object id="below" x="0" y="0" w="100" h="100" checkonlybounds="1"/>)");
    TRecordingListener l;
    top->SetListener(&l);
    below->SetListener(&l);
    auto moveTo = [&](int x, int y) {
        bool handled = false;
        TMouseEvent e = At(x, y);
        top->OnMouseMove(e, handled);
        below->OnMouseMove(e, handled);
    };
    moveTo(15, 25);
    moveTo(16, 26);
    moveTo(80, 80);
    moveTo(200, 200);
    const std::vector<std::string> expected = {"enter:box", "over:box", "enter:below", "over:box", "leave:box",
        "over:below", "leave:below"};
    EXPECT_EQ(l.log, expected);
}

// Three moves inside the box give the covered object only one enter; a move far away then gives
// one leave.
TEST(ObjectMove, CoveredObjectHearsEnterOnceAndLeaveWhenThePointerGoes)
{
    auto top = LoadObject(Box(""));
    auto below = LoadObject(R"(<object id="below" x="0" y="0" w="100" h="100" checkonlybounds="1"/>)");
    TRecordingListener l;
    below->SetListener(&l);
    for (int i = 0; i < 3; ++i) {
        bool handled = false;
        TMouseEvent e = At(15 + i, 25);
        top->OnMouseMove(e, handled);
        below->OnMouseMove(e, handled);
    }
    EXPECT_EQ(l.Count("enter:below"), 1u);
    bool handled = false;
    TMouseEvent away = At(500, 500);
    below->OnMouseMove(away, handled);
    EXPECT_EQ(l.Count("leave:below"), 1u);
}

// A release reports up whether or not it lands on the object, but only a hit returns true; a drag
// returns false and reports nothing.
TEST(ObjectRelease, ReportedHitOrNot)
{
    auto o = LoadObject(Box(""));
    TRecordingListener l;
    o->SetListener(&l);
    TMouseEvent in = At(15, 25), out = At(0, 0);
    EXPECT_TRUE(o->OnMouseUp(in));
    EXPECT_FALSE(o->OnMouseUp(out));
    EXPECT_FALSE(o->OnMouseDrag(in));
    EXPECT_EQ(l.log, (std::vector<std::string>{"up:box", "up:box"}));
}

// Event lists act only at an index inside them: index 1 runs l1 and e1 but not the one-name robj
// list, unlike the click lists. Index 2 and unsigned(-1) run nothing, not even flags raised.
TEST(ObjectEvents, RunEventReactionsPastTheListsAndNegative)
{
    auto o = LoadObject(Box(R"(lockafterevent="l0;l1" robjafterevent="r" eflags="e0;e1")"));
    TRecordingListener l;
    o->SetListener(&l);
    o->RunEventReactions(1);
    EXPECT_EQ(l.log, (std::vector<std::string>{"lock l1", "flag e1:box", "flags raised"}));
    l.log.clear();
    o->RunEventReactions(2);
    o->RunEventReactions(unsigned(-1));
    EXPECT_TRUE(l.log.empty());
    o->RunEventReactions(0);
    EXPECT_EQ(l.log, (std::vector<std::string>{"lock l0", "robj r", "flag e0:box", "flags raised"}));
}

// GivenToolRecords is global, so growth is measured from its earlier size. An index of -1 or equal
// to the list size makes GiveTool return false, report nothing and add no record.
TEST(ObjectTools, GiveToolAndGivenQueries)
{
    auto o = LoadObject(R"(<object id="p" tools="key"><object id="c" tools="gem;rope,1"/></object>)");
    TObject* child = o->mChildren[0];
    TRecordingListener l;
    o->SetListener(&l);
    const size_t before = GivenToolRecords().size();
    EXPECT_FALSE(o->GiveTool(-1, o->mGiveTools));
    EXPECT_FALSE(o->GiveTool(int(o->mGiveTools.size()), o->mGiveTools));
    EXPECT_TRUE(l.log.empty());
    EXPECT_EQ(GivenToolRecords().size(), before);

    EXPECT_FALSE(o->IsToolGiven("gem"));
    EXPECT_TRUE(child->GiveTool(0, child->mGiveTools));
    EXPECT_TRUE(o->IsToolGiven("gem")) << "a descendant handed it out";
    EXPECT_FALSE(o->IsToolGiven("Gem"));
    EXPECT_FALSE(o->AreAllToolsGiven());
    EXPECT_TRUE(child->GiveTool(1, child->mGiveTools));
    // All three records across p and c must be given before AreAllToolsGiven holds; each give, the
    // mode-1 rope too, adds one global record.
    EXPECT_TRUE(o->GiveTool(0, o->mGiveTools));
    EXPECT_TRUE(o->AreAllToolsGiven());
    EXPECT_EQ(GivenToolRecords().size(), before + 3);
    // A record of mode 1 is not handed to the listener as a tool.
    EXPECT_EQ(l.log, (std::vector<std::string>{"given gem:c", "clicked:c", "clicked:c", "given key:p", "clicked:p"}));
}

TEST(ObjectTools, LookupsAndWrongToolReaction)
{
    auto o = LoadObject(R"(<object id="p"><object id="a"><object id="deep" tool="key"/></object>
        <object id="b" tooltoopenminigame="key"/></object>)");
    auto key = MakeTool("key");
    // FindChildForTool returns the object naming the tool at any depth, while FindByToolName
    // returns the direct child it lies under.
    EXPECT_EQ(o->FindChildForTool(key.get())->mName, "deep");
    EXPECT_EQ(o->FindByToolName("key")->mName, "a") << "the child, not the deeper object";
    EXPECT_EQ(o->FindByToolName("none"), nullptr);
    EXPECT_TRUE(o->mChildren[1]->IsMinigameTool(key.get()));
    EXPECT_FALSE(o->mChildren[1]->IsPocketTool(key.get()));
    // With deep locked, true leaves the list empty and false adds key, so true skips locked
    // objects.
    o->mChildren[0]->mChildren[0]->mLocked = true;
    std::vector<std::string> needed;
    o->CollectNeededTools(needed, true);
    EXPECT_TRUE(needed.empty());
    o->CollectNeededTools(needed, false);
    EXPECT_EQ(needed, (std::vector<std::string>{"key"}));

    std::string reaction;
    o->mWrongToolTried = true;
    // Either of two reactions is accepted, and asking clears mWrongToolTried.
    o->GetWrongToolReaction(reaction, key.get());
    EXPECT_TRUE(reaction == "WrongTool1" || reaction == "WrongTool2") << reaction;
    EXPECT_FALSE(o->mWrongToolTried);
}

// Until the parts are connected the active name is the current part's, index 1 giving glass; then
// it is the tool's id. Completeness needs 2 of 2 parts unless the tool is global.
TEST(ObjectTools, PartsNameTheActiveTool)
{
    auto tool = MakeTool("lamp", 2, 2);
    tool->mParts = {TToolPart{"wick", "", "", "", ""}, TToolPart{"glass", "", "", "", ""}};
    tool->mCurrentPart = 1;
    EXPECT_EQ(tool->GetActiveName(), "glass");
    tool->mConnected = true;
    EXPECT_EQ(tool->GetActiveName(), "lamp");
    EXPECT_TRUE(tool->IsComplete());
    tool->mCollectedParts = 1;
    EXPECT_FALSE(tool->IsComplete());
    tool->mGlobal = true;
    EXPECT_TRUE(tool->IsComplete());
}
