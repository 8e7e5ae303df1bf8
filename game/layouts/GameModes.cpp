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

template <class T>
std::unique_ptr<Layout_t> Make()
{
    return std::make_unique<T>();
}

constexpr TStarRule kNoStars = TStarRule::kNone;
constexpr TStarRule kPairs = TStarRule::kByPairs;
constexpr TStarRule kLayers = TStarRule::kByLayers;

// In the order the board embeds the layouts.
// code, name, layout, help page, marker, layout time, time by layers, stars,
// loses on layout time, minute bar, score floor
const TGameModeRow kRows[] = {
    {kModeClassic, "GameUsual", Make<Layout_t>, 1, 1, 1, false, kPairs, false, false, true},
    {kModeLogicalPair, "GameLogicalPair", Make<LayoutLogicPair_t>, 9, 2, 1, false, kNoStars, false, false, true},
    {kModeSolitare, "GameSolitare", Make<LayoutSolitare3_t>, 10, 3, 1, false, kNoStars, false, false, true},
    {kModeFindNumber, "GameFindNumber", Make<LayoutFindNumber_t>, 11, 4, 1, false, kNoStars, false, false, true},
    {kModeAllByPicture, "GameAllByPicture", Make<LayoutBottomRemoveBuyOne_t>, 13, 6, 1, false, kNoStars, false,
     false, true},
    {kModeOneMinute, "GameOneMinute", Make<LayoutOneMinute_t>, 12, 7, 1, false, kNoStars, true, true, false},
    {kModeCrossedLines, "GameCrossedLines", Make<LayoutCrossedLines_t>, 14, 5, 1, false, kNoStars, false, false,
     true},
    {kModeBottomMemory, "GameBottomMemory", Make<LayoutBottomPairsMemory_t>, 7, 2, 2, false, kPairs, false, false,
     true},
    {kModeGreatWallDomino, "GameGreatWallDomino", Make<LayoutGreatWallDomino_t>, 2, 3, 3, false, kPairs, false,
     false, true},
    {kModeLogicOnePair, "GameLogicOnePair", Make<LayoutOneCollLogic_t>, 4, 4, 4, true, kLayers, false, false, true},
    {kMode10SecShuffle, "Game10SecShuffle", Make<Layout10SecShuffle_t>, 6, 5, 5, false, kPairs, false, false, true},
    {kModeSolitare13, "GameSolitare13", Make<LayoutSolitare13_t>, 3, 6, 6, false, kPairs, false, false, true},
    {kModeBalanceRedBlue, "GameBalanceRedBlue", Make<LayoutBalanceRedBlue_t>, 5, 7, 7, false, kPairs, true, false,
     true},
};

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
        if (row.code == code)
            return &row;
    }
    return nullptr;
}

const TGameModeRow& GameModeOf(int32_t code)
{
    const TGameModeRow* row = FindGameMode(code);
    return row ? *row : kRows[0];
}

int GameModeIndex(const TGameModeRow& row)
{
    return int(&row - kRows);
}
