/*
 * Slider and progress-bar windows drawn from sprites. TBaseSlider keeps a value in 0…1 and places
 * its thumb along the travel that GetTravel reports, starting at the margin. A press on the thumb
 * starts a drag, and a press elsewhere makes the value jump there. Drags report OnSliderChanging,
 * and mouse-up reports changing and then changed. TProgressBar cuts its bar picture into a left
 * cap, a middle and a right cap (SetParts), then draws the middle only as wide as the value's
 * share of the maximum.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Logger.h"
#include "engine/graphics/Cursors.h"
#include "engine/ui/UIBox.h"

namespace {

void SelectCursor(const char* name)
{
    // Never creates the cursor set: at teardown it is gone before the windows.
    if (TGameCursors* cursors = TGameCursors::Existing())
        cursors->SelectCursor(name);
}

float Clamp01(float v)
{
    if (!(v > 0.0f))
        return 0.0f; // also NaN
    return v > 1.0f ? 1.0f : v;
}

bool HasPicture(const TSprite& sprite)
{
    // A sprite counts as a picture only when it has a texture with a positive width.
    return sprite.mTexture && sprite.mTexture->GetWidth() > 0;
}

// Source-rectangle size when the sprite has one, else the texture's.
void PictureSize(const TSprite& sprite, int& w, int& h)
{
    w = h = 0;
    if (sprite.mParams.mFlags & kDrawSourceRect) {
        w = int(sprite.mParams.mSrcW);
        h = int(sprite.mParams.mSrcH);
    } else if (sprite.mTexture) {
        w = sprite.mTexture->GetWidth();
        h = sprite.mTexture->GetHeight();
    }
}

} // namespace

// ---- TBaseSlider ----

TBaseSlider::TBaseSlider(TMyWindowContainer* parent) : TMyWindow(parent) {}

TBaseSlider::~TBaseSlider() = default;

int TBaseSlider::GetThumbOffset() const
{
    // A travel of 200 at value 0.25 puts the thumb's centre 50 past the margin.
    return int(float(GetTravel()) * mValue);
}

int TBaseSlider::GetThumbDrawW() const
{
    // A positive mThumbW selects both given sizes, so mThumbH is used even when it is 0.
    if (mThumbW > 0)
        return mThumbW;
    return mThumb.mTexture ? mThumb.mTexture->GetWidth() : 0;
}

int TBaseSlider::GetThumbDrawH() const
{
    if (mThumbW > 0)
        return mThumbH;
    return mThumb.mTexture ? mThumb.mTexture->GetHeight() : 0;
}

bool TBaseSlider::IsOnThumb(int lx, int ly) const
{
    if (!HasPicture(mThumb))
        return false;
    const int tw = GetThumbDrawW();
    // The thumb is centred on its position: margin 10, offset 50 and width 20 make it cover x 50
    // to 69.
    const int left = mMargin + GetThumbOffset() - tw / 2;
    return left <= lx && lx < left + tw && mThumbOffsetY <= ly && ly < mThumbOffsetY + GetThumbDrawH();
}

bool TBaseSlider::ValueAt(int lx, float& value) const
{
    const int travel = GetTravel();
    // No travel means no value can be derived, so presses and drags change nothing.
    if (travel <= 0)
        return false;
    // With margin 10 and travel 200, x 110 gives 0.5; points before the margin give 0 and points
    // past the end give 1.
    value = Clamp01(float(lx - mMargin) / float(travel));
    return true;
}

void TBaseSlider::SetValue01(float v)
{
    mValue = Clamp01(v);
}

void TBaseSlider::DrawSelf()
{
    const int px = GetDrawX();
    const int py = GetDrawY();
    const float alpha = mAlpha * GetParentAlpha();
    if (HasPicture(mTrack)) {
        // Both sprites are placed by their top-left corner, not their centre.
        mTrack.mCentered = false;
        mTrack.mX = float(px);
        mTrack.mY = float(py + mTrackOffsetY);
        mTrack.Draw(alpha);
    }
    if (HasPicture(mThumb)) {
        // The thumb is clipped to the given size from the picture's top-left corner. Otherwise the
        // source rectangle is cleared, so the whole texture is drawn.
        if (mThumbW > 0) {
            mThumb.mParams.mFlags |= kDrawSourceRect;
            mThumb.mParams.mSrcX = 0.0f;
            mThumb.mParams.mSrcY = 0.0f;
            mThumb.mParams.mSrcW = float(mThumbW);
            mThumb.mParams.mSrcH = float(mThumbH);
        } else {
            mThumb.mParams.mFlags &= ~uint32_t(kDrawSourceRect);
        }
        mThumb.mCentered = false;
        mThumb.mX = float(px + mMargin + GetThumbOffset() - GetThumbDrawW() / 2);
        mThumb.mY = float(py + mThumbOffsetY);
        mThumb.Draw(alpha);
    }
}

void TBaseSlider::OnMouseDown(const TMouseEvent& event)
{
    // A press on the thumb changes nothing yet. A press elsewhere moves the value but tells no
    // listener until mouse-up.
    if (IsOnThumb(event.x, event.y)) {
        mDragging = true;
        return;
    }
    float value = 0.0f;
    if (ValueAt(event.x, value))
        SetValue01(value);
}

void TBaseSlider::OnMouseDrag(const TMouseEvent& event)
{
    float value = 0.0f;
    // Drags are not tied to mDragging. Positions that leave the value unchanged send no
    // notification.
    if (!ValueAt(event.x, value) || value == mValue)
        return;
    mValue = value;
    if (mSliderListener)
        mSliderListener->OnSliderChanging(mId, mValue, this);
}

void TBaseSlider::OnMouseUp(const TMouseEvent& event)
{
    (void)event;
    mDragging = false;
    // Dragging ends on any release, and the cursor goes back to default.
    SelectCursor("default");
    if (!mSliderListener)
        return;
    // The listener may delete the slider (closing its dialog).
    TWindowWatch self(this);
    mSliderListener->OnSliderChanging(mId, mValue, this);
    // The listener is checked again, since the first call may have cleared it.
    if (self.Get() && mSliderListener)
        mSliderListener->OnSliderChanged(mId, mValue, this);
}

void TBaseSlider::OnMouseMove(const TMouseEvent& event)
{
    SelectCursor(IsOnThumb(event.x, event.y) ? "drag" : "default");
}

void TBaseSlider::OnMouseLeave()
{
    // While dragging, the drag cursor stays even when the pointer leaves the slider.
    if (!mDragging)
        SelectCursor("default");
}

void TBaseSlider::ApplyDescription(const TUIBaseSlider& d)
{
    mId = d.mId;
    mName = d.mName;
    mX = d.mX;
    mY = d.mY;
    mTrack.SetImage(d.mImage);
    mThumb.SetImage(d.mThumb);
    mTrackOffsetY = d.mYOffset;
    mMargin = d.mXOffset;
    mThumbOffsetY = d.mYThumbOffset;
    mThumbW = d.mThumbW;
    mThumbH = d.mThumbH;
    mValue = d.mValue;
    int w = 0;
    int h = 0;
    // The slider takes its size from the track picture: the source rectangle when one is set, else
    // the texture.
    PictureSize(mTrack, w, h);
    mW = w;
    mH = h;
    if (w > 0 && GetTravel() <= 0)
        TLogger::Log("slider %s: track %d wide leaves no travel for margin %d", mName.c_str(), w, mMargin);
}

TBaseSlider* TBaseSlider::CreateFromDescription(const TUIBaseSlider* description, TMyWindowContainer* parent)
{
    // Unlike the label and image factories, a null description creates no window.
    if (!description)
        return nullptr;
    auto* slider = new TBaseSlider(parent);
    slider->ApplyDescription(*description);
    return slider;
}

// ---- TProgressBar ----

TProgressBar::TProgressBar(TMyWindowContainer* parent) : TMyWindow(parent) {}

TProgressBar::~TProgressBar()
{
    mBar.ReleaseImage();
}

void TProgressBar::SetParts(int middleWidth, int backOffsetX, int backOffsetY)
{
    int w = 0;
    int h = 0;
    PictureSize(mBar, w, h);
    // A 100-wide bar with a 60-wide middle gets 20-wide caps: the left cap covers 0–19, the middle
    // 20–79 and the right cap 80–99.
    const int cap = (w - middleWidth) / 2;
    mLeftCap = TBarRect{0, 0, cap, h};
    mMiddle = TBarRect{cap, 0, middleWidth, h};
    mRightCap = TBarRect{cap + middleWidth, 0, cap, h};
    mBackOffsetX = backOffsetX;
    mBackOffsetY = backOffsetY;
}

int TProgressBar::GetFill() const
{
    // A maximum of zero, a negative maximum or NaN shows an empty middle.
    if (!(mMaximum > 0.0f))
        return 0;
    // Value 30 of a maximum 120, with a 60-wide middle, fills 15.
    const float fill = mValue / mMaximum * float(mMiddle.w);
    // A value outside 0 … maximum shows an empty or a full bar, never more.
    if (!(fill > 0.0f))
        return 0;
    if (fill >= float(mMiddle.w))
        return mMiddle.w;
    return int(fill);
}

namespace {

void DrawPart(TSprite& sprite, const TBarRect& part, int width, int x, int y)
{
    // A part with no width or height is not drawn at all.
    if (width <= 0 || part.h <= 0)
        return;
    sprite.mCentered = false;
    sprite.mParams.mFlags |= kDrawSourceRect;
    sprite.mParams.mSrcX = float(part.x);
    sprite.mParams.mSrcY = float(part.y);
    sprite.mParams.mSrcW = float(width);
    sprite.mParams.mSrcH = float(part.h);
    sprite.mX = float(x);
    sprite.mY = float(y);
    sprite.Draw();
}

} // namespace

void TProgressBar::DrawSelf()
{
    if (!mVisible)
        return;
    const int px = GetDrawX();
    const int py = GetDrawY();
    if (HasPicture(mBack)) {
        mBack.mCentered = false;
        mBack.mX = float(px + mBackOffsetX);
        mBack.mY = float(py + mBackOffsetY);
        mBack.Draw();
    }
    if (!HasPicture(mBar))
        return;
    // The parts are drawn through the bar's source rectangle; the owner's own
    // one stays what SetParts measures.
    const TDrawParams kept = mBar.mParams;
    const int fill = GetFill();
    DrawPart(mBar, mLeftCap, mLeftCap.w, px, py);
    DrawPart(mBar, mMiddle, fill, px + mLeftCap.w, py);
    // The right cap follows the fill: with fill 15 it starts at px + 35, so the bar itself grows.
    DrawPart(mBar, mRightCap, mRightCap.w, px + mLeftCap.w + fill, py);
    // The source rectangle SetParts measured is restored after the parts have overwritten it.
    mBar.mParams = kept;
}
