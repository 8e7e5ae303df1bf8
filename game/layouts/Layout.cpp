/*
 * Builds the process-wide tables every layout shares and carries out most per-level work on one
 * board: freedom tests, hit tests, pair lists and hints, removal and undo, framed runs, counts,
 * draw order and the per-frame update. InitLayoutTables fills the screen positions, the face deck
 * and three overlay sprites; Position, DeckTable and Draw read them, and FreeLayoutTables empties
 * them again. Each tile slot keeps its master record at mCells[s][0], and mGrid holds 1 on the 2x2
 * half-tile cells of every present tile, which the freedom tests read. A removal runs TakeOff,
 * then MarkCells with -1, then optionally Recount and UpdateTileVisibility; Undo replays the last
 * recorded move and puts the tiles back into the grid. BuildDrawLists must run before Draw, which
 * draws nothing while the lists are empty.
 */
#include "game/layouts/Layout.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/core/Random.h"
#include "engine/graphics/Sprite.h"

namespace {

// Room for one more row and column than a tile's top-left cell can use.
TIntPoint gPositions[Layout_t::kMaxLayers][Layout_t::kMaxRows + 1][Layout_t::kMaxCols + 1];
// Filled by BuildDeckTable and read through DeckTable.
std::vector<int> gDeck;
// Cleared by FreeLayoutTables and read through LastLayoutFile.
std::string gLastLayoutFile;

// The overlays drawn over single tiles.
TSprite& HoverOverlay()
{
    // A function-local static, so each overlay exists from its first call, before InitLayoutTables
    // gives it a picture.
    static TSprite sprite;
    return sprite;
}

TSprite& SelectionOverlay()
{
    static TSprite sprite;
    return sprite;
}

TSprite& GreyOverlay()
{
    static TSprite sprite;
    return sprite;
}

} // namespace

void Layout_t::BuildPositionTable()
{
    // Only rows below kMaxRows and columns below kMaxCols are filled; the spare row and column
    // keep the zero from the memset. Each column moves 24 pixels right, each row 31 down, and each
    // layer 6 right and 5 up: layer 1, row 2, col 3 gives (212+72+6, 85+62-5) = (290, 142).
    for (int layer = 0; layer < kMaxLayers; ++layer)
        for (int row = 0; row < kMaxRows; ++row)
            for (int col = 0; col < kMaxCols; ++col)
                gPositions[layer][row][col] = TIntPoint{212 + 24 * col + 6 * layer, 85 + 31 * row - 5 * layer};
}

void Layout_t::BuildDeckTable()
{
    // Cleared first, so a second call does not double the deck.
    gDeck.clear();
    auto add = [](int first, int last, int copies) {
        for (int face = first; face <= last; ++face)
            for (int i = 0; i < copies; ++i)
                gDeck.push_back(face);
    };
    // 27 faces four times, 4 once, 4 four times, 4 once and 3 four times: 108+4+16+4+12 = 144
    // entries, the count of kDeckSize.
    add(1, 27, 4);
    add(28, 31, 1);
    add(32, 35, 4);
    add(36, 39, 1);
    add(40, 42, 4);
}

void Layout_t::InitLayoutTables()
{
    // Zeroes the spare row and column that BuildPositionTable never writes, so Position returns
    // (0, 0) there.
    std::memset(gPositions, 0, sizeof gPositions);
    BuildPositionTable();
    BuildDeckTable();
    HoverOverlay().SetImage("textures/over");
    SelectionOverlay().SetImage("textures/over");
    GreyOverlay().SetImage("textures/collgrey");
    for (TSprite* overlay : {&HoverOverlay(), &SelectionOverlay(), &GreyOverlay()})
        overlay->mCentered = true;
}

void Layout_t::FreeLayoutTables()
{
    // Assigning a fresh TSprite drops each overlay's picture, so InitLayoutTables must run again
    // before they are drawn.
    std::memset(gPositions, 0, sizeof gPositions);
    gDeck.clear();
    gLastLayoutFile.clear();
    for (TSprite* overlay : {&HoverOverlay(), &SelectionOverlay(), &GreyOverlay()})
        *overlay = TSprite();
}

