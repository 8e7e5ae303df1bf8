// A window of the main menu's side whose ui file is damaged (cut to half its
// size, stripped of its buttons, or not XML at all) is refused before it is
// shown, in the real program driven by SDL events: the log names the file,
// the player is told which file is damaged (in the game's own box, or in the
// system error box when that box's file is the damaged one), and the screen
// that opened it still answers. The program starts on sound data and reads
// from a mirror in which that one file is damaged once the menu is up.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "engine/core/Clock.h"
#include "engine/core/Display.h"
#include "engine/core/ErrorBox.h"
#include "engine/core/Logger.h"
#include "engine/core/Settings.h"
#include "engine/core/StringUtils.h"
#include "engine/graphics/Shadow.h"
#include "engine/ui/MessageBox.h"
#include "engine/ui/SimpleTextImage.h"
#include "engine/ui/WindowManager.h"
#include "game/GameApp.h"
#include "game/GameEntry.h"
#include "game/screens/HelpWindow.h"
#include "game/screens/MainMenu.h"
#include "game/screens/MapWindow.h"
#include "game/screens/OptionsWindow.h"
#include "game/screens/SelectDifficultyModeWindow.h"
#include "game/screens/SelectUserWindow.h"
#include "game/screens/UserNameWindow.h"
#include "tests/FirstScreen.h"
#include "tests/ProgramTicks.h"
#include "tests/SdlEvents.h"
#include "tests/game/BrokenFileMirror.h"
#include "tests/game/board/ScriptedPlay.h"

