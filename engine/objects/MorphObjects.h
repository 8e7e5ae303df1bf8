#pragma once
// Pictures that change into others by fading. TMorphingObject ("morph_obj")
// fades a second image up and down between two alphas with a pause at each
// end while active; TDoubleMorphingObject ("double_morph_obj") also fades the
// object's own image the opposite way, so the two cross-fade;
// TMorphingObject2 ("morph_obj2") passes the visibility from one of two
// images to the other and back, the fades overlapping.
#include <cstdint>
#include <string>

#include "engine/core/SharedPtr.h"
#include "engine/core/Timer.h"
#include "engine/graphics/FadeSprite.h"
#include "engine/graphics/Tween.h"
#include "engine/scene/Object.h"

enum : int {
    kObjectKindMorph = 51,
    kObjectKindMorph2 = 52,
};

struct TMorphPauses {
    float mPause = 0.0f;  // at min alpha
    float mPause2 = 0.0f; // at max alpha
    int32_t mNext = 0;    // 0: mPause comes next, 1: mPause2
};

class TMorphingObject : public TObject {
public:
    TMorphingObject();

    void Draw() override;
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindMorph; }
    void LoadResources() override;
    void FreeResources() override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void Activate(int index, int x, int y) override;
    bool HitTest(int x, int y) override;

    virtual void ResetMorph();
    virtual void FadeMorph(bool up);
    virtual void FadeMorphUp();

    TFadeSprite mMorph;
    TTimer mPauseTimer;
    float mTime = 2.0f;
    SharedPtr<TMorphPauses> mPauses;
    float mMinAlpha = 0.0f;
    float mMaxAlpha = 1.0f;
    int32_t mScore = 0; // read, not used
};

class TDoubleMorphingObject : public TMorphingObject {
public:
    TDoubleMorphingObject();

    bool Update(float dt) override;
    void ResetMorph() override;
    void FadeMorph(bool up) override;
    void FadeMorphUp() override;

    TTween mOwnFade; // alpha of the object's own image
};

class TMorphingObject2 : public TObject {
public:
    void Draw() override;
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindMorph2; }
    void LoadResources() override;
    void FreeResources() override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void Activate(int index, int x, int y) override;
    bool HitTest(int x, int y) override;

    // in: the current image fades 0 -> 1; otherwise 1 -> 0 and the pause
    // before the other image comes in starts.
    virtual void Fade(bool in);

    TFadeSprite mImageA;
    TFadeSprite mImageB;
    TFadeSprite* mCurrent = &mImageA;
    TTimer mPauseTimer;
    bool mActiveMark = true;
    float mTime = 2.0f;
    float mPause = 1.0f;
    int32_t mScore = 0; // read, not used
};
