/*
 * Runs the title screen. The constructor loads the current profile, finds the buttons and labels,
 * loads the background room and arranges the side column. Update keeps the player's name current
 * and opens the name dialog while no player exists. Button clicks open the dialogs, and
 * OnFlyWindowClosed acts on their results. New players are led from the name dialog through
 * difficulty and its confirmation box to the map. The fly-window show and hide events drive the
 * shade that darkens the menu under each dialog.
 */
#include "game/screens/MainMenu.h"
#include "game/screens/FindControl.h"

#include <SDL.h>

#include "engine/audio/SoundManager.h"
#include "engine/core/Logger.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Settings.h"
#include "engine/core/UserInfo.h"
#include "engine/graphics/DrawParams.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/FlyWindow.h"
#include "engine/ui/MessageBox.h"
#include "engine/ui/SimpleTextImage.h"
#include "engine/ui/WindowManager.h"
#include "game/screens/ControlBox.h"
#include "game/screens/HelpWindow.h"
#include "game/screens/MapWindow.h"
#include "game/screens/MoreGames.h"
#include "game/screens/OptionsWindow.h"
#include "game/screens/SelectDifficultyModeWindow.h"
#include "game/screens/SelectUserWindow.h"
#include "game/screens/TipWindow.h"
#include "game/screens/UserNameWindow.h"

namespace {

// Set once the title sound has played; ResetTitleSound clears it again.
TProcessValue<bool> gTitleSoundPlayed(false);

bool AnyPlayer()
{
    TSettings* settings = TSettings::Instance();
    // False also when the settings object does not exist.
    return settings && settings->UserCount() > 0;
}

// The program asked to end; the shutdown saves the list, the profile and
// the rewards, as on every way out.
void Quit()
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

} // namespace

void TMainMenu::ResetTitleSound()
{
    gTitleSoundPlayed = false;
}

TMainMenu::TMainMenu() : TClassicWindow("ui/mainmenu.xml", true)
{
    TLogger::Log("mainmenu start constructor");
    mId = kWindowId;
    mAutoDelete = true;
    // The profile is loaded before any label or button reads the current player.
    if (TSettings* settings = TSettings::Instance())
        settings->LoadCurrentProfile();

    mPlayButton = FindControl<TMyButton>(this, "main_play");
    mHelpButton = FindControl<TMyButton>(this, "main_help");
    mOptionsButton = FindControl<TMyButton>(this, "main_options");
    mExitButton = FindControl<TMyButton>(this, "main_exit");
    mMoreGamesButton = FindControl<TMyButton>(this, "main_moregames");
    mProfilesButton = FindControl<TMyButton>(this, "main_profiles");
    mNameLabel = FindControl<TSimpleTextImage>(this, "namelbl");
    if (mNameLabel)
        mNameLabel->ClearTextKey();
    mNotYouLabel = FindControl<TSimpleTextImage>(this, "notyoulbl");
    if (mNotYouLabel)
        mNotYouLabel->SetListener(this);

    mCheckNewPlayer = true;
    mRoom.Load("mainmenu.xml");
    mRoom.LoadTextures(false);

    // Without the box the buttons keep the places the file gives them.
    if (TUIBaseBox* box = GetHolder() ? GetHolder()->FindBox("gamemenu_box") : nullptr) {
        TControlBox column(box);
        // Play and more games stay outside the column; a null child is handed to the box as it is.
        column.controls = {FindChild("main_help"), FindChild("main_options"), FindChild("main_profiles"),
                           FindChild("main_exit")};
        column.Arrange(true, true);
    }
    TLogger::Log("mainmenu end constructor");
}

TMainMenu::~TMainMenu() = default;

bool TMainMenu::Update(float dt)
{
    TClassicWindow::Update(dt);
    mShadow.Update(dt);
    // The room advances only on updates where the ambient clock yields a positive step.
    if (const float step = mAmbient.Take(dt); step > 0.0f)
        mRoom.Update(step);
    if (mNameLabel) {
        // Read every frame, so a newly added or selected player shows at once.
        TSettings* settings = TSettings::Instance();
        if (AnyPlayer())
            mNameLabel->SetTextUtf8(settings->UserName(settings->CurrentUserIndex()));
        else
            mNameLabel->ClearTextKey();
    }
    // AskForName returns false while a name dialog or the player list is open, so the check
    // repeats on later frames until it succeeds.
    if (mCheckNewPlayer && !AnyPlayer() && AskForName())
        mCheckNewPlayer = false;
    return false;
}

