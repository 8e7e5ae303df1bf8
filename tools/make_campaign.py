#!/usr/bin/python3
"""Writes the campaign: its layouts (assets/layouts/campaign/) and assets/stages.xml.

The layouts are drawn as text in tools/campaign_layouts.py. Each is placed on
the board's felt (half-tile rows 0 to 15, columns 0 to 39: a tile covers 2 x 2
cells, each layer up is drawn 6 px right and 5 px up), in the middle of its rows
and, to the nearest half-tile column, of the play panel that the stage backdrops
show (look.PLAY_PANEL), and checked:
an even number of tiles, at most 144, no two tiles of a layer overlapping, every
layer holding at least two tiles. Every tile carries a domino key (1 or 2) in a
chequer that its mirror image turns round, so any layout also serves the
great-wall domino mode. Items are "layer;row;col;type + 1;key".

The stages follow STAGES below: the places of the journey, their levels (layout,
game type) and the tile sets each game type may use. Stage n's map picture,
slideshow and history are "textures/map/stage<n>_map", "map/stage<n>_slides.xml"
and "map/stage<n>_history.txt" (the first stage's come with the map, the others
from tools/make_stage_art.py, as do the backdrops and heroes).

Regenerate: /usr/bin/python3 tools/make_campaign.py [--check]
  --check only validates and prints each layout's size and symmetry.
Needs: Debian's python3; tools/look.py for the assets folder.
"""
import sys
from xml.sax.saxutils import quoteattr

import look
from campaign_layouts import LAYOUTS

OUT = look.ASSETS / "layouts" / "campaign"
GRID_ROWS, GRID_COLS = 16, 40
# The board draws a tile of column c on layer z at x = TILE_X0 + CELL_W * c + 6 * z.
TILE_X0, CELL_W = 212, 24
PANEL_MIDDLE = (look.PLAY_PANEL[0] + look.PLAY_PANEL[2]) / 2
MAX_TILES = 144

# Game types (the board's codes).
CLASSIC, LOGIC, SOLITAIRE, FIND, MINUTE, PICTURE, LINES, MEMORY, DOMINO, LAYERS, SHUFFLE, THIRTEEN, BALANCE = (
    0, 4, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29)

# The tile sets a game type may use, the first being the one its levels take.
TILESET_RULES = [
    (CLASSIC, True, False, ["ivory", "jade"]),
    (LOGIC, False, False, ["pairs"]),
    (SOLITAIRE, False, False, ["cards"]),
    (FIND, False, False, ["numbers"]),
    (MINUTE, True, False, ["ivory", "jade"]),
    (PICTURE, True, False, ["jade", "ivory"]),
    (LINES, True, False, ["ivory", "jade"]),
    (MEMORY, True, False, ["jade", "ivory"]),
    (DOMINO, False, False, ["pairs"]),
    (LAYERS, False, False, ["pairs"]),
    (SHUFFLE, True, False, ["ivory", "jade"]),
    (THIRTEEN, False, False, ["cards14"]),
    (BALANCE, False, False, ["redblue"]),
]

# Each stage: its key (pictures and books are named after it) and its levels
# (layout, game type). Each mode first comes on a small layout.
STAGES = [
    ("river", [
        ("first_pairs", CLASSIC), ("little_steps", CLASSIC), ("lantern", CLASSIC), ("river_stones", CLASSIC),
        ("small_gate", LOGIC), ("tea_house", CLASSIC), ("twin_lanterns", SHUFFLE), ("lotus", CLASSIC),
        ("glyph_field", CLASSIC), ("butterfly", LAYERS), ("owl", CLASSIC), ("pagoda", CLASSIC),
    ]),
    ("bamboo", [
        ("glyph_mountain", THIRTEEN), ("cat", CLASSIC), ("crane", MINUTE), ("glyph_king", LOGIC),
        ("wheel", DOMINO), ("crab", CLASSIC), ("glyph_tree", MEMORY), ("stone_bridge", SHUFFLE),
        ("turtle", CLASSIC), ("crown", THIRTEEN), ("fish", LAYERS), ("dragon_gate", CLASSIC),
    ]),
    ("harbour", [
        ("glyph_big", PICTURE), ("dragonfly", CLASSIC), ("river_stones", BALANCE), ("lotus", FIND),
        ("frog", LOGIC), ("twin_towers", MINUTE), ("hourglass", DOMINO), ("glyph_middle", MEMORY),
        ("market", CLASSIC), ("glyph_sun", BALANCE), ("beetle", SHUFFLE), ("twin_pyramids", CLASSIC),
    ]),
    ("mountain", [
        ("glyph_gate", SOLITAIRE), ("tea_house", LINES), ("bat", CLASSIC), ("crane", THIRTEEN),
        ("star", FIND), ("fortress", LAYERS), ("diamond", BALANCE), ("temple", CLASSIC),
        ("fan", LOGIC), ("great_wall", DOMINO), ("twin_pyramids", MEMORY), ("citadel", CLASSIC),
    ]),
    ("desert", [
        ("lantern", SOLITAIRE), ("windmill_cross", LINES), ("palace", MINUTE), ("crab", BALANCE),
        ("owl", PICTURE), ("phoenix", SHUFFLE), ("mountain_range", THIRTEEN), ("rabbit", FIND),
        ("crown", LOGIC), ("checker", LINES), ("waves", DOMINO), ("dragon_gate", CLASSIC),
    ]),
    ("capital", [
        ("pagoda", SOLITAIRE), ("turtle", LAYERS), ("frog", MEMORY), ("harbour", PICTURE),
        ("glyph_field", FIND), ("beetle", BALANCE), ("market", LINES), ("twin_towers", SHUFFLE),
        ("temple", THIRTEEN), ("fortress", MINUTE), ("terraces", LOGIC), ("phoenix", CLASSIC),
    ]),
]


