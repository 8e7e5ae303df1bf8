#!/usr/bin/python3
"""Renders the map markers' layout previews from the layout files themselves.

Each layout file (XML form: "info" with "items", "coll" elements with
"i" = "layer;row;col;type + 1;key"; or the key/value form: section [info]
with ITEMSCOUNT and the items under the keys 0, 1, ...) gives
assets/textures/layouts/<base name>.png, the base name being the file name
without folder and extension: every tile drawn where the board places it (a
half-cell is 24 x 31 px, each layer 6 px right and 5 px up), upper layers
lighter, special tiles in gold, the whole scaled to fit the marker's preview
window (PREVIEW_BOX) and never drawn larger than MAX_SCALE.

  /usr/bin/python3 tools/make_layout_previews.py            every level of assets/stages.xml
  /usr/bin/python3 tools/make_layout_previews.py FILE...    these layout files

Run it again whenever a layout is added or changed.
Needs: Debian's python3 with python3-pil; tools/look.py and tools/make_ui.py.
"""
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

from PIL import Image, ImageDraw

import look
import make_ui

OUT = look.ASSETS / "textures" / "layouts"
PREVIEW_BOX = (118, 70)
MAX_SCALE = 0.32
SS = make_ui.SS
FACE = (6, 0, 54, 62)  # the top face inside a tile picture whose corner is the position point
DEPTH = (6, 5)         # side walls: left and bottom


def position(layer, row, col):
    return 212 + 24 * col + 6 * layer, 85 + 31 * row - 5 * layer


def parse_item(text):
    parts = re.split(r"\s*;\s*", text.strip())
    values = []
    for p in parts[:5]:
        m = re.match(r"-?\d+", p)
        if not m:
            break
        values.append(int(m.group(0)))
    return values if len(values) >= 4 else None


def read_xml(path):
    root = ET.parse(path).getroot()
    info = root.find("info")
    count = int(info.get("items", "0")) if info is not None else 0
    items = [parse_item(c.get("i", "")) for c in root.findall("coll")][:count]
    return [i for i in items if i]


def read_ini(path):
    section, values = None, {}
    for line in Path(path).read_text(encoding="utf-8", errors="replace").splitlines():
        line = line.strip()
        if not line or line.startswith(";"):
            continue
        if line.startswith("[") and line.endswith("]"):
            section = line[1:-1].strip().lower()
        elif "=" in line and section == "info":
            key, value = line.split("=", 1)
            values[key.strip()] = value.strip()
    count = int(values.get("ITEMSCOUNT", "0") or 0)
    items = [parse_item(values.get(str(i), "")) for i in range(count)]
    return [i for i in items if i]


def read_layout(path):
    text = Path(path).read_text(encoding="utf-8", errors="replace").lstrip()
    return read_xml(path) if text.startswith("<") else read_ini(path)


def render(items):
    tiles = []
    for layer, row, col, kind, *_ in items:
        x, y = position(layer, row, col)
        tiles.append((layer, row, col, kind - 1, x, y))
    if not tiles:
        return None
    x0 = min(t[4] for t in tiles) + FACE[0] - DEPTH[0]
    y0 = min(t[5] for t in tiles) + FACE[1]
    x1 = max(t[4] for t in tiles) + FACE[2]
    y1 = max(t[5] for t in tiles) + FACE[3] + DEPTH[1]
    scale = min(PREVIEW_BOX[0] / (x1 - x0), PREVIEW_BOX[1] / (y1 - y0), MAX_SCALE)
    size = (max(1, round((x1 - x0) * scale)), max(1, round((y1 - y0) * scale)))
    img = Image.new("RGBA", (size[0] * SS, size[1] * SS), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    k = scale * SS
    top = max(t[0] for t in tiles)
    outline = max(1, round(1.2 * k))
    for layer, row, col, kind, x, y in sorted(tiles, key=lambda t: (t[0], t[1], -t[2])):
        fx0, fy0 = (x + FACE[0] - x0) * k, (y + FACE[1] - y0) * k
        fx1, fy1 = (x + FACE[2] - x0) * k, (y + FACE[3] - y0) * k
        side = (fx0 - DEPTH[0] * k, fy0 + DEPTH[1] * k, fx1 - DEPTH[0] * k, fy1 + DEPTH[1] * k)
        d.rounded_rectangle(side, radius=3 * k, fill=make_ui.rgba(look.TEAK), outline=make_ui.rgba(look.TEAK_DARK),
                            width=outline)
        lift = layer / top if top else 1.0
        face = look.GOLD if kind > 0 else make_ui.mix(look.IVORY_SHADE, look.IVORY, 0.3 + 0.7 * lift)
        d.rounded_rectangle((fx0, fy0, fx1, fy1), radius=4 * k, fill=make_ui.rgba(face),
                            outline=make_ui.rgba(look.TEAK_DARK), width=outline)
    return make_ui.reduce(img, size)


def stage_layouts():
    root = ET.parse(look.ASSETS / "stages.xml").getroot()
    folder = root.get("folder", "")
    files = []
    for stage in root.findall("stage"):
        for level in stage.findall("level"):
            name = level.get("filename")
            if name:
                files.append(look.ASSETS / (folder + name))
    return files


def main(args):
    files = [Path(a) for a in args] if args else stage_layouts()
    seen = {}
    failed = 0
    for path in files:
        base = path.stem
        if base in seen and seen[base] != path.resolve():
            print("%s: base name %s is also %s; previews are named by base name" % (path, base, seen[base]))
            failed += 1
            continue
        seen[base] = path.resolve()
        try:
            items = read_layout(path)
        except (OSError, ET.ParseError, ValueError) as error:
            print("%s: %s" % (path, error))
            failed += 1
            continue
        img = render(items)
        if img is None:
            print("%s: no tiles" % path)
            failed += 1
            continue
        OUT.mkdir(parents=True, exist_ok=True)
        img.save(OUT / (base + ".png"), optimize=True)
        print("%s -> textures/layouts/%s (%d tiles, %d x %d)" % (path.name, base, len(items), *img.size))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
