// The edit field with a fixture font in which every character is 10 wide:
// typing, deleting, selection, undo, scrolling, the caret under the pointer,
// the listener's vetoes, blinking, drawing and its description.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <string>
#include <vector>

#include "engine/ui/EditWindow.h"
#include "engine/ui/SimpleTextImage.h"
#include "engine/ui/UIBox.h"
#include "engine/ui/WindowManager.h"
#include "tests/engine/ui/DialogTestSupport.h"

using dialogtest::Rgb;

namespace {

const std::u16string kChars = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_ !"
                              u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя";

class Listener : public TMyEditListener {
public:
    void OnEditEnter(int32_t id, const std::u16string& text) override
    {
        calls.push_back("enter " + std::to_string(id));
        entered = text;
    }
    bool AcceptKey(int32_t, int32_t key) override { return key != refusedKey; }
    bool AcceptChar(int32_t, int32_t c) override
    {
        ++charQuestions;
        return c != refusedChar;
    }
    bool AcceptText(int32_t, const std::u16string& text) override { return text != refusedText; }

    std::vector<std::string> calls;
    std::u16string entered;
    int32_t refusedKey = -1;
    int32_t refusedChar = -1;
    std::u16string refusedText = u"<none>";
    int charQuestions = 0;
};

class EditWindowTest : public dialogtest::WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        RegisterFixedFont(kChars, 10);
        field = new TMyEditWindow();
        field->mEditId = 9;
        field->SetEditListener(&listener);
    }
    void TearDown() override
    {
        delete field;
        WidgetFixture::TearDown();
    }

    void Type(const std::u16string& text)
    {
        for (char16_t c : text)
            field->OnTextInput(c);
    }
    void Key(int32_t key, int32_t modifiers = 0) { field->OnKeyDown(TKeyEvent{key, modifiers}); }

    TMyEditWindow* field = nullptr;
    Listener listener;
};

} // namespace

TEST_F(EditWindowTest, TypingStopsAtTheMaximumLength)
{
    Type(u"abcdefghijk");
    EXPECT_EQ(field->GetText(), u"abcdefghij");
    EXPECT_EQ(field->mCaret, 10);

    // Without a limit the text grows.
    field->mMaxLength = -1;
    Type(u"kl");
    EXPECT_EQ(field->GetText(), u"abcdefghijkl");

    // Inserting in the middle of a full field cuts the end.
    field->mMaxLength = 5;
    field->SetTextSelected(u"abcde", true);
    Key(SDLK_HOME);
    Type(u"x");
    EXPECT_EQ(field->GetText(), u"xabcd");
    EXPECT_EQ(field->mCaret, 1);
}

TEST_F(EditWindowTest, DeletingAtTheEndsChangesNothing)
{
    Type(u"abc");
    Key(SDLK_DELETE);
    EXPECT_EQ(field->GetText(), u"abc");
    Key(SDLK_HOME);
    Key(SDLK_BACKSPACE);
    EXPECT_EQ(field->GetText(), u"abc");
    EXPECT_EQ(field->mCaret, 0);
    Key(SDLK_DELETE);
    EXPECT_EQ(field->GetText(), u"bc");
    Key(SDLK_END);
    Key(SDLK_BACKSPACE);
    EXPECT_EQ(field->GetText(), u"b");
    EXPECT_EQ(field->mCaret, 1);
    Key(SDLK_LEFT);
    Key(SDLK_LEFT); // stops at 0
    EXPECT_EQ(field->mCaret, 0);
    Key(SDLK_RIGHT);
    Key(SDLK_RIGHT); // stops at the end
    EXPECT_EQ(field->mCaret, 1);
}

