#include "game/screens/OptionsWindow.h"
#include "game/screens/FindControl.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/Display.h"
#include "engine/core/GameAppBase.h"
#include "engine/core/Settings.h"
#include "engine/core/UserInfo.h"
#include "engine/graphics/Cursors.h"
#include "engine/ui/Button.h"
#include "engine/ui/MessageBox.h"
#include "engine/ui/Slider.h"
#include "engine/ui/WindowManager.h"

namespace {

TBaseSlider* FindSlider(TMyWindow* window, int32_t id)
{
    return dynamic_cast<TBaseSlider*>(window->FindChildById(id));
}

} // namespace

TOptionsWindow::TOptionsWindow(const std::string& fileName, TFlyWindowListener* listener)
    : TFlyWindow(listener, fileName, true)
{
    mId = kWindowId;
    mFullscreenBox = FindControl<TMyButton>(this, "fullscreen");
    mWidescreenBox = FindControl<TMyButton>(this, "widescreen");
    mCursorBox = FindControl<TMyButton>(this, "customcursor");
    mMenuButton = FindControl<TMyButton>(this, "menu");
    mOkButton = FindControl<TMyButton>(this, "ok");
    mDifficultyButton = FindControl<TMyButton>(this, "difficulty");
    mMusicSlider = FindSlider(this, kMusicSliderId);
    mSoundSlider = FindSlider(this, kSoundSliderId);
    mVoiceSlider = FindSlider(this, kVoiceSliderId);
    mFourthSlider = FindSlider(this, kFourthSliderId);

    TSettings* settings = TSettings::Instance();
    if (mFullscreenBox && settings)
        mFullscreenBox->mTicked = settings->IsFullscreen();
    if (mWidescreenBox && settings)
        mWidescreenBox->mTicked = !settings->IsWidescreen();
    if (mCursorBox)
        mCursorBox->mTicked = TGameCursors::Instance()->IsCustomCursor();

    const TUserInfo* profile = TUserInfo::Instance();
    if (mMusicSlider)
        mMusicSlider->SetValue01(profile->MusicVolume());
    if (mSoundSlider)
        mSoundSlider->SetValue01(profile->SoundVolume());
    if (mVoiceSlider)
        mVoiceSlider->SetValue01(profile->VoiceVolume());
    if (mFourthSlider)
        mFourthSlider->SetValue01(profile->FourthVolume());
}

TOptionsWindow::~TOptionsWindow()
{
    if (mStartedMusic && TSoundManager::Exists())
        TSoundManager::Instance()->StopAllMusic();
}

bool TOptionsWindow::Update(float dt)
{
    const bool done = TFlyWindow::Update(dt);
    // The panel comes back when the too-small box has gone.
    if (mHiddenForBox && !mTooSmallBox.Get()) {
        mHiddenForBox = false;
        mVisible = true; // see CanClick
    }
    if (mFullscreenBox)
        if (TSettings* settings = TSettings::Instance())
            mFullscreenBox->mTicked = settings->IsFullscreen();
    return done;
}

void TOptionsWindow::CanClick(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button, bool* allow)
{
    (void)parentId, (void)parent, (void)button;
    mCloseResult = buttonId;
    if (allow)
        *allow = true;
    TSettings* settings = TSettings::Instance();
    if (buttonId == kFullscreenId && settings && settings->IsFullscreen() &&
        Display().desktopHeight < kMinWindowedDesktopHeight) {
        if (allow)
            *allow = false;
        // The box takes the panel's place: two OK buttons one above the
        // other would leave the player guessing which one answers.
        // A box its file left unusable is told by the system box instead,
        // and the panel stays.
        auto* box = new TMessageBoxOkWindow(nullptr, "", "wrongresolution", -1);
        if (!AddWindowOrTell(box, TMessageBoxOkWindow::kControls, nullptr))
            return;
        mTooSmallBox.Set(box);
        mHiddenForBox = true;
        // Out of sight, not closed: Hide and Show would fade the panel and
        // tell its listener it left, so only the flag and the hover change.
        mVisible = false;
        EndHover();
    }
}

void TOptionsWindow::OnButtonClick(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button)
{
    (void)parentId, (void)parent;
    mCloseResult = buttonId;
    if (!button)
        return;
    TSettings* settings = TSettings::Instance();
    if (button == mMenuButton || button == mOkButton) {
        // What was chosen here is kept at once, so a crash or a kill later
        // loses none of it: the options in the list, the volumes in the profile.
        if (button == mOkButton && settings) {
            settings->Save();
            settings->SaveCurrentProfile();
        }
        Close(buttonId);
    } else if (button == mFullscreenBox) {
        if (settings) {
            settings->ToggleFullscreen();
            NotifyHost(settings->IsFullscreen());
        }
    } else if (button == mCursorBox) {
        TGameCursors::Instance()->SetCustomCursor(button->mTicked);
        if (settings)
            settings->SetUseGameCursor(button->mTicked);
    }
}

void TOptionsWindow::OnSliderChanging(int32_t sliderId, float value, TBaseSlider* slider)
{
    (void)slider;
    TUserInfo* profile = TUserInfo::Instance();
    TSoundManager* sounds = TSoundManager::Exists() ? TSoundManager::Instance() : nullptr;
    switch (sliderId) {
    case kMusicSliderId:
        if (sounds && !sounds->IsAnyMusicStreaming()) {
            mStartedMusic = true;
            sounds->PlayMusic("mainmenu");
        }
        profile->SetMusicVolume(value);
        if (sounds)
            sounds->SetMusicVolume(value);
        break;
    case kSoundSliderId:
        profile->SetSoundVolume(value);
        if (sounds)
            sounds->SetSoundVolume(value, 0);
        break;
    case kVoiceSliderId:
        profile->SetVoiceVolume(value);
        if (sounds)
            sounds->SetSoundVolume(value, 1);
        break;
    case kFourthSliderId:
        profile->SetFourthVolume(value);
        if (sounds)
            sounds->SetSoundVolume(value, 2);
        break;
    default:
        break;
    }
}
