/*
 * Measures a picture when it is shown, then tweens a stretch factor and applies it each update
 * through the subclass's ApplyStretch. OnShow resets the factor to 1 and records the start
 * rectangle. SetScaleXY starts a tween from the current factor, and Update hands each tween value
 * to ApplyStretch. For the vertical kind, ApplyStretch rescales the sprite and moves it so its
 * bottom edge stays where it was measured.
 */
#include "engine/objects/FlexibleObject.h"

#include <cmath>

#include "engine/core/Xml.h"
#include "engine/graphics/SafeTrunc.h"
#include "engine/graphics/Sprite.h"

namespace {

// The picture's frame size, else its texture's size.
void PictureSize(const TSprite& sprite, int& w, int& h)
{
    const CountedPtr<TTexture> texture = sprite.GetTexture();
    const bool framed = (sprite.mParams.mFlags & kDrawSourceRect) != 0;
    // A framed sprite with a positive source width uses that width; otherwise the texture's width
    // is used, or 0 when there is no texture.
    w = framed && sprite.mParams.mSrcW > 0.0f ? TruncToInt(sprite.mParams.mSrcW) : (texture ? texture->GetWidth() : 0);
    h = framed && sprite.mParams.mSrcH > 0.0f ? TruncToInt(sprite.mParams.mSrcH) : (texture ? texture->GetHeight() : 0);
}

} // namespace

TFlexibleObject::TFlexibleObject()
{
    mStretchTween.mSnap = true; // built done: nothing runs until a stretch starts
}

bool TFlexibleObject::Update(float dt)
{
    if (mStretchTween.mRunning) {
        mStretchTween.Update(dt);
        ApplyStretch(mStretchTween.mValue);
    }
    return false;
}

void TFlexibleObject::SetScaleXY(float target, float time)
{
    if (time < 0.0f)
        time = mTime;
    mStretchTween.Start(mStretch, target, std::fabs(time), true);
}

void TFlexibleObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mTime = XmlGetFloat(element, "time", 0.1f);
}

void TFlexibleObject::OnShow()
{
    TObject::OnShow();
    if (!mSprite)
        return;
    int w = 0, h = 0;
    PictureSize(*mSprite, w, h);
    float x = mSprite->mX, y = mSprite->mY;
    // A centred sprite's position is shifted by half the picture: a 40 x 60 picture at (100, 200)
    // is recorded at (120, 230).
    if (mSprite->mCentered) {
        x += float(w) / 2.0f;
        y += float(h) / 2.0f;
    }
    mStretch = 1.0f;
    const int rect[4] = {TruncToInt(x), TruncToInt(y), w, h};
    for (int i = 0; i < 4; ++i)
        mStartRect[i] = mCurrentRect[i] = rect[i];
}

void TUDFlexibleObject::ApplyStretch(float scale)
{
    if (!mSprite)
        return;
    mStretch = scale;
    const int h = StretchedHeight(scale);
    mSprite->mScaleY = scale;
    mSprite->mScaleX = 1.0f;
    // The bottom stays at start y + start h: with y 200, h 60 and scale 1.5, the height becomes 90
    // and the top moves to 170, keeping the bottom at 260.
    const int top = mStartRect[1] + mStartRect[3] - h;
    SetPosition(float(mStartRect[0]), float(top), true);
    int w = 0, ignored = 0;
    PictureSize(*mSprite, w, ignored);
    const int rect[4] = {mStartRect[0], top, w, h};
    for (int i = 0; i < 4; ++i)
        mCurrentRect[i] = rect[i];
}

float TUDFlexibleObject::ScaleForHeight(int h) const
{
    if (h == 0)
        return 0.0f; // no scale gives a zero height from a measured picture
    // The scale that maps h onto the measured height: a start height of 60 and an h of 30 give 2.
    return float(mStartRect[3]) / float(h);
}

int TUDFlexibleObject::StretchedHeight(float scale) const
{
    (void)scale; // the stored scale, which ApplyStretch has just set
    return TruncToInt(float(mStartRect[3]) * mStretch);
}
