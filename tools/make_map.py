#!/usr/bin/python3
"""Makes the pictures of the stage map, its level markers and the tip bubble,
and the first stage's slideshow pictures.

  textures/map/mapback.jpg      1360 x 768 backdrop of "ui/map.xml": teak with a
                                parchment field for the markers (x 172 ... 804), a
                                framed window for the slideshow (pictures
                                352 x 202 at 825, 28) and a paper panel for the
                                history pages (x 816 ... 1186, y 256 ... 756).
                                Everything a player needs lies in the columns
                                168 ... 1191 that a 4:3 screen shows; the wood
                                outside them is backdrop only
  textures/map/level1..7.png    144 x 408 marker pictures, three 144 x 136 frames
                                stacked: normal, hovered, pressed; one colour and
                                emblem per group of game modes; the preview window
                                is centred on (72, 62), the stars sit at y 104
  textures/map/goldstar.png     26 x 26 stars won and not won
  textures/map/graystar.png
  textures/map/plashka_mini.png 248 x 30 plate under a hovered marker's mode name,
                                wide enough for the longest name in the label font
  textures/map/stage1_*.jpg     352 x 202 pictures of the first stage's slideshow
                                (the first, "stage1_map", is its map picture)
  textures/gui/tip/bubble.png   360 x 180 tip bubble of "ui/tip.xml"
  textures/gui/tip/arrow.png    44 x 96 arrow under the bubble; unmirrored its
                                point is the bottom-left corner

Regenerate: /usr/bin/python3 tools/make_map.py
Needs: Debian's python3 with python3-pil; tools/look.py and tools/make_ui.py.
"""
import math
import random

from PIL import Image, ImageDraw, ImageFilter

import look
import make_ui

SS = make_ui.SS
rgba = make_ui.rgba
mix = make_ui.mix

MAP = look.ASSETS / "textures" / "map"
TIP = look.ASSETS / "textures" / "gui" / "tip"

MARKER = (144, 136)
PREVIEW_CENTRE = (72, 62)
STAR = 26
PLATE = (248, 30)
# The slideshow pictures are painted at PAINT and reduced to SLIDE.
PAINT = (576, 330)
SLIDE = (352, 202)
SLIDE_AT = (825, 28)
FIELD = (172, 12, 804, 756)
SLIDE_FRAME = (816, 16, 1186, 242)
HISTORY_PANEL = (816, 256, 1186, 756)
RIBBON = (256, 26, 730, 84)
BUBBLE = (360, 180)
ARROW = (44, 96)

PLUM = (118, 52, 104)
SLATE = (52, 84, 110)
# Marker colours by picture number: classic; logical pairs and bottom memory;
# solitaire and the domino wall; find the number and one pair per layer;
# crossed lines and ten-second shuffle; all by picture and solitaire 13; one
# minute and balance.
GROUP_COLOURS = {
    1: look.JADE,
    2: look.INDIGO,
    3: look.LACQUER,
    4: look.GOLD_DARK,
    5: look.TEAK,
    6: PLUM,
    7: SLATE,
}


def save(img, folder, name):
    folder.mkdir(parents=True, exist_ok=True)
    path = folder / name
    if name.endswith(".jpg"):
        img.convert("RGB").save(path, quality=88, optimize=True)
    else:
        img.save(path, optimize=True)


# ---- backdrop ----

def wood(size, seed):
    rnd = random.Random(seed)
    img = make_ui.vertical_gradient(size, mix(look.TEAK, look.GOLD, 0.12), look.TEAK_DARK)
    grain = Image.new("RGBA", size, (0, 0, 0, 0))
    d = ImageDraw.Draw(grain)
    w, h = size
    for _ in range(90):
        y = rnd.randrange(h)
        amp = rnd.uniform(2, 7)
        phase = rnd.uniform(0, 6.28)
        colour = rgba(look.TEAK_DARK if rnd.random() < 0.6 else mix(look.TEAK, look.GOLD, 0.3), rnd.randint(25, 60))
        pts = [(x, y + amp * math.sin(x / 90 + phase)) for x in range(0, w + 20, 20)]
        d.line(pts, fill=colour, width=rnd.choice((1, 2)))
    img.alpha_composite(grain)
    return img


def parchment(size, seed):
    rnd = random.Random(seed)
    w, h = size
    img = make_ui.vertical_gradient(size, look.IVORY, mix(look.IVORY, look.IVORY_SHADE, 0.7))
    spots = Image.new("RGBA", size, (0, 0, 0, 0))
    d = ImageDraw.Draw(spots)
    for _ in range(60):
        x, y, r = rnd.randrange(w), rnd.randrange(h), rnd.randint(20, 90)
        d.ellipse((x - r, y - r, x + r, y + r), fill=rgba(look.IVORY_SHADE, rnd.randint(10, 30)))
    img.alpha_composite(spots.filter(ImageFilter.GaussianBlur(18)))
    return img


