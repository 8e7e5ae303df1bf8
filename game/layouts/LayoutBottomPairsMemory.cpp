/*
 * Runs a memory variant where five cells under the board show faces face down, and a pair can be
 * taken only when its face is revealed in a cell or no cell shows anything. Clicking a cell
 * reveals it for kRevealSeconds; a removable pair is removed kPendingSeconds after the click.
 * AfterPairRemoved either holds a cell for kHoldSeconds or clears it, and FillExtraCells refills
 * empty cells from faces still on the board, preferring faces with free pairs. Cell changes made
 * while mRecording is set go to RecordExtraCell, and RestoreExtraCell puts a recorded face back.
 */
#include "game/layouts/LayoutBottomPairsMemory.h"

#include <algorithm>
#include <vector>

#include "engine/graphics/Sprite.h"
#include "game/layouts/TileSet.h"

LayoutBottomPairsMemory_t::LayoutBottomPairsMemory_t()
{
    // Five cells; the board's panel is the one that matches five.
    MakeExtraCells(kFiveCellRow, kCells, kCells);
    InitExtraCells();
    mBackFace = FindTileSetEntryByType(kTileCellBack);
}

void LayoutBottomPairsMemory_t::EmptyCell(int cell)
{
    // Records before clearing so the cell's old contents can be restored by RestoreExtraCell.
    if (mRecording)
        RecordExtraCell(cell);
    LayoutCell& c = mExtraCells[size_t(cell)];
    // A face of -1 marks an empty cell throughout this layout.
    c.face = -1;
    c.holdTime = 0.0f;
    c.pairsTaken = 0;
    c.pairCount = 0;
    c.revealed = 0;
    c.revealTime = 0.0f;
}

void LayoutBottomPairsMemory_t::InitExtraCells()
{
    for (int i = 0; i < int(mExtraCells.size()); ++i) {
        EmptyCell(i);
        if (mListener)
            mListener->OnExtraCellCleared(&mExtraCells[size_t(i)], i);
    }
}

void LayoutBottomPairsMemory_t::CancelPending()
{
    mPendingTile = -1;
    mPendingTime = 0.0f;
    mPendingRemove = 0;
}

bool LayoutBottomPairsMemory_t::CanMatch(int a, int b, bool byFace)
{
    if (!byFace) {
        if (a < 0 || a >= kMaxTiles || b < 0 || b >= kMaxTiles)
            return false;
        // Tile indices are turned into faces so both branches compare faces.
        a = mCells[a][0].face;
        b = mCells[b][0].face;
    }
    return a == b;
}

void LayoutBottomPairsMemory_t::ShowCellSide(int cell)
{
    LayoutCell& c = mExtraCells[size_t(cell)];
    if (!c.sprite || c.face == -1)
        return;
    const TTileSet* set = GetTileSet();
    // A hidden cell shows the tile set's back picture from mBackFace, and a revealed one shows its
    // face. With no set or entry, the texture is cleared.
    const TTileInfo* entry = set ? (c.revealed ? set->EntryOfFace(c.face) : set->Entry(mBackFace)) : nullptr;
    if (entry)
        c.sprite->ShareTexture(entry->picture);
    else
        c.sprite->mTexture.Reset();
}

