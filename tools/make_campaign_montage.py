#!/usr/bin/python3
"""Renders docs/campaign-montage.jpg: every stage's map picture with its levels.

One band per stage of assets/stages.xml: the map picture (and the day backdrop
with its hero), then each level's layout preview ("textures/layouts/" + the
layout's base name, made by the map's preview script) with the level's number,
name and mode. A layout without a preview picture is drawn from its layout file
(one ivory block per tile, darker per layer) and marked "no preview".

Regenerate: /usr/bin/python3 tools/make_campaign_montage.py
Needs: Debian's python3 with python3-pil; tools/look.py.
"""
import xml.etree.ElementTree as ET

from PIL import Image, ImageDraw, ImageFont

import look

OUT = look.ROOT / "docs" / "campaign-montage.jpg"
THUMB = (272, 154)  # one map or backdrop picture, 1360 x 768 reduced by five
CELL = (200, 154)   # one level
PER_ROW = 6
MODES = {0: "Classic", 4: "Logical pairs", 19: "Solitaire", 20: "Find the number", 21: "One minute",
         22: "All by picture", 23: "Crossed lines", 24: "Memory", 25: "Great-wall domino", 26: "One pair a layer",
         27: "Ten-second shuffle", 28: "Thirteen", 29: "Red and blue"}


def picture(name):
    for ext in (".jpg", ".png"):
        path = look.ASSETS / (name + ext)
        if name and path.exists():
            return Image.open(path).convert("RGBA")
    return None


def drawn_layout(path, size):
    """A top view of a layout file: ivory blocks, darker per layer."""
    root = ET.parse(path).getroot()
    items = [tuple(int(v) for v in c.get("i").split(";")[:3]) for c in root.iter("coll")]
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    if not items:
        return img
    # design pixels as the board places tiles, then scaled into the cell
    boxes = [(24 * c + 6 * z, 31 * r - 5 * z, z) for z, r, c in items]
    x0 = min(b[0] for b in boxes)
    y0 = min(b[1] for b in boxes)
    x1 = max(b[0] for b in boxes) + 54
    y1 = max(b[1] for b in boxes) + 67
    k = min(size[0] / (x1 - x0), size[1] / (y1 - y0))
    d = ImageDraw.Draw(img)
    for x, y, z in sorted(boxes, key=lambda b: (b[2], b[1], -b[0])):
        shade = look.IVORY if z % 2 == 0 else (232, 222, 198)
        bx, by = (x - x0) * k, (y - y0) * k
        d.rectangle((bx + 6 * k, by, bx + 54 * k, by + 62 * k), fill=shade, outline=look.TEAK_DARK)
    return img


def fit(img, size):
    img = img.copy()
    img.thumbnail(size, Image.LANCZOS)
    return img


def main():
    root = ET.parse(look.ASSETS / "stages.xml").getroot()
    folder = root.get("folder", "")
    stages = root.findall("stage")
    backs = root.findall("back")
    small = ImageFont.truetype(str(look.BODY_FONT), 16)
    bold = ImageFont.truetype(str(look.BODY_BOLD_FONT), 16)
    bands = []
    for s, stage in enumerate(stages):
        levels = stage.findall("level")
        rows = (len(levels) + PER_ROW - 1) // PER_ROW
        h = max(2 * THUMB[1] + 30, rows * (CELL[1] + 44)) + 20
        band = Image.new("RGB", (THUMB[0] + 24 + PER_ROW * (CELL[0] + 12), h), look.TEAK_DARK)
        d = ImageDraw.Draw(band)
        m = picture(stage.get("mapimage", ""))
        if m:
            band.paste(fit(m, THUMB).convert("RGB"), (10, 10))
        if s < len(backs):
            day = picture(backs[s].get("day", ""))
            hero = picture(backs[s].get("heroday", ""))
            if day:
                day = day.copy()
                if hero:
                    day.paste(hero, (int(backs[s].get("herox", 0)), int(backs[s].get("heroy", 0))), hero)
                band.paste(fit(day, THUMB).convert("RGB"), (10, THUMB[1] + 20))
        for i, level in enumerate(levels):
            x = THUMB[0] + 24 + (i % PER_ROW) * (CELL[0] + 12)
            y = 10 + (i // PER_ROW) * (CELL[1] + 44)
            d.rounded_rectangle((x, y, x + CELL[0], y + CELL[1]), radius=8, fill=look.JADE_DARK)
            base = level.get("filename", "").rsplit("/", 1)[-1].rsplit(".", 1)[0]
            prev = picture("textures/layouts/" + base)
            marked = prev is None
            if prev is None:
                prev = drawn_layout(look.ASSETS / (folder + level.get("filename", "")), (CELL[0] - 16, CELL[1] - 16))
            prev = fit(prev, (CELL[0] - 16, CELL[1] - 16))
            band.paste(prev, (x + (CELL[0] - prev.width) // 2, y + (CELL[1] - prev.height) // 2), prev)
            if marked:
                d.text((x + 6, y + 4), "no preview", font=small, fill=look.GOLD)
            mode = MODES.get(int(level.get("laytype", 0)), level.get("laytype"))
            d.text((x, y + CELL[1] + 2), f"{s + 1}-{i + 1} {level.get('name', '')}", font=bold, fill=look.PAPER_TEXT)
            d.text((x, y + CELL[1] + 21), mode, font=small, fill=look.JADE_LIGHT)
        bands.append(band)
    sheet = Image.new("RGB", (max(b.width for b in bands), sum(b.height for b in bands)), look.TEAK_DARK)
    y = 0
    for band in bands:
        sheet.paste(band, (0, y))
        y += band.height
    OUT.parent.mkdir(parents=True, exist_ok=True)
    sheet.save(OUT, quality=82, optimize=True)
    print(f"{OUT}: {sheet.width} x {sheet.height}")


if __name__ == "__main__":
    main()
