#include "game/layouts/LayoutBottomRemoveBuyOne.h"

#include <algorithm>
#include <vector>

#include "game/layouts/TileSet.h"

LayoutBottomRemoveBuyOne_t::LayoutBottomRemoveBuyOne_t()
{
    MakeExtraCells(kFiveCellRow, 1, 5);
    for (LayoutCell& cell : mExtraCells)
        cell.face = -1;
}

void LayoutBottomRemoveBuyOne_t::EndSeries(int cell, bool tell)
{
    LayoutCell& c = mExtraCells[size_t(cell)];
    c.holdTime = 0.0f;
    c.pairsTaken = 0;
    c.pairCount = 0;
    if (tell && mListener)
        mListener->OnExtraCellCleared(&c, cell);
}

void LayoutBottomRemoveBuyOne_t::InitExtraCells()
{
    for (int i = 0; i < int(mExtraCells.size()); ++i) {
        mExtraCells[size_t(i)].face = -1;
        EndSeries(i, true);
    }
}

bool LayoutBottomRemoveBuyOne_t::CanMatch(int a, int b, bool byFace)
{
    const TTileInfo* ea = nullptr;
    const TTileInfo* eb = nullptr;
    if (!EntriesOf(a, b, byFace, ea, eb))
        return false;
    // a and b are faces now: entries a - 1 and b - 1.
    if (a - 1 < kGroupRuleEntries || b - 1 < kGroupRuleEntries)
        return a == b;
    return true;
}

bool LayoutBottomRemoveBuyOne_t::FitsShownPicture(int tile)
{
    if (tile < 0 || tile >= kMaxTiles)
        return false;
    const LayoutCell& c = mCells[tile][0];
    if (c.type != kTileOrdinary && c.type != kTileTarget)
        return false;
    bool shown = false;
    for (const LayoutCell& cell : mExtraCells) {
        if (cell.face == -1)
            continue;
        shown = true;
        if (CanMatch(c.face, cell.face, true))
            return true;
    }
    return !shown;
}

void LayoutBottomRemoveBuyOne_t::ShowPicture(int cell, int face)
{
    LayoutCell& c = mExtraCells[size_t(cell)];
    c.face = face;
    c.pairCount = CountFreeMatches(face);
    c.pairsTaken = 0;
    if (face != 0)
        ShowCellEntry(cell, face - 1);
    FadeExtraCell(cell, true);
    c.holdTime = kShownHold;
}

void LayoutBottomRemoveBuyOne_t::FillExtraCells(bool record)
{
    std::vector<int> shown;
    for (const LayoutCell& cell : mExtraCells)
        if (cell.face != -1)
            shown.push_back(cell.face);
    std::vector<int> candidates;
    for (int s = 0; s < mTileCount; ++s)
        if (IsFreeCandidate(s))
            candidates.push_back(s);
    ShuffleList(candidates);
    std::erase_if(candidates, [&](int t) {
        return std::find(shown.begin(), shown.end(), mCells[t][0].face) != shown.end();
    });
    // A picture that can be played at once comes before one that cannot.
    std::stable_partition(candidates.begin(), candidates.end(),
                          [&](int t) { return CountFreeMatches(mCells[t][0].face) >= 2; });
    for (int t : candidates) {
        const int cell = FindEmptyExtraCell();
        if (cell < 0)
            break;
        if (record)
            RecordExtraCell(cell);
        ShowPicture(cell, mCells[t][0].face);
    }
    mFilling = true;
    RebuildPairList();
    mFilling = false;
}

