#include "game/layouts/LayoutSolitare13.h"

#include "game/board/TileSet.h"
#include "game/layouts/LayoutLogicPair.h"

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
    if (!byFace) {
        if (a < 0 || a >= kMaxTiles || b < 0 || b >= kMaxTiles)
            return false;
        a = mCells[a][0].face;
        b = mCells[b][0].face;
    }
    const TTileSet* set = GetTileSet();
    const TTileInfo* ea = set ? set->EntryOfFace(a) : nullptr;
    const TTileInfo* eb = set ? set->EntryOfFace(b) : nullptr;
    return ea && eb && ea->group + eb->group == 14 && ea->mast == eb->mast;
}
