#!/usr/bin/python3
"""Renders the game's bitmap fonts and writes their descriptors and fonts.xml.

Regenerate with:  /usr/bin/python3 tools/make_fonts.py
Needs: Debian's python3 with python3-pil, python3-numpy and python3-fonttools
(apt-get install python3-fonttools), and the DejaVu fonts (fonts-dejavu-core,
fonts-dejavu-extra) named in tools/look.py.

Writes into assets/:
  fonts.xml                       the registry: one <font id name> per font
  fonts/<id>.txt                  descriptor (UTF-16 with byte-order mark)
  fonts/<id>.png                  glyph page: white glyphs, coverage in alpha
  fonts/<id>-outline.png          outline layer, where the font has one
  fonts/<id>-shadow.png           soft shadow layer, where the font has one
  fonts/LICENSE-dejavu.txt        the licence of the fonts the pages come from

Glyphs are white so that the text colour given when drawing decides the
colour; outline and shadow layers take their colour from the layer's colour
add and follow the text's alpha. Every font carries Latin-1 and Cyrillic,
kerning pairs come from the font's GPOS "kern" lookups.
"""
import shutil
import sys
from pathlib import Path

import numpy as np
from fontTools.ttLib import TTFont
from PIL import Image, ImageDraw, ImageFilter, ImageFont

sys.path.insert(0, str(Path(__file__).resolve().parent))
import look  # noqa: E402

OUT = look.ASSETS / "fonts"
LICENCE = Path("/usr/share/doc/fonts-dejavu-core/copyright")
PAGE_WIDTH = 512

# Latin-1, Cyrillic (Ё, А..я, ё) and a few typographic marks used by texts.
CHARS = (
    [chr(c) for c in range(0x20, 0x7F)]
    + [chr(c) for c in range(0xA0, 0x100)]
    + ["\u0401"] + [chr(c) for c in range(0x410, 0x450)] + ["\u0451"]
    + list("\u2013\u2014\u2018\u2019\u201C\u201D\u2026\u2116")
)

# id, font file, size, extra layer ("outline" radius or "shadow"), use
FONTS = [
    ("default", look.BODY_FONT, look.SIZE_BODY, None, "edit fields and body text"),
    ("default1", look.BODY_BOLD_FONT, look.SIZE_BUTTON, None, "button captions"),
    ("big", look.BODY_BOLD_FONT, look.SIZE_BIG, ("outline", 3), "large counters"),
    ("scores", look.BODY_BOLD_FONT, look.SIZE_SCORES, ("outline", 2), "bonus texts"),
    ("numbers", look.BODY_BOLD_FONT, look.SIZE_NUMBERS, ("outline", 2), "floating points"),
    ("title", look.TITLE_FONT, look.SIZE_TITLE, ("shadow", 2), "headings"),
]


def quoted(text):
    """A string token of the descriptor language for text."""
    text = text.replace("\\", "\\\\")
    if "'" not in text:
        return "'" + text + "'"
    if '"' not in text:
        return '"' + text + '"'
    return None


def kerning_pairs(path, size, chars):
    """{(first, second): pixels} from the font's pair adjustments, rounded."""
    font = TTFont(str(path))
    upem = font["head"].unitsPerEm
    cmap = font.getBestCmap()
    glyph_of = {c: cmap[ord(c)] for c in chars if ord(c) in cmap}
    wanted = set(glyph_of.values())
    units = {}
    gpos = font["GPOS"].table if "GPOS" in font else None
    if gpos is None:
        return {}
    lookups = set()
    for rec in gpos.FeatureList.FeatureRecord:
        if rec.FeatureTag == "kern":
            lookups.update(rec.Feature.LookupListIndex)
    for index in sorted(lookups):
        lookup = gpos.LookupList.Lookup[index]
        for sub in lookup.SubTable:
            kind = lookup.LookupType
            if kind == 9:
                kind, sub = sub.ExtensionLookupType, sub.ExtSubTable
            if kind != 2:
                continue
            covered = [g for g in sub.Coverage.glyphs if g in wanted]
            # The first subtable that covers a pair decides it.
            if sub.Format == 1:
                for first in covered:
                    pair_set = sub.PairSet[sub.Coverage.glyphs.index(first)]
                    for rec in pair_set.PairValueRecord:
                        if rec.SecondGlyph in wanted and rec.Value1 is not None:
                            units.setdefault((first, rec.SecondGlyph), getattr(rec.Value1, "XAdvance", 0) or 0)
            elif sub.Format == 2:
                class1 = sub.ClassDef1.classDefs
                class2 = sub.ClassDef2.classDefs
                for first in covered:
                    row = sub.Class1Record[class1.get(first, 0)]
                    for second in wanted:
                        rec = row.Class2Record[class2.get(second, 0)]
                        if rec.Value1 is not None:
                            units.setdefault((first, second), getattr(rec.Value1, "XAdvance", 0) or 0)
    char_of = {}
    for c, g in glyph_of.items():
        char_of.setdefault(g, []).append(c)
    pairs = {}
    for (g1, g2), value in units.items():
        px = round(value * size / upem)
        if px == 0:
            continue
        for a in char_of[g1]:
            for b in char_of[g2]:
                pairs[(a, b)] = max(-128, min(127, px))
    return pairs