void LayoutBottomRemoveBuyOne_t::RebuildPairList()
{
    const bool built = RebuildCellPairList(mDealing, [this] {
        for (int s = 0; s < mTileCount; ++s) {
            if (!IsFreeCandidate(s) || !FitsShownPicture(s))
                continue;
            // Only a tile with a free partner of the picture is a move.
            for (int t = 0; t < mTileCount; ++t) {
                if (t != s && IsFreeCandidate(t) && FitsShownPicture(t) && CanMatch(s, t, false)) {
                    mPairs.push_back(std::vector<TIntPoint>(1, TIntPoint{s, -1}));
                    break;
                }
            }
        }
    });
    if (!built || !mPairs.empty() || mFilling)
        return;
    // The shown picture has no free pair (the faces changed under it): another
    // picture with one takes its place, when there is any.
    bool anyPair = false;
    for (int s = 0; s < mTileCount && !anyPair; ++s)
        anyPair = IsFreeCandidate(s) && CountFreeMatches(mCells[s][0].face) >= 2;
    if (!anyPair)
        return;
    for (int i = 0; i < int(mExtraCells.size()); ++i)
        if (mExtraCells[size_t(i)].face != -1)
            ClearCell(i, false);
    FillExtraCells(false);
}

bool LayoutBottomRemoveBuyOne_t::IsPairRemovable(int a, int b)
{
    return Layout_t::IsPairRemovable(a, b) && FitsShownPicture(a) && FitsShownPicture(b);
}

void LayoutBottomRemoveBuyOne_t::ClearCell(int cell, bool record)
{
    if (record)
        RecordExtraCell(cell);
    mExtraCells[size_t(cell)].face = -1;
    FadeExtraCell(cell, false);
    EndSeries(cell, true);
}

void LayoutBottomRemoveBuyOne_t::AfterPairRemoved(int second, int first)
{
    (void)first;
    const int face = second >= 0 && second < kMaxTiles ? mCells[second][0].face : 0;
    for (int i = 0; i < int(mExtraCells.size()); ++i) {
        LayoutCell& cell = mExtraCells[size_t(i)];
        if (cell.face != face)
            continue;
        const int n = CountFreeMatches(face);
        ++cell.pairsTaken;
        if (n >= 2) {
            if (mListener) {
                if (cell.pairsTaken <= 1)
                    mListener->OnExtraCellPairTaken(&cell, i);
                else
                    mListener->OnExtraCellBonusPair(&cell, i);
            }
            cell.holdTime = kSeriesSeconds;
            continue;
        }
        // No free pair of the picture is left.
        if (cell.pairCount > 1 && mListener)
            mListener->OnExtraCellBonusPair(&cell, i);
        ClearCell(i, true);
    }
    FillExtraCells(true);
}

void LayoutBottomRemoveBuyOne_t::UpdateExtraCells(float dt)
{
    if (mFadeState != 2 || mShuffleMode != 0)
        return;
    for (int i = 0; i < int(mExtraCells.size()); ++i) {
        LayoutCell& cell = mExtraCells[size_t(i)];
        if (cell.face == -1)
            continue;
        cell.fade.Update(dt);
        if (cell.holdTime > 0.0f) {
            cell.holdTime -= dt;
            if (cell.holdTime <= 0.0f)
                EndSeries(i, true);
        }
    }
}

void LayoutBottomRemoveBuyOne_t::RestoreExtraCell(int cell, int value)
{
    if (!IsExtraCell(cell))
        return;
    // The picture comes back with a fresh series.
    if (value == -1) {
        mExtraCells[size_t(cell)].face = -1;
        EndSeries(cell, false);
        return;
    }
    ShowPicture(cell, value);
}

void LayoutBottomRemoveBuyOne_t::ResetSelection()
{
    Layout_t::ResetSelection();
    FillExtraCells();
}

void LayoutBottomRemoveBuyOne_t::Deal(bool mustHaveMove)
{
    // The board's backward deal: both tiles of every pair take one face, so
    // every face lies on the board in pairs (this mode's rule pairs only
    // equal faces, so the one-of-a-kind flowers and seasons each come as a
    // pair). The attempts test for any free pair; the cell then shows one.
    const int selected = mSelected;
    const int pointed = mPointed;
    std::vector<int> deck;
    Layout_t::BuildDeck(deck);
    mDealing = true;
    DealFaces(deck, mustHaveMove, false);
    mDealing = false;
    mSelected = selected;
    mPointed = pointed;
    mLastPairTime = 0.0f;
    InitExtraCells();
    FillExtraCells();
    RebuildPairList();
}
