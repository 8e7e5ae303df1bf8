/*
 * Plays an Ogg Theora movie held wholly in memory. Open copies the file, then ReadHeaders takes
 * the first stream whose first packet Theora accepts, reads its three headers and builds the
 * decoder. FeedPage hands the sync 4096-byte pieces until it yields a page, PageToStream passes on
 * only pages of the chosen stream, and NextPacket draws packets, starting a new pass from byte 0
 * when the data runs out. AdvanceTo decodes until a frame's end time reaches the target and nudges
 * the post-processing level. Convert turns the current frame into ARGB pixels, optionally with
 * alpha from the right half and an erase mask, and Upload does so into a locked SDL texture.
 */
#include "engine/graphics/VideoWindow.h"
#include "engine/graphics/Texture.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>

#include "engine/core/File.h"
#include "engine/core/Logger.h"
#include "engine/core/RendererInfo.h"

namespace {

// Bytes copied into the sync per step; the last piece of the file may be shorter.
constexpr size_t kFeedSize = 4096;
// Far beyond any movie of this game; a header claiming more would make the
// decoder allocate without bound.
constexpr ogg_uint32_t kMaxFrameSide = 4096;

// Keeps a converted channel within one byte.
inline int Clamp255(int v)
{
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

}  // namespace

// The sync, info and comment are set up here so the destructor can clear them in every case; page
// and stream are zeroed because no stream has been taken yet.
TVideoWindow::TVideoWindow()
{
    ogg_sync_init(&mSync);
    std::memset(&mPage, 0, sizeof(mPage));
    std::memset(&mStream, 0, sizeof(mStream));
    th_info_init(&mInfo);
    th_comment_init(&mComment);
}

// The stream is cleared only when ReadHeaders took one over; ReadHeaders frees mSetup and nulls it
// once it reaches the decoder.
TVideoWindow::~TVideoWindow()
{
    th_info_clear(&mInfo);
    th_comment_clear(&mComment);
    th_setup_free(mSetup);
    if (mDecoder)
        th_decode_free(mDecoder);
    if (mHasStream)
        ogg_stream_clear(&mStream);
    ogg_sync_clear(&mSync);
}

// A null reason closes silently, as at the normal end of the last loop; the decoder and stream
// stay allocated until destruction.
void TVideoWindow::Close(const char* why)
{
    if (why)
        TLogger::Log("TVideoWindow : %s in %s", why, mFileName.c_str());
    mOpen = false;
}

float TVideoWindow::Open(const std::string& path)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        TLogger::LogDebug("TVideoWindow : error opening file %s", path.c_str());
        // Without a decoder there is nothing to play.
        mOpen = false;
        return 0.f;
    }
    mFileName = path;
    // The whole file is kept so that each new loop can feed it again from byte 0.
    mImage.assign(bytes.begin(), bytes.end());
    mReadPos = 0;
    ReadHeaders();
    // ReadHeaders may close the player or build no decoder; either way 0 means nothing to play.
    if (!mOpen || !mDecoder)
        return 0.f;
    // For example, 30000 / 1001 gives about 29.97 frames per second.
    return float(mInfo.fps_numerator) / float(mInfo.fps_denominator);
}

// True with mPage holding the next page; false once every byte is fed and no whole page remains,
// or when the sync gives no buffer.
bool TVideoWindow::FeedPage()
{
    for (;;) {
        const int result = ogg_sync_pageout(&mSync, &mPage);
        if (result == 1)
            return true;
        // Below 0 the sync skipped damaged bytes; what follows may already be
        // a whole page, even when the file has no bytes left to give.
        if (result < 0)
            continue;
        if (mReadPos >= mImage.size())
            return false;
        // A 10000-byte file goes in as 4096, 4096 and 1808 bytes.
        const size_t n = std::min(kFeedSize, mImage.size() - mReadPos);
        char* buffer = ogg_sync_buffer(&mSync, long(n));
        if (!buffer)
            return false;
        std::memcpy(buffer, mImage.data() + mReadPos, n);
        ogg_sync_wrote(&mSync, long(n));
        mReadPos += n;
    }
}

