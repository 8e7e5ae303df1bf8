/*
 * Implements pairing by logical couples: building a deck of odd faces from the tile set, testing
 * two faces or two tiles against the couple rule, and turning change and remover tiles into
 * ordinary ones at load time. LayoutLogicPair_t plugs these into its deal, match and load hooks,
 * and other modes call the same free functions.
 */
#include "game/layouts/LayoutLogicPair.h"

#include "game/layouts/TileSet.h"

void BuildLogicPairDeck(const TTileSet* set, std::vector<int>& deck)
{
    deck.clear();
    int ordinary = 0;
    for (int i = 0; set && i < set->Count(); ++i)
        if (set->Entry(i)->type == kTileOrdinary)
            ++ordinary;
    // Example: 7 ordinary entries make 3 couples and the deck 1, 3, 5; the odd entry left over is
    // not dealt.
    for (int k = 0; k < ordinary / 2; ++k)
        deck.push_back(2 * k + 1);
}

bool LogicFacesMatch(const TTileSet* set, int a, int b)
{
    const TTileInfo* ea = set ? set->EntryOfFace(a) : nullptr;
    const TTileInfo* eb = set ? set->EntryOfFace(b) : nullptr;
    if (!ea || !eb)
        return false;
    if (ea->type != kTileOrdinary || eb->type != kTileOrdinary)
        return ea->type == kTileTarget && eb->type == kTileTarget;
    // Example: 3 and 4 pair in either order; 4 and 5 do not, because the lower face must be odd.
    return (a % 2 == 1 && b == a + 1) || (b % 2 == 1 && a == b + 1);
}

bool LogicPairMatch(Layout_t& layout, int a, int b, bool byFace)
{
    if (!byFace) {
        // Tile indices are checked against kMaxTiles, not mTileCount.
        if (a < 0 || a >= Layout_t::kMaxTiles || b < 0 || b >= Layout_t::kMaxTiles)
            return false;
        a = layout.Tile(a).face;
        b = layout.Tile(b).face;
    }
    return LogicFacesMatch(layout.GetTileSet(), a, b);
}

void ConvertChangeAndRemoverTiles(Layout_t& layout)
{
    auto makePlain = [&](int s) {
        for (LayoutCell& cell : layout.mCells[s])
            cell.type = kTileOrdinary;
    };
    int converted = 0;
    for (int s = 0; s < layout.mTileCount; ++s) {
        const LayoutCell& c = layout.mCells[s][0];
        if (c.sprite && (c.type == kTileChangeBonus || c.type == kTileRemoverBonus)) {
            makePlain(s);
            ++converted;
        }
    }
    // An even count keeps the ordinary tiles even; an odd count turns one more typed, non-target
    // tile into an ordinary one, when there is such a tile.
    if (converted % 2 == 0)
        return;
    for (int s = 0; s < layout.mTileCount; ++s) {
        const LayoutCell& c = layout.mCells[s][0];
        if (c.sprite && c.type != kTileOrdinary && c.type != kTileTarget) {
            makePlain(s);
            return;
        }
    }
}

void LayoutLogicPair_t::BuildPairDeck(std::vector<int>& deck)
{
    BuildLogicPairDeck(GetTileSet(), deck);
}

void LayoutLogicPair_t::Deal(bool mustHaveMove)
{
    std::vector<int> deck;
    BuildPairDeck(deck);
    DealFaces(deck, mustHaveMove, true);
}

bool LayoutLogicPair_t::CanMatch(int a, int b, bool byFace)
{
    return LogicPairMatch(*this, a, b, byFace);
}

void LayoutLogicPair_t::AfterLoad()
{
    ConvertChangeAndRemoverTiles(*this);
}
