// The classic window's controls: made by box type from a fixture ui file in
// file order, drawn over the background on the software renderer, its
// buttons reporting to the window; and in the real program, clicks sent as
// SDL events reach the window's button handler with the clicked button's id.
#include <gtest/gtest.h>

#include "tests/FirstScreen.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/Display.h"
#include "engine/graphics/Cursors.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClassicWindow.h"
#include "engine/ui/ImageWindow.h"
#include "engine/ui/SimpleTextImage.h"
#include "engine/ui/WindowManager.h"
#include "game/GameApp.h"
#include "game/GameEntry.h"
#include "SdlEvents.h"
#include "tests/engine/ui/WidgetTestSupport.h"

using namespace widgettest;
using gfxtest::Near;

namespace {

// Fixture for the control tests. It writes three pictures and one ui file. Several boxes in that
// file are expected to make no control: "hidden" (create='0'), "plain" (no type) and "regen". Only
// five controls are expected, in the order listed in the first test.
class ClassicControlsTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // The 64 x 64 background is grey 0x40. Every pixel check that falls outside a control
        // expects this colour.
        WritePng("ui/back.png", 64, 64, [](int, int) { return 0xFF404040u; });
        WritePng("ui/pic.png", 8, 8, [](int, int) { return 0xFFFF0000u; });
        // Four 20 x 10 frames: normal red, over green, down blue, disabled white.
        WritePng("ui/strip.png", 20, 40, [](int, int y) {
            // The frame is chosen as y / 10. Rows 0-9 are red, 10-19 green, 20-29 blue and 30-39
            // white. For example, y = 25 gives index 2, which is blue.
            static const uint32_t colours[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
            return colours[y / 10];
        });
        // The file is written under assets/ui/ and opened below as "ui/controls.xml". "cancel" is
        // marked disabled, so it must draw its fourth frame.
        std::ofstream("assets/ui/controls.xml")
            << "<ui>"
               "<object name='window' type='window' x='32' y='32' image='ui/back'/>"
               "<object name='pic' type='image' image='ui/pic' x='4' y='4' id='3'/>"
               "<object name='caption' type='imagetext' font='t' text='ab' x='4' y='20' w='30' h='20' flags='2' "
               "color='0.0.255.255'/>"
               "<object name='ok' type='button' image='ui/strip' x='30' y='4' id='11' states='4'/>"
               "<object name='cancel' type='button' image='ui/strip' x='30' y='20' id='12' states='4' "
               "disabled='1'/>"
               "<object name='hidden' type='button' image='ui/strip' id='13' create='0'/>"
               "<object name='plain' x='0' y='0' w='10' h='10'/>"
               "<object name='regen' type='regenerbutton2' image='ui/strip'/>"
               "<object name='video' type='regenervideobutton2' image='ui/strip' x='44' y='40' id='14' "
               "states='4'/>"
               "</ui>";
    }
};

} // namespace

