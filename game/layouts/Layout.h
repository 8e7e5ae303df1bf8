#pragma once
// The tile board model of the mahjong game: the tiles of one level, where they
// lie on the half-tile grid, which are free, which pairs can be removed, the
// moves that can be undone, and how the tiles are drawn. It is a scene object
// of kind 3; the board embeds one per game mode and drives it directly, and
// the layout reports only through its LayoutListener. Game modes change the
// rules through the virtual operations. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Matrix3.h"
#include "engine/core/Random.h"
#include "engine/scene/Object.h"
#include "engine/ui/Window.h"
#include "game/layouts/LayoutCell.h"
#include "game/layouts/LayoutListener.h"

class TBaseBuffer;
class TSprite;
class TTileSet;
class TiXmlElement;
struct TTileInfo;

class Layout_t : public TObject {
public:
    static constexpr int kMaxLayers = 10;
    static constexpr int kMaxRows = 24;
    static constexpr int kMaxCols = 40;
    static constexpr int kMaxTiles = 500;
    static constexpr int kDeckSize = 144;
    // A tile's hit box from its position-table point.
    static constexpr int kTileWidth = 58;
    static constexpr int kTileHeight = 69;
    // Bonus modes.
    static constexpr int kBonusNone = 0;
    static constexpr int kBonusSwap = 1;
    static constexpr int kBonusChange = 2;
    static constexpr int kBonusRemover = 3;
    // Reported when a glitter tile is taken; never a waiting mode.
    static constexpr int kBonusGlitter = 4;
    // Extra cells below the board: the centres of the one-row tables of five
    // and of four cells, and the seconds a new value takes to fade in.
    static const TIntPoint kFiveCellRow[5];
    static const TIntPoint kFourCellRow[4];
    static constexpr float kCellFadeSeconds = 0.5f;

    Layout_t();
    ~Layout_t() override;
    Layout_t(const Layout_t&) = delete;
    Layout_t& operator=(const Layout_t&) = delete;

    // Scene-object operations.
    void Draw() override;
    bool Update(float dt) override;
    void Reset() override;
    int GetKind() const override { return 3; }
    void LoadState(TBaseBuffer& stream) override;
    void LoadFromXml(TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& stream) override;
    bool IsUnderMouse(int x, int y, bool respectLock) override;
    void Clear() override;
    bool OnMouseMove(TMouseEvent& event, bool& handled) override;
    bool OnMouseUp(TMouseEvent& event) override;

    // Own operations.
    virtual bool LoadIniLayout(const std::string& path);
    virtual bool LoadXmlLayout(const std::string& path);
    virtual const std::vector<TIntPoint>& GetCurrentHint() const;
    virtual void CollectSelectedMatches(LayoutCellList& out);
    virtual void Undo();
    virtual void AnimateExtraCells() {}
    virtual void UpdateExtraCells(float dt) { (void)dt; }
    virtual void Deal(bool mustHaveMove);
    virtual void InitExtraCells() {}
    virtual bool CanMatch(int a, int b, bool byFace);
    virtual void RebuildPairList();
    virtual bool IsPairRemovable(int a, int b);
    virtual void AfterPairRemoved(int second, int first) { (void)second, (void)first; }
    virtual bool HasNoMoves() { return mPairs.empty(); }
    virtual bool IsLevelComplete();
    virtual bool IsTimeOver() { return false; }
    virtual void SetTileFace(int tile, int face);
    virtual void SwapTileFaces();
    virtual void ReservedOperationA() {}
    virtual int FindTileSetEntryByType(int type);
    virtual void ResetSelection();
    virtual void BuildDeck(std::vector<int>& deck);
    virtual void RemoveSelectedPair();
    virtual bool IsTileFree(int tile);
    virtual void ReservedOperationB(int value) { (void)value; }
    virtual bool IsTileBlocked(const LayoutCell& record, int tile);
    virtual void ApplyChangeBonus();
    virtual TTileSet* GetTileSet();
    virtual void AfterLoad() {}
    virtual void OnNoMoves() {}
    virtual void OnLevelEnd() {}
    virtual bool ShowsNoMovesDialog() { return true; }
    // A box (its interface file) the board shows once about the mode's
    // moves, or null; only the board asks, so a solver's play changes nothing.
    virtual const char* TakeRuleNotice() { return nullptr; }
    virtual bool IsSelected(int tile) { return tile == mSelected; }
    // The faces of a level's first board and of every shuffle: dealt again
    // until the mode's own solver clears the board, within a bounded number
    // of deals and moves tried.
    virtual void DealClearable();
    // The tiles left cannot be cleared whatever faces they show: their shape
    // alone forbids it, or the last clearable deal of them found every deal
    // dead. A shuffle cannot help then.
    bool NoShuffleCanClear();

