// The book format: the line grammar, what is skipped, empty books, line ends,
// and where a page draws.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Termins.h"
#include "game/screens/PagedBook.h"
#include "tests/engine/ui/DialogTestSupport.h"

namespace {

// The terms file maps the key red to "Red text", so book lines naming red show that term.
class PagedBookTest : public dialogtest::WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        WriteText("terms.ini", "[Termins]\r\nred=Red text\r\n");
        TTermins::Instance()->LoadIni("terms.ini");
    }

    // Loads text written as assets/book.txt.
    void LoadBook(const std::string& text)
    {
        WriteText("book.txt", text);
        book.Load("book.txt");
    }

    // Channels are given as bytes and compared after dividing by 255, so 64 must read as about
    // 0.251.
    static void ExpectColour(const TColorF& c, int r, int g, int b, int a)
    {
        EXPECT_NEAR(c.r, r / 255.0f, 1e-6);
        EXPECT_NEAR(c.g, g / 255.0f, 1e-6);
        EXPECT_NEAR(c.b, b / 255.0f, 1e-6);
        EXPECT_NEAR(c.a, a / 255.0f, 1e-6);
    }

    PagedBook book;
};

} // namespace

TEST_F(PagedBookTest, TextLinesFollowTheLineGrammar)
{
    // DX and DY shift positions but not sizes: Text0 lands at 10+5=15, 20-7=13 and keeps 300 by
    // 40; FF402000 is read alpha first, giving r64 g32 b0 a255.
    LoadBook("[Main]\nPagesCount=1\n"
             "[Page0]\nDX=5\nDY=-7\n"
             "Text0=10, 20, 300, 40, red, FF402000, 0\n"
             "Text1=1,2,3,4,nokey,402000,1,9\n"
             "Text2= 7 , 8 , 9 , 10 , red , 80FFFFFF , 2 , 3 , title\n"
             "Image0=30, 40, t/none\n");
    ASSERT_EQ(book.PageCount(), 1);
    const PagedBookPage* page = book.Page(0);
    ASSERT_NE(page, nullptr);
    // Image entries go to mImages, so only the three Text lines count here.
    ASSERT_EQ(page->mLines.size(), 3u);

    const PagedBookLine& a = page->mLines[0];
    EXPECT_EQ(a.x, 15);
    EXPECT_EQ(a.y, 13);
    EXPECT_EQ(a.w, 300);
    EXPECT_EQ(a.h, 40);
    EXPECT_EQ(a.text, u"Red text");
    ExpectColour(a.colour, 64, 32, 0, 255);
    EXPECT_EQ(a.align, 0);
    EXPECT_EQ(a.extra, 0);
    EXPECT_EQ(a.font, "");

    // Six digits: the same red, green and blue with alpha 0; a key without a
    // term shows itself; an eighth field alone names no font.
    const PagedBookLine& b = page->mLines[1];
    EXPECT_EQ(b.text, u"nokey");
    ExpectColour(b.colour, 64, 32, 0, 0);
    EXPECT_EQ(b.align, 1);
    EXPECT_EQ(b.extra, 9);
    EXPECT_EQ(b.font, "");

    const PagedBookLine& c = page->mLines[2];
    // Spaces around fields are trimmed: 7+5=12 and 8-7=1, and 80FFFFFF gives alpha 128.
    EXPECT_EQ(c.x, 12);
    EXPECT_EQ(c.y, 1);
    ExpectColour(c.colour, 255, 255, 255, 128);
    EXPECT_EQ(c.align, 2);
    EXPECT_EQ(c.extra, 3);
    EXPECT_EQ(c.font, "title");

    // A picture that does not load is kept without a texture.
    ASSERT_EQ(page->mImages.size(), 1u);
    // Pictures take the same offset: 30+5=35 and 40-7=33.
    EXPECT_EQ(page->mImages[0]->x, 35);
    EXPECT_EQ(page->mImages[0]->y, 33);
    EXPECT_TRUE(page->mImages[0]->sprite.GetTexture().IsNull());
}

