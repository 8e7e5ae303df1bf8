// Text labels with a fixture font whose letters are 10 wide (space 5, 'i' 1),
// ascent 9, ascent padding 1, descent 3 and line height 14: alignment and
// vertical placement, the word-wrapping rules, measuring, colours, text
// sources, descriptions, cursors and the selectable label's fill.
#include <gtest/gtest.h>

#include "engine/ui/SimpleTextImage.h"
#include "engine/ui/UIInfoHolder.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/engine/ui/WidgetTestSupport.h"

using namespace widgettest;
using Line = RecordingFont::Line;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;

class LabelTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        font = std::make_unique<RecordingFont>("fonts/t.txt");
        ASSERT_TRUE(font->IsLoaded());
    }
    void TearDown() override
    {
        font.reset();
        WidgetFixture::TearDown();
    }
    // The lines DrawWrapped lays out from (0, 0) in width, left-aligned.
    std::vector<std::u16string> Wrap(const std::u16string& text, int width)
    {
        TSimpleTextImage label;
        label.mFont = font.get();
        font->lines.clear();
        label.DrawWrapped(TWindowRect{0, 0, width, 100}, text, TColor32{kWhite}, -1);
        std::vector<std::u16string> texts;
        for (size_t i = 0; i < font->lines.size(); ++i) {
            const Line& l = font->lines[i];
            EXPECT_EQ(l.x, 0);
            EXPECT_EQ(l.y, 8 + 14 * int(i)); // ascent - padding, then one line height each
            texts.push_back(l.text);
        }
        return texts;
    }

    std::unique_ptr<RecordingFont> font;
};

} // namespace

TEST_F(LabelTest, OneLineIsAlignedAndCentredVertically)
{
    struct Case {
        int32_t align;
        int x;
    };
    // 101 wide in 300: centred from 99 (halves truncate), right-aligned from 199.
    for (const Case& c : {Case{0, 20 + 99}, Case{1, 20 + 199}, Case{5, 20}, Case{-1, 20}}) {
        TSimpleTextImage label;
        label.mFont = font.get();
        label.SetRect(20, 40, 300, 30);
        label.SetText("aaaaaaaaaai");
        label.mAlign = c.align;
        font->lines.clear();
        label.DrawSelf();
        // Baseline at (ascent + h) / 2 - 1 below the top.
        EXPECT_EQ(font->lines, (std::vector<Line>{{c.x, 40 + 18, u"aaaaaaaaaai", kWhite}})) << c.align;
    }

    // A label draws inside its parent, and not at all without text, font or
    // visibility.
    TMyWindow parent;
    parent.SetRect(100, 200, 500, 500);
    auto* label = new TSimpleTextImage(&parent);
    label->mFont = font.get();
    label->SetRect(20, 40, 300, 30);
    label->mAlign = -1;
    label->SetText("ab");
    font->lines.clear();
    parent.Draw();
    EXPECT_EQ(font->lines, (std::vector<Line>{{120, 258, u"ab", kWhite}}));
    label->Hide();
    parent.Draw();
    label->Show();
    label->SetText("");
    parent.Draw();
    EXPECT_EQ(font->lines.size(), 1u);
    label->SetText("ab");
    label->SetFont("nosuch");
    EXPECT_EQ(label->GetFont(), nullptr);
    parent.Draw(); // nothing to draw with, nothing drawn
}