TEST_F(EditWindowTest, UndoRestoresTheLastRunAndSwapsBack)
{
    Type(u"ab");
    Key(SDLK_LEFT);
    Type(u"c");
    EXPECT_EQ(field->GetText(), u"acb");
    EXPECT_EQ(field->mCaret, 2);
    // Ctrl+Z: the insertion after Left began its own step.
    Key(SDLK_z, KMOD_LCTRL);
    EXPECT_EQ(field->GetText(), u"ab");
    EXPECT_EQ(field->mCaret, 1);
    Key(SDLK_z, KMOD_RCTRL);
    EXPECT_EQ(field->GetText(), u"acb");

    // Typing and then backspacing over the same run undo as one step each.
    field->SetTextSelected(u"", true);
    field->mLastEditPos = 0;
    Type(u"xyz");
    field->OnTextInput(kEditCharUndo); // the undo character from a text event
    EXPECT_EQ(field->GetText(), u"");
    field->OnTextInput(kEditCharUndo);
    EXPECT_EQ(field->GetText(), u"xyz");
    Key(SDLK_END);
    Key(SDLK_BACKSPACE);
    Key(SDLK_BACKSPACE);
    EXPECT_EQ(field->GetText(), u"x");
    Key(SDLK_z, KMOD_CTRL);
    EXPECT_EQ(field->GetText(), u"xyz");

    // A plain z key (its character comes as text) does not undo.
    Key(SDLK_z);
    EXPECT_EQ(field->GetText(), u"xyz");

    // An undo that brings back a text longer than the limit is cut.
    field->mMaxLength = 2;
    Key(SDLK_z, KMOD_CTRL);
    Key(SDLK_z, KMOD_CTRL);
    EXPECT_EQ(field->GetText(), u"xy");
    EXPECT_LE(field->mCaret, 2);
}

TEST_F(EditWindowTest, SelectedTextIsReplacedOrDeleted)
{
    field->SetText("hello", true);
    EXPECT_EQ(field->mCaret, 5);
    EXPECT_EQ(field->mAnchor, 0);
    Type(u"x");
    EXPECT_EQ(field->GetText(), u"x");
    EXPECT_EQ(field->mCaret, 1);
    EXPECT_EQ(field->mAnchor, -1);

    field->SetText("hello", true);
    Key(SDLK_BACKSPACE);
    EXPECT_EQ(field->GetText(), u"");
    field->SetText("hello", true);
    Key(SDLK_DELETE);
    EXPECT_EQ(field->GetText(), u"");

    // Right with a selection goes to its end and no further, then clears it.
    field->SetText("hello", true);
    field->mCaret = 1;
    field->mAnchor = 3;
    Key(SDLK_RIGHT);
    EXPECT_EQ(field->mCaret, 3);
    EXPECT_EQ(field->mAnchor, -1);
    field->mCaret = 4;
    field->mAnchor = 2;
    Key(SDLK_LEFT);
    EXPECT_EQ(field->mCaret, 2);
    EXPECT_FALSE(field->HasSelection());

    // A refused character keeps the selection.
    field->SetText("hello", true);
    listener.refusedChar = 'q';
    Type(u"q");
    EXPECT_EQ(field->GetText(), u"hello");
    EXPECT_TRUE(field->HasSelection());

    // Latin-1 bytes are widened one to one.
    field->mMaxLength = -1;
    field->SetText("caf\xE9", true);
    EXPECT_EQ(field->GetText(), u"café");
}

TEST_F(EditWindowTest, SelectWordTakesTheWordAndTheCharacterAfterIt)
{
    struct Case {
        const char16_t* text;
        int caret;
        int anchor, caretAfter;
    } cases[] = {
        {u"ab cd", 1, 0, 3}, {u"ab cd", 4, 3, 5}, {u"a_1 !x", 0, 0, 4}, {u"ab cd", 2, 0, 3}, {u"ab", 2, -1, 2},
    };
    field->mMaxLength = -1;
    for (const Case& c : cases) {
        field->SetTextSelected(c.text, true);
        field->mAnchor = -1;
        field->mCaret = c.caret;
        field->SelectWord();
        EXPECT_EQ(field->mAnchor, c.anchor) << c.caret;
        EXPECT_EQ(field->mCaret, c.caretAfter) << c.caret;
    }
}

TEST_F(EditWindowTest, EnterReportsTheTextAndInsertsNothing)
{
    Type(u"ab");
    Key(SDLK_RETURN);
    Key(SDLK_KP_ENTER);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"enter 9", "enter 9"}));
    EXPECT_EQ(listener.entered, u"ab");
    EXPECT_EQ(field->GetText(), u"ab");
}