    // Deals a shuffle tries at most, moves the solver tries for one of them,
    // and moves for all of them together (what bounds the shuffle's frame).
    static constexpr int kShuffleDeals = 8;
    static constexpr size_t kShuffleNodes = 4000;
    static constexpr size_t kShuffleNodeBudget = 12000;
    // Boards of tiles left the shape search looks at before it gives up.
    static constexpr size_t kShapeNodes = 20000;
    // Set while a shuffle deals: a tile a pass cannot pair (its odd tile, a
    // domino's surplus half) stays on the board for the next pass instead of
    // being set aside, so a tile on a stack is paired with one freed later
    // rather than with the tile under it.
    bool mDealOddTileStays = false;
    // The last DealClearable proved every deal it tried dead; any count of
    // the tiles (a move, an undo, a load) forgets it.
    bool mEveryDealDead = false;

    // Hit test.
    int FindTopTileAt(float x, float y);
    int FindTileAt(int layer, int row, int col) const;
    // Freedom.
    bool IsTileUncovered(int layer, int row, int col) const;
    bool IsTileUncoveredByIndex(int tile) const;
    bool IsTileSideFree(int tile) const;
    bool IsTileHidden(int tile) const;
    // Removal.
    void RemoveTile(int tile, int kind, bool record, bool recount);
    void RecordMove(int tile, int kind);
    void RemoveAllTiles();
    void RebuildGrid();
    void ReleaseTileAttachments();
    bool NextHint();
    // Framed runs.
    int RemoveKeyedTiles(int first, int second);
    bool IsFramedRun(int tile, int type);
    // Counts and lists.
    int CountPlayTiles() const;
    bool HasBonusTiles() const;
    int GetTopLayer() const;
    void CollectVanishOrder();
    void BuildDrawLists();
    void UpdateTileVisibility();
    // Deal support.
    bool CollectFreeTiles(std::vector<int>& out);
    void ApplyTypedTileFaces();
    void ApplyTileSet(TTileSet* set);
    // Present and play tiles counted again.
    void Recount();
    // Input and selection.
    void NotifySelection(int& tile);
    void StartShuffleEffects();
    // The board's right-button release while a bonus waits for its targets:
    // the bonus ends unused and nothing stays selected. A bonus whose targets
    // are chosen (its tile already taken) is not cancelled.
    void CancelBonus();
    // The layout's own step of a press with a usable tool: a locked target
    // (type 16) under the point becomes a target (type 6). True when one did.
    bool UnlockTargetAt(int x, int y);
    // The master record of a slot in use, or null.
    LayoutCell* Record(int tile);

    // Grid cell: 1 covered by a present tile, -1 empty; outside the grid empty.
    int GridAt(int layer, int row, int col) const
    {
        if (unsigned(layer) >= unsigned(kMaxLayers) || unsigned(row) >= unsigned(kMaxRows) ||
            unsigned(col) >= unsigned(kMaxCols))
            return -1;
        return mGrid[layer][row][col];
    }
    LayoutCell& Tile(int tile) { return mCells[tile][0]; }
    const LayoutCell& Tile(int tile) const { return mCells[tile][0]; }
    bool IsPresent(int tile) const { return tile >= 0 && tile < mTileCount && mCells[tile][0].present != 0; }
    void SetListener(LayoutListener* listener) { mListener = listener; }

    // Process-wide tables, built once at start-up after the tile sets.
    static void InitLayoutTables();
    // Empties them again, the overlays' pictures included.
    static void FreeLayoutTables();
    static void BuildPositionTable();
    static void BuildDeckTable();
    // Screen point of a tile whose top-left cell is (layer, row, col); (0, 0)
    // outside the table.
    static TIntPoint Position(int layer, int row, int col);
    static const std::vector<int>& DeckTable();
    // The path given to the last layout reader.
    static const std::string& LastLayoutFile();