void Layout_t::PlaceHoverOverlay(float x, float y)
{
    // Draw shows the hover overlay wherever this last put it, unlike the grey and selection
    // overlays, which Draw moves onto their tile.
    HoverOverlay().mX = x;
    HoverOverlay().mY = y;
}

TIntPoint Layout_t::Position(int layer, int row, int col)
{
    // Row and column may equal kMaxRows and kMaxCols because the table has a zero spare of each;
    // the layer has no spare. A negative value turns into a large unsigned and fails the test too.
    if (unsigned(layer) >= unsigned(kMaxLayers) || unsigned(row) > unsigned(kMaxRows) ||
        unsigned(col) > unsigned(kMaxCols))
        return TIntPoint{};
    return gPositions[layer][row][col];
}

const std::vector<int>& Layout_t::DeckTable()
{
    return gDeck;
}

const std::string& Layout_t::LastLayoutFile()
{
    return gLastLayoutFile;
}

Layout_t::Layout_t()
{
    // sizeof mGrid / sizeof(int) counts every cell, 10*24*40 = 9600, all set empty.
    std::fill(&mGrid[0][0][0], &mGrid[0][0][0] + sizeof mGrid / sizeof(int), -1);
    Reset();
}

Layout_t::~Layout_t()
{
    // Only record [0] of each slot owns a sprite and an attachment, and only those are freed.
    for (auto& slot : mCells) {
        delete slot[0].sprite;
        delete slot[0].attachment;
    }
    DeleteShuffleEffects();
    for (LayoutCell& cell : mExtraCells)
        delete cell.sprite;
}

void Layout_t::Reset()
{
    std::fill(&mGrid[0][0][0], &mGrid[0][0][0] + sizeof mGrid / sizeof(int), -1);
    // Every record of every slot gets its slot number as index and goes back to row 0, col 0;
    // layer, type and presence are left as they were.
    for (int s = 0; s < kMaxTiles; ++s) {
        for (LayoutCell& cell : mCells[s]) {
            cell.col = 0;
            cell.row = 0;
            cell.index = s;
        }
    }
}

void Layout_t::Clear()
{
    // Only takes the tiles off; the grid and the undo history are left as they are.
    RemoveAllTiles();
}

// ---------------------------------------------------------------- freedom

bool Layout_t::IsTileUncovered(int layer, int row, int col) const
{
    // Above the top layer nothing covers. Otherwise all four cells of the layer above over the
    // tile's 2x2 footprint must be empty, and GridAt counts cells outside the grid as empty.
    if (layer + 1 == mLayerCount)
        return true;
    return GridAt(layer + 1, row, col) == -1 && GridAt(layer + 1, row, col + 1) == -1 &&
           GridAt(layer + 1, row + 1, col) == -1 && GridAt(layer + 1, row + 1, col + 1) == -1;
}

bool Layout_t::IsTileUncoveredByIndex(int tile) const
{
    // An index outside the slots counts as uncovered.
    if (tile > mTileCount || tile < 0 || tile >= kMaxTiles)
        return true;
    const LayoutCell& c = mCells[tile][0];
    return IsTileUncovered(c.layer, c.row, c.col);
}

bool Layout_t::IsTileSideFree(int tile) const
{
    if (tile < 0 || tile >= kMaxTiles)
        return true;
    const LayoutCell& c = mCells[tile][0];
    // Column 0 is always side-free. The left side (column col-1, both rows) is tested only for an
    // uncovered tile; the right side lies two columns over, col+2, because a tile spans col and
    // col+1, and it is tested whatever the cover.
    if (c.col == 0)
        return true;
    if (IsTileUncoveredByIndex(tile) && GridAt(c.layer, c.row, c.col - 1) == -1 &&
        GridAt(c.layer, c.row + 1, c.col - 1) == -1)
        return true;
    return GridAt(c.layer, c.row, c.col + 2) == -1 && GridAt(c.layer, c.row + 1, c.col + 2) == -1;
}

