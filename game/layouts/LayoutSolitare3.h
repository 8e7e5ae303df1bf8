#pragma once
// Solitaire: the tile set shows playing cards, 13 per suit in four blocks
// (ranks ascending, the suits' masts the bits 1, 2, 4 and 8). Four cells
// below the board, the foundations, start with the kings; two identical free
// cards pair when their rank is one below the card on their suit's
// foundation (a king counts as one below an ace), and the card then lies on
// that foundation. The deal hands out descending runs per suit along the
// backward game.
#include "game/layouts/Layout.h"

class LayoutSolitare3_t : public Layout_t {
public:
    static constexpr int kFoundations = 4;
    static constexpr int kCardsPerSuit = 13;
    static constexpr int kCards = kFoundations * kCardsPerSuit;

    LayoutSolitare3_t();
    ~LayoutSolitare3_t() override = default;
    void AnimateExtraCells() override { DrawExtraCells(); }
    void UpdateExtraCells(float dt) override { UpdateExtraCellFades(dt); }
    void Deal(bool mustHaveMove) override;
    void InitExtraCells() override;
    // Identical cards: the matches of a selection and the bonus tiles.
    bool CanMatch(int a, int b, bool byFace) override;
    void RebuildPairList() override;
    bool IsPairRemovable(int a, int b) override;
    void AfterPairRemoved(int second, int first) override;
    // Every level starts from the kings, however the last one was left.
    void AfterLoad() override { InitExtraCells(); }
    void RebuildBasePairList() { Layout_t::RebuildPairList(); }

    bool PairFitsFoundation(int a, int b);
    // The card one rank below face in a suit sharing a bit with suitBits
    // (start is that card's face minus one; an ace gives the king).
    int NextLowerCard(int start, int suitBits);
    // Shows the card on a foundation, fading in.
    void SetFoundation(int foundation, int face);
};