void TVideoWindow::PageToStream()
{
    // Pages of other logical streams are dropped, and so is every page while no stream is taken.
    if (mHasStream && ogg_page_serialno(&mPage) == mStream.serialno)
        ogg_stream_pagein(&mStream, &mPage);
}

void TVideoWindow::ReadHeaders()
{
    ogg_packet packet;
    bool pagePending = false;
    bool brokenTheora = false;
    // Beginning-of-stream pages come first; each is tried as Theora in a throwaway stream state.
    while (FeedPage()) {
        // The first ordinary page ends the header pages; it stays in mPage and is fed to the
        // chosen stream below.
        if (!ogg_page_bos(&mPage)) {
            pagePending = true;
            break;
        }
        ogg_stream_state test;
        ogg_stream_init(&test, ogg_page_serialno(&mPage));
        ogg_stream_pagein(&test, &mPage);
        bool taken = false;
        // Once mHeaders is 1, later beginning pages are no longer tried, so the first accepted
        // stream wins.
        if (mHeaders == 0 && ogg_stream_packetout(&test, &packet) == 1) {
            if (th_decode_headerin(&mInfo, &mComment, &mSetup, &packet) > 0) {
                // The stream state moves bitwise into mStream, so test must not be cleared as
                // well; only a stream that was not taken is cleared.
                std::memcpy(&mStream, &test, sizeof(test));
                mHasStream = true;
                mHeaders = 1;
                taken = true;
            } else if (packet.bytes >= 7 && std::memcmp(packet.packet, "\x80theora", 7) == 0) {
                // Named Theora, refused all the same (a zero frame rate, say).
                brokenTheora = true;
            }
        }
        if (!taken)
            ogg_stream_clear(&test);
    }
    if (!mHasStream) {
        Close(brokenTheora ? "broken Theora headers" : "no Theora stream");
        return;
    }
    if (pagePending)
        PageToStream();

    // The remaining two headers come packet by packet, with pages fed in whenever the stream runs
    // dry.
    while (mHeaders < 3) {
        const int got = ogg_stream_packetout(&mStream, &packet);
        if (got < 0) {
            Close("broken Theora headers");
            return;
        }
        if (got > 0) {
            const int result = th_decode_headerin(&mInfo, &mComment, &mSetup, &packet);
            // 0 is picture data before the last header; below 0 a bad header.
            if (result <= 0) {
                Close("broken Theora headers");
                return;
            }
            ++mHeaders;
            continue;
        }
        if (!FeedPage()) {
            Close("Theora headers cut short");
            return;
        }
        PageToStream();
    }

    // Checked before the decoder allocates its frame buffers.
    if (mInfo.frame_width > kMaxFrameSide || mInfo.frame_height > kMaxFrameSide) {
        Close("picture too large");
        return;
    }
    // The setup info serves only to build the decoder and is freed right after, whether or not
    // that succeeded.
    mDecoder = th_decode_alloc(&mInfo, mSetup);
    th_setup_free(mSetup);
    mSetup = nullptr;
    if (!mDecoder) {
        Close("broken Theora headers");
        return;
    }
    // Both parts of the rate divide later, here and in Open.
    if (mInfo.fps_numerator == 0 || mInfo.fps_denominator == 0) {
        Close("zero frame rate");
        return;
    }
    // Milliseconds per frame: 1001 * 1000 / 30000 is about 33.4.
    mFrameDuration = float(mInfo.fps_denominator) * 1000.f / float(mInfo.fps_numerator);
    mMaxLevel = kMaxLevel;
    mLevel = kMaxLevel;
    // Decoding starts at the highest post-processing level; AdvanceTo moves it one step at a time.
    th_decode_ctl(mDecoder, TH_DECCTL_SET_PPLEVEL, &mLevel, sizeof(mLevel));
}

