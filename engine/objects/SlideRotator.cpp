/*
 * Implements lock wheels and the lock that holds them. A wheel shows one frame of a vertical strip
 * through a source rectangle. A press rolls it one frame on by tweening the rectangle's top, and
 * when the tween ends the wheel tells its listener. The lock sets itself as listener of each child
 * wheel in OnLoaded, and on each notice it compares every wheel's frame with its combination. On a
 * match it runs event 0 and starts a timer that later runs event 1.
 */
#include "engine/objects/SlideRotator.h"

#include <cmath>
#include <cstdlib>

#include <tinyxml.h>

#include "engine/core/Buffer.h"
#include "engine/core/Xml.h"
#include "engine/graphics/SafeTrunc.h"
#include "engine/graphics/Texture.h"

// ---- the wheel ----

TSlideImageRotator::TSlideImageRotator()
{
    mScroll.mSnap = true;
}

void TSlideImageRotator::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mRollTime = XmlGetFloat(element, "rtime", mRollTime);
    mCurrent = XmlGetInt(element, "cur_image", mCurrent);
    mCount = XmlGetInt(element, "num_of_images", mCount);
    LoadSpriteFromXml(mStrip, element ? element->FirstChildElement("img") : nullptr, prefix);
    int rect[4] = {0, 0, 0, 0};
    XmlGetInt4(rect, ".", element, "vis_rect");
    mVisX = rect[0];
    mVisW = rect[2];
    // Entries 0, 2 and 3 of "vis_rect" give the strip's x, width and frame height. Entry 1 is not
    // read; the top comes from the frame index.
    mFrameH = rect[3];
    SetFrame(mCurrent);
}

void TSlideImageRotator::SetSource(int y)
{
    mStrip.mParams.mSrcX = float(mVisX);
    mStrip.mParams.mSrcY = float(y);
    mStrip.mParams.mSrcW = float(mVisW);
    mStrip.mParams.mSrcH = float(mFrameH);
    mStrip.mParams.mFlags |= kDrawSourceRect;
}

void TSlideImageRotator::SetFrame(int n)
{
    // This also rejects every frame when mCount is 0.
    if (n < 0 || n >= mCount)
        return;
    mCurrent = n;
    mScrollY = n * mFrameH;
    SetSource(mScrollY);
}

void TSlideImageRotator::Roll()
{
    if (mRolling)
        return;
    if (mCurrent + 1 < mCount) {
        mCurrent += 1;
        mScroll.Start(float(mScrollY), float(mScrollY + mFrameH), std::fabs(mRollTime), true);
    } else {
        mCurrent = 0;
        // The scroll back to the first frame takes a third of a frame time per frame. For example,
        // 9 frames at 0.15 s take 0.45 s.
        mScroll.Start(float(mScrollY), 0.0f, std::fabs(float(mCount) * mRollTime / 3.0f), true);
    }
    mRolling = true;
}

bool TSlideImageRotator::Update(float dt)
{
    TObject::Update(dt);
    if (mScroll.mRunning) {
        mScroll.Update(dt);
        // The scroll position is truncated to whole pixels before it becomes the source top.
        mScrollY = TruncToInt(mScroll.mValue);
        SetSource(mScrollY);
    }
    // This fires once per roll because mRolling is cleared here.
    if (mRolling && mScroll.mDone) {
        mRolling = false;
        if (mRotatorListener)
            mRotatorListener->OnRotatorChanged();
    }
    return false;
}

bool TSlideImageRotator::OnMouseDown(TMouseEvent& event)
{
    const bool taken = TObject::OnMouseDown(event);
    if (taken)
        Roll();
    return taken;
}

void TSlideImageRotator::Draw()
{
    // A hidden wheel shows no strip either.
    if (!mVisible)
        return;
    TObject::Draw();
    const CountedPtr<TTexture> texture = mStrip.GetTexture();
    if (mStrip.mVisible && texture && texture->GetWidth() != 0) {
        mStrip.UpdateTransform();
        mStrip.Draw(mAlpha);
    }
}

void TSlideImageRotator::LoadResources()
{
    TObject::LoadResources();
    mStrip.SetImage(mStrip.mImageName);
    SetFrame(mCurrent);
}

void TSlideImageRotator::FreeResources()
{
    TObject::FreeResources();
    mStrip.ReleaseImage();
}

void TSlideImageRotator::SaveState(TBaseBuffer& stream)
{
    TObject::SaveState(stream);
    mScroll.SaveState(stream);
    for (int v : {mVisX, mScrollY, mVisW, mFrameH, mCurrent})
        stream.WriteInt16(int16_t(uint16_t(uint32_t(v) & 0xFFFF)));
    stream.WriteBool(mRolling);
}

void TSlideImageRotator::LoadState(TBaseBuffer& stream)
{
    TObject::LoadState(stream);
    mScroll.LoadState(stream);
    // Read in the same order SaveState wrote them.
    for (int* v : {&mVisX, &mScrollY, &mVisW, &mFrameH, &mCurrent})
        *v = stream.ReadInt16();
    mRolling = stream.ReadBool();
    SetSource(mScrollY);
}

// ---- the lock ----

void TCaseLockObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TTransparentObject::LoadFromXml(element, prefix);
    mDelay = XmlGetFloat(element, "delay", mDelay);
    std::vector<std::string> entries;
    XmlGetStringList(element, "combination", ',', entries);
    mCombination.clear();
    for (const std::string& e : entries)
        mCombination.push_back(std::atoi(e.c_str()));
}

void TCaseLockObject::OnLoaded()
{
    // Wheels not set up here never report back, so a lock built without OnLoaded never opens.
    for (TObject* child : mChildren)
        if (auto* wheel = dynamic_cast<TSlideImageRotator*>(child))
            wheel->mRotatorListener = this;
}

bool TCaseLockObject::IsOpen() const
{
    // Wheels are matched to combination entries in child order. Entries beyond the last wheel are
    // ignored, and a lock with no wheels counts as open.
    size_t k = 0;
    for (const TObject* child : mChildren) {
        const auto* wheel = dynamic_cast<const TSlideImageRotator*>(child);
        if (!wheel)
            continue;
        // A combination shorter than the wheels never matches.
        if (k >= mCombination.size() || wheel->mCurrent != mCombination[k])
            return false;
        ++k;
    }
    return true;
}

void TCaseLockObject::OnRotatorChanged()
{
    if (!IsOpen())
        return;
    RunEventReactions(0);
    // Event 1 follows only for a positive delay. A zero delay gives event 0 alone.
    if (mDelay > 0.0f)
        mTimer.Start(mDelay);
}

bool TCaseLockObject::Update(float dt)
{
    TTransparentObject::Update(dt);
    if (mTimer.mRunning && mTimer.Advance(dt))
        RunEventReactions(1);
    return false;
}

void TCaseLockObject::Lock()
{
    TObject::Lock();
    for (TObject* child : mChildren)
        child->Lock();
}

void TCaseLockObject::Unlock()
{
    // Unlocking clears the lock's own flag and then unlocks each child.
    mLocked = false;
    for (TObject* child : mChildren)
        child->Unlock();
}