def framed(img, box, radius, rim, inner_rim):
    """Draws two rims around box on img."""
    x0, y0, x1, y1 = box
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(box, radius=radius, outline=rgba(rim), width=4)
    d.rounded_rectangle((x0 + 6, y0 + 6, x1 - 6, y1 - 6), radius=max(radius - 6, 2), outline=rgba(inner_rim), width=2)


def paste_rounded(img, part, box, radius):
    x0, y0, x1, y1 = box
    mask = make_ui.rounded_mask((x1 - x0, y1 - y0), (0, 0, x1 - x0 - 1, y1 - y0 - 1), radius)
    img.paste(part.resize((x1 - x0, y1 - y0)), (x0, y0), mask)


def backdrop():
    w, h = look.DESIGN_W, look.DESIGN_H
    img = wood((w, h), 7)
    field = FIELD
    img.alpha_composite(make_ui.soft_shadow((w, h), (field[0] + 4, field[1] + 8, field[2] + 4, field[3] + 8), 24, 8, 170))
    paste_rounded(img, parchment((field[2] - field[0], field[3] - field[1]), 3), field, 24)
    marks = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(marks)
    # a faded river and a dotted road across the field, under the markers
    river = [(field[0] + x, 420 + 150 * math.sin(x / 170.0) + 40 * math.sin(x / 47.0)) for x in range(8, 626, 6)]
    d.line(river, fill=rgba(look.JADE_LIGHT, 70), width=26, joint="curve")
    d.line(river, fill=rgba(look.JADE, 60), width=4, joint="curve")
    for x in range(field[0] + 36, field[2] - 30, 22):
        y = 250 + 90 * math.cos((x - field[0]) / 120.0)
        d.ellipse((x - 3, y - 3, x + 3, y + 3), fill=rgba(look.LACQUER, 70))
    # a compass rose in the lower corner of the field
    cx, cy, r = field[2] - 70, 690, 36
    for k in range(8):
        a = k * math.pi / 4
        length = r if k % 2 == 0 else r * 0.55
        tip = (cx + length * math.sin(a), cy - length * math.cos(a))
        left = (cx + 7 * math.sin(a - math.pi / 2), cy - 7 * math.cos(a - math.pi / 2))
        right = (cx + 7 * math.sin(a + math.pi / 2), cy - 7 * math.cos(a + math.pi / 2))
        d.polygon([left, tip, right], fill=rgba(look.TEAK if k else look.LACQUER, 90))
    d.ellipse((cx - 6, cy - 6, cx + 6, cy + 6), fill=rgba(look.GOLD, 140))
    img.alpha_composite(marks)
    d = ImageDraw.Draw(img)
    framed(img, field, 24, look.TEAK_DARK, look.JADE_DARK)
    # the title ribbon between the city arrows
    rx0, ry0, rx1, ry1 = RIBBON
    d.rounded_rectangle(RIBBON, radius=14, fill=rgba(look.LACQUER_DARK), outline=rgba(look.GOLD), width=2)
    d.rounded_rectangle((rx0 + 6, ry0 + 6, rx1 - 6, ry1 - 6), radius=10, outline=rgba(look.LACQUER), width=2)

    # the slideshow window
    frame = SLIDE_FRAME
    img.alpha_composite(make_ui.soft_shadow((w, h), (frame[0] + 4, frame[1] + 8, frame[2] + 4, frame[3] + 8), 16, 8, 170))
    d.rounded_rectangle(frame, radius=16, fill=rgba(look.TEAK_DARK), outline=rgba(look.GOLD), width=3)
    px, py = SLIDE_AT
    d.rectangle((px - 4, py - 4, px + SLIDE[0] + 3, py + SLIDE[1] + 3), fill=rgba(look.SHADE), outline=rgba(look.GOLD_DARK),
                width=2)

    # the history panel
    px0, py0, px1, py1 = HISTORY_PANEL
    panel = make_ui.panel((px1 - px0, py1 - py0))
    img.alpha_composite(panel, (px0, py0))
    return img


# ---- markers ----