// Returns the next packet; at the end of the data it counts a finished pass, tells the listener,
// then closes after the last loop or starts a new pass.
bool TVideoWindow::NextPacket(ogg_packet& packet)
{
    for (;;) {
        const int got = ogg_stream_packetout(&mStream, &packet);
        if (got == 1)
            return true;
        // A stream error ends this pass as if the file had ended.
        if (got == 0 && FeedPage()) {
            PageToStream();
            continue;
        }
        ++mLoopsDone;
        if (mListener)
            mListener->OnData(mLoopsDone);
        // With mLoops 3 the player closes when mLoopsDone reaches 3; with -1 it never closes here.
        if (mLoops != -1 && mLoopsDone >= mLoops) {
            Close(nullptr);
            return false;
        }
        // Another pass would find nothing either, and an endless movie would
        // spin here for ever.
        if (mPassFrames == 0) {
            Close("no video frames");
            return false;
        }
        return StartNextLoop(packet);
    }
}

// Rewinds the read position and clocks and raises the restart mark; mLoopsDone keeps its count.
bool TVideoWindow::StartNextLoop(ogg_packet& packet)
{
    mReadPos = 0;
    mFrameTime = 0.f;
    mTargetTime = 0.f;
    mRestart = true;
    // Resetting the pass count lets NextPacket spot a pass that decodes nothing.
    mPassFrames = 0;
    // The same sync, stream and decoder go on; the first packet back may be
    // the stream's note of the jump, which is passed over.
    for (;;) {
        const int got = ogg_stream_packetout(&mStream, &packet);
        if (got == 1) {
            mOpen = true;
            return true;
        }
        if (got < 0)
            continue;
        // The data ran out without a packet, so nothing more can play.
        if (!FeedPage()) {
            Close("no video frames");
            return false;
        }
        PageToStream();
    }
}

// Earlier frames that still fall short of t are decoded, counted as dropped, and not converted.
bool TVideoWindow::AdvanceTo(float t)
{
    if (!mOpen || !mDecoder)
        return false;
    mTargetTime = t;
    ogg_packet packet;
    while (NextPacket(packet)) {
        // A level step chosen on an earlier packet or call is applied before the next packet is
        // decoded.
        if (mLevelStep != 0) {
            mLevel += mLevelStep;
            if (mLevel >= 0 && mLevel <= mMaxLevel)
                th_decode_ctl(mDecoder, TH_DECCTL_SET_PPLEVEL, &mLevel, sizeof(mLevel));
            mLevelStep = 0;
        }
        // A known granule position lets the decoder report exact frame numbers.
        if (packet.granulepos >= 0)
            th_decode_ctl(mDecoder, TH_DECCTL_SET_GRANPOS, &packet.granulepos, sizeof(packet.granulepos));
        ogg_int64_t granule = -1;
        // Errors and duplicate frames are passed over.
        if (th_decode_packetin(mDecoder, &packet, &granule) != 0)
            continue;
        // Frame number + 1 over the rate gives the frame's end time: frame 59 at 30 fps ends at
        // 2.0 s. Without a granule the time is -1, below any target from 0 up, so the frame counts
        // as dropped.
        if (granule >= 0)
            mFrameTime = float(double(th_granule_frame(mDecoder, granule) + 1) * mInfo.fps_denominator /
                               mInfo.fps_numerator);
        else
            mFrameTime = -1.f;
        ++mDecodedFrames;
        ++mPassFrames;
        // Compared with the target, which a new loop resets to its start.
        if (mFrameTime >= mTargetTime)
            break;
        ++mDroppedFrames;
        // A late frame asks for one level less on the next packet.
        mLevelStep = mLevel > 0 ? -1 : 0;
    }
    // The frame duration is in milliseconds and the difference in seconds, so
    // in practice the level steps down to 0 and stays there.
    const float difference = mFrameTime - mTargetTime;
    // The level is raised when the frame lies further ahead of the target than one frame duration
    // and lowered when it lies less far ahead.
    if (difference > mFrameDuration)
        mLevelStep = mLevel < mMaxLevel ? 1 : 0;
    else if (difference < mFrameDuration)
        mLevelStep = mLevel > 0 ? -1 : 0;
    // True even when NextPacket closed the player on the way; IsOpen tells which.
    return true;
}

