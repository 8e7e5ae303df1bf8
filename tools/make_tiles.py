#!/usr/bin/python3
"""Makes every tile set of the game: the tile pictures, one preview per set,
the tile-set files and "tilesets/tilesets.xml", all under assets/tilesets/.

Sets (name: what it is for, its entry order):
  ivory    classic deck in traditional symbols on teak-walled tiles
  jade     classic deck in clear numerals and icons on jade-walled tiles
           Both: faces 1-27 dots, bamboo and characters 1-9; 28-31 flowers
           (group 1); 32-35 winds; 36-39 seasons (group 2); 40-42 dragons;
           then one entry per special tile type (see SPECIALS).
  pairs    logical pairs: faces 2k-1 (a character) and 2k (its sign) pair.
  cards    52 playing cards: four suits of 13 (group = rank, mast = suit bit
           1, 2, 4, 8), ranks ascending in each suit.
  cards14  the same cards ordered in pairs whose ranks add up to 14 (same
           suit): 1+13, 2+12, ..., 7+7 per suit.
  numbers  numbers 1-9 (mast = the number) as digits, pips and characters,
           then the target pictures of types 1-19.
  redblue  classic symbols in red ink (mast +1, faces 1-42) and blue ink
           (mast -1, faces 43-84); groups 1 and 2 as in the classic deck.
Every set except "numbers" ends with the special entries.

Tiles are 58 x 68 pictures with their own side walls and shadow (tools/look.py
explains the geometry). CJK glyphs come from Debian's fonts-noto-cjk, other
glyphs and numerals from fonts-dejavu-core; their licences are copied beside
the output (assets/tilesets/LICENSES.txt).

Regenerate: /usr/bin/python3 tools/make_tiles.py
Needs: Debian's python3 with python3-pil, fonts-noto-cjk, fonts-dejavu-core,
optipng (optional: smaller PNGs); tools/look.py and tools/make_ui.py.
"""
import shutil
import subprocess
from functools import lru_cache
from pathlib import Path

from PIL import Image, ImageDraw, ImageFilter, ImageFont

import look
from make_ui import mix, rgba, rounded_mask

OUT = look.ASSETS / "tilesets"
S = 4  # drawn this many times larger, then reduced
W, H = look.TILE_SIZE
FX0, FY0, FX1, FY1 = look.TILE_FACE
DX, DY = look.LAYER_STEP
CX, CY = (FX0 + FX1) / 2, (FY0 + FY1) / 2

# Special tile types and their pictures; the layouts use these types.
SPECIALS = [
    # (file stem, type, group)
    ("swap", 1, 0),
    ("change", 2, 0),
    ("coin", 3, 777),      # inert tile: a gold coin worth 200 a tile
    ("remover", 4, 0),
    ("glitter", 5, 0),
    ("target", 6, 0),
    ("frame", 10, 0),      # two frame tiles close a run of type 11
    ("run", 11, 0),
    ("back", 15, 0),       # face-down picture of the memory cells
    ("locked", 16, 0),     # locked target
]


# ---------------------------------------------------------------- drawing ---

@lru_cache(maxsize=None)
def font(path, size, index=0):
    return ImageFont.truetype(str(path), size, index=index)


def cjk(size):
    return font(look.CJK_FONT, size, look.CJK_FONT_INDEX)


def sym(size):
    return font(look.SYMBOL_FONT, size)


def bold(size):
    return font(look.BODY_BOLD_FONT, size)


def condensed(size):
    return font(look.FONT_DIR / "DejaVuSansCondensed-Bold.ttf", size)


def P(v):
    return v * S


def PW(v):
    """A line width in face units, as whole pixels at full scale."""
    return max(1, int(round(v * S)))


def text_in_box(layer, text, make_font, box, fill, size=None, stroke=0.0):
    """Draws text as large as fits box (face units), centred on its ink;
    stroke thickens thin glyphs (face units)."""
    x0, y0, x1, y1 = (P(v) for v in box)
    bw, bh = x1 - x0, y1 - y0
    size = size or bh
    f = make_font(int(size))
    l, t, r, b = f.getbbox(text)
    scale = min(bw / max(r - l, 1), bh / max(b - t, 1))
    f = make_font(max(4, int(size * scale)))
    l, t, r, b = f.getbbox(text)
    x = x0 + (bw - (r - l)) / 2 - l
    y = y0 + (bh - (b - t)) / 2 - t
    ImageDraw.Draw(layer).text((x, y), text, font=f, fill=rgba(fill), stroke_width=int(P(stroke)),
                               stroke_fill=rgba(fill))


