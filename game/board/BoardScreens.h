#pragma once
// The board's side of the screens: the ids of the windows it opens or
// answers, the results they close with, and TBoardScreens, through which it
// asks for a window or a screen change. The screens sit above the board and
// implement TBoardScreens; the program sets it at start-up. Main thread only.
#include <cstdint>
#include <string>

class TFlyWindow;
class TFlyWindowListener;
class TRewardConnector;
struct TLevelSummary;

// Window ids shared by the board and the screens.
struct TWindowIds {
    static constexpr int32_t kRoom = 4;
    static constexpr int32_t kMainMenu = 5;
    static constexpr int32_t kGameMenu = 10;
    static constexpr int32_t kLevelName = 77;
    static constexpr int32_t kNoMoves = 102;
    static constexpr int32_t kRuleNotice = 103;
    static constexpr int32_t kDeadEnd = 104;
    static constexpr int32_t kPause = 304;
    static constexpr int32_t kLevelComplete = 314;
    static constexpr int32_t kHelp = 333;
};

// What the level-complete window closes with.
struct TLevelCompleteResult {
    static constexpr int32_t kRepeat = 1;
    static constexpr int32_t kMainMenu = 2;
    static constexpr int32_t kNextLevel = 3;
};

// What the box of a dead end no shuffle mends closes with.
struct TDeadEndResult {
    static constexpr int32_t kUndo = 1;
    static constexpr int32_t kReplay = 2;
};

// What the game menu closes with: the id of the button that closed it.
struct TGameMenuResult {
    static constexpr int32_t kOptions = 1;
    static constexpr int32_t kHelp = 2;
    static constexpr int32_t kQuit = 3;
    static constexpr int32_t kContinue = 4;
    static constexpr int32_t kReplay = 5;
};

// Tip numbers the board offers (the map's follow in the tips' own header).
enum : int32_t {
    kTipGameType = 0,
    kTipHint = 9,
};

// The file of the level-complete window.
constexpr const char* kLevelCompleteFileName = "ui/levelcomplete.xml";

class TBoardScreens {
public:
    virtual ~TBoardScreens() = default;

    // The window openers answer false when the window's file cannot give a
    // usable window: it is logged and not shown, and no close of it will
    // follow. The game menu's and the help page's refusal is told to the
    // player in a box listener hears of as window kDamagedFileBoxId.

    // The level's title card over the room; it closes with TWindowIds::kLevelName.
    virtual bool ShowLevelName(TFlyWindowListener* listener, int stage, int level, const std::string& gameTypeKey) = 0;
    // The game menu (TWindowIds::kGameMenu) over the board.
    virtual bool OpenGameMenu(TFlyWindowListener* listener) = 0;
    // Help page number page alone (TWindowIds::kHelp).
    virtual bool ShowHelpPage(TFlyWindowListener* listener, int page) = 0;
    virtual bool IsHelpPageSeen(int page) = 0;
    virtual void MarkHelpPageSeen(int page) = 0;
    // The level-complete window (TWindowIds::kLevelComplete), added; the
    // window manager owns it. Null when its file cannot give it.
    virtual TFlyWindow* ShowLevelComplete(const TLevelSummary& summary, TFlyWindowListener* listener,
                                          const TRewardConnector& stats, int levelCount, bool nextDisabled,
                                          bool newReward) = 0;
    // The main menu replaces the top screen; closeTip first closes an open
    // tip and marks it seen.
    virtual void ShowMainMenu(bool closeTip) = 0;
    virtual void ShowMap() = 0;
    // The tip numbered tip at (x, y), once per player; answers whether it opened.
    virtual bool ShowTipOnce(int32_t tip, int x, int y, bool force, bool arrow) = 0;
    virtual void CloseTipAndMarkSeen(bool onlyIfShownLongEnough) = 0;

    // Null until the program sets it; the board then opens nothing.
    static TBoardScreens* Current();
    static void Set(TBoardScreens* screens);
};
