#pragma once
// Scripted play through the real program: a tile is clicked the way a player
// clicks it, by SDL events into the event queue (a move onto the tile, then a
// left press and release on it), and one tick carries them through the
// dispatcher, the window manager and the room window to the board.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "SdlEvents.h"
#include "engine/core/Display.h"
#include "game/GameEntry.h"
#include "game/board/BoardMahjong.h"
#include "game/layouts/Layout.h"
#include "game/layouts/LayoutSolver.h"

namespace scriptedplay {

// A design-area point as window pixels under the current display values.
inline void ToWindow(float x, float y, int& wx, int& wy)
{
    const TDisplayValues& d = Display();
    wx = int((x + float(d.offsetX)) * d.scaleX + 0.5f);
    wy = int((y + float(d.offsetY)) * d.scaleY + 0.5f);
}

inline void MoveAndRelease(float x, float y, Uint8 button = SDL_BUTTON_LEFT)
{
    int wx = 0, wy = 0;
    ToWindow(x, y, wx, wy);
    sdltest::Push(sdltest::Motion(0, wx, wy));
    sdltest::Push(sdltest::Button(SDL_MOUSEBUTTONDOWN, button, wx, wy));
    sdltest::Push(sdltest::Button(SDL_MOUSEBUTTONUP, button, wx, wy));
    ASSERT_TRUE(GameRunTicks(1));
}

// Clicks the centre of a tile's picture.
inline void ClickTile(Layout_t& layout, int tile)
{
    const LayoutCell& cell = layout.Tile(tile);
    MoveAndRelease(cell.x, cell.y);
}

// The winning order of the board's dealt layout, found without the board hearing.
inline std::vector<TIntPoint> Solution(TBoardMahjong* board)
{
    Layout_t* layout = board->GetActiveLayout();
    TLayoutSolver solver;
    layout->SetListener(nullptr);
    const bool solved = solver.Solve(*layout) == TSolveResult::Solved;
    layout->SetListener(board);
    return solved ? solver.Solution() : std::vector<TIntPoint>();
}

inline void ClickPair(TBoardMahjong* board, const TIntPoint& pair)
{
    ClickTile(*board->GetActiveLayout(), pair.x);
    ClickTile(*board->GetActiveLayout(), pair.y);
}

} // namespace scriptedplay
