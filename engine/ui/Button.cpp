/*
 * Implements the push button. ApplyDescription reads a description into the picture, the four
 * frame rectangles, the caption and the flags, refusing strips that cannot be cut. GetState picks
 * one of four states from the press, hover, tick and selection flags, and DrawState draws that
 * state's frame of the strip, falling back to the normal frame. The mouse handlers move mPressed
 * and mHovered and report to the button listener, checking through a window watch after each call
 * out that the button still exists. MoveTo and MoveBack start the mover from the current anchor,
 * and Update applies its position on each tick.
 */
#include "engine/ui/Button.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/Logger.h"
#include "engine/graphics/Cursors.h"
#include "engine/graphics/DrawnSize.h"
#include "engine/ui/SimpleTextImage.h"

namespace {

// Changes the cursor only when Existing answers a cursor set; otherwise nothing happens.
void SelectCursor(const char* name)
{
    if (TGameCursors* cursors = TGameCursors::Existing())
        cursors->SelectCursor(name);
}

TWindowRect ToWindowRect(const TUIRect& r)
{
    return TWindowRect{r.x, r.y, r.w, r.h};
}

// The size of a button's picture known before it is read: the extent of its
// frame rectangles, or its states as frames of w x h down a strip. False when
// the frames take their size from the picture.
bool StripExtent(const TUIMyButton& d, int& width, int& height)
{
    // Sums are kept in 64 bits so that an edge past INT_MAX is clamped below instead of
    // overflowing.
    int64_t w = 0;
    int64_t h = 0;
    // With frame rectangles given, the extent is the furthest right and bottom edge of the
    // non-empty ones, a negative x or y counting as 0: frames at y 0, 40 and 80 of 100 x 40 give
    // 100 x 120.
    if (d.mFrames.normal.w != 0) {
        for (const TUIRect& r : {d.mFrames.normal, d.mFrames.over, d.mFrames.down, d.mFrames.disabled}) {
            if (r.w <= 0 || r.h <= 0)
                continue;
            w = std::max(w, int64_t(std::max(r.x, 0)) + r.w);
            h = std::max(h, int64_t(std::max(r.y, 0)) + r.h);
        }
    } else if (d.mW > 0 && d.mH > 0 && d.mFrames.states >= 1) {
        // Without rectangles, one w-wide column of the states stacked: 80 x 30 with 3 states gives
        // 80 x 90.
        w = d.mW;
        h = int64_t(d.mH) * d.mFrames.states;
    }
    width = int(std::min<int64_t>(w, INT_MAX));
    height = int(std::min<int64_t>(h, INT_MAX));
    return width > 0 && height > 0;
}

} // namespace

TMyButton::TMyButton(TMyWindowContainer* parent) : TMyWindow(parent)
{
    mId = 0;
    mHandCursor = true;
}

TMyButton::~TMyButton()
{
    delete mCaption;
    mCaption = nullptr;
    mSprite.ReleaseImage();
}

int32_t TMyButton::ParentId() const
{
    // -1 when the button has no parent.
    return mParent ? mParent->mId : -1;
}

TMyWindow* TMyButton::ParentWindow() const
{
    // Null when there is no parent or the parent container is not a window.
    return dynamic_cast<TMyWindow*>(mParent);
}

// ---- geometry and description ----

void TMyButton::SetGeometry(int x, int y, int w, int h, int states)
{
    mHomeX = x;
    mHomeY = y;
    SetRect(x, y, w, h);
    // Frames sit down one column at multiples of h. With 2 states, over and down both use the
    // second frame; with 3, down is the third and disabled reuses it; only 4 or more give disabled
    // its own frame. With 0 or 1 state every frame is the top one.
    const int overY = states >= 2 ? h : 0;
    const int downY = states >= 3 ? 2 * h : (states == 2 ? h : 0);
    const int disabledY = states >= 4 ? 3 * h : downY;
    mFrames[kStateNormal] = TWindowRect{0, 0, w, h};
    mFrames[kStateOver] = TWindowRect{0, overY, w, h};
    mFrames[kStateDown] = TWindowRect{0, downY, w, h};
    mFrames[kStateDisabled] = TWindowRect{0, disabledY, w, h};
}

void TMyButton::RefuseStrip(const char* why)
{
    TLogger::Log("TMyButton %s: %s, not drawn", mName.c_str(), why);
    // Dropping both the image and the texture makes DrawState return at once, so the picture is
    // not drawn; a caption still is.
    mSprite.ReleaseImage();
    mSprite.mTexture.Reset();
}

