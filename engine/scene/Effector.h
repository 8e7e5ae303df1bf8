#pragma once
// Keyframed animator of one drawable: seven channels (x, y, angle, opacity,
// scale, scale x, scale y), each a value track of unsorted keys, played with a
// loop count and optionally restarted by a repeater. Declared as "effector"
// elements of room files, made by type name (TEffectorsFactory), kept by their
// space and bound by name to the objects that use them; the bound object
// updates it once per frame.
#include <cstdint>
#include <string>

#include "engine/core/SharedPtr.h"
#include "engine/graphics/ValueTrack.h"
#include "engine/scene/Repeater.h"

class DrawObject;
class TBaseBuffer;
class TiXmlElement;

enum : int {
    kChannelX = 0,
    kChannelY = 1,
    kChannelAngle = 2,
    kChannelOpacity = 3,
    kChannelScale = 4,
    kChannelScaleX = 5,
    kChannelScaleY = 6,
    kChannelCount = 7,
};

// The channel of a key id ("x", "y", "a", "o", "s", "sx", "sy"), -1 for others.
int EffectorChannelIndex(const std::string& id);

struct EffectorChannel {
    bool mRunning = false;
    bool mEnabled = false; // it has keys
    TValueTrack mTrack;
};

class TEffector {
public:
    TEffector() = default;
    TEffector(const TEffector&) = delete;
    TEffector& operator=(const TEffector&) = delete;

    // Releases the repeater (the last holder deletes it).
    virtual ~TEffector();
    // Nothing while stopped or unbound. Channel x applies its value before
    // advancing, the others after; then the repeater advances.
    virtual void Update(float dt);
    virtual void SetOwner(DrawObject* owner) { mOwner = owner; }
    // Channels whose saved keys do not fit together are refused and keep what
    // they had; nothing is read past the data.
    virtual void LoadState(TBaseBuffer& buffer);
    // "name", "play", "loop", the "key" children, the first "repeater" child;
    // then Start when playing and no repeater was made.
    virtual void Load(const TiXmlElement* element);
    virtual void Start();
    // Freezes every channel where it is; the owner keeps its last values.
    virtual void Stop();
    // Tells the owner, when it is a scene object.
    virtual void OnChannelFinished(int channel);
    virtual void ClearKeys();
    // A new effector of the same kind owned by the caller, sharing the repeater.
    virtual TEffector* Clone() const;
    virtual void SaveState(TBaseBuffer& buffer);

    // Appends a key to the channel; any other channel index is ignored.
    void AddKey(int channel, float time, float value);
    // The value the channel gives its owner now.
    float ChannelValue(int channel) const { return mChannels[channel].mTrack.Value(); }

    std::string mName;
    DrawObject* mOwner = nullptr; // not owned
    int32_t mLoopCount = -1; // passes of every channel; -1 forever
    bool mPlaying = true;
    EffectorChannel mChannels[kChannelCount];
    SharedPtr<TRepeater> mRepeater;

protected:
    // Copies the base part of other into this new clone.
    void CopyBaseFrom(const TEffector& other);
    void ApplyChannel(int channel);
    // Takes the repeater and joins its holders.
    void SetRepeater(TRepeater* repeater);
};

// Signals the owner's parent object instead of the owner.
class TParentSignalEffector : public TEffector {
public:
    void OnChannelFinished(int channel) override;
    TEffector* Clone() const override;
};