void LayoutBottomPairsMemory_t::FillExtraCells()
{
    std::vector<int> shown;
    for (const LayoutCell& cell : mExtraCells)
        if (cell.face != -1)
            shown.push_back(cell.face);
    // Free tiles first, latest slot first; then the others in slot order.
    std::vector<int> candidates;
    for (int s = 0; s < mTileCount; ++s) {
        const LayoutCell& c = mCells[s][0];
        // Only present ordinary and target tiles supply faces.
        if (!c.present || (c.type != kTileOrdinary && c.type != kTileTarget))
            continue;
        // Free tiles are pushed to the front, so later free slots come first. For free slots 2 and
        // 5 and blocked slot 3, the order is 5, 2, 3.
        if (IsTileFree(s))
            candidates.insert(candidates.begin(), s);
        else
            candidates.push_back(s);
    }
    std::vector<int> faces;
    for (int t : candidates) {
        const int face = mCells[t][0].face;
        // Each face is offered once and never while another cell already shows it.
        if (std::find(faces.begin(), faces.end(), face) == faces.end() &&
            std::find(shown.begin(), shown.end(), face) == shown.end())
            faces.push_back(face);
    }
    // A face that can be taken at once comes before one that cannot.
    std::stable_partition(faces.begin(), faces.end(), [&](int face) { return CountFreeMatches(face) >= 2; });
    const TTileSet* set = GetTileSet();
    for (int face : faces) {
        const int c = FindEmptyExtraCell();
        if (c < 0)
            break;
        if (mRecording)
            RecordExtraCell(c);
        LayoutCell& cell = mExtraCells[size_t(c)];
        cell.face = face;
        cell.tileInfo = set ? set->EntryOfFace(face) : nullptr;
        const int n = CountFreeMatches(face);
        // The cell expects n/2 pairs only when the free count is even and positive. For example, 4
        // free tiles give 2, while 3 or 0 give 0.
        cell.pairCount = n > 0 && n % 2 == 0 ? n / 2 : 0;
        cell.pairsTaken = 0;
        cell.revealTime = 0.0f;
        cell.revealed = 0;
        // New faces start hidden because revealed was just zeroed.
        FadeExtraCell(c, true);
        ShowCellSide(c);
    }
    RebuildPairList();
    // mGivingWay stops the refill below from recursing more than one level.
    if (!mPairs.empty() || mGivingWay || !HasFreeOrdinaryPair())
        return;
    // Every shown face is stuck (no free pair) while a free pair of another
    // face waits: the stuck cells give way to faces that can be taken.
    mGivingWay = true;
    for (int i = 0; i < int(mExtraCells.size()); ++i) {
        const int face = mExtraCells[size_t(i)].face;
        // Cells whose face already has two or more free tiles stay; only stuck ones are cleared.
        if (face == -1 || CountFreeMatches(face) >= 2)
            continue;
        EmptyCell(i);
        if (mListener)
            mListener->OnExtraCellCleared(&mExtraCells[size_t(i)], i);
    }
    FillExtraCells();
    mGivingWay = false;
}

bool LayoutBottomPairsMemory_t::HasFreeOrdinaryPair()
{
    for (int s = 0; s < mTileCount; ++s)
        if (IsFreeCandidate(s) && mCells[s][0].type == kTileOrdinary && CountFreeMatches(mCells[s][0].face) >= 2)
            return true;
    return false;
}

bool LayoutBottomPairsMemory_t::MatchesCell(int a, int b, bool revealedOnly, int& cell)
{
    const TTileSet* set = GetTileSet();
    const int fa = a >= 0 && a < kMaxTiles ? mCells[a][0].face : 0;
    const int fb = b >= 0 && b < kMaxTiles ? mCells[b][0].face : 0;
    const TTileInfo* ea = set ? set->EntryOfFace(fa) : nullptr;
    const TTileInfo* eb = set ? set->EntryOfFace(fb) : nullptr;
    if (!ea || !eb)
        return false;
    if (ea->type != kTileOrdinary)
        return ea->type == kTileTarget && eb->type == kTileTarget;
    if (eb->type != kTileOrdinary || fa != fb)
        return false;
    bool any = false;
    for (int i = 0; i < int(mExtraCells.size()); ++i) {
        const LayoutCell& c = mExtraCells[size_t(i)];
        if (c.face == -1)
            continue;
        any = true;
        if (c.face == fa && (!revealedOnly || c.revealed)) {
            cell = i;
            return true;
        }
    }
    // With every cell empty, any equal ordinary pair counts. If cells show faces but none matches,
    // the pair is refused, and cell is left unchanged.
    return !any;
}

bool LayoutBottomPairsMemory_t::IsShownPair(int a, int b)
{
    // -2 stays as the cell index for pairs accepted while no cell is showing.
    mMatchedCell = -2;
    return MatchesCell(a, b, false, mMatchedCell);
}

bool LayoutBottomPairsMemory_t::IsRevealedPair(int a, int b)
{
    int cell = -2;
    return MatchesCell(a, b, true, cell);
}

void LayoutBottomPairsMemory_t::RebuildPairList()
{
    RebuildCellPairList(mDealing, [this] {
        for (int i = 0; i < mTileCount; ++i) {
            const LayoutCell& ci = mCells[i][0];
            if (!ci.present || (ci.type != kTileOrdinary && ci.type != kTileTarget) || !IsTileFree(i))
                continue;
            for (int j = i + 1; j < mTileCount; ++j) {
                const LayoutCell& cj = mCells[j][0];
                if (!cj.present || cj.type != ci.type || !IsTileFree(j) || !IsShownPair(i, j))
                    continue;
                // Each pair stores its two tiles and, as the second point, the cell that allowed
                // it.
                mPairs.push_back({TIntPoint{i, j}, TIntPoint{mMatchedCell, -2}});
            }
        }
    });
}

