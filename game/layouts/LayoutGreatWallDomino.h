#pragma once
// Great-wall domino: the layout marks the two halves of each domino with key 1
// and key 2; the deal gives every pair one key-1 and one key-2 tile showing a
// logical couple of faces, tiles pair by the logic-pair rule, and tiles with
// key 0 cannot be picked. A move takes two free tiles; the shape check of a
// dead end lets a keyless tile leave too, so it may miss a dead end but never
// claims a false one.
#include <vector>

#include "game/layouts/Layout.h"

class LayoutGreatWall_t : public Layout_t {
public:
    ~LayoutGreatWall_t() override = default;
};

class LayoutGreatWallDomino_t : public LayoutGreatWall_t {
public:
    ~LayoutGreatWallDomino_t() override = default;
    bool OnMouseMove(TMouseEvent& event, bool& handled) override;
    void Deal(bool mustHaveMove) override;
    bool CanMatch(int a, int b, bool byFace) override;
    void BuildDeck(std::vector<int>& deck) override;
    bool IsTileBlocked(const LayoutCell& record, int tile) override;
    void AfterLoad() override;

private:
    bool CollectFreeKeyTiles(std::vector<int>& out, int key);
    bool IsDominoTilePickable(int tile);
};