def disk_dilate(alpha, radius):
    """Largest coverage within radius of each pixel."""
    out = alpha.copy()
    h, w = alpha.shape
    for dy in range(-radius, radius + 1):
        for dx in range(-radius, radius + 1):
            if dx * dx + dy * dy > radius * radius + radius:
                continue
            shifted = np.zeros_like(alpha)
            shifted[max(dy, 0):h + min(dy, 0), max(dx, 0):w + min(dx, 0)] = \
                alpha[max(-dy, 0):h + min(-dy, 0), max(-dx, 0):w + min(-dx, 0)]
            np.maximum(out, shifted, out=out)
    return out


def render_font(font_id, path, size, extra):
    font = ImageFont.truetype(str(path), size)
    kind, amount = extra if extra else (None, 0)
    pad = 1 + (amount + 1 if kind == "outline" else 0) + (amount * 2 if kind == "shadow" else 0)

    # Ascent is the capital height, so that a line centres on its capitals.
    ascent = -font.getbbox("H", anchor="ls")[1]
    font_ascent, font_descent = font.getmetrics()
    line_height = font_ascent + font_descent

    cells = []
    extras = {}  # the outline or shadow of each glyph, in the same cell
    for ch in CHARS:
        left, top, right, bottom = font.getbbox(ch, anchor="ls")
        advance = round(font.getlength(ch))
        if right <= left or bottom <= top:
            cells.append((ch, None, 0, 0, advance))
            continue
        w, h = right - left + 2 * pad, bottom - top + 2 * pad
        img = Image.new("L", (w, h), 0)
        ImageDraw.Draw(img).text((pad - left, pad - top), ch, font=font, fill=255, anchor="ls")
        cells.append((ch, img, left - pad, ascent + top - pad, advance))
        if kind == "outline":
            extras[ch] = disk_dilate(np.asarray(img), amount)
        elif kind == "shadow":
            soft = Image.fromarray(disk_dilate(np.asarray(img), 1)).filter(ImageFilter.GaussianBlur(amount))
            extras[ch] = np.asarray(soft)

    # Shelf packing, tallest first.
    order = sorted(range(len(cells)), key=lambda i: -(cells[i][1].height if cells[i][1] else 0))
    rects = [None] * len(cells)
    x = y = shelf = 0
    for i in order:
        img = cells[i][1]
        if img is None:
            rects[i] = (0, 0, 0, 0)
            continue
        if x + img.width > PAGE_WIDTH:
            x, y, shelf = 0, y + shelf, 0
        rects[i] = (x, y, img.width, img.height)
        x += img.width
        shelf = max(shelf, img.height)
    page_h = y + shelf
    assert page_h <= 1024, f"{font_id}: page too tall ({page_h})"

    glyphs = np.zeros((page_h, PAGE_WIDTH), dtype=np.uint8)
    extra = np.zeros_like(glyphs)
    for (ch, img, *_), (rx, ry, rw, rh) in zip(cells, rects):
        if img is not None:
            glyphs[ry:ry + rh, rx:rx + rw] = np.asarray(img)
            if ch in extras:
                extra[ry:ry + rh, rx:rx + rw] = extras[ch]

    def save(alpha, name):
        rgba = np.zeros((page_h, PAGE_WIDTH, 4), dtype=np.uint8)
        rgba[..., :3] = 255
        rgba[..., 3] = alpha
        Image.fromarray(rgba, "RGBA").save(OUT / name, optimize=True)

    save(glyphs, f"{font_id}.png")
    extra_image = f"{font_id}-{kind}.png" if kind else None
    if extra_image:
        save(extra, extra_image)

    height = max(rh + oy for (_, img, _, oy, _), (_, _, _, rh) in zip(cells, rects) if img is not None)
    pairs = kerning_pairs(path, size, CHARS)
    return {
        "cells": cells, "rects": rects, "ascent": ascent, "height": height,
        "line_spacing": line_height - height, "pairs": pairs, "kind": kind, "amount": amount,
        "extra_image": extra_image, "page": (PAGE_WIDTH, page_h),
    }