TEST_F(EditWindowTest, ListenerVetoes)
{
    Type(u"ab");
    // A refused key changes nothing, and the key still stops at the field.
    listener.refusedKey = SDLK_BACKSPACE;
    auto* parent = new TMyWindow();
    field->AttachTo(parent);
    EXPECT_TRUE(parent->OnKeyDown(TKeyEvent{SDLK_BACKSPACE, 0}));
    EXPECT_EQ(field->GetText(), u"ab");
    parent->RemoveAllChildren(false, false);
    delete parent;

    // A character is asked about twice: when it arrives and before insertion.
    listener.charQuestions = 0;
    Type(u"c");
    EXPECT_EQ(listener.charQuestions, 2);

    // A refused text rolls back text, caret and anchor; the undo slot stays.
    listener.refusedText = u"abcd";
    Type(u"d");
    EXPECT_EQ(field->GetText(), u"abc");
    EXPECT_EQ(field->mCaret, 3);
    Key(SDLK_z, KMOD_CTRL);
    EXPECT_EQ(field->GetText(), u"");

    // Characters outside the 16-bit range and characters the font cannot show are not taken.
    field->SetTextSelected(u"", true);
    field->OnTextInput(0x1F600);
    field->OnTextInput(0x4E2D); // no glyph in the fixture font
    field->OnTextInput(0xD83D);
    EXPECT_EQ(field->GetText(), u"");
}

TEST_F(EditWindowTest, LongTextScrollsToKeepTheCaretInView)
{
    field->mW = 100;
    field->mMaxLength = -1;
    Type(u"abcdefghijklmno"); // 150 wide
    EXPECT_EQ(field->mCaret, 15);
    EXPECT_LT(field->TextWidth(0, field->mCaret) - field->TextWidth(0, field->mScroll), 92);
    EXPECT_EQ(field->mScroll, 6);

    // Home scrolls back at once.
    Key(SDLK_HOME);
    EXPECT_EQ(field->mScroll, 0);
    Key(SDLK_END);
    EXPECT_GT(field->mScroll, 0);
    EXPECT_LT(field->TextWidth(0, field->mCaret) - field->TextWidth(0, field->mScroll), 92);

    // A press at local x 0 while scrolled puts the caret at 0 and scrolls back.
    field->OnMouseDown(TMouseEvent{0, 10, kMouseLeft});
    EXPECT_EQ(field->mCaret, 0);
    EXPECT_EQ(field->mScroll, 0);

    // A field too narrow to show anything does not scroll.
    field->mW = 8;
    Key(SDLK_END);
    EXPECT_EQ(field->mScroll, 0);
}