bool LayoutBottomPairsMemory_t::IsPairRemovable(int a, int b)
{
    // Unlike the pair list, this needs the cell to be revealed now, not merely shown.
    return IsRevealedPair(a, b) && IsTileUncoveredByIndex(a) && IsTileUncoveredByIndex(b) && IsTileSideFree(a) &&
           IsTileSideFree(b);
}

void LayoutBottomPairsMemory_t::RevealCell(int cell)
{
    if (!IsExtraCell(cell))
        return;
    LayoutCell& c = mExtraCells[size_t(cell)];
    if (c.face == -1 || c.revealed)
        return;
    // The timer runs down in UpdateExtraCells, which hides the face again.
    c.revealTime = kRevealSeconds;
    c.revealed = 1;
    ShowCellSide(cell);
}

bool LayoutBottomPairsMemory_t::OnMouseUp(TMouseEvent& event)
{
    for (LayoutCell& cell : mExtraCells) {
        // Only one cell is revealed per click, and the click still goes on to the tile handling
        // below.
        if (cell.face != -1 && !cell.revealed && cell.sprite && cell.sprite->HitTest(event.x, event.y)) {
            RevealCell(cell.index);
            break;
        }
    }
    if (mBonusMode == kBonusNone && mHover >= 0 && IsTileUncoveredByIndex(mHover) && !IsTileSideFree(mHover) &&
        mListener)
        mListener->OnBlockedTileClicked();
    if (mSelected >= 0 && mPointed >= 0 && mSelected != mPointed) {
        if (mBonusMode != kBonusNone)
            return false;
        // A removable pair is not taken at once: Update removes it once mPendingTime runs out. The
        // selection stays set so RemoveSelectedPair can read it.
        if (IsPairRemovable(mPointed, mSelected)) {
            mPendingTile = mPointed;
            mPendingTime = kPendingSeconds;
            mPendingRemove = 1;
            return true;
        }
        // A failed pair moves the selection to the clicked tile and drops any pending removal.
        mSelected = mPointed;
        NotifySelection(mSelected);
        CancelPending();
        if (mListener)
            mListener->OnPairRejected();
        return true;
    }
    if (mBonusMode != kBonusNone)
        return false;
    // A first click selects only a free tile and clears the pointed tile.
    if (mPointed >= 0 && IsTileFree(mPointed)) {
        mSelected = mPointed;
        mPointed = -1;
        NotifySelection(mSelected);
        return true;
    }
    if (mListener)
        mListener->OnPairRejected();
    return false;
}

bool LayoutBottomPairsMemory_t::Update(float dt)
{
    if (mPendingTime > 0.0f) {
        mPendingTime -= dt;
        if (mPendingTime <= 0.0f) {
            mPendingTime = 0.0f;
            // Runs once the delay started in OnMouseUp has fully passed.
            RemoveSelectedPair();
        }
    }
    return Layout_t::Update(dt);
}

void LayoutBottomPairsMemory_t::RemoveSelectedPair()
{
    // The solver names the pair by the selection and the pointed tile.
    const int second = mPendingTile >= 0 ? mPendingTile : mPointed;
    const int first = mSelected;
    // With either tile gone, nothing is removed and the pending state is dropped.
    if (second < 0 || first < 0) {
        CancelPending();
        return;
    }
    mCurrentMove.clear();
    RemoveTile(second, kUndoPair, true, true);
    RemoveTile(first, kUndoPair, true, true);
    // Cell changes in AfterPairRemoved are recorded into the same move, before CloseMove finishes
    // it.
    mRecording = true;
    AfterPairRemoved(second, first);
    mRecording = false;
    if (mListener)
        mListener->OnPairRemoved(&mCells[first][0], this);
    CloseMove();
    mPendingTile = mSelected = mPointed = -1;
    RebuildPairList();
    mHintIndex = -1;
    mPendingRemove = 0;
    if (mListener)
        mListener->OnPairDone();
}

