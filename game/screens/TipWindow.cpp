/*
 * Implements the tip bubble and the free functions that show and retire tips. ShowTipOnce checks
 * the tip's seen flag and that no tip is open, builds the window, places it with PlaceNear and
 * pushes it onto the screen stack. The bubble's own button or CloseTipAndMarkSeen then sets the
 * flag and saves the profile through MarkTipSeen. SeenFlag is the single check on tip numbers, so
 * a number outside the progress record's flags is neither shown nor written. PlaceNear computes
 * the arrow's offset and mirroring, which DrawSelf reads every frame.
 */
#include "game/screens/TipWindow.h"
#include "game/screens/FindControl.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/Logger.h"
#include "engine/core/Settings.h"
#include "engine/core/UserInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/SimpleTextImage.h"
#include "engine/ui/WindowManager.h"

namespace {

// The seen flag of a tip, or null (logged) for a number the profile has no
// flag for.
bool* SeenFlag(int32_t tip)
{
    if (tip < 0 || tip >= TUserProgress::kTipCount) {
        TLogger::Log("tip %d refused: the profile has no seen flag for it", tip);
        return nullptr;
    }
    return &CurrentUserRecord()->tips[tip];
}

TipWindow* OpenTip()
{
    TMyWindowManager* wm = TMyWindowManager::Existing();
    // Null when there is no manager or no window with the tip's id.
    return wm ? dynamic_cast<TipWindow*>(wm->FindWindowById(TipWindow::kWindowId)) : nullptr;
}

} // namespace

std::string TipTermKey(int32_t tip)
{
    switch (tip) {
    case kTipGameType: return "TipGameTypeTumb";
    case kTipHint: return "TipHint";
    case kTipMapClickToPlay: return "TipMapClickToPlay";
    case kTipMapNextStage: return "TipMapClickToNextStage";
    case kTipMapLockedCities: return "TipMapLockedCities";
    default: return "";
    }
}

bool IsTipSeen(int32_t tip)
{
    const bool* flag = SeenFlag(tip);
    // A refused number reports seen, so callers never offer it.
    return !flag || *flag;
}

void MarkTipSeen(int32_t tip)
{
    bool* flag = SeenFlag(tip);
    if (!flag)
        return;
    *flag = true;
    // Saved at once: closing the game window saves the settings, not the
    // profile, and the tip would come back at the next start.
    if (TSettings* settings = TSettings::Instance())
        settings->SaveCurrentProfile();
}

TipWindow::TipWindow(const std::string& termKey) : TClassicWindow(kFileName, true)
{
    mId = kWindowId;
    mTextLabel = FindControl<TSimpleTextImage>(this, "text");
    if (mTextLabel)
        mTextLabel->SetTextKey(termKey);
    mOkButton = FindControl<TMyButton>(this, "ok");
    mArrow.SetImage(kArrowImage);
    SetButtonListener(this);
}

TipWindow::~TipWindow() = default;

bool TipWindow::Update(float dt)
{
    const bool done = TClassicWindow::Update(dt);
    mShownTime += dt;
    return done;
}

void TipWindow::DrawSelf()
{
    // The arrow is drawn before the bubble so that the bubble covers its base.
    if (mArrowMode && mArrow.mTexture) {
        mArrow.mX = mArrowTransform.m[2][0];
        mArrow.mY = mArrowTransform.m[2][1];
        mArrow.mCentered = false;
        uint32_t& flags = mArrow.mParams.mFlags;
        // Both mirror bits are cleared first and then set from the flips, so a flip from an
        // earlier placement does not linger.
        flags = (flags & ~uint32_t(kDrawMirrorX | kDrawMirrorY)) | (mFlipX ? kDrawMirrorX : 0u) |
                (mFlipY ? kDrawMirrorY : 0u);
        mArrow.Draw();
    }
    TClassicWindow::DrawSelf();
}

bool TipWindow::HitTestRect(int px, int py) const
{
    return mHitTestOn && px >= mX && px < mX + mW && py >= mY && py < mY + mH;
}

