#pragma once
// Plays a level of a mode in the real program: the first level is turned into
// a level of the mode on one of its shipped layouts, and each move is clicked
// through SDL events until the level is complete or no move is left.
#include <gtest/gtest.h>

#include <string>

#include "game/board/StageList.h"
#include "game/layouts/LayoutSolver.h"
#include "tests/game/board/BoardTestSupport.h"
#include "tests/game/board/ScriptedPlay.h"

namespace boardtest {

class ModePlayTest : public boardtest::BoardPlayTest {
protected:
    // Makes the first level one of this mode on a shipped layout (of
    // "layouts/<folder>/") and plays it.
    TBoardMahjong* PlayMode(int gameType, const std::string& layout, const std::string& tileSet,
                            const std::string& folder = "modes")
    {
        TStageInfo* stage = TStageList::Instance()->Stage(0);
        if (!stage || stage->levels.empty())
            return nullptr;
        auto* level = dynamic_cast<TLevelInfoMahjong*>(stage->levels[0]);
        if (!level)
            return nullptr;
        level->layoutType = gameType;
        level->fileName = "layouts/" + folder + "/" + layout + ".xml";
        level->tileSet = tileSet;
        CurrentUserRecord()->secondToggle = false;
        return PlayLevel(0, 0);
    }
    // The next move: the solver's first pair when it clears the board as it
    // stands, else any pair the layout offers. False when there is none.
    static bool NextMove(TBoardMahjong* board, Layout_t& layout, TIntPoint& move)
    {
        layout.SetListener(nullptr);
        TLayoutSolver solver(20000);
        const bool solved = solver.Solve(layout) == TSolveResult::Solved && !solver.Solution().empty();
        layout.SetListener(board);
        if (solved) {
            move = solver.Solution().front();
            return true;
        }
        for (const auto& entry : layout.mPairs) {
            const TIntPoint p = entry[0];
            if (p.y >= 0) {
                move = p;
                return true;
            }
            for (int t = 0; t < layout.mTileCount; ++t)
                if (t != p.x && layout.IsPresent(t) && layout.IsPairRemovable(p.x, t)) {
                    move = TIntPoint{p.x, t};
                    return true;
                }
        }
        return false;
    }
    // Clicks moves until the level is complete or the no-moves box is up;
    // the frame after `shotAfter` moves is saved as shot.
    void PlayToTheEnd(TBoardMahjong* board, int shotAfter, const std::string& shot, bool& completed)
    {
        Layout_t* layout = board->GetActiveLayout();
        completed = false;
        for (int moves = 0; moves < 200; ++moves) {
            if (board->LevelWon() || TMyWindowManager::Instance()->FindWindowById(102)) {
                break;
            }
            TIntPoint move{};
            if (!NextMove(board, *layout, move))
                break;
            scriptedplay::ClickTile(*layout, move.x);
            scriptedplay::ClickTile(*layout, move.y);
            ASSERT_FALSE(layout->IsPresent(move.x)) << moves;
            ASSERT_FALSE(layout->IsPresent(move.y)) << moves;
            Step(20);
            if (moves + 1 == shotAfter)
                Shot((shot + "_play.png").c_str());
            StepUntil([&] { return !board->mPairEffectsPending; }, 200);
        }
        Step(60);
        completed = board->LevelWon();
        Shot((shot + "_end.png").c_str());
    }
};

} // namespace boardtest
