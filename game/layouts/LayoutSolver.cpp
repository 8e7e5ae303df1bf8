#include "game/layouts/LayoutSolver.h"

#include <algorithm>

#include "game/layouts/Layout.h"

const char* SolveResultName(TSolveResult result)
{
    switch (result) {
    case TSolveResult::Solved: return "solved";
    case TSolveResult::DeadEnd: return "dead end";
    case TSolveResult::Undecided: return "undecided";
    }
    return "?";
}

std::string TLayoutSolver::Key(const Layout_t& layout) const
{
    std::string key(size_t(layout.mTileCount + 7) / 8, '\0');
    for (int s = 0; s < layout.mTileCount; ++s)
        if (layout.mCells[s][0].present)
            key[size_t(s) / 8] = char(key[size_t(s) / 8] | (1 << (s % 8)));
    // The values of the extra cells are part of the board in the modes that
    // have them (a target, the foundations, a picture).
    for (const LayoutCell& cell : layout.mExtraCells)
        key += std::to_string(cell.face) + ",";
    return key;
}

void TLayoutSolver::FindKinds(Layout_t& layout)
{
    // Tiles that match one another form a kind, as long as the pair rule is an
    // equivalence on this board (the base rule is); otherwise no shortcut.
    const int n = layout.mTileCount;
    mKind.assign(size_t(n), -1);
    for (int s = 0; s < n; ++s) {
        for (int t = 0; t <= s; ++t) {
            if (layout.CanMatch(s, t, false)) {
                mKind[size_t(s)] = t;
                break;
            }
        }
    }
    mKindsKnown = layout.mPairsMatch;
    mParity = true;
    for (int s = 0; s < n; ++s)
        mParity = mParity && layout.mCells[s][0].type == 0;
    for (int i = 0; i < n && mKindsKnown; ++i)
        for (int j = i + 1; j < n; ++j)
            if (layout.CanMatch(i, j, false) != (mKind[size_t(i)] >= 0 && mKind[size_t(i)] == mKind[size_t(j)])) {
                mKindsKnown = false;
                break;
            }
}

TSolveResult TLayoutSolver::Solve(Layout_t& layout)
{
    mNodes = 0;
    mSolution.clear();
    mDead.clear();
    FindKinds(layout);
    // Play leaves the combo and selection as it found them.
    const int selected = layout.mSelected;
    const int pointed = layout.mPointed;
    const int combo = layout.mComboCount;
    const float lastPair = layout.mLastPairTime;
    const uint8_t bonusActive = layout.mTimeBonusActive;
    const float bonusTime = layout.mTimeBonusTime;
    layout.Recount();
    layout.RebuildPairList();
    mRestart = false;
    TSolveResult result = Search(layout);
    while (mRestart) {
        // A shortcut proved wrong for this mode (a move paired two kinds, or
        // took more than its two tiles): what was pruned by it is searched
        // again without it.
        mRestart = false;
        mNodes = 0;
        mSolution.clear();
        mDead.clear();
        layout.RebuildPairList();
        result = Search(layout);
    }
    layout.mSelected = selected;
    layout.mPointed = pointed;
    layout.mComboCount = combo;
    layout.mLastPairTime = lastPair;
    layout.mTimeBonusActive = bonusActive;
    layout.mTimeBonusTime = bonusTime;
    layout.RebuildPairList();
    return result;
}

