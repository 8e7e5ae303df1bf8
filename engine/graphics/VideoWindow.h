#pragma once
// Ogg Theora movie player. The whole file is read into memory and fed to the
// demultiplexer in small pieces; AdvanceTo decodes up to the owner's playing
// time (late frames are decoded for their references but never converted),
// and an upload converts the current 4:2:0 frame into 32-bit ARGB pixels.
// A side-by-side movie carries its alpha as grey in its right half; such a
// movie can also be erased through the alpha of a mask. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include "engine/core/CountedPtr.h"

struct SDL_Texture;
class TTexture;

// Told each time the movie's data has played to its end.
class TVideoWindowDataListener {
public:
    virtual ~TVideoWindowDataListener() = default;
    virtual void OnData(int loopsDone) { (void)loopsDone; }
};

// A 32-bit ARGB pixel area that a frame is written into; pitch in pixels.
struct TVideoPixels {
    uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
};

// The erase mask as the conversion sees it: its size and its kept alpha.
struct TVideoMask {
    int width = 0;
    int height = 0;
    std::function<int(int x, int y)> alphaAt;
};

class TVideoWindow {
public:
    static constexpr int kMaxLevel = 7;

    TVideoWindow();
    ~TVideoWindow();
    TVideoWindow(const TVideoWindow&) = delete;
    TVideoWindow& operator=(const TVideoWindow&) = delete;

    // Reads the file (logical path) and its Theora headers; frames per second,
    // or 0 when the file is missing or holds no playable Theora stream. Open a
    // player once; make a new one for another file.
    float Open(const std::string& path);
    // Decodes towards t seconds; false when the player is closed.
    bool AdvanceTo(float t);

    // Write the current frame into an ARGB8888 streaming texture at least as
    // large as the picture (half its width for a side-by-side movie). False,
    // with nothing written, when the texture is unfit or does not lock.
    bool UploadFrame(SDL_Texture* texture, bool keepAlpha);
    bool UploadAlphaFrame(SDL_Texture* texture, bool keepAlpha);
    // The same into a texture made with TTexture::CreateBlank.
    bool UploadFrame(TTexture* texture, bool keepAlpha);
    bool UploadAlphaFrame(TTexture* texture, bool keepAlpha);

    // Write the current frame into out. False (nothing written) when there is
    // no decoded frame yet or out is smaller than the picture.
    bool WriteFrame(const TVideoPixels& out, bool keepAlpha);
    bool WriteAlphaFrame(const TVideoPixels& out, bool keepAlpha);

    // Kept alpha of the last upload that kept it; 0 outside.
    int AlphaAt(int column, int row) const;

    // Set by the owner before playing: -1 plays without end.
    void SetLoops(int loops) { mLoops = loops; }
    void SetSideBySideAlpha(bool on) { mSideBySideAlpha = on; }
    void SetListener(TVideoWindowDataListener* listener) { mListener = listener; }
    // Position of the movie's top-left pixel inside the mask.
    void SetMaskOffset(int x, int y)
    {
        mMaskOffsetX = x;
        mMaskOffsetY = y;
    }
    void SetMask(const TVideoMask& mask) { mMask = mask; }
    // A texture's alpha map as the erase mask; the mask keeps the texture alive.
    void SetMask(const CountedPtr<TTexture>& texture);
    void ClearMask() { mMask = TVideoMask(); }

    bool IsOpen() const { return mOpen; }
    bool IsSideBySideAlpha() const { return mSideBySideAlpha; }
    bool IsFrameUploaded() const { return mFrameUploaded; }
    bool HasVisiblePixel() const { return mVisiblePixel; }
    // Forgets what the last masked upload showed (the mask was taken away).
    void ClearVisiblePixel() { mVisiblePixel = false; }
    // Set when a new loop starts; the owner clears it once it has restarted its clock.
    bool RestartMark() const { return mRestart; }
    void ClearRestartMark() { mRestart = false; }
    int PictureWidth() const { return int(mInfo.pic_width); }
    int PictureHeight() const { return int(mInfo.pic_height); }
    int Loops() const { return mLoops; }
    int LoopsDone() const { return mLoopsDone; }
    int DecodedFrames() const { return mDecodedFrames; }
    int DroppedFrames() const { return mDroppedFrames; }
    int Level() const { return mLevel; }
    // End time in seconds of the frame decoded last.
    float FrameTime() const { return mFrameTime; }
    float FrameDuration() const { return mFrameDuration; }
    const std::string& FileName() const { return mFileName; }

private:
    bool FeedPage();
    void PageToStream();
    void ReadHeaders();
    bool NextPacket(ogg_packet& packet);
    bool StartNextLoop(ogg_packet& packet);
    void Close(const char* why);
    bool Convert(const TVideoPixels& out, bool sideBySide, bool keepAlpha);
    bool Upload(SDL_Texture* texture, bool sideBySide, bool keepAlpha);

    bool mOpen = true;
    size_t mReadPos = 0;
    ogg_sync_state mSync;
    ogg_page mPage;
    ogg_stream_state mStream;
    bool mHasStream = false;
    int mHeaders = 0;
    th_info mInfo;
    th_comment mComment;
    th_dec_ctx* mDecoder = nullptr;
    th_setup_info* mSetup = nullptr;
    float mFrameDuration = 0.f;
    float mFrameTime = 0.f;
    int mLevel = 0;
    int mMaxLevel = kMaxLevel;
    int mLevelStep = 0;
    int mDecodedFrames = 0;
    int mDroppedFrames = 0;
    // Frames decoded since the current pass over the data began.
    int mPassFrames = 0;
    std::vector<unsigned char> mImage;
    float mTargetTime = 0.f;
    bool mRestart = false;
    std::string mFileName;
    int mLoops = 1;
    int mLoopsDone = 0;
    bool mSideBySideAlpha = false;
    bool mVisiblePixel = false;
    bool mFrameUploaded = false;
    int mMaskOffsetX = 0;
    int mMaskOffsetY = 0;
    TVideoMask mMask;
    TVideoWindowDataListener* mListener = nullptr;
    std::vector<std::vector<int32_t>> mAlphaRows;
};
