#pragma once
// Shared set-up of the game-mode layout tests: a layout of the mode under
// test wired to the recording listener, inline layouts, clicks, and the
// solver run over many seeds.
#include <sstream>

#include "game/layouts/LayoutSolver.h"
#include "tests/game/layouts/LayoutTestSupport.h"

namespace layouttest {

template <typename Mode>
class ModeFixture : public LayoutFixture {
protected:
    void SetUp() override
    {
        LayoutFixture::SetUp();
        mode.SetListener(&listener);
    }
    // A key/value layout from its item lines ("layer;row;col;type+1;key").
    bool LoadModeItems(const std::vector<std::string>& items, int layers = 1)
    {
        std::ostringstream out;
        out << "[info]\nLAYOUTNAME=inline\nITEMSCOUNT=" << items.size() << "\nLAYERCOUNT=" << layers
            << "\nROWCOUNT=24\nCOLCOUNT=40\n";
        for (size_t i = 0; i < items.size(); ++i)
            out << i << "=" << items[i] << "\n";
        return mode.LoadIniLayout(WriteUserFile("inline.ini", out.str()));
    }
    bool LoadMode(const std::string& name) { return LoadInto(mode, name); }
    void SetModeFaces(const std::vector<int>& faces)
    {
        for (size_t i = 0; i < faces.size(); ++i)
            mode.SetTileFace(int(i), faces[i]);
    }
    // A move onto the tile's centre, then a left release there.
    bool ClickMode(int tile)
    {
        TMouseEvent event{int(mode.Tile(tile).x), int(mode.Tile(tile).y), 0};
        bool handled = false;
        mode.OnMouseMove(event, handled);
        event.buttons = 1;
        return mode.OnMouseUp(event);
    }
    // Plays the solver's pairs by clicks; true when the level ends complete.
    bool PlaySolution(const std::vector<TIntPoint>& pairs)
    {
        for (const TIntPoint& p : pairs) {
            ClickMode(p.x);
            if (!ClickMode(p.y))
                return false;
        }
        return mode.IsLevelComplete();
    }
    // Deals the loaded layout under seeds 1..seeds; the number the solver clears.
    template <typename Check>
    int SolvedDeals(int seeds, Check check)
    {
        int solved = 0;
        for (int seed = 1; seed <= seeds; ++seed) {
            EngineSrand(uint32_t(seed));
            mode.Deal(true);
            check(seed);
            TLayoutSolver solver;
            if (solver.Solve(mode) == TSolveResult::Solved)
                ++solved;
        }
        return solved;
    }

    Mode mode;
};

} // namespace layouttest
