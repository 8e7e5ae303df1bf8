#!/usr/bin/python3
"""Renders every face of every tile set into one contact sheet, so the sets
can be judged side by side at 1x: one block per set in the order of
"tilesets/tilesets.xml", labelled with the set's name, each face numbered
(1-based, as the game counts faces) and marked with its group, type and mast
when they are not 0. The background is the board's dark teak.

Regenerate: /usr/bin/python3 tools/make_tile_sheet.py [output.png]
(default docs/tilesets-sheet.png). Needs: python3-pil; reads assets/ only.
"""
import sys
import xml.etree.ElementTree as ET

from PIL import Image, ImageDraw, ImageFont

import look

PER_ROW = 14
PITCH_X, PITCH_Y = look.TILE_SIZE[0] + 8, look.TILE_SIZE[1] + 22
MARGIN = 24
LABEL_H = 40


def load_sets():
    root = ET.parse(look.ASSETS / "tilesets" / "tilesets.xml").getroot()
    sets = []
    for element in root.findall("tileset"):
        tiles = ET.parse(look.ASSETS / element.get("path")).getroot().findall("tile")
        sets.append((element.get("name"), element.get("preview"), tiles))
    return sets


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else str(look.ROOT / "docs" / "tilesets-sheet.png")
    sets = load_sets()
    rows = sum((len(tiles) + PER_ROW - 1) // PER_ROW for _, _, tiles in sets)
    width = 2 * MARGIN + PER_ROW * PITCH_X + 200
    height = 2 * MARGIN + len(sets) * (LABEL_H + 10) + rows * PITCH_Y
    sheet = Image.new("RGBA", (width, height), look.TEAK_DARK + (255,))
    d = ImageDraw.Draw(sheet)
    title = ImageFont.truetype(str(look.TITLE_FONT), look.SIZE_BODY)
    small = ImageFont.truetype(str(look.BODY_FONT), 11)
    y = MARGIN
    for name, preview, tiles in sets:
        d.text((MARGIN, y + 8), f"{name}  ({len(tiles)} entries)", font=title, fill=look.PAPER_TEXT)
        y += LABEL_H
        pv = Image.open(look.ASSETS / (preview + ".png")).convert("RGBA")
        sheet.alpha_composite(pv, (width - MARGIN - pv.size[0], y))
        for i, tile in enumerate(tiles):
            x = MARGIN + (i % PER_ROW) * PITCH_X
            ty = y + (i // PER_ROW) * PITCH_Y
            img = Image.open(look.ASSETS / (tile.get("sprite") + ".png")).convert("RGBA")
            sheet.alpha_composite(img, (x, ty))
            marks = [f"{i + 1}"] + [f"{k[0]}{tile.get(k)}" for k in ("group", "type", "mast") if tile.get(k)]
            d.text((x, ty + look.TILE_SIZE[1] + 2), " ".join(marks), font=small, fill=look.IVORY_SHADE)
        y += ((len(tiles) + PER_ROW - 1) // PER_ROW) * PITCH_Y + 10
    sheet.convert("RGB").quantize(256, dither=Image.Dither.NONE).save(out, optimize=True)
    print(out)


if __name__ == "__main__":
    main()