def place(layers):
    """The items (layer, row, col) of a layout drawn as text."""
    base = layers[0]["lines"]
    base_w = max(len(line) for line in base)
    base_h = 2 * len(base)
    items = []
    for z, spec in enumerate(layers):
        lines = spec["lines"]
        w = max((len(line) for line in lines), default=0)
        h = 2 * len(lines)
        dr = spec["dr"] if spec["dr"] is not None else (base_h - h) // 2
        dc = spec["dc"] if spec["dc"] is not None else (base_w - w) // 2
        for r, line in enumerate(lines):
            for c, ch in enumerate(line):
                if ch == "[":
                    items.append((z, dr + 2 * r, dc + c))
    # A tile drawn over nothing at all is dropped (with its mirror image, as the
    # figure is symmetric), layer by layer from the bottom.
    cells = set()
    kept = []
    for z, r, c in sorted(items):
        if z and not any((z - 1, r + dr, c + dc) in cells for dr in (0, 1) for dc in (0, 1)):
            continue
        kept.append((z, r, c))
        cells.update((z, r + dr, c + dc) for dr in (0, 1) for dc in (0, 1))
    items = kept
    # Moved to the middle of the felt.
    rows = max(i[1] for i in items) - min(i[1] for i in items) + 2
    cols = max(i[2] for i in items) - min(i[2] for i in items) + 2
    r0 = (GRID_ROWS - rows) // 2 - min(i[1] for i in items)
    c0 = (GRID_COLS - cols) // 2 - min(i[2] for i in items)
    return [(z, r + r0, c + c0) for z, r, c in items]


def to_panel(items):
    """The items moved across by whole half-tile columns, so that the drawn
    tiles lie nearest the middle of the play panel."""
    xs = [TILE_X0 + CELL_W * c + look.LAYER_STEP[0] * z for z, _, c in items]
    middle = (min(xs) + max(xs) + look.TILE_SIZE[0]) / 2
    dc = round((PANEL_MIDDLE - middle) / CELL_W)
    return [(z, r, c + dc) for z, r, c in items]


def symmetry(items):
    """"lr" or "tb" when the layout is its own mirror image with no tile on the axis."""
    s = set(items)
    cmin = min(i[2] for i in items) + max(i[2] for i in items)
    rmin = min(i[1] for i in items) + max(i[1] for i in items)
    if all((z, r, cmin - c) in s and cmin - c != c for z, r, c in items):
        return "lr"
    if all((z, rmin - r, c) in s and rmin - r != r for z, r, c in items):
        return "tb"
    return ""