TEST_F(LabelTest, WrappingBreaksAtSpacesNewlinesAndInsideLongWords)
{
    struct Case {
        std::u16string text;
        int width;
        std::vector<std::u16string> lines;
    };
    const Case cases[] = {
        // 65 wide: all fits, or all but the last letter fits.
        {u"abc def", 65, {u"abc def"}},
        {u"abc def", 64, {u"abc", u"def"}},
        // The last space before the overflow is the break.
        {u"ab cd ef", 50, {u"ab cd", u"ef"}},
        // A word wider than the line is cut where it overflows...
        {u"abcdefgh", 35, {u"abc", u"def", u"gh"}},
        // ... with one character per line at the least.
        {u"abc", 5, {u"a", u"b", u"c"}},
        // The cut word's rest starts the next line, with the words after it.
        {u"abcd ef", 35, {u"abc", u"d ef"}},
        // A newline always breaks; the space after it stays.
        {u"ab\ncd", 200, {u"ab", u"cd"}},
        {u"ab\n cd", 200, {u"ab", u" cd"}},
        {u"ab\n\ncd", 200, {u"ab", u"", u"cd"}},
        // A break at the first of three spaces: the next line starts at the word.
        {u"abc   def", 32, {u"abc", u"def"}},
        // Trailing spaces make no extra line.
        {u"abc ", 30, {u"abc"}},
        {u"", 30, {}},
    };
    for (const Case& c : cases) {
        const std::string name(c.text.begin(), c.text.end());
        EXPECT_EQ(Wrap(c.text, c.width), c.lines) << name << " in " << c.width;
        // From the top of the first line to the bottom of the last.
        TSimpleTextImage label;
        label.mFont = font.get();
        font->lines.clear();
        EXPECT_EQ(label.MeasureWrapped(c.width, c.text), 14 * int(c.lines.size()) - 3) << name;
        EXPECT_TRUE(font->lines.empty()) << "measuring draws nothing";
    }
}

TEST_F(LabelTest, WrappedLabelIsCentredInItsHeightAndAlignsEachLine)
{
    LoadTerms({{"Two", "abcdef#ghjk"}});
    TSimpleTextImage label;
    label.mFont = font.get();
    label.SetRect(10, 20, 100, 60);
    label.mWrapped = true;
    label.SetTextKey("two"); // '#' in a term is a line break
    EXPECT_EQ(label.GetText(), u"abcdef\nghjk");
    // Block 25 high in 60: its top at 20 + (60 - 25) / 2 - 1 = 36.
    struct Case {
        int32_t align;
        int x1, x2;
    };
    for (const Case& c : {Case{0, 30, 40}, Case{1, 50, 70}, Case{-1, 10, 10}}) {
        label.mAlign = c.align;
        font->lines.clear();
        label.DrawSelf();
        EXPECT_EQ(font->lines, (std::vector<Line>{{c.x1, 44, u"abcdef", kWhite}, {c.x2, 58, u"ghjk", kWhite}}))
            << c.align;
    }
}

TEST_F(LabelTest, ColourFollowsHoverAndTheWindowAlphas)
{
    TMyWindow parent;
    parent.SetRect(0, 0, 100, 100);
    parent.SetAlpha(0.5f);
    auto* label = new TSimpleTextImage(&parent);
    label->mFont = font.get();
    label->SetRect(0, 0, 50, 30);
    label->mAlign = -1;
    label->SetText("a");
    label->mColor = TColorF{1.0f, 0.5f, 0.0f, 0.2f};     // the colour's own alpha is not used
    label->mOverColor = TColorF{0.0f, 0.0f, 1.0f, 0.0f};
    label->SetAlpha(0.5f);
    parent.Draw();
    label->mHovered = true;
    parent.Draw();
    label->mWrapped = true; // the wrapped path packs alike
    parent.Draw();
    ASSERT_EQ(font->lines.size(), 3u);
    EXPECT_EQ(font->lines[0].colour, 0x3FFF7F00u); // alpha 0.25 x 255 = 63
    EXPECT_EQ(font->lines[1].colour, 0x3F0000FFu);
    EXPECT_EQ(font->lines[2].colour, 0x3F0000FFu);
}

