// Buttons: state frames, clicks, veto, disabled clicks, check boxes, the
// listener order and the cursor through the window manager; the strip and
// hit geometry; captions; gliding; and one pixel test of an image window, a
// label and a button together.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/ImageWindow.h"
#include "engine/ui/SimpleTextImage.h"
#include "engine/ui/UIInfoHolder.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/engine/ui/WidgetTestSupport.h"

using namespace widgettest;
using gfxtest::Near;
using gfxtest::Rgba;

namespace {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

class ButtonTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // Four 20 x 10 frames: normal red, over green, down blue, disabled white.
        WritePng("ui/strip.png", 20, 40, [](int, int y) {
            static const uint32_t colours[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
            return colours[y / 10];
        });
        LoadCursors();
        screen = new TMyWindow();
        screen->SetRect(0, 0, 1360, 768);
        screen->mId = 9;
        button = new TMyButton(screen);
        button->mSprite.SetImage("ui/strip");
        button->SetGeometry(10, 10, 20, 10, 4);
        button->mId = 5;
        button->SetButtonListener(&buttons);
        button->SetListener(&windows);
        ASSERT_TRUE(Wm()->PushScreen(screen, false, 0));
    }

    static TMyWindowManager* Wm() { return TMyWindowManager::Instance(); }
    Rgba Drawn()
    {
        Clear(0, 0, 0);
        Wm()->Draw();
        return Pixel(15, 15);
    }
    // A button made from a one-object ui file.
    TMyButton* FromUi(TUIInfoHolder& holder, const std::string& object, TMyWindowContainer* parent = nullptr)
    {
        EXPECT_TRUE(uitest::LoadText(holder, "<ui>" + object + "</ui>"));
        auto* box = dynamic_cast<TUIMyButton*>(holder.FindBox("b"));
        EXPECT_NE(box, nullptr);
        return TMyButton::CreateFromDescription(box, parent);
    }

    ButtonJournal buttons;
    WindowJournal windows;
    TMyWindow* screen = nullptr;
    TMyButton* button = nullptr;
};

} // namespace

TEST_F(ButtonTest, StateFramesThroughTheWindowManager)
{
    EXPECT_EQ(button->GetType(), kWindowTypeButton);
    EXPECT_TRUE(button->mHandCursor);
    struct Step {
        const char* what;
        std::function<void()> act;
        int32_t state;
        Rgba colour;
    };
    const Step steps[] = {
        {"idle", [] {}, TMyButton::kStateNormal, kRed},
        {"over", [] { Wm()->OnMouseMove(15, 15, 0); }, TMyButton::kStateOver, kGreen},
        {"pressed", [] { Wm()->OnMouseDown(15, 15, kMouseLeft); }, TMyButton::kStateDown, kBlue},
        {"dragged off", [] { Wm()->OnMouseMove(50, 50, kMouseLeft); }, TMyButton::kStateNormal, kRed},
        {"back on", [] { Wm()->OnMouseMove(15, 15, kMouseLeft); }, TMyButton::kStateOver, kGreen},
        {"released", [] { Wm()->OnMouseUp(15, 15, kMouseLeft); }, TMyButton::kStateOver, kGreen},
        {"disabled", [this] { button->mDisabled = true; }, TMyButton::kStateDisabled, kWhite},
        {"pressed disabled", [] { Wm()->OnMouseDown(15, 15, kMouseLeft); }, TMyButton::kStateDisabled, kWhite},
        {"ticked disabled", [this] { button->mTicked = true; }, TMyButton::kStateDown, kBlue},
        {"selected", [this] { button->mTicked = false, button->SetSelected(true); }, TMyButton::kStateDown, kBlue},
        {"left", [this] { button->SetSelected(false), Wm()->OnMouseUp(500, 500, kMouseLeft); },
         TMyButton::kStateDisabled, kWhite},
        {"enabled", [this] { button->mDisabled = false; }, TMyButton::kStateNormal, kRed},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(button->GetState(), s.state) << s.what;
        EXPECT_TRUE(Near(Drawn(), s.colour, 0)) << s.what;
    }
    // A screen drawn at half alpha draws its button at half alpha.
    screen->SetAlpha(0.5f);
    EXPECT_TRUE(Near(Drawn(), {128, 0, 0, 255}, 2));
}