void TMainMenu::DrawSelf()
{
    if (mBackground.mTexture && mBackground.mTexture->GetWidth() != 0 && mBackground.mVisible) {
        mBackground.mX = float(GetDrawX());
        mBackground.mY = float(GetDrawY());
        // The backdrop is opaque: at full alpha it is copied, not blended,
        // which on the software renderer is most of the menu's frame.
        mBackground.mParams.mBlendMode = mAlpha >= 1.0f ? kBlendNone : kBlendAlpha;
        mBackground.Draw(mAlpha);
    }
    mRoom.Draw();
}

void TMainMenu::DrawOverChildren()
{
    mShadow.Draw();
}

void TMainMenu::OnShow()
{
    // Shown at full alpha: the window's own fade-in is not run.
    if (!gTitleSoundPlayed) {
        gTitleSoundPlayed = true;
        if (TSoundManager::Exists())
            TSoundManager::Instance()->Play("gamename");
    }
    mRoom.mNavigation = true;
    mRoom.Show();
    TLogger::Log("show main menu");
    if (TSoundManager::Exists() && !TSoundManager::Instance()->IsMusicPlaying("mainmenu"))
        TSoundManager::Instance()->PlayMusic("mainmenu");
}

bool TMainMenu::AskForName()
{
    // Never over a name dialog or the player list that is open already.
    TMyWindowManager* wm = TMyWindowManager::Instance();
    if (wm->FindWindowById(TUserNameWindow::kWindowId) || wm->FindWindowById(TSelectUserWindow::kWindowId))
        return false;
    // A damaged dialog is told once, not asked for again at every update:
    // the menu stays, and Play or Exit are the player's.
    ShowUserNameWindow(this, "DamagedFileStartText");
    return true;
}

void TMainMenu::StartNewGame()
{
    TUserInfo* profile = TUserInfo::Instance();
    // Record 0 is made current before the profile reset, which StartNewGame shares with the Play
    // button.
    profile->SetCurrentRecordIndex(0);
    if (TSettings* settings = TSettings::Instance())
        settings->ResetCurrentProfile();
    // Without a difficulty, the difficulty dialog opens unless one is open already; its result
    // continues in OnFlyWindowClosed.
    if (profile->Difficulty() == TUserInfo::kNoDifficulty) {
        TMyWindowManager* wm = TMyWindowManager::Instance();
        if (!wm->FindWindowById(TSelectDifficultyModeWindow::kWindowId))
            AddWindowOrTell(new TSelectDifficultyModeWindow(this), TSelectDifficultyModeWindow::kControls, this,
                            "DamagedFileStartText");
    } else {
        ShowMapWindow();
    }
}

void TMainMenu::OnButtonClick(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button)
{
    (void)parentId, (void)parent, (void)buttonId;
    if (!button)
        return;
    TMyWindowManager* wm = TMyWindowManager::Instance();
    if (button == mPlayButton) {
        // Play without any player goes to the name dialog instead.
        if (!AnyPlayer()) {
            AskForName();
            return;
        }
        TUserInfo* profile = TUserInfo::Instance();
        profile->SetCurrentRecordIndex(0);
        // A started record goes to the map; otherwise the new-game path runs.
        if (profile->CurrentRecord()->started) {
            ShowMapWindow();
        } else {
            StartNewGame();
        }
    } else if (button == mOptionsButton) {
        // The menu listens only to darken under it, as under its other dialogs.
        AddWindowOrTell(new TOptionsWindow("ui/options.xml", this), TOptionsWindow::kControls, this);
    } else if (button == mHelpButton) {
        AddWindowOrTell(new THelpWindow(this), THelpWindow::kControls, this);
    } else if (button == mProfilesButton) {
        OpenPlayerList();
    } else if (button == mExitButton) {
        // The player asked to leave: a question that cannot be asked does
        // not keep them in.
        auto* box = new TMessageBoxOkCancelWindow(this, "quit", "sureexit", kQuitBoxId);
        if (!AddWindowIfUsable(box, TMessageBoxOkCancelWindow::kControls)) {
            TLogger::Log("the exit question cannot be asked: the game ends at once");
            Quit();
        }
    } else if (button == mMoreGamesButton) {
        auto* screen = new TMoreGamesWindow();
        // The screen is pushed through fader 1 only when its layout is usable; otherwise it was
        // never added, so it is deleted here.
        if (screen->CanBeShown(TMoreGamesWindow::kControls)) {
            wm->PushScreen(screen, true, 1);
        } else {
            TellDamagedFile(this, screen->GetFileName());
            delete screen;
        }
    }
}

