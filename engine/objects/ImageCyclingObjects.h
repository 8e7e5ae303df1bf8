#pragma once
// Objects that show one of several pictures and cross-fade to the next:
// "change_on_click" steps on each click and "change_on_clickp" checks its
// children after each click; "change_on_activate" steps on each activation
// and "change_on_activatep" checks its children every frame. "blending_obj"
// is a one-shot alpha pulse started by activation or by showing.
#include <memory>
#include <vector>

#include "engine/graphics/FadeSprite.h"
#include "engine/graphics/SwingAnimator.h"
#include "engine/objects/TransparentObject.h"

constexpr int kObjectKindBlending = 63;
constexpr int kObjectKindChangeOnClick = 70;
constexpr int kObjectKindChangeOnClickParent = 71;
constexpr int kObjectKindChangeOnActivate = 76;
constexpr int kObjectKindChangeOnActivateParent = 77;

// The pictures of a cycling object, each read from an "img" child element.
using TFadeSprites = std::vector<std::unique_ptr<TFadeSprite>>;

class TChangeOnClickObject : public TObject {
public:
    void Draw() override;
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindChangeOnClick; }
    bool OnMouseDown(TMouseEvent& event) override;
    void LoadResources() override;
    void FreeResources() override;
    void LoadState(TBaseBuffer& stream) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void SaveState(TBaseBuffer& stream) override;
    bool HitTest(int x, int y) override;

    // The shown picture, null without pictures or with an index outside them.
    TFadeSprite* Current() const;

    int mCorrectIndex = 0;
    float mMorphingTime = 0.2f;
    TFadeSprites mImages;
    int mCurrent = 0;
    int mPrevious = 0;
};

class TChangeOnClickParentObject : public TTransparentObject {
public:
    int GetKind() const override { return kObjectKindChangeOnClickParent; }
    bool OnMouseDown(TMouseEvent& event) override;
};

class TChangeOnActivateObject : public TObject {
public:
    void Draw() override;
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindChangeOnActivate; }
    void LoadResources() override;
    void FreeResources() override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void Activate(int index, int x, int y) override;

    TFadeSprite* Current() const;

    float mAlphaTime = 0.1f;
    TFadeSprites mImages;
    int mCurrent = 0;
};

class TChangeOnActivateParentObject : public TObject {
public:
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindChangeOnActivateParent; }
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void OnLoaded() override;

    // Every partner shows its target picture; false without partners.
    bool AllOnTarget() const;

    std::vector<int> mTargets;
    std::vector<TChangeOnActivateObject*> mPartners; // not owned
};

class TBlendingObject : public TObject {
public:
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindBlending; }
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void OnShow() override;
    void OnHide() override;
    void Activate(int index, int x, int y) override;

    bool mOnShow = false;
    float mTime = 2.0f;
    SwingAnimator mPulse;
};
