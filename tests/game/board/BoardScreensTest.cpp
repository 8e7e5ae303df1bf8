// The board reaches the screens only through TBoardScreens: a recording
// stand-in in place of the screens sees every request the board makes, with
// what the screens need to answer it, and the board makes no window itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screens/ScreensForBoard.h"
#include "tests/game/board/BoardTestSupport.h"

using boardtest::BoardPlayTest;

namespace {

class TRecordingScreens : public TBoardScreens {
public:
    bool ShowLevelName(TFlyWindowListener* listener, int stage, int level, const std::string& gameTypeKey) override
    {
        Record("levelname " + std::to_string(stage) + " " + std::to_string(level) + " " + gameTypeKey, listener);
        return true;
    }
    bool OpenGameMenu(TFlyWindowListener* listener) override
    {
        Record("gamemenu", listener);
        return true;
    }
    bool ShowHelpPage(TFlyWindowListener* listener, int page) override
    {
        Record("help " + std::to_string(page), listener);
        return true;
    }
    bool IsHelpPageSeen(int) override { return false; }
    void MarkHelpPageSeen(int page) override { Record("seen " + std::to_string(page), nullptr); }
    TFlyWindow* ShowLevelComplete(const TLevelSummary&, TFlyWindowListener* listener, const TRewardConnector&, int,
                                  bool nextDisabled, bool) override
    {
        Record(nextDisabled ? "complete, next disabled" : "complete", listener);
        return nullptr;
    }
    void ShowMainMenu(bool closeTip) override { Record(closeTip ? "mainmenu, tip closed" : "mainmenu", nullptr); }
    void ShowMap() override { Record("map", nullptr); }
    bool ShowTipOnce(int32_t tip, int, int, bool, bool) override
    {
        Record("tip " + std::to_string(tip), nullptr);
        return true;
    }
    void CloseTipAndMarkSeen(bool) override {}

    void Record(const std::string& call, TFlyWindowListener* listener)
    {
        calls.push_back(call);
        if (listener)
            listeners.push_back(listener);
    }
    std::vector<std::string> calls;
    std::vector<TFlyWindowListener*> listeners;
};

class BoardScreensTest : public BoardPlayTest {
protected:
    void SetUp() override
    {
        BoardPlayTest::SetUp();
        TBoardScreens::Set(&mScreens);
    }
    void TearDown() override
    {
        TScreensForBoard::Install();
        BoardPlayTest::TearDown();
    }
    TRecordingScreens mScreens;
};

} // namespace

TEST_F(BoardScreensTest, TheBoardAsksTheScreensForEveryWindowAndScreenChange)
{
    UseTestStage();
    TBoardMahjong* board = TBoardMahjong::Instance();
    board->StartLevel(0, 1);
    // Numbers count from 1 on the title card; the board pushed nothing itself.
    EXPECT_EQ(mScreens.calls, std::vector<std::string>{"levelname 1 2 GameUsual"});
    EXPECT_EQ(TMyWindowManager::Instance()->FindWindowById(TWindowIds::kLevelName), nullptr);

    // The card's close deals the level; once it has appeared the classic
    // rules' page is asked for.
    board->OnFlyWindowClosed(nullptr, TWindowIds::kLevelName, 0);
    ASSERT_TRUE(StepUntil([&] {
        board->Update(1.0f / 60.0f);
        return board->mState == BoardStatePlaying;
    }));
    board->OpenGameMenu();
    board->OnGameMenuClosed(TGameMenuResult::kQuit);
    board->OnLevelCompleteClosed(TLevelCompleteResult::kMainMenu);
    board->GoToMap();
    const std::vector<std::string> expected = {"levelname 1 2 GameUsual", "seen 1", "help 1", "gamemenu", "mainmenu",
                                               "mainmenu, tip closed", "map"};
    EXPECT_EQ(mScreens.calls, expected);
    for (TFlyWindowListener* listener : mScreens.listeners)
        EXPECT_EQ(listener, board);
}
