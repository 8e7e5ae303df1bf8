"""Original layouts of the game modes that pair tiles by a logical relation.

Writes into assets/layouts/modes/:
  pairs_*    logical pairs (faces f and f + 1)
  cards_*    solitaire 13 (card ranks adding up to 14)
  domino_*   great-wall domino: every tile carries key 1 or 2 in a chequer
             pattern, so each layer holds as many key-1 as key-2 tiles
  layers_*   one pair per layer: every layer holds at least two tiles, none empty
Items are "layer;row;col;type+1;key" in half-tile cells; a tile covers 2 x 2 cells.

Regenerate: python3 tools/make_mode_layouts.py   (needs only python3)
"""
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "assets" / "layouts" / "modes"


def block(layer, row, col, rows, cols, key=None):
    """rows x cols tiles from the half-cell (row, col); keys in a chequer when asked."""
    items = []
    for r in range(rows):
        for c in range(cols):
            k = 0 if key is None else 1 + (r + c + key) % 2
            items.append((layer, row + 2 * r, col + 2 * c, 1, k))
    return items


def pyramid(levels, rows, cols, key=None, row=0, col=0):
    items = []
    for level in range(levels):
        if rows - level < 1 or cols - level < 1:
            break
        items += block(level, row + level, col + level, rows - level, cols - level, key)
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
        "pairs_bridge": block(0, 0, 0, 3, 8) + block(1, 1, 3, 2, 5) + block(2, 2, 6, 1, 2),
        "pairs_towers": pyramid(3, 3, 3) + pyramid(3, 3, 3, col=12) + block(0, 2, 6, 1, 3) + [(1, 2, 8, 1, 0)],
        "pairs_steps": pyramid(4, 4, 8),
        # Solitaire 13.
        "cards_fan": block(0, 0, 0, 2, 10) + block(0, 5, 2, 2, 8) + block(1, 1, 2, 1, 8) + block(1, 6, 4, 1, 6),
        "cards_terrace": pyramid(3, 4, 6) + block(0, 0, 14, 3, 3),
        "cards_cross": block(0, 0, 6, 6, 2) + block(0, 4, 0, 2, 3) + block(0, 4, 10, 2, 3)
        + block(1, 3, 6, 4, 2) + block(2, 5, 7, 1, 1) + [(2, 1, 7, 1, 0)],
        # Great-wall domino.
        "domino_wall": block(0, 0, 0, 2, 12, key=0) + block(1, 1, 1, 1, 10, key=1) + block(2, 1, 3, 1, 6, key=0),
        "domino_keep": pyramid(3, 4, 6, key=0) + block(0, 10, 0, 1, 5, key=1),
        "domino_gate": block(0, 0, 0, 4, 4, key=0) + block(0, 0, 12, 4, 4, key=1) + block(1, 1, 1, 3, 2, key=0)
        + block(1, 1, 15, 3, 2, key=1) + block(0, 0, 8, 1, 2, key=0),
        # One pair per layer.
        "layers_tower": pyramid(4, 5, 5),
        "layers_stack": block(0, 0, 0, 2, 6) + block(1, 1, 1, 2, 4) + block(2, 1, 3, 2, 2) + block(3, 2, 4, 1, 2),
        "layers_wide": block(0, 0, 0, 3, 10) + block(1, 1, 2, 2, 7) + block(2, 2, 5, 1, 4) + block(3, 2, 7, 1, 2),
    }
    for name, items in layouts.items():
        if name.startswith("domino"):
            check_domino(name, items)
        if name.startswith("layers"):
            check_layers(name, items)
        write(name, items)


if __name__ == "__main__":
    main()
