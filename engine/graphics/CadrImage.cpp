/*
 * Cuts a texture into equal cells laid out row by row and shows one cell at a time by setting the
 * sprite's source rectangle. Setup, or LoadFromXml through it, fixes the cell size and count and
 * builds the rectangle list. Play starts from frame 0 unless mResume is set, and Update steps at
 * most one cell per call once mFrameTime has passed, counting loops. TTimeCadrImage times each
 * step instead with a TTimer started for each entry of mDurations. SaveState and LoadState write
 * and read the play position, the subclass fields following the base ones. SetupFrameStrip checks
 * a cut before handing it to Setup.
 */
#include "engine/graphics/CadrImage.h"

#include <algorithm>
#include <cstdlib>
#include <tinyxml.h>

#include "engine/core/Buffer.h"
#include "engine/core/Logger.h"
#include "engine/core/Xml.h"
#include "engine/graphics/Texture.h"

namespace {

void ShowRect(TSprite& sprite, const TCadrRect& r)
{
    TDrawParams& dp = sprite.mParams;
    dp.mSrcX = float(r.x);
    dp.mSrcY = float(r.y);
    dp.mSrcW = float(r.w);
    dp.mSrcH = float(r.h);
    dp.mFlags |= kDrawSourceRect;
}

} // namespace

int32_t TCadrImage::FramesPerRow() const
{
    const int32_t texWidth = mSprite.mTexture.IsNull() ? 0 : mSprite.mTexture->GetWidth();
    // A loaded texture's width wins over mStripWidth. For example, a width of 256 with 64-wide
    // frames gives 4 per row.
    const int32_t stripWidth = texWidth > 0 ? texWidth : mStripWidth;
    const int32_t perRow = mFrameWidth != 0 ? stripWidth / mFrameWidth : 0;
    // A strip narrower than a frame holds one frame per row.
    return perRow > 0 ? perRow : 1;
}

TCadrRect TCadrImage::FrameRect(int32_t i) const
{
    if (mFrameWidth == 0 || mFrameHeight == 0)
        return TCadrRect{0, 0, mFrameWidth, mFrameHeight};
    const int32_t perRow = FramesPerRow();
    // With 4 per row, index 6 lies in column 2, row 1: x = 2*w, y = h.
    return TCadrRect{mFrameWidth * (i % perRow), mFrameHeight * (i / perRow), mFrameWidth, mFrameHeight};
}

void TCadrImage::BuildRects(int32_t count)
{
    mRects.clear();
    if (count <= 0)
        return;
    if (mFrameWidth > 0 && mFrameHeight != 0) {
        const int32_t texWidth = mSprite.mTexture.IsNull() ? 0 : mSprite.mTexture->GetWidth();
        // The narrow strip is only logged; the rectangles are still built, one frame per row.
        if ((texWidth > 0 ? texWidth : mStripWidth) < mFrameWidth)
            TLogger::Log("frame strip %s is narrower than a frame", mFileName.c_str());
    }
    mRects.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        mRects.push_back(FrameRect(i));
}

void TCadrImage::ShowFrame(int32_t index)
{
    // mCurrent is kept even when the index has no rectangle; the sprite then keeps its previous
    // source.
    mCurrent = index;
    if (mRects.empty())
        BuildRects(mFrameCount);
    if (index >= 0 && static_cast<size_t>(index) < mRects.size())
        ShowRect(mSprite, mRects[static_cast<size_t>(index)]);
}

void TCadrImage::Setup(float frameTime, int32_t frameCount, int32_t frameWidth, int32_t frameHeight)
{
    mFrameTime = frameTime;
    mFrameCount = frameCount;
    mFrameWidth = frameWidth;
    mFrameHeight = frameHeight;
    mElapsed = 0.0f;
    // Setup stops playback and resets the timing, but keeps mCurrent and shows it again in the new
    // cut.
    mPlaying = false;
    BuildRects(frameCount);
    if (!mRects.empty())
        ShowFrame(mCurrent);
}

void TCadrImage::LoadFromXml(TiXmlElement* element, const std::string& baseFolder)
{
    if (!element)
        return;
    // baseFolder is prefixed as it stands, with no separator added.
    mFileName = baseFolder + XmlGetString(element, "filename", "");
    mSprite.mX = float(XmlGetInt(element, "x", 0));
    mSprite.mY = float(XmlGetInt(element, "y", 0));
    mSprite.mCentered = false;
    const int32_t frames = XmlGetInt(element, "frames", 0);
    const float speed = XmlGetFloat(element, "speed", 0.0f);
    const int32_t w = XmlGetInt(element, "cadrw", 0);
    const int32_t h = XmlGetInt(element, "cadrh", 0);
    mStripWidth = XmlGetInt(element, "tw", 0);
    mStripHeight = XmlGetInt(element, "th", 0);
    // The raw values go straight to Setup. A missing "frames" gives a count of 0 and therefore no
    // rectangles.
    Setup(speed, frames, w, h);
    ShowFrame(mCurrent);
}

void TCadrImage::Play(int32_t loops)
{
    // A strip without rectangles never starts.
    if (mRects.empty())
        return;
    if (mResume) {
        mResume = false;
    } else {
        mElapsed = 0.0f;
        ShowFrame(0);
        mLoops = loops;
        mLoopsDone = 0;
    }
    mPlaying = true;
}

