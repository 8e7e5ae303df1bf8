"""Small original tile layouts for the layout tests, the benchmarks and the fuzz seeds.

Writes into tests/fixtures/layouts/ (XML form; a few also in the key/value form):
  row4         four tiles in one row of layer 0 (columns 0, 2, 4, 6)
  pyramid      six tiles on layer 0 (2 rows of 3) and two on layer 1 lying across them
  sideblock    side-blocking cases: a tile with one cell occupied on each side, a
               column-0 tile with a right neighbour, a tile between two
  overlap      three tiles of layer 0 whose hit boxes overlap, one tile of layer 1 over them
  run_h        a horizontal run of three type-11 tiles framed by two type-10 tiles
  run_v        the same run upright
  targets      two type-6 target tiles among four ordinary ones
  bonus        one swap, change, remover and glitter tile in column 0, eight ordinary tiles
  big144       144 tiles on 5 layers (also .ini with CR LF line ends)
  big300       300 tiles on 2 layers
  modewall     24 tiles on layer 0 and 8 on layer 1, its own mirror image, for the
               logical-pair and card modes
  domino       the same shape with keys 1 and 2 alternating like a chequer board (a
               tile and its mirror image carry different keys)
  layers       6, 4 and 2 tiles on layers 0, 1 and 2 (one pair per layer)
  tiles.xml    a picture-less tile set: faces 1..42 for the deck (group 1: faces 28..31,
               group 2: faces 36..39), then one entry per tile type the layouts use
               (1, 2, 4, 5, 6, 6, 10, 11, 16, 3: two of type 6, the later one counts)
Items are "layer;row;col;type+1;key" in half-tile cells.

Regenerate: python3 tools/make_layout_fixtures.py   (needs only python3)
"""
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "tests" / "fixtures" / "layouts"


def grid(layer, rows, cols, type_plus_one=1):
    return [(layer, r, c, type_plus_one, 0) for r in rows for c in cols]


def size_of(items):
    layers = max(i[0] for i in items) + 1
    rows = max(i[1] for i in items) + 2
    cols = max(i[2] for i in items) + 2
    return layers, rows, cols


def write_xml(name, items):
    layers, rows, cols = size_of(items)
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<layout>",
             f'  <info name="{name}" items="{len(items)}" layers="{layers}" rows="{rows}" cols="{cols}"/>']
    lines += [f'  <coll i="{l};{r};{c};{t};{k}"/>' for (l, r, c, t, k) in items]
    lines.append("</layout>")
    (OUT / f"{name}.xml").write_text("\n".join(lines) + "\n")


def write_ini(name, items, eol):
    layers, rows, cols = size_of(items)
    lines = ["[info]", f"LAYOUTNAME={name}", f"ITEMSCOUNT={len(items)}", f"LAYERCOUNT={layers}",
             f"ROWCOUNT={rows}", f"COLCOUNT={cols}"]
    lines += [f"{i}={l};{r};{c};{t};{k}" for i, (l, r, c, t, k) in enumerate(items)]
    (OUT / f"{name}.ini").write_bytes((eol.join(lines) + eol).encode())


def write_tile_set():
    lines = ["<tileset>"]
    for face in range(1, 43):
        group = 1 if 28 <= face <= 31 else 2 if 36 <= face <= 39 else 0
        lines.append(f'  <tile group="{group}" type="0"/>')
    lines += [f'  <tile type="{t}"/>' for t in (1, 2, 4, 5, 6, 6, 10, 11, 16, 3)]
    lines.append("</tileset>")
    (OUT / "tiles.xml").write_text("\n".join(lines) + "\n")


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    layouts = {
        "row4": grid(0, [0], [0, 2, 4, 6]),
        "pyramid": grid(0, [0, 2], [0, 2, 4]) + grid(1, [1], [1, 3]),
        # L covers T's lower-left... T = slot 1; R touches T's right side one row down.
        "sideblock": [(0, 1, 2, 1, 0), (0, 2, 4, 1, 0), (0, 3, 6, 1, 0),
                      (0, 6, 0, 1, 0), (0, 6, 2, 1, 0), (0, 6, 4, 1, 0)],
        "overlap": grid(0, [0], [0, 2]) + grid(0, [2], [0]) + [(1, 1, 1, 1, 0)],
        "run_h": [(0, 0, 0, 11, 0), (0, 0, 2, 12, 0), (0, 0, 4, 12, 0), (0, 0, 6, 12, 0), (0, 0, 8, 11, 0)],
        "run_v": [(0, 0, 0, 11, 0), (0, 2, 0, 12, 0), (0, 4, 0, 12, 0), (0, 6, 0, 11, 0)],
        "targets": [(0, 0, 0, 7, 0), (0, 0, 4, 1, 0), (0, 0, 8, 1, 0), (0, 0, 12, 7, 0),
                    (0, 2, 4, 1, 0), (0, 2, 8, 1, 0)],
        "bonus": [(0, 0, 0, 2, 0), (0, 2, 0, 3, 0), (0, 4, 0, 5, 0), (0, 6, 0, 6, 0)]
        + grid(0, [0, 2, 4, 6], [4, 8]),
        "big144": grid(0, range(0, 14, 2), range(0, 20, 2)) + grid(1, range(2, 12, 2), range(2, 18, 2))
        + grid(2, range(4, 10, 2), range(4, 16, 2)) + grid(3, range(4, 10, 2), range(6, 14, 2))
        + grid(4, [5], [8, 10]) + grid(4, [7], [8, 10]),
        "big300": grid(0, range(0, 20, 2), range(0, 40, 2)) + grid(1, range(0, 20, 2), range(10, 30, 2)),
        "modewall": grid(0, range(0, 8, 2), range(0, 12, 2)) + grid(1, [1, 3], range(2, 10, 2)),
        "domino": [(0, r, c, 1, 1 + (r // 2 + c // 2) % 2) for r in range(0, 8, 2) for c in range(0, 12, 2)]
        + [(1, r, c, 1, 1 + (r // 2 + c // 2) % 2) for r in (1, 3) for c in range(2, 10, 2)],
        "layers": grid(0, [0, 2], [0, 2, 4]) + grid(1, [1, 3], [1, 3]) + [(2, 1, 4, 1, 0), (2, 3, 6, 1, 0)],
    }
    assert len(layouts["big144"]) == 144 and len(layouts["big300"]) == 300
    for name, items in layouts.items():
        write_xml(name, items)
    write_ini("big144", layouts["big144"], "\r\n")
    write_ini("row4", layouts["row4"], "\n")
    write_tile_set()


if __name__ == "__main__":
    main()
