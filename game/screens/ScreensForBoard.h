#pragma once
// The screens' answer to the board's requests: the title card, the game menu,
// the help pages, the level-complete window, the tips and the way back to the
// main menu or the map. The program installs it at start-up. Main thread only.
#include "game/board/BoardScreens.h"

class TScreensForBoard : public TBoardScreens {
public:
    // Makes the one process-wide instance the board's screens.
    static void Install();

    bool ShowLevelName(TFlyWindowListener* listener, int stage, int level, const std::string& gameTypeKey) override;
    bool OpenGameMenu(TFlyWindowListener* listener) override;
    bool ShowHelpPage(TFlyWindowListener* listener, int page) override;
    bool IsHelpPageSeen(int page) override;
    void MarkHelpPageSeen(int page) override;
    TFlyWindow* ShowLevelComplete(const TLevelSummary& summary, TFlyWindowListener* listener,
                                  const TRewardConnector& stats, int levelCount, bool nextDisabled,
                                  bool newReward) override;
    void ShowMainMenu(bool closeTip) override;
    void ShowMap() override;
    bool ShowTipOnce(int32_t tip, int x, int y, bool force, bool arrow) override;
    void CloseTipAndMarkSeen(bool onlyIfShownLongEnough) override;
};
