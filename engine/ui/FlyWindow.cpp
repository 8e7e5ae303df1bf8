/*
 * Drives a dialog through waiting, flying in, shown, flying out and closed, advancing the state in
 * Update. Two tweens hold the window's centre, and Update advances them and re-centres the window
 * from them. At each arrival and departure the subclass hook runs first, then the fly listener. A
 * TWindowWatch guards the calls out, since a hook or listener may delete the window.
 * OtherDialogOpenFor scans the window manager's popups for another live dialog of one listener.
 */
#include "engine/ui/FlyWindow.h"

#include <cmath>

#include "engine/core/Logger.h"
#include "engine/ui/WindowManager.h"

TFlyWindow::TFlyWindow(TFlyWindowListener* listener, const std::string& fileName, bool load)
    : TClassicWindow(fileName, load)
{
    mLegX.SetValue(0.0f);
    mLegY.SetValue(0.0f);
    SetFlyListener(listener);
    mAutoDelete = true;
    mId = 0;
    if (load)
        LoadFromXml(fileName, false);
    // The window waits only when a flight with a positive time was loaded; the first Update then
    // moves it to flying in.
    mState = mFlight && mFlight->mTime > 0.0f ? kStateWaiting : kStateShown;
}

TFlyWindow::~TFlyWindow()
{
    mFlight = nullptr;
}

void TFlyWindow::LoadFromXml(const std::string& fileName, bool classicToo)
{
    if (classicToo)
        TClassicWindow::LoadFromXml(fileName, false);

    // Only a fly-window description has a flight; a plain window description
    // under that name is read as none.
    TUIBaseBox* box = mHolder ? mHolder->FindBox("window") : nullptr;
    mFlight = dynamic_cast<TUIFlyWindow*>(box);
    if (box && !mFlight)
        TLogger::Log("TFlyWindow: box window of %s is not a fly window description", fileName.c_str());
    if (mFlight) {
        // A shown x or y of -1 means the centre of the design area; for example, x -1 flies the
        // window to kDesignWidth / 2.
        const int shownX = mFlight->mX == -1 ? kDesignWidth / 2 : mFlight->mX;
        const int shownY = mFlight->mY == -1 ? kDesignHeight / 2 : mFlight->mY;
        // Each leg takes half the flight time. fabs keeps a negative time from giving a negative
        // leg duration.
        const float legTime = std::fabs(mFlight->mTime * 0.5f);
        mLegX.Start(float(mFlight->mX1), float(shownX), legTime, true);
        mLegY.Start(float(mFlight->mY1), float(shownY), legTime, true);
        mFlyInSound = mFlight->mFlyInSound;
        mFlyOutSound = mFlight->mFlyOutSound;
    }

    mStayTimer = 0.0f;
    // The hooks and the listener run before the result reset and the placement; if either one
    // deletes the window, both are skipped.
    TWindowWatch self(this);
    OnFlyInBegin(this, mId);
    PlaySound(mFlyInSound);
    if (TFlyWindowListener* listener = GetFlyListener())
        listener->OnFlyInStart(this, mId);
    if (!self.Get())
        return;
    mCloseResult = 0;
    SizeAndPlace();
}

void TFlyWindow::SetFlyListener(TFlyWindowListener* listener)
{
    mFlyListener = listener;
    // A window listener is watched, so that its deletion is known here.
    mOwner.Set(dynamic_cast<TMyWindow*>(listener));
    mOwnerIsWindow = mOwner.Get() != nullptr;
}

void TFlyWindow::SetShownCentre(int x, int y)
{
    // The request is ignored without a flight, or once the window is shown or leaving; only the
    // legs' end points change.
    if (!mFlight || (mState != kStateWaiting && mState != kStateFlyingIn))
        return;
    mLegX.mTo = float(x);
    mLegY.mTo = float(y);
}

void TFlyWindow::FlyOut()
{
    mState = kStateFlyingOut;
    PlaySound(mFlyOutSound);
    if (mFlight) {
        const float legTime = std::fabs(mFlight->mTime * 0.5f);
        mLegX.Start(mLegX.mValue, float(mFlight->mX2), legTime, true);
        mLegY.Start(mLegY.mValue, float(mFlight->mY2), legTime, true);
        // The fade lasts mAlphaTime scaled by the current alpha, so starting from half alpha takes
        // half the time.
        if (mFlight->mFade)
            mFade.Start(mFade.mValue, 0.0f, std::fabs(mFlight->mAlphaTime * mFade.mValue), true);
    } else {
        // Nothing to fly along: the legs stay where they are, finished, and
        // the next update ends the flight with the stored result.
        mLegX.SetValue(mLegX.mValue);
        mLegY.SetValue(mLegY.mValue);
    }
    TWindowWatch self(this);
    OnFlyOutBegin(this, mId);
    // The listener is told only if the hook left the window alive.
    if (TFlyWindowListener* listener = self.Get() ? GetFlyListener() : nullptr)
        listener->OnFlyOutStart(this, mId);
}

