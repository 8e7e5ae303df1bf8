#!/usr/bin/python3
"""Writes small classic layouts that the board and map tests play.

  layouts/test/row4.xml      four tiles in one row (two pairs)
  layouts/test/pyramid2.xml  a 4 x 3 floor under a 2 x 2 top (16 tiles)
  layouts/test/full144.xml   the full deck of 144 tiles on four floors

Positions are in half-tile cells, each layout in the middle of the board's
felt; a tile covers 2 x 2 cells. Each item is
"layer;row;col;type + 1;key" (type 0: an ordinary tile, key 0: none).

Regenerate: /usr/bin/python3 tools/make_stage_layouts.py
Needs: Debian's python3; tools/look.py for the assets folder.
"""
import look

OUT = look.ASSETS / "layouts" / "test"


# The cells whose tiles lie on the felt of the board picture: rows 0 to 15
# of the 24 (the lower ones reach the controls), all 40 columns.
GRID_ROWS, GRID_COLS = 16, 40


def block(layer, rows, cols, row0=0, col0=0):
    return [(layer, row0 + 2 * r, col0 + 2 * c) for r in range(rows) for c in range(cols)]


LAYOUTS = {
    "row4": block(0, 1, 4),
    "pyramid2": block(0, 3, 4) + block(1, 2, 2, row0=1, col0=2),
    "full144": block(0, 6, 12) + block(1, 4, 10, row0=2, col0=2) + block(2, 3, 8, row0=3, col0=4)
    + block(3, 2, 4, row0=4, col0=8),
}


def centred(items):
    """The items moved to the middle of the felt."""
    rows = max(i[1] for i in items) + 2
    cols = max(i[2] for i in items) + 2
    dr, dc = (GRID_ROWS - rows) // 2, (GRID_COLS - cols) // 2
    return [(l, r + dr, c + dc) for l, r, c in items]


def write(name, items):
    items = centred(items)
    layers = max(i[0] for i in items) + 1
    rows = max(i[1] for i in items) + 2
    cols = max(i[2] for i in items) + 2
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<layout>",
             f'  <info name="{name}" items="{len(items)}" layers="{layers}" rows="{rows}" cols="{cols}"/>']
    lines += [f'  <coll i="{l};{r};{c};1;0"/>' for l, r, c in items]
    lines.append("</layout>")
    OUT.mkdir(parents=True, exist_ok=True)
    (OUT / f"{name}.xml").write_text("\n".join(lines) + "\n", encoding="utf-8")


def main():
    for name, items in LAYOUTS.items():
        assert len(items) % 2 == 0, name
        write(name, items)


if __name__ == "__main__":
    main()
