#pragma once
// Decides whether a dealt layout can be cleared: a depth-first search over the
// layout's own removable pairs, played and taken back through its own virtual
// pair list, removal and undo, so every game mode is solved by its own rules.
// Boards already found to be dead ends (by the set of tiles left) are not
// searched again; short searches in new orders come before longer ones. The
// layout is left as it was given.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Matrix3.h"

class Layout_t;

enum class TSolveResult { Solved, DeadEnd, Undecided };

class TLayoutSolver {
public:
    // Stops with Undecided after this many moves tried.
    explicit TLayoutSolver(size_t nodeLimit = 200000) : mNodeLimit(nodeLimit) {}

    TSolveResult Solve(Layout_t& layout);

    // Moves tried by the last Solve.
    size_t Nodes() const { return mNodes; }
    // The pairs that clear the board, in play order, after Solved.
    const std::vector<TIntPoint>& Solution() const { return mSolution; }

private:
    TSolveResult Search(Layout_t& layout);
    std::string Key(const Layout_t& layout) const;
    void FindKinds(Layout_t& layout);
    // False when the board can no longer be cleared; safe is the index of a
    // move that never spoils the board, or -1.
    bool Analyse(Layout_t& layout, const std::vector<TIntPoint>& moves, int& safe);
    // The layout's moves as pairs of tiles, each with the second pair played
    // with it (-1 when none).
    void CollectMoves(Layout_t& layout, std::vector<TIntPoint>& moves, std::vector<TIntPoint>& seconds);

    size_t mNodeLimit;
    size_t mNodes = 0;
    // The current search stops here; a longer one follows until the limit.
    size_t mAttemptEnd = 0;
    std::vector<TIntPoint> mSolution;
    std::unordered_set<std::string> mDead;
    // Each tile's kind: the first tile it matches (-1 for none).
    std::vector<int> mKind;
    bool mKindsKnown = false;
    // Tiles leave the board two by two (every tile is an ordinary one and no
    // move has taken more than its pair): a kind left odd is a dead end.
    bool mParity = false;
    // A move paired two kinds: the search starts again without them.
    bool mRestart = false;
    std::vector<int> mCount;
    std::vector<int> mMembers;
};

const char* SolveResultName(TSolveResult result);