bool TLayoutSolver::Analyse(Layout_t& layout, const std::vector<TIntPoint>& moves, int& safe)
{
    safe = -1;
    if (!mKindsKnown)
        return true;
    // Present tiles of each kind, at most four kept.
    const int n = layout.mTileCount;
    mCount.assign(size_t(n), 0);
    mMembers.resize(size_t(n) * 4);
    for (int s = 0; s < n; ++s) {
        const int k = mKind[size_t(s)];
        if (k < 0 || !layout.mCells[s][0].present)
            continue;
        int& c = mCount[size_t(k)];
        if (c < 4)
            mMembers[size_t(k) * 4 + size_t(c)] = s;
        ++c;
    }
    // The last two of a kind, one lying on the other, can never be paired;
    // on a board of ordinary tiles only, which go in pairs, a kind left with
    // an odd count can never be cleared.
    for (int k = 0; k < n; ++k) {
        if (mParity && mCount[size_t(k)] % 2 != 0)
            return false;
        if (mCount[size_t(k)] != 2)
            continue;
        const LayoutCell& a = layout.Tile(mMembers[size_t(k) * 4]);
        const LayoutCell& b = layout.Tile(mMembers[size_t(k) * 4 + 1]);
        if (std::abs(a.layer - b.layer) == 1 && std::abs(a.row - b.row) <= 1 && std::abs(a.col - b.col) <= 1)
            return false;
    }
    // A pair that takes the last two of its kind, or two of the last four when
    // all four are free, never spoils the board.
    for (size_t m = 0; m < moves.size() && safe < 0; ++m) {
        const int k = mKind[size_t(moves[m].x)];
        const int c = k < 0 ? 0 : mCount[size_t(k)];
        if (c == 2) {
            safe = int(m);
        } else if (c == 4) {
            bool allFree = true;
            for (int i = 0; i < 4 && allFree; ++i)
                allFree = layout.IsTileFree(mMembers[size_t(k) * 4 + size_t(i)]);
            if (allFree)
                safe = int(m);
        }
    }
    return true;
}

void TLayoutSolver::CollectMoves(Layout_t& layout, std::vector<TIntPoint>& moves)
{
    moves.clear();
    std::vector<int> singles;
    for (const auto& entry : layout.mPairs) {
        if (entry.empty())
            continue;
        if (entry[0].y < 0)
            singles.push_back(entry[0].x);
        else
            moves.push_back(entry[0]);
    }
    // A mode that lists single tiles: its moves are the removable pairs among them.
    std::sort(singles.begin(), singles.end());
    for (size_t i = 0; i < singles.size(); ++i)
        for (size_t j = i + 1; j < singles.size(); ++j)
            if (layout.IsPairRemovable(singles[i], singles[j]))
                moves.push_back(TIntPoint{singles[i], singles[j]});
}

TSolveResult TLayoutSolver::Search(Layout_t& layout)
{
    if (layout.IsLevelComplete())
        return TSolveResult::Solved;
    if (layout.HasNoMoves())
        return TSolveResult::DeadEnd;
    std::string key = Key(layout);
    if (mDead.count(key))
        return TSolveResult::DeadEnd;
    std::vector<TIntPoint> moves;
    CollectMoves(layout, moves);
    if (mKindsKnown) {
        for (const TIntPoint& m : moves) {
            if (mKind[size_t(m.x)] < 0 || mKind[size_t(m.x)] != mKind[size_t(m.y)]) {
                mKindsKnown = false;
                mRestart = true;
                return TSolveResult::Undecided;
            }
        }
    }
    int safe = -1;
    if (!Analyse(layout, moves, safe)) {
        mDead.insert(std::move(key));
        return TSolveResult::DeadEnd;
    }
    if (safe >= 0) {
        moves.assign(1, moves[size_t(safe)]);
    } else {
        // Higher tiles first: they hold the most tiles under and beside them.
        std::stable_sort(moves.begin(), moves.end(), [&](const TIntPoint& a, const TIntPoint& b) {
            return layout.Tile(a.x).layer + layout.Tile(a.y).layer > layout.Tile(b.x).layer + layout.Tile(b.y).layer;
        });
    }
    for (const TIntPoint& move : moves) {
        if (++mNodes > mNodeLimit)
            return TSolveResult::Undecided;
        layout.mSelected = move.x;
        layout.mPointed = move.y;
        const int before = layout.mPresentCount;
        layout.RemoveSelectedPair();
        if (mParity && before - layout.mPresentCount != 2) {
            layout.Undo();
            mParity = false;
            mRestart = true;
            return TSolveResult::Undecided;
        }
        mSolution.push_back(move);
        const TSolveResult result = Search(layout);
        layout.Undo();
        if (result == TSolveResult::Solved)
            return result; // back to the dealt board; the solution stays
        mSolution.pop_back();
        if (result == TSolveResult::Undecided)
            return result;
    }
    mDead.insert(std::move(key));
    return TSolveResult::DeadEnd;
}
