// The help window over a small book and over the shipped one: page turns,
// which arrows show, closing, the single-page form the board uses, and the
// page table of the game modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/StringUtils.h"
#include "game/board/BoardMahjong.h"
#include "game/screens/HelpWindow.h"
#include "tests/game/screens/ScreenTestSupport.h"

namespace {

using screentest::Journal;

class HelpWindowTest : public screentest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        LoadShipped({"ui/help.xml", "ui/help.png", "help.txt"});
    }

    void WriteBook(int pages) { WriteText("help.txt", "[Main]\nPagesCount=" + std::to_string(pages) + "\n"); }

    static std::string Arrows(const THelpWindow& w)
    {
        std::string s;
        s += w.PrevButton() && w.PrevButton()->mVisible ? "prev " : "- ";
        s += w.CloseButton() && w.CloseButton()->mVisible ? "close " : "- ";
        s += w.NextButton() && w.NextButton()->mVisible ? "next" : "-";
        return s;
    }
};

} // namespace

TEST_F(HelpWindowTest, ButtonsTurnThePagesWithinTheBook)
{
    WriteBook(3);
    auto* help = new THelpWindow(&recorder);
    EXPECT_EQ(help->mId, 333);
    EXPECT_EQ(help->Book().PageCount(), 3);
    EXPECT_EQ(Arrows(*help), "- close next");
    TMyWindowManager::Instance()->AddWindow(help);
    RunUntilShown(help);

    Click(help->NextButton());
    EXPECT_EQ(help->Book().mPageIndex, 1);
    EXPECT_EQ(Arrows(*help), "prev close next");
    Click(help->NextButton());
    EXPECT_EQ(help->Book().mPageIndex, 2);
    EXPECT_EQ(Arrows(*help), "prev close -");
    EXPECT_FALSE(help->NextButton()->mHovered);
    // Ids 3 and 1 at the ends keep the page.
    help->OnButtonClick(333, help, 3, nullptr);
    EXPECT_EQ(help->Book().mPageIndex, 2);
    Click(help->PrevButton());
    Click(help->PrevButton());
    EXPECT_EQ(help->Book().mPageIndex, 0);
    EXPECT_EQ(Arrows(*help), "- close next");
    help->OnButtonClick(333, help, 1, nullptr);
    EXPECT_EQ(help->Book().mPageIndex, 0);
    help->OnButtonClick(333, help, 9, nullptr);
    EXPECT_EQ(help->Book().mPageIndex, 0);

    // Closing flies out without a result of its own: the listener gets the
    // fly window's default (0 once it has flown in) and hears of no click.
    Click(help->CloseButton());
    RunUntil([] { return TMyWindowManager::Instance()->GetPopups().empty(); });
    EXPECT_TRUE(TMyWindowManager::Instance()->GetPopups().empty());
    EXPECT_EQ(recorder.calls, (Journal{"closed 333 0"}));
}

TEST_F(HelpWindowTest, TurningAndSinglePages)
{
    WriteBook(3);
    THelpWindow help(&recorder);
    help.TurnPages(0);
    help.TurnPages(-2);
    EXPECT_EQ(help.Book().mPageIndex, 0);
    help.TurnPages(7);
    EXPECT_EQ(help.Book().mPageIndex, 2);
    EXPECT_EQ(Arrows(help), "prev close -");

    THelpWindow single(&recorder);
    single.CloseButton()->mVisible = false;
    single.NextButton()->mHovered = true;
    single.ShowSinglePage(1);
    EXPECT_EQ(single.Book().mPageIndex, 1);
    EXPECT_TRUE(single.mSinglePage);
    EXPECT_EQ(Arrows(single), "- close -");
    EXPECT_FALSE(single.NextButton()->mHovered);
    EXPECT_FLOAT_EQ(single.mDelay, 1.5f);
    // A later page turn keeps the back arrow hidden.
    single.UpdateButtons();
    EXPECT_EQ(Arrows(single), "- close next");
}

TEST_F(HelpWindowTest, AnEmptyBookShowsNoArrows)
{
    for (int pages : {0, 1}) {
        WriteBook(pages);
        THelpWindow help(&recorder);
        EXPECT_EQ(Arrows(help), "- close -") << pages;
        help.OnButtonClick(333, &help, 3, nullptr);
        help.OnButtonClick(333, &help, 1, nullptr);
        EXPECT_EQ(help.Book().mPageIndex, 0);
        Clear();
        help.Draw(); // no page: the panel and the close button only
    }
}