bool Layout_t::IsTileFree(int tile)
{
    if (tile < 0 || tile >= kMaxTiles)
        return false;
    const LayoutCell& c = mCells[tile][0];
    // For a slot past mTileCount only the side test decides.
    return (tile > mTileCount || IsTileUncovered(c.layer, c.row, c.col)) && IsTileSideFree(tile);
}

bool Layout_t::IsPairRemovable(int a, int b)
{
    // CanMatch runs first, so the freedom tests run only for tiles the mode's rule lets pair.
    return CanMatch(a, b, false) && IsTileFree(a) && IsTileFree(b);
}

bool Layout_t::IsTileHidden(int tile) const
{
    if (tile < 0 || tile >= kMaxTiles)
        return false;
    const LayoutCell& c = mCells[tile][0];
    // Hidden means the layer above has a tile on every cell of the 3-row by 3-column block from
    // the tile's row and the column left of it; one empty cell there is enough to show the tile.
    if (c.col == 0 || c.layer >= mLayerCount - 1)
        return false;
    for (int r = c.row; r <= c.row + 2; ++r)
        for (int col = c.col - 1; col <= c.col + 1; ++col)
            if (GridAt(c.layer + 1, r, col) == -1)
                return false;
    return true;
}

bool Layout_t::IsTileBlocked(const LayoutCell& record, int tile)
{
    // A target is never greyed, even when it is covered.
    if (record.type == kTileTarget)
        return false;
    return !IsTileFree(tile);
}

// ---------------------------------------------------------------- hit test

void Layout_t::BuildCellOwners() const
{
    // Rebuilt on every call from all four records of each slot in use; records outside the grid
    // are skipped and the lowest slot keeps a shared cell.
    std::fill(&mCellOwner[0][0][0], &mCellOwner[0][0][0] + sizeof mCellOwner / sizeof(int), -1);
    for (int s = 0; s < mTileCount; ++s) {
        for (const LayoutCell& cell : mCells[s]) {
            if (unsigned(cell.layer) >= unsigned(kMaxLayers) || unsigned(cell.row) >= unsigned(kMaxRows) ||
                unsigned(cell.col) >= unsigned(kMaxCols))
                continue;
            int& owner = mCellOwner[cell.layer][cell.row][cell.col];
            if (owner < 0)
                owner = s;
        }
    }
}

int Layout_t::FindTileAt(int layer, int row, int col) const
{
    // A linear search over all four records of each slot in use; the lowest slot wins.
    for (int s = 0; s < mTileCount; ++s)
        for (const LayoutCell& cell : mCells[s])
            if (cell.layer == layer && cell.row == row && cell.col == col)
                return s;
    return -1;
}

int Layout_t::FindTopTileAt(float x, float y)
{
    BuildCellOwners();
    const int layers = std::min(mLayerCount, kMaxLayers);
    const int rows = std::min(mRowCount, kMaxRows);
    const int cols = std::min(mColCount, kMaxCols);
    // Layers from the top down, so the tile drawn above wins; within a layer the first owner, row
    // by row, whose kTileWidth by kTileHeight box at its Position holds the point is returned.
    for (int layer = layers - 1; layer >= 0; --layer) {
        for (int row = 0; row < rows; ++row) {
            for (int col = 0; col < cols; ++col) {
                if (mGrid[layer][row][col] == -1)
                    continue;
                const int t = mCellOwner[layer][row][col];
                if (t < 0 || !mCells[t][0].present)
                    continue;
                const LayoutCell& c = mCells[t][0];
                const TIntPoint p = Position(c.layer, c.row, c.col);
                if (x >= float(p.x) && x < float(p.x + kTileWidth) && y >= float(p.y) &&
                    y < float(p.y + kTileHeight))
                    return t;
            }
        }
    }
    return -1;
}