TEST_F(LabelTest, TextsFromKeysLiteralsAndUtf8)
{
    LoadTerms({{"Greeting", "Hello"}, {"name", "\xD0\x96\xD0\xB0\xD0\xB1\xD0\xB0"}});
    TSimpleTextImage label;
    EXPECT_EQ(label.GetW(), 300);
    EXPECT_EQ(label.GetH(), 30);
    label.SetTextKey("GREETING");
    EXPECT_EQ(label.GetText(), u"Hello");
    // A byte text is Latin-1; the key stays, so a refresh brings the term back.
    label.SetText("caf\xE9");
    EXPECT_EQ(label.GetText(), u"caf\u00E9");
    label.RefreshText();
    EXPECT_EQ(label.GetText(), u"Hello");
    // A player's name is UTF-8.
    label.SetTextUtf8("\xD0\x96\xD0\xB0\xD0\xB1\xD0\xB0 2");
    EXPECT_EQ(label.GetText(), u"\u0416\u0430\u0431\u0430 2");
    label.SetTextKey("name");
    EXPECT_EQ(label.GetText(), u"\u0416\u0430\u0431\u0430");
    // A key without a term shows the key; a cleared key empties every refresh.
    label.SetTextKey("NoSuchKey");
    EXPECT_EQ(label.GetText(), u"NoSuchKey");
    label.ClearTextKey();
    EXPECT_EQ(label.GetText(), u"");
    label.SetText("abc");
    label.RefreshText();
    EXPECT_EQ(label.GetText(), u"");
}

TEST_F(LabelTest, DescriptionAndCursor)
{
    LoadTerms({{"hello", "ab"}});
    TUIInfoHolder holder;
    ASSERT_TRUE(uitest::LoadText(holder,
                                 "<ui><style name='s' type='text' font='t' overcolor='0.0.255.255' wrapped='1'/>"
                                 "<object name='l' type='imagetext' style='s' x='100' y='50' w='80' h='20' "
                                 "halign='0' valign='1' flags='1' color='255.0.0.255' text='hello' id='7' "
                                 "dofinger='1'/>"
                                 "<object name='plain' type='imagetext' font='nosuch'/></ui>"));
    TMyWindow parent;
    TSimpleTextImage* label =
        TSimpleTextImage::CreateFromDescription(dynamic_cast<TUIImageText*>(holder.FindBox("l")), &parent);
    ASSERT_EQ(parent.GetChildren().size(), 1u);
    EXPECT_EQ(parent.GetChildren()[0], label);
    EXPECT_EQ(label->GetType(), kWindowTypeText);
    EXPECT_EQ(label->mName, "l");
    EXPECT_EQ(label->mId, 7);
    EXPECT_EQ(label->GetX(), 60); // centred on 100
    EXPECT_EQ(label->GetY(), 30); // bottom on 50
    EXPECT_EQ(label->GetW(), 80);
    EXPECT_EQ(label->GetH(), 20);
    EXPECT_EQ(label->GetFont(), TFontManager::Instance()->GetFont("t"));
    EXPECT_EQ(label->mAlign, 1);
    EXPECT_TRUE(label->mWrapped);
    EXPECT_FLOAT_EQ(label->mColor.r, 1.0f);
    EXPECT_FLOAT_EQ(label->mOverColor.b, 1.0f);
    EXPECT_EQ(label->GetTextKey(), "hello");
    EXPECT_EQ(label->GetText(), u"ab");
    EXPECT_TRUE(label->mHandCursor);

    TSimpleTextImage* plain =
        TSimpleTextImage::CreateFromDescription(dynamic_cast<TUIImageText*>(holder.FindBox("plain")), &parent);
    EXPECT_EQ(plain->GetFont(), nullptr);
    EXPECT_FALSE(plain->mHandCursor);
    label->ApplyDescription(nullptr); // changes nothing
    EXPECT_EQ(label->mId, 7);

    // Over a finger label the spot cursor; a plain label leaves the cursor.
    LoadCursors();
    label->OnMouseEnter();
    EXPECT_TRUE(label->mHovered);
    EXPECT_EQ(CurrentCursor(), "handspot");
    label->OnMouseLeave();
    EXPECT_FALSE(label->mHovered);
    EXPECT_EQ(CurrentCursor(), "default");
    TGameCursors::Existing()->SelectCursor("hand");
    plain->OnMouseEnter();
    plain->OnMouseLeave();
    EXPECT_EQ(CurrentCursor(), "hand");
}

