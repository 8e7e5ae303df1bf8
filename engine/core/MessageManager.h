#pragma once
// Named messages: a sender posts a name, and once per frame every name posted
// since the last frame is handed to the listeners subscribed to it. Each name
// is delivered at most once per frame. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/SharedPtr.h"

class TMyMessage {
public:
    explicit TMyMessage(const std::string& name) : mName(name) {}
    virtual ~TMyMessage() = default;

    std::string GetName() const { return mName; }

    std::string mName;
    int32_t mValue = 0;
};

class TMyMessageListener {
public:
    TMyMessageListener() = default;
    TMyMessageListener(const TMyMessageListener&) = default;
    TMyMessageListener& operator=(const TMyMessageListener&) = default;
    // Unsubscribes from every channel while the manager exists; never creates it.
    virtual ~TMyMessageListener();
    virtual void OnMessage(SharedPtr<TMyMessage> message);
    virtual std::string GetListenerName() const;
};

class TMyMessageChannel {
public:
    explicit TMyMessageChannel(const std::string& name) : mName(name) {}
    virtual ~TMyMessageChannel() = default;

    // Calls every listener subscribed when delivery begins, in subscription
    // order, skipping any that has left the channel since.
    void Deliver(SharedPtr<TMyMessage> message);

    bool Contains(const TMyMessageListener* listener) const;
    bool Remove(const TMyMessageListener* listener);

    std::string mName;
    std::vector<TMyMessageListener*> mListeners;
};

class TMyMessageManager {
public:
    static TMyMessageManager* Instance();
    // The manager without creating it; null before the first use and after Destroy.
    static TMyMessageManager* Existing() { return sInstance; }
    // Shutdown: releases the queue, then the channels, then the singleton.
    static void Destroy();

    // Queues a message of that name; false for an empty name or one already queued.
    bool Post(const std::string& name);
    bool Enqueue(SharedPtr<TMyMessage> message);
    // Delivers the queue, the message posted last first, and empties it.
    // Messages posted meanwhile wait for the next flush.
    void Flush();

    bool Subscribe(TMyMessageListener* listener, const std::string& name);
    void Unsubscribe(TMyMessageListener* listener);
    SharedPtr<TMyMessageChannel> FindChannel(const std::string& name) const;

    size_t QueueSize() const { return mQueue.size(); }
    size_t ChannelCount() const { return mChannels.size(); }

private:
    TMyMessageManager() = default;
    ~TMyMessageManager() = default;

    static inline TMyMessageManager* sInstance = nullptr;

    std::vector<SharedPtr<TMyMessageChannel>> mChannels;
    std::vector<SharedPtr<TMyMessage>> mQueue;
};