void TMyButton::ApplyDescription(TUIMyButton* d)
{
    if (!d)
        return;
    // A picture far larger than its strip is refused unread.
    int stripW = 0;
    int stripH = 0;
    if (StripExtent(*d, stripW, stripH))
        SetImageDrawnAt(mSprite, d->mImage, stripW, stripH);
    else
        mSprite.SetImage(d->mImage);
    mValign = d->mValign;
    mHalign = d->mHalign;
    mId = d->mId;
    mName = d->mName;

    // Zero when no texture was loaded, so a description without a size then yields a 0 size.
    const int textureW = mSprite.mTexture ? mSprite.mTexture->GetWidth() : 0;
    const int textureH = mSprite.mTexture ? mSprite.mTexture->GetHeight() : 0;
    const int states = d->mFrames.states;
    bool refused = false;
    int w = d->mW;
    int h = d->mH;
    // A zero width takes the texture's width; a zero height divides the texture height by the
    // state count, e.g. 120 high with 3 states gives 40, any remainder dropped.
    if (w == 0)
        w = textureW;
    if (h == 0) {
        if (states >= 1) {
            h = textureH / states;
        } else {
            // With no states the height cannot be derived: it stays 0, the strip is refused, and
            // the remaining fields are still applied.
            RefuseStrip("a strip of no states");
            refused = true;
        }
    }
    d->mW = w;
    d->mH = h;
    // The strip layout comes first; explicit frame rectangles, used when the normal one has a
    // width, then replace it.
    SetGeometry(d->mX, d->mY, w, h, states);
    if (d->mFrames.normal.w != 0) {
        mFrames[kStateNormal] = ToWindowRect(d->mFrames.normal);
        mFrames[kStateOver] = ToWindowRect(d->mFrames.over);
        mFrames[kStateDown] = ToWindowRect(d->mFrames.down);
        mFrames[kStateDisabled] = ToWindowRect(d->mFrames.disabled);
    }
    // Skipped once refused or with no texture. Only sizes are compared, not positions: a 100-wide
    // frame on an 80-wide texture refuses the strip.
    if (!refused && mSprite.mTexture) {
        for (const TWindowRect& frame : mFrames) {
            if (frame.w > textureW || frame.h > textureH) {
                RefuseStrip("a frame larger than its image");
                break;
            }
        }
    }

    mDisabled = d->mDisabled;
    mCheckbox = d->mCheckbox;
    mCaptionAsHint = d->mTextAsHint;
    mHintX = d->mHintX;
    mHintY = d->mHintY;
    mCaptionOffsetX = d->mCaptionOffX;
    mCaptionOffsetY = d->mCaptionOffY;
    mTextRect = ToWindowRect(d->mTextRect);
    mCaptionFlags = d->mFlags;
    mMinAlpha = d->mMinAlpha;
    mMinHitW = d->mVw;
    mMinHitH = d->mVh;
    mEnterSound = d->mEnterSound;
    mLeaveSound = d->mLeaveSound;
    mDownSound = d->mDownSound;

    // A caption is built only when the description has text. An existing caption is deleted first,
    // so reapplying with text replaces it, while reapplying without text keeps the old one.
    if (!d->mText.empty()) {
        delete mCaption;
        mCaption = new TSimpleTextImage();
        mCaption->SetFont(d->mFont);
        mCaption->SetTextKey(d->mText);
        // The caption box is the text rectangle when it has a width, else the whole button.
        if (mTextRect.w != 0)
            mCaption->SetSize(mTextRect.w, mTextRect.h);
        else
            mCaption->SetSize(mW, mH);
        mCaption->mAlign = mCaptionFlags;
        mCaption->mWrapped = d->mWrapped;
        mCaption->mColor = d->mColor;
    }
    mDownTextOffset = d->mDownTextOff;
}

TMyButton* TMyButton::CreateFromDescription(TUIMyButton* description, TMyWindowContainer* parent)
{
    auto* button = new TMyButton(parent);
    button->ApplyDescription(description);
    return button;
}

// ---- state and drawing ----

int32_t TMyButton::GetState() const
{
    // The order sets precedence: down beats disabled, so a ticked or selected disabled button
    // still looks down, and a pressed but not hovered button shows over.
    if (mTicked || mSelected || IsPressedAndHovered())
        return kStateDown;
    if (mDisabled)
        return kStateDisabled;
    if (mHovered || mPressed)
        return kStateOver;
    return kStateNormal;
}

bool TMyButton::FrameDrawable(const TWindowRect& frame) const
{
    // A frame below the picture, or an empty one (a strip without that
    // state), shows the normal frame instead.
    return mSprite.mTexture && frame.y < mSprite.mTexture->GetHeight() && frame.w > 0 && frame.h > 0;
}

