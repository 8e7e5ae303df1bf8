#!/usr/bin/python3
"""Original layouts of the timed modes, the balance, crossed lines and bottom memory.

Writes into assets/layouts/modes/:
  minute_*   one minute against the clock: small boards, each pair gives back 3 s
  shuffle_*  ten-second shuffle: open boards where pairs show at once
  balance_*  balance red/blue: boards whose pairs come red and blue by turns
  cross_*    crossed lines: diamonds and fans whose free tiles stand on different
             rows and columns, so that pairs of pairs cross; tile counts are a
             multiple of four (the deal gives faces by crossing quads);
             cross_grand holds the full deck of 144
  memory_*   bottom memory: boards that end above the five cells (no tile lower
             than row 16, so the cells at y 723 stay clear)
Items are "layer;row;col;type+1;key" in half-tile cells; a tile covers 2 x 2 cells.
Every layout is its own mirror image with no tile on the axis (see
make_mode_layouts.py), so the backward deal never sets a tile aside.

Regenerate: python3 tools/make_timed_mode_layouts.py   (needs only python3)
"""
from make_mode_layouts import row, rows, wings, write, OUT


def diamond(layer, top, widths, axis):
    """Rows two cells apart whose tile counts follow widths, centred on axis."""
    return [t for j, n in enumerate(widths) for t in row(layer, top + 2 * j, n, axis)]


def check(name, items):
    assert len(items) == len({(l, r, c) for (l, r, c, _, _) in items}), name
    if name.startswith("cross"):
        assert len(items) % 4 == 0, name
    if name.startswith("memory"):
        assert max(i[1] for i in items) <= 16, name


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    layouts = {
        # One minute.
        "minute_dash": rows(0, [0, 2, 4], 8, 12) + row(1, 2, 4, 12),
        "minute_steps": rows(0, [0, 2, 4, 6], 6, 12) + rows(1, [1, 5], 4, 12) + row(2, 3, 2, 12),
        "minute_wings": sum((wings(0, r, [2, 6, 10], 14) for r in (0, 2, 4)), []) + wings(1, 2, [3, 9], 14),
        # Ten-second shuffle.
        "shuffle_fan": rows(0, [0, 2, 4, 6, 8], 10, 14) + rows(1, [2, 4, 6], 6, 14) + row(2, 4, 2, 14),
        "shuffle_ring": rows(0, [0, 10], 12, 14) + sum((wings(0, r, [8, 10], 14) for r in (2, 4, 6, 8)), [])
        + rows(1, [3, 7], 4, 14),
        "shuffle_tower": rows(0, [0, 2, 4, 6, 8, 10], 8, 12) + rows(1, [1, 3, 5, 7, 9], 6, 12)
        + rows(2, [3, 5, 7], 4, 12) + row(3, 5, 2, 12),
        # Balance red/blue.
        "balance_scales": rows(0, [0, 2], 4, 8) + rows(0, [0, 2], 4, 24) + rows(0, [6, 8, 10], 12, 16)
        + row(1, 7, 8, 16) + row(1, 1, 2, 8) + row(1, 1, 2, 24),
        "balance_beam": rows(0, [2, 4, 6], 16, 18) + rows(1, [3, 5], 10, 18) + row(2, 4, 4, 18),
        "balance_pillars": sum((wings(0, r, [10, 12], 18) for r in range(0, 12, 2)), [])
        + rows(0, [4, 6], 6, 18) + sum((wings(1, r, [11], 18) for r in (1, 3, 5, 7, 9)), []),
        # Crossed lines.
        "cross_diamond": diamond(0, 0, [4, 8, 12, 16, 12, 8, 4], 18) + diamond(1, 3, [4, 8, 4], 18),
        "cross_fan": diamond(0, 0, [14, 10, 6, 2], 16) + diamond(0, 9, [2, 6, 10, 14], 16)
        + diamond(1, 1, [8, 4], 16) + diamond(1, 11, [4, 8], 16),
        "cross_grand": diamond(0, 0, [4, 8, 12, 16, 16, 16, 12, 8, 4], 18)
        + diamond(1, 4, [4, 8, 8, 8, 4], 18) + diamond(2, 6, [4, 8, 4], 18),
        # Bottom memory.
        "memory_hall": rows(0, [0, 2, 4, 6, 8], 12, 18) + rows(1, [1, 3, 5, 7], 8, 18) + rows(2, [3, 5], 4, 18),
        "memory_gates": sum((wings(0, r, [2, 4, 10, 12], 18) for r in (0, 2, 4, 6, 8, 10)), [])
        + sum((wings(1, r, [3, 11], 18) for r in (1, 5, 9)), []),
        "memory_terrace": rows(0, [0, 2, 4, 6, 8, 10, 12], 10, 18) + rows(1, [2, 4, 6, 8, 10], 6, 18)
        + rows(2, [4, 6, 8], 2, 18),
    }
    for name, items in layouts.items():
        check(name, items)
        write(name, items)
        print(name, len(items))


if __name__ == "__main__":
    main()
