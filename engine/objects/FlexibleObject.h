#pragma once
// Flexible objects stretch their picture smoothly to a new scale instead of
// jumping there. TFlexibleObject keeps the timing and the measured rectangle
// and leaves the shape of the stretch to its subclasses; TUDFlexibleObject
// ("udflex") stretches vertically with its bottom edge held in place, so it
// grows and shrinks upward (a spring, say).
#include "engine/graphics/Tween.h"
#include "engine/scene/Object.h"

constexpr int kObjectKindFlexible = 24;
constexpr int kObjectKindUDFlexible = 25;

class TFlexibleObject : public TObject {
public:
    TFlexibleObject();

    // Only the running stretch advances: no base update, no children.
    bool Update(float dt) override;
    // Stretches from the current scale to target over |time| seconds (the
    // "time" attribute when time < 0). An effector's horizontal-scale channel
    // arrives here with the vertical scale as the time.
    void SetScaleXY(float target, float time) override;
    int GetKind() const override { return kObjectKindFlexible; }
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    // Measures the picture as it now stands; the scale is 1 again.
    void OnShow() override;
    bool IsPositionSaved() const override { return true; }

    // Shapes the picture for a scale.
    virtual void ApplyStretch(float scale) = 0;
    virtual float ScaleForHeight(int h) const = 0;
    virtual int StretchedHeight(float scale) const = 0;

    int mStartRect[4] = {0, 0, 0, 0}; // x, y, w, h measured at show time
    int mCurrentRect[4] = {0, 0, 0, 0};
    float mStretch = 1.0f; // the current stretch factor
    float mTime = 0.1f;    // "time": the default stretch duration, seconds
    TTween mStretchTween;
};

class TUDFlexibleObject : public TFlexibleObject {
public:
    int GetKind() const override { return kObjectKindUDFlexible; }
    // Scales the picture vertically and moves it so its bottom stays put;
    // nothing without a sprite of its own.
    void ApplyStretch(float scale) override;
    float ScaleForHeight(int h) const override;
    int StretchedHeight(float scale) const override;
};