def wrap(items, per_line=16):
    lines = []
    for i in range(0, len(items), per_line):
        lines.append("  " + " ".join(items[i:i + per_line]))
    return "(\n" + "\n".join(lines) + ")"


def descriptor(font_id, path, size, use, data):
    cells, rects = data["cells"], data["rects"]
    chars = [quoted(c[0]) for c in cells]
    pairs = sorted((a + b, v) for (a, b), v in data["pairs"].items() if quoted(a + b))
    lines = [
        f"# {font_id}: {use}. Generated by tools/make_fonts.py from {path.name} at {size} px;",
        "# the glyphs are DejaVu's (licence in LICENSE-dejavu.txt beside this file).",
        f"SetDefaultPointSize {size};",
        f"Define Chars {wrap(chars)};",
        f"Define Widths {wrap([str(c[4]) for c in cells])};",
        f"Define Offsets {wrap([f'({c[2]} {c[3]})' for c in cells], 12)};",
        f"Define Rects {wrap([f'({x} {y} {w} {h})' for x, y, w, h in rects], 8)};",
        f"Define KernPairs {wrap([quoted(p) for p, _ in pairs])};",
        f"Define KernValues {wrap([str(v) for _, v in pairs])};",
        "",
        "CreateLayer Main;",
        f"LayerSetImage Main '{font_id}.png';",
        f"LayerSetAscent Main {data['ascent']};",
        f"LayerSetLineSpacingOffset Main {data['line_spacing']};",
        "LayerSetCharWidths Main Chars Widths;",
        "LayerSetCharOffsets Main Chars Offsets;",
        "LayerSetImageMap Main Chars Rects;",
        "LayerSetKerningPairs Main KernPairs KernValues;",
    ]
    if data["kind"]:
        name = "Outline" if data["kind"] == "outline" else "Shadow"
        colour = look.TEAK_DARK if data["kind"] == "outline" else look.SHADE
        alpha = 1 if data["kind"] == "outline" else 0.55
        r, g, b = (f"{c / 255:.3f}" for c in colour)
        lines += [
            "",
            f"# {name} drawn beneath the glyphs in a fixed colour, following the text's alpha.",
            f"CreateLayerFrom {name} Main;",
            f"LayerSetImage {name} '{data['extra_image']}';",
            f"LayerSetBaseOrder {name} -1;",
            f"LayerSetColorMult {name} (0 0 0 {alpha});",
            f"LayerSetColorAdd {name} ({r} {g} {b} 0);",
        ]
        if data["kind"] == "shadow":
            lines.append(f"LayerSetOffset {name} ({data['amount']} {data['amount']});")
        lines += [
            f"LayerSetCharWidths {name} Chars Widths;",
            f"LayerSetCharOffsets {name} Chars Offsets;",
            f"LayerSetImageMap {name} Chars Rects;",
            f"LayerSetKerningPairs {name} KernPairs KernValues;",
        ]
    text = "\n".join(lines) + "\n"
    (OUT / f"{font_id}.txt").write_bytes(b"\xff\xfe" + text.encode("utf-16-le"))


# Registry ids that reuse a rendered font: (id, font id).
ALIASES = [("maproomname", "default")]  # the map marker's room-name label


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    registry = ["<fonts>"]
    for font_id, path, size, extra, use in FONTS:
        data = render_font(font_id, path, size, extra)
        descriptor(font_id, path, size, use, data)
        registry.append(f'  <font id="{font_id}" name="fonts/{font_id}.txt"/>')
        print(f"{font_id}: {path.name} {size}px, page {data['page'][0]}x{data['page'][1]}, "
              f"{len(data['pairs'])} kerning pairs")
    for alias, font_id in ALIASES:
        registry.append(f'  <font id="{alias}" name="fonts/{font_id}.txt"/>')
    registry.append("</fonts>")
    (look.ASSETS / "fonts.xml").write_text("\n".join(registry) + "\n", encoding="utf-8")
    shutil.copyfile(LICENCE, OUT / "LICENSE-dejavu.txt")


if __name__ == "__main__":
    main()
