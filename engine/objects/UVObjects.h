#pragma once
// Texture-window objects: TUVObject ("uv_obj") draws its image through a
// window of texture coordinates u1..u2 by v1..v2 in units of the whole image,
// whole numbers repeating it; TUVSpinObject ("uvspin_obj") scrolls the v
// window by one whole image per period, after an optional start delay, so a
// repeating picture moves for ever without a seam.
#include <vector>

#include "engine/core/Timer.h"
#include "engine/graphics/Tween.h"
#include "engine/scene/Object.h"

enum : int {
    kObjectKindUV = 57,
    kObjectKindUVSpin = 59,
};

// Windows wider than this many repetitions on either axis draw nothing.
constexpr int kMaxUvRepeats = 64;

// One piece of the window lying inside one repetition of the image.
struct TUvCell {
    float l = 0.0f, t = 0.0f, r = 0.0f, b = 0.0f;
};

// Cuts the window into cells, columns outer, rows inner. An empty window, a
// non-finite edge or more than kMaxUvRepeats repetitions on an axis gives
// none.
void BuildUvCells(float u1, float v1, float u2, float v2, std::vector<TUvCell>& out);

class TUVObject : public TObject {
public:
    void Draw() override;
    int GetKind() const override { return kObjectKindUV; }
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;

    float mU1 = 0.0f, mV1 = 0.0f, mU2 = 1.0f, mV2 = 1.0f;
};

class TUVSpinObject : public TUVObject {
public:
    TUVSpinObject();
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindUVSpin; }
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;

    void StartScroll();

    float mStartDelay = 0.0f;
    float mPeriod = 15.0f;
    float mBaseV1 = 0.0f, mBaseV2 = 1.0f;
    TTween mScroll;
    TTimer mDelay;
    bool mAscending = true;
};