TEST_F(EditWindowTest, CaretGoesToTheNearestGapUnderThePointer)
{
    field->SetTextSelected(u"abcd", true);
    struct Case {
        int x, index;
    } cases[] = {{-5, 0}, {9, 0}, {10, 1}, {19, 1}, {20, 2}, {39, 3}, {40, 4}, {500, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(field->CaretIndexAt(c.x, 0), c.index) << c.x;
    // Counted from the first visible character.
    field->mScroll = 2;
    EXPECT_EQ(field->CaretIndexAt(10, 0), 3);
    EXPECT_EQ(field->CaretIndexAt(0, 0), 0);
    field->mScroll = 4;
    EXPECT_EQ(field->CaretIndexAt(100, 0), 0);
}

TEST_F(EditWindowTest, DraggingThroughTheWindowManagerSelects)
{
    delete field;
    field = nullptr;
    auto* screen = new TMyWindow();
    screen->SetRect(0, 0, 1360, 768);
    field = new TMyEditWindow(screen);
    field->SetRect(100, 100, 200, 40);
    field->SetEditListener(&listener);
    field->SetTextSelected(u"abcdef", true);
    TMyWindowManager* wm = TMyWindowManager::Instance();
    ASSERT_TRUE(wm->PushScreen(screen, false, 0));

    wm->OnMouseMove(110, 110, 0);
    EXPECT_EQ(CurrentCursor(), "text");
    wm->OnMouseDown(120, 110, kMouseLeft); // local 20: index 2
    EXPECT_EQ(field->mCaret, 2);
    EXPECT_EQ(field->mAnchor, -1);
    wm->OnMouseMove(150, 110, kMouseLeft); // index 5
    EXPECT_EQ(field->mAnchor, 2);
    EXPECT_EQ(field->mCaret, 5);
    wm->OnMouseUp(150, 110, kMouseLeft);
    EXPECT_TRUE(field->HasSelection());
    Type(u"X");
    EXPECT_EQ(field->GetText(), u"abXf");

    // A click without a drag leaves no selection.
    wm->OnMouseDown(110, 110, kMouseLeft);
    wm->OnMouseUp(110, 110, kMouseLeft);
    EXPECT_EQ(field->mAnchor, -1);
    EXPECT_EQ(field->mCaret, 1);

    wm->OnMouseMove(600, 600, 0);
    EXPECT_EQ(CurrentCursor(), "default");

    // Text input goes through the manager to the top screen's field.
    wm->OnTextInput(u'Я');
    EXPECT_EQ(field->GetText(), u"aЯbXf");
    field = nullptr; // the manager owns the screen
}

TEST_F(EditWindowTest, CaretBlinksAndRestartsWhenItMoves)
{
    Type(u"ab");
    field->Update(0.6f);
    EXPECT_TRUE(field->mCaretVisible);
    EXPECT_FALSE(field->Update(0.5f));
    EXPECT_FALSE(field->mCaretVisible);
    field->Update(1.0f);
    EXPECT_TRUE(field->mCaretVisible);
    field->Update(1.0f);
    EXPECT_FALSE(field->mCaretVisible);
    Key(SDLK_LEFT);
    EXPECT_TRUE(field->mCaretVisible);
    EXPECT_EQ(field->mBlinkTime, 0.0f);
    // A step that does not move the caret leaves the blink alone.
    Key(SDLK_HOME);
    field->Update(1.0f);
    Key(SDLK_LEFT);
    EXPECT_FALSE(field->mCaretVisible);
}

TEST_F(EditWindowTest, CaretAndOutlineAreDrawnInTheOutlineColour)
{
    field->SetRect(20, 10, 200, 40);
    field->mColors[kEditColorOutline] = TColorF{1.0f, 1.0f, 0.0f, 1.0f};
    Type(u"abc");
    field->Draw();
    const Rgb yellow{255, 255, 0};
    const Rgb black{0, 0, 0};
    // Caret 1 wide at x + 30 + 4, from y + 5, h - 10 high.
    EXPECT_EQ(Pixel(54, 15), yellow);
    EXPECT_EQ(Pixel(54, 44), yellow);
    EXPECT_EQ(Pixel(54, 45), black);
    EXPECT_EQ(Pixel(53, 30), black);
    EXPECT_EQ(Pixel(55, 30), black);
    // Outline: top at y, bottom at y + h, sides at x and x + w.
    EXPECT_EQ(Pixel(100, 10), yellow);
    EXPECT_EQ(Pixel(100, 50), yellow);
    EXPECT_EQ(Pixel(20, 30), yellow);
    EXPECT_EQ(Pixel(220, 30), yellow);
    EXPECT_EQ(Pixel(100, 11), black);

    // Hidden caret, no outline: nothing.
    Clear();
    field->mCaretVisible = false;
    field->mDrawOutline = false;
    field->Draw();
    EXPECT_EQ(Pixel(54, 15), black);
    EXPECT_EQ(Pixel(100, 10), black);

    // The caret stays inside the field when the text is wider.
    Clear();
    field->mCaretVisible = true;
    field->mMaxLength = -1;
    field->mW = 50;
    field->mText = u"abcdefghij";
    field->mCaret = 10;
    field->Draw();
    EXPECT_EQ(Pixel(20 + 42 + 4, 20), yellow);
}

TEST_F(EditWindowTest, DescriptionGivesPlaceFontColoursAndFlags)
{
    TUIInfoHolder holder;
    ASSERT_TRUE(uitest::LoadText(holder, R"(<ui>
        <object name="name" type="edit" id="4" x="30" y="40" w="250" h="36" halign="0" font="default"
                color="1.2.3.255" outlinecolor="10.20.30.255" backcolor="5.5.5.5" drawoutline="0" dofinger="1"/>
        <object name="other" type="edit" font="missing"/>
    </ui>)"));
    auto* screen = new TMyWindow();
    TMyEditWindow* edit = TMyEditWindow::CreateFromDescription(dynamic_cast<TUIEdit*>(holder.FindBox("name")), screen);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(screen->GetChildren().back(), edit);
    EXPECT_EQ(edit->mX, 30);
    EXPECT_EQ(edit->mY, 40);
    EXPECT_EQ(edit->mW, 250);
    EXPECT_EQ(edit->mH, 36);
    EXPECT_EQ(edit->mEditId, 4);
    EXPECT_EQ(edit->mId, -1);
    EXPECT_EQ(edit->mName, "name");
    EXPECT_TRUE(edit->mHandCursor);
    EXPECT_FALSE(edit->mDrawOutline);
    // The label covers the field with the description's font, alignment and colour.
    const TSimpleTextImage* label = edit->GetLabel();
    EXPECT_NE(label->mFont, nullptr);
    EXPECT_EQ(label->mAlign, 0);
    EXPECT_EQ(label->mX, 30);
    EXPECT_EQ(label->mW, 250);
    EXPECT_FLOAT_EQ(label->mColor.r, 1.0f / 255.0f);
    EXPECT_EQ(label->GetParent(), nullptr);
    ASSERT_EQ(edit->mColors.size(), 5u);
    EXPECT_FLOAT_EQ(edit->mColors[kEditColorText].g, 2.0f / 255.0f);
    EXPECT_FLOAT_EQ(edit->mColors[kEditColorOutline].b, 30.0f / 255.0f);
    EXPECT_FLOAT_EQ(edit->mColors[kEditColorBack].a, 5.0f / 255.0f);

    // Without its font the field takes no characters.
    TMyEditWindow* other =
        TMyEditWindow::CreateFromDescription(dynamic_cast<TUIEdit*>(holder.FindBox("other")), screen);
    EXPECT_EQ(other->GetLabel()->mFont, nullptr);
    other->OnTextInput('a');
    EXPECT_EQ(other->GetText(), u"");
    EXPECT_EQ(TMyEditWindow::CreateFromDescription(nullptr, screen), nullptr);
    delete screen;
}

TEST_F(EditWindowTest, TextIsDrawnFromTheFirstVisibleCharacterFourUnitsIn)
{
    // The game's own font, whose glyphs have pictures.
    for (const char* name : {"fonts/default.txt", "fonts/default.png"})
        CopyShipped(name);
    TFontManager::Delete();
    TiXmlDocument doc;
    doc.Parse(R"(<fonts><font id="default" name="fonts/default.txt"/></fonts>)");
    TFontManager::Instance()->LoadFromXml(doc.RootElement());
    TMyEditWindow edit;
    ASSERT_NE(edit.GetLabel()->mFont, nullptr);
    edit.SetRect(20, 10, 300, 40);
    edit.mColors[kEditColorText] = TColorF{1.0f, 1.0f, 1.0f, 1.0f};
    edit.mDrawOutline = false;
    edit.mCaretVisible = false;
    edit.SetTextSelected(u"MMMM", true);

    auto litColumns = [&](int& first) {
        int count = 0;
        first = -1;
        for (int x = 0; x < kWidth; ++x) {
            bool lit = false;
            for (int y = 10; y < 50 && !lit; ++y)
                lit = Pixel(x, y).r > 128;
            if (lit) {
                ++count;
                if (first < 0)
                    first = x;
            }
        }
        return count;
    };
    edit.Draw();
    int first = 0;
    const int whole = litColumns(first);
    EXPECT_GT(whole, 0);
    EXPECT_GE(first, 24);
    EXPECT_LE(first, 28);

    Clear();
    edit.mScroll = 2;
    edit.Draw();
    const int half = litColumns(first);
    EXPECT_GT(half, 0);
    EXPECT_LT(half, whole);
    EXPECT_GE(first, 24);
    EXPECT_LE(first, 28);
}