bool Layout_t::IsUnderMouse(int x, int y, bool respectLock)
{
    bool hit = false;
    // A hidden layout, or a locked one when respectLock is set, never reports a hit; either way
    // the result is also kept in mWasUnderMouse.
    if (mVisible && !(respectLock && mLocked))
        hit = FindTopTileAt(float(x), float(y)) >= 0;
    mWasUnderMouse = hit;
    return hit;
}

// ---------------------------------------------------------------- pairs and hints

void Layout_t::RebuildPairList()
{
    RebuildPairListWith(&Layout_t::CanMatchTiles);
}

void Layout_t::RebuildPairListWith(bool (Layout_t::*rule)(int a, int b))
{
    // The hint index pointed into the old list, so it is dropped.
    mHintIndex = -1;
    // Freedom first, once per tile: the pair loop then reads no grid.
    int candidates[kMaxTiles];
    int n = 0;
    const int count = std::min(mTileCount, int(kMaxTiles));
    for (int i = 0; i < count; ++i) {
        const LayoutCell& c = mCells[i][0];
        // Only present ordinary and target tiles can pair.
        if (!c.present || (c.type != kTileOrdinary && c.type != kTileTarget))
            continue;
        if (IsTileSideFree(i) && IsTileUncoveredByIndex(i))
            candidates[n++] = i;
    }
    std::vector<TIntPoint> found;
    found.reserve(size_t(n));
    for (int a = 0; a + 1 < n; ++a) {
        const int i = candidates[a];
        const int ti = mCells[i][0].type;
        for (int b = a + 1; b < n; ++b) {
            const int j = candidates[b];
            // Equal types are required as well as the rule, so a target never pairs with an
            // ordinary tile.
            if (mCells[j][0].type == ti && (this->*rule)(i, j))
                found.push_back(TIntPoint{i, j});
        }
    }
    // The same loop as ShuffleList over DealRand, so the hint order changes between rebuilds.
    for (size_t k = 1; k < found.size(); ++k)
        std::swap(found[k], found[size_t(DealRand()) % (k + 1)]);
    // Entries keep their storage from the last rebuild.
    mPairs.resize(found.size());
    for (size_t k = 0; k < found.size(); ++k)
        mPairs[k].assign(1, found[k]);
}

bool Layout_t::NextHint()
{
    if (mPairs.empty())
        return false;
    // Cycles round the list: with 3 pairs, -1 goes to 0, then 1, 2 and back to 0.
    mHintIndex = (mHintIndex + 1) % int(mPairs.size());
    return true;
}

const std::vector<TIntPoint>& Layout_t::GetCurrentHint() const
{
    // Static, so the returned reference stays valid when no hint is chosen.
    static const std::vector<TIntPoint> none;
    if (mHintIndex < 0 || mHintIndex >= int(mPairs.size()))
        return none;
    return mPairs[size_t(mHintIndex)];
}

void Layout_t::CollectSelectedMatches(LayoutCellList& out)
{
    if (mSelected < 0 || mSelected >= mTileCount)
        return;
    LayoutCell* selected = &mCells[mSelected][0];
    // Whatever out held before stays; the duplicate and even-count tests look only at what this
    // call appends.
    const size_t start = out.size();
    out.push_back(selected);
    for (const auto& entry : mPairs) {
        if (entry.empty())
            continue;
        // A tile already appended is not added again, but the even check still runs, so the call
        // stops as soon as the selected tile and one match are in.
        for (int tile : {entry[0].x, entry[0].y}) {
            if (tile < 0 || tile >= mTileCount || !CanMatch(mSelected, tile, false))
                continue;
            LayoutCell* record = &mCells[tile][0];
            if (std::find(out.begin() + long(start), out.end(), record) == out.end())
                out.push_back(record);
            if ((out.size() - start) % 2 == 0)
                return;
        }
    }
}

// ---------------------------------------------------------------- removal and undo

