// The game menu opened at any moment of a level's start, in the real program
// on the stepped clock, clicked through SDL events: while it is up the
// level's clock and play time stand and the board is dimmed; once it has
// gone the level plays on with nothing of the previous level left on the
// screen. The level starts again from the game menu's Replay Level, or from
// the result window's Play again and Next level.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/graphics/Shadow.h"
#include "engine/ui/WindowManager.h"
#include "game/screens/GameMenu.h"
#include "game/screens/LevelComplete.h"
#include "game/screens/LevelNameWindow.h"
#include "game/screens/OptionsWindow.h"
#include "tests/FirstScreen.h"
#include "tests/game/board/BoardTestSupport.h"

namespace {

enum class Start { ReplayLevel, PlayAgain, NextLevel };
enum class Moment { OldWindowLeaving, LevelCard, TilesAppearing, Playable };

struct MenuCase {
    Start start;
    Moment moment;
};

const char* Name(Start start)
{
    static const char* const kNames[] = {"ReplayLevel", "PlayAgain", "NextLevel"};
    return kNames[int(start)];
}

const char* Name(Moment moment)
{
    static const char* const kNames[] = {"OldWindowLeaving", "LevelCard", "TilesAppearing", "Playable"};
    return kNames[int(moment)];
}

void PrintTo(const MenuCase& c, std::ostream* out)
{
    *out << Name(c.start) << "/" << Name(c.moment);
}

TMyWindowManager* Wm()
{
    return TMyWindowManager::Instance();
}

TFlyWindow* FlyWindow(int32_t id)
{
    return dynamic_cast<TFlyWindow*>(Wm()->FindWindowById(id));
}

// A game menu on the screen other than old (which may still be leaving).
TFlyWindow* NewMenu(const TWindowWatch& old)
{
    for (TMyWindow* popup : Wm()->GetPopups()) {
        if (popup->mId == TWindowIds::kGameMenu && popup != old.Get())
            return dynamic_cast<TFlyWindow*>(popup);
    }
    return nullptr;
}

class LevelStartTest : public boardtest::OnePlayerTest {
protected:
    void SetUp() override
    {
        OnePlayerTest::SetUp();
        mRules->useTimer = true;
    }

    static void Click(const TMyWindow* control)
    {
        ASSERT_NE(control, nullptr);
        int x = 0, y = 0;
        control->GetAbsolutePos(x, y);
        scriptedplay::MoveAndRelease(float(x + control->GetW() / 2), float(y + control->GetH() / 2));
    }

    // Opens the game menu and waits until it takes clicks.
    static TFlyWindow* OpenMenu(TBoardMahjong* board)
    {
        Click(board->mMenuButton);
        TFlyWindow* menu = FlyWindow(TWindowIds::kGameMenu);
        if (menu)
            StepUntil([&] { return menu->GetState() == TFlyWindow::kStateShown; });
        return menu;
    }

    // The level cleared pair by pair, and its result window up.
    static TLevelCompleteWindow* Win(TBoardMahjong* board)
    {
        for (const TIntPoint& pair : scriptedplay::Solution(board)) {
            scriptedplay::ClickPair(board, pair);
            Step(2);
        }
        return WaitForResultWindow(board);
    }

    // The level plays on: no window of the old level, nothing dimmed, and
    // its clock counts down from its full time.
    static void ExpectPlaysOnAlone(TBoardMahjong* board)
    {
        ASSERT_TRUE(StepUntil([&] { return board->mState == BoardStatePlaying && board->mPauseCount == 0; }));
        EXPECT_FALSE(board->mMenuButton->mDisabled);
        for (int32_t id : {TWindowIds::kGameMenu, TWindowIds::kLevelComplete, TWindowIds::kLevelName})
            EXPECT_EQ(Wm()->FindWindowById(id), nullptr) << id;
        EXPECT_EQ(Wm()->FindTopPopup(), nullptr);
        const float limit = board->GetLevelTimeLimit(*TUserInfo::Instance()->MahjongSettings());
        EXPECT_LE(board->mLevelTimer.mSeconds, limit);
        EXPECT_GT(board->mLevelTimer.mSeconds, limit - 1.0f);
        Step(60);
        EXPECT_LT(board->mLevelTimer.mSeconds, limit - 0.9f);
        Step(60);
        EXPECT_FALSE(board->mShadow && board->mShadow->mCurrentAlpha > 0.0f);
        EXPECT_EQ(boardtest::Count("timeup"), 0);
    }
};

class MenuAtLevelStartTest : public LevelStartTest, public ::testing::WithParamInterface<MenuCase> {};

} // namespace

