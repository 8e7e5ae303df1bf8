// A window of the board whose ui file is malformed is not shown: the log says
// which window could not be shown, and the level stays playable (no dimming
// left, no window over the board, clicks and keys reach it). The program
// reads its data from a mirror of links in which that one file is cut short.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Logger.h"
#include "engine/graphics/Shadow.h"
#include "engine/ui/MessageBox.h"
#include "game/screens/GameMenu.h"
#include "tests/game/BrokenFileMirror.h"
#include "tests/game/board/BoardTestSupport.h"

namespace {

using brokenfile::MirrorWithBrokenFile;
using brokenfile::ReadFile;

class BoardWindowFilesTest : public boardtest::BoardPlayTest {
public:
    // The menu key in the board's bottom row, clicked as a player would.
    static void ClickMenuButton() { ClickButton(TopScreen(), "menubtn"); }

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
};

// A window of the board, its file, and how the game comes to open it.
struct WindowCase {
    const char* name;
    const char* file;
    bool rulesRead; // false: the level's rules page opens once it is dealt
    void (*open)(TBoardMahjong*);
};

const WindowCase kBoardWindows[] = {
    {"GameMenu", "ui/gamemenu.xml", true, [](TBoardMahjong*) { BoardWindowFilesTest::ClickMenuButton(); }},
    {"RulesPage", "ui/help.xml", false, [](TBoardMahjong*) {}},
    {"Tip", "ui/tip.xml", true,
     [](TBoardMahjong* board) {
         CurrentUserRecord()->tips[kTipHint] = false;
         board->ShowFirstStageTips();
     }},
    {"NoMovesBox", "ui/onepara.xml", true, [](TBoardMahjong* board) { board->ShowNoMoreMovesDialog(); }},
    {"DeadEndBox", "ui/deadend.xml", true, [](TBoardMahjong* board) { board->ShowDeadEndDialog(); }},
    {"LevelTitleCard", "ui/levelname.xml", true, [](TBoardMahjong*) {}},
};

void PrintTo(const WindowCase& c, std::ostream* os)
{
    *os << c.file;
}

class BoardWindowFileTest : public BoardWindowFilesTest, public ::testing::WithParamInterface<WindowCase> {};

} // namespace

// The file cut short, the window opened the way the game opens it.
TEST_P(BoardWindowFileTest, AMalformedWindowIsRefusedAndTheLevelStaysPlayable)
{
    const WindowCase& c = GetParam();
    MirrorWithBrokenFile mirror(c.file);
    ASSERT_TRUE(mirror.Made());
    UseTestStage();
    TBoardMahjong* board = PlayLevel(0, 1, c.rulesRead);
    ASSERT_NE(board, nullptr) << Log();
    c.open(board);
    ExpectPlayable(board);
    EXPECT_NE(Log().find(std::string("window ") + c.file + " could not be shown"), std::string::npos) << Log();
}

INSTANTIATE_TEST_SUITE_P(EachWindow, BoardWindowFileTest, ::testing::ValuesIn(kBoardWindows),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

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
