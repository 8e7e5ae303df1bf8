// A window of the board whose ui file is damaged (cut to half its size,
// stripped of its buttons, or not XML at all) is not shown: the log says which
// window could not be shown; where the player asked for it or the game had
// something to tell, the player is told which file is damaged, with the board
// standing under the box; and the level stays playable and leavable (no
// dimming left, no window over the board, clicks and keys reach it). The
// program reads its data from a mirror of links in which that one file is
// damaged.
#include <gtest/gtest.h>

#include <SDL.h>

#include <ostream>
#include <string>
#include <tuple>

#include "SdlEvents.h"
#include "engine/core/Logger.h"
#include "engine/graphics/Shadow.h"
#include "engine/ui/MessageBox.h"
#include "game/screens/GameMenu.h"
#include "game/screens/PauseWindow.h"
#include "tests/game/BrokenFileMirror.h"
#include "tests/game/board/BoardTestSupport.h"

namespace {

using brokenfile::Damage;
using brokenfile::MirrorWithBrokenFile;
using brokenfile::ReadFile;

// The test stage, and a crossed-lines level on four tiles in a row: no two
// pairs can cross there, so the mode's notice comes as soon as it is dealt.
const char* kStages = R"(<stages folder="layouts/">
  <stage mapimage="" slideshow="" templeinfo="">
    <level type="mahjong" filename="test/row4.xml" laytype="0" name="Four in a row" tileset="ivory"/>
    <level type="mahjong" filename="test/pyramid2.xml" laytype="0" name="Two-layer pyramid"/>
    <level type="mahjong" filename="test/row4.xml" laytype="23" name="Crossed lines in a row" tileset="ivory"/>
  </stage>
  <back day="" night="" heroday="" heronight="" herox="0" heroy="0"/>
  <tilesets gametype="0" canchange="1" tilesets="ivory, jade"/>
  <tilesets gametype="23" canchange="0" tilesets="ivory"/>
</stages>)";

constexpr int kPyramidLevel = 1;
constexpr int kCrossedLinesLevel = 2;

class BoardWindowFilesTest : public boardtest::BoardPlayTest {
public:
    // For the rows of the table below.
    using BoardPlayTest::ClickButton;
    using BoardPlayTest::Step;
    using BoardPlayTest::StepUntil;
    using BoardPlayTest::TopScreen;

    // The menu key in the board's bottom row, clicked as a player would.
    static void ClickMenuButton() { ClickButton(TopScreen(), "menubtn"); }

    // The game menu opened from the board, once it takes clicks.
    static TGameMenuWindow* OpenMenu()
    {
        ClickMenuButton();
        TMyWindow* window = TMyWindowManager::Instance()->FindWindowById(TWindowIds::kGameMenu);
        auto* menu = dynamic_cast<TGameMenuWindow*>(window);
        if (menu)
            StepUntil([&] { return menu->GetState() == TFlyWindow::kStateShown; });
        return menu;
    }

    // The program window's focus, changed as the system reports it.
    static void Focus(bool gained)
    {
        sdltest::Push(sdltest::WindowEvent(gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST,
                                           SDL_GetWindowID(TGameApp::Window())));
        ASSERT_TRUE(GameRunTicks(1));
    }

protected:
    static std::string Log() { return ReadFile(TLogger::Instance()->FilePath()); }

    // Playable: nothing dims the board or stands over it, and a click on a
    // free pair takes it away.
    static void ExpectPlayable(TBoardMahjong* board)
    {
        Step(180);
        EXPECT_EQ(board->mState, BoardStatePlaying);
        EXPECT_EQ(board->mPauseCount, 0);
        EXPECT_FALSE(board->mShadow && board->mShadow->mCurrentAlpha > 0.0f);
        Layout_t* layout = board->GetActiveLayout();
        EXPECT_EQ(layout->mFadeState, 2);
        EXPECT_FLOAT_EQ(layout->mAlpha, 1.0f);
        TMyWindowManager* windows = TMyWindowManager::Instance();
        EXPECT_EQ(windows->FindTopPopup(), nullptr);
        // Keys go to the top screen when no popup is up: the room's.
        EXPECT_EQ(TopScreen(), windows->FindWindowById(TWindowIds::kRoom));
        sdltest::Push(sdltest::Key(SDL_KEYDOWN, SDLK_ESCAPE, KMOD_NONE));
        sdltest::Push(sdltest::Key(SDL_KEYUP, SDLK_ESCAPE, KMOD_NONE));
        ASSERT_TRUE(GameRunTicks(1));
        EXPECT_EQ(windows->FindTopPopup(), nullptr);

        const std::vector<TIntPoint> solution = scriptedplay::Solution(board);
        ASSERT_FALSE(solution.empty());
        const int before = layout->mPresentCount;
        scriptedplay::ClickPair(board, solution.front());
        StepUntil([&] { return layout->mPresentCount == before - 2; }, 300);
        EXPECT_EQ(layout->mPresentCount, before - 2);
    }

