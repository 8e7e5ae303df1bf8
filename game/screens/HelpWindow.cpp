/*
 * Shows the help book in a flying window with prev, close and next buttons, and keeps the arrows
 * in step with the book's page index after every turn. ShowSinglePage turns to one page and strips
 * its page counters, leaving only close. The free functions record which help pages the player has
 * seen: low page numbers go in the user's tip flags, and other pages go in key pairs.
 */
#include "game/screens/HelpWindow.h"

#include <string>
#include <string_view>

#include "engine/core/UserInfo.h"

namespace {

constexpr const char* kSeenKey = "helpseen";

void HideButton(TMyWindow* button)
{
    if (button)
        button->Hide();
}

void ShowButtonIf(TMyWindow* button, bool visible)
{
    if (button)
        button->SetShown(visible);
}

// The book's "Page n of m" lines have the term keys "help_page<n>".
bool IsPageCount(const PagedBookLine& line)
{
    constexpr std::string_view kPrefix = "help_page";
    const std::string_view key = line.key;
    // Example: "help_page3" matches, while "help_page" alone and "help_pageX" do not.
    return key.size() > kPrefix.size() && key.substr(0, kPrefix.size()) == kPrefix &&
           key.find_first_not_of("0123456789", kPrefix.size()) == std::string_view::npos;
}

} // namespace

THelpWindow::THelpWindow(TFlyWindowListener* listener) : TFlyWindow(listener, kFileName, true)
{
    mId = kWindowId;
    mPrev = FindChild("help_prev");
    mClose = FindChild("help_close");
    mNext = FindChild("help_next");
    mBook.Load(kBookName);
    UpdateButtons();
}

THelpWindow::~THelpWindow()
{
    mBook.Clear();
}

void THelpWindow::DrawSelf()
{
    TFlyWindow::DrawSelf();
    mBook.mX = GetDrawX();
    mBook.mY = GetDrawY();
    mBook.DrawPage(1.0f, mBook.mPageIndex);
}

void THelpWindow::OnButtonClick(int32_t, TMyWindow*, int32_t buttonId, TMyButton*)
{
    switch (buttonId) {
    // Button ids are 1 back, 2 close and 3 forward. Going back stops at the first page.
    case 1:
        if (mBook.mPageIndex > 0)
            --mBook.mPageIndex;
        UpdateButtons();
        break;
    case 2:
        FlyOut();
        break;
    case 3:
        mBook.NextPage();
        UpdateButtons();
        break;
    default:
        break;
    }
}

void THelpWindow::TurnPages(int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
        mBook.NextPage();
    UpdateButtons();
}

void THelpWindow::UpdateButtons()
{
    ShowButtonIf(mNext, mBook.mPageIndex + 1 < mBook.PageCount());
    // Back stays hidden on a single page even when the index is past the first page.
    ShowButtonIf(mPrev, !mSinglePage && mBook.mPageIndex > 0);
}

void THelpWindow::ShowSinglePage(int32_t page)
{
    // TurnPages runs UpdateButtons with the normal rules before the flag is set, and the arrows
    // are hidden afterwards.
    TurnPages(page);
    mSinglePage = true;
    // Pages that cannot be turned are not counted.
    for (auto& shown : mBook.mPages)
        std::erase_if(shown->mLines, IsPageCount);
    if (mClose)
        mClose->SetShown(true);
    HideButton(mNext);
    HideButton(mPrev);
    mDelay = 1.5f;
}

int32_t HelpPageForGameType(int32_t gameType)
{
    return GameModeOf(gameType).helpPage;
}

bool IsHelpPageSeen(int32_t page)
{
    // Pages from 1 up to both the tip count and kHelpPageBonusTiles are read from the current
    // user's tips array. Any other page, 0 and negatives included, is looked up as a "helpseen"
    // pair keyed by its number as text. MarkHelpPageSeen uses the same split, so the two agree.
    if (page >= 1 && page < TUserProgress::kTipCount && page <= kHelpPageBonusTiles)
        return CurrentUserRecord()->tips[page];
    return TUserInfo::Instance()->HasPair(kSeenKey, std::to_string(page));
}

void MarkHelpPageSeen(int32_t page)
{
    if (page >= 1 && page < TUserProgress::kTipCount && page <= kHelpPageBonusTiles)
        CurrentUserRecord()->tips[page] = true;
    else
        TUserInfo::Instance()->AddPair(kSeenKey, std::to_string(page));
}
