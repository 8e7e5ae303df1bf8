/*
 * Carries out the board's screen requests by building windows and pushing or adding them through
 * the window manager. A window that cannot be shown is deleted or left to the add helpers. Install
 * registers one function-local static instance, which therefore lives until the program exits.
 * Several methods only forward to free functions of the same names in the global namespace.
 */
#include "game/screens/ScreensForBoard.h"

#include "engine/core/Logger.h"
#include "engine/ui/MessageBox.h"
#include "engine/ui/UIWindowInfo.h"
#include "engine/ui/WindowManager.h"
#include "game/screens/GameMenu.h"
#include "game/screens/HelpWindow.h"
#include "game/screens/LevelComplete.h"
#include "game/screens/LevelNameWindow.h"
#include "game/screens/MainMenu.h"
#include "game/screens/MapWindow.h"
#include "game/screens/TipWindow.h"

void TScreensForBoard::Install()
{
    // The static local is built on the first Install; a second call registers the same object
    // again.
    static TScreensForBoard screens;
    TBoardScreens::Set(&screens);
}

bool TScreensForBoard::ShowLevelName(TFlyWindowListener* listener, int stage, int level,
                                     const std::string& gameTypeKey)
{
    auto* card = new TLevelNameWindow(listener);
    if (!card->CanBeShown({})) {
        // Each failure path deletes the card itself, since it is not handed to the manager until
        // PushScreen succeeds.
        delete card;
        return false;
    }
    // Nothing closes the card by hand: without a flight out it would stay.
    const TUIFlyWindow* flight = card->GetFlight();
    // A stay of -1 is read as a flight that never leaves. Because no button closes the card, such
    // a card would never go away.
    if (!flight || flight->mStay == -1.0f) {
        TLogger::Log("window ui/levelname.xml could not be shown: it never flies out");
        delete card;
        return false;
    }
    card->SetCaption(stage, level, gameTypeKey);
    if (!TMyWindowManager::Instance()->PushScreen(card, false, 0)) {
        delete card;
        return false;
    }
    return true;
}

bool TScreensForBoard::OpenGameMenu(TFlyWindowListener* listener)
{
    // The menu is the level's way out: the player who cannot open it is told
    // how else to leave.
    return AddWindowOrTell(new TGameMenuWindow("ui/gamemenu.xml", listener), {"gamemenu_continue"}, listener,
                           "GameMenuNotShownText");
}

bool TScreensForBoard::ShowHelpPage(TFlyWindowListener* listener, int page)
{
    auto* help = new THelpWindow(listener);
    // Page number p is the book's page p - 1.
    help->ShowSinglePage(page - 1);
    return AddWindowOrTell(help, THelpWindow::kControls, listener);
}

bool TScreensForBoard::IsHelpPageSeen(int page)
{
    // The explicit global scope reaches the free function, not this member, which would otherwise
    // call itself forever.
    return ::IsHelpPageSeen(page);
}

void TScreensForBoard::MarkHelpPageSeen(int page)
{
    ::MarkHelpPageSeen(page);
}

TFlyWindow* TScreensForBoard::ShowLevelComplete(const TLevelSummary& summary, TFlyWindowListener* listener,
                                                const TRewardConnector& stats, int levelCount, bool nextDisabled,
                                                bool newReward)
{
    auto* window = new TLevelCompleteWindow(summary, listener, stats, levelCount);
    // Without a next button the nextDisabled flag has no effect. If AddWindowIfUsable refuses the
    // window, the caller gets null.
    if (TMyWindow* next = window->NextButton())
        next->mDisabled = nextDisabled;
    window->SetNewReward(newReward);
    // Each of its buttons is a way on from the ended level.
    return AddWindowIfUsable(window, {"repeat", "mainmenu", "nextlevel"}) ? window : nullptr;
}

void TScreensForBoard::ShowMainMenu(bool closeTip)
{
    // With closeTip the free ShowMainMenu handles the switch. Otherwise a new main menu is pushed
    // here with arguments true and 1.
    if (closeTip)
        ::ShowMainMenu(true);
    else
        TMyWindowManager::Instance()->PushScreen(new TMainMenu(), true, 1);
}

void TScreensForBoard::ShowMap()
{
    ShowMapWindow();
}

bool TScreensForBoard::ShowTipOnce(int32_t tip, int x, int y, bool force, bool arrow)
{
    return ::ShowTipOnce(tip, x, y, force, arrow);
}

void TScreensForBoard::CloseTipAndMarkSeen(bool onlyIfShownLongEnough)
{
    ::CloseTipAndMarkSeen(onlyIfShownLongEnough);
}
