#pragma once
// Deals a loaded layout under the seeds 1 ... deals and decides every deal with
// the layout solver: what om_solve and om_campaign report.
#include <chrono>
#include <cstdint>

#include "engine/core/Random.h"
#include "game/layouts/Layout.h"
#include "game/layouts/LayoutSolver.h"

struct TDealStats {
    int deals = 0;
    int solved = 0;
    int noMove = 0;
    int undecided = 0;
    double seconds = 0.0; // spent deciding, all deals together
    double nodes = 0.0;   // moves tried, all deals together
};

inline TDealStats DealAndSolve(Layout_t& layout, int deals, size_t nodeLimit)
{
    TLayoutSolver solver(nodeLimit);
    TDealStats stats;
    stats.deals = deals;
    for (int seed = 1; seed <= deals; ++seed) {
        EngineSrand(uint32_t(seed));
        layout.Deal(true);
        if (layout.HasNoMoves())
            ++stats.noMove;
        const auto start = std::chrono::steady_clock::now();
        const TSolveResult result = solver.Solve(layout);
        stats.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        stats.nodes += double(solver.Nodes());
        stats.solved += result == TSolveResult::Solved ? 1 : 0;
        stats.undecided += result == TSolveResult::Undecided ? 1 : 0;
    }
    return stats;
}
