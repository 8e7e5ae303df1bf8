// Whether the tiles left can be cleared at all, whatever faces they show: a
// search over the board's shape alone, every tile pairing with every other.
// Removing tiles only ever frees others, so a shape this search cannot empty
// two free tiles at a time cannot be cleared by any shuffle.
#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/layouts/Layout.h"

bool Layout_t::ShapeCannotClear()
{
    std::vector<int> tiles;
    for (int s = 0; s < mTileCount; ++s) {
        if (!mCells[s][0].present)
            continue;
        // A typed tile leaves by rules of its own.
        if (mCells[s][0].type != kTileOrdinary)
            return false;
        tiles.push_back(s);
    }
    if (tiles.empty())
        return false;
    if (tiles.size() % 2 != 0)
        return true;
    // Higher tiles first: they hold the most others down.
    std::stable_sort(tiles.begin(), tiles.end(),
                     [&](int a, int b) { return mCells[a][0].layer > mCells[b][0].layer; });

    // Tiles leave the grid and come back by their cells alone; the presence
    // flags and everything else stay untouched.
    struct TSearch {
        Layout_t& layout;
        const std::vector<int>& tiles;
        std::string left; // '1' while a tile of tiles is on the grid
        std::unordered_set<std::string> dead;
        size_t nodes = 0;
        bool gaveUp = false;

        bool Clears(size_t count)
        {
            if (count == 0)
                return true;
            if (++nodes > kShapeNodes) {
                gaveUp = true;
                return false;
            }
            if (dead.count(left))
                return false;
            std::vector<size_t> free;
            for (size_t i = 0; i < tiles.size(); ++i)
                if (left[i] == '1' && layout.IsTileUncoveredByIndex(tiles[i]) && layout.IsTileSideFree(tiles[i]))
                    free.push_back(i);
            for (size_t a = 0; a + 1 < free.size() && !gaveUp; ++a)
                for (size_t b = a + 1; b < free.size() && !gaveUp; ++b) {
                    Take(free[a], free[b], true);
                    const bool clears = Clears(count - 2);
                    Take(free[a], free[b], false);
                    if (clears)
                        return true;
                }
            if (!gaveUp)
                dead.insert(left);
            return false;
        }
        void Take(size_t a, size_t b, bool off)
        {
            left[a] = left[b] = off ? '0' : '1';
            layout.MarkCells(tiles[a], off ? -1 : 1);
            layout.MarkCells(tiles[b], off ? -1 : 1);
        }
    };
    TSearch search{*this, tiles, std::string(tiles.size(), '1'), {}, 0, false};
    const bool clears = search.Clears(tiles.size());
    return !clears && !search.gaveUp;
}
