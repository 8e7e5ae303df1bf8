#pragma once
// Restarters of an effector: after a pause of random length the effector is
// started again. Held by the effector through a SharedPtr (its clones share
// it) and advanced from the effector's own update.
#include <vector>

class TBaseBuffer;
class TEffector;
class TiXmlElement;

#include "engine/core/Timer.h"

class TRepeater {
public:
    virtual ~TRepeater() = default;
    virtual void Update(float dt) = 0;
    virtual void SaveState(TBaseBuffer& buffer) = 0;
    virtual void LoadState(TBaseBuffer& buffer) = 0;

    // The effector it was made for, then every clone that shares it. When it
    // fires it starts all of them, so the objects of one shared effector
    // restart together; only the first holder advances it, so the pauses do
    // not shrink with the number of clones.
    void AddHolder(TEffector* effector);
    void RemoveHolder(TEffector* effector);
    bool IsAdvancedBy(const TEffector* effector) const { return !mHolders.empty() && mHolders.front() == effector; }

protected:
    void StartHolders();

    std::vector<TEffector*> mHolders; // not owned
};

// "vartime": pauses drawn uniformly in [time - offset, time + offset), the
// first one in [stime - soffset, stime + soffset). A pause of 0 or below
// starts the effector on every update.
class TVariousTimeRepeater : public TRepeater {
public:
    // Null unless "type" (default "vartime") is "vartime".
    static TVariousTimeRepeater* Create(const TiXmlElement* element, TEffector* effector);

    void Update(float dt) override;
    // The pause's duration (int32, seconds x 1000) and the running flag; the
    // elapsed time is neither saved nor restored.
    void SaveState(TBaseBuffer& buffer) override;
    void LoadState(TBaseBuffer& buffer) override;

    TTimer mTimer;
    float mTime = 0.0f;
    float mOffset = 0.0f;
    float mSTime = 0.0f;
    float mSOffset = 0.0f;

private:
    void Wait(float mean, float spread);
};