TEST_P(MenuAtLevelStartTest, TheClockStandsWhileTheMenuIsUpAndNothingOfTheOldLevelStays)
{
    const MenuCase& c = GetParam();
    TBoardMahjong* board = PlayLevel(0, 0);
    ASSERT_NE(board, nullptr);

    // The old window that starts the level again, left by its button.
    TFlyWindow* old = nullptr;
    if (c.start == Start::ReplayLevel) {
        old = OpenMenu(board);
        ASSERT_NE(old, nullptr);
        Click(old->FindChild("gamemenu_replay"));
    } else {
        old = Win(board);
        ASSERT_NE(old, nullptr);
        Click(old->FindChild(c.start == Start::PlayAgain ? "repeat" : "nextlevel"));
    }
    const int level = c.start == Start::NextLevel ? 1 : 0;
    // Deleted once gone: a new window may then take its address.
    const TWindowWatch leaving(old);

    switch (c.moment) {
    case Moment::OldWindowLeaving:
        ASSERT_EQ(old->GetState(), TFlyWindow::kStateFlyingOut);
        Step(5);
        ASSERT_NE(Wm()->FindWindowById(old->mId), nullptr);
        // The leaving window takes the click: the Menu says so.
        EXPECT_TRUE(board->mMenuButton->mDisabled);
        break;
    case Moment::LevelCard:
        ASSERT_TRUE(StepUntil([] {
            TFlyWindow* card = FlyWindow(TLevelNameWindow::kWindowId);
            return card && card->GetState() == TFlyWindow::kStateShown;
        }));
        break;
    case Moment::TilesAppearing:
        ASSERT_TRUE(StepUntil([&] { return board->mAppearEffect != nullptr; }));
        Step(5);
        ASSERT_EQ(board->mState, BoardStateAppearing);
        break;
    case Moment::Playable:
        ASSERT_TRUE(StepUntil([&] { return !leaving.Get() && board->mState == BoardStatePlaying; }));
        break;
    }

    // Menu, at once. Over a window still leaving it may not be taken; taken,
    // the level waits under it.
    Click(board->mMenuButton);
    Step(1);
    if (TFlyWindow* menu = NewMenu(leaving)) {
        const int32_t state = board->mState;
        const float seconds = board->mLevelTimer.mSeconds;
        const float played = board->mPlayTime;
        for (int second = 0; second < 20; ++second) {
            Step(60);
            SCOPED_TRACE(second);
            ASSERT_EQ(NewMenu(leaving), menu);
            EXPECT_EQ(board->mState, state);
            EXPECT_FLOAT_EQ(board->mLevelTimer.mSeconds, seconds);
            EXPECT_FLOAT_EQ(board->mPlayTime, played);
            EXPECT_TRUE(board->mShadow && board->mShadow->mCurrentAlpha > 0.3f) << "the board is not dimmed";
            EXPECT_EQ(Wm()->FindWindowById(TLevelCompleteWindow::kWindowId), nullptr);
        }
        EXPECT_EQ(boardtest::Count("timeup"), 0);
        ASSERT_EQ(menu->GetState(), TFlyWindow::kStateShown);
        Click(menu->FindChild("gamemenu_continue"));
    } else {
        EXPECT_NE(c.moment, Moment::Playable) << "the menu did not open on a playable level";
    }

    ASSERT_TRUE(StepUntil([&] { return board->mState == BoardStatePlaying && !leaving.Get(); }));
    EXPECT_EQ(board->mLevelIndex, level);
    ExpectPlaysOnAlone(board);
}

// However a level comes to start again, the previous level's windows go with
// it: the game menu with its open dialog, and a box.
TEST_F(LevelStartTest, ANewStartTakesAwayEveryWindowOfThePreviousLevel)
{
    TBoardMahjong* board = PlayLevel(0, 0);
    ASSERT_NE(board, nullptr);
    TFlyWindow* menu = OpenMenu(board);
    ASSERT_NE(menu, nullptr);
    Click(menu->FindChild("gamemenu_options"));
    Step(30);
    ASSERT_NE(Wm()->FindWindowById(TOptionsWindow::kWindowId), nullptr);
    board->ShowDeadEndDialog();
    ASSERT_NE(Wm()->FindWindowById(TWindowIds::kDeadEnd), nullptr);

    board->StartLevel(-1, -1);
    for (int32_t id : {TWindowIds::kGameMenu, TOptionsWindow::kWindowId, TWindowIds::kDeadEnd})
        EXPECT_EQ(Wm()->FindWindowById(id), nullptr) << id;
    // The new level's card alone holds the board.
    EXPECT_EQ(board->mPauseCount, 1);
    ExpectPlaysOnAlone(board);
}

namespace {

std::vector<MenuCase> EveryCase()
{
    std::vector<MenuCase> cases;
    for (Start start : {Start::ReplayLevel, Start::PlayAgain, Start::NextLevel})
        for (Moment moment : {Moment::OldWindowLeaving, Moment::LevelCard, Moment::TilesAppearing, Moment::Playable})
            cases.push_back({start, moment});
    return cases;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(LevelStart, MenuAtLevelStartTest, ::testing::ValuesIn(EveryCase()),
                         [](const ::testing::TestParamInfo<MenuCase>& info) {
                             return std::string(Name(info.param.start)) + "_" + Name(info.param.moment);
                         });