void TMainMenu::OnFlyWindowClosed(TFlyWindow* window, int32_t windowId, int32_t result)
{
    TSettings* settings = TSettings::Instance();
    switch (windowId) {
    case kQuitBoxId:
        // Only OK quits; cancel leaves the menu as it is.
        if (result == TMessageBoxOkCancelWindow::kOk)
            Quit();
        break;
    case TUserNameWindow::kWindowId:
        if (result == TUserNameWindow::kConfirmId && settings) {
            auto* dialog = dynamic_cast<TUserNameWindow*>(window);
            // Nothing follows when AddUser fails; on success the new profile is loaded before the
            // new-game path runs.
            if (dialog && settings->AddUser(dialog->GetName())) {
                settings->LoadCurrentProfile();
                StartNewGame();
            }
        }
        break;
    case TSelectUserWindow::kWindowId:
        // The selection is applied only when the dialog reports a change.
        if (auto* dialog = dynamic_cast<TSelectUserWindow*>(window); dialog && dialog->IsChanged() && settings)
            settings->SelectUser(dialog->GetSelected());
        break;
    case TSelectDifficultyModeWindow::kWindowId:
        // Any result except cancel counts as a chosen difficulty.
        if (result != TSelectDifficultyModeWindow::kCancelId) {
            TUserInfo::Instance()->AddPair("NewGame", "true");
            // The pair lives in the profile: saved with it, not only the settings.
            if (settings) {
                settings->Save();
                settings->SaveCurrentProfile();
            }
            // The box only confirms: without it the game goes on to the map.
            if (!AddWindowOrTell(new TMessageBoxOkWindow(this, "", "changedifficultytext", kDifficultyConfirmId),
                                 TMessageBoxOkWindow::kControls, this))
                ShowMapWindow();
        }
        break;
    case kDifficultyConfirmId:
        // The confirmation box closes with any result and goes on to the map.
        ShowMapWindow();
        break;
    default:
        break;
    }
}

void TMainMenu::OnFlyWindowShow(TFlyWindow* window, int32_t windowId)
{
    (void)window, (void)windowId;
    // Each dialog shown starts the shade's dimming again.
    mShadow.OnDialogShow();
}

void TMainMenu::OnFlyWindowHide(TFlyWindow* window, int32_t windowId)
{
    (void)windowId;
    mShadow.OnDialogHide(this, window);
}

void TMainMenu::OnWindowMouseUp(TMyWindow* window, const TMouseEvent& event)
{
    (void)event;
    // Only the "not you" label reacts.
    if (window && window == mNotYouLabel)
        OpenPlayerList();
}

void TMainMenu::OpenPlayerList()
{
    AddWindowOrTell(new TSelectUserWindow(this), TSelectUserWindow::kControls, this);
}

void ShowMainMenu(bool fromAnotherScreen)
{
    // A tip open over the screen being left would be replaced instead of it.
    if (fromAnotherScreen)
        CloseTipAndMarkSeen(false);
    // At start-up the menu is pushed as the first screen with fader 0; from another screen it
    // replaces that screen through fader 1.
    TMyWindowManager::Instance()->PushScreen(new TMainMenu(), fromAnotherScreen, fromAnotherScreen ? 1 : 0);
}