void Layout_t::MarkCells(int tile, int value)
{
    const LayoutCell& c = mCells[tile][0];
    // Writes value into the tile's 2x2 footprint on its layer, skipping cells beyond the grid: 1
    // marks it present, -1 frees it.
    for (int dr = 0; dr < 2; ++dr)
        for (int dc = 0; dc < 2; ++dc) {
            const int r = c.row + dr;
            const int col = c.col + dc;
            if (unsigned(c.layer) < unsigned(kMaxLayers) && unsigned(r) < unsigned(kMaxRows) &&
                unsigned(col) < unsigned(kMaxCols))
                mGrid[c.layer][r][col] = value;
        }
}

void Layout_t::DeleteAttachment(int tile)
{
    LayoutCell& c = mCells[tile][0];
    delete c.attachment;
    // Nulled so the destructor and ReleaseTileAttachments do not delete it again.
    c.attachment = nullptr;
}

TSprite* Layout_t::EnsureSprite(int tile)
{
    LayoutCell& c = mCells[tile][0];
    // Made on first use and kept; record [0] owns it and the destructor frees it.
    if (!c.sprite)
        c.sprite = new TSprite();
    return c.sprite;
}

void Layout_t::RecordMove(int tile, int kind)
{
    if (tile < 0 || tile >= kMaxTiles)
        return;
    // The face at removal time is saved so Undo can show it again; the record waits in
    // mCurrentMove until CloseMove adds the move to the history.
    mCurrentMove.push_back(TUndoRecord{tile, mCells[tile][0].face, kind});
}

void Layout_t::RemoveTile(int tile, int kind, bool record, bool recount)
{
    if (tile < 0 || tile >= kMaxTiles)
        return;
    // Recorded before TakeOff, while the tile's face is still its own; recount false lets a caller
    // remove several tiles and count once.
    if (record)
        RecordMove(tile, kind);
    TakeOff(tile);
    MarkCells(tile, -1);
    if (recount) {
        Recount();
        UpdateTileVisibility();
    }
}

void Layout_t::TakeOff(int tile)
{
    // An absent tile keeps its attachment and its records untouched.
    if (!mCells[tile][0].present)
        return;
    DeleteAttachment(tile);
    for (LayoutCell& cell : mCells[tile])
        cell.present = 0;
}

void Layout_t::RemoveAllTiles()
{
    for (int s = 0; s < mTileCount; ++s)
        TakeOff(s);
    // Only the count is reset; records keep their places and the grid is not cleared.
    mTileCount = 0;
}

void Layout_t::RebuildGrid()
{
    std::fill(&mGrid[0][0][0], &mGrid[0][0][0] + sizeof mGrid / sizeof(int), -1);
    // Every present slot marks its footprint again on an emptied grid.
    for (int s = 0; s < mTileCount; ++s)
        if (mCells[s][0].present)
            MarkCells(s, 1);
}

void Layout_t::ReleaseTileAttachments()
{
    for (int s = 0; s < mTileCount; ++s)
        DeleteAttachment(s);
}

void Layout_t::Recount()
{
    int present = 0;
    for (int s = 0; s < mTileCount; ++s)
        present += mCells[s][0].present ? 1 : 0;
    mPresentCount = present;
    mPlayCount = CountPlayTiles();
    // Any recount forgets a proven dead deal, which NoShuffleCanClear reads.
    mEveryDealDead = false;
}

void Layout_t::TellTileRestored(const TUndoRecord& record)
{
    if (mListener)
        mListener->OnTileRestored(record);
}