bool TVideoWindow::WriteFrame(const TVideoPixels& out, bool keepAlpha)
{
    // The flag follows the call, so IsSideBySideAlpha reports the layout of the last write.
    mSideBySideAlpha = false;
    return Convert(out, false, keepAlpha);
}

bool TVideoWindow::WriteAlphaFrame(const TVideoPixels& out, bool keepAlpha)
{
    mSideBySideAlpha = true;
    return Convert(out, true, keepAlpha);
}

bool TVideoWindow::UploadFrame(SDL_Texture* texture, bool keepAlpha)
{
    mSideBySideAlpha = false;
    return Upload(texture, false, keepAlpha);
}

bool TVideoWindow::UploadAlphaFrame(SDL_Texture* texture, bool keepAlpha)
{
    mSideBySideAlpha = true;
    return Upload(texture, true, keepAlpha);
}

bool TVideoWindow::UploadFrame(TTexture* texture, bool keepAlpha)
{
    // A null TTexture becomes a null SDL texture, which Upload refuses.
    return UploadFrame(texture ? texture->GetSdlTexture() : nullptr, keepAlpha);
}

bool TVideoWindow::UploadAlphaFrame(TTexture* texture, bool keepAlpha)
{
    return UploadAlphaFrame(texture ? texture->GetSdlTexture() : nullptr, keepAlpha);
}

void TVideoWindow::SetMask(const CountedPtr<TTexture>& texture)
{
    if (texture.IsNull()) {
        ClearMask();
        return;
    }
    TVideoMask mask;
    mask.width = texture->GetWidth();
    mask.height = texture->GetHeight();
    // The lambda holds its own copy of the counted pointer and reads the texture's alpha at
    // conversion time.
    mask.alphaAt = [texture](int x, int y) { return int(texture->AlphaAt(x, y)); };
    SetMask(mask);
}

bool TVideoWindow::Upload(SDL_Texture* texture, bool sideBySide, bool keepAlpha)
{
    Uint32 format = 0;
    int access = 0;
    TVideoPixels out;
    if (!texture || SDL_QueryTexture(texture, &format, &access, &out.width, &out.height) != 0)
        return false;
    // Four bytes a pixel are written: any other layout would be overrun.
    if (format != SDL_PIXELFORMAT_ARGB8888) {
        TLogger::Log("TVideoWindow : texture is not ARGB8888 in %s", mFileName.c_str());
        return false;
    }
    void* pixels = nullptr;
    int pitchBytes = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitchBytes) != 0 || !pixels)
        return false;
    out.pixels = static_cast<uint32_t*>(pixels);
    // SDL gives the row length in bytes; TVideoPixels counts it in four-byte pixels.
    out.pitch = pitchBytes / 4;
    const bool written = Convert(out, sideBySide, keepAlpha);
    // Unlocked whether or not anything was written, and the renderer is told the texture changed.
    SDL_UnlockTexture(texture);
    TRendererInfo::TextureChanged(texture);
    return written;
}

