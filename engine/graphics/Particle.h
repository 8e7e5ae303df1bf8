#pragma once
// The smallest effect: one sprite that drifts by a fixed step per update,
// fades out over a fixed number of updates and may step through the frames of
// a horizontal strip. Counts updates; the dt it is given is not used. Creators
// adjust the public settings right after construction.
#include <cstdint>
#include <string>

#include "engine/graphics/DrawObject.h"
#include "engine/graphics/Sprite.h"

class Particle : public DrawObject {
public:
    struct FrameRect {
        int32_t x = 0, y = 0, width = 0, height = 0;
    };

    Particle(float x, float y, float verticalStep, const std::string& image, const FrameRect& frame);
    ~Particle() override = default;

    void Draw() override;
    bool Update(float dt) override;
    bool IsFinished() const override { return mLife <= 0.0f; }

    float mStartX = 0.0f;
    float mStartY = 0.0f;
    float mStepY = 0.0f;
    float mStepX = 0.0f;
    float mCurX = 0.0f;  // the current position
    float mCurY = 0.0f;
    float mLifeStep = 0.1f;
    int32_t mFrame = 0;
    float mLife = 1.0f;  // also the drawn alpha
    int32_t mUpdateCount = 0;
    TSprite mSprite;
    uint32_t mColor = 0xFFFFFFFFu;  // ARGB
    float mScale = 1.0f;
    bool mAdditive = true;
    int32_t mFramePeriod = 2;  // updates per frame step
    int32_t mFrameCount = 0;   // 0: no frame stepping
    FrameRect mFrameRect;      // the first frame; frame i lies i widths to the right
    bool mCentred = false;
};