TEST_F(PagedBookTest, GapsEndTheListsAndShortEntriesAreSkippedWithALogLine)
{
    LoadBook("[Main]\r\nPagesCount=2\r\n"
             "[Page0]\r\n"
             "Text0=1, 2, 3, 4, red, FF000000, 0\r\n"
             "Text2=9, 9, 9, 9, red, FF000000, 0\r\n"
             "Image0=1, 2, t/a\r\n"
             "Image1=\r\n"
             "Image2=5, 6, t/b\r\n"
             "[Page1]\r\n"
             "Text0=1, 2, 3, 4, red, FF000000\r\n"    // six fields
             "Text1=1, , 2, 3, red, FF000000, 0\r\n"  // the empty field is dropped: six
             "Text2=1, 2, 3, 4, red, FF00FF00, 1\r\n" // read after the skipped ones
             "Image0=1, 2\r\n"
             "Image1=3, 4, t/c\r\n");
    ASSERT_EQ(book.PageCount(), 2);
    // Text1 is absent, which ends the list, so Text2 on this page is never read.
    EXPECT_EQ(book.Page(0)->mLines.size(), 1u);
    // An empty Image1 ends the image list like an absent one, so Image2 is not read.
    EXPECT_EQ(book.Page(0)->mImages.size(), 1u);

    const PagedBookPage* second = book.Page(1);
    // On this page the short Text0 and Text1 are skipped rather than ending the list, so Text2
    // (align 1) is the one line kept.
    ASSERT_EQ(second->mLines.size(), 1u);
    EXPECT_EQ(second->mLines[0].align, 1);
    ASSERT_EQ(second->mImages.size(), 1u);
    // Image1 is read after the short Image0 is skipped; with no DX its x stays 3.
    EXPECT_EQ(second->mImages[0]->x, 3);
    const std::string log = Log();
    EXPECT_NE(log.find("book book.txt: Page1 Text0 has fewer than 7 fields, skipped"), std::string::npos) << log;
    EXPECT_NE(log.find("book book.txt: Page1 Text1 has fewer than 7 fields, skipped"), std::string::npos);
    EXPECT_NE(log.find("book book.txt: Page1 Image0 has fewer than 3 fields, skipped"), std::string::npos);
}

TEST_F(PagedBookTest, LfAndCrLfFilesReadAlike)
{
    // DX=3 puts the line at 1+3=4 in both files.
    const std::string lf = "[Main]\nPagesCount=1\n[Page0]\nDX=3\nText0=1, 2, 3, 4, red, FF102030, 1, 0, title\n";
    std::string crlf;
    for (char c : lf)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    LoadBook(lf);
    // The line is copied out because the next load replaces the pages.
    const PagedBookLine a = book.Page(0)->mLines.at(0);
    LoadBook(crlf);
    const PagedBookLine b = book.Page(0)->mLines.at(0);
    EXPECT_EQ(a.x, 4);
    EXPECT_EQ(b.x, a.x);
    EXPECT_EQ(b.text, a.text);
    // The font is the last field, so a stray \r left on it would break this match.
    EXPECT_EQ(b.font, "title");
    EXPECT_EQ(b.align, a.align);
}