void Layout_t::Undo()
{
    if (mUndoHistory.empty())
        return;
    // The records of the move being undone are collected again in mCurrentMove while it is
    // replayed.
    mCurrentMove.clear();
    const std::vector<TUndoRecord> move = mUndoHistory.back();
    for (const TUndoRecord& r : move) {
        mCurrentMove.push_back(r);
        if (r.kind == kUndoExtraCell) {
            RestoreExtraCell(r.tile, r.face);
            continue;
        }
        // The listener hears of every tile record, even one passed over below.
        TellTileRestored(r);
        // A record outside the slots in use (damaged state) is passed over.
        if (r.tile < 0 || r.tile >= mTileCount)
            continue;
        LayoutCell& c = mCells[r.tile][0];
        // An absent tile gets a sprite if it has none and all four records present again before
        // its face is set; a glitter record also tells the listener the glitter bonus ended. A
        // present tile only takes back its old face.
        if (!c.present) {
            EnsureSprite(r.tile);
            for (LayoutCell& cell : mCells[r.tile])
                cell.present = 1;
            SetTileFace(r.tile, r.face);
            if (r.kind == kUndoGlitter && mListener)
                mListener->OnBonusEnded(kBonusGlitter, &c);
        } else {
            SetTileFace(r.tile, r.face);
        }
        MarkCells(r.tile, 1);
    }
    // Popped after the loop; the pair list, visibility and counts are then rebuilt in that order.
    mUndoHistory.pop_back();
    RebuildPairList();
    UpdateTileVisibility();
    Recount();
}

// ---------------------------------------------------------------- framed runs

int Layout_t::RemoveKeyedTiles(int first, int second)
{
    // An index outside the slots counts as ordinary; when both taken tiles are ordinary nothing
    // more leaves.
    const int ta = (first >= 0 && first < kMaxTiles) ? mCells[first][0].type : kTileOrdinary;
    const int tb = (second >= 0 && second < kMaxTiles) ? mCells[second][0].type : kTileOrdinary;
    if (ta == kTileOrdinary && tb == kTileOrdinary)
        return 0;
    int removed = 0;
    auto removeRun = [&](int tile, int t) {
        // INT_MAX is excluded so that t + 1 cannot overflow. A run leaves only once no tile of
        // type t is present, that is both frames are gone, and IsFramedRun finds the tiles between
        // them of type t + 1; each t + 1 tile then leaves as its own undo record.
        if (t == kTileOrdinary || t == INT_MAX)
            return;
        for (int s = 0; s < mTileCount; ++s)
            if (mCells[s][0].present && mCells[s][0].type == t)
                return;
        if (!IsFramedRun(tile, t))
            return;
        for (int s = 0; s < mTileCount; ++s) {
            if (mCells[s][0].present && mCells[s][0].type == t + 1) {
                RemoveTile(s, kUndoRun, true, true);
                ++removed;
            }
        }
    };
    removeRun(first, ta);
    // Two frames of one type remove their run once.
    if (tb != ta)
        removeRun(second, tb);
    return removed;
}

bool Layout_t::IsFramedRun(int tile, int type)
{
    if (tile < 0 || tile >= kMaxTiles)
        return false;
    int partner = -1;
    for (int s = 0; s < mTileCount; ++s) {
        // The partner is the first other slot of the same type, present or not.
        if (s != tile && mCells[s][0].type == type) {
            partner = s;
            break;
        }
    }
    if (partner < 0)
        return false;
    const LayoutCell& a = mCells[tile][0];
    const LayoutCell& b = mCells[partner][0];
    // Same y means a horizontal run: the slots numbered strictly between the two must all be
    // present t + 1 tiles, so frames in slots 5 and 9 need slots 6, 7 and 8.
    if (a.y == b.y) {
        const int left = (a.col <= b.col) ? tile : partner;
        const int right = (left == tile) ? partner : tile;
        for (int s = left + 1; s < right; ++s)
            if (!mCells[s][0].present || mCells[s][0].type != type + 1)
                return false;
        return true;
    }
    // Otherwise a vertical run in the upper frame's column, on a's layer unless only b is present:
    // frames at rows 0 and 6 need a present t + 1 record at rows 2, 3 and 4.
    int layer = a.layer;
    if (!a.present && b.present)
        layer = b.layer;
    const LayoutCell& upper = (a.row <= b.row) ? a : b;
    const LayoutCell& lower = (&upper == &a) ? b : a;
    for (int r = upper.row + 2; r <= lower.row - 2; ++r) {
        const int t = FindTileAt(layer, r, upper.col);
        if (t < 0 || !mCells[t][0].present || mCells[t][0].type != type + 1)
            return false;
    }
    return true;
}