TEST_F(ClassicControlsTest, ControlsByBoxTypeDrawnOverTheBackground)
{
    // Passing true loads the file during construction. The 64 x 64 background is centred on (32,
    // 32), so the window starts at 32 - 32 = 0. Because of this, window coordinates and renderer
    // pixels coincide in the draw checks.
    TClassicWindow window("ui/controls.xml", true);
    ASSERT_EQ(window.mW, 64);
    ASSERT_EQ(window.mX, 0);
    // One control per box that names one, in file order.
    const std::vector<std::pair<const char*, int32_t>> made = {
        {"pic", kWindowTypeImage},     {"caption", kWindowTypeText}, {"ok", kWindowTypeButton},
        {"cancel", kWindowTypeButton}, {"video", kWindowTypeButton},
    };
    // "hidden", "plain" and "regen" are expected to add no child. "video" still counts as a
    // button.
    ASSERT_EQ(window.GetChildren().size(), made.size());
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(window.GetChildren()[i]->mName, made[i].first);
        EXPECT_EQ(window.GetChildren()[i]->GetType(), made[i].second) << made[i].first;
    }
    // The id attribute and the name must lead to the same child object.
    EXPECT_EQ(window.FindChildById(3), window.FindChild("pic"));
    // A box with create='0' makes no child. Its description can still be looked up through the
    // holder.
    EXPECT_EQ(window.FindChild("hidden"), nullptr);
    EXPECT_NE(window.GetHolder()->FindBox("hidden"), nullptr);

    // The buttons report to the window until it hands them to someone else.
    TMyButtonListener* face = &window;
    // dynamic_cast returns null for a child that is not a TMyButton, and the ASSERT_NE below then
    // stops the test. This also checks that "video" is made as a TMyButton.
    const std::vector<TMyButton*> buttonsMade = {dynamic_cast<TMyButton*>(window.FindChildById(11)),
                                                 dynamic_cast<TMyButton*>(window.FindChildById(12)),
                                                 dynamic_cast<TMyButton*>(window.FindChildById(14))};
    for (TMyButton* b : buttonsMade) {
        ASSERT_NE(b, nullptr);
        // The comparison goes through a TMyButtonListener pointer because converting the window to
        // that base class can change the address.
        EXPECT_EQ(b->GetButtonListener(), face);
    }
    ButtonJournal other;
    // Giving the window a new listener is expected to reach every button it made.
    window.SetButtonListener(&other);
    for (TMyButton* b : buttonsMade)
        EXPECT_EQ(b->GetButtonListener(), &other);

    window.Draw();
    // (60, 60) lies below "video", which spans x 44-63 and y 40-49. It is therefore plain
    // background.
    EXPECT_TRUE(Near(Pixel(60, 60), {0x40, 0x40, 0x40, 255}, 0)); // background
    EXPECT_TRUE(Near(Pixel(4, 4), {255, 0, 0, 255}, 0));          // image
    EXPECT_TRUE(Near(Pixel(11, 11), {255, 0, 0, 255}, 0));
    // "pic" spans 4-11 on each axis, so (12, 12) is the first background pixel past it.
    EXPECT_TRUE(Near(Pixel(12, 12), {0x40, 0x40, 0x40, 255}, 0));
    // Label: baseline 20 + (9 + 20) / 2 - 1 = 33, glyphs from 24.
    EXPECT_TRUE(Near(Pixel(5, 24), {0, 0, 255, 255}, 0));
    EXPECT_TRUE(Near(Pixel(15, 35), {0, 0, 255, 255}, 0));
    // Row 23 lies just above the first glyph row (24), so it keeps the background colour.
    EXPECT_TRUE(Near(Pixel(5, 23), {0x40, 0x40, 0x40, 255}, 0));
    // The two buttons: normal and disabled frames.
    EXPECT_TRUE(Near(Pixel(30, 4), {255, 0, 0, 255}, 0));
    // (49, 13) is the bottom-right pixel of the 20 x 10 frame placed at (30, 4). That frame is
    // red, the normal state.
    EXPECT_TRUE(Near(Pixel(49, 13), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(Near(Pixel(30, 20), {255, 255, 255, 255}, 0));
    EXPECT_TRUE(Near(Pixel(49, 29), {255, 255, 255, 255}, 0));
    // x = 50 is one pixel past the right edge of "ok" (30 + 20).
    EXPECT_TRUE(Near(Pixel(50, 4), {0x40, 0x40, 0x40, 255}, 0));
}

TEST_F(ClassicControlsTest, BoxOfAnotherClassMakesNoControl)
{
    // The file does not exist, so the window starts with no boxes and no children.
    TClassicWindow window("ui/nosuch.xml", true);
    TUIBaseBox plain;
    for (int32_t type : {int32_t(kUIBoxButton), int32_t(kUIBoxImageText), int32_t(kUIBoxImage)}) {
        // A bare TUIBaseBox is given each control type in turn. CreateControl must refuse all
        // three and return null rather than make a control from a box of the wrong class.
        plain.mType = type;
        plain.mName = "odd";
        EXPECT_EQ(window.CreateControl(&plain), nullptr) << type;
    }
    EXPECT_TRUE(window.GetChildren().empty());
    // Each refusal is written to the log, naming the box.
    EXPECT_NE(Log().find("TClassicWindow: box odd of type 0 is not of its control's class"), std::string::npos);
}

namespace {

// A screen that records the clicks its buttons report.
class ClickRecorder : public TClassicWindow {
public:
    // Loading happens in the constructor, so the file at mFile must already exist.
    explicit ClickRecorder(const std::string& file) : TClassicWindow(file, true) {}
    // Each reported click is stored as the pair (parent id, button id). The parent pointer is kept
    // separately so the test can check it is the window itself.
    void OnButtonClick(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton*) override
    {
        clicks.push_back({parentId, buttonId});
        parents.push_back(parent);
    }
    std::vector<std::pair<int32_t, int32_t>> clicks;
    std::vector<TMyWindow*> parents;
};

class ClassicWindowProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The ui file lives outside the data folder; it names the game's own
        // pictures and shared styles.
        const char* home = std::getenv("XDG_DATA_HOME");
        // Including the process id keeps concurrent test runs from sharing one folder. The folder
        // falls back to /tmp when XDG_DATA_HOME is unset or empty.
        mDir = std::filesystem::path(home && *home ? home : "/tmp") / ("classic-" + std::to_string(getpid()));
        std::filesystem::create_directories(mDir / "assets");
        mFile = (mDir / "assets" / "screen.xml").string();
        std::ofstream(mFile) << "<ui>"
                                "<object name='window' type='window' x='680' y='384' image='ui/panel'/>"
                                "<object name='icon' type='image' image='ui/checkbox' x='40' y='40'/>"
                                "<object name='title' type='imagetext' style='title' text='GameName' "
                                "x='0' y='20' w='640' h='60'/>"
                                "<object name='ok' type='button' style='button' x='60' y='340' id='21'/>"
                                "<object name='cancel' type='button' style='button' x='340' y='340' id='22'/>"
                                "</ui>";
        // The game must start before the display values and the window manager are touched below.
        ASSERT_EQ(GameStartup(), 0);
        firstscreen::TakeAway();
        TDisplayValues& d = Display();
        // With a scale of 2 and no offset, each design point maps to twice its coordinates in
        // window pixels. Click relies on exactly this mapping.
        d.scaleX = 2.0f;
        d.scaleY = 2.0f;
        d.offsetX = 0;
        d.offsetY = 0;
    }
    void TearDown() override
    {
        // Shutdown runs only if startup created the app. This keeps a failed SetUp from also
        // failing teardown.
        if (TGameApp::Instance()) {
            EXPECT_EQ(GameShutdown(), 0);
        }
        // The error_code overload keeps a failed removal from throwing during teardown.
        std::error_code ec;
        std::filesystem::remove_all(mDir, ec);
    }
    // A left click at a design-area point, as the window system sends it.
    static void Click(int x, int y)
    {
        using namespace sdltest;
        // The pointer first moves to the spot, then presses and releases there. All three events
        // use doubled coordinates to match the scale of 2.
        Push(Motion(0, 2 * x, 2 * y));
        Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2 * x, 2 * y));
        Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 2 * x, 2 * y));
    }

    std::filesystem::path mDir;
    std::string mFile;
};

} // namespace

