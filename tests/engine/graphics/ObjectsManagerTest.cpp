/*
 * Tests ObjectsManager through a logging Effect and Listener that push every update, draw,
 * deletion and listener notice into one shared Log, so each test compares the whole ordered
 * sequence of events. The fixture hands the listener to the manager in SetUp and runs one frame as
 * an Update followed by a Draw. The cases cover when finished effects are removed and deleted,
 * drawing order, start delays, additions made during the update walk, refused duplicates and null,
 * and owning against non-owning managers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/DrawObject.h"
#include "engine/graphics/ObjectsManager.h"

namespace {

using Log = std::vector<std::string>;

// Finishes in its finishAt-th update; logs updates, draws and deletion.
struct Effect : DrawObject {
    // mName belongs to DrawObject, so it is assigned in the body rather than in the initializer
    // list.
    Effect(const std::string& name, int finishAt, Log& log) : mFinishAt(finishAt), mLog(log) { mName = name; }
    // Logging from the destructor lets tests see when, and how many times, the manager deletes an
    // effect.
    ~Effect() override { mLog.push_back("delete " + mName); }
    bool Update(float) override
    {
        mLog.push_back("update " + mName);
        // The count is pre-incremented, so finishAt 1 finishes in the very first update, and a
        // finishAt of 0 or below never finishes.
        if (++mUpdates == mFinishAt)
            mFinished = true;
        // The hook runs after the finish check, so an effect's return value is already settled
        // when a test adds or removes effects from inside its update.
        if (mOnUpdate)
            mOnUpdate();
        return mFinished;
    }
    void Draw() override { mLog.push_back("draw " + mName); }
    int mFinishAt;
    int mUpdates = 0;
    Log& mLog;
    std::function<void()> mOnUpdate;
};

struct Listener : ObjectsManagerListener {
    explicit Listener(Log& log) : mLog(log) {}
    void OnObjectAdded(DrawObject* e) override { mLog.push_back("added " + e->mName); }
    void OnObjectRemoved(DrawObject* e) override { mLog.push_back("removed " + e->mName); }
    void OnAllObjectsRemoved() override { mLog.push_back("empty"); }
    Log& mLog;
};

class ObjectsManagerTest : public ::testing::Test {
protected:
    Log log;
    // Members are destroyed in reverse order, so the manager goes first and may still log
    // deletions while listener and log exist.
    Listener listener{log};
    ObjectsManager manager;
    void SetUp() override { manager.mListener = &listener; }
    void Frame()
    {
        manager.Update(0.016f);
        manager.Draw();
    }
};

TEST_F(ObjectsManagerTest, FinishedInItsFirstUpdateIsNeverDrawn)
{
    manager.Add(new Effect("a", 1, log));
    Frame();
    // Removal and deletion happen inside Update, so Draw finds nothing to draw, and "empty"
    // follows the last deletion.
    EXPECT_EQ(log, (Log{"added a", "update a", "removed a", "delete a", "empty"}));
    EXPECT_TRUE(manager.IsEmpty());
}

TEST_F(ObjectsManagerTest, TwoFinishingTogetherEmptyTheListOnce)
{
    manager.Add(new Effect("a", 2, log));
    manager.Add(new Effect("b", 2, log));
    Frame();
    log.clear();
    Frame();
    // Both finish in the same update, yet "empty" is logged only once, after the last of them.
    EXPECT_EQ(log, (Log{"update a", "removed a", "delete a", "update b", "removed b", "delete b", "empty"}));
}

TEST_F(ObjectsManagerTest, DrawsInInsertionOrderAndKeepsOrderOnRemoval)
{
    manager.Add(new Effect("a", 5, log));
    manager.Add(new Effect("b", 1, log));
    manager.Add(new Effect("c", 5, log));
    log.clear();
    Frame();
    // Removing b mid-walk does not skip c's update, and a and c are drawn in the order they were
    // added.
    EXPECT_EQ(log, (Log{"update a", "update b", "removed b", "delete b", "update c", "draw a", "draw c"}));
}

TEST_F(ObjectsManagerTest, StartDelayCountsUpdates)
{
    // The second argument is a start delay counted in updates, here 2.
    manager.Add(new Effect("a", 9, log), 2);
    log.clear();
    Frame();
    EXPECT_TRUE(log.empty()) << "waiting: neither updated nor drawn";
    Frame();
    EXPECT_EQ(log, (Log{"draw a"})) << "started in update n, drawn from then";
    log.clear();
    Frame();
    EXPECT_EQ(log, (Log{"update a", "draw a"})) << "first updated in update n + 1";
}

TEST_F(ObjectsManagerTest, EffectsAddedDuringTheWalkRunInTheSamePass)
{
    auto* a = new Effect("a", 9, log);
    // The lambda adds b only during a's first update, so exactly one extra effect appears.
    a->mOnUpdate = [&] {
        if (a->mUpdates == 1)
            manager.Add(new Effect("b", 9, log));
    };
    manager.Add(a);
    log.clear();
    manager.Update(0.0f);
    EXPECT_EQ(log, (Log{"update a", "added b", "update b"}));
}

TEST_F(ObjectsManagerTest, AddingTwiceOrNullIsRefused)
{
    auto* a = new Effect("a", 1, log);
    EXPECT_TRUE(manager.Add(a));
    EXPECT_FALSE(manager.Add(a));
    EXPECT_FALSE(manager.Add(nullptr));
    EXPECT_EQ(manager.Size(), 1u);
    manager.Update(0.0f);
    // a finishes in its first update; one "delete a" shows the refused second Add did not lead to
    // a second delete.
    EXPECT_EQ(std::count(log.begin(), log.end(), "delete a"), 1);
}

TEST_F(ObjectsManagerTest, RemoveHandsTheEffectBack)
{
    // A stack object works here because Remove hands the effect back without deleting it.
    Effect a("a", 1, log);
    manager.Add(&a);
    EXPECT_EQ(manager.FindByName("a"), &a);
    // A longer name that merely starts with "a" does not match.
    EXPECT_EQ(manager.FindByName("ab"), nullptr);
    log.clear();
    EXPECT_TRUE(manager.Remove(&a));
    EXPECT_EQ(log, (Log{"removed a", "empty"}));
    EXPECT_FALSE(manager.Remove(&a));
    EXPECT_EQ(manager.FindByName("a"), nullptr);
}

TEST_F(ObjectsManagerTest, EmptyUpdateTellsNothing)
{
    manager.Update(0.1f);
    manager.Draw();
    EXPECT_TRUE(log.empty());
}

TEST_F(ObjectsManagerTest, EffectRemovedByItsOwnUpdateIsNotDeleted)
{
    Effect a("a", 1, log);
    // The effect removes itself from inside its own update, and the manager then must not delete
    // it even though it also finished.
    a.mOnUpdate = [&] { manager.Remove(&a); };
    manager.Add(&a);
    manager.Update(0.0f);
    EXPECT_TRUE(manager.IsEmpty());
    EXPECT_EQ(std::count(log.begin(), log.end(), "delete a"), 0);
}

TEST(ObjectsManagerOwnership, NonOwningKeepsFinishedButClearStillDeletes)
{
    Log log;
    // false makes the manager non-owning: the finished effect stays in the list, yet Clear still
    // deletes it.
    ObjectsManager manager(false);
    manager.Add(new Effect("a", 1, log));
    manager.Update(0.0f);
    EXPECT_EQ(manager.Size(), 1u);
    manager.Clear();
    EXPECT_EQ(log, (Log{"update a", "delete a"}));
    EXPECT_TRUE(manager.IsEmpty());
}

TEST(ObjectsManagerOwnership, DestructionDeletesOwnedEffectsSilently)
{
    Log log;
    Listener listener(log);
    {
        ObjectsManager manager;
        manager.Add(new Effect("a", 5, log));
        // The listener is set only after Add, so nothing is logged for adding; destruction then
        // deletes a with no removed or empty notice.
        manager.mListener = &listener;
    }
    EXPECT_EQ(log, (Log{"delete a"}));
}

} // namespace
