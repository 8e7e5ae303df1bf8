#pragma once
// What a tile layout reports while it is played. The board implements it; a
// layout calls it only when one is installed. Every operation does nothing
// by default. The unnamed operations keep their places so that the order of
// the interface stays the same for every game mode.
#include <vector>

struct LayoutCell;
struct TUndoRecord;
class Layout_t;

using LayoutCellList = std::vector<LayoutCell*>;

class LayoutListener {
public:
    virtual void OnPairRemoved(LayoutCell* second, Layout_t* layout) { (void)second, (void)layout; }
    virtual void OnPairRejected() {}
    // Before an undone tile is put back; record is the move's undo record.
    virtual void OnTileRestored(const TUndoRecord& record) { (void)record; }
    virtual void OnTileSelected(LayoutCell* tile, Layout_t* layout) { (void)tile, (void)layout; }
    virtual void OnTilePointed(LayoutCell* tile) { (void)tile; }
    virtual void OnPairFacesShuffled(int first, int second) { (void)first, (void)second; }
    virtual void OnReservedA() {}
    virtual void OnBlockedTileClicked() {}
    virtual void OnRunRemoved() {}
    virtual void OnPairDone() {}
    virtual void OnReservedB() {}
    virtual void OnSwapBonus(LayoutCell* a, LayoutCell* b, LayoutCell* bonus, Layout_t* layout)
    {
        (void)a, (void)b, (void)bonus, (void)layout;
    }
    virtual void OnRemoverBonus(const LayoutCellList& tiles, LayoutCell* bonus, Layout_t* layout)
    {
        (void)tiles, (void)bonus, (void)layout;
    }
    virtual void OnChangeBonus(const LayoutCellList& tiles, LayoutCell* bonus, Layout_t* layout)
    {
        (void)tiles, (void)bonus, (void)layout;
    }
    virtual void OnSwapBonusOtherTile() {}
    virtual void OnChangeBonusOtherTile() {}
    virtual void OnShuffleMidpoint() {}
    virtual void OnFacesSwapped() {}
    virtual void OnFacesChanged() {}
    virtual void OnRemoverApplied() {}
    virtual void OnShuffleFinished() {}
    virtual void OnBonusStarted(int mode, LayoutCell* bonus) { (void)mode, (void)bonus; }
    virtual void OnBonusEnded(int mode, LayoutCell* tile) { (void)mode, (void)tile; }
    // After the tiles of one layer were drawn.
    virtual void OnRingTileEvent(int layer) { (void)layer; }
    // Just before a tile is drawn, so effects can lie under it.
    virtual void OnTileEffectsEvent(LayoutCell* tile, Layout_t* layout) { (void)tile, (void)layout; }
    virtual void OnQuickPairs(int count, LayoutCell* second) { (void)count, (void)second; }
    virtual void OnTimeBonus(LayoutCell* second) { (void)second; }
    virtual void OnGroupRemoved(const LayoutCellList& tiles, int value) { (void)tiles, (void)value; }
    virtual void OnChangeTiles(const LayoutCellList& tiles) { (void)tiles; }
    virtual void OnTilesVanish(const LayoutCellList& first, const LayoutCellList& second) { (void)first, (void)second; }
    virtual void OnReservedC(int value) { (void)value; }
    virtual void OnExtraCellPairTaken(LayoutCell* cell, int index) { (void)cell, (void)index; }
    virtual void OnExtraCellCleared(LayoutCell* cell, int index) { (void)cell, (void)index; }
    virtual void OnExtraCellBonusPair(LayoutCell* cell, int index) { (void)cell, (void)index; }
    virtual void OnPokerHand(int rank, const LayoutCellList& tiles, int value) { (void)rank, (void)tiles, (void)value; }
    virtual void OnCheckLevelState(Layout_t* layout) { (void)layout; }
    virtual void OnReservedD(int value) { (void)value; }

protected:
    // Never deleted through this interface (the board owns itself); virtual
    // all the same, so that no implementer is left with a non-virtual one.
    virtual ~LayoutListener() = default;
};