    // The windows up or waiting that tell of a damaged file.
    static int ToldBoxes()
    {
        TMyWindowManager* windows = TMyWindowManager::Instance();
        int count = 0;
        for (const auto* list : {&windows->GetPopups(), &windows->GetPending()}) {
            for (const TMyWindow* window : *list)
                count += window->mId == kDamagedFileBoxId ? 1 : 0;
        }
        return count;
    }
};

// How the player learns that the window's file is damaged.
enum class Told {
    Box,    // the game's damaged-file box over the board names the file
    Silent, // only the log: the player asked for nothing and nothing is lost
};

// A window of the board, its file, and how the game comes to open it.
struct WindowCase {
    const char* name;
    const char* file;
    int level;      // of kStages
    bool rulesRead; // false: the level's rules page opens once it is dealt
    Told told;
    const char* says; // what the told text carries besides the file
    void (*open)(TBoardMahjong*);
    void (*afterTold)(TBoardMahjong*); // what the player does then; null: plays on
};

using Fixture = BoardWindowFilesTest;

const WindowCase kBoardWindows[] = {
    {"GameMenu", "ui/gamemenu.xml", kPyramidLevel, true, Told::Box, "Closing the game window keeps your progress",
     [](TBoardMahjong*) { Fixture::ClickMenuButton(); }, nullptr},
    {"RulesPage", "ui/help.xml", kPyramidLevel, false, Told::Box, "", [](TBoardMahjong*) {}, nullptr},
    {"Tip", "ui/tip.xml", kPyramidLevel, true, Told::Silent, "",
     [](TBoardMahjong* board) {
         CurrentUserRecord()->tips[kTipHint] = false;
         board->ShowFirstStageTips();
     },
     nullptr},
    // Checked again at the next move, the refusal is told once.
    {"NoMovesBox", "ui/onepara.xml", kPyramidLevel, true, Told::Box, "shuffle or undo a move",
     [](TBoardMahjong* board) {
         board->ShowNoMoreMovesDialog();
         Fixture::Step(30);
         board->ShowNoMoreMovesDialog();
     },
     nullptr},
    {"DeadEndBox", "ui/deadend.xml", kPyramidLevel, true, Told::Box, "replay or leave the level from the Menu",
     [](TBoardMahjong* board) { board->ShowDeadEndDialog(); }, nullptr},
    // The way on from a dead end the box would have offered: the level again.
    {"DeadEndReplayed", "ui/deadend.xml", kPyramidLevel, true, Told::Box, "replay or leave the level from the Menu",
     [](TBoardMahjong* board) {
         scriptedplay::ClickPair(board, scriptedplay::Solution(board).front());
         board->ShowDeadEndDialog();
     },
     [](TBoardMahjong* board) {
         TGameMenuWindow* menu = Fixture::OpenMenu();
         ASSERT_NE(menu, nullptr) << "the menu does not open";
         Fixture::ClickButton(menu, "gamemenu_replay");
         Layout_t* layout = board->GetActiveLayout();
         EXPECT_TRUE(Fixture::StepUntil([&] {
             return board->mState == BoardStatePlaying && layout->mPresentCount == layout->mTileCount &&
                    Fixture::TopScreen() == TMyWindowManager::Instance()->FindWindowById(TWindowIds::kRoom);
         })) << "the level is not dealt again";
         EXPECT_TRUE(layout->mUndoHistory.empty());
     }},
    {"RuleNotice", "ui/nocrossings.xml", kCrossedLinesLevel, true, Told::Box, "", [](TBoardMahjong*) {}, nullptr},
    {"LevelTitleCard", "ui/levelname.xml", kPyramidLevel, true, Told::Silent, "", [](TBoardMahjong*) {}, nullptr},
    // The game pauses without its card and goes on when the focus is back.
    {"PauseCard", "ui/pause.xml", kPyramidLevel, true, Told::Silent, "",
     [](TBoardMahjong* board) {
         Fixture::Focus(false);
         EXPECT_EQ(TMyWindowManager::Instance()->FindWindowById(TPauseWindow::kWindowId), nullptr);
         const float played = board->mPlayTime;
         Fixture::Step(30);
         EXPECT_EQ(board->mPlayTime, played);
         Fixture::Focus(true);
         Fixture::Step(10);
         EXPECT_GT(board->mPlayTime, played);
     },
     nullptr},
};

void PrintTo(const WindowCase& c, std::ostream* os)
{
    *os << c.file;
}

class BoardWindowFileTest : public BoardWindowFilesTest,
                            public ::testing::WithParamInterface<std::tuple<WindowCase, Damage>> {};

} // namespace

