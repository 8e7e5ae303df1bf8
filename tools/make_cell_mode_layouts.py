"""Original layouts of the game modes that play with cells below the board.

Writes into assets/layouts/modes/:
  numbers_*    find the number (tiles show numbers, pairs add up to the target)
  solitaire_*  solitaire (cards go onto four foundations, descending per suit)
  picture_*    all by picture (pairs of the picture the cell shows)
Items are "layer;row;col;type+1;key" in half-tile cells; a tile covers 2 x 2 cells.
Like the other mode layouts, each is its own mirror image with no tile on the axis,
so the backward deal finds the free tiles in mirror pairs and never sets one aside.
No tile reaches below row 14: the cells and their panel lie under the board.

Regenerate: python3 tools/make_cell_mode_layouts.py   (needs only python3)
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_mode_layouts import OUT, row, rows, wings, write  # noqa: E402

LOWEST_ROW = 14


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    layouts = {
        # Find the number.
        "numbers_ladder": rows(0, [0, 2, 4, 6], 8, 12) + rows(1, [1, 3, 5], 6, 12) + row(2, 3, 2, 12),
        "numbers_diamond": row(0, 0, 4, 12) + row(0, 2, 8, 12) + row(0, 4, 12, 12) + row(0, 6, 8, 12)
        + row(0, 8, 4, 12) + rows(1, [3, 5], 4, 12) + row(2, 4, 2, 12),
        "numbers_wings": sum((wings(0, r, [2, 4, 8, 10], 12) for r in (0, 2, 4, 6)), [])
        + wings(1, 3, [3, 9], 12),
        # Solitaire.
        "solitaire_arch": rows(0, [0, 2], 12, 12) + sum((wings(0, r, [8, 10], 12) for r in (4, 6, 8, 10)), [])
        + row(1, 1, 10, 12) + row(2, 1, 4, 12),
        "solitaire_steps": rows(0, [0, 2, 4, 6, 8], 10, 12) + rows(1, [2, 4, 6], 6, 12) + row(2, 4, 2, 12),
        "solitaire_twin": sum((wings(0, r, [4, 6, 8], 12) for r in (0, 2, 4, 6, 8)), [])
        + sum((wings(1, r, [5, 7], 12) for r in (1, 3, 5, 7)), []) + sum((wings(2, r, [6], 12) for r in (3, 5)), []),
        # All by picture.
        "picture_fan": rows(0, [0, 2, 4, 6, 8, 10], 12, 12) + rows(1, [1, 3, 5, 7, 9], 8, 12)
        + rows(2, [3, 5, 7], 4, 12) + row(3, 5, 2, 12),
        "picture_cross": rows(0, [0, 2], 4, 16) + rows(0, [4, 6, 8], 16, 16) + rows(0, [10, 12], 4, 16)
        + rows(1, [5, 7], 8, 16) + row(2, 6, 2, 16),
        "picture_rings": sum((wings(0, r, [0, 2, 6, 8, 12, 14], 16) for r in (0, 4, 8)), [])
        + sum((wings(0, r, [0, 14], 16) for r in (2, 6)), []) + sum((wings(1, r, [1, 7, 13], 16) for r in (2, 6)), []),
    }
    for name, items in layouts.items():
        assert max(i[1] for i in items) <= LOWEST_ROW, name
        assert min(i[2] for i in items) >= 0, name
        assert len(set((l, r, c) for (l, r, c, _, _) in items)) == len(items), name
        write(name, items)


if __name__ == "__main__":
    main()
