#pragma once
// Objects that animate only their own alpha. TLightObject ("light_obj",
// "fading_video") flickers for ever, swinging its alpha towards random levels
// near the top or the bottom of a range with accelerating swings;
// TFocuserObject ("focuser") fades in to its loaded alpha on one activation
// and out on the next, and takes every click while it shows at all.
#include "engine/graphics/Tween.h"
#include "engine/scene/Object.h"

enum : int {
    kObjectKindLight = 58,
    kObjectKindFocuser = 60,
};

class TLightObject : public TObject {
public:
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindLight; }
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;

    void NewSwing();

    float mBand = 0.2f; // "da"
    float mMinA = 0.0f;
    float mMaxA = 1.0f;
    float mMinT = 0.5f;
    float mMaxT = 1.0f;
    float mAcceleration = 0.0f;
    float mStartSpeed = 0.0f;
    float mStartAlpha = 0.0f;
    float mCurrentAlpha = 0.0f;
    float mTargetAlpha = 0.0f;
    float mDuration = 0.0f;
    float mElapsed = 0.0f;
    bool mSwinging = false;
};

class TFocuserObject : public TObject {
public:
    TFocuserObject();
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindFocuser; }
    void LoadState(TBaseBuffer& stream) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void SaveState(TBaseBuffer& stream) override;
    void Activate(int index, int x, int y) override;
    bool HitTest(int x, int y) override;

    TTween mFade;
    float mMaxAlpha = 1.0f;
    bool mFadeInNext = true;
};
