#pragma once
// Logical pairs: two tiles pair when their faces are a logical couple of the
// tile set (face f with f + 1, f odd), not when they are equal. The pair rule,
// the deck of odd faces and the load-time conversion of bonus tiles are shared
// with the other modes that pair this way.
#include <vector>

#include "game/layouts/Layout.h"

class TTileSet;

// Faces 1, 3, 5, ...: one per logical couple of the set's ordinary entries.
void BuildLogicPairDeck(const TTileSet* set, std::vector<int>& deck);
// Ordinary faces pair as f and f + 1 with f odd; typed faces pair only when
// both are targets (type 6).
bool LogicFacesMatch(const TTileSet* set, int a, int b);
// The rule on two tiles of the layout, or on two faces when byFace is set.
bool LogicPairMatch(Layout_t& layout, int a, int b, bool byFace);
// Change and remover tiles become ordinary tiles, keeping the count of
// ordinary tiles even; these modes never start those bonuses.
void ConvertChangeAndRemoverTiles(Layout_t& layout);

class LayoutLogicPair_t : public Layout_t {
public:
    ~LayoutLogicPair_t() override = default;
    void Deal(bool mustHaveMove) override;
    bool CanMatch(int a, int b, bool byFace) override;
    void AfterLoad() override;

private:
    void BuildPairDeck(std::vector<int>& deck);
};