TEST_F(ButtonTest, ClickNeedsPressAndReleaseOnTheButtonInListenerOrder)
{
    button->mEnterSound = "in";
    button->mLeaveSound = "out";
    button->mDownSound = "press";
    Wm()->OnMouseMove(15, 15, 0);
    EXPECT_EQ(CurrentCursor(), "hand");
    Wm()->OnMouseDown(15, 15, kMouseLeft);
    Wm()->OnMouseUp(16, 15, kMouseLeft);
    EXPECT_EQ(journal, (Journal{"sound in", "win enter", "enter 9/5", "rawmove", "win move 5,5", "rawdown",
                                "win down 5,5", "sound press", "down 9/5", "rawup", "win up 6,5", "can 9/5",
                                "click 9/5", "rawmove", "win move 6,5"}));
    EXPECT_FALSE(button->mPressed);

    // Released elsewhere: the drag off made the button leave and cancelled.
    journal.clear();
    Wm()->OnMouseDown(15, 15, kMouseLeft);
    Wm()->OnMouseMove(50, 50, kMouseLeft);
    EXPECT_EQ(CurrentCursor(), "default");
    Wm()->OnMouseUp(50, 50, kMouseLeft);
    EXPECT_EQ(journal, (Journal{"rawdown", "win down 5,5", "sound press", "down 9/5", "sound out", "win leave",
                                "leave 9/5", "rawup"}));

    // Press, leave, come back and release: still no click.
    journal.clear();
    Wm()->OnMouseMove(15, 15, 0);
    Wm()->OnMouseDown(15, 15, kMouseLeft);
    Wm()->OnMouseMove(50, 50, kMouseLeft);
    Wm()->OnMouseMove(15, 15, kMouseLeft);
    Wm()->OnMouseUp(15, 15, kMouseLeft);
    EXPECT_EQ(journal, (Journal{"sound in", "win enter", "enter 9/5", "rawmove", "win move 5,5", "rawdown",
                                "win down 5,5", "sound press", "down 9/5", "sound out", "win leave", "leave 9/5",
                                "sound in", "win enter", "enter 9/5", "rawmove", "win move 5,5", "rawup"}));

    // The right button clicks too; a button without a listener still works.
    journal.clear();
    button->SetButtonListener(nullptr);
    Wm()->OnMouseDown(15, 15, kMouseRight);
    Wm()->OnMouseUp(15, 15, kMouseRight);
    EXPECT_EQ(journal, (Journal{"win down 5,5", "sound press", "win up 5,5"}));
}

TEST_F(ButtonTest, VetoDisabledClicksAndCheckBox)
{
    const auto click = [] {
        Wm()->OnMouseDown(15, 15, kMouseLeft);
        Wm()->OnMouseUp(15, 15, kMouseLeft);
    };
    button->SetListener(nullptr);
    button->mCheckbox = true;
    Wm()->OnMouseMove(15, 15, 0);
    journal.clear();

    // Vetoed: no click, no toggle, the press is over.
    buttons.mAllow = false;
    click();
    EXPECT_EQ(journal, (Journal{"rawdown", "down 9/5", "rawup", "can 9/5"}));
    EXPECT_FALSE(button->mTicked);
    EXPECT_FALSE(button->mPressed);

    // A check box toggles on every click.
    buttons.mAllow = true;
    click();
    EXPECT_TRUE(button->mTicked);
    click();
    EXPECT_FALSE(button->mTicked);

    // Disabled: the press and the disabled click are heard, never a click.
    journal.clear();
    button->mDisabled = true;
    click();
    EXPECT_EQ(journal, (Journal{"rawdown", "down 9/5", "rawup", "disabled 9/5"}));
    EXPECT_FALSE(button->mTicked);
    EXPECT_TRUE(button->mPressed); // until the pointer leaves
    Wm()->OnMouseMove(500, 500, 0);
    EXPECT_FALSE(button->mPressed);

    // A listener that deletes the button in its click handler.
    struct Deleter : ButtonJournal {
        void OnButtonClick(int32_t, TMyWindow*, int32_t, TMyButton* b) override { delete b; }
    } deleter;
    button->mDisabled = false;
    button->SetButtonListener(&deleter);
    Wm()->OnMouseMove(15, 15, 0);
    click();
    EXPECT_TRUE(screen->GetChildren().empty());
}

