// A space's state lists: their grammar, what each show, hide and completion
// applies, and what the space hands on to a host's listener.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SpaceTestSupport.h"
#include "engine/core/UserInfo.h"
#include "engine/scene/GameSpaceCommands.h"
#include "engine/spaces/GameSpaceListener.h"
#include "engine/spaces/Room.h"

using namespace spacetest;

namespace {

// Joins the refs with commas, each written as "space.object", or as the bare object when its space
// is empty; a ref with both parts empty adds nothing but its comma, which is how the "unlock:,ok"
// case below shows up.
std::string Objects(const TObjectRefGroup& group)
{
    std::string out;
    for (size_t i = 0; i < group.size(); ++i)
        out += (i ? "," : "") + (group[i].mSpace.empty() ? "" : group[i].mSpace + ".") + group[i].mObject;
    return out;
}

// Commas go only between names once the output is non-empty, so {"r1","r2"} gives "r1,r2" and an
// empty vector gives "".
std::string Names(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : ",") + name;
    return out;
}

// Writes down every call a space makes, as "Operation:arguments".
class RecordingListener : public TGameSpaceListener {
public:
    void OnSpaceCompleted(TGameSpace*) override { log.push_back("completed"); }
    void OnSpaceFirstShown(TGameSpace*) override { log.push_back("firstshown"); }
    void OnSpaceShown(TGameSpace*) override { log.push_back("shown"); }
    void OnSpaceHidden(TGameSpace*) override { log.push_back("hidden"); }
    void ActivateObjects(const TObjectRefGroup& g) override { log.push_back("activate:" + Objects(g)); }
    void DeactivateObjects(const TObjectRefGroup& g) override { log.push_back("deactivate:" + Objects(g)); }
    void ShowObjects(const TObjectRefGroup& g) override { log.push_back("show:" + Objects(g)); }
    void HideObjects(const TObjectRefGroup& g) override { log.push_back("hide:" + Objects(g)); }
    void LockObjects(const TObjectRefGroup& g) override { log.push_back("lock:" + Objects(g)); }
    void UnlockObjects(const TObjectRefGroup& g) override { log.push_back("unlock:" + Objects(g)); }
    void AddTasks(const TNameGroup& g) override { log.push_back("tasks:" + Names(g)); }
    void RemoveTasks(const TNameGroup& g) override { log.push_back("tasksr:" + Names(g)); }
    void ApplyAobj(const std::vector<std::string>& n) override { log.push_back("aobj:" + Names(n)); }
    void ApplyRobj(const std::vector<std::string>& n) override { log.push_back("robj:" + Names(n)); }
    void ApplyCobj(const std::vector<std::string>& n) override { log.push_back("cobj:" + Names(n)); }
    void RunEff(const TObjectRefGroup& g, TObject*) override { log.push_back("eff:" + Objects(g)); }
    void RunEffs(const TObjectRefGroup& g, TObject*) override { log.push_back("effs:" + Objects(g)); }
    void OnToolsGiven(std::vector<TToolRecord>& r, TObject*, float delay) override
    {
        // The delay is multiplied by ten and truncated to int, so any delay from 0.1 up to just
        // under 0.2 logs as "@1".
        log.push_back("tools:" + std::to_string(r.size()) + "@" + std::to_string(int(delay * 10)));
    }
    // Kept in call order, because several tests compare the whole sequence and not just
    // membership.
    std::vector<std::string> log;
};

// Writes down every command the engine runs at once, as "name/delay/first param"; it reads
// mParams[0], so each command it gets must carry at least one parameter.
class CommandRecorder : public TGameCommandHandler {
public:
    void Execute(std::string name, TGameCommand command) override
    {
        log.push_back(name + "/" + std::to_string(command.mDelay) + "/" + command.mParams[0]);
    }
    std::vector<std::string> log;
};

// Renders the global queue front to back, space-separated; an empty first param leaves a trailing
// slash, as in "g3/5/".
std::string Queue()
{
    std::string out;
    for (const TGameCommand& c : GameCommandQueue)
        out += (out.empty() ? "" : " ") + c.mName + "/" + std::to_string(c.mDelay) + "/" + c.mParams[0];
    return out;
}

