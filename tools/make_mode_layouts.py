"""Original layouts of the game modes that pair tiles by a logical relation.

Writes into assets/layouts/modes/:
  pairs_*    logical pairs (faces f and f + 1)
  cards_*    solitaire 13 (card ranks adding up to 14)
  domino_*   great-wall domino: every tile carries key 1 or 2 in a chequer
             pattern, so each layer holds as many key-1 as key-2 tiles
  layers_*   one pair per layer: every layer holds at least two tiles, none empty
Items are "layer;row;col;type+1;key" in half-tile cells; a tile covers 2 x 2 cells.
Every layout is its own mirror image with no tile on the axis, so the free tiles
always come in mirror pairs: the backward deal never sets a tile aside, and in the
domino layouts (mirrored tiles carry the other key) as many key-1 as key-2 tiles
are free at once.

Regenerate: python3 tools/make_mode_layouts.py   (needs only python3)
"""
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "assets" / "layouts" / "modes"


def row(layer, r, n, axis, key=None, first=0):
    """n tiles (n even) centred on the half-cell column axis; keys alternate when asked."""
    items = []
    for i in range(n):
        k = 0 if key is None else 1 + (i + key) % 2
        items.append((layer, r, axis - n + 2 * i, 1, k))
    return items


def rows(layer, rs, n, axis, key=None):
    return [t for j, r in enumerate(rs) for t in row(layer, r, n, axis, None if key is None else key + j)]


def wings(layer, r, offsets, axis, key=None):
    """Tiles at axis + o and their mirror images; a mirrored tile carries the other key."""
    items = []
    for j, o in enumerate(offsets):
        k = 0 if key is None else 1 + (j + key) % 2
        items.append((layer, r, axis + o, 1, k))
        items.append((layer, r, axis - o - 2, 1, 0 if key is None else 3 - k))
    return items


def write(name, items):
    assert len(items) % 2 == 0, name
    layers = max(i[0] for i in items) + 1
    rows = max(i[1] for i in items) + 2
    cols = max(i[2] for i in items) + 2
    assert layers <= 10 and rows <= 24 and cols <= 40, name
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<layout>",
             f'  <info name="{name}" items="{len(items)}" layers="{layers}" rows="{rows}" cols="{cols}"/>']
    lines += [f'  <coll i="{l};{r};{c};{t};{k}"/>' for (l, r, c, t, k) in items]
    lines.append("</layout>")
    (OUT / f"{name}.xml").write_text("\n".join(lines) + "\n")


def check_domino(name, items):
    ones = sum(1 for i in items if i[4] == 1)
    twos = sum(1 for i in items if i[4] == 2)
    assert ones == twos and ones + twos == len(items), name


def check_layers(name, items):
    top = max(i[0] for i in items)
    for layer in range(top + 1):
        assert sum(1 for i in items if i[0] == layer) >= 2, (name, layer)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    layouts = {
        # Logical pairs.
        "pairs_bridge": rows(0, [0, 2, 4], 12, 12) + rows(1, [1, 3], 8, 12) + row(2, 2, 2, 12),
        "pairs_towers": sum((wings(0, r, [4, 6, 8], 12) for r in (0, 2, 4)), []) + wings(0, 2, [0, 2], 12)
        + wings(1, 1, [5, 7], 12) + wings(1, 3, [5, 7], 12) + wings(2, 2, [6], 12),
        "pairs_steps": rows(0, [0, 2, 4, 6], 8, 8) + rows(1, [1, 3, 5], 6, 8) + rows(2, [2, 4], 4, 8)
        + row(3, 3, 2, 8),
        # Solitaire 13.
        "cards_fan": rows(0, [0, 2], 10, 10) + rows(0, [6, 8], 6, 10) + row(1, 1, 6, 10) + row(1, 7, 4, 10),
        "cards_terrace": rows(0, [0, 2, 4, 6], 8, 8) + rows(1, [0, 2, 4, 6], 4, 8) + rows(2, [2, 4], 2, 8),
        "cards_cross": rows(0, [0, 2], 2, 8) + rows(0, [4, 6], 8, 8) + rows(0, [8, 10], 2, 8)
        + row(1, 5, 4, 8) + row(1, 1, 2, 8) + row(1, 9, 2, 8) + row(2, 5, 2, 8),
        # Great-wall domino.
        "domino_wall": rows(0, [0, 2], 12, 12, key=0) + row(1, 1, 10, 12, key=1) + row(2, 1, 6, 12, key=0),
        "domino_keep": rows(0, [0, 2, 4, 6], 6, 6, key=0) + rows(1, [1, 3, 5], 4, 6, key=1)
        + rows(2, [2, 4], 2, 6, key=0) + row(0, 10, 6, 6, key=1),
        "domino_gate": sum((wings(0, r, [4, 6], 10, key=r // 2) for r in (0, 2, 4, 6)), [])
        + sum((wings(1, r, [5], 10, key=r // 2) for r in (1, 3, 5)), []) + wings(0, 0, [0], 10, key=1),
        # One pair per layer.
        "layers_tower": rows(0, [0, 2, 4, 6], 6, 6) + rows(1, [1, 3, 5], 4, 6) + rows(2, [2, 4], 2, 6)
        + row(3, 3, 2, 6),
        "layers_stack": rows(0, [0, 2], 6, 6) + rows(1, [1, 3], 4, 6) + rows(2, [1, 3], 2, 6) + row(3, 2, 2, 6),
        "layers_wide": rows(0, [0, 2, 4], 10, 10) + rows(1, [1, 3], 8, 10) + row(2, 2, 4, 10) + row(3, 2, 2, 10),
    }
    for name, items in layouts.items():
        if name.startswith("domino"):
            check_domino(name, items)
        if name.startswith("layers"):
            check_layers(name, items)
        write(name, items)


if __name__ == "__main__":
    main()