TEST_F(ButtonTest, CursorOverTheButton)
{
    // The button asks for the spot cursor; the window manager, seeing the
    // hand flag, then puts up the hand; leaving restores the default.
    button->OnMouseEnter();
    EXPECT_EQ(CurrentCursor(), "handspot");
    button->OnMouseLeave();
    EXPECT_EQ(CurrentCursor(), "default");
    Wm()->OnMouseMove(15, 15, 0);
    EXPECT_EQ(CurrentCursor(), "hand");
    Wm()->OnMouseMove(100, 100, 0);
    EXPECT_EQ(CurrentCursor(), "default");
    // Deleting the hovered button also restores it.
    Wm()->OnMouseMove(15, 15, 0);
    delete button;
    EXPECT_EQ(CurrentCursor(), "default");
}

// Hidden under the pointer, alone or with the panel it sits in: the hover
// and the hand end at once, and shown again the button is entered anew.
TEST_F(ButtonTest, HidingAHoveredButtonEndsItsHover)
{
    auto* panel = new TMyWindow(screen);
    panel->SetRect(200, 200, 100, 100);
    auto* inner = new TMyButton(panel);
    inner->mSprite.SetImage("ui/strip");
    inner->SetGeometry(10, 10, 20, 10, 4);
    struct Case {
        TMyWindow* hidden;
        TMyButton* hovered;
        int x, y;
    };
    for (const Case& c : {Case{button, button, 15, 15}, Case{panel, inner, 215, 215}}) {
        Wm()->OnMouseMove(c.x, c.y, 0);
        ASSERT_TRUE(c.hovered->mHovered);
        ASSERT_EQ(CurrentCursor(), "hand");

        c.hidden->Hide();
        EXPECT_FALSE(c.hovered->mHovered) << c.x;
        EXPECT_EQ(Wm()->GetHovered(), nullptr) << c.x;
        EXPECT_EQ(CurrentCursor(), "default") << c.x;
        c.hidden->Show();
        Wm()->OnMouseMove(c.x + 1, c.y, 0);
        EXPECT_TRUE(c.hovered->mHovered) << c.x;
        EXPECT_EQ(CurrentCursor(), "hand") << c.x;
    }
}

TEST_F(ButtonTest, StripGeometryFromTheDescription)
{
    WritePng("ui/strip3.png", 120, 90, [](int, int) { return 0xFFFF0000u; });
    struct Case {
        const char* object;
        int w, h;
        int frameY[4];
    };
    const Case cases[] = {
        // A 3-state strip without a size: the disabled frame is the down frame.
        {"<object name='b' type='button' image='ui/strip3'/>", 120, 30, {0, 30, 60, 60}},
        {"<object name='b' type='button' image='ui/strip3' states='1'/>", 120, 90, {0, 0, 0, 0}},
        {"<object name='b' type='button' image='ui/strip3' states='2'/>", 120, 45, {0, 45, 45, 45}},
        {"<object name='b' type='button' image='ui/strip3' states='4' w='100'/>", 100, 22, {0, 22, 44, 66}},
        {"<object name='b' type='button' image='ui/strip3' w='60' h='20' normalrect='0.0.60.20' "
         "overrect='60.0.60.20' downrect='0.20.60.20' disabledrect='60.20.60.20'/>",
         60, 20, {0, 0, 20, 20}},
    };
    for (const Case& c : cases) {
        TUIInfoHolder holder;
        std::unique_ptr<TMyButton> b(FromUi(holder, c.object));
        EXPECT_EQ(b->GetW(), c.w) << c.object;
        EXPECT_EQ(b->GetH(), c.h) << c.object;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(b->mFrames[i].y, c.frameY[i]) << c.object << " frame " << i;
            EXPECT_EQ(b->mFrames[i].h, c.h) << c.object << " frame " << i;
        }
        // The computed size is written back into the description.
        EXPECT_EQ(holder.FindBox("b")->mW, c.w);
        EXPECT_EQ(holder.FindBox("b")->mH, c.h);
        EXPECT_TRUE(b->mSprite.mTexture) << c.object;
    }
    TUIInfoHolder holder;
    std::unique_ptr<TMyButton> b(FromUi(holder, "<object name='b' type='button' image='ui/strip3' w='60' h='20' "
                                                "normalrect='0.0.60.20' overrect='60.0.60.20'/>"));
    EXPECT_EQ(b->mFrames[1].x, 60);
    // A frame below the picture, or an empty one, shows the normal frame.
    b->mFrames[TMyButton::kStateOver].y = 90;
    b->mFrames[TMyButton::kStateDown].w = 0;
    b->mHovered = true;
    EXPECT_EQ(b->GetDrawnFrame().x, 0);
    b->mPressed = true;
    EXPECT_EQ(b->GetState(), TMyButton::kStateDown);
    EXPECT_EQ(b->GetDrawnFrame().x, 0);
    EXPECT_EQ(b->GetDrawnFrame().w, 60);
}

