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
        mParity = mParity && layout.mCells[s][0].type == kTileOrdinary;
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
    // Play leaves the combo, the clock and the selection as it found them.
    const int selected = layout.mSelected;
    const int pointed = layout.mPointed;
    const int combo = layout.mComboCount;
    const float lastPair = layout.mLastPairTime;
    const uint8_t bonusActive = layout.mTimeBonusActive;
    const float bonusTime = layout.mTimeBonusTime;
    const float clock = layout.mClock;
    layout.Recount();
    layout.RebuildPairList();
    TSolveResult result = TSolveResult::Undecided;
    // Short searches first, each twice as long as the one before, each in a
    // new order (the layout shuffles its move list): a search that went down
    // a long dead branch starts again elsewhere, and the dead ends found so
    // far are kept, so no board is searched twice.
    size_t budget = std::max<size_t>(mNodeLimit / 32, 1000);
    for (;;) {
        mRestart = false;
        mAttemptEnd = std::min(mNodeLimit, mNodes + budget);
        result = Search(layout);
        if (mRestart) {
            // A shortcut proved wrong for this mode (a move paired two kinds,
            // or took more than its two tiles): what was pruned by it is
            // searched again without it.
            mNodes = 0;
            mSolution.clear();
            mDead.clear();
            layout.RebuildPairList();
            continue;
        }
        if (result != TSolveResult::Undecided || mNodes >= mNodeLimit)
            break;
        budget *= 2;
        mSolution.clear();
        layout.RebuildPairList();
    }
    layout.mSelected = selected;
    layout.mPointed = pointed;
    layout.mComboCount = combo;
    layout.mLastPairTime = lastPair;
    layout.mTimeBonusActive = bonusActive;
    layout.mTimeBonusTime = bonusTime;
    layout.mClock = clock;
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

void TLayoutSolver::CollectMoves(Layout_t& layout, std::vector<TIntPoint>& moves, std::vector<TIntPoint>& seconds)
{
    moves.clear();
    seconds.clear();
    std::vector<int> singles;
    for (const auto& entry : layout.mPairs) {
        if (entry.empty())
            continue;
        if (entry[0].y < 0) {
            singles.push_back(entry[0].x);
            continue;
        }
        moves.push_back(entry[0]);
        // A move may be two pairs played together (crossed lines); a second
        // point naming an extra cell is not a pair.
        const bool twoPairs = entry.size() > 1 && entry[1].x >= 0 && entry[1].y >= 0;
        seconds.push_back(twoPairs ? entry[1] : TIntPoint{-1, -1});
    }
    // A mode that lists single tiles: its moves are the removable pairs among them.
    std::sort(singles.begin(), singles.end());
    for (size_t i = 0; i < singles.size(); ++i)
        for (size_t j = i + 1; j < singles.size(); ++j)
            if (layout.IsPairRemovable(singles[i], singles[j])) {
                moves.push_back(TIntPoint{singles[i], singles[j]});
                seconds.push_back(TIntPoint{-1, -1});
            }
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
    std::vector<TIntPoint> seconds;
    CollectMoves(layout, moves, seconds);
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
    // A move of two pairs is never taken for a safe one: its second pair may
    // spoil the board.
    if (safe >= 0 && seconds[size_t(safe)].x >= 0)
        safe = -1;
    std::vector<size_t> order(moves.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    if (safe >= 0) {
        order.assign(1, size_t(safe));
    } else {
        // Higher tiles first: they hold the most tiles under and beside them.
        std::stable_sort(order.begin(), order.end(), [&](size_t i, size_t j) {
            const TIntPoint& a = moves[i];
            const TIntPoint& b = moves[j];
            return layout.Tile(a.x).layer + layout.Tile(a.y).layer > layout.Tile(b.x).layer + layout.Tile(b.y).layer;
        });
    }
    for (size_t i : order) {
        if (++mNodes > mAttemptEnd)
            return TSolveResult::Undecided;
        const size_t played = mSolution.size();
        for (const TIntPoint& pair : {moves[i], seconds[i]}) {
            if (pair.x < 0)
                continue;
            layout.mSelected = pair.x;
            layout.mPointed = pair.y;
            const int before = layout.mPresentCount;
            layout.RemoveSelectedPair();
            mSolution.push_back(pair);
            if (mParity && before - layout.mPresentCount != 2) {
                for (size_t k = played; k < mSolution.size(); ++k)
                    layout.Undo();
                mSolution.resize(played);
                mParity = false;
                mRestart = true;
                return TSolveResult::Undecided;
            }
        }
        const size_t mine = mSolution.size() - played;
        const TSolveResult result = Search(layout);
        for (size_t k = 0; k < mine; ++k)
            layout.Undo();
        if (result == TSolveResult::Solved)
            return result; // back to the dealt board; the solution stays
        mSolution.resize(played);
        if (result == TSolveResult::Undecided)
            return result;
    }
    mDead.insert(std::move(key));
    return TSolveResult::DeadEnd;
}
