#pragma once
// Objects that turn a picture. TRotatorObject ("rotator") turns its own
// "img" a given number of turns on each activation, through a named rotation
// effect, and reports the end of each rotation with event 0. TAsterixObject
// ("asterix") spins its own image about its centre without end, one turn per
// period, once activated.
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Tween.h"
#include "engine/scene/Object.h"

enum : int {
    kObjectKindAsterix = 14,
    kObjectKindRotator = 46,
};

// A small named timed item.
class TSimpleObject {
public:
    TSimpleObject() = default;
    TSimpleObject(const TSimpleObject&) = delete;
    TSimpleObject& operator=(const TSimpleObject&) = delete;
    virtual ~TSimpleObject() = default;
    virtual void Update(float dt) { (void)dt; }
    virtual void Idle() {}

    std::string mName;
    std::string mMessage; // posted when the item ends; empty for rotations
    bool mDone = false;
};

class TRotationEffectListener {
public:
    virtual ~TRotationEffectListener() = default;
    virtual void OnRotationDone(const std::string& name) { (void)name; }
};

// Turns a sprite (not owned) from its angle to a target angle over a time.
class TRotationEffect : public TSimpleObject {
public:
    TRotationEffect(float targetAngle, float time, TSprite* sprite, const std::string& name,
                    TRotationEffectListener* listener);
    void Update(float dt) override;

    TSprite* mSprite = nullptr;
    TTween mAngle;
    TRotationEffectListener* mListener = nullptr;
};

class TRotationEffectList {
public:
    TRotationEffect* Find(const std::string& name) const;
    void Add(TRotationEffect* effect);
    // Updates every effect, then deletes those that are done.
    void Update(float dt);
    void Clear() { mEffects.clear(); }

    std::vector<std::unique_ptr<TRotationEffect>> mEffects;
};

class TRotatorObject : public TObject, public TRotationEffectListener {
public:
    void Draw() override;
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindRotator; }
    void LoadResources() override;
    void FreeResources() override;
    void LoadState(TBaseBuffer& stream) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void SaveState(TBaseBuffer& stream) override;
    void Activate(int index, int x, int y) override;
    void OnRotationDone(const std::string& name) override;

    // One rotation at a time.
    void StartRotation();

    float mTurns = 0.0f;
    float mTime = -1.0f; // seconds, used as its absolute value
    bool mDonePending = false;
    TSprite mImage;
    TRotationEffectList mEffects;
};

class TAsterixObject : public TObject {
public:
    TAsterixObject();
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindAsterix; }
    void LoadResources() override;
    void LoadState(TBaseBuffer& stream) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void SaveState(TBaseBuffer& stream) override;
    void Activate(int index, int x, int y) override;

    TTween mSpin; // degrees, 0 -> 360 over one period
    float mRotTime = 3.0f;
    bool mClockwise = true;
    bool mSpinning = false;
};