namespace {

using brokenfile::Damage;
using brokenfile::MirrorWithBrokenFile;
using namespace programticks;

TMyWindowManager* Wm()
{
    return TMyWindowManager::Instance();
}

std::string Log()
{
    return brokenfile::ReadFile(TLogger::Instance()->FilePath());
}

TMainMenu* Menu()
{
    return dynamic_cast<TMainMenu*>(Wm()->FindWindowById(TMainMenu::kWindowId));
}

// A press and release on the middle of a child, as a player clicks.
void Click(TMyWindow* window, const char* name)
{
    ASSERT_NE(window, nullptr) << name;
    TMyWindow* control = window->FindChild(name);
    ASSERT_NE(control, nullptr) << name;
    int x = 0, y = 0;
    control->GetAbsolutePos(x, y);
    scriptedplay::MoveAndRelease(float(x + control->GetW() / 2), float(y + control->GetH() / 2));
}

void EnterName(const char* name)
{
    auto* dialog = WaitShown<TUserNameWindow>(TUserNameWindow::kWindowId);
    ASSERT_NE(dialog, nullptr);
    sdltest::Push(sdltest::Text(name));
    ASSERT_TRUE(GameRunTicks(1));
    Click(dialog, "ok");
    ASSERT_TRUE(WaitGone(TUserNameWindow::kWindowId));
}

TSelectUserWindow* OpenPlayers()
{
    Click(Menu(), "main_profiles");
    return WaitShown<TSelectUserWindow>(TSelectUserWindow::kWindowId);
}

// Any window on screen built from that file.
bool AnyWindowOf(const std::string& file)
{
    for (const auto* list : {&Wm()->GetScreens(), &Wm()->GetPopups()}) {
        for (TMyWindow* window : *list) {
            auto* classic = dynamic_cast<TClassicWindow*>(window);
            if (classic && classic->GetFileName() == file)
                return true;
        }
    }
    return false;
}

// The menu undimmed, nothing over it, and another of its dialogs opens and
// closes at a click.
void ExpectMenuAnswers(const std::string& damaged)
{
    ASSERT_NE(Menu(), nullptr);
    EXPECT_TRUE(RunUntil([] { return Menu()->GetShadow() == nullptr; }));
    EXPECT_EQ(Wm()->FindTopPopup(), nullptr);
    EXPECT_EQ(Wm()->GetScreens().back(), Menu());
    const bool help = damaged != THelpWindow::kFileName;
    Click(Menu(), help ? "main_help" : "main_options");
    auto* dialog = WaitShown<TFlyWindow>(help ? THelpWindow::kWindowId : TOptionsWindow::kWindowId);
    ASSERT_NE(dialog, nullptr);
    Click(dialog, help ? "help_close" : "ok");
    EXPECT_TRUE(WaitGone(dialog->mId));
}

// The player list still up, undimmed, with its player; its "ok" closes it.
void ExpectListAnswers(const std::string& damaged)
{
    auto* list = dynamic_cast<TSelectUserWindow*>(Wm()->FindWindowById(TSelectUserWindow::kWindowId));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(RunUntil([list] { return list->GetShadow() == nullptr; }));
    EXPECT_EQ(Wm()->FindTopPopup(), list);
    EXPECT_EQ(TSettings::Instance()->UserCount(), 1);
    Click(list, "ok");
    EXPECT_TRUE(WaitGone(TSelectUserWindow::kWindowId));
    ExpectMenuAnswers(damaged);
}

// The desktop's height while a case pretends it is too low for a window.
int gDesktopHeight = 0;

// How the player learns of the damage.
enum class Told { GameBox, SystemBox, Quits };

struct OpenCase {
    const char* name;
    const char* file;
    bool player; // a player exists when the menu comes up; otherwise a first start
    Told told;
    void (*open)();
    void (*stillAnswers)(const std::string& damaged);
};

void PrintTo(const OpenCase& c, std::ostream* os)
{
    *os << c.name;
}

const OpenCase kCases[] = {
    {"Options", "ui/options.xml", true, Told::GameBox, [] { Click(Menu(), "main_options"); }, ExpectMenuAnswers},
    {"Help", "ui/help.xml", true, Told::GameBox, [] { Click(Menu(), "main_help"); }, ExpectMenuAnswers},
    {"Players", "ui/selectuser.xml", true, Told::GameBox, [] { Click(Menu(), "main_profiles"); },
     ExpectMenuAnswers},
    {"NotYou", "ui/selectuser.xml", true, Told::GameBox, [] { Click(Menu(), "notyoulbl"); }, ExpectMenuAnswers},
    {"MoreGames", "ui/moregames.xml", true, Told::GameBox, [] { Click(Menu(), "main_moregames"); },
     ExpectMenuAnswers},
    {"DeletePlayer", "ui/mbokcancel.xml", true, Told::GameBox, [] { Click(OpenPlayers(), "delete"); },
     ExpectListAnswers},
    {"NewPlayerFromList", "ui/username.xml", true, Told::GameBox, [] { Click(OpenPlayers(), "create"); },
     ExpectListAnswers},
    {"FirstStartName", "ui/username.xml", false, Told::GameBox, [] {},
     [](const std::string& damaged) {
         ExpectMenuAnswers(damaged);
         // No player can begin: Play says so again rather than nothing.
         Click(Menu(), "main_play");
         EXPECT_NE(WaitShown<TMessageBoxOkWindow>(kDamagedFileBoxId), nullptr);
     }},
    {"FirstStartDifficulty", "ui/selectdifficultymode.xml", false, Told::GameBox, [] { EnterName("Ada"); },
     ExpectMenuAnswers},
    {"DifficultySet", "ui/mbok.xml", false, Told::SystemBox,
     [] {
         EnterName("Ada");
         auto* difficulty = WaitShown<TSelectDifficultyModeWindow>(TSelectDifficultyModeWindow::kWindowId);
         ASSERT_NE(difficulty, nullptr);
         Click(difficulty, "ok");
     },
     [](const std::string&) {
         // The box only confirmed the choice: the game goes on to the map.
         EXPECT_TRUE(RunUntil([] {
             for (TMyWindow* screen : Wm()->GetScreens())
                 if (dynamic_cast<TMapWindow*>(screen))
                     return true;
             return false;
         }));
     }},
    {"Exit", "ui/mbokcancel.xml", true, Told::Quits, [] { Click(Menu(), "main_exit"); },
     [](const std::string&) {}},
    {"TooSmallForAWindow", "ui/mbok.xml", true, Told::SystemBox,
     [] {
         Click(Menu(), "main_options");
         auto* options = WaitShown<TOptionsWindow>(TOptionsWindow::kWindowId);
         ASSERT_NE(options, nullptr);
         if (!TSettings::Instance()->IsFullscreen())
             Click(options, "fullscreen");
         ASSERT_TRUE(TSettings::Instance()->IsFullscreen());
         gDesktopHeight = Display().desktopHeight;
         Display().desktopHeight = TOptionsWindow::kMinWindowedDesktopHeight - 1;
         Click(options, "fullscreen");
     },
     [](const std::string& damaged) {
         Display().desktopHeight = gDesktopHeight;
         // The panel stays in sight, and full screen as it was.
         auto* options = WaitShown<TOptionsWindow>(TOptionsWindow::kWindowId);
         ASSERT_NE(options, nullptr);
         EXPECT_TRUE(options->mVisible);
         EXPECT_TRUE(TSettings::Instance()->IsFullscreen());
         Click(options, "fullscreen");
         EXPECT_FALSE(TSettings::Instance()->IsFullscreen());
         Click(options, "ok");
         EXPECT_TRUE(WaitGone(TOptionsWindow::kWindowId));
         ExpectMenuAnswers(damaged);
     }},
};

// stderr, where the system error box's text goes too, while it lives.
class StderrCapture {
public:
    StderrCapture() { testing::internal::CaptureStderr(); }
    ~StderrCapture() { Take(); }
    const std::string& Take()
    {
        if (!mTaken) {
            mText = testing::internal::GetCapturedStderr();
            mTaken = true;
        }
        return mText;
    }

private:
    std::string mText;
    bool mTaken = false;
};

class DamagedWindowFilesTest : public ::testing::TestWithParam<std::tuple<OpenCase, Damage>> {
protected:
    void SetUp() override
    {
        firstscreen::ForgetPlayers();
        TMainMenu::ResetTitleSound();
        ASSERT_EQ(GameStartup(), 0);
        firstscreen::TakeAwayLogos();
    }
    void TearDown() override
    {
        if (TGameApp::Instance()) {
            EXPECT_EQ(GameShutdown(), 0);
        }
        firstscreen::ForgetPlayers();
    }
};

} // namespace

