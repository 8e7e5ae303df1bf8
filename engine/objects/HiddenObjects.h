#pragma once
// The hidden-object item ("hidden"), whose alpha fades or flashes when it is
// activated or clicked; the picture switcher ("switcher"), which cross-fades
// between pictures of its own; and the double-score holder ("doublescore"),
// which only carries a duration for a host.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Matrix3.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SwingAnimator.h"
#include "engine/graphics/Tween.h"
#include "engine/scene/Object.h"

class THiddenObject : public TObject {
public:
    enum : int32_t { kFlipFlop = 0, kToggle = 1, kFlash = 2 };

    THiddenObject();
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindHidden; }
    void LoadState(TBaseBuffer& stream) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void SaveState(TBaseBuffer& stream) override;
    void Activate(int index, int x, int y) override;
    void OnClickAction(int click, int x, int y) override;
    void ResetObject() override;

    // Starts the fade or the flash from the present alpha; restoring keeps
    // the saved target.
    void Start(bool restore);

    int32_t mAnimType = kFlipFlop;
    float mSpeed = 0.0f; // seconds
    bool mActivated = false;
    TTween mFade;
    SwingAnimator mFlash;
    float mTargetAlpha = 0.0f;
    float mMaxAlpha = 1.0f;

private:
    void ApplyAlpha();
};

class TSwitcherObject : public TObject {
public:
    ~TSwitcherObject() override;
    void Draw() override;
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindSwitcher; }
    void FreeResources() override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void OnShow() override;
    void Activate(int index, int x, int y) override;
    void OnClickAction(int click, int x, int y) override;
    void ResetObject() override;
    void Clear() override;
    // One sprite per picture name, placed at its "poss" position.
    virtual void LoadImages(const std::string& prefix);

    void StartSwitch();

    int32_t mRunMode = 1;
    int32_t mLoopMode = 1;
    std::vector<std::unique_ptr<TSprite>> mPictures;
    std::vector<std::string> mPictureNames;
    float mSpeed = 0.0f;
    float mDelay = 0.0f;
    TTween mDelayTimer;
    int32_t mCurrent = 0;
    int32_t mNext = 0;
    int32_t mPictureCount = 0;
    std::vector<TIntPoint> mPositions;
    TTween mCrossFade;
    int32_t mFading = 0;
    bool mActivated = false;
    bool mActivateOnShow = false;

private:
    // The picture at index, null outside the pictures or without a texture.
    TSprite* Picture(int32_t index) const;
};

class TDoubleScoreObject : public TObject {
public:
    int GetKind() const override { return kObjectKindDoubleScore; }
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;

    float mTime = 7.0f; // seconds
};
