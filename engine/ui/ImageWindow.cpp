/*
 * Draws one sprite as a window, either at scale 1 from the window's corner or, in fit mode, scaled
 * uniformly to fit inside the window and centred. While hovered, it selects the description's
 * cursor when a hand cursor is asked for.
 */
#include "engine/ui/ImageWindow.h"

#include <algorithm>

#include "engine/graphics/Cursors.h"

TMyImage::TMyImage(TMyWindowContainer* parent) : TMyWindow(parent)
{
}

TMyImage::~TMyImage()
{
    mSprite.ReleaseImage();
}

void TMyImage::DrawSelf()
{
    if (!mVisible || !mSprite.mTexture)
        return;
    float scale = 1.0f;
    mFitOffsetX = 0;
    mFitOffsetY = 0;
    if (mDrawMode == kDrawFit) {
        // With a source rectangle, the fit uses that rectangle's size rather than the whole
        // texture's.
        const bool source = (mSprite.mParams.mFlags & kDrawSourceRect) != 0;
        const float tw = source ? mSprite.mParams.mSrcW : float(mSprite.mTexture->GetWidth());
        const float th = source ? mSprite.mParams.mSrcH : float(mSprite.mTexture->GetHeight());
        // An empty picture has no aspect to keep: nothing to draw.
        if (tw <= 0.0f || th <= 0.0f)
            return;
        // A 200 x 100 picture in a 100 x 100 window scales by min(0.5, 1) = 0.5 to 100 x 50, with
        // offsets 0 and 25.
        scale = std::min(float(mW) / tw, float(mH) / th);
        mFitOffsetX = (mW - int(tw * scale)) / 2;
        mFitOffsetY = (mH - int(th * scale)) / 2;
    }
    mSprite.mCentered = false;
    mSprite.mScaleX = scale;
    mSprite.mScaleY = scale;
    mSprite.mX = float(GetDrawX() + mFitOffsetX);
    mSprite.mY = float(GetDrawY() + mFitOffsetY);
    mSprite.Draw(GetDrawAlpha());
}

void TMyImage::OnMouseEnter()
{
    TWindowWatch self(this);
    TMyWindow::OnMouseEnter();
    if (!self.Get() || !mHandCursor)
        return;
    if (TGameCursors* cursors = TGameCursors::Existing())
        cursors->SelectCursor(mOverCursor);
}

void TMyImage::OnMouseLeave()
{
    if (mHandCursor) {
        if (TGameCursors* cursors = TGameCursors::Existing())
            cursors->SelectCursor("default");
    }
    TMyWindow::OnMouseLeave();
}

void TMyImage::ApplyDescription(const TUIMyImage* d)
{
    if (!d)
        return;
    mId = d->mId;
    mName = d->mName;
    mValign = d->mValign;
    mHalign = d->mHalign;
    mSprite.SetImage(d->mImage);
    int w = d->mW;
    int h = d->mH;
    // A width or height of 0 in the description takes the texture's size; without a texture it
    // stays 0.
    if (mSprite.mTexture) {
        if (w == 0)
            w = mSprite.mTexture->GetWidth();
        if (h == 0)
            h = mSprite.mTexture->GetHeight();
    }
    SetRect(d->mX, d->mY, w, h);
    mHandCursor = d->mDoFinger;
    mOverCursor = d->mCursorOver;
    mDrawMode = d->mDrawMode;
    mAlpha = d->mAlpha;
}

TMyImage* TMyImage::CreateFromDescription(const TUIMyImage* description, TMyWindowContainer* parent)
{
    // Unlike the edit field, a null description still gives a window, with nothing applied.
    auto* image = new TMyImage(parent);
    image->ApplyDescription(description);
    return image;
}