def keys(items, sym):
    """Domino keys: a chequer on one half, turned round on the mirror half."""
    cmid = min(i[2] for i in items) + max(i[2] for i in items)
    rmid = min(i[1] for i in items) + max(i[1] for i in items)
    out = []
    for z, r, c in items:
        k = 1 + (r // 2 + c // 2 + z) % 2
        mirrored = (2 * c > cmid) if sym == "lr" else (2 * r > rmid) if sym == "tb" else False
        if sym == "lr" and mirrored:
            k = 1 + ((r // 2 + (cmid - c) // 2 + z) % 2)
            k = 3 - k
        elif sym == "tb" and mirrored:
            k = 1 + ((((rmid - r) // 2) + c // 2 + z) % 2)
            k = 3 - k
        out.append(k)
    if not sym:
        # Alternate along the item order so the two keys stay even.
        out = [1 + i % 2 for i in range(len(items))]
    return out


def check(name, items):
    problems = []
    if len(items) % 2 or not 2 <= len(items) <= MAX_TILES:
        problems.append(f"{len(items)} tiles")
    cells = set()
    for z, r, c in items:
        if r < 0 or c < 0 or r + 2 > GRID_ROWS or c + 2 > GRID_COLS:
            problems.append(f"tile {z};{r};{c} off the felt")
        for cell in ((z, r, c), (z, r + 1, c), (z, r, c + 1), (z, r + 1, c + 1)):
            if cell in cells:
                problems.append(f"overlap at {cell}")
            cells.add(cell)
    top = max(i[0] for i in items)
    for z in range(top + 1):
        if sum(1 for i in items if i[0] == z) < 2:
            problems.append(f"layer {z} holds fewer than two tiles")
    for z, r, c in items:
        if z and not any((z - 1, r + dr, c + dc) in cells for dr in (0, 1) for dc in (0, 1)):
            problems.append(f"tile {z};{r};{c} floats")
    return problems


def layout_xml(name, items, key_list):
    layers = max(i[0] for i in items) + 1
    rows = max(i[1] for i in items) + 2
    cols = max(i[2] for i in items) + 2
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<layout>",
             f'  <info name="{name}" items="{len(items)}" layers="{layers}" rows="{rows}" cols="{cols}"/>']
    # Slot order: bottom layer first, rows top to bottom, left to right.
    order = sorted(range(len(items)), key=lambda i: items[i])
    lines += [f'  <coll i="{items[i][0]};{items[i][1]};{items[i][2]};1;{key_list[i]}"/>' for i in order]
    lines.append("</layout>")
    return "\n".join(lines) + "\n"


def build():
    """name -> (title, items, keys, symmetry); exits on a faulty layout."""
    built, failed = {}, False
    for name, (title, layers) in LAYOUTS.items():
        items = place(layers)
        sym = symmetry(items)
        # The keys' chequer is laid on the figure in the middle of the felt, so
        # where the panel stands changes no key.
        key_list = keys(items, sym)
        items = to_panel(items)
        problems = check(name, items)
        if problems:
            failed = True
            print(f"{name}: " + "; ".join(sorted(set(problems))[:6]), file=sys.stderr)
        built[name] = (title, items, key_list, sym)
    if failed:
        sys.exit(1)
    return built


def stages_xml(built):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             "<!-- The campaign, written by tools/make_campaign.py. Each stage has its map picture,",
             "     slideshow and history book; each \"back\" is the day and night backdrop of the stage",
             "     of the same rank, with its hero figure; each \"tilesets\" element names the tile sets",
             "     a game type may use, the first being the one its levels take. -->",
             '<stages folder="layouts/campaign/">']
    for n, (key, levels) in enumerate(STAGES, 1):
        lines.append(f'  <stage mapimage="textures/map/stage{n}_map" slideshow="map/stage{n}_slides.xml" '
                     f'templeinfo="map/stage{n}_history.txt">')
        for layout, gametype in levels:
            title = built[layout][0]
            lines.append(f'    <level type="mahjong" filename="{layout}.xml" laytype="{gametype}" '
                         f'name={quoteattr(title)}/>')
        lines.append("  </stage>")
    for key, _ in STAGES:
        x, y = HERO_POS[key]
        lines.append(f'  <back day="textures/stages/{key}_day" night="textures/stages/{key}_night" '
                     f'heroday="textures/stages/{key}_hero_day" heronight="textures/stages/{key}_hero_night" '
                     f'herox="{x}" heroy="{y}"/>')
    for gametype, canchange, reshuffle, sets in TILESET_RULES:
        lines.append(f'  <tilesets gametype="{gametype}" canchange="{int(canchange)}" '
                     f'needreshuffle="{int(reshuffle)}" tilesets="{", ".join(sets)}"/>')
    lines.append("</stages>")
    return "\n".join(lines) + "\n"


# Where each stage's hero stands on its backdrop (top-left, design pixels):
# right of the play panel, feet on the ground at y 650.
HERO_POS = {key: (1196, 262) for key, _ in STAGES}


def main():
    built = build()
    if "--check" in sys.argv:
        for name, (title, items, _, sym) in built.items():
            layers = max(i[0] for i in items) + 1
            print(f"{name:16} {len(items):4} tiles {layers} layers {sym or '-'}")
        print(f"{len(built)} layouts")
        return
    unused = set(built) - {layout for _, levels in STAGES for layout, _ in levels}
    if unused:
        print(f"not played: {sorted(unused)}")
    used = {layout for _, levels in STAGES for layout, _ in levels}
    missing = used - set(built)
    if missing:
        sys.exit(f"stages name unknown layouts: {sorted(missing)}")
    OUT.mkdir(parents=True, exist_ok=True)
    for old in OUT.glob("*.xml"):
        if old.stem not in built:
            old.unlink()
    for name, (title, items, key_list, sym) in built.items():
        path = OUT / f"{name}.xml"
        text = layout_xml(name, items, key_list)
        if not path.exists() or path.read_text(encoding="utf-8") != text:
            path.write_text(text, encoding="utf-8")
    (look.ASSETS / "stages.xml").write_text(stages_xml(built), encoding="utf-8")
    print(f"{len(built)} layouts, {len(STAGES)} stages, {sum(len(l) for _, l in STAGES)} levels")


if __name__ == "__main__":
    main()