TEST_F(ButtonTest, StripsThatCannotBeCutAreRefused)
{
    WritePng("ui/strip3.png", 120, 90, [](int, int) { return 0xFFFF0000u; });
    const char* objects[] = {
        "<object name='b' type='button' image='ui/strip3' states='0'/>",
        "<object name='b' type='button' image='ui/strip3' states='-2'/>",
        "<object name='b' type='button' image='ui/strip3' w='121' states='3'/>",
        "<object name='b' type='button' image='ui/strip3' h='91'/>",
        // One element, written on two lines.
        ("<object name='b' type='button' image='ui/strip3' w='10' h='10' normalrect='0.0.10.10' "
         "overrect='0.10.10.100'/>"),
    };
    for (const char* object : objects) {
        TUIInfoHolder holder;
        TMyButton* b = FromUi(holder, object, screen);
        b->SetPos(0, 0);
        EXPECT_FALSE(b->mSprite.mTexture) << object;
        EXPECT_TRUE(Near(Drawn(), kRed, 0)) << object; // only the fixture's own button
        Clear(0, 0, 0);
        b->Draw();
        EXPECT_TRUE(Near(Pixel(1, 1), kBlack, 0)) << object;
        delete b;
    }
    const std::string log = Log();
    EXPECT_NE(log.find("TMyButton b: a strip of no states, not drawn"), std::string::npos);
    EXPECT_NE(log.find("TMyButton b: a frame larger than its image, not drawn"), std::string::npos);
}

