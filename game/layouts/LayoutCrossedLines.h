#pragma once
// Crossed lines: a move is two removable pairs whose centre lines, drawn
// between the tiles' centres, cross. The deal gives faces by crossing quads
// so that the board can be cleared that way; the move list holds only
// crossing pairs of pairs, so a hint shows four tiles and the board has no
// move when no two removable pairs cross. The first removable pair clicked
// is held (it stays, marked, with its line); a pair whose line crosses it is
// then removed together with it. A pair that crosses no other removable pair
// goes at once, and a click on a held tile lets it go. While a tile is
// selected a textured line runs from it to the tile under the pointer, green
// when that pair would cross the held one, red otherwise.
#include <array>
#include <vector>

#include "game/layouts/Layout.h"
#include "game/layouts/LineDrawer.h"

// Does segment A-B cross segment C-D? Touching end points count; parallel
// and collinear segments never cross.
bool SegmentsCross(TIntPoint a, TIntPoint b, TIntPoint c, TIntPoint d);

// Four tiles, the first two one pair and the last two the other.
using TQuad = std::array<int, 4>;

class LayoutCrossedLines_t : public Layout_t {
public:
    LayoutCrossedLines_t();
    ~LayoutCrossedLines_t() override = default;
    void Draw() override;
    bool OnMouseUp(TMouseEvent& event) override;
    void CollectSelectedMatches(LayoutCellList& out) override;
    void Deal(bool mustHaveMove) override;
    void RebuildPairList() override;
    void AfterPairRemoved(int second, int first) override;
    void AfterLoad() override;
    bool IsSelected(int tile) override { return tile == mSelected || tile == mHeldFirst || tile == mHeldSecond; }
    void ResetSelection() override;
    void Undo() override;
    // Once a deal: the box that tells that no two removable pairs cross any
    // more while pairs remain, so the pairs now go one at a time.
    const char* TakeRuleNotice() override;
    // The move list holds two crossing pairs.
    bool HasCrossingMove() const;

    // Segment a-b crosses segment c-d, four distinct tiles.
    bool LinesCross(int a, int b, int c, int d) const;
    // 0, 1 or 2: the first of the splits (a-b, c-d), (a-d, b-c), (a-c, b-d)
    // whose segments cross; -1 when none does.
    int FindCrossingSplit(const TQuad& quad) const;
    // Greedy grouping of the tiles into crossing quads, each tile (in list
    // order) taking the first crossing combination of later unused tiles.
    // Virtual so that a variant (the benchmark's) can group by the plain loop.
    virtual void GroupCrossingQuads(const std::vector<int>& tiles, std::vector<TQuad>& quads, std::vector<int>& leftovers) const;
    // The same grouping by the plain four-fold loop, kept to check and time
    // the grouping against.
    void GroupCrossingQuadsPlain(const std::vector<int>& tiles, std::vector<TQuad>& quads,
                                 std::vector<int>& leftovers) const;

    int mHeldFirst = -1;
    int mHeldSecond = -1;
    TLineDrawer mHeldLine;
    TLineDrawer mCandidateLine;
    TLineDrawer mHeldLineRed;
    TLineDrawer mCandidateLineRed;

private:
    TIntPoint Point(int tile) const;
    // The removable pair a-b crosses some other removable pair.
    bool CrossesAnyPair(int a, int b) const;
    void DrawLine(TLineDrawer& drawer, int a, int b);
    // The entry of the move list holding the tile, or null.
    const std::vector<TIntPoint>* EntryWith(int tile) const;
    bool mCrossingsTold = false;
};
