#pragma once
// Frame-strip animations: one frame at a time out of a texture whose frames lie
// in rows of equal cells. TCadrImage steps at a fixed frame time; TTimeCadrImage
// gives every frame its own duration ("ctime"), timed by a TTimer.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Timer.h"
#include "engine/graphics/Sprite.h"

class TBaseBuffer;
class TiXmlElement;

struct TCadrRect {
    int32_t x = 0, y = 0, w = 0, h = 0;
    bool operator==(const TCadrRect&) const = default;
};

class TCadrImage {
public:
    TCadrImage() = default;
    virtual ~TCadrImage() = default;
    virtual void LoadState(TBaseBuffer& buffer);
    virtual void Update(float dt);
    // loops: -1 endless
    virtual void Play(int32_t loops);
    virtual void Stop() { mPlaying = false; }
    virtual void SaveState(TBaseBuffer& buffer) const;

    // Reads the strip's description; the owner loads mFileName into the sprite.
    void LoadFromXml(TiXmlElement* element, const std::string& baseFolder);
    void Setup(float frameTime, int32_t frameCount, int32_t frameWidth, int32_t frameHeight);
    TCadrRect FrameRect(int32_t index) const;
    void BuildRects(int32_t count);
    void ShowFrame(int32_t index);

    bool mPlaying = false;
    int32_t mFrameWidth = 0;
    int32_t mFrameHeight = 0;
    int32_t mFrameCount = 1;
    float mFrameTime = 0.0f;
    float mElapsed = 0.0f;
    int32_t mCurrent = 0;
    TSprite mSprite;
    std::string mFileName;
    int32_t mLoops = 1;  // -1 endless
    int32_t mLoopsDone = 0;
    int32_t mStripWidth = 0;  // used while the texture is not loaded
    int32_t mStripHeight = 0;
    bool mResume = false;      // the next Play continues where the strip stood
    bool mStayOnLast = false;  // after the last loop show the last frame
    std::vector<TCadrRect> mRects;

protected:
    // Frames per row of the strip, at least 1.
    int32_t FramesPerRow() const;
};

class TTimeCadrImage : public TCadrImage {
public:
    void LoadState(TBaseBuffer& buffer) override;
    void Update(float dt) override;
    void Play(int32_t loops) override;
    void Stop() override { mTimePlaying = false; }
    void SaveState(TBaseBuffer& buffer) const override;
    using TCadrImage::LoadFromXml;
    // Reads the per-frame durations ("ctime").
    virtual void LoadFromXml(TiXmlElement* element);

    std::vector<float> mDurations;
    size_t mCursor = 0;  // position in the durations
    TTimer mTimer;
    bool mTimePlaying = false;
    int32_t mFrameIndex = 0;
    int32_t mLoopsLeft = 0;  // -1 endless

private:
    float DurationAt(size_t index) const { return index < mDurations.size() ? mDurations[index] : 0.0f; }
    void StartTimer(float duration);
};

// Sets the strip's cut. Data without a valid cut (fewer than one frame, no
// frame size, a strip narrower than a frame, or absurdly many frames) gives a
// strip without frames, which never plays.
void SetupFrameStrip(TCadrImage& strip, float frameTime, int32_t frames, int32_t frameWidth, int32_t frameHeight);