    int mPresentCount = 0;
    int mPlayCount = 0;
    std::vector<std::vector<TIntPoint>> mPairs;
    std::vector<std::vector<TUndoRecord>> mUndoHistory;
    std::vector<TUndoRecord> mCurrentMove;
    std::string mLayoutName;
    int mGrid[kMaxLayers][kMaxRows][kMaxCols];
    LayoutCell mCells[kMaxTiles][4];
    int mTileCount = 0;
    int mLayerCount = 0;
    int mRowCount = 0;
    int mColCount = 0;
    int mSelected = -1;
    int mPointed = -1;
    int mHover = -1;
    int mHintIndex = -1;
    LayoutListener* mListener = nullptr;
    float mClock = 0.0f;
    int mFadeState = 2; // 0 fading in, 1 fading out, 2 still
    // The tiles' alpha is the scene object's own mAlpha (1.0 at the start).
    // mListener below hides the scene-object listener, which a layout never uses.
    std::vector<DrawObject*> mShuffleEffects;
    uint8_t mShuffleMidDone = 0;
    int mShuffleMode = 0;
    int mBonusMode = kBonusNone;
    float mAlphaStep = 0.1f;
    std::vector<int> mRemoverTargets;
    int mSwapTileA = 0;
    int mSwapTileB = 0;
    std::vector<int> mVanishOrder;
    uint8_t mShowFreeTiles = 0;
    int mBonusTile = -1;
    int mComboCount = 0;
    float mLastPairTime = 0.0f;
    uint8_t mTimeBonusActive = 0;
    float mTimeBonusTime = 0.0f;
    std::vector<std::vector<LayoutCell*>> mDrawLists;
    int mExtraCellSlots = 0;
    std::vector<LayoutCell> mExtraCells;
    // The first cell showing nothing, or -1.
    int FindEmptyExtraCell() const;
    // A present ordinary or target tile, uncovered and side-free.
    bool IsFreeCandidate(int tile);
    // How many such tiles match face.
    int CountFreeMatches(int face);
    // Every removable pair is two tiles that CanMatch each other (false where
    // the pair rule is another relation, a sum say); the solver relies on it.
    bool mPairsMatch = true;

