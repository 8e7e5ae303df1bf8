#pragma once
// The title screen and hub: play, help, options, profiles, exit and more
// games, the current player's name with "not you?", and the first run (no
// player: name dialog, then difficulty, its confirmation box, then the map).
// It darkens itself while one of its dialogs is shown. Window id 5.
// Main thread only.
#include <cstdint>

#include "engine/core/AmbientPace.h"
#include "engine/spaces/Room.h"
#include "engine/ui/ClassicWindow.h"
#include "engine/ui/DialogShade.h"
#include "engine/ui/WidgetListeners.h"
#include "game/board/BoardScreens.h"

class TSimpleTextImage;

class TMainMenu : public TClassicWindow, public TFlyWindowListener, public TMyWindowListener {
public:
    static constexpr int32_t kWindowId = TWindowIds::kMainMenu;
    static constexpr int32_t kQuitBoxId = 20;
    static constexpr int32_t kDifficultyConfirmId = 307;

    TMainMenu();
    ~TMainMenu() override;

    // Never done.
    bool Update(float dt) override;
    void DrawSelf() override;
    void DrawOverChildren() override;
    // Shows at full alpha; the title sound once per run; the menu music.
    void OnShow() override;
    void OnButtonClick(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button) override;
    void OnFlyWindowClosed(TFlyWindow* window, int32_t windowId, int32_t result) override;
    void OnFlyWindowShow(TFlyWindow* window, int32_t windowId) override;
    void OnFlyWindowHide(TFlyWindow* window, int32_t windowId) override;
    void OnWindowMouseUp(TMyWindow* window, const TMouseEvent& event) override;

    TShadow* GetShadow() const { return mShadow.Get(); }
    TRoom& GetRoom() { return mRoom; }

    // Forgets that the title sound has played (for tests that start again).
    static void ResetTitleSound();

private:
    void StartNewGame();
    // Opens the name dialog unless it or the player list is open; true when
    // opened, or refused and told.
    bool AskForName();
    void OpenPlayerList();

    // Every dialog shown starts the dimming again.
    TDialogShade mShadow{0.6f, true};
    TMyButton* mPlayButton = nullptr;
    TMyButton* mOptionsButton = nullptr;
    TMyButton* mHelpButton = nullptr;
    TMyButton* mProfilesButton = nullptr;
    TMyButton* mExitButton = nullptr;
    TMyButton* mMoreGamesButton = nullptr;
    TSimpleTextImage* mNameLabel = nullptr;
    TSimpleTextImage* mNotYouLabel = nullptr;
    bool mCheckNewPlayer = true;
    // The animated scene behind the buttons; it gets no input.
    TRoom mRoom;
    TAmbientClock mAmbient;
};

// Puts a new main menu on the screen stack: at start-up as the first screen
// (no fader); from another screen replacing it through fader 1.
void ShowMainMenu(bool fromAnotherScreen);