TEST_F(LabelTest, SelectedLabelFillsAndOutlinesWhereItsTextIsDrawn)
{
    // Everything drawn on screen is shifted by the display offset.
    Display().offsetX = 5;
    Display().offsetY = 3;
    TSimpleTextSelected label;
    label.mFont = font.get();
    label.SetRect(10, 10, 30, 30);
    label.mAlign = -1;
    label.SetText("a");
    label.mBackColor = TColorF{0.0f, 1.0f, 0.0f, 1.0f};
    label.mFrameColor = TColorF{1.0f, 0.0f, 0.0f, 1.0f};
    label.mColor = TColorF{0.0f, 0.0f, 1.0f, 1.0f};
    label.mSelected = true;
    label.DrawSelf();
    EXPECT_TRUE(gfxtest::Near(Pixel(15, 13), {255, 0, 0, 255}, 0)); // outline corner
    EXPECT_TRUE(gfxtest::Near(Pixel(44, 42), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(gfxtest::Near(Pixel(30, 16), {0, 255, 0, 255}, 0)); // fill
    EXPECT_TRUE(gfxtest::Near(Pixel(14, 13), {0, 0, 0, 255}, 0));
    EXPECT_TRUE(gfxtest::Near(Pixel(45, 30), {0, 0, 0, 255}, 0));
    // The glyph (baseline 10 + 18, 9 above it) on the fill.
    EXPECT_TRUE(gfxtest::Near(Pixel(16, 23), {0, 0, 255, 255}, 0));
    EXPECT_TRUE(gfxtest::Near(Pixel(24, 23), {0, 255, 0, 255}, 0));

    // Not selected: outline and text only.
    Clear(0, 0, 0);
    label.mSelected = false;
    label.DrawSelf();
    EXPECT_TRUE(gfxtest::Near(Pixel(15, 13), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(gfxtest::Near(Pixel(30, 16), {0, 0, 0, 255}, 0));
    EXPECT_TRUE(gfxtest::Near(Pixel(16, 23), {0, 0, 255, 255}, 0));

    // Left of the design area: no fill.
    Clear(0, 0, 0);
    label.mSelected = true;
    label.mFrameColor = kUIColorNone;
    label.SetPos(-2, 10);
    label.DrawSelf();
    EXPECT_TRUE(gfxtest::Near(Pixel(20, 16), {0, 0, 0, 255}, 0));
}

TEST_F(LabelTest, SelectedLabelDescriptionAndHoverColours)
{
    TUIInfoHolderSelectUser holder;
    ASSERT_TRUE(uitest::LoadText(holder, "<ui><object name='p' type='textselectuser' font='t' color='10.20.30.255' "
                                         "overcolor='0.0.255.255' backcolor='0.255.0.255' "
                                         "selectedcolor='255.0.0.255' framecolor='255.255.0.255'/></ui>"));
    auto* box = dynamic_cast<TUITextSelected*>(holder.FindBox("p"));
    ASSERT_NE(box, nullptr);
    TMyWindow parent;
    TSimpleTextSelected* label = TSimpleTextSelected::CreateFromDescription(box, &parent);
    EXPECT_EQ(label->GetType(), kWindowTypeText);
    EXPECT_EQ(label->GetParent(), &parent);
    EXPECT_EQ(label->GetFont(), TFontManager::Instance()->GetFont("t"));
    EXPECT_FLOAT_EQ(label->mOverColor.b, 1.0f);
    EXPECT_FLOAT_EQ(label->mBackColor.g, 1.0f);
    EXPECT_FLOAT_EQ(label->mSelectedTextColor.r, 1.0f);
    EXPECT_FLOAT_EQ(label->mFrameColor.g, 1.0f);
    EXPECT_FLOAT_EQ(label->mNormalTextColor.r, 10.0f / 255.0f);

    // Hover changes only the colour, and only while not selected: no sound,
    // no window listener.
    WindowJournal listener;
    label->SetListener(&listener);
    label->mEnterSound = "in";
    label->OnMouseEnter();
    EXPECT_FLOAT_EQ(label->mColor.b, 1.0f);
    label->OnMouseLeave();
    EXPECT_FLOAT_EQ(label->mColor.r, 10.0f / 255.0f);
    label->mSelected = true;
    label->mColor = label->mSelectedTextColor;
    label->OnMouseEnter();
    label->OnMouseLeave();
    EXPECT_FLOAT_EQ(label->mColor.r, 1.0f);
    EXPECT_TRUE(journal.empty());
}