void TipWindow::OnButtonClick(int32_t, TMyWindow*, int32_t buttonId, TMyButton*)
{
    // Id -1 is ignored; any other button marks the tip seen and closes.
    if (buttonId == -1)
        return;
    MarkTipSeen(mTipNumber);
    Close(0);
}

void TipWindow::PlaceNear(int x, int y)
{
    constexpr int W = kDesignWidth;
    constexpr int H = kDesignHeight;
    const int ww = mW;
    const int wh = mH;
    int aw = 0, ah = 0;
    // The arrow's size comes from the sprite's source rectangle when one is set, else from the
    // whole texture, else it is zero.
    if (mArrow.mParams.mSrcW > 0.0f && mArrow.mParams.mSrcH > 0.0f) {
        aw = int(mArrow.mParams.mSrcW);
        ah = int(mArrow.mParams.mSrcH);
    } else if (mArrow.mTexture) {
        aw = mArrow.mTexture->GetWidth();
        ah = mArrow.mTexture->GetHeight();
    }
    const int m = mArrowMargin;
    if (!mArrowMode) {
        PlaceAt(x, y);
        mArrowX = 0;
        mArrowY = 0;
    } else {
        // A point exactly in the middle counts as left and above.
        const bool right = x > W - x;
        const bool below = y > H - y;
        int left = 0, top = 0;
        if (right && below) {
            // On the right the bubble's right edge ends m past the point; below the point the
            // bubble sits above it, raised by the arrow's height.
            left = x + m - ww;
            top = y - wh - ah;
            mArrowX = ww - m - aw;
            mArrowY = wh - 60;
        } else if (right) {
            left = x + m - ww;
            top = y + ah / 2;
            mArrowX = ww - m - aw;
            mArrowY = -10;
        } else if (below) {
            left = x - m;
            top = y - wh - ah;
            mArrowX = m;
            mArrowY = wh - 56;
        } else {
            left = x - m;
            top = y;
            mArrowX = m;
            mArrowY = -10;
        }
        // Mirrored horizontally on the right half and vertically when the bubble hangs below the
        // point.
        mFlipX = right;
        mFlipY = !below;
        // PlaceAt takes a centre, so the top-left corner is shifted by half the bubble's size.
        PlaceAt(left + ww / 2, top + wh / 2);
    }
    // Without arrow mode the offset is zero, so the arrow's position is the window's corner.
    mArrowTransform.SetTranslation(float(mX + mArrowX), float(mY + mArrowY));
    if (mPlaySound && TSoundManager::Exists())
        TSoundManager::Instance()->Play("tipwindow");
}

bool ShowTipOnce(int32_t tip, int x, int y, bool force, bool arrow)
{
    // A number without a flag is never shown, forced or not.
    const bool* seen = SeenFlag(tip);
    if (!seen || (*seen && !force))
        return false;
    TMyWindowManager* wm = TMyWindowManager::Instance();
    // Only one tip may be open, so a second request is turned down rather than queued.
    if (wm->FindWindowById(TipWindow::kWindowId))
        return false;
    auto* window = new TipWindow(TipTermKey(tip));
    // Built without its bubble it would take every click on the screen.
    if (!window->CanBeShown({"ok"})) {
        delete window;
        return false;
    }
    // Mode and number are set before PlaceNear, which reads mArrowMode, and before any click can
    // mark the tip seen.
    window->mArrowMode = arrow;
    window->mTipNumber = tip;
    window->PlaceNear(x, y);
    if (!wm->PushScreen(window, false, 0)) {
        delete window;
        return false;
    }
    return true;
}

void CloseTipAndMarkSeen(bool onlyIfShownLongEnough)
{
    TipWindow* tip = OpenTip();
    if (!tip)
        return;
    // For example, a tip up for exactly 5.0 s stays open, while one up for 5.1 s closes.
    if (onlyIfShownLongEnough && tip->mShownTime <= TipWindow::kShortShowSeconds)
        return;
    MarkTipSeen(tip->mTipNumber);
    // The window is taken off the stack before it is deleted, so the manager keeps no pointer to
    // it.
    TMyWindowManager::Instance()->RemoveWindowById(TipWindow::kWindowId);
    delete tip;
}