// ---------------------------------------------------------------- level tests, counts

bool Layout_t::IsLevelComplete()
{
    // An empty layout that never held a level is not a completed one.
    if (mTileCount == 0)
        return false;
    // With targets the level is done once all of them are gone, whatever else remains; without
    // them, once no ordinary, target or locked target tile is present.
    bool hasTargets = false;
    for (int s = 0; s < mTileCount; ++s) {
        if (mCells[s][0].type != kTileTarget)
            continue;
        hasTargets = true;
        if (mCells[s][0].present)
            return false;
    }
    if (hasTargets)
        return true;
    return CountPlayTiles() == 0;
}

int Layout_t::CountPlayTiles() const
{
    int n = 0;
    for (int s = 0; s < mTileCount; ++s) {
        const LayoutCell& c = mCells[s][0];
        // Locked targets count even though the pair list never takes them.
        if (c.present && (c.type == kTileOrdinary || c.type == kTileTarget || c.type == kTileLockedTarget))
            ++n;
    }
    return n;
}

bool Layout_t::HasBonusTiles() const
{
    // Any present type from kTileSwapBonus to kTileGlitter, both included, counts as a bonus.
    for (int s = 0; s < mTileCount; ++s)
        if (mCells[s][0].present && mCells[s][0].type >= kTileSwapBonus &&
            mCells[s][0].type <= kTileGlitter)
            return true;
    return false;
}

int Layout_t::GetTopLayer() const
{
    int top = 0;
    // Absent tiles count too; 0 for an empty layout.
    for (int s = 0; s < mTileCount; ++s)
        top = std::max(top, mCells[s][0].layer);
    return top;
}

void Layout_t::CollectVanishOrder()
{
    // Present tiles layer by layer, each row right to left. Scanning right to left meets a tile at
    // its right cell first, so clearing that cell, the one left of it and the two below in the
    // static copy keeps the tile's other cells from listing it again: a tile at row 2, cols 5 and
    // 6, is met at (2, 6) and clears (2, 6), (2, 5), (3, 6) and (3, 5).
    mVanishOrder.clear();
    BuildCellOwners();
    static int copy[kMaxLayers][kMaxRows][kMaxCols];
    std::memcpy(copy, mGrid, sizeof copy);
    auto clear = [](int layer, int row, int col) {
        if (unsigned(row) < unsigned(kMaxRows) && unsigned(col) < unsigned(kMaxCols))
            copy[layer][row][col] = -1;
    };
    const int layers = std::min(mLayerCount, kMaxLayers);
    const int rows = std::min(mRowCount, kMaxRows);
    const int cols = std::min(mColCount, kMaxCols);
    for (int layer = 0; layer < layers; ++layer) {
        for (int row = 0; row < rows; ++row) {
            for (int col = cols - 1; col >= 0; --col) {
                if (copy[layer][row][col] == -1)
                    continue;
                const int t = mCellOwner[layer][row][col];
                if (t >= 0 && mCells[t][0].present)
                    mVanishOrder.push_back(t);
                clear(layer, row, col);
                clear(layer, row, col - 1);
                clear(layer, row + 1, col);
                clear(layer, row + 1, col - 1);
            }
        }
    }
}

// ---------------------------------------------------------------- drawing

void Layout_t::BuildDrawLists()
{
    // One list per layer; the placed flags stop a slot being listed twice, and the lists point
    // into the fixed mCells array.
    mDrawLists.clear();
    const int layers = std::clamp(mLayerCount, 0, int(kMaxLayers));
    mDrawLists.resize(size_t(layers));
    for (int s = 0; s < kMaxTiles; ++s)
        mCells[s][0].placed = 0;
    // Each layer from its upper right towards its lower left, along the
    // diagonals col - row; one diagonal in slot order.
    for (int layer = 0; layer < layers; ++layer) {
        // Diagonal d = col - row runs from mColCount - 2 down to -mColCount - 1: with 10 columns,
        // from 8 down to -11.
        for (int d = mColCount - 2; d >= -mColCount - 1; --d) {
            for (int s = 0; s < mTileCount; ++s) {
                LayoutCell& c = mCells[s][0];
                if (c.layer == layer && c.col - c.row == d && !c.placed) {
                    c.placed = 1;
                    mDrawLists[size_t(layer)].push_back(&c);
                }
            }
        }
    }
}

