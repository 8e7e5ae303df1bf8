#pragma once
// TVideoObject ("video"): plays an Ogg Theora movie in its rectangle when it
// is activated, posts game commands at the start, the end and at timed cues,
// reports the end of a playback like a click and may play again after a
// random pause. TFinishVideoWrapperObject ("finish_video_wrapper") turns a
// loop end of its first child, a video, into its own event 0.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/CountedPtr.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/Tween.h"
#include "engine/graphics/VideoWindow.h"
#include "engine/scene/Object.h"

constexpr int kObjectKindVideo = 10;
constexpr int kObjectKindFinishVideoWrapper = 78;

// Told by a video when a playback has ended or a loop of it has.
class TVideoObjectListener {
public:
    virtual ~TVideoObjectListener() = default;
    virtual void OnVideoFinished() {}
    virtual void OnVideoLoop(int loops) { (void)loops; }
};

// A command posted once playback reaches its time.
struct TVideoCue {
    std::string mId;
    float mTime = 0.0f; // seconds
};

class TVideoObject : public TObject, public TVideoWindowDataListener {
public:
    TVideoObject() = default;
    ~TVideoObject() override;

    void Draw() override;
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindVideo; }
    void LoadResources() override;
    void FreeResources() override;
    void OnIdleHook() override {}
    void LoadState(TBaseBuffer& stream) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void SaveState(TBaseBuffer& stream) override;
    void Activate(int index, int x, int y) override;
    bool HitTest(int x, int y) override;
    void OnData(int loops) override;

    // Opens the movie into a new player and a frame texture of its size,
    // unless a frame texture exists already.
    void OpenPlayer(const std::string& name, bool stretch, int loop, bool withAlpha);
    // Decodes and uploads the movie's first frame (drawn once playing).
    void ShowFirstFrame();
    // The end of a playback: closing commands, the listener, and the
    // click-like reaction while clicks remain.
    void FinishPlayback();
    // The size of one frame of the open movie (an alpha movie carries its
    // alpha picture beside the colour one); 0 without a player.
    int FrameWidth() const;
    int FrameHeight() const;

    TVideoWindow* mPlayer = nullptr; // owned
    bool mKept = false;
    float mElapsed = 0.0f;
    float mFrameAccumulator = 0.0f;
    int mActivations = 0;
    int mMaxActivations = 1; // "maxcountactive"; -1 without limit
    bool mStretch = false;
    bool mStopped = true;
    CountedPtr<TTexture> mFrameTexture;
    float mFps = 0.0f; // 0: the movie's own rate
    float mSecondsPerFrame = 0.0f;
    int mLoop = 1;
    bool mWithAlpha = false;
    float mRepeatTime = 0.0f;
    float mRepeatSpread = 0.0f;
    TTween mRepeatTimer;
    bool mPlayed = false;
    bool mFirstFrameOnLoad = true;
    bool mHideInterface = false;
    bool mRestoreInterface = true;
    bool mLockLocation = false;
    bool mUnlockLocation = true;
    TVideoObjectListener* mFinishListener = nullptr; // not owned
    bool mCheckCoords = false;
    bool mLoadIfPlayed = true;
    int mNextMonolog = 0;
    int mNextSound = 0;
    std::vector<TVideoCue> mMonologs;
    std::vector<TVideoCue> mSounds;
    bool mShowFrame = false;
    bool mHideFrame = true;
    uint32_t mStartTick = 0; // millisecond tick of the playback's start
    uint32_t mPlayTime = 0; // milliseconds the last playback took

private:
    void UploadCurrentFrame();
};

class TFinishVideoWrapperObject : public TObject, public TVideoObjectListener {
public:
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindFinishVideoWrapper; }
    void LoadState(TBaseBuffer& stream) override;
    void OnLoaded() override;
    void SaveState(TBaseBuffer& stream) override;
    void Activate(int index, int x, int y) override;
    void OnVideoLoop(int loops) override;

    bool mArmed = false;
    bool mFired = false;
};

// The video family for the object factory: "video", "finish_video_wrapper",
// "ghost" and "infrared"; null for any other type.
TObject* CreateVideoObject(const std::string& type);