bool TVideoWindow::Convert(const TVideoPixels& out, bool sideBySide, bool keepAlpha)
{
    // Cleared first so that it reflects only this frame's masked pixels.
    mVisiblePixel = false;
    if (!mDecoder || mDecodedFrames == 0)
        return false;
    th_ycbcr_buffer planes;
    if (th_decode_ycbcr_out(mDecoder, planes) != 0)
        return false;

    // A side-by-side picture 640 wide gives 320 colour columns, with alpha from columns 320 to
    // 639.
    const int width = int(mInfo.pic_width) / (sideBySide ? 2 : 1);
    const int height = int(mInfo.pic_height);
    if (!out.pixels || out.width < width || out.height < height || out.pitch < width) {
        TLogger::Log("TVideoWindow : texture %dx%d (row %d) smaller than picture %dx%d in %s", out.width,
                     out.height, out.pitch, width, height, mFileName.c_str());
        return false;
    }
    // The kept alpha is rebuilt at the output size on every call and zero-filled before the loop
    // fills it.
    if (keepAlpha) {
        mAlphaRows.resize(size_t(height));
        for (auto& row : mAlphaRows)
            row.assign(size_t(width), 0);
    }
    // The mask applies only to side-by-side output, and only when a sampling function is set.
    const bool masked = sideBySide && mMask.alphaAt;

    // The picture sits at its offset inside the coded frame; chroma is 4:2:0.
    const int px = int(mInfo.pic_x);
    const int py = int(mInfo.pic_y);
    for (int y = 0; y < height; ++y) {
        const unsigned char* lumaRow = planes[0].data + ptrdiff_t(py + y) * planes[0].stride;
        // Chroma rows and columns are at half resolution: frame row 7 reads chroma row 3.
        const unsigned char* cbRow = planes[1].data + ptrdiff_t((py + y) >> 1) * planes[1].stride;
        const unsigned char* crRow = planes[2].data + ptrdiff_t((py + y) >> 1) * planes[2].stride;
        uint32_t* target = out.pixels + ptrdiff_t(y) * out.pitch;
        for (int x = 0; x < width; ++x) {
            const int fx = px + x;
            const int luma = (lumaRow[fx] - 15) * 9535;  // 15, not 16
            const int cb = cbRow[fx >> 1] - 128;
            const int cr = crRow[fx >> 1] - 128;
            // Sums are shifted right by 13 and clamped: luma 235 with cb and cr at 128 gives (220
            // * 9535) >> 13 = 256, which clamps to 255.
            const int r = Clamp255((luma + 13074 * cr) >> 13);
            const int g = Clamp255((luma - 3203 * cb - 6660 * cr) >> 13);
            const int b = Clamp255((luma + 16531 * cb) >> 13);
            int a = 255;
            if (sideBySide) {
                // The alpha pixel lies one picture width to the right in the same row and is
                // computed the same way as that pixel's red channel.
                const int ax = fx + width;
                a = Clamp255(((lumaRow[ax] - 15) * 9535 + 13074 * (crRow[ax >> 1] - 128)) >> 13);
                if (masked) {
                    const int u = x + mMaskOffsetX;
                    const int v = y + mMaskOffsetY;
                    // Pixels outside the mask are erased.
                    if (u < 0 || v < 0 || u >= mMask.width || v >= mMask.height) {
                        a = 0;
                    } else {
                        // Mask alpha 255 erases fully and 0 keeps the pixel: a = 200 under mask
                        // alpha 51 gives 200 * 204 / 255 = 160.
                        a = int(a * (255 - mMask.alphaAt(u, v)) / 255.0);
                        if (a > 0)
                            mVisiblePixel = true;
                    }
                }
            }
            // Packed as A, R, G, B from the high byte down.
            target[x] = uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
            if (keepAlpha)
                mAlphaRows[size_t(y)][size_t(x)] = a;
        }
    }
    // Stays set once any frame has been written to an output.
    mFrameUploaded = true;
    return true;
}

int TVideoWindow::AlphaAt(int column, int row) const
{
    // Rows and columns come from the last conversion that kept alpha; any call without keepAlpha
    // leaves them as they were.
    if (row < 0 || size_t(row) >= mAlphaRows.size())
        return 0;
    const auto& values = mAlphaRows[size_t(row)];
    if (column < 0 || size_t(column) >= values.size())
        return 0;
    return values[size_t(column)];
}
