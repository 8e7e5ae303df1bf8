#pragma once
// Find the number: every tile shows a number (its entry's mast), a cell below
// the board shows a target, and two free tiles pair when their numbers add up
// to it; a new target follows every pair. The deal gives the two tiles of a
// pair numbers that add up to 10. The tile set's entries of types 1 to 19
// are the pictures of the targets.
#include <vector>

#include "game/layouts/Layout.h"

class LayoutFindNumber_t : public Layout_t {
public:
    LayoutFindNumber_t();
    ~LayoutFindNumber_t() override = default;
    void AnimateExtraCells() override { DrawExtraCells(); }
    void UpdateExtraCells(float dt) override { UpdateExtraCellFades(dt); }
    void Deal(bool mustHaveMove) override;
    void InitExtraCells() override;
    // Equal numbers: the matches of a selection and the bonus tiles.
    bool CanMatch(int a, int b, bool byFace) override;
    void RebuildPairList() override;
    bool IsPairRemovable(int a, int b) override;
    void AfterPairRemoved(int second, int first) override;
    void BuildDeck(std::vector<int>& deck) override;
    void RebuildBasePairList() { Layout_t::RebuildPairList(); }

    // Two tiles pair under the target (any two plain tiles without one).
    bool PairSumsToTarget(int a, int b);
    bool PairSumsTo(int a, int b, int number);
    // A number two free tiles can make, 1 to 10 first, then 10 to 19; -1 for none.
    int ChooseTarget();
    bool SetNextTarget();
    void ShowCellNumber(int cell, int number);
    int Target() const { return mExtraCells.empty() ? -1 : mExtraCells[0].face; }

protected:
    void RestoreExtraCell(int cell, int value) override;
};
