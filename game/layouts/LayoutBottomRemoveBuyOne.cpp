#include "game/layouts/LayoutBottomRemoveBuyOne.h"

#include <algorithm>
#include <vector>

#include "game/board/TileSet.h"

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
    if (c.type != 0 && c.type != 6)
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
    mHintIndex = -1;
    mPairs.clear();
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
    ShuffleList(mPairs);
    if (!mPairs.empty() || mFilling)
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
    mComboCount = 0;
    mTimeBonusActive = 0;
    mLastPairTime = 0.0f;
    ReleaseTileAttachments();
    std::vector<int> deck;
    Layout_t::BuildDeck(deck);
    // The faces fall at random; a deal without a single free pair is dealt
    // again (as many attempts as the other modes' deals), so a level never
    // opens on the no-moves box.
    constexpr int kAttempts = 11;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        ShuffleList(deck);
        for (int s = 0; s < mTileCount && !deck.empty(); ++s)
            if (mCells[s][0].present && mCells[s][0].type == 0)
                SetTileFace(s, deck[size_t(s) % deck.size()]);
        mPlayCount = CountPlayTiles();
        ApplyTypedTileFaces();
        if (attempt == 0) {
            InitExtraCells();
        } else {
            // The cell was told of its clearing once; a new attempt empties it quietly.
            for (int i = 0; i < int(mExtraCells.size()); ++i) {
                mExtraCells[size_t(i)].face = -1;
                EndSeries(i, false);
            }
        }
        FillExtraCells();
        RebuildPairList();
        if (!mustHaveMove || !mPairs.empty())
            break;
    }
}