TWindowRect TMyButton::GetDrawnFrame() const
{
    const TWindowRect& frame = mFrames[GetState()];
    return FrameDrawable(frame) ? frame : mFrames[kStateNormal];
}

void TMyButton::DrawState(int32_t state, int width)
{
    if (!mSprite.mTexture)
        return;
    // An out-of-range state draws the normal frame, and so does one whose frame is not drawable.
    TWindowRect frame = state >= 0 && state < 4 ? mFrames[state] : mFrames[kStateNormal];
    if (!FrameDrawable(frame))
        frame = mFrames[kStateNormal];
    if (width != 0)
        frame.w = width;
    // Drawn from the top-left of the draw position, with the source rectangle cutting just this
    // frame out of the strip.
    mSprite.mCentered = false;
    mSprite.mX = float(GetDrawX());
    mSprite.mY = float(GetDrawY());
    mSprite.mParams.mFlags |= kDrawSourceRect;
    mSprite.mParams.mSrcX = float(frame.x);
    mSprite.mParams.mSrcY = float(frame.y);
    mSprite.mParams.mSrcW = float(frame.w);
    mSprite.mParams.mSrcH = float(frame.h);
    mSprite.Draw(GetDrawAlpha());
}

void TMyButton::DrawSelf()
{
    if (!mVisible)
        return;
    DrawState(GetState(), 0);
    if (!mCaption)
        return;
    // As a hint, the caption shows only while hovered and takes no press shift.
    if (mCaptionAsHint) {
        if (!mHovered)
            return;
        mCaption->SetPos(mX + mHintX + mDrawOffsetX, mY + mHintY + mDrawOffsetY);
    } else {
        int px = mX;
        int py = mY;
        // While pressed, the caption moves right and down by the same offset on both axes.
        if (mPressed) {
            px += mDownTextOffset;
            py += mDownTextOffset;
        }
        if (mTextRect.w != 0)
            mCaption->SetPos(px + mTextRect.x + mDrawOffsetX, py + mTextRect.y + mDrawOffsetY);
        else
            mCaption->SetPos(px + mCaptionOffsetX + mDrawOffsetX, py + mCaptionOffsetY + mDrawOffsetY);
    }
    // The caption takes the same alpha as the picture.
    mCaption->SetAlpha(GetDrawAlpha());
    mCaption->DrawSelf();
}

void TMyButton::ReleaseImages()
{
    mSprite.ReleaseImage();
}

// ---- hit test ----

bool TMyButton::HitTestRect(int px, int py) const
{
    // A minimum hit size replaces the normal test, the alpha test included, with a rectangle grown
    // equally on each side: a 40-wide button with mMinHitW 60 gains 10 pixels left and right; a
    // minimum below the button's size adds nothing on that axis.
    if (mMinHitW != 0 || mMinHitH != 0) {
        const int dx = std::max(mMinHitW - mW, 0) / 2;
        const int dy = std::max(mMinHitH - mH, 0) / 2;
        return mX - dx <= px && px < mX + mW + dx && mY - dy <= py && py < mY + mH + dy;
    }
    // Otherwise the base rectangle test, then the alpha test in button-local coordinates.
    return TMyWindow::HitTestRect(px, py) && HitTestLocal(px - mX, py - mY);
}

bool TMyButton::HitTestLocal(int lx, int ly) const
{
    if (mMinAlpha == 0.0f)
        return true;
    // Looked up in the frame on show, never in a neighbouring one.
    const TWindowRect frame = GetDrawnFrame();
    // Points outside the drawn frame miss, even where the strip holds pixels of a neighbouring
    // frame.
    if (lx < 0 || ly < 0 || lx >= frame.w || ly >= frame.h)
        return false;
    // mMinAlpha is a fraction scaled to 0-255 and truncated: 0.5 gives 127.
    return mSprite.IsOpaqueAt(frame.x + lx, frame.y + ly, int(mMinAlpha * 255.0f));
}

// ---- mouse ----
// Listeners may delete the button (a screen closing itself): every step
// after a call out checks that the button is still there.

void TMyButton::OnMouseEnter()
{
    TWindowWatch self(this);
    TMyWindow::OnMouseEnter();
    if (!self.Get())
        return;
    if (mButtonListener)
        mButtonListener->OnButtonEnter(ParentId(), ParentWindow(), mId, this);
    // The hand cursor is chosen only if the enter listener left the button alive.
    if (self.Get())
        SelectCursor("handspot");
}

void TMyButton::OnMouseLeave()
{
    // Reset before anything can delete the button, so the cursor is restored even then.
    SelectCursor("default");
    TWindowWatch self(this);
    TMyWindow::OnMouseLeave();
    if (!self.Get())
        return;
    mPressed = false;
    // Clearing mHovered makes the next move over the button run OnMouseEnter again.
    mHovered = false;
    if (mButtonListener)
        mButtonListener->OnButtonLeave(ParentId(), ParentWindow(), mId, this);
}