TEST_F(PagedBookTest, BooksWithoutPagesDrawNothing)
{
    struct Case {
        const char* name;
        const char* text; // null: no file
    };
    const Case cases[] = {
        {"missing file", nullptr},
        {"no count", "[Page0]\nText0=1, 2, 3, 4, red, FF000000, 0\n"},
        {"count 0", "[Main]\nPagesCount=0\n"},
        {"negative count", "[Main]\nPagesCount=-4\n"},
        {"count not a number", "[Main]\nPagesCount=many\n"},
    };
    for (const Case& c : cases) {
        if (c.text)
            LoadBook(c.text);
        else
            book.Load("no/such/book.txt");
        EXPECT_EQ(book.PageCount(), 0) << c.name;
        // With no pages the index stays 0 and NextPage reports there is nowhere to go.
        EXPECT_EQ(book.mPageIndex, 0) << c.name;
        EXPECT_FALSE(book.NextPage()) << c.name;
        Clear();
        book.DrawPage(1.0f, 0);
        // After Clear the pixel is expected black, so any drawing of page 0 would show here.
        EXPECT_EQ(Pixel(5, 5), (dialogtest::Rgb{0, 0, 0})) << c.name;
    }
}

TEST_F(PagedBookTest, MissingSectionsAreEmptyPagesAndCountsStayWithinTheFile)
{
    // PagesCount=3 with only Page1 present still gives three pages, with pages 0 and 2 empty.
    LoadBook("[Main]\nPagesCount=3\n[Page1]\nText0=1, 2, 3, 4, red, FF000000, 0\n");
    ASSERT_EQ(book.PageCount(), 3);
    EXPECT_TRUE(book.Page(0)->mLines.empty());
    EXPECT_EQ(book.Page(1)->mLines.size(), 1u);
    EXPECT_TRUE(book.Page(2)->mLines.empty());
    EXPECT_TRUE(book.NextPage());
    EXPECT_TRUE(book.NextPage());
    EXPECT_EQ(book.mPageIndex, 2);
    // NextPage keeps returning true at the last page while the index stays at 2.
    EXPECT_TRUE(book.NextPage()); // stays on the last page
    EXPECT_EQ(book.mPageIndex, 2);

    // A reload starts again on page 0; a count far beyond what the file can
    // hold does not make millions of pages.
    LoadBook("[Main]\nPagesCount=2000000000\n");
    EXPECT_EQ(book.mPageIndex, 0);
    // The absurd count is held to no more than 40 pages.
    EXPECT_LE(book.PageCount(), 40);
}

TEST_F(PagedBookTest, PicturesDrawOverTheTextAtTheBookPosition)
{
    WritePng("t/red.png", 4, 4, [](int, int) { return 0xFFFF0000u; });
    WritePng("t/blue.png", 4, 4, [](int, int) { return 0xFF0000FFu; });
    LoadBook("[Main]\nPagesCount=2\n"
             "[Page0]\nDX=10\nDY=2\nImage0=0, 0, t/red\nImage1=2, 2, t/blue\n"
             "[Page1]\nImage0=0, 0, t/blue\n");
    // The book origin (100,50) plus DX 10 and DY 2 puts red over 110..113 by 52..55 and blue over
    // 112..115 by 54..57, so (113,55) is covered by both.
    book.mX = 100;
    book.mY = 50;
    book.DrawPage(1.0f, 0);
    EXPECT_EQ(Pixel(110, 52), (dialogtest::Rgb{255, 0, 0}));
    EXPECT_EQ(Pixel(113, 55), (dialogtest::Rgb{0, 0, 255})); // the later picture on top
    EXPECT_EQ(Pixel(109, 52), (dialogtest::Rgb{0, 0, 0}));
    // Page1 has no offset and would put blue at (100,50); black there shows only page 0 was drawn.
    EXPECT_EQ(Pixel(100, 50), (dialogtest::Rgb{0, 0, 0})); // page 1 is not drawn

    Clear();
    book.DrawPage(0.5f, 0);
    // At alpha 0.5 over black the red channel is about 255×0.5, so roughly 128.
    EXPECT_NEAR(Pixel(110, 52).r, 128, 2);
    Clear();
    // With two pages, index 2 and index -1 both name no page and draw nothing.
    book.DrawPage(1.0f, 2); // not a page
    book.DrawPage(1.0f, -1);
    EXPECT_EQ(Pixel(110, 52), (dialogtest::Rgb{0, 0, 0}));
}
