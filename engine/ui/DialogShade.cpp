/*
 * Keeps at most one TShadow for its owner: it fades in when a dialog shows, fades out when the
 * owner's last dialog hides, and is freed once its Update returns true.
 */
#include "engine/ui/DialogShade.h"

#include "engine/ui/FlyWindow.h"

void TDialogShade::OnDialogShow()
{
    // A shade that is already falling is replaced by a fresh rise even without restart, so a
    // dialog shown during the fall dims again.
    if (!mRestart && mShadow && mShadow->mState != kShadowFalling)
        return;
    mShadow = std::make_unique<TShadow>();
    mShadow->mTargetAlpha = mTargetAlpha;
    mShadow->mStay = true;
    mShadow->FadeIn();
}

void TDialogShade::OnDialogHide(const TFlyWindowListener* owner, const TFlyWindow* dialog)
{
    if (!mShadow || OtherDialogOpenFor(owner, dialog))
        return;
    mShadow->FadeOut();
}

void TDialogShade::Update(float dt)
{
    if (mShadow && mShadow->Update(dt))
        mShadow.reset();
}

void TDialogShade::Draw()
{
    if (mShadow)
        mShadow->Draw();
}