TEST_P(DamagedWindowFilesTest, TheOpenerRefusesItTellsThePlayerAndItsScreenStillAnswers)
{
    const auto& [c, damage] = GetParam();
    // Off the headless drivers the system box would wait for a click.
    if (c.told == Told::SystemBox && !HeadlessRequested())
        GTEST_SKIP();
    if (c.player) {
        ASSERT_TRUE(TSettings::Instance()->AddUser("Ada"));
    }
    MirrorWithBrokenFile mirror(c.file, damage);
    ASSERT_TRUE(mirror.Made());
    StderrCapture err;
    ShowMainMenu(false);
    ASSERT_TRUE(GameRunTicks(1));

    c.open();
    const std::string refusal = std::string("window ") + c.file + " could not be shown";
    EXPECT_TRUE(RunUntil([&] { return Log().find(refusal) != std::string::npos; })) << Log();
    EXPECT_FALSE(AnyWindowOf(c.file));

    switch (c.told) {
    case Told::GameBox: {
        auto* box = WaitShown<TMessageBoxOkWindow>(kDamagedFileBoxId);
        ASSERT_NE(box, nullptr) << "the player is not told";
        ASSERT_NE(box->GetMessage(), nullptr);
        EXPECT_NE(ToUtf8(box->GetMessage()->GetText()).find(c.file), std::string::npos);
        Click(box, "ok");
        EXPECT_TRUE(WaitGone(kDamagedFileBoxId));
        break;
    }
    case Told::SystemBox:
        EXPECT_NE(err.Take().find(std::string("The game file assets/") + c.file + " is damaged"), std::string::npos)
            << err.Take();
        break;
    case Told::Quits:
        EXPECT_TRUE(RunUntil([] { return GameQuitRequested(); }));
        break;
    }
    if (c.told != Told::Quits) {
        EXPECT_NE(Log().find(std::string("the player is told that ") + c.file), std::string::npos) << Log();
    }
    c.stillAnswers(c.file);
}

INSTANTIATE_TEST_SUITE_P(EachOpener, DamagedWindowFilesTest,
                         ::testing::Combine(::testing::ValuesIn(kCases), brokenfile::EveryDamage()),
                         [](const auto& info) { return brokenfile::CaseAndDamageName(info); });
