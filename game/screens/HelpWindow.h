#pragma once
// The rules book: a fly-in dialog from "ui/help.xml" showing "help.txt" one
// page at a time, with the buttons "help_prev" (id 1), "help_close" (id 2)
// and "help_next" (id 3). The menus open it as a browsable book; the board
// opens it on one page the first time a player meets a game mode or the
// bonus tiles. Closing flies it out with the result -1. Main thread only.
#include <cstdint>
#include <initializer_list>

#include "engine/ui/FlyWindow.h"
#include "game/board/BoardScreens.h"
#include "game/layouts/GameModes.h"
#include "game/screens/PagedBook.h"

class THelpWindow : public TFlyWindow {
public:
    static constexpr int32_t kWindowId = TWindowIds::kHelp;
    static constexpr const char* kFileName = "ui/help.xml";
    static constexpr const char* kBookName = "help.txt";
    // Without "help_close" nothing closes the book.
    static constexpr std::initializer_list<const char*> kControls = {"help_close"};

    explicit THelpWindow(TFlyWindowListener* listener);
    ~THelpWindow() override;

    // The background, then the current page at full alpha at the window's
    // position; the buttons are drawn after it.
    void DrawSelf() override;
    // Turns the pages or flies out; the fly listener hears of no click.
    void OnButtonClick(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button) override;

    // n times forward while a later page exists, then the buttons follow.
    void TurnPages(int32_t n);
    // "help_next" while a later page exists; "help_prev" when not on a single
    // page and past page 0. A hidden button loses its hover.
    void UpdateButtons();
    // As the board shows a mode's page: turned to the book's page (number
    // p - 1 of HelpPageForGameType), single-page mode,
    // "help_close" shown, the arrows hidden, no "Page n of m" line, shown
    // 1.5 s after being added.
    void ShowSinglePage(int32_t page);

    PagedBook& Book() { return mBook; }
    TMyWindow* PrevButton() const { return mPrev; }
    TMyWindow* NextButton() const { return mNext; }
    TMyWindow* CloseButton() const { return mClose; }

    bool mSinglePage = false;

private:
    PagedBook mBook;
    TMyWindow* mPrev = nullptr; // children, owned by the window
    TMyWindow* mClose = nullptr;
    TMyWindow* mNext = nullptr;
};

// The page numbers of "help.txt" the board shows once per player: number p
// is the book's page p - 1. Classic rules are number 1, the bonus tiles
// number 8, and every other game mode has a number of its own; numbers 1 to
// 8 are also the player's seen flags of those pages, while the profile has
// no free seen flag for numbers 9 to 14. The mode's row holds its number;
// kHelpPageBonusTiles is the bonus tiles'.
int32_t HelpPageForGameType(int32_t gameType);

// The current player has seen page number p: numbers 1 to 8 are the seen
// flags of the current progress record; the later numbers are kept as
// "helpseen" = "<p>" pairs of the profile, which older profiles simply lack.
bool IsHelpPageSeen(int32_t page);
void MarkHelpPageSeen(int32_t page);