    // The last deal's backward game, pass by pass: the pairs given one face,
    // and the tile set aside when the pass had an odd number of ordinary tiles.
    struct TDealPass {
        std::vector<TIntPoint> pairs;
        int setAside = -1;
    };
    std::vector<TDealPass> mDealPasses;

protected:
    // The backward deal from the given deck; with pairedFaces the second tile
    // of each pair shows the face after the first's (the logic-pair modes),
    // and the selection is kept.
    void DealFaces(std::vector<int> deck, bool mustHaveMove, bool pairedFaces);

public:
    // Where a backward deal takes its faces from, pair by pair.
    class TDealFaces {
    public:
        virtual ~TDealFaces() = default;
        // Each attempt starts from the same state.
        virtual void StartAttempt() {}
        // The faces of the pair at place k of a pass's n kept tiles.
        virtual std::pair<int, int> PairFaces(int k, int n) = 0;
        // The faces of two tiles set aside (second: the second tile exists).
        virtual std::pair<int, int> AsideFaces(bool second) = 0;
    };
    // A uniform shuffle over the deals' generator.
    template <typename T>
    static void ShuffleList(std::vector<T>& v)
    {
        for (size_t k = 1; k < v.size(); ++k)
            std::swap(v[k], v[size_t(DealRand()) % (k + 1)]);
    }

protected:
    // The backward deal: at most 11 attempts while a move is required; with
    // keepSelection the selection survives (a shuffle in the modes that keep it).
    void DealWith(TDealFaces& faces, bool mustHaveMove, bool keepSelection);
    // The base pair list under another pair rule on two tile indices.
    void RebuildPairListWith(bool (Layout_t::*rule)(int a, int b));
    // The pair list of the modes with cells under the board. While their deal
    // tries its attempts the cells show nothing yet, and the attempts test for
    // any free pair that CanMatch allows (the base list); otherwise the list
    // holds what collect appends, shuffled. False while dealing.
    bool RebuildCellPairList(bool dealing, const std::function<void()>& collect);
    bool CanMatchTiles(int a, int b) { return CanMatch(a, b, false); }
    // The rule holds and both tiles are free.
    bool IsFreePairBy(bool (Layout_t::*rule)(int a, int b), int a, int b)
    {
        return (this->*rule)(a, b) && IsTileFree(a) && IsTileFree(b);
    }
    // The faces of two tiles in place, unless byFace says a and b are faces
    // already; false for a tile index outside the slots.
    bool FacesOf(int& a, int& b, bool byFace) const;
    // Two faces, or the faces of two tiles when byFace is false, with their
    // entries in the current set; false when a tile or an entry is missing.
    bool EntriesOf(int& a, int& b, bool byFace, const TTileInfo*& ea, const TTileInfo*& eb);
    // What a deal's backward simulation changes (presence, types, the grid),
    // kept so that every attempt starts from the same board.
    struct TDealBoard {
        std::vector<int> grid;
        std::vector<uint8_t> present;
        std::vector<int> type;
    };
    void SaveDealBoard(TDealBoard& board) const;
    void RestoreDealBoard(const TDealBoard& board);
    // The pointer's move: hover and pointed tile, the hover overlay and the
    // listener's report; pickable says which free tile may be pointed at.
    bool PointTileAt(const TMouseEvent& event, bool (Layout_t::*pickable)(int tile));
    bool IsTilePickable(int tile) { return IsTileFree(tile); }
    // Fills slot s from one item of a layout file (values already checked).
    void PlaceItem(int slot, int layer, int row, int col, int typePlusOne, int key);
    // Both readers: header checked, slots emptied; items read by the caller.
    void BeginLayoutRead(const std::string& name, int items, int layers, int rows, int cols);
    // Both readers: after the items.
    void FinishLayoutRead();
    // Reads one item text into the next slot; false when it was skipped.
    bool ReadItem(const std::string& text, int index);
    // A file that could not be read leaves no tile, no pair and no history.
    void MakeEmpty();
    // The sprite of a slot, made on first use.
    TSprite* EnsureSprite(int tile);
    void MarkCells(int tile, int value);
    void DeleteAttachment(int tile);
    // A present slot loses its attachment and is marked absent.
    void TakeOff(int tile);
    // Owner slot of every grid cell: the first slot in use with a record there.
    void BuildCellOwners() const;
    void TellTileRestored(const TUndoRecord& record);
    // Appends the move being recorded to the undo history.
    void CloseMove();
    // Extra cells: count present cells centred at the given points, each with
    // its own centred sprite and no value (-1); slots is what the board lays
    // its panel by.
    void MakeExtraCells(const TIntPoint* centres, int count, int slots);
    // The cell shows entry index of the current set; nothing outside the set.
    void ShowCellEntry(int cell, int entry);
    // Restarts the fade of the cell's picture: in (0 to 1) or out (1 to 0).
    void FadeExtraCell(int cell, bool in);
    // Adds to the move being recorded the cell's value before the move, once
    // per cell and move, so an undo puts back the value the move started from.
    void RecordExtraCell(int cell);
    // An undone extra-cell record: the cell takes its old value back and,
    // for a face, that face's picture, fading in.
    virtual void RestoreExtraCell(int cell, int value);
    // The cells that hold a value, at their fade times the layout's alpha.
    void DrawExtraCells();
    void UpdateExtraCellFades(float dt);
    bool IsExtraCell(int cell) const { return cell >= 0 && cell < int(mExtraCells.size()); }
    void UpdateTimeBonus(float dt);
    void UpdateShuffle(float dt);
    // The present tiles cannot all leave by the mode's moves, whatever their
    // faces; false when that is not known. Here every move takes two free
    // tiles (whatever the pair rule and whatever a cell allows), so a shape
    // that cannot leave that way is a dead end (false when the search gave
    // up). A mode whose moves take tiles otherwise claims only what they allow.
    virtual bool ShapeCannotClear();
    void DeleteShuffleEffects();
    static void PlaceHoverOverlay(float x, float y);

    mutable int mCellOwner[kMaxLayers][kMaxRows][kMaxCols];
    // Slots read by the current file reader.
    int mItemsRead = 0;
};
