// The real program plays the first classic level end to end: the room window
// is pushed for stage 0, level 0; the level-name card flies in and out; the
// board deals and the tiles appear; the solver's pairs are clicked through
// SDL events; the board ends in its level-over state with the pairs' points,
// sounds and effects. With OM_SHOT_DIR set, frames of the card, of play with
// a selection and a hint glow, and of the end are saved there as PNG.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/RendererInfo.h"
#include "engine/core/UserInfo.h"
#include "engine/ui/WindowManager.h"
#include "game/GameApp.h"
#include "game/GameEntry.h"
#include "game/board/BoardMahjong.h"
#include "game/board/MahjongHintEffect.h"
#include "game/layouts/LayoutSolver.h"
#include "game/layouts/TileSet.h"
#include "game/screens/RoomWindow.h"
#include "tests/game/board/BoardTestSupport.h"
#include "tests/game/board/ScriptedPlay.h"

using boardtest::BoardPlayTest;
using boardtest::Count;

TEST_F(BoardPlayTest, AClassicLevelIsPlayedToItsEnd)
{
    TUserProgress* record = CurrentUserRecord();
    record->stage = 0;
    record->level = 0;
    record->levelScore = 0;
    TMyWindowManager* windows = TMyWindowManager::Instance();
    ReadAllRules();
    // As the map opens a level: through the screen fader.
    auto* room = new TRoomWindow();
    ASSERT_TRUE(windows->PushScreen(room, true, 1));
    ASSERT_TRUE(StepUntil([&] { return room->GetGame() != nullptr; }));
    TBoardMahjong* board = TBoardMahjong::Existing();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(room->GetGame(), board);
    EXPECT_EQ(board->mState, BoardStateAppearing);
    ASSERT_NE(windows->FindWindowById(77), nullptr);
    EXPECT_EQ(windows->GetScreens().back()->mId, 77);
    EXPECT_EQ(board->mPauseCount, 1);

    // The card flies in and stays: the board waits, undealt.
    Step(30);
    Shot("board_card.png");
    EXPECT_EQ(board->GetActiveLayout()->mTileCount, 0);
    ASSERT_TRUE(StepUntil([&] { return windows->FindWindowById(77) == nullptr; }));
    Layout_t* layout = board->GetActiveLayout();
    ASSERT_GT(layout->mTileCount, 0);
    EXPECT_EQ(board->mPauseCount, 0);
    // While the tiles appear, clicks reach no layout.
    ASSERT_EQ(board->mState, BoardStateAppearing);
    scriptedplay::ClickTile(*layout, 0);
    EXPECT_EQ(layout->mSelected, -1);
    ASSERT_TRUE(StepUntil([&] { return board->mState == BoardStatePlaying; }));
    EXPECT_TRUE(record->inProgress);

    // The winning order, played through the same events a player's clicks make.
    // The solver plays on the layout itself: the board does not hear it.
    TLayoutSolver solver;
    layout->SetListener(nullptr);
    ASSERT_EQ(solver.Solve(*layout), TSolveResult::Solved);
    layout->SetListener(board);
    const std::vector<TIntPoint> pairs = solver.Solution();
    ASSERT_FALSE(pairs.empty());
    int expected = 0;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const int group = layout->Tile(pairs[i].y).tileInfo ? layout->Tile(pairs[i].y).tileInfo->group : 0;
        expected += 2 * (group == 1 || group == 2 ? 10 : group == 777 ? 200 : 5);
        scriptedplay::ClickTile(*layout, pairs[i].x);
        if (i == 0) {
            EXPECT_EQ(layout->mSelected, pairs[i].x);
            // A hint glow over the selection for the picture of play.
            const LayoutCell& cell = layout->Tile(pairs[i].x);
            board->mGlowEffects.Add(new MahjongHintEffect(int(cell.x) + 5, int(cell.y) - 5, 1));
            board->mGlowEffects.Add(new MahjongHintEffect(int(cell.x) + 5, int(cell.y) - 5, -1));
            Step(10);
            Shot("board_play.png");
        }
        scriptedplay::ClickTile(*layout, pairs[i].y);
        EXPECT_FALSE(layout->IsPresent(pairs[i].x)) << i;
        EXPECT_FALSE(layout->IsPresent(pairs[i].y)) << i;
        // Past the quick-pair window: each pair scores its own points only.
        Step(180);
    }
    EXPECT_EQ(record->levelScore, expected);
    EXPECT_EQ(Count("removecoll"), int(pairs.size()));
    EXPECT_GE(Count("selectcoll"), int(pairs.size()));

    // The level-complete banner over the emptied board, then the end state.
    ASSERT_TRUE(StepUntil([&] { return board->mOutcomeAnnounced; }));
    Step(40);
    Shot("board_end.png");
    ASSERT_TRUE(StepUntil([&] { return board->mState == BoardStateLevelOver; }));
    EXPECT_TRUE(board->LevelWon());
    EXPECT_EQ(Count("levelcomplete"), 1);
    EXPECT_FALSE(record->inProgress);
    EXPECT_EQ(record->levelScore, expected);
}