void TMyButton::OnMouseMove(const TMouseEvent& event)
{
    TWindowWatch self(this);
    // The raw move is reported on every move, even when hidden or disabled; the rest runs only for
    // a visible, enabled button.
    if (mButtonListener)
        mButtonListener->OnButtonRawMove(this);
    if (!self.Get() || !mVisible || mDisabled)
        return;
    // The first move over the button runs OnMouseEnter, which may delete it.
    if (!mHovered) {
        OnMouseEnter();
        if (!self.Get())
            return;
        mHovered = true;
    }
    if (mListener)
        mListener->OnWindowMouseMove(this, event);
}

void TMyButton::OnMouseDown(const TMouseEvent& event)
{
    TWindowWatch self(this);
    // Unlike a move, a press on a disabled button is still recorded, so its release can reach
    // OnDisabledButtonClick.
    if (mButtonListener)
        mButtonListener->OnButtonRawDown(this);
    if (!self.Get() || !mVisible)
        return;
    TMyWindow::OnMouseDown(event);
    if (!self.Get())
        return;
    mPressed = true;
    mHovered = true;
    if (mButtonListener)
        mButtonListener->OnButtonDown(ParentId(), ParentWindow(), mId, this);
}

void TMyButton::OnMouseUp(const TMouseEvent& event)
{
    TWindowWatch self(this);
    if (mButtonListener)
        mButtonListener->OnButtonRawUp(this);
    // A release with no press begun here does nothing beyond the raw report.
    if (!self.Get() || !mVisible || !mPressed)
        return;
    if (mListener)
        mListener->OnWindowMouseUp(this, event);
    // Only a release while still hovered goes on toward a click.
    if (!self.Get() || !mHovered)
        return;
    // A disabled button reports a disabled click and goes no further.
    if (mDisabled) {
        if (mButtonListener)
            mButtonListener->OnDisabledButtonClick(ParentId(), ParentWindow(), mId, this);
        return;
    }
    // CanClick may veto by clearing allow; a veto drops the press without toggling or clicking.
    bool allow = true;
    if (mButtonListener)
        mButtonListener->CanClick(ParentId(), ParentWindow(), mId, this, &allow);
    if (!self.Get())
        return;
    if (!allow) {
        mPressed = false;
        return;
    }
    // The tick flips before OnButtonClick, so the listener sees the new value.
    if (mCheckbox)
        mTicked = !mTicked;
    if (mButtonListener)
        mButtonListener->OnButtonClick(ParentId(), ParentWindow(), mId, this);
    // Cleared only if the click listener left the button alive.
    if (self.Get())
        mPressed = false;
}

// ---- moving ----

void TMyButton::CurrentAnchor(int& x, int& y) const
{
    // The inverse of the alignment SetPos applies.
    x = mHalign == 0 ? mX + mW / 2 : mHalign == 1 ? mX + mW : mX;
    // Align 0 is the centre, 1 the right or bottom edge, anything else the left or top edge: a
    // 100-wide button at x 50 with halign 0 anchors at x 100.
    y = mValign == 0 ? mY + mH / 2 : mValign == 1 ? mY + mH : mY;
}

void TMyButton::MoveTo(int x, int y, float seconds)
{
    int fromX = 0;
    int fromY = 0;
    // Starting from the current anchor lets a new glide continue from wherever the button stands,
    // even mid-move.
    CurrentAnchor(fromX, fromY);
    mMover.Start(fromX, fromY, x, y, seconds);
    if (mButtonListener)
        mButtonListener->OnButtonMoveStart(this);
}

void TMyButton::MoveBack(float seconds)
{
    int fromX = 0;
    int fromY = 0;
    CurrentAnchor(fromX, fromY);
    // Targets the home point from SetGeometry; unlike MoveTo, it reports no start.
    mMover.Start(fromX, fromY, mHomeX, mHomeY, seconds);
}

void TMyButton::ApplyMovePosition()
{
    // Mover coordinates are truncated to whole pixels and go through SetPos, so they are anchor
    // points.
    SetPos(int(mMover.mX), int(mMover.mY));
}

bool TMyButton::Update(float dt)
{
    if (!mMover.mActive)
        return false;
    // The position is applied before OnButtonMoveDone, which fires on the step where the mover's
    // Update answers true, so the listener sees the final place.
    const bool arrived = mMover.Update(dt);
    ApplyMovePosition();
    if (arrived && mButtonListener)
        mButtonListener->OnButtonMoveDone(this);
    return false;
}
