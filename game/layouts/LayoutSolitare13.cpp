/*
 * Builds a deck of logical pairs and deals it as paired faces; two entries match when their groups
 * add up to 14 in one mast.
 */
#include "game/layouts/LayoutSolitare13.h"

#include "game/layouts/LayoutLogicPair.h"
#include "game/layouts/TileSet.h"

void LayoutSolitare13_t::BuildPairDeck(std::vector<int>& deck)
{
    BuildLogicPairDeck(GetTileSet(), deck);
}

void LayoutSolitare13_t::Deal(bool mustHaveMove)
{
    std::vector<int> deck;
    BuildPairDeck(deck);
    DealFaces(deck, mustHaveMove, true);
}

bool LayoutSolitare13_t::CanMatch(int a, int b, bool byFace)
{
    const TTileInfo* ea = nullptr;
    const TTileInfo* eb = nullptr;
    // A tile out of range, or a face with no set entry, never matches.
    return EntriesOf(a, b, byFace, ea, eb) && ea->group + eb->group == 14 && ea->mast == eb->mast;
}
