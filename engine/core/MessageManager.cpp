/*
 * A singleton manager queues named messages and delivers them through channels, each pairing a
 * name with the listener pointers subscribed to it. Post and Enqueue add to the queue, refusing a
 * name already waiting; Flush takes the whole queue and hands each message to the channel of that
 * name. Subscribe makes a channel for its first listener, and Unsubscribe drops a listener
 * everywhere and erases channels left empty. Listeners are not owned: each destructor unsubscribes
 * its listener, so no channel keeps a pointer to a destroyed one.
 */
#include "engine/core/MessageManager.h"

#include <algorithm>

#include "engine/core/Logger.h"

TMyMessageListener::~TMyMessageListener()
{
    if (TMyMessageManager* manager = TMyMessageManager::Existing())
        manager->Unsubscribe(this);
}

void TMyMessageListener::OnMessage(SharedPtr<TMyMessage>) {}

std::string TMyMessageListener::GetListenerName() const { return "unknown"; }

bool TMyMessageChannel::Contains(const TMyMessageListener* listener) const
{
    return std::find(mListeners.begin(), mListeners.end(), listener) != mListeners.end();
}

bool TMyMessageChannel::Remove(const TMyMessageListener* listener)
{
    auto it = std::find(mListeners.begin(), mListeners.end(), listener);
    if (it == mListeners.end())
        return false;
    mListeners.erase(it);
    return true;
}

void TMyMessageChannel::Deliver(SharedPtr<TMyMessage> message)
{
    // Walk a copy so that subscriptions made during the delivery wait for the
    // next message; but a listener that left meanwhile (unsubscribed or
    // destroyed) may already be gone, so ask the live list before each call.
    const std::vector<TMyMessageListener*> listeners = mListeners;
    for (TMyMessageListener* listener : listeners) {
        if (!Contains(listener))
            continue;
        TLogger::LogDebug("deliver to %s", listener->GetListenerName().c_str());
        listener->OnMessage(message);
    }
}

TMyMessageManager* TMyMessageManager::Instance()
{
    if (!sInstance)
        sInstance = new TMyMessageManager();
    return sInstance;
}

void TMyMessageManager::Destroy()
{
    if (!sInstance)
        return;
    sInstance->mQueue.clear();
    sInstance->mChannels.clear();
    delete sInstance;
    sInstance = nullptr;
}

bool TMyMessageManager::Post(const std::string& name)
{
    return Enqueue(SharedPtr<TMyMessage>(new TMyMessage(name)));
}

bool TMyMessageManager::Enqueue(SharedPtr<TMyMessage> message)
{
    if (!message || message->mName.empty())
        return false;
    // Duplicates are judged by name alone: posting "save" twice before a flush keeps the first
    // message, with its mValue, and refuses the second.
    for (const SharedPtr<TMyMessage>& queued : mQueue)
        if (queued->mName == message->mName)
            return false;
    mQueue.push_back(message);
    return true;
}

void TMyMessageManager::Flush()
{
    if (mQueue.empty())
        return;
    std::vector<SharedPtr<TMyMessage>> pending;
    // After the swap mQueue is empty, so anything a listener posts during delivery lands in the
    // fresh queue and waits for the next Flush.
    pending.swap(mQueue);
    // Backwards: if A is posted and then B, B is delivered first.
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
        TLogger::LogDebug("SENDING MESSAGE: %s", (*it)->mName.c_str());
        SharedPtr<TMyMessageChannel> channel = FindChannel((*it)->mName);
        // A name nobody subscribed to is dropped after its log line.
        if (channel)
            channel->Deliver(*it);
    }
}

bool TMyMessageManager::Subscribe(TMyMessageListener* listener, const std::string& name)
{
    if (name.empty())
        return false;
    if (SharedPtr<TMyMessageChannel> channel = FindChannel(name)) {
        // A listener already in the channel is not added twice, and the call returns true either
        // way.
        if (!channel->Contains(listener))
            channel->mListeners.push_back(listener);
        return true;
    }
    SharedPtr<TMyMessageChannel> channel(new TMyMessageChannel(name));
    channel->mListeners.push_back(listener);
    mChannels.push_back(channel);
    return true;
}

void TMyMessageManager::Unsubscribe(TMyMessageListener* listener)
{
    // An index loop, because erase shifts the later channels down; i advances only past a kept
    // channel, and any channel found empty is erased, even one that never held this listener.
    for (size_t i = 0; i < mChannels.size();) {
        TMyMessageChannel* channel = mChannels[i].Get();
        channel->Remove(listener);
        if (channel->mListeners.empty())
            mChannels.erase(mChannels.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

SharedPtr<TMyMessageChannel> TMyMessageManager::FindChannel(const std::string& name) const
{
    for (const SharedPtr<TMyMessageChannel>& channel : mChannels)
        if (channel->mName == name)
            return channel;
    return SharedPtr<TMyMessageChannel>();
}
