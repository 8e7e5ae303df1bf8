/*
 * Puts the game's singletons back to their start-up state in a fixed order: a live application is
 * shut down first, then the board, tables and layout data go, and the engine's state is reset
 * last.
 */
#include "game/GameState.h"

#include "engine/objects/EngineState.h"
#include "game/GameApp.h"
#include "game/board/BoardMahjong.h"
#include "game/board/DifficultyTable.h"
#include "game/board/RewardConnector.h"
#include "game/board/Rewards.h"
#include "game/board/ScoresHolder.h"
#include "game/board/StageList.h"
#include "game/layouts/Layout.h"
#include "game/layouts/TileSet.h"

void ResetGameState()
{
    // A program left running ends as it would at quit.
    if (TGameApp::Instance() || TGameApp::Window())
        TGameApp::Shutdown();
    // These are repeated after Shutdown so that state loaded without a running application is
    // released too.
    ClearRewards();
    TBoardMahjong::Destroy();
    TBoardMahjong::SetSoundObserver(nullptr);
    TScoresHolder::Clear(true);
    TDifficultyTable::Destroy();
    TTileSetList::Destroy();
    TStageList::Destroy();
    *TRewardConnector::Instance() = TRewardConnector();
    Layout_t::FreeLayoutTables();
    ResetEngineState();
}