TEST_F(ClassicWindowProgramTest, ClicksReachTheWindowsButtonHandler)
{
    auto* window = new ClickRecorder(mFile);
    // This id is expected back as the parent id of every click.
    window->mId = 77;
    ASSERT_EQ(window->GetChildren().size(), 4u);
    // 640 x 440 panel centred on (680, 384).
    ASSERT_EQ(window->mX, 360);
    ASSERT_EQ(window->mY, 164);
    TMyWindow* cancel = window->FindChildById(22);
    ASSERT_NE(cancel, nullptr);
    // The box gives no width, so 240 must come from the "button" style.
    EXPECT_EQ(cancel->GetW(), 240); // from the shared "button" style
    ASSERT_TRUE(TMyWindowManager::Instance()->PushScreen(window, false, 0));

    // The design point (820, 532) is sent as pixel (1640, 1064).
    Click(360 + 340 + 120, 164 + 340 + 28); // the middle of "cancel"
    // A single tick must handle the queued motion, press and release.
    ASSERT_TRUE(GameRunTicks(1));
    EXPECT_EQ(window->clicks, (std::vector<std::pair<int32_t, int32_t>>{{77, 22}}));
    EXPECT_EQ(TGameCursors::Existing()->GetCurrent()->mName, "hand");

    // Both clicks are queued before one tick. Only "ok" must add an entry, because the panel click
    // hits no button.
    Click(360 + 60 + 1, 164 + 340 + 1); // the top-left corner of "ok"
    Click(360 + 30, 164 + 30);          // the panel, no button
    ASSERT_TRUE(GameRunTicks(1));
    EXPECT_EQ(window->clicks, (std::vector<std::pair<int32_t, int32_t>>{{77, 22}, {77, 21}}));
    EXPECT_EQ(window->parents, (std::vector<TMyWindow*>{window, window}));
}