void Layout_t::UpdateTileVisibility()
{
    for (int s = 0; s < mTileCount; ++s) {
        LayoutCell& c = mCells[s][0];
        // Absent tiles are never drawn; column 0 and the top layer are always shown; any other
        // tile follows IsTileHidden.
        if (!c.present)
            c.visible = 0;
        else if (c.col == 0 || c.layer >= mLayerCount - 1)
            c.visible = 1;
        else
            c.visible = IsTileHidden(s) ? 0 : 1;
    }
}

void Layout_t::Draw()
{
    if (!mVisible || mDrawLists.empty())
        return;
    for (size_t layer = 0; layer < mDrawLists.size(); ++layer) {
        // Per tile: the listener's effects hook, sprite, attachment, grey overlay when free tiles
        // are shown and the tile is blocked, shuffle effect, hover and selection; after each layer
        // the listener's ring event.
        for (LayoutCell* record : mDrawLists[layer]) {
            if (!record->present || !record->sprite || !record->visible)
                continue;
            const int index = record->index;
            if (mListener)
                mListener->OnTileEffectsEvent(record, this);
            record->sprite->Draw(mAlpha);
            if (record->attachment) {
                record->attachment->mAlpha = mAlpha;
                record->attachment->Draw();
            }
            if (mShowFreeTiles && IsTileBlocked(*record, index)) {
                TSprite& grey = GreyOverlay();
                grey.mX = record->x;
                grey.mY = record->y;
                grey.Draw(mAlpha);
            }
            if (record->shuffleEffect)
                record->shuffleEffect->Draw();
            if (index == mPointed && index != mSelected)
                HoverOverlay().Draw(mAlpha);
            if (IsSelected(index)) {
                TSprite& selection = SelectionOverlay();
                selection.mX = record->sprite->mX;
                selection.mY = record->sprite->mY;
                selection.Draw(mAlpha);
            }
        }
        if (mListener)
            mListener->OnRingTileEvent(int(layer));
    }
}

bool Layout_t::Update(float dt)
{
    UpdateTimeBonus(dt);
    // The fade moves by mAlphaStep per call, not per second: a step of 0.1 takes 10 calls from 0
    // to 1. Both fades end in state 2, and only then does the clock run.
    if (mFadeState == 0) {
        mAlpha += mAlphaStep;
        if (mAlpha >= 1.0f) {
            mAlpha = 1.0f;
            mFadeState = 2;
        }
    } else if (mFadeState == 1) {
        mAlpha -= mAlphaStep;
        if (mAlpha <= 0.0f) {
            mAlpha = 0.0f;
            mFadeState = 2;
        }
    } else {
        mClock += dt;
    }
    UpdateShuffle(dt);
    for (int s = 0; s < mTileCount; ++s) {
        LayoutCell& c = mCells[s][0];
        // Attachments advance by a fixed 1 per call and are deleted once their Update returns
        // true.
        if (c.attachment && c.attachment->Update(1.0f))
            DeleteAttachment(s);
    }
    return true;
}

void Layout_t::ResetSelection()
{
    // Clears the clock, combo and time bonus, the selection, pointer, hover and bonus tile, and
    // frees every attachment.
    mClock = 0.0f;
    mComboCount = 0;
    mLastPairTime = 0.0f;
    mTimeBonusTime = 0.0f;
    mTimeBonusActive = 0;
    mPointed = -1;
    mSelected = -1;
    mHover = -1;
    mBonusTile = -1;
    ReleaseTileAttachments();
}
