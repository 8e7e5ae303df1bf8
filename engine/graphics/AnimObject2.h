#pragma once
// A frame-counted sprite animation described in an INI file: frame numbers
// shown in turn, each for a number of updates, with per-frame scales, angles
// and colours. The owner advances it once per update with AdvanceFrame and
// draws the sprite from the current frame's values.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/DrawObject.h"
#include "engine/graphics/Sprite.h"

class IniSection;

class AnimObject2 : public DrawObject {
public:
    AnimObject2();

    // The owner draws; the animation itself does not.
    void Draw() override {}
    void SetScale(float s) override { mAnimScale = s; }
    void Reset() override;

    virtual void Load(const std::string& fileName);
    virtual void LoadFromIni(IniSection& main, IniSection& spriteSection, const std::string& fileName);
    virtual bool IsPaused() const { return mPaused; }
    virtual bool IsRunning() const { return !IsFinished() && !mPaused; }
    virtual void SetPositionInt(int32_t x, int32_t y) { SetPositionF(float(x), float(y)); }
    virtual void SetPositionF(float x, float y);
    // Called after a load, a copy and a move.
    virtual void OnChanged() {}
    virtual void Finish() { mFinished = true; }
    virtual void CopyFrom(const AnimObject2& other);

    // One update of the animation.
    void AdvanceFrame();
    // Updates the current position is shown for; 0 when it has none.
    int32_t DelayAt(int32_t position) const;

    bool mAdditive = false;
    int32_t mDeltaAngle = 0;  // only its sign is used
    uint32_t mStartColor = 0;
    uint32_t mEndColor = 0;
    int32_t mColorDelay = 0;
    int32_t mStartFrame = 0;
    bool mStayOnLast = false;
    bool mHoldingLast = false;
    bool mPaused = true;
    float mPosX = 0.0f;
    float mPosY = 0.0f;
    int32_t mDelayCounter = 0;
    int32_t mUpdateCounter = 0;
    float mRandomAngle = 0.0f;  // radians
    float mAnimScale = 1.0f;
    int32_t mCurrent = 0;
    std::vector<uint32_t> mColors;
    std::vector<int32_t> mFrames;
    std::vector<int32_t> mDelays;
    std::vector<float> mScales;
    std::vector<float> mAngles;  // radians
    int32_t mFrameCount = 0;
    bool mNeverEnding = true;
    float mLife = 0.0f;  // when not 0, finish after this many updates
    TSprite mSprite;
};
