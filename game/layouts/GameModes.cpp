/*
 * Holds a fixed table of the game modes. Each row names its code, text key, layout factory, help
 * page and marker image, plus optional timing and star rules. Lookups search the table by code;
 * GameModeOf falls back to the first row, classic, for an unknown code. GameModeIndex turns a row
 * reference back into its table position.
 */
#include "game/layouts/GameModes.h"

#include "game/layouts/Layout.h"
#include "game/layouts/LayoutBalanceRedBlue.h"
#include "game/layouts/LayoutBottomPairsMemory.h"
#include "game/layouts/LayoutBottomRemoveBuyOne.h"
#include "game/layouts/LayoutCrossedLines.h"
#include "game/layouts/LayoutFindNumber.h"
#include "game/layouts/LayoutGreatWallDomino.h"
#include "game/layouts/LayoutLogicPair.h"
#include "game/layouts/LayoutOneCollLogic.h"
#include "game/layouts/LayoutSolitare13.h"
#include "game/layouts/LayoutSolitare3.h"
#include "game/layouts/LayoutTimed.h"

namespace {

// One instantiation per layout class gives each row a factory that returns a new layout of that
// class as the base type.
template <class T>
std::unique_ptr<Layout_t> Make()
{
    return std::make_unique<T>();
}

// Short names for the two star rules used in the rows; a row without .stars keeps TGameModeRow's
// default.
constexpr TStarRule kPairs = TStarRule::kByPairs;
constexpr TStarRule kLayers = TStarRule::kByLayers;

// In the order the board embeds the layouts; a field left out keeps the
// default of TGameModeRow.
const TGameModeRow kRows[] = {
    {.code = kModeClassic, .name = "GameUsual", .makeLayout = Make<Layout_t>, .helpPage = 1, .markerImage = 1,
     .stars = kPairs},
    {.code = kModeLogicalPair, .name = "GameLogicalPair", .makeLayout = Make<LayoutLogicPair_t>, .helpPage = 9,
     .markerImage = 2},
    {.code = kModeSolitare, .name = "GameSolitare", .makeLayout = Make<LayoutSolitare3_t>, .helpPage = 10,
     .markerImage = 3},
    {.code = kModeFindNumber, .name = "GameFindNumber", .makeLayout = Make<LayoutFindNumber_t>, .helpPage = 11,
     .markerImage = 4},
    {.code = kModeAllByPicture, .name = "GameAllByPicture", .makeLayout = Make<LayoutBottomRemoveBuyOne_t>,
     .helpPage = 13, .markerImage = 6},
    {.code = kModeOneMinute, .name = "GameOneMinute", .makeLayout = Make<LayoutOneMinute_t>, .helpPage = 12,
     .markerImage = 7, .losesOnLayoutTime = true, .minuteBar = true, .scoreFloor = false},
    {.code = kModeCrossedLines, .name = "GameCrossedLines", .makeLayout = Make<LayoutCrossedLines_t>, .helpPage = 14,
     .markerImage = 5},
    {.code = kModeBottomMemory, .name = "GameBottomMemory", .makeLayout = Make<LayoutBottomPairsMemory_t>,
     .helpPage = 7, .markerImage = 2, .layoutTime = 2, .stars = kPairs},
    {.code = kModeGreatWallDomino, .name = "GameGreatWallDomino", .makeLayout = Make<LayoutGreatWallDomino_t>,
     .helpPage = 2, .markerImage = 3, .layoutTime = 3, .stars = kPairs},
    {.code = kModeLogicOnePair, .name = "GameLogicOnePair", .makeLayout = Make<LayoutOneCollLogic_t>, .helpPage = 4,
     .markerImage = 4, .layoutTime = 4, .timeByLayers = true, .stars = kLayers},
    {.code = kMode10SecShuffle, .name = "Game10SecShuffle", .makeLayout = Make<Layout10SecShuffle_t>, .helpPage = 6,
     .markerImage = 5, .layoutTime = 5, .stars = kPairs},
    {.code = kModeSolitare13, .name = "GameSolitare13", .makeLayout = Make<LayoutSolitare13_t>, .helpPage = 3,
     .markerImage = 6, .layoutTime = 6, .stars = kPairs},
    {.code = kModeBalanceRedBlue, .name = "GameBalanceRedBlue", .makeLayout = Make<LayoutBalanceRedBlue_t>,
     .helpPage = 5, .markerImage = 7, .layoutTime = 7, .stars = kPairs, .losesOnLayoutTime = true},
};

// Adding or removing a row without updating kGameModeCount fails the build, which keeps
// GameModeCount and the table in step.
static_assert(std::size(kRows) == kGameModeCount);

} // namespace

const TGameModeRow* GameModeRows()
{
    return kRows;
}

int GameModeCount()
{
    return kGameModeCount;
}

const TGameModeRow* FindGameMode(int32_t code)
{
    for (const TGameModeRow& row : kRows) {
        // The search is linear over the 13 rows, and the first row with the code wins.
        if (row.code == code)
            return &row;
    }
    return nullptr;
}

const TGameModeRow& GameModeOf(int32_t code)
{
    const TGameModeRow* row = FindGameMode(code);
    // The fallback spares callers a null check; an unknown code plays as the classic row.
    return row ? *row : kRows[0];
}

int GameModeIndex(const TGameModeRow& row)
{
    // row must be an element of kRows itself, such as one returned by GameModeRows, FindGameMode
    // or GameModeOf, and not a copy.
    return int(&row - kRows);
}
