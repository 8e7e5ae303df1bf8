#pragma once
// One logical pair per layer: play runs from the top layer down, only the
// current layer's tiles can be taken, each layer holds exactly one logical
// pair, and removing it clears the whole layer in one undoable move.
#include <vector>

#include "game/layouts/Layout.h"

class LayoutOneCollLogic_t : public Layout_t {
public:
    ~LayoutOneCollLogic_t() override = default;
    bool OnMouseMove(TMouseEvent& event, bool& handled) override;
    void Undo() override;
    void Deal(bool mustHaveMove) override;
    bool CanMatch(int a, int b, bool byFace) override;
    void RebuildPairList() override;
    bool IsPairRemovable(int a, int b) override;
    bool IsLevelComplete() override { return mCurrentLayer == -1; }
    void BuildDeck(std::vector<int>& deck) override;
    void RemoveSelectedPair() override;
    bool IsTileFree(int tile) override { return !IsTileHidden(tile); }
    bool IsTileBlocked(const LayoutCell& record, int tile) override;
    void AfterLoad() override;
    // A pair takes its whole layer with it, and any deal gives every layer a
    // pair: only a layer left with fewer than two tiles is a dead end.
    bool ShapeCannotClear() override;

    // The layer in play; -1 once every layer is cleared.
    int mCurrentLayer = -1;
};
