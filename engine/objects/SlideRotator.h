#pragma once
// Combination-lock wheels. A TSlideImageRotator ("slide_rotator") shows one
// frame at a time of a vertical strip of equal frames through a visible
// rectangle; a click scrolls on to the next frame, after the last back to the
// first. A TCaseLockObject ("case_lock") holds such wheels: whenever one
// stops it compares their frames with its "combination", reports event 0 on
// a match and event 1 a "delay" later.
#include <vector>

#include "engine/core/Timer.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Tween.h"
#include "engine/objects/TransparentObject.h"

constexpr int kObjectKindSlideRotator = 43;
constexpr int kObjectKindCaseLock = 44;

class TSlideRotatorListener {
public:
    virtual ~TSlideRotatorListener() = default;
    // A wheel's scroll has ended.
    virtual void OnRotatorChanged() {}
};

class TSlideImageRotator : public TObject {
public:
    TSlideImageRotator();

    void Draw() override;
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindSlideRotator; }
    bool OnMouseDown(TMouseEvent& event) override;
    void LoadResources() override;
    void FreeResources() override;
    void LoadState(TBaseBuffer& stream) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void SaveState(TBaseBuffer& stream) override;

    // Shows frame n; a frame outside the strip is ignored.
    void SetFrame(int n);
    // Scrolls on by one frame (back to the first after the last).
    void Roll();

    TSprite mStrip;
    float mRollTime = 0.15f; // seconds per frame
    TTween mScroll; // image pixels
    int mVisX = 0;
    int mScrollY = 0;
    int mVisW = 0;
    int mFrameH = 0;
    int mCurrent = 0;
    int mCount = 0;
    bool mRolling = false;
    TSlideRotatorListener* mRotatorListener = nullptr; // not owned

private:
    void SetSource(int y);
};

class TCaseLockObject : public TTransparentObject, public TSlideRotatorListener {
public:
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindCaseLock; }
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void OnLoaded() override;
    void Unlock() override;
    void Lock() override;
    void OnRotatorChanged() override;

    // Every wheel shows its combination entry.
    bool IsOpen() const;

    std::vector<int> mCombination;
    float mDelay = 1.0f;
    TTimer mTimer;
};