TEST_F(HelpWindowTest, TheShippedBookHasAPagePerModeWithEveryTextAndPicture)
{
    std::filesystem::copy(mOldCwd / "assets" / "tilesets", "assets/tilesets", std::filesystem::copy_options::recursive);
    THelpWindow help(&recorder);
    const PagedBook& book = help.Book();
    ASSERT_EQ(book.PageCount(), 14);
    for (int p = 0; p < book.PageCount(); ++p) {
        const PagedBookPage* page = book.Page(p);
        ASSERT_GE(page->mLines.size(), 3u) << p;
        EXPECT_EQ(page->mLines[0].font, "title") << p;
        for (const PagedBookLine& line : page->mLines) {
            // A missing term would show its key, which holds an underscore.
            EXPECT_EQ(line.text.find(u'_'), std::u16string::npos) << p;
            EXPECT_FALSE(line.text.empty()) << p;
            EXPECT_GT(line.w, 0);
            EXPECT_LE(line.x + line.w, help.GetW());
            EXPECT_LE(line.y + line.h, 552); // above the buttons' rule
        }
        // A row of the game's own tiles, each picture loaded.
        EXPECT_FALSE(page->mImages.empty()) << p;
        for (const auto& image : page->mImages) {
            EXPECT_EQ(image->sprite.mImageName.rfind("tilesets/", 0), 0u) << p;
            EXPECT_FALSE(image->sprite.GetTexture().IsNull()) << image->sprite.mImageName;
        }
    }

    // Every game mode reads its own page; the bonus tiles have one more.
    const int types[] = {0, 4, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
    std::set<int> pages;
    for (int type : types) {
        const int p = HelpPageForGameType(type);
        EXPECT_GE(p, 1);
        EXPECT_LE(p, book.PageCount());
        EXPECT_NE(p, kHelpPageBonusTiles);
        pages.insert(p);
    }
    EXPECT_EQ(pages.size(), 13u);
    EXPECT_EQ(HelpPageForGameType(30), 1);
    EXPECT_EQ(HelpPageForGameType(-1), 1);
    EXPECT_EQ(HelpPageForGameType(24), 7);
    EXPECT_EQ(HelpPageForGameType(25), 2);
    // The page of a mode names it in its title.
    const std::u16string title = book.Page(HelpPageForGameType(20) - 1)->mLines[0].text;
    EXPECT_EQ(title, TTermins::Instance()->GetWText("help_findnumber_title"));
    EXPECT_EQ(book.Page(kHelpPageBonusTiles - 1)->mLines[0].text, TTermins::Instance()->GetWText("help_bonus_title"));
}

TEST_F(HelpWindowTest, EveryModeHasOneNameOnTheBoardTheMapAndItsRulesPage)
{
    // The top bar, the level card and the map's plate show the mode's term;
    // its rules page title must read the same.
    THelpWindow help(&recorder);
    const PagedBook& book = help.Book();
    std::set<std::u16string> names;
    for (int type : {0, 4, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29}) {
        const std::u16string name = TTermins::Instance()->GetWText(GameTypeName(type));
        const PagedBookPage* page = book.Page(HelpPageForGameType(type) - 1);
        ASSERT_NE(page, nullptr) << type;
        EXPECT_EQ(page->mLines[0].text, name) << type << " " << GameTypeName(type);
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 13u);
}

// "Page n of 14" belongs to a book whose pages turn: the menus' book counts
// its pages, the one page the board opens on a mode's first level does not
// (and keeps every other line).
TEST_F(HelpWindowTest, OnlyABookThatTurnsCountsItsPages)
{
    const auto shown = [](THelpWindow& help) {
        std::vector<std::u16string> texts;
        for (const PagedBookLine& line : help.Book().Page(help.Book().mPageIndex)->mLines)
            texts.push_back(line.text);
        return texts;
    };
    for (int page : {0, 11}) {
        SCOPED_TRACE(page);
        const std::u16string count = u"Page " + Utf8ToWide(std::to_string(page + 1)) + u" of 14";
        THelpWindow book(&recorder);
        book.TurnPages(page);
        std::vector<std::u16string> texts = shown(book);
        ASSERT_EQ(std::count(texts.begin(), texts.end(), count), 1);

        THelpWindow single(&recorder);
        single.ShowSinglePage(page);
        std::erase(texts, count);
        EXPECT_EQ(shown(single), texts);
    }
}