// A picture is allowed four times its strip on each side: the strip being
// states frames of w x h, or the extent of the frame rectangles.
TEST_F(ButtonTest, APictureFarLargerThanItsStripIsRefused)
{
    WritePng("ui/wide.png", 41, 120, [](int, int) { return 0xFFFF0000u; });
    WritePng("ui/edge.png", 40, 120, [](int, int) { return 0xFFFF0000u; });
    WritePng("ui/tall.png", 40, 161, [](int, int) { return 0xFFFF0000u; });
    const std::string rects = "normalrect='0.0.10.10' overrect='0.10.10.10' downrect='0.20.10.10' "
                              "disabledrect='0.30.10.10'";
    struct Case {
        std::string object;
        bool drawn;
    } cases[] = {
        {"image='ui/wide' w='10' h='10' states='3'", false},
        {"image='ui/edge' w='10' h='10' states='3'", true},
        {"image='ui/edge' w='10' h='9' states='3'", false},
        {"image='ui/tall' w='10' h='10' " + rects, false},
        {"image='ui/edge' w='10' h='10' " + rects, true},
        // Frames cut from the picture itself: nothing to compare with.
        {"image='ui/tall' states='1'", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        TUIInfoHolder holder;
        std::unique_ptr<TMyButton> b(FromUi(holder, "<object name='b' type='button' " + c.object + "/>"));
        EXPECT_EQ(bool(b->mSprite.mTexture), c.drawn);
    }
    const std::string log = Log();
    EXPECT_NE(log.find("picture ui/wide is 41 x 120, drawn at 10 x 30: refused"), std::string::npos) << log;
    EXPECT_NE(log.find("picture ui/tall is 40 x 161, drawn at 10 x 40: refused"), std::string::npos) << log;
}

TEST_F(ButtonTest, MinimumHitSizeAndAlphaTestOfTheDrawnFrame)
{
    TMyButton wide;
    wide.SetGeometry(100, 100, 40, 20, 1);
    wide.mMinHitW = 60;
    for (const auto& [x, hit] : std::vector<std::pair<int, bool>>{{89, false}, {90, true}, {149, true}, {150, false}})
        EXPECT_EQ(wide.ContainsPoint(x, 110), hit) << x;
    EXPECT_FALSE(wide.ContainsPoint(120, 99)); // no height asked for: the plain height
    wide.mMinHitH = 30;
    EXPECT_TRUE(wide.ContainsPoint(120, 95));
    EXPECT_FALSE(wide.ContainsPoint(120, 94));

    // Two 10 x 10 frames: normal with alpha 127 at (2, 2) and 126 at (3, 2),
    // over the other way round.
    WritePng("ui/alpha.png", 10, 20, [](int x, int y) -> uint32_t {
        const bool over = y >= 10;
        if (y % 10 != 2 || (x != 2 && x != 3))
            return 0x00000000u;
        const bool strong = (x == 2) != over;
        return (strong ? 127u : 126u) << 24 | 0xFF0000u;
    });
    TMyButton alpha;
    alpha.mSprite.SetImage("ui/alpha");
    alpha.SetGeometry(50, 60, 10, 10, 2);
    alpha.mMinAlpha = 0.5f; // threshold 127
    EXPECT_TRUE(alpha.ContainsPoint(52, 62));
    EXPECT_FALSE(alpha.ContainsPoint(53, 62));
    alpha.mHovered = true; // the over frame is on show
    EXPECT_FALSE(alpha.ContainsPoint(52, 62));
    EXPECT_TRUE(alpha.ContainsPoint(53, 62));
    EXPECT_FALSE(alpha.HitTestLocal(3, 12)); // never the neighbouring frame
    alpha.mSprite.SetImage("");
    EXPECT_FALSE(alpha.ContainsPoint(53, 62));
}

TEST_F(ButtonTest, CaptionPlacement)
{
    LoadTerms({{"ok", "ab"}});
    auto caption = std::make_unique<RecordingFont>("fonts/t.txt");
    TUIInfoHolder holder;
    TMyButton* b = FromUi(holder,
                          "<object name='b' type='button' x='10' y='20' w='100' h='30' "
                          "text='ok' font='t' color='255.0.0.255' textrect='0.0.100.30' downtextoff='2'/>"
                          "<object name='c' type='button' x='10' y='20' w='100' h='30' "
                          "text='ok' font='t' captionoffx='5' captionoffy='6' flags='2'/>"
                          "<object name='h' type='button' x='10' y='20' w='100' h='30' "
                          "text='ok' font='t' textashint='1' hintx='0' hinty='40'/>");
    ASSERT_NE(b->GetCaption(), nullptr);
    EXPECT_EQ(b->GetCaption()->GetText(), u"ab");
    EXPECT_EQ(b->GetCaption()->GetFont(), TFontManager::Instance()->GetFont("t"));
    EXPECT_EQ(b->GetCaption()->GetParent(), nullptr);
    EXPECT_EQ(b->mDownTextOffset, 2);
    b->GetCaption()->mFont = caption.get();
    b->SetAlpha(0.5f);
    b->DrawSelf();
    // "ab" (20 wide) centred in the 100 x 30 text rectangle; baseline 18 down.
    b->mPressed = true;
    b->DrawSelf();
    using Line = RecordingFont::Line;
    EXPECT_EQ(caption->lines, (std::vector<Line>{{50, 38, u"ab", 0x7FFF0000u}, {52, 40, u"ab", 0x7FFF0000u}}));
    delete b;

    caption->lines.clear();
    std::unique_ptr<TMyButton> offset(
        TMyButton::CreateFromDescription(dynamic_cast<TUIMyButton*>(holder.FindBox("c")), nullptr));
    offset->GetCaption()->mFont = caption.get();
    offset->DrawSelf();
    // Left-aligned, in the box's colour (none given: black).
    EXPECT_EQ(caption->lines, (std::vector<Line>{{15, 44, u"ab", 0xFF000000u}}));

    caption->lines.clear();
    std::unique_ptr<TMyButton> hint(
        TMyButton::CreateFromDescription(dynamic_cast<TUIMyButton*>(holder.FindBox("h")), nullptr));
    hint->GetCaption()->mFont = caption.get();
    hint->DrawSelf();
    EXPECT_TRUE(caption->lines.empty()); // a hint shows only while hovered
    hint->mHovered = true;
    hint->DrawSelf();
    EXPECT_EQ(caption->lines, (std::vector<Line>{{50, 78, u"ab", 0xFF000000u}}));
}

TEST_F(ButtonTest, GlidesToAPointAndBack)
{
    button->SetListener(nullptr);
    button->MoveTo(110, 40, 1.0f);
    EXPECT_FALSE(button->Update(0.5f));
    EXPECT_EQ(button->GetX(), 60);
    EXPECT_EQ(button->GetY(), 25);
    EXPECT_FALSE(button->Update(0.5f));
    EXPECT_EQ(button->GetX(), 110);
    EXPECT_EQ(button->GetY(), 40);
    EXPECT_FALSE(button->Update(0.5f));
    button->MoveBack(2.0f);
    button->Update(2.0f);
    EXPECT_EQ(button->GetX(), 10);
    EXPECT_EQ(button->GetY(), 10);
    EXPECT_EQ(journal, (Journal{"movestart", "movedone", "movedone"}));

    // A centred button glides by its anchor point without a jump.
    button->mHalign = 0;
    button->SetGeometry(100, 10, 20, 10, 4);
    EXPECT_EQ(button->GetX(), 90);
    button->MoveTo(200, 10, 1.0f);
    button->Update(0.25f);
    EXPECT_EQ(button->GetX(), 115);
    button->Update(0.75f);
    EXPECT_EQ(button->GetX(), 190);
}

TEST_F(ButtonTest, ImageLabelAndButtonDrawnTogether)
{
    WritePng("ui/tiny.png", 4, 2, [](int x, int) { return x < 2 ? 0xFFFF0000u : 0xFF0000FFu; });
    screen->SetPos(2, 3);
    auto* image = new TMyImage(screen);
    image->mSprite.SetImage("ui/tiny");
    image->SetRect(0, 30, 8, 8);
    image->mDrawMode = TMyImage::kDrawFit;
    auto* label = new TSimpleTextImage(screen);
    label->SetFont("t");
    label->SetRect(30, 30, 30, 20);
    label->mAlign = -1;
    label->mColor = TColorF{0.0f, 1.0f, 0.0f, 1.0f};
    label->SetText("ab");
    button->mDisabled = true;
    Clear(0, 0, 0);
    Wm()->Draw();
    // The button's disabled frame.
    EXPECT_TRUE(Near(Pixel(12, 13), kWhite, 0));
    EXPECT_TRUE(Near(Pixel(31, 22), kWhite, 0));
    EXPECT_TRUE(Near(Pixel(32, 13), kBlack, 0));
    // The picture fitted into 8 x 8 at (2, 33): 8 x 4 from 2 down.
    EXPECT_TRUE(Near(Pixel(2, 34), kBlack, 0));
    EXPECT_TRUE(Near(Pixel(2, 35), kRed, 0));
    EXPECT_TRUE(Near(Pixel(5, 38), kRed, 0));
    EXPECT_TRUE(Near(Pixel(6, 35), kBlue, 0));
    EXPECT_TRUE(Near(Pixel(9, 38), kBlue, 0));
    EXPECT_TRUE(Near(Pixel(9, 39), kBlack, 0));
    // The label: baseline at 33 + (9 + 20) / 2 - 1 = 46, glyphs 8 x 12 from 37.
    EXPECT_TRUE(Near(Pixel(32, 37), kGreen, 0));
    EXPECT_TRUE(Near(Pixel(39, 48), kGreen, 0));
    EXPECT_TRUE(Near(Pixel(40, 40), kBlack, 0));
    EXPECT_TRUE(Near(Pixel(42, 40), kGreen, 0));
    EXPECT_TRUE(Near(Pixel(32, 36), kBlack, 0));
    EXPECT_TRUE(Near(Pixel(32, 49), kBlack, 0));
}
