/*
 * Tests the singleton message manager, which queues message names with Post and hands each to the
 * listeners of the matching channel when Flush runs. Recorder logs each delivery and may run an
 * action inside OnMessage, which lets tests post, subscribe, unsubscribe or delete listeners in
 * the middle of a flush. The fixture destroys the singleton before and after each test, so every
 * test starts with an empty queue and no channels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/MessageManager.h"

namespace {

// Records every delivery into a shared log as "listener:message".
struct Recorder : TMyMessageListener {
    Recorder(std::string id, std::vector<std::string>& log) : mId(std::move(id)), mLog(log) {}
    void OnMessage(SharedPtr<TMyMessage> message) override
    {
        // Each entry pairs this recorder's id with the message name, so the order across listeners
        // can be checked.
        mLog.push_back(mId + ":" + message->GetName());
        if (mAction)
            mAction(message->GetName());
    }
    std::string mId;
    std::vector<std::string>& mLog;
    std::function<void(const std::string&)> mAction;
};

class MessageManagerTest : public ::testing::Test {
protected:
    void SetUp() override { TMyMessageManager::Destroy(); }
    void TearDown() override { TMyMessageManager::Destroy(); }
    // Instance creates the manager when none exists, which is always the case at the start of a
    // test since SetUp has just destroyed it.
    TMyMessageManager* M() { return TMyMessageManager::Instance(); }
    std::vector<std::string> log;
};

TEST_F(MessageManagerTest, PostRefusesEmptyAndQueuedNames)
{
    // An empty name and a name already waiting in the queue are both refused; "a" differs from
    // "A", giving a queue of 2.
    EXPECT_FALSE(M()->Post(""));
    EXPECT_TRUE(M()->Post("A"));
    EXPECT_FALSE(M()->Post("A"));
    EXPECT_TRUE(M()->Post("a")) << "names are case-sensitive";
    EXPECT_EQ(M()->QueueSize(), 2u);
    // A null listener with an empty name is refused too.
    EXPECT_FALSE(M()->Subscribe(nullptr, ""));
}

TEST_F(MessageManagerTest, LastPostedIsDeliveredFirstAndOncePerName)
{
    Recorder a("la", log), b("lb", log);
    M()->Subscribe(&a, "A");
    M()->Subscribe(&b, "B");
    // The second Post of A is refused, so A is delivered once; B, posted last, goes out first.
    M()->Post("A");
    M()->Post("A");
    M()->Post("B");
    M()->Flush();
    EXPECT_EQ(log, (std::vector<std::string>{"lb:B", "la:A"}));
    EXPECT_EQ(M()->QueueSize(), 0u);
    M()->Flush();
    EXPECT_EQ(log.size(), 2u) << "an empty queue delivers nothing";
}

TEST_F(MessageManagerTest, SubscriptionsAreUniquePerChannelAndInOrder)
{
    Recorder a("la", log), b("lb", log);
    EXPECT_TRUE(M()->Subscribe(&a, "A"));
    // A repeated subscription still returns true but adds no second entry: A's listeners are a
    // then b, and a hears A once.
    EXPECT_TRUE(M()->Subscribe(&a, "A"));
    M()->Subscribe(&b, "A");
    M()->Subscribe(&a, "B");
    EXPECT_EQ(M()->ChannelCount(), 2u);
    M()->Post("B");
    M()->Post("A");
    // A was posted last, so it is delivered before B.
    M()->Flush();
    EXPECT_EQ(log, (std::vector<std::string>{"la:A", "lb:A", "la:B"}));
}

TEST_F(MessageManagerTest, PostDuringFlushWaitsForNextFlush)
{
    Recorder a("la", log), b("lb", log);
    // The post made inside delivery stays queued, so the first flush delivers only A and leaves
    // one name waiting.
    a.mAction = [&](const std::string&) { M()->Post("B"); };
    M()->Subscribe(&a, "A");
    M()->Subscribe(&b, "B");
    M()->Post("A");
    M()->Flush();
    EXPECT_EQ(log, (std::vector<std::string>{"la:A"}));
    EXPECT_EQ(M()->QueueSize(), 1u);
    M()->Flush();
    EXPECT_EQ(log, (std::vector<std::string>{"la:A", "lb:B"}));
}

TEST_F(MessageManagerTest, UnsubscribeRemovesEmptyChannels)
{
    Recorder a("la", log), b("lb", log);
    M()->Subscribe(&a, "A");
    M()->Subscribe(&b, "B");
    M()->Subscribe(&a, "C");
    M()->Subscribe(&b, "C");
    // Unsubscribe drops a from every channel; A loses its only listener and is removed, C keeps b,
    // leaving B and C.
    M()->Unsubscribe(&a);
    EXPECT_FALSE(M()->FindChannel("A"));
    ASSERT_TRUE(M()->FindChannel("C"));
    EXPECT_EQ(M()->FindChannel("C")->mListeners, (std::vector<TMyMessageListener*>{&b}));
    EXPECT_EQ(M()->ChannelCount(), 2u);
    M()->Post("A");
    M()->Flush();
    EXPECT_TRUE(log.empty()) << "a name without a channel is dropped";
}

TEST_F(MessageManagerTest, DestroyedListenerLeavesEveryChannel)
{
    {
        Recorder a("la", log);
        M()->Subscribe(&a, "A");
        M()->Subscribe(&a, "B");
    }
    // Leaving the scope destroys a, whose removal empties both of its channels.
    EXPECT_EQ(M()->ChannelCount(), 0u);
    M()->Post("A");
    M()->Flush();
    EXPECT_TRUE(log.empty());
}

TEST_F(MessageManagerTest, ListenerOutlivingTheManagerDoesNotRecreateIt)
{
    auto* a = new Recorder("la", log);
    M()->Subscribe(a, "A");
    // The manager is gone before the subscribed listener is deleted, and deleting the listener
    // must not bring a new manager into being.
    TMyMessageManager::Destroy();
    delete a;
    EXPECT_EQ(TMyMessageManager::Existing(), nullptr);
}

TEST_F(MessageManagerTest, ListenerRemovedDuringDeliveryIsNotCalledAfterwards)
{
    Recorder a("la", log), b("lb", log), c("lc", log);
    // b is removed while the channel is being walked: it is skipped, and c after it is still
    // called.
    a.mAction = [&](const std::string&) { M()->Unsubscribe(&b); };
    M()->Subscribe(&a, "A");
    M()->Subscribe(&b, "A");
    M()->Subscribe(&c, "A");
    M()->Post("A");
    M()->Flush();
    EXPECT_EQ(log, (std::vector<std::string>{"la:A", "lc:A"}));
}

TEST_F(MessageManagerTest, ListenerDeletedDuringDeliveryIsNotCalled)
{
    Recorder a("la", log);
    auto* b = new Recorder("lb", log);
    // a deletes b while the flush walks the channel, then posts later names.
    a.mAction = [&](const std::string&) {
        // Deleting b removes it from A, so it is not called there, and from B, whose only listener
        // it was, so B has no channel left and is dropped.
        delete b;
        b = nullptr;
    };
    M()->Subscribe(&a, "A");
    M()->Subscribe(b, "A");
    M()->Subscribe(b, "B");
    M()->Post("B");
    M()->Post("A");
    M()->Flush();
    EXPECT_EQ(log, (std::vector<std::string>{"la:A"}));
    EXPECT_EQ(b, nullptr);
}

TEST_F(MessageManagerTest, SubscriberAddedDuringDeliveryHearsLaterMessagesOnly)
{
    Recorder a("la", log), b("lb", log);
    // b joins channel A during A's delivery but is first called on the second flush.
    a.mAction = [&](const std::string&) { M()->Subscribe(&b, "A"); };
    M()->Subscribe(&a, "A");
    M()->Post("A");
    M()->Flush();
    EXPECT_EQ(log, (std::vector<std::string>{"la:A"}));
    M()->Post("A");
    M()->Flush();
    EXPECT_EQ(log, (std::vector<std::string>{"la:A", "la:A", "lb:A"}));
}

TEST_F(MessageManagerTest, MessagesAreReleasedAfterDelivery)
{
    struct Keeper : TMyMessageListener {
        void OnMessage(SharedPtr<TMyMessage> m) override { kept = m; }
        SharedPtr<TMyMessage> kept;
    } keeper;
    M()->Subscribe(&keeper, "A");
    M()->Post("A");
    M()->Flush();
    ASSERT_TRUE(keeper.kept);
    // After Flush only the keeper's copy holds the message, so the reference count is 1.
    EXPECT_EQ(SharedPtr<TMyMessage>::CountOf(keeper.kept.Get()), 1);
    // A message created by Post carries mValue 0.
    EXPECT_EQ(keeper.kept->mValue, 0);
    // Keeper sets no name, and its listener name reads "unknown".
    EXPECT_EQ(keeper.GetListenerName(), "unknown");
}

} // namespace