def circle(d, cx, cy, r, fill=None, outline=None, width=0):
    d.ellipse((P(cx - r), P(cy - r), P(cx + r), P(cy + r)), fill=fill and rgba(fill),
              outline=outline and rgba(outline), width=PW(width) if width else 0)


def new_layer():
    return Image.new("RGBA", (P(W), P(H)), (0, 0, 0, 0))


def body(walls, face=look.IVORY, rim=None):
    """The tile without its symbol: shadow, two-band side walls, ivory face."""
    img = new_layer()
    r = P(look.TILE_RADIUS)
    face_box = [P(FX0), P(FY0), P(FX1) - 1, P(FY1) - 1]
    # soft shadow of the whole block, a little to the right and below
    shadow = new_layer()
    sd = ImageDraw.Draw(shadow)
    steps = DX * S
    for i in range(steps + 1):
        ox, oy = -i, i * DY / DX
        sd.rounded_rectangle([face_box[0] + ox + P(2), face_box[1] + oy + P(1.5),
                              face_box[2] + ox + P(2), face_box[3] + oy + P(1.5)], r, fill=(40, 22, 12, 110))
    img.alpha_composite(shadow.filter(ImageFilter.GaussianBlur(P(1.2))))
    # side walls: the face swept down-left by one layer step; upper band
    # ivory shade, lower band the body colour, a dark line where they meet
    upper, lower = walls
    d = ImageDraw.Draw(img)
    for i in range(steps, 0, -1):
        t = i / steps
        colour = lower if t > 0.45 else upper
        colour = mix(colour, look.TEAK_DARK, 0.25 * t if t > 0.45 else 0.12 * t)
        ox, oy = -i, i * DY / DX
        d.rounded_rectangle([face_box[0] + ox, face_box[1] + oy, face_box[2] + ox, face_box[3] + oy], r,
                            fill=rgba(colour))
    # the face: warm ivory, lighter towards the top left, a fine rim
    grad = Image.new("RGBA", img.size)
    gd = ImageDraw.Draw(grad)
    light = mix(face, (255, 252, 244), 0.55)
    for y in range(img.size[1]):
        gd.line([(0, y), (img.size[0], y)], fill=rgba(mix(light, face, min(1.0, y / (P(FY1) * 0.8)))))
    img.paste(grad, (0, 0), rounded_mask(img.size, face_box, r))
    d.rounded_rectangle(face_box, r, outline=rgba(mix(face, look.TEAK, 0.45)), width=S)
    d.line([(face_box[0] + r, face_box[1] + S), (face_box[2] - r, face_box[1] + S)], fill=(255, 255, 250, 200), width=S)
    if rim:
        inset = P(2.5)
        d.rounded_rectangle([face_box[0] + inset, face_box[1] + inset, face_box[2] - inset, face_box[3] - inset],
                            max(1, r - inset // 2), outline=rgba(rim), width=PW(1.5))
    return img


def finish(img):
    return img.resize((W, H), Image.LANCZOS)


# ---------------------------------------------------------------- symbols ---
# Each draws onto a layer (full scale) in face units; ink maps a role to a
# colour, so the red/blue set can redraw the classic symbols in one ink.

CLASSIC_INK = {
    "a": look.JADE_DARK, "b": look.LACQUER, "c": look.INDIGO, "ink": look.INK,
    "gold": look.GOLD_DARK, "light": look.JADE_LIGHT,
}

DOTS = {
    1: [(30, 31, 14)],
    2: [(30, 17, 9), (30, 45, 9)],
    3: [(17, 13, 7.5), (30, 31, 7.5), (43, 49, 7.5)],
    4: [(20, 18, 8), (40, 18, 8), (20, 44, 8), (40, 44, 8)],
    5: [(19, 15, 7), (41, 15, 7), (30, 31, 7), (19, 47, 7), (41, 47, 7)],
    6: [(x, y, 7) for y in (14, 31, 48) for x in (21, 39)],
    7: [(16, 9, 5.5), (30, 16, 5.5), (44, 23, 5.5)] + [(x, y, 6) for y in (37, 51) for x in (21, 39)],
    8: [(x, y, 6) for y in (10, 24, 38, 52) for x in (21, 39)],
    9: [(x, y, 6.5) for y in (13, 31, 49) for x in (17, 30, 43)],
}
DOT_COLOURS = {1: "b", 2: "a", 3: "c", 4: "c", 5: "b", 6: "a", 7: "b", 8: "c", 9: "a"}


def draw_dot(d, cx, cy, r, colour, ink):
    circle(d, cx, cy, r, fill=colour)
    circle(d, cx, cy, r * 0.68, fill=look.IVORY)
    circle(d, cx, cy, r * 0.45, fill=colour)
    circle(d, cx - r * 0.15, cy - r * 0.15, r * 0.14, fill=mix(colour, (255, 255, 255), 0.6))


def dots(layer, n, ink):
    d = ImageDraw.Draw(layer)
    for i, (x, y, r) in enumerate(DOTS[n]):
        role = DOT_COLOURS[n]
        if n in (7, 9) and i >= (3 if n == 7 else 6):
            role = "b" if n == 7 else "c"
        if n == 1:
            circle(d, x, y, r + 3, outline=ink["a"], width=1.5)
        draw_dot(d, x, y, r, ink[role], ink)


def stick(d, cx, cy, h, w, colour, ink):
    x0, x1, y0, y1 = P(cx - w / 2), P(cx + w / 2), P(cy - h / 2), P(cy + h / 2)
    d.rounded_rectangle([x0, y0, x1, y1], P(w / 2), fill=rgba(colour))
    hi = mix(colour, (255, 255, 255), 0.45)
    d.line([(x0 + P(w * 0.3), y0 + P(2)), (x0 + P(w * 0.3), y1 - P(2))], fill=rgba(hi), width=PW(1))
    for ny in (cy - h / 4, cy + h / 4):
        d.line([(x0, P(ny)), (x1, P(ny))], fill=rgba(mix(colour, look.INK, 0.45)), width=PW(1.2))


BAMBOO = {
    2: [(30, 18, 22, "a"), (30, 44, 22, "a")],
    3: [(30, 18, 22, "a"), (20, 44, 22, "a"), (40, 44, 22, "a")],
    4: [(20, 18, 22, "a"), (40, 18, 22, "c"), (20, 44, 22, "c"), (40, 44, 22, "a")],
    5: [(18, 18, 22, "a"), (42, 18, 22, "a"), (30, 31, 22, "b"), (18, 44, 22, "a"), (42, 44, 22, "a")],
    6: [(x, y, 22, "a") for y in (18, 44) for x in (18, 30, 42)],
    7: [(30, 11, 15, "b")] + [(x, y, 16, "a") for y in (31, 50) for x in (18, 30, 42)],
    8: [(x, y, 22, "a" if x in (15, 45) else "c") for y in (18, 44) for x in (15, 25, 35, 45)],
    9: [(x, y, 15, "b" if x == 30 else "a") for y in (12, 31, 50) for x in (18, 30, 42)],
}


def bamboo(layer, n, ink):
    d = ImageDraw.Draw(layer)
    if n == 1:
        # one tall stalk with two leaves and a lacquer knot
        stick(d, 30, 31, 50, 8, ink["a"], ink)
        for sx, ang in ((1, -35), (-1, 35)):
            leaf = Image.new("RGBA", (P(24), P(10)), (0, 0, 0, 0))
            ImageDraw.Draw(leaf).ellipse((0, 0, P(24) - 1, P(10) - 1), fill=rgba(ink["light"] if sx > 0 else ink["a"]))
            leaf = leaf.rotate(ang, expand=True, resample=Image.BICUBIC)
            px = P(30 + sx * 10) - leaf.size[0] // 2
            layer.alpha_composite(leaf, (int(px), int(P(22 if sx > 0 else 38) - leaf.size[1] // 2)))
        circle(d, 30, 31, 4, fill=ink["b"])
        return
    w = 6.5 if n != 8 else 6
    for x, y, h, role in BAMBOO[n]:
        stick(d, x, y, h, w, ink[role], ink)


NUMERALS = "一二三四五六七八九"


def characters(layer, n, ink):
    text_in_box(layer, NUMERALS[n - 1], cjk, (13, 4, 47, 27), ink["c"] if ink is CLASSIC_INK else ink["ink"])
    text_in_box(layer, "萬", cjk, (12, 30, 48, 58), ink["b"])


FLOWERS = "梅蘭菊竹"
SEASONS = "春夏秋冬"
WINDS = [("東", "E"), ("南", "S"), ("西", "W"), ("北", "N")]


def corner_mark(layer, text, colour, make_font=None, right=False):
    box = (40, 3, 51, 14) if right else (9, 3, 20, 14)
    text_in_box(layer, text, make_font or bold, box, colour)


def flower(layer, n, ink):
    text_in_box(layer, FLOWERS[n - 1], cjk, (12, 18, 48, 56), ink["a"])
    corner_mark(layer, "✿", ink["b"], sym)
    corner_mark(layer, str(n), ink["a"], right=True)


def season(layer, n, ink):
    text_in_box(layer, SEASONS[n - 1], cjk, (12, 18, 48, 56), ink["b"])
    corner_mark(layer, "☀", ink["gold"], sym)
    corner_mark(layer, str(n), ink["b"], right=True)


def wind(layer, n, ink):
    glyph, letter = WINDS[n - 1]
    text_in_box(layer, glyph, cjk, (11, 15, 49, 57), ink["ink"])
    corner_mark(layer, letter, ink["b"])


def dragon(layer, n, ink):
    if n == 1:
        text_in_box(layer, "中", cjk, (12, 8, 48, 54), ink["b"])
    elif n == 2:
        text_in_box(layer, "發", cjk, (11, 8, 49, 54), ink["a"])
    else:
        d = ImageDraw.Draw(layer)
        d.rounded_rectangle([P(13), P(7), P(47), P(55)], P(3), outline=rgba(ink["c"]), width=PW(3))
        d.rounded_rectangle([P(18.5), P(12.5), P(41.5), P(49.5)], P(2), outline=rgba(ink["c"]), width=PW(1.5))


# classic face order: (drawer, n) for faces 1..42
CLASSIC = ([(dots, n) for n in range(1, 10)] + [(bamboo, n) for n in range(1, 10)]
           + [(characters, n) for n in range(1, 10)] + [(flower, n) for n in range(1, 5)]
           + [(wind, n) for n in range(1, 5)] + [(season, n) for n in range(1, 5)]
           + [(dragon, n) for n in range(1, 4)])
CLASSIC_NAMES = ([f"dots{n}" for n in range(1, 10)] + [f"bamboo{n}" for n in range(1, 10)]
                 + [f"char{n}" for n in range(1, 10)] + [f"flower{n}" for n in range(1, 5)]
                 + ["east", "south", "west", "north"] + [f"season{n}" for n in range(1, 5)]
                 + ["red", "green", "white"])


def classic_group(face):
    return 1 if 28 <= face <= 31 else 2 if 36 <= face <= 39 else 0


# --- the clear look: big numerals and icons

def clear_suit(layer, n, suit, ink):
    colour = {"dots": look.INDIGO, "bamboo": look.JADE_DARK, "char": look.LACQUER}[suit]
    text_in_box(layer, str(n), bold, (13, 4, 47, 33), colour)
    d = ImageDraw.Draw(layer)
    if suit == "dots":
        draw_dot(d, 30, 46, 10, colour, ink)
    elif suit == "bamboo":
        stick(d, 24, 46, 22, 6.5, colour, ink)
        stick(d, 36, 46, 22, 6.5, colour, ink)
    else:
        text_in_box(layer, "萬", cjk, (17, 36, 43, 58), colour)


def clear_flower(layer, n, ink):
    text_in_box(layer, "✿❀✾❁"[n - 1], sym, (11, 12, 49, 52), look.JADE_DARK)
    text_in_box(layer, str(n), bold, (22, 49, 38, 59), look.JADE_DARK)


def clear_season(layer, n, ink):
    text_in_box(layer, "☘☀☂❄"[n - 1], sym, (11, 12, 49, 50), look.GOLD_DARK)
    text_in_box(layer, str(n), bold, (22, 49, 38, 59), look.GOLD_DARK)


def clear_wind(layer, n, ink):
    glyph, letter = WINDS[n - 1]
    text_in_box(layer, letter, bold, (12, 5, 48, 40), look.INK)
    text_in_box(layer, glyph, cjk, (21, 41, 39, 58), look.LACQUER)


def clear_dragon(layer, n, ink):
    d = ImageDraw.Draw(layer)
    box = [P(12), P(8), P(48), P(54)]
    if n == 3:
        d.rounded_rectangle(box, P(5), outline=rgba(look.INDIGO), width=PW(3.5))
        return
    colour = look.LACQUER if n == 1 else look.JADE_DARK
    d.rounded_rectangle(box, P(5), fill=rgba(colour))
    text_in_box(layer, "中" if n == 1 else "發", cjk, (15, 13, 45, 49), look.IVORY)


CLEAR = ([(lambda l, n, k: clear_suit(l, n, "dots", k), n) for n in range(1, 10)]
         + [(lambda l, n, k: clear_suit(l, n, "bamboo", k), n) for n in range(1, 10)]
         + [(lambda l, n, k: clear_suit(l, n, "char", k), n) for n in range(1, 10)]
         + [(clear_flower, n) for n in range(1, 5)] + [(clear_wind, n) for n in range(1, 5)]
         + [(clear_season, n) for n in range(1, 5)] + [(clear_dragon, n) for n in range(1, 4)])


# --- special tiles

def special(layer, stem, ink):
    d = ImageDraw.Draw(layer)
    if stem == "swap":
        circle(d, CX, CY, 17, outline=look.GOLD, width=2)
        text_in_box(layer, "⇄", sym, (13, 16, 47, 46), look.JADE_DARK)
    elif stem == "change":
        circle(d, CX, CY, 17, outline=look.GOLD, width=2)
        text_in_box(layer, "↻", sym, (13, 14, 47, 48), look.LACQUER)
    elif stem == "coin":
        circle(d, CX, CY, 19, fill=look.GOLD, outline=look.GOLD_DARK, width=1.5)
        circle(d, CX, CY, 15, outline=look.GOLD_DARK, width=1)
        d.rectangle([P(CX - 5), P(CY - 5), P(CX + 5), P(CY + 5)], fill=rgba(look.IVORY), outline=rgba(look.GOLD_DARK), width=PW(1.5))
        for ang_x, ang_y in ((0, -10), (0, 10), (-10, 0), (10, 0)):
            circle(d, CX + ang_x, CY + ang_y, 1.6, fill=look.LACQUER)
    elif stem == "remover":
        circle(d, CX, CY, 18, fill=mix(look.GOLD, look.IVORY, 0.4))
        text_in_box(layer, "⚡", sym, (15, 10, 45, 52), look.LACQUER)
    elif stem == "glitter":
        for x, y, r, c in ((27, 27, 14, look.GOLD_DARK), (42, 46, 8, look.GOLD), (17, 48, 6, look.JADE)):
            pts = [(P(x), P(y - r)), (P(x + r * 0.28), P(y - r * 0.28)), (P(x + r), P(y)), (P(x + r * 0.28), P(y + r * 0.28)),
                   (P(x), P(y + r)), (P(x - r * 0.28), P(y + r * 0.28)), (P(x - r), P(y)), (P(x - r * 0.28), P(y - r * 0.28))]
            d.polygon(pts, fill=rgba(c))
    elif stem in ("target", "locked"):
        jade, jade_dark = (look.JADE, look.JADE_DARK) if stem == "target" else ((150, 150, 140), (96, 96, 90))
        circle(d, CX, CY, 19, fill=jade, outline=jade_dark, width=1.5)
        circle(d, CX, CY, 12, fill=mix(jade, look.IVORY, 0.5), outline=jade_dark, width=1)
        circle(d, CX, CY, 5, fill=look.GOLD if stem == "target" else look.IVORY_SHADE, outline=jade_dark, width=1)
        if stem == "locked":
            # a padlock over the disc
            d.rounded_rectangle([P(20), P(30), P(40), P(48)], P(2.5), fill=rgba(look.TEAK), outline=rgba(look.TEAK_DARK), width=PW(1))
            d.arc([P(23), P(18), P(37), P(38)], 180, 360, fill=rgba(look.TEAK_DARK), width=PW(3))
            circle(d, 30, 38, 2.2, fill=look.GOLD)
    elif stem == "frame":
        # a lacquer gate: two pillars and a curved lintel
        d.rectangle([P(17), P(18), P(22), P(56)], fill=rgba(look.LACQUER))
        d.rectangle([P(38), P(18), P(43), P(56)], fill=rgba(look.LACQUER))
        d.rectangle([P(14), P(23), P(46), P(26)], fill=rgba(look.LACQUER_DARK))
        d.polygon([(P(10), P(10)), (P(50), P(10)), (P(47), P(16)), (P(13), P(16))], fill=rgba(look.LACQUER))
        d.line([(P(10), P(9)), (P(50), P(9))], fill=rgba(look.INK), width=PW(2))
    elif stem == "run":
        d.line([(P(13), P(CY)), (P(47), P(CY))], fill=rgba(look.TEAK), width=PW(2))
        for x in (17, 30, 43):
            circle(d, x, CY, 6.5, fill=look.GOLD, outline=look.GOLD_DARK, width=1)
            circle(d, x - 2, CY - 2, 1.8, fill=(255, 245, 210))
    elif stem == "back":
        pass  # drawn by back_tile


def back_tile(walls):
    """The face-down tile: the face lacquered in the body colour with a gold lattice."""
    colour = walls[1]
    img = body(walls, face=mix(colour, look.IVORY, 0.15))
    layer = new_layer()
    d = ImageDraw.Draw(layer)
    x0, y0, x1, y1 = FX0 + 5, FY0 + 5, FX1 - 5, FY1 - 5
    d.rounded_rectangle([P(x0), P(y0), P(x1), P(y1)], P(3), outline=rgba(look.GOLD), width=PW(1.5))
    for k in range(-60, 60, 9):
        d.line([(P(x0 + 2), P(y0 + 2 + k)), (P(x1 - 2), P(y0 + 2 + k + (x1 - x0)))], fill=rgba(look.GOLD, 110), width=PW(1))
    clip = rounded_mask(layer.size, [P(x0 + 1), P(y0 + 1), P(x1 - 1), P(y1 - 1)], P(3))
    lattice = Image.new("RGBA", layer.size, (0, 0, 0, 0))
    lattice.paste(layer, (0, 0), clip)
    ImageDraw.Draw(lattice).rounded_rectangle([P(x0), P(y0), P(x1), P(y1)], P(3), outline=rgba(look.GOLD), width=PW(1.5))
    circle(ImageDraw.Draw(lattice), CX, CY, 7, fill=look.GOLD, outline=look.GOLD_DARK, width=1)
    img.alpha_composite(lattice)
    return finish(img)


# --- logical pairs: a character and its sign

PAIRS = [("日", "☀"), ("月", "☾"), ("星", "★"), ("雨", "☂"), ("雪", "❄"), ("花", "✿"), ("心", "♥"),
         ("音", "♪"), ("雲", "☁"), ("錨", "⚓"), ("指", "☜"), ("筆", "✎"), ("電", "⚡"), ("王", "♚"),
         ("馬", "♞"), ("城", "♜"), ("茶", "☕"), ("飛", "✈"), ("剪", "✂"), ("話", "☎"), ("女", "♀")]
PAIR_INKS = [look.LACQUER, look.JADE_DARK, look.INDIGO, look.TEAK, look.GOLD_DARK]


# --- cards

SUITS = [("♠", look.INK), ("♥", look.LACQUER), ("♦", look.INDIGO), ("♣", look.JADE_DARK)]
RANKS = ["A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"]


def card(layer, suit, rank):
    glyph, colour = SUITS[suit]
    text = RANKS[rank - 1]
    text_in_box(layer, text, condensed if len(text) > 1 else bold, (11, 5, 49, 30), colour)
    text_in_box(layer, glyph, sym, (14, 33, 46, 58), colour)


# --- numbers: complements to ten share a colour

NUMBER_INK = {1: look.LACQUER, 9: look.LACQUER, 2: look.JADE_DARK, 8: look.JADE_DARK, 3: look.INDIGO,
              7: look.INDIGO, 4: look.TEAK, 6: look.TEAK, 5: look.GOLD_DARK}
PIPS = {1: [(30, 31)], 2: [(30, 15), (30, 47)], 3: [(18, 13), (30, 31), (42, 49)],
        4: [(19, 17), (41, 17), (19, 45), (41, 45)], 5: [(19, 15), (41, 15), (30, 31), (19, 47), (41, 47)],
        6: [(x, y) for y in (13, 31, 49) for x in (20, 40)], 7: [(x, y) for y in (13, 31, 49) for x in (20, 40)] + [(30, 22)],
        8: [(x, y) for y in (10, 24, 38, 52) for x in (20, 40)], 9: [(x, y) for y in (13, 31, 49) for x in (17, 30, 43)]}


def number_tile(layer, n, style):
    colour = NUMBER_INK[n]
    if style == "digit":
        text_in_box(layer, str(n), bold, (12, 6, 48, 56), colour)
        return
    if style == "pips":
        d = ImageDraw.Draw(layer)
        for x, y in PIPS[n]:
            # squeezed below the corner number
            circle(d, x, 18 + (y - 10) * 0.88, 5.6 if n < 8 else 5, fill=colour)
    else:
        text_in_box(layer, NUMERALS[n - 1], cjk, (13, 14, 47, 56), colour)
    text_in_box(layer, str(n), bold, (9, 2, 19, 12) if style == "pips" else (10, 3, 21, 13), colour)


def number_target(layer, n):
    d = ImageDraw.Draw(layer)
    d.rounded_rectangle([P(11), P(6), P(49), P(56)], P(6), fill=rgba(look.LACQUER), outline=rgba(look.GOLD), width=PW(2))
    text_in_box(layer, str(n), condensed if n >= 10 else bold, (13, 14, 47, 48), look.IVORY)


# ------------------------------------------------------------------ output ---

def tile(draw, walls=look.TILE_BODIES["teak"], rim=None, face=look.IVORY):
    img = body(walls, face=face, rim=rim)
    layer = new_layer()
    draw(layer)
    img.alpha_composite(layer)
    return finish(img)


def save(img, rel):
    path = OUT / (rel + ".png")
    path.parent.mkdir(parents=True, exist_ok=True)
    img.save(path, optimize=True)
    return "tilesets/" + rel


def special_entries(body_name):
    walls = look.TILE_BODIES[body_name]
    out = []
    for stem, type_, group in SPECIALS:
        if stem == "back":
            img = back_tile(walls)
        else:
            img = tile(lambda l, s=stem: special(l, s, CLASSIC_INK), walls)
        out.append(dict(sprite=save(img, f"special_{body_name}/{stem}"), type=type_, group=group))
    return out


def classic_set(folder, drawers, body_name):
    walls = look.TILE_BODIES[body_name]
    entries = []
    for face, ((draw, n), stem) in enumerate(zip(drawers, CLASSIC_NAMES), start=1):
        img = tile(lambda l, d=draw, k=n: d(l, k, CLASSIC_INK), walls)
        entries.append(dict(sprite=save(img, f"{folder}/{stem}"), group=classic_group(face)))
    return entries + special_entries(body_name)


def pairs_set():
    entries = []
    for i, (char, sign) in enumerate(PAIRS):
        colour = PAIR_INKS[i % len(PAIR_INKS)]
        a = tile(lambda l: text_in_box(l, char, cjk, (11, 8, 49, 54), colour))
        b = tile(lambda l: text_in_box(l, sign, sym, (12, 9, 48, 53), colour, stroke=0.6))
        entries.append(dict(sprite=save(a, f"pairs/p{i + 1:02d}a")))
        entries.append(dict(sprite=save(b, f"pairs/p{i + 1:02d}b")))
    return entries + special_entries("teak")


def card_pictures():
    """(suit, rank) -> sprite name; suit 0..3 has mast 1 << suit."""
    out = {}
    for suit in range(4):
        for rank in range(1, 14):
            img = tile(lambda l: card(l, suit, rank))
            out[suit, rank] = save(img, f"cards/{'shdc'[suit]}{rank:02d}")
    return out


def cards_set(pictures):
    entries = [dict(sprite=pictures[s, r], group=r, mast=1 << s) for s in range(4) for r in range(1, 14)]
    return entries + special_entries("teak")


def cards14_set(pictures):
    entries = []
    for s in range(4):
        for low in range(1, 8):
            for r in (low, 14 - low):
                entries.append(dict(sprite=pictures[s, r], group=r, mast=1 << s))
    return entries + special_entries("teak")


def numbers_set():
    entries = []
    for style in ("digit", "pips", "char"):
        for n in range(1, 10):
            img = tile(lambda l: number_tile(l, n, style))
            entries.append(dict(sprite=save(img, f"numbers/{style}{n}"), mast=n))
    for n in range(1, 20):
        img = tile(lambda l: number_target(l, n))
        entries.append(dict(sprite=save(img, f"numbers/target{n:02d}"), type=n, mast=n))
    return entries


def redblue_set():
    entries = []
    sides = [("r", look.LACQUER, 1), ("b", look.INDIGO, -1)]
    for prefix, colour, mast in sides:
        ink = {k: colour for k in CLASSIC_INK}
        ink["light"] = mix(colour, look.IVORY, 0.45)
        face = mix(look.IVORY, colour, 0.06)
        for i, ((draw, n), stem) in enumerate(zip(CLASSIC, CLASSIC_NAMES), start=1):
            img = tile(lambda l, d=draw, k=n: d(l, k, ink), rim=colour, face=face)
            entries.append(dict(sprite=save(img, f"redblue/{prefix}_{stem}"), group=classic_group(i), mast=mast))
    return entries + special_entries("teak")


def preview(entries, picks, name):
    """Three tiles of the set, the middle one a layer up."""
    pw, ph = 2 * 48 + W + DX, H + DY
    img = Image.new("RGBA", (pw, ph), (0, 0, 0, 0))
    tiles = [Image.open(OUT / (entries[i]["sprite"][len("tilesets/"):] + ".png")) for i in picks]
    img.alpha_composite(tiles[2], (96, DY))
    img.alpha_composite(tiles[0], (0, DY))
    img.alpha_composite(tiles[1], (48 + DX, 0))
    img.save(OUT / "previews" / (name + ".png"), optimize=True) if (OUT / "previews").exists() else None
    return "tilesets/previews/" + name


def write_set(name, entries):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', f"<tileset>"]
    for e in entries:
        attrs = [f'sprite="{e["sprite"]}"']
        for key in ("group", "type", "mast"):
            if e.get(key):
                attrs.append(f'{key}="{e[key]}"')
        lines.append("  <tile " + " ".join(attrs) + "/>")
    lines.append("</tileset>")
    (OUT / (name + ".xml")).write_text("\n".join(lines) + "\n", encoding="utf-8")
    return "tilesets/" + name + ".xml"


LICENCES = """Tile pictures in this folder are made by tools/make_tiles.py.

Glyphs rendered into them come from these fonts (Debian packages):

* CJK characters: Noto Serif CJK (fonts-noto-cjk), SIL Open Font License 1.1.
* Numerals, letters and signs: DejaVu Sans (fonts-dejavu-core), Bitstream Vera
  licence with DejaVu changes in the public domain.

The full licence texts follow.
"""


def write_licences():
    parts = [LICENCES]
    for package in ("fonts-noto-cjk", "fonts-dejavu-core"):
        parts.append(f"\n===== {package} =====\n")
        parts.append(Path(f"/usr/share/doc/{package}/copyright").read_text(encoding="utf-8"))
    (OUT / "LICENSES.txt").write_text("".join(parts), encoding="utf-8")


def main():
    if OUT.exists():
        shutil.rmtree(OUT)
    (OUT / "previews").mkdir(parents=True)
    sets = []  # (name, file, preview)
    ivory = classic_set("ivory", CLASSIC, "teak")
    sets.append(("ivory", write_set("ivory", ivory), preview(ivory, [0, 40, 31], "ivory")))
    jade = classic_set("jade", CLEAR, "jade")
    sets.append(("jade", write_set("jade", jade), preview(jade, [0, 40, 31], "jade")))
    pairs = pairs_set()
    sets.append(("pairs", write_set("pairs", pairs), preview(pairs, [0, 1, 6], "pairs")))
    pictures = card_pictures()
    cards = cards_set(pictures)
    sets.append(("cards", write_set("cards", cards), preview(cards, [0, 25, 51], "cards")))
    cards14 = cards14_set(pictures)
    sets.append(("cards14", write_set("cards14", cards14), preview(cards14, [0, 1, 20], "cards14")))
    numbers = numbers_set()
    sets.append(("numbers", write_set("numbers", numbers), preview(numbers, [2, 15, 33], "numbers")))
    redblue = redblue_set()
    sets.append(("redblue", write_set("redblue", redblue), preview(redblue, [0, 43, 40], "redblue")))
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<tilesets>"]
    for name, path, prev in sets:
        lines.append(f'  <tileset name="{name}" path="{path}" preview="{prev}"/>')
    lines.append("</tilesets>")
    (OUT / "tilesets.xml").write_text("\n".join(lines) + "\n", encoding="utf-8")
    write_licences()
    if shutil.which("optipng"):
        pngs = [str(p) for p in OUT.rglob("*.png")]
        subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all"] + pngs, check=True)


if __name__ == "__main__":
    main()