void TFlyWindow::Close(int32_t result)
{
    mCloseResult = result;
    FlyOut();
}

void TFlyWindow::OnButtonClick(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button)
{
    TWindowWatch self(this);
    OnFlyButton(parentId, parent, buttonId, button);
    // Close runs only if neither the hook nor the listener deleted the window, and the button's id
    // becomes the close result.
    if (TFlyWindowListener* listener = self.Get() ? GetFlyListener() : nullptr)
        listener->OnFlyWindowButton(parentId, parent, buttonId, button);
    if (self.Get())
        Close(buttonId);
}

bool TFlyWindow::AdvanceLegs(float dt)
{
    return mLegX.Update(dt) && mLegY.Update(dt);
}

void TFlyWindow::PlaceOnLegs()
{
    SetPos(int(mLegX.mValue) - mW / 2, int(mLegY.mValue) - mH / 2);
}

bool TFlyWindow::Update(float dt)
{
    TClassicWindow::Update(dt);
    // Read before any call out, because those calls may delete the window.
    const bool fades = mFlight && mFlight->mFade;
    TWindowWatch self(this);

    switch (mState) {
    case kStateWaiting:
        // Waiting lasts exactly one Update, so movement starts on the next one.
        mState = kStateFlyingIn;
        break;
    case kStateFlyingIn:
        if (AdvanceLegs(dt)) {
            mState = kStateShown;
            PlaceOnLegs();
            OnFlyInDone(this, mId);
            if (TFlyWindowListener* listener = self.Get() ? GetFlyListener() : nullptr)
                listener->OnFlyWindowShown(this, mId);
        }
        break;
    case kStateShown:
        mStayTimer += dt;
        // A stay of -1 keeps the dialog up until it is closed.
        if (mFlight && mFlight->mStay != -1.0f && mStayTimer >= mFlight->mStay)
            FlyOut();
        break;
    case kStateFlyingOut:
        // The flight out ends only when both legs have finished and, for a fading flight, the
        // alpha is exactly 0.
        if (AdvanceLegs(dt) && (!fades || mFade.mValue == 0.0f)) {
            mDone = true;
            mState = kStateClosed;
            OnFlyOutDone(this, mId, mCloseResult);
            if (TFlyWindowListener* listener = self.Get() ? GetFlyListener() : nullptr)
                listener->OnFlyWindowClosed(this, mId, mCloseResult);
        }
        break;
    default:
        break;
    }
    // A listener that deleted the window leaves nothing to place.
    if (!self.Get())
        return false;
    PlaceOnLegs();
    // A fading window reports done only once its alpha is 0, so the window manager removes it only
    // then.
    return fades ? mDone && mFade.mValue == 0.0f : mDone;
}

bool TFlyWindow::AcceptsMouse() const
{
    return !mDisabled && mVisible && mAlpha > 0.0f && mState == kStateShown;
}

void TFlyWindow::OnShow()
{
    TClassicWindow::OnShow();
    if (TFlyWindowListener* listener = GetFlyListener())
        listener->OnFlyWindowShow(this, mId);
}

void TFlyWindow::OnHide()
{
    TClassicWindow::OnHide();
    if (TFlyWindowListener* listener = GetFlyListener())
        listener->OnFlyWindowHide(this, mId);
}

bool OtherDialogOpenFor(const TFlyWindowListener* listener, const TFlyWindow* except)
{
    for (TMyWindow* popup : TMyWindowManager::Instance()->GetPopups()) {
        auto* dialog = dynamic_cast<TFlyWindow*>(popup);
        // States below kStateFlyingOut are waiting, flying in and shown. A dialog already leaving,
        // or one of another listener, does not count.
        if (dialog && dialog != except && dialog->GetFlyListener() == listener &&
            dialog->GetState() < TFlyWindow::kStateFlyingOut)
            return true;
    }
    return false;
}