// The file damaged, the window opened the way the game opens it.
TEST_P(BoardWindowFileTest, ADamagedWindowIsRefusedToldWhereItMattersAndTheLevelStaysPlayable)
{
    const auto& [c, damage] = GetParam();
    MirrorWithBrokenFile mirror(c.file, damage);
    if (damage == Damage::NoButtons && !mirror.Made())
        GTEST_SKIP() << c.file << " has no buttons to strip";
    ASSERT_TRUE(mirror.Made());
    UseStages(kStages);
    TBoardMahjong* board = PlayLevel(0, c.level, c.rulesRead);
    ASSERT_NE(board, nullptr) << Log();
    c.open(board);
    EXPECT_NE(Log().find(std::string("window ") + c.file + " could not be shown"), std::string::npos) << Log();

    TMyWindowManager* wm = TMyWindowManager::Instance();
    if (c.told == Told::Box) {
        auto* told = dynamic_cast<TMessageBoxOkWindow*>(wm->FindWindowById(kDamagedFileBoxId));
        ASSERT_NE(told, nullptr) << "the player is not told";
        EXPECT_EQ(ToldBoxes(), 1);
        // The board stands and dims under it as under its own windows.
        EXPECT_EQ(told->GetFlyListener(), board);
        EXPECT_NE(told->Text().find(c.file), std::string::npos) << told->Text();
        EXPECT_NE(told->Text().find(c.says), std::string::npos) << told->Text();
        ASSERT_TRUE(StepUntil([&] { return told->GetState() == TFlyWindow::kStateShown; }));
        if (damage == Damage::Half) {
            Step(60); // the dimming risen
            Shot((std::string("board_told_") + c.name + ".png").c_str());
        }
        ClickButton(told, "ok");
        ASSERT_TRUE(StepUntil([&] { return wm->FindWindowById(kDamagedFileBoxId) == nullptr; }));
    } else {
        EXPECT_EQ(ToldBoxes(), 0);
    }
    if (c.afterTold)
        c.afterTold(board);
    ExpectPlayable(board);
}

INSTANTIATE_TEST_SUITE_P(EachWindow, BoardWindowFileTest,
                         ::testing::Combine(::testing::ValuesIn(kBoardWindows), brokenfile::EveryDamage()),
                         [](const auto& info) { return brokenfile::CaseAndDamageName(info); });

// A dialog of the game menu whose file is cut short leaves the menu up, the
// player is told which file is damaged, and the menu still leads back to the
// level; a quit question that cannot be asked leaves the level at once.
TEST_F(BoardWindowFilesTest, AMalformedDialogOfTheGameMenuLeavesTheMenu)
{
    const struct {
        const char* file;
        const char* button;
    } cases[] = {
        {"ui/options.xml", "gamemenu_options"},
        {"ui/help.xml", "gamemenu_help"},
        {"ui/selectdifficultymode.xml", "gamemenu_changedifficulty"},
        {"ui/quitgame.xml", "gamemenu_quit"},
    };
    UseTestStage();
    TBoardMahjong* board = PlayLevel(0, 1);
    ASSERT_NE(board, nullptr) << Log();
    TMyWindowManager* wm = TMyWindowManager::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const bool quit = std::string(c.button) == "gamemenu_quit";
        MirrorWithBrokenFile mirror(c.file);
        ASSERT_TRUE(mirror.Made());
        ClickMenuButton();
        auto* menu = dynamic_cast<TGameMenuWindow*>(wm->FindWindowById(TWindowIds::kGameMenu));
        ASSERT_NE(menu, nullptr);
        StepUntil([&] { return menu->GetState() == TFlyWindow::kStateShown; });
        ClickButton(menu, c.button);
        Step(30);
        EXPECT_NE(Log().find(std::string("window ") + c.file + " could not be shown"), std::string::npos) << Log();
        if (quit) {
            EXPECT_NE(Log().find("the quit question cannot be asked"), std::string::npos) << Log();
            EXPECT_TRUE(StepUntil([&] { return wm->FindWindowById(TWindowIds::kGameMenu) == nullptr; }));
            break;
        }
        auto* told = dynamic_cast<TMessageBoxOkWindow*>(wm->FindTopPopup());
        ASSERT_NE(told, nullptr) << "no box tells the player";
        EXPECT_EQ(told->mId, kDamagedFileBoxId);
        EXPECT_NE(told->Text().find(c.file), std::string::npos) << told->Text();
        StepUntil([&] { return told->GetState() == TFlyWindow::kStateShown; });
        ClickButton(told, "ok");
        EXPECT_TRUE(StepUntil([&] { return wm->FindTopPopup() == menu; }));
        EXPECT_TRUE(menu->mVisible);
        ClickButton(menu, "gamemenu_continue");
        ExpectPlayable(board);
    }
}
