#pragma once
// The game modes in one table: the code a level's "laytype" names, and one
// row per mode with everything that differs between modes as data. Every
// use of a mode reads its row; a code without a row plays as the classic
// game. The tile sets a mode may use are listed per code in "stages.xml".
#include <cstdint>
#include <memory>

class Layout_t;

// Game-type codes.
enum : int32_t {
    kModeClassic = 0,
    kModeLogicalPair = 4,
    kModeSolitare = 19,
    kModeFindNumber = 20,
    kModeOneMinute = 21,
    kModeAllByPicture = 22,
    kModeCrossedLines = 23,
    kModeBottomMemory = 24,
    kModeGreatWallDomino = 25,
    kModeLogicOnePair = 26,
    kMode10SecShuffle = 27,
    kModeSolitare13 = 28,
    kModeBalanceRedBlue = 29,
};

// The help page of the bonus tiles, shown in place of a mode's page when the
// layout holds bonus tiles.
constexpr int32_t kHelpPageBonusTiles = 8;

// How a won level is rated.
enum class TStarRule {
    kNone,     // no stars
    kByPairs,  // the time against the seconds per pair of its tiles
    kByLayers, // the time against the seconds per layer
};

struct TGameModeRow {
    int32_t code = kModeClassic;
    const char* name = nullptr; // the localised-term key of the mode's title
    std::unique_ptr<Layout_t> (*makeLayout)() = nullptr;
    int32_t helpPage = 1;    // page number of "help.txt"
    int32_t markerImage = 1; // number of the map's level marker picture
    // Number (from 1) of the difficulty's seconds per pair, "layouttime%d";
    // 1 is the slot every mode without its own shares.
    int32_t layoutTime = 1;
    // The time limit counts layers rather than pairs.
    bool timeByLayers = false;
    TStarRule stars = TStarRule::kNone;
    // The layout's own clock can lose the level.
    bool losesOnLayoutTime = false;
    // The one-minute bar shows over the board.
    bool minuteBar = false;
    // A won level scores at least the minimum.
    bool scoreFloor = true;
};

constexpr int kGameModeCount = 13;

// Every mode, the classic game first; a row's index is its layout's index
// in the board.
const TGameModeRow* GameModeRows();
int GameModeCount();
// The row of a code; null for a code without one.
const TGameModeRow* FindGameMode(int32_t code);
// The row of a code, the classic game's for a code without one.
const TGameModeRow& GameModeOf(int32_t code);
// The row's index in GameModeRows.
int GameModeIndex(const TGameModeRow& row);