def emblem(d, n, cx, cy, s, colour):
    """A small sign of the marker's group of modes, s half-size."""
    if n == 1:
        d.ellipse((cx - s, cy - s, cx + s, cy + s), outline=colour, width=max(SS * 2, s // 4))
    elif n == 2:
        for dx in (-s * 0.55, s * 0.55):
            r = s * 0.5
            d.ellipse((cx + dx - r, cy - r, cx + dx + r, cy + r), fill=colour)
    elif n == 3:
        d.polygon([(cx, cy - s), (cx + s, cy), (cx, cy + s), (cx - s, cy)], fill=colour)
    elif n == 4:
        d.polygon([(cx, cy - s), (cx + s, cy + s * 0.8), (cx - s, cy + s * 0.8)], fill=colour)
    elif n == 5:
        d.line([(cx - s, cy - s), (cx + s, cy + s)], fill=colour, width=s // 2)
        d.line([(cx - s, cy + s), (cx + s, cy - s)], fill=colour, width=s // 2)
    elif n == 6:
        d.rounded_rectangle((cx - s * 0.8, cy - s * 0.8, cx + s * 0.8, cy + s * 0.8), radius=s // 4, fill=colour)
    else:
        d.polygon([(cx - s, cy - s), (cx + s, cy - s), (cx - s, cy + s), (cx + s, cy + s)], fill=colour)


def marker_frame(n, state):
    w, h = MARKER[0] * SS, MARKER[1] * SS
    colour = GROUP_COLOURS[n]
    shift = 2 * SS if state == "pressed" else 0
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    card = (4 * SS + shift, 3 * SS + shift, w - 6 * SS + shift, h - 6 * SS + shift)
    drop = SS if state == "pressed" else 3 * SS
    img.alpha_composite(make_ui.soft_shadow((w, h), (card[0], card[1] + drop, card[2] + drop // 2, card[3] + drop),
                                            14 * SS, 3 * SS, 160))
    face = colour
    if state == "hovered":
        face = mix(colour, look.IVORY, 0.22)
    elif state == "pressed":
        face = mix(colour, look.TEAK_DARK, 0.25)
    grad = make_ui.vertical_gradient((w, h), mix(face, look.IVORY, 0.12), mix(face, look.TEAK_DARK, 0.2))
    img.paste(grad, (0, 0), make_ui.rounded_mask((w, h), card, 14 * SS))
    d = ImageDraw.Draw(img)
    rim = look.GOLD if state != "normal" else mix(colour, look.TEAK_DARK, 0.45)
    d.rounded_rectangle(card, radius=14 * SS, outline=rgba(rim), width=(3 if state != "normal" else 2) * SS)
    # the preview window: ivory, sunken
    cx, cy = PREVIEW_CENTRE[0] * SS + shift, PREVIEW_CENTRE[1] * SS + shift
    win = (cx - 62 * SS, cy - 38 * SS, cx + 62 * SS, cy + 38 * SS)
    d.rounded_rectangle(win, radius=8 * SS, fill=rgba(mix(look.IVORY, look.IVORY_SHADE, 0.35)),
                        outline=rgba(look.TEAK_DARK, 200), width=2 * SS)
    d.line([(win[0] + 8 * SS, win[1] + 3 * SS), (win[2] - 8 * SS, win[1] + 3 * SS)], fill=rgba(look.TEAK_DARK, 60),
           width=2 * SS)
    # the star tray under it
    tray = (22 * SS + shift, 101 * SS + shift, 122 * SS + shift, 127 * SS + shift)
    d.rounded_rectangle(tray, radius=13 * SS, fill=rgba(look.TEAK_DARK, 120))
    # the group's emblem in the top corners
    for ex in (14, 130):
        emblem(d, n, ex * SS + shift, 13 * SS + shift, 5 * SS, rgba(look.IVORY, 220))
    return make_ui.reduce(img, MARKER)


def marker_strip(n):
    return make_ui.strip([marker_frame(n, s) for s in ("normal", "hovered", "pressed")])


def star(gold):
    s = STAR * SS
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    cx, cy = s / 2, s / 2 + SS
    pts = []
    for k in range(10):
        r = (s / 2 - SS) if k % 2 == 0 else (s / 2 - SS) * 0.45
        a = k * math.pi / 5
        pts.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    if gold:
        d.polygon(pts, fill=rgba(look.GOLD), outline=rgba(look.GOLD_DARK))
        inner = [(cx + (x - cx) * 0.55, cy + (y - cy) * 0.55 - SS) for x, y in pts]
        d.polygon(inner, fill=rgba(mix(look.GOLD, look.IVORY, 0.5)))
    else:
        d.polygon(pts, fill=(150, 146, 136, 200), outline=(96, 92, 86, 220))
    d.line(pts + [pts[0]], fill=rgba(look.TEAK_DARK, 200), width=SS)
    return make_ui.reduce(img, (STAR, STAR))


def plate():
    w, h = PLATE[0] * SS, PLATE[1] * SS
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    body = (SS, SS, w - SS, h - SS)
    d.rounded_rectangle(body, radius=h // 2 - SS, fill=rgba(look.TEAK_DARK, 235), outline=rgba(look.GOLD), width=2 * SS)
    return make_ui.reduce(img, PLATE)


# ---- tip ----

def bubble():
    w, h = BUBBLE[0] * SS, BUBBLE[1] * SS
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    body = (3 * SS, 3 * SS, w - 5 * SS, h - 6 * SS)
    img.alpha_composite(make_ui.soft_shadow((w, h), (body[0] + 2 * SS, body[1] + 3 * SS, body[2] + 2 * SS,
                                                     body[3] + 3 * SS), 18 * SS, 3 * SS, 140))
    paper = make_ui.vertical_gradient((w, h), look.IVORY, mix(look.IVORY, look.IVORY_SHADE, 0.5))
    img.paste(paper, (0, 0), make_ui.rounded_mask((w, h), body, 18 * SS))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(body, radius=18 * SS, outline=rgba(look.TEAK), width=3 * SS)
    d.rounded_rectangle((body[0] + 6 * SS, body[1] + 6 * SS, body[2] - 6 * SS, body[3] - 6 * SS), radius=13 * SS,
                        outline=rgba(look.JADE_LIGHT, 160), width=SS)
    return make_ui.reduce(img, BUBBLE)


def arrow():
    w, h = ARROW[0] * SS, ARROW[1] * SS
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    tip = (2 * SS, h - 2 * SS)
    left_top, right_top = (6 * SS, 0), (w - 2 * SS, 0)
    # a tapering tail that curves down to its point at the bottom-left corner
    outer = [right_top]
    inner = [left_top]
    for k in range(1, 21):
        t = k / 20
        outer.append((right_top[0] + (tip[0] - right_top[0]) * t ** 0.8, tip[1] * t))
        inner.append((left_top[0] + (tip[0] - left_top[0]) * t ** 1.6, tip[1] * t))
    shape = outer + inner[::-1]
    d.polygon(shape, fill=rgba(mix(look.IVORY, look.IVORY_SHADE, 0.3)))
    d.line(outer, fill=rgba(look.TEAK), width=3 * SS)
    d.line(inner, fill=rgba(look.TEAK), width=3 * SS)
    return make_ui.reduce(img, ARROW)


# ---- the first stage's pictures ----

def sky(size, top, bottom):
    return make_ui.vertical_gradient(size, top, bottom)


def hills(img, rnd, base, amp, colour, alpha=255):
    w, h = img.size
    d = ImageDraw.Draw(img)
    phase, f1, f2 = rnd.uniform(0, 6), rnd.uniform(90, 160), rnd.uniform(30, 60)
    pts = [(x, base - amp * (0.6 * math.sin(x / f1 + phase) + 0.4 * math.sin(x / f2 + 2 * phase))) for x in
           range(0, w + 8, 8)]
    d.polygon(pts + [(w, h), (0, h)], fill=rgba(colour, alpha))


def pagoda(d, cx, base, size, colour, roof):
    for k in range(3):
        ww = size * (1.0 - 0.22 * k)
        y = base - k * size * 0.55
        d.rectangle((cx - ww * 0.32, y - size * 0.45, cx + ww * 0.32, y), fill=colour)
        d.polygon([(cx - ww * 0.62, y - size * 0.40), (cx + ww * 0.62, y - size * 0.40), (cx + ww * 0.32, y - size * 0.62),
                   (cx - ww * 0.32, y - size * 0.62)], fill=roof)
    top = base - 3 * size * 0.55
    d.line([(cx, top - size * 0.2), (cx, top - size * 0.55)], fill=roof, width=max(2, int(size // 12)))


def river_town(seed):
    """Dusk over the river town: hills, roofs and a pagoda by the water."""
    rnd = random.Random(seed)
    img = sky(PAINT, (236, 196, 150), (246, 226, 196))
    d = ImageDraw.Draw(img)
    d.ellipse((400, 60, 470, 130), fill=rgba((250, 236, 200)))
    hills(img, rnd, 190, 40, mix(look.JADE_LIGHT, (200, 190, 180), 0.5))
    hills(img, rnd, 220, 30, mix(look.JADE, look.TEAK_DARK, 0.3))
    pagoda(d, 150, 240, 70, rgba(look.TEAK_DARK), rgba(look.LACQUER_DARK))
    for k in range(9):
        x = 230 + k * 38 + rnd.randint(-6, 6)
        y = 246 + rnd.randint(-4, 4)
        d.rectangle((x, y - 20, x + 30, y), fill=rgba(look.TEAK))
        d.polygon([(x - 6, y - 18), (x + 36, y - 18), (x + 15, y - 32)], fill=rgba(look.LACQUER_DARK))
    d.rectangle((0, 250, PAINT[0], PAINT[1]), fill=rgba(mix(look.JADE, look.INDIGO, 0.35)))
    for k in range(24):
        y = 258 + k * 3
        x = rnd.randrange(PAINT[0])
        d.line([(x, y), (x + rnd.randint(20, 60), y)], fill=rgba((250, 236, 200), 110), width=1)
    # a boat
    d.polygon([(380, 292), (470, 292), (455, 304), (395, 304)], fill=rgba(look.TEAK_DARK))
    d.line([(425, 292), (425, 250)], fill=rgba(look.TEAK_DARK), width=3)
    d.polygon([(427, 252), (427, 288), (458, 286)], fill=rgba(look.IVORY))
    return img


def tea_terraces(seed):
    """Tea terraces on the hill above the town in the morning."""
    rnd = random.Random(seed)
    img = sky(PAINT, (170, 206, 214), (232, 236, 222))
    d = ImageDraw.Draw(img)
    hills(img, rnd, 140, 30, (160, 178, 170))
    for k in range(8):
        base = 150 + k * 24
        colour = mix(look.JADE_LIGHT, look.JADE_DARK, k / 8)
        hills(img, rnd, base, 14, colour)
        d = ImageDraw.Draw(img)
        for x in range(0, PAINT[0], 14):
            y = base + 6 + 6 * math.sin(x / 40 + k)
            d.ellipse((x, y, x + 10, y + 6), fill=rgba(mix(colour, look.JADE_DARK, 0.4)))
    for k in range(3):
        x = 100 + k * 170
        y = 250 - k * 28
        d.ellipse((x - 8, y - 30, x + 8, y - 14), fill=rgba(look.TEAK_DARK))
        d.polygon([(x - 18, y - 26), (x + 18, y - 26), (x, y - 44)], fill=rgba(look.GOLD))
        d.rectangle((x - 7, y - 14, x + 7, y + 12), fill=rgba(look.LACQUER))
    return img


def stage_map(seed):
    """The town seen from above: river, bridges, streets, the jade pavilion."""
    rnd = random.Random(seed)
    img = parchment(PAINT, seed)
    d = ImageDraw.Draw(img)
    river = [(x, 170 + 70 * math.sin(x / 110.0)) for x in range(-10, PAINT[0] + 20, 8)]
    d.line(river, fill=rgba(look.JADE_LIGHT), width=34, joint="curve")
    d.line(river, fill=rgba(look.JADE), width=3, joint="curve")
    for bx in (140, 330, 470):
        by = 170 + 70 * math.sin(bx / 110.0)
        d.rectangle((bx - 8, by - 26, bx + 8, by + 26), fill=rgba(look.TEAK), outline=rgba(look.TEAK_DARK))
    for _ in range(70):
        x, y = rnd.randrange(20, PAINT[0] - 40), rnd.randrange(20, PAINT[1] - 30)
        ry = 170 + 70 * math.sin(x / 110.0)
        if abs(y - ry) < 36:
            continue
        ww, hh = rnd.randint(14, 30), rnd.randint(10, 22)
        d.rectangle((x, y, x + ww, y + hh), fill=rgba(look.LACQUER, 150), outline=rgba(look.LACQUER_DARK))
    d.ellipse((262, 36, 314, 88), fill=rgba(look.JADE_DARK), outline=rgba(look.GOLD), width=3)
    d.rounded_rectangle((8, 8, PAINT[0] - 9, PAINT[1] - 9), radius=6, outline=rgba(look.TEAK), width=3)
    return img


def slide(img):
    return img.convert("RGB").resize(SLIDE, Image.LANCZOS)


def main():
    save(backdrop(), MAP, "mapback.jpg")
    for n in GROUP_COLOURS:
        save(marker_strip(n), MAP, "level%d.png" % n)
    save(star(True), MAP, "goldstar.png")
    save(star(False), MAP, "graystar.png")
    save(plate(), MAP, "plashka_mini.png")
    save(slide(stage_map(11)), MAP, "stage1_map.jpg")
    save(slide(river_town(12)), MAP, "stage1_town.jpg")
    save(slide(tea_terraces(13)), MAP, "stage1_tea.jpg")
    save(bubble(), TIP, "bubble.png")
    save(arrow(), TIP, "arrow.png")


if __name__ == "__main__":
    main()
