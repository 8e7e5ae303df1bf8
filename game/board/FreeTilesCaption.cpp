/*
 * Fades a caption in and out through one alpha tween and tracks which way it is going. A completed
 * fade-in starts the hold countdown, and the end of the hold calls Hide.
 */
#include "game/board/FreeTilesCaption.h"

#include <cmath>

#include "engine/ui/Window.h"

namespace {

constexpr float kHoldSeconds = 5.0f;
constexpr float kPointedHoldSeconds = 10.0f;

} // namespace

TFreeTilesCaption::TFreeTilesCaption()
{
    mAlpha.SetValue(0.0f);
}

void TFreeTilesCaption::Show()
{
    const float alpha = mAlpha.mValue;
    if (alpha == 1.0f)
        return;
    mAlpha.Start(alpha, 1.0f, std::fabs(1.0f - alpha), true);
    mPhase = kFadingIn;
}

void TFreeTilesCaption::Hide()
{
    const float alpha = mAlpha.mValue;
    if (alpha == 0.0f)
        return;
    // From alpha 0.4 the fade-out takes 0.4 s, where Show would take 0.6 s. Zeroing the hold keeps
    // a pending hold from calling Hide again.
    mAlpha.Start(alpha, 0.0f, alpha, true);
    mPhase = kFadingOut;
    mHold = 0.0f;
}

void TFreeTilesCaption::Update(float dt)
{
    // Only the update in which the tween finishes moves the phase on or starts the hold.
    const bool wasRunning = !mAlpha.mDone;
    mAlpha.Update(dt);
    if (wasRunning && mAlpha.mDone) {
        if (mPhase == kFadingIn)
            mHold = kHoldSeconds;
        else if (mPhase == kFadingOut)
            mPhase = kStill;
    }
    if (mHold > 0.0f) {
        mHold -= dt;
        if (mHold <= 0.0f) {
            mHold = 0.0f;
            Hide();
        }
    }
}

void TFreeTilesCaption::OnMouseMove(int x, int y)
{
    // The phase stays kFadingIn through the hold, so pointing at the caption extends the hold
    // until Hide runs.
    if (mPhase != kFadingIn || !mSprite.mTexture)
        return;
    const int left = int(mSprite.mX);
    const int top = int(mSprite.mY);
    if (x >= left && x < left + mSprite.mTexture->GetWidth() && y >= top && y < top + mSprite.mTexture->GetHeight())
        mHold = kPointedHoldSeconds;
}

void TFreeTilesCaption::Draw()
{
    if (mControl)
        mControl->SetAlpha(mAlpha.mValue);
    mSprite.Draw(mAlpha.mValue);
}