class SpaceLists : public ::testing::Test {
protected:
    // The command queue, the suppressed names and the user-profile singleton are global, so they
    // are reset before each test to keep one test's pairs and commands out of the next one's
    // counts.
    void SetUp() override
    {
        ClearGameCommands();
        TUserInfo::Destroy();
    }
    void TearDown() override
    {
        // Tests point the global handler at a stack object that dies with the test, so it must be
        // unset before the next test can post.
        GameCommandHandler = nullptr;
        ClearGameCommands();
        TUserInfo::Destroy();
    }
    std::unique_ptr<TGameSpace> Space(const std::string& common, bool withListener = true)
    {
        // The attributes go onto a Common element named den inside an r root; the completion tests
        // look for the pair GSD/den because of this name.
        auto space = LoadSpace("<r><Common name='den' " + common + "/></r>");
        // With withListener false, the space keeps whatever listener loading gave it, so tests can
        // check what applies with no one to hand calls to.
        if (withListener)
            space->mSpaceListener = &listener;
        return space;
    }
    // Counts rather than tests for presence, so a pair that was added twice shows up as 2.
    static size_t PairCount(const std::string& key, const std::string& value)
    {
        size_t n = 0;
        for (const TUserPair& pair : TUserInfo::Instance()->Pairs())
            n += pair.key == key && pair.value == value;
        return n;
    }
    RecordingListener listener;
};

} // namespace

