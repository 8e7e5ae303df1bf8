/*
 * Checks the base scene object: its initial values, how Clear and loading drop the child tree, how
 * forwarded values and default activation travel through it, small geometry and state queries, and
 * listener installation. ProbeObject overrides the virtual hooks to append a tagged entry to a
 * shared log before calling the base version, and it logs its own destruction. Each test builds a
 * small tree of raw child pointers and compares the log with the expected order of calls. The
 * tests never delete children themselves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SceneTestSupport.h"
#include "engine/scene/Object.h"

namespace {

// Records what reaches it through the virtual table and when it dies.
class ProbeObject : public TObject {
public:
    // With a null log Note does nothing. The tag prefixes every entry, so the nodes of one tree
    // can share a single log.
    explicit ProbeObject(std::vector<std::string>* log = nullptr, std::string tag = "") : mLog(log), mProbeTag(tag) {}
    // The entry is written before the base destructor runs, so a node logs its death ahead of
    // anything freed during its own destruction.
    ~ProbeObject() override { Note("deleted"); }
    // Logging before calling the base puts each node ahead of the children it forwards to, which
    // gives the pre-order checked in the forwarding test.
    void ForwardIntA(int v) override
    {
        Note("A" + std::to_string(v));
        TObject::ForwardIntA(v);
    }
    void ForwardIntB(int v) override
    {
        Note("B" + std::to_string(v));
        TObject::ForwardIntB(v);
    }
    void Activate(int i, int x, int y) override
    {
        Note("activate " + std::to_string(i) + " " + std::to_string(x) + " " + std::to_string(y));
        TObject::Activate(i, x, y);
    }
    void Deactivate(int i, int x, int y) override
    {
        Note("deactivate " + std::to_string(i) + " " + std::to_string(x) + " " + std::to_string(y));
        TObject::Deactivate(i, x, y);
    }
    void Clear() override
    {
        Note("clear");
        TObject::Clear();
    }

private:
    void Note(const std::string& what)
    {
        if (mLog)
            mLog->push_back(mProbeTag + what);
    }
    // Not owned; each test declares the vector before the probes, so it outlives them.
    std::vector<std::string>* mLog;
    std::string mProbeTag;
};

} // namespace

TEST(SceneObject, FreshObjectHasTheInitialValues)
{
    TObject o;
    EXPECT_EQ(o.GetKind(), kObjectKindPlain);
    EXPECT_EQ(o.mClickCount, -1);
    EXPECT_EQ(o.mToolClickCount, -1);
    EXPECT_EQ(o.mMaxClicks, 99999999);
    EXPECT_EQ(o.mMaxClicksTool, 99999999);
    EXPECT_EQ(o.mFreezeClicks, 99999999);
    EXPECT_EQ(o.mFreezeToolClicks, 1);
    EXPECT_EQ(o.mTestAlpha, 25);
    EXPECT_TRUE(o.mOnClick);
    EXPECT_TRUE(o.mHideAfterTakeTool);
    EXPECT_TRUE(o.mCanBeWrongClickXo);
    EXPECT_TRUE(o.mParentHint);
    EXPECT_TRUE(o.mSetVisibleAfterTempTool);
    EXPECT_EQ(o.mBlendMode, 1);
    EXPECT_FLOAT_EQ(o.mToolPower, -1.0f);
    EXPECT_EQ(o.mSprite, nullptr);
    EXPECT_TRUE(o.mChildren.empty());
    EXPECT_TRUE(o.mVisible);
    EXPECT_FLOAT_EQ(o.mAlpha, 1.0f);
    EXPECT_FALSE(o.IsActive());
    EXPECT_FALSE(o.IsLocked());
    EXPECT_FALSE(o.IsComplete());
    EXPECT_EQ(o.GetHitObject(), &o);
}

TEST(SceneObject, ClearDeletesTheSubtreeAndKeepsEverythingElse)
{
    std::vector<std::string> log;
    auto parent = scenetest::LoadObject(R"(<object id="p" tool="key" hint="look" maxclicks="4"/>)");
    auto* child = new ProbeObject(&log, "child ");
    auto* grandchild = new ProbeObject(&log, "grandchild ");
    child->mChildren.push_back(grandchild);
    parent->mChildren.push_back(child);
    // Set by hand to show that Clear leaves click state alone.
    parent->mClickCount = 2;

    parent->Clear();

    EXPECT_TRUE(parent->mChildren.empty());
    // The child logs before the grandchild because its destructor body runs before the subtree
    // under it is freed. No clear entry appears, so deleting a child does not call its Clear
    // override.
    EXPECT_EQ(log, (std::vector<std::string>{"child deleted", "grandchild deleted"}));
    EXPECT_EQ(parent->mName, "p");
    EXPECT_EQ(parent->mAcceptTools, std::vector<std::string>{"key"});
    EXPECT_EQ(parent->mHints, std::vector<std::string>{"look"});
    EXPECT_EQ(parent->mMaxClicks, 4);
    EXPECT_EQ(parent->mClickCount, 2);
}

TEST(SceneObject, LoadingClearsThroughTheVirtualTableAndDeletionDoesNot)
{
    std::vector<std::string> log;
    {
        ProbeObject o(&log);
        o.mChildren.push_back(new ProbeObject(&log, "child "));
        TiXmlElement e("object");
        // Loading clears first, through the probe's override, so the child is gone before the
        // block ends.
        o.LoadFromXml(&e, "");
        EXPECT_TRUE(o.mChildren.empty());
        log.push_back("--");
    }
    // Scope exit adds only the probe's own death, with no clear entry from destruction.
    EXPECT_EQ(log, (std::vector<std::string>{"clear", "child deleted", "--", "deleted"}));
}

TEST(SceneObject, ForwardedValuesAndDefaultActivationGoThroughTheVirtualTable)
{
    std::vector<std::string> log;
    ProbeObject root(&log, "root ");
    auto* a = new ProbeObject(&log, "a ");
    a->mChildren.push_back(new ProbeObject(&log, "a1 "));
    root.mChildren.push_back(a);
    root.mChildren.push_back(new ProbeObject(&log, "b "));

    // Forwarding visits the tree depth-first in child order: root, a, a1, then b.
    root.ForwardIntA(7);
    root.ForwardIntB(-3);
    // Only the root logs an activation, with arguments 0 0 0; the children are not activated.
    root.ActivateDefault();
    EXPECT_TRUE(root.IsActive());
    root.DeactivateDefault();
    EXPECT_FALSE(root.IsActive());

    EXPECT_EQ(log, (std::vector<std::string>{"root A7", "a A7", "a1 A7", "b A7", "root B-3", "a B-3", "a1 B-3",
                                             "b B-3", "root activate 0 0 0", "root deactivate 0 0 0"}));
}

TEST(SceneObject, SmallBaseQueries)
{
    TObject o;
    o.mX = 10.5f;
    o.mY = 20.0f;
    o.mWidth = 30.0f;
    o.mHeight = 40.0f;
    EXPECT_EQ(o.GetRect(), (TFloatRect{10.5f, 20.0f, 30.0f, 40.0f}));
    o.mWidth = 30.9f;
    o.mHeight = -2.7f;
    // Both are truncated toward zero: 30.9 gives 30 and -2.7 gives -2.
    EXPECT_EQ(o.GetWidth(), 30);
    EXPECT_EQ(o.GetHeight(), -2);

    EXPECT_FALSE(o.IsPositionSaved());
    o.mEffectorName = "wobble";
    EXPECT_TRUE(o.IsPositionSaved()) << "an effector name saves the position without moveable";
    o.mEffectorName.clear();
    o.mMoveable = true;
    EXPECT_TRUE(o.IsPositionSaved());

    // A tool list for either the minigame or the pocket is enough.
    EXPECT_FALSE(o.AcceptsTools());
    o.mToolToOpenMinigame = {"lens"};
    EXPECT_TRUE(o.AcceptsTools());
    o.mToolToOpenMinigame.clear();
    o.mToolToOpenPocket = {"lens"};
    EXPECT_TRUE(o.AcceptsTools());

    o.Lock();
    EXPECT_TRUE(o.IsLocked());
    o.Unlock();
    EXPECT_FALSE(o.IsLocked());

    o.StartEffector(); // nothing bound: nothing happens
    o.StopEffector();
}

TEST(SceneObject, ListenerIsInstalledOnTheWholeTree)
{
    TObjectListener listener;
    TObject root;
    auto* child = new TObject();
    child->mChildren.push_back(new TObject());
    root.mChildren.push_back(child);
    // Every depth gets the pointer, down to the grandchild.
    root.SetListener(&listener);
    EXPECT_EQ(root.mListener, &listener);
    EXPECT_EQ(child->mListener, &listener);
    EXPECT_EQ(child->mChildren[0]->mListener, &listener);
}