void LayoutBottomPairsMemory_t::AfterPairRemoved(int second, int first)
{
    (void)first;
    const int face = second >= 0 && second < kMaxTiles ? mCells[second][0].face : -1;
    for (int i = 0; i < int(mExtraCells.size()); ++i) {
        LayoutCell& cell = mExtraCells[size_t(i)];
        if (cell.face != face || face == -1)
            continue;
        const int n = CountFreeMatches(face);
        // Another pair of this face can still be taken only if an even, nonzero number of free
        // tiles remains.
        const bool more = n > 0 && n % 2 == 0;
        ++cell.pairsTaken;
        if (more) {
            if (mListener) {
                // The first pair taken from a cell is reported as taken, and later ones as bonus
                // pairs.
                if (cell.pairsTaken > 1)
                    mListener->OnExtraCellBonusPair(&cell, i);
                else
                    mListener->OnExtraCellPairTaken(&cell, i);
            }
            // The cell keeps its face for kHoldSeconds, then UpdateExtraCells clears it.
            cell.holdTime = kHoldSeconds;
        } else {
            // A cell expecting 2 pairs whose second pair empties the face reports a bonus as it
            // clears.
            if (cell.pairCount > 1 && mListener)
                mListener->OnExtraCellBonusPair(&cell, i);
            EmptyCell(i);
            if (mListener)
                mListener->OnExtraCellCleared(&cell, i);
        }
    }
    FillExtraCells();
}

void LayoutBottomPairsMemory_t::RestoreExtraCell(int cell, int value)
{
    if (!IsExtraCell(cell))
        return;
    LayoutCell& c = mExtraCells[size_t(cell)];
    // Emptying first also resets revealed and the timers, so a restored face starts hidden.
    EmptyCell(cell);
    c.face = value;
    if (value == -1)
        return;
    const TTileSet* set = GetTileSet();
    c.tileInfo = set ? set->EntryOfFace(value) : nullptr;
    FadeExtraCell(cell, true);
    ShowCellSide(cell);
}

void LayoutBottomPairsMemory_t::UpdateExtraCells(float dt)
{
    for (int i = 0; i < int(mExtraCells.size()); ++i) {
        LayoutCell& cell = mExtraCells[size_t(i)];
        if (cell.face == -1)
            continue;
        cell.fade.Update(dt);
        if (cell.holdTime > 0.0f) {
            cell.holdTime -= dt;
            if (cell.holdTime <= 0.0f) {
                EmptyCell(i);
                if (mListener)
                    mListener->OnExtraCellCleared(&cell, i);
                // The expired cell is refilled at once. The continue skips the reveal timer for
                // the now-empty cell.
                FillExtraCells();
                RebuildPairList();
                continue;
            }
        }
        if (cell.revealTime > 0.0f) {
            cell.revealTime -= dt;
            if (cell.revealTime <= 0.0f) {
                // When the reveal time runs out, the cell turns face down again, and
                // IsRevealedPair fails for its face.
                cell.revealTime = 0.0f;
                cell.revealed = 0;
                ShowCellSide(i);
            }
        }
    }
}

void LayoutBottomPairsMemory_t::AnimateExtraCells()
{
    // Sides are refreshed every frame so each sprite matches its cell's revealed flag and face.
    for (int i = 0; i < int(mExtraCells.size()); ++i)
        ShowCellSide(i);
    DrawExtraCells();
}

void LayoutBottomPairsMemory_t::Deal(bool mustHaveMove)
{
    // The tile set of the level: its back picture for the cells.
    mBackFace = FindTileSetEntryByType(kTileCellBack);
    const int selected = mSelected;
    const int pointed = mPointed;
    std::vector<int> deck;
    BuildDeck(deck);
    // mDealing is set while faces are dealt, for pair-list rebuilds made during dealing.
    mDealing = true;
    DealFaces(deck, mustHaveMove, false);
    mDealing = false;
    // Selection and pointer are put back to their values from before dealing.
    mSelected = selected;
    mPointed = pointed;
    InitExtraCells();
    FillExtraCells();
    RebuildPairList();
}

void LayoutBottomPairsMemory_t::ResetSelection()
{
    Layout_t::ResetSelection();
    // Refills cells from the board as it stands after the reset and drops any pending removal.
    mBackFace = FindTileSetEntryByType(kTileCellBack);
    FillExtraCells();
    CancelPending();
}