// Each show applies the group whose index is the number of earlier shows; ';' separates the groups
// and ',' separates the refs within one.
TEST_F(SpaceLists, ShowGroupsFollowTheShowCount)
{
    struct Case {
        const char* common;
        std::vector<std::vector<std::string>> shows; // the group calls of each show
    };
    // Case one runs out of groups on its third show and passes nothing. With freeze='1', group 0
    // is used every time. Case three fixes the order within one show (unlock, lock, visible, hide,
    // activate, deactivate), with the space after ';' dropped from "ac". Case four shows that a
    // ref with too many dots comes through empty.
    const Case cases[] = {
        {"unlockshow='a,b;c'", {{"unlock:a,b"}, {"unlock:c"}, {}}},
        {"unlockshow='a,b;c' freeze='1'", {{"unlock:a,b"}, {"unlock:a,b"}, {"unlock:a,b"}}},
        {"lockshow='r.x' hideshow='h' visibleshow='v' activateshow='x; ac' deactivateshow='d' unlockshow='u'",
         {{"unlock:u", "lock:r.x", "show:v", "hide:h", "activate:x", "deactivate:d"}, {"activate:ac"}}},
        {"unlockshow='a.b.c.d,ok'", {{"unlock:,ok"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.common);
        auto space = Space(c.common);
        for (const auto& expected : c.shows) {
            // Cleared before each show, so each expected vector covers exactly one Show call.
            listener.log.clear();
            space->Show();
            std::vector<std::string> groups;
            // The shown and firstshown notices are dropped here, so only the list calls are
            // compared.
            for (const std::string& line : listener.log)
                if (line != "shown" && line != "firstshown")
                    groups.push_back(line);
            EXPECT_EQ(groups, expected);
        }
    }
}

TEST_F(SpaceLists, FirstShowNameListsAndOrder)
{
    // The aobj, robj and cobj show lists are applied only on the first show and after
    // "firstshown": robj comes before aobj, the empty cobjshow sends no call, and the plain aobj
    // list is not applied on show.
    auto space = Space("aobjshow='a1' robjshow='r1,r2' cobjshow='' unlockshow='u' aobj='x'");
    space->Show();
    EXPECT_EQ(listener.log, (std::vector<std::string>{"firstshown", "robj:r1,r2", "aobj:a1", "unlock:u", "shown"}));
    listener.log.clear();
    space->Show();
    EXPECT_EQ(listener.log, (std::vector<std::string>{"shown"}));
    // Every Show counts, including one that applies no lists.
    EXPECT_EQ(space->mShowCount, 2u);
}

TEST_F(SpaceLists, FlagsShowPostCommandsByTheirFields)
{
    CommandRecorder handler;
    GameCommandHandler = &handler;
    SuppressedCommandNames.push_back("quiet");
    // Each flag is "name.delay.param". "g2.left" has no delay, so its delay is 0 and it runs at
    // once; "g3.5" has a delay but no param; the suppressed "quiet" is neither run nor queued,
    // even with its delay of 40.
    auto space = Space("flagsshow='g.300.left, g2.left, g3.5, quiet.40; second.70'");
    space->Show();
    // Commands without a delay run at once through the handler; the others wait.
    EXPECT_EQ(handler.log, (std::vector<std::string>{"g2/0/left"}));
    EXPECT_EQ(Queue(), "g/300/left g3/5/");
    // The group after ';' is used only on the second show.
    space->Show();
    EXPECT_EQ(Queue(), "g/300/left g3/5/ second/70/");
    space->Show();
    EXPECT_EQ(GameCommandQueue.size(), 3u) << "no third group";
}

TEST_F(SpaceLists, StatesShowAddEachPairOnce)
{
    // A state is "key.value": "bad" has no dot and "e.f.g" has one too many, so only d/o comes
    // from the first group. The second group repeats d.o, and the hide list has only group 0.
    auto space = Space("statesshow='d.o, bad, e.f.g; d.o' stateshide='h.1'");
    space->Show();
    EXPECT_EQ(PairCount("d", "o"), 1u);
    EXPECT_EQ(PairCount("e", "f"), 0u);
    space->Show();
    EXPECT_EQ(PairCount("d", "o"), 1u) << "the same pair is not added again";
    // After two shows the hide index is 1, the last show's index, and hide index 1 has no group.
    space->Hide();
    EXPECT_EQ(PairCount("h", "1"), 0u) << "hide index 1 has no group";
}

TEST_F(SpaceLists, HideUsesTheLastShowsIndex)
{
    struct Case {
        const char* common;
        int shows;
        std::vector<std::string> calls;
    };
    // With no show, a hide applies nothing unless freezehide pins index 0. After two shows the
    // hide uses index 1 ("b"), or "a" when frozen. The last case shows the hide-side order; its
    // lock call comes from lockshide, and lockhide produces no call.
    const Case cases[] = {
        {"hidehide='a;b'", 0, {"hidden"}},
        {"hidehide='a;b' freezehide='1'", 0, {"hide:a", "hidden"}},
        {"hidehide='a;b'", 2, {"hide:b", "hidden"}},
        {"hidehide='a;b' freezehide='1'", 2, {"hide:a", "hidden"}},
        {"unlockhide='u' lockshide='l' visiblehide='v' activatehide='ac' deactivatehide='d' lockhide='no'",
         1,
         {"unlock:u", "lock:l", "show:v", "activate:ac", "deactivate:d", "hidden"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.common);
        auto space = Space(c.common);
        for (int i = 0; i < c.shows; ++i)
            space->Show();
        listener.log.clear();
        space->Hide();
        EXPECT_EQ(listener.log, c.calls);
    }
    ClearGameCommands();
    // A hide before any show queues no flag command; after one show, flagshide group 0 is queued
    // at its delay of 100.
    auto flags = Space("flagshide='gone.100'");
    flags->Hide();
    EXPECT_TRUE(GameCommandQueue.empty()) << "a hide before any show applies no group";
    flags->Show();
    flags->Hide();
    EXPECT_EQ(Queue(), "gone/100/");
}

TEST_F(SpaceLists, CompleteOnANeverShownAndAShownSpace)
{
    // Both iterations share one user profile, so a count of 1 in the second iteration also shows
    // that completing again does not add GSD/den twice.
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        ClearGameCommands();
        auto space = Space("aobjshow='a' robjshow='r' cobjshow='c'");
        if (shown)
            space->Show();
        listener.log.clear();
        // Completing queues closeminigame with delay 150 and records GSD plus the space name. A
        // space that was never shown also gets its robj, cobj and aobj show lists, in that order,
        // after the completed notice; a shown space has already had them.
        space->Complete();
        EXPECT_TRUE(space->mCompleted);
        EXPECT_EQ(Queue(), "closeminigame/150/");
        EXPECT_EQ(PairCount("GSD", "den"), 1u);
        const std::vector<std::string> never{"completed", "robj:r", "cobj:c", "aobj:a"};
        EXPECT_EQ(listener.log, shown ? std::vector<std::string>{"completed"} : never);
    }
}

TEST_F(SpaceLists, WithoutAListenerProfileAndCommandsStillApply)
{
    // Run with no listener, so the profile pair, the flag command and the completion command must
    // still come from the space itself.
    auto space = Space("statesshow='k.v' flagsshow='f.10' unlockshow='u' aobjshow='a'", false);
    space->Show();
    space->Hide();
    space->Complete();
    EXPECT_EQ(PairCount("k", "v"), 1u);
    EXPECT_EQ(PairCount("GSD", "den"), 1u);
    EXPECT_EQ(Queue(), "f/10/ closeminigame/150/");
}

TEST_F(SpaceLists, ListsKeptAndTasksReadIntoTasksOnShow)
{
    // The plain lists are parsed and kept as members. The tasksr and tasksshowremove lists each
    // become one group, while taskshide fills mTasksShow when there is no tasksshow.
    auto space = Space("unlock='a' lock='b' flags='f' states='s.1' tasksr='t' tasksshowremove='r'"
                       " taskshide='h1;h2' aobj='x' robj='y' cobj='z'");
    EXPECT_EQ(space->mUnlock.size(), 1u);
    EXPECT_EQ(space->mLock.size(), 1u);
    EXPECT_EQ(space->mFlags.size(), 1u);
    EXPECT_EQ(space->mStates.size(), 1u);
    EXPECT_EQ(space->mTasksR, (TNameGroups{{"t"}}));
    EXPECT_EQ(space->mTasksShowRemove, (TNameGroups{{"r"}}));
    EXPECT_EQ(space->mTasksShow, (TNameGroups{{"h1"}, {"h2"}}));
    EXPECT_EQ(space->mAObj, (std::vector<std::string>{"x"}));
    // When both are given, tasksshow is the one kept in mTasksShow.
    auto both = Space("taskshide='h' tasksshow='s'");
    EXPECT_EQ(both->mTasksShow, (TNameGroups{{"s"}}));
}

TEST_F(SpaceLists, ObjectReactionsReachTheListener)
{
    auto space = LoadSpace(R"(<r><Common name='den'/><Objects>
        <object id='o' unlockafterclick='u' lockafterclick='l' visibleafterclick='v' hideafterclick='h'
                activateafterclick='a' deactivateafterclick='d' effafterclick='e' effsafterclick='es'
                tasks='t' tasksr='tr' aobjafterclick='ao' robjafterclick='ro' cobjafterclick='co' tools='key'/>
        </Objects></r>)");
    space->mSpaceListener = &listener;
    TObject* o = space->FindObject("o");
    ASSERT_NE(o, nullptr);
    // The executer is cleared and the click count zeroed before clicking, so the click handler's
    // reactions reach the listener directly.
    o->mExecuter = nullptr;
    TMouseEvent e;
    o->mClickCount = 0;
    o->HandleClick(e);
    o->GiveTool(0, o->mGiveTools);
    // Checked by membership only, since the test fixes no order among these reactions.
    for (const char* call : {"unlock:u", "lock:l", "show:v", "hide:h", "activate:a", "deactivate:d", "eff:e",
                             "effs:es", "tasks:t", "tasksr:tr", "aobj:ao", "robj:ro", "cobj:co", "tools:1@1"})
        EXPECT_NE(std::find(listener.log.begin(), listener.log.end(), call), listener.log.end()) << call;
}

TEST_F(SpaceLists, RoomShowsPassTheirTasksByTheShowIndex)
{
    for (bool freeze : {false, true}) {
        TiXmlDocument doc;
        // The room's first show runs with no listener, but it still counts. Without freeze, the
        // next two shows are index 1, which passes t2, and index 2, which has no group;
        // tasksshowremove has only group 0, so it is not passed. With freeze, each show passes
        // group 0 of both lists.
        doc.Parse(freeze ? "<Common name='den' tasksshow='t1;t2' tasksshowremove='r1' freeze='1'/>"
                         : "<Common name='den' tasksshow='t1;t2' tasksshowremove='r1'/>");
        TRoom room;
        room.LoadCommon(doc.RootElement());
        room.Show(); // no listener: nothing to pass
        room.mSpaceListener = &listener;
        listener.log.clear();
        room.Show();
        room.Show();
        std::vector<std::string> tasks;
        // rfind with position 0 is a prefix test, so it keeps both "tasks:" and "tasksr:" lines.
        for (const std::string& line : listener.log)
            if (line.rfind("tasks", 0) == 0)
                tasks.push_back(line);
        const std::vector<std::string> expected =
            freeze ? std::vector<std::string>{"tasks:t1", "tasksr:r1", "tasks:t1", "tasksr:r1"}
                   : std::vector<std::string>{"tasks:t2"};
        EXPECT_EQ(tasks, expected) << freeze;
    }
}
