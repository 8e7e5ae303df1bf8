#pragma once
// Deals a loaded layout under the seeds 1 ... deals as a level starts (the
// deal the game checks with the solver) and decides every deal with the
// layout solver: what om_solve and om_campaign report. Each deal is then
// played to its half-way point, shuffled as the game shuffles, and decided
// again.
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "game/layouts/Layout.h"
#include "game/layouts/LayoutSolver.h"

struct TDealStats {
    int deals = 0;
    int solved = 0;
    int noMove = 0;
    int undecided = 0;
    int shuffledSolved = 0; // cleared after one shuffle at the half-way point
    double seconds = 0.0;   // spent deciding the deals, all together
    double nodes = 0.0;     // moves tried for the deals, all together
};

// Plays to the half-way point: the first half of the solver's pairs when it
// cleared the deal (a pair may take more tiles than its own), otherwise the
// first pair the layout lists each time until half of the tiles are gone or
// none is listed. Answers the moves played.
inline int PlayToHalfWay(Layout_t& layout, const std::vector<TIntPoint>& solution)
{
    const int goal = layout.mPresentCount / 2;
    int played = 0;
    for (size_t next = 0;; ++next) {
        TIntPoint pair{-1, -1};
        if (!solution.empty()) {
            if (next < solution.size() / 2)
                pair = solution[next];
        } else if (layout.mPresentCount > goal) {
            for (const auto& entry : layout.mPairs)
                if (!entry.empty() && entry[0].y >= 0) {
                    pair = entry[0];
                    break;
                }
        }
        if (pair.x < 0)
            break;
        layout.mSelected = pair.x;
        layout.mPointed = pair.y;
        const size_t before = layout.mUndoHistory.size();
        layout.RemoveSelectedPair();
        if (layout.mUndoHistory.size() == before)
            break;
        ++played;
    }
    return played;
}

inline TDealStats DealAndSolve(Layout_t& layout, int deals, size_t nodeLimit)
{
    TLayoutSolver solver(nodeLimit);
    TDealStats stats;
    stats.deals = deals;
    for (int seed = 1; seed <= deals; ++seed) {
        EngineSrand(uint32_t(seed));
        layout.DealClearable();
        if (layout.HasNoMoves())
            ++stats.noMove;
        const auto start = std::chrono::steady_clock::now();
        const TSolveResult result = solver.Solve(layout);
        stats.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        stats.nodes += double(solver.Nodes());
        stats.solved += result == TSolveResult::Solved ? 1 : 0;
        stats.undecided += result == TSolveResult::Undecided ? 1 : 0;

        const std::vector<TIntPoint> solution =
            result == TSolveResult::Solved ? solver.Solution() : std::vector<TIntPoint>();
        const int played = PlayToHalfWay(layout, solution);
        layout.DealClearable();
        stats.shuffledSolved += solver.Solve(layout) == TSolveResult::Solved ? 1 : 0;
        for (int k = 0; k < played; ++k)
            layout.Undo();
    }
    return stats;
}
