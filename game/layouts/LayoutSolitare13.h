#pragma once
// Solitaire 13: tile-set entries are cards, the group a rank and the mast a
// suit; two cards pair when their ranks add up to 14 within one suit (two 7s
// of a suit pair). The set lists complementary cards as faces f and f + 1,
// which the paired-faces deal relies on.
#include <vector>

#include "game/layouts/Layout.h"

class LayoutSolitare13_t : public Layout_t {
public:
    ~LayoutSolitare13_t() override = default;
    void Deal(bool mustHaveMove) override;
    bool CanMatch(int a, int b, bool byFace) override;

private:
    void BuildPairDeck(std::vector<int>& deck);
};
