#pragma once
// One half-tile cell of a tile slot, and one changed tile of an undoable move.
// A slot is four cells in the order (col, row), (col + 1, row), (col, row + 1),
// (col + 1, row + 1); the first is the tile's master record and alone carries
// the sprite, the tile-set entry, the screen point and the flags.
#include <cstdint>

#include "engine/graphics/Tween.h"

class DrawObject;
class TSprite;
struct TTileInfo;

// Tile types: the type of a tile's cells and the "type" of a tile-set entry
// (a layout file stores type + 1). A tile of any other non-zero type t frames
// a run of tiles of type t + 1 (Layout_t::IsFramedRun).
enum : int {
    kTileOrdinary = 0,      // dealt a face; pairs with ordinary tiles
    kTileSwapBonus = 1,     // the bonus tiles start their bonus when clicked
    kTileChangeBonus = 2,
    kTileRemoverBonus = 4,
    kTileGlitter = 5,       // taken off the board when clicked
    kTileTarget = 6,        // pairs with targets; once any, clearing them wins
    kTileTargetRun = 7,     // a run framed by targets
    kTileCellBack = 15,     // the tile-set entry the memory cells show face down
    kTileLockedTarget = 16, // a tool turns it into a target
};

struct LayoutCell {
    LayoutCell() { fade.SetValue(1.0f); }

    uint8_t present = 0;
    int col = 0;
    int row = 0;
    int layer = 0;
    int face = 0; // 1-based entry of the current tile set; 0 = none yet
    int type = kTileOrdinary;
    TSprite* sprite = nullptr;              // owned by the layout, kept while absent
    DrawObject* shuffleEffect = nullptr;    // owned by the layout's shuffle list
    const TTileInfo* tileInfo = nullptr;    // not owned
    float x = 0.0f;                         // the sprite's centre
    float y = 0.0f;
    int index = 0;
    int key = 0;
    uint8_t placed = 0;                     // scratch of BuildDrawLists
    DrawObject* attachment = nullptr;       // owned
    uint8_t visible = 1;
    // Extra cells of game modes.
    int pairCount = 0;
    int pairsTaken = 0;
    int revealed = 0;
    float holdTime = 0.0f;
    float revealTime = 0.0f;
    TTween fade;
};

// Kinds of TUndoRecord.
enum : int {
    kUndoPair = 0,      // removed with a pair, or changed by a bonus
    kUndoRun = 1,       // removed with a framed run
    kUndoGlitter = 3,   // glitter tile taken
    kUndoExtraCell = 4, // an extra cell's value (tile is the cell's index)
};

struct TUndoRecord {
    int tile = 0;
    int face = 0; // before the move
    int kind = 0;
};