void TCadrImage::Update(float dt)
{
    if (!mPlaying)
        return;
    mElapsed += dt;
    // Excess time is discarded, not carried over. With a frame time of 0.1 and dt 0.25, the strip
    // advances one frame.
    if (mElapsed < mFrameTime)
        return;
    ++mCurrent;
    mElapsed = 0.0f;
    if (mCurrent >= mFrameCount) {
        if (mLoops == -1) {
            mCurrent = 0;
        } else {
            // A loop count of 0, or a negative one other than -1, is never reached, so the strip
            // plays on. On the final loop, mStayOnLast leaves the last frame shown.
            if (++mLoopsDone == mLoops) {
                mLoopsDone = 0;
                mPlaying = false;
            }
            mCurrent = mStayOnLast ? mFrameCount - 1 : 0;
        }
    }
    if (mCurrent >= 0 && static_cast<size_t>(mCurrent) < mRects.size())
        ShowRect(mSprite, mRects[static_cast<size_t>(mCurrent)]);
}

void TCadrImage::SaveState(TBaseBuffer& buffer) const
{
    // LoadState reads these fields back in this same order.
    buffer.WriteBool(mPlaying);
    buffer.WriteFloat(mElapsed);
    buffer.WriteInt32(mCurrent);
    buffer.WriteInt32(mLoopsDone);
    buffer.WriteInt32(mLoops);
}

void TCadrImage::LoadState(TBaseBuffer& buffer)
{
    mPlaying = buffer.ReadBool();
    mElapsed = buffer.ReadFixed1000();
    mCurrent = buffer.ReadInt32();
    mLoopsDone = buffer.ReadInt32();
    mLoops = buffer.ReadInt32();
    if (mPlaying)
        ShowFrame(mCurrent);
}

void TTimeCadrImage::LoadFromXml(TiXmlElement* element)
{
    std::vector<std::string> pieces;
    XmlGetStringList(element, "ctime", ',', pieces);
    for (const std::string& piece : pieces)
        mDurations.push_back(static_cast<float>(std::atof(piece.c_str())));
    mCursor = 0;
}

void TTimeCadrImage::StartTimer(float duration)
{
    // A non-positive duration starts no timer.
    if (duration > 0.0f)
        mTimer.Start(duration);
}

void TTimeCadrImage::Play(int32_t loops)
{
    // Only mTimePlaying drives this walk; the base class's mPlaying is left as it was.
    mCursor = 0;
    mLoopsLeft = loops;
    mTimePlaying = true;
    // Every run starts from the first frame, matching the frame shown.
    mFrameIndex = 0;
    ShowFrame(0);
    StartTimer(DurationAt(0));
}

void TTimeCadrImage::Update(float dt)
{
    if (!mTimePlaying)
        return;
    // Steps only once the timer is not running or its Advance returns true.
    if (mTimer.mRunning && !mTimer.Advance(dt))
        return;
    if (++mCursor >= mDurations.size()) {
        if (mLoopsLeft != -1) {
            // The old value is tested, so Play(2) runs the durations twice: the first pass ends
            // with 2 decremented to 1, and the next end stops.
            if (mLoopsLeft-- == 1) {
                Stop();
                return;
            }
        }
        mCursor = 0;
    }
    // Without frames there is nothing to step to.
    const auto frames = static_cast<int32_t>(mRects.size());
    if (frames > 0) {
        // The cell index wraps over the rectangles independently of the duration cursor.
        if (++mFrameIndex >= frames)
            mFrameIndex = 0;
        ShowFrame(mFrameIndex);
    }
    StartTimer(DurationAt(mCursor));
}

void TTimeCadrImage::SaveState(TBaseBuffer& buffer) const
{
    TCadrImage::SaveState(buffer);
    // Written after the base fields, matching the read order in LoadState.
    buffer.WriteInt32(mFrameIndex);
    buffer.WriteInt32(mLoopsLeft);
    buffer.WriteBool(mTimePlaying);
    buffer.WriteInt32(static_cast<int32_t>(mCursor));
}

void TTimeCadrImage::LoadState(TBaseBuffer& buffer)
{
    TCadrImage::LoadState(buffer);
    mFrameIndex = buffer.ReadInt32();
    mLoopsLeft = buffer.ReadInt32();
    mTimePlaying = buffer.ReadBool();
    const int32_t cursor = buffer.ReadInt32();
    // A stored position beyond the durations puts the cursor on their end.
    mCursor = cursor < 0 ? 0 : std::min(static_cast<size_t>(cursor), mDurations.size());
    if (mTimePlaying) {
        ShowFrame(mFrameIndex);
        // The timer's progress is not stored; a restored strip starts a full duration from zero.
        if (mFrameIndex >= 0)
            StartTimer(DurationAt(static_cast<size_t>(mFrameIndex)));
    }
}

namespace {

// No strip comes near this many frames; a larger count must not make the
// loader allocate without bound.
constexpr int32_t kMaxStripFrames = 4096;

} // namespace

void SetupFrameStrip(TCadrImage& strip, float frameTime, int32_t frames, int32_t frameWidth, int32_t frameHeight)
{
    const CountedPtr<TTexture> texture = strip.mSprite.GetTexture();
    // A loaded texture's width takes precedence over the width given in the file.
    const int32_t stripWidth = texture && texture->GetWidth() > 0 ? texture->GetWidth() : strip.mStripWidth;
    const bool valid = frames >= 1 && frames <= kMaxStripFrames && frameWidth > 0 && frameHeight > 0 &&
                       stripWidth >= frameWidth;
    // An invalid cut passes 0 frames, so BuildRects leaves the list empty and Play returns at
    // once. For example, a strip 100 wide with 128-wide frames is invalid.
    strip.Setup(frameTime, valid ? frames : 0, frameWidth, frameHeight);
}
