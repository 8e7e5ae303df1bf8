/*
 * Plays the splash images as a small state machine. The constructor collects the files, and
 * nothing starts until DrawSelf has run once. Update then moves each image through fade-in, shown,
 * fade-out and pause, with NextLogo loading the next image. After the last image, NextLogo marks
 * the window ended and pushes the main menu. A click cuts the current image short.
 */
#include "game/screens/LogoWindow.h"

#include "engine/core/File.h"
#include "engine/core/Logger.h"
#include "engine/core/StringUtils.h"
#include "game/screens/MainMenu.h"

TLogosWindow::TLogosWindow() : TClassicWindow(std::string(), false)
{
    TLogger::Log("LogosWindow start constructor");
    SetRect(0, 0, kDesignWidth, kDesignHeight);
    mState = kNotStarted;
    mTime = 0.0f;
    mIndex = -1;
    CollectLogos();
    mDrawn = false;
    mZoom.SetValue(1.0f);
    TLogger::Log("LogosWindow end constructor");
}

TLogosWindow::~TLogosWindow()
{
    mSprite.ReleaseImage();
}

void TLogosWindow::CollectLogos()
{
    // Probes splash1, splash2, and so on; the first number with neither file ends the list, and
    // each found image gets 2 seconds.
    for (int n = 1;; ++n) {
        const std::string jpg = StringFormat("branding/splash%d.jpg", n);
        const std::string png = StringFormat("branding/splash%d.png", n);
        if (FileExists(jpg))
            mLogos.push_back(Logo{jpg, 2.0f});
        else if (FileExists(png))
            mLogos.push_back(Logo{png, 2.0f});
        else
            break;
    }
}

void TLogosWindow::NextLogo()
{
    // After kEnded the main menu has already been pushed, so it is never pushed twice.
    if (mIndex == kEnded)
        return;
    TLogger::Log("logos next %d", mIndex);
    ++mIndex;
    // With no images at all, the first call goes straight to the main menu.
    if (mIndex >= int32_t(mLogos.size())) {
        mIndex = kEnded;
        mSprite.ReleaseImage();
        TLogger::Log("add mainmenu");
        ShowMainMenu(true);
        return;
    }
    mSprite.SetImage(mLogos[size_t(mIndex)].image);
    mSprite.mCentered = true;
    mSprite.mX = float(kDesignWidth / 2);
    mSprite.mY = float(kDesignHeight / 2);
    mSprite.FadeTo(0.0f, 1.0f, 1.0f);
    mZoom.SetValue(1.0f);
    mZoomStarted = false;
    mState = kFadingIn;
}

bool TLogosWindow::Update(float dt)
{
    mZoom.Update(dt);
    mSprite.mScaleX = mSprite.mScaleY = mZoom.mValue;
    // The first image waits for the first DrawSelf, so its fade starts on a frame that is drawn.
    if (!mDrawn)
        return false;
    if (mState == kNotStarted)
        NextLogo();
    if (mIndex < 0)
        return false;
    // A finished fade moves kFadingIn to kShown and kFadingOut to kPause, restarting the timer.
    if (mSprite.Update(dt) && (mState == kFadingIn || mState == kFadingOut)) {
        mState = mState == kFadingIn ? kShown : kPause;
        mTime = 0.0f;
    }
    const float duration = mLogos[size_t(mIndex)].duration;
    if (mState == kShown) {
        mTime += dt;
        // With a 2-second image, the zoom starts at 1 s and grows to 1.1 over 2 s; mZoomStarted
        // keeps it to once per image.
        if (mTime >= 0.5f * duration && !mZoom.mRunning && !mZoomStarted) {
            mZoom.Start(1.0f, 1.1f, duration, true);
            mZoomStarted = true;
        }
        if (mTime >= duration) {
            mSprite.FadeTo(1.0f, 0.0f, 1.0f);
            mState = kFadingOut;
        }
    } else if (mState == kPause) {
        mTime += dt;
        // After the last image there is no pause; the next call ends the sequence.
        if (mTime >= 0.5f || mIndex + 1 == int32_t(mLogos.size()))
            NextLogo();
    }
    return false;
}

void TLogosWindow::DrawSelf()
{
    mDrawn = true;
    const CountedPtr<TTexture> texture = mSprite.GetTexture();
    if (!texture.IsNull() && texture->GetWidth() > 0 && mSprite.mVisible)
        mSprite.Draw();
}

void TLogosWindow::OnMouseDown(const TMouseEvent&)
{
    // A click during fade-out or the pause is ignored.
    if (mState == kFadingIn || mState == kShown) {
        mSprite.FadeTo(1.0f, 0.0f, 0.5f);
        mState = kFadingOut;
    }
}
