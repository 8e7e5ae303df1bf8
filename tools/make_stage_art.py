#!/usr/bin/python3
"""Paints the places of the campaign and writes their books.

For every stage of tools/make_campaign.py (key in STAGES there):
  textures/stages/KEY_day.jpg, KEY_night.jpg   1360 x 768 backdrops of the board:
        the place by day and by night around a calm jade play panel
        (PANEL: x 176 ... 1183, y 40 ... 645, where the tiles lie; it sits
        whole in the columns 168 ... 1191 that a 4:3 screen shows)
  textures/stages/KEY_hero_day.png, KEY_hero_night.png   the stage's hero,
        HERO_SIZE, standing at the right of the panel (stages.xml places it);
        by night the hero carries a lit lantern
and, for every stage n but the first (whose pictures and books come with the
map, tools/make_map.py), in the map window's frames (ui/map.xml):
  textures/map/stage<n>_map.jpg   352 x 202 map picture: parchment, the
        journey's six places (this one marked and named; the picture cannot know which
        the player has won, so none is ticked), the place in ink below
  textures/map/stage<n>_day.jpg, stage<n>_night.jpg   352 x 202 views
  (all painted at 576 x 330 and reduced)
  map/stage<n>_slides.xml   the slideshow: the map picture, then the views,
        in the picture window at (825, 28)
  map/stage<n>_history.txt  the history book (paged-book format): the stage's
        name on the title ribbon, a heading and a text on the paper panel;
        the texts are term keys added to termins.xml

Regenerate: /usr/bin/python3 tools/make_stage_art.py
Needs: Debian's python3 with python3-pil; tools/look.py, tools/make_ui.py.
"""
import math
import random

from PIL import Image, ImageDraw, ImageFilter, ImageFont

import look
import make_ui
from make_help import ensure_terms

W, H = look.DESIGN_W, look.DESIGN_H
PANEL = look.PLAY_PANEL
HERO_SIZE = (160, 400)
# Painted at PAINT_SIZE, reduced to SLIDE_SIZE for the map's picture window.
PAINT_SIZE = (576, 330)
SLIDE_SIZE = (352, 202)
SLIDE_POS = (825, 28)
JPG_QUALITY = 84
# The history book's boxes (x, y, w, h) on the map: the title ribbon, then the
# heading and the text on the paper panel (tools/make_map.py draws both).
NAME_BOX = "260, 28, 466, 52"
HEAD_BOX = "848, 282, 306, 92"
TEXT_BOX = "852, 380, 298, 210"

# key, name on the map, sky by day (top, horizon), ground, accent, scene kind, hero kind
STAGES = [
    ("river", "Willowford", ((120, 170, 210), (236, 220, 186)), (86, 120, 70), look.LACQUER, "river", "fisher"),
    ("bamboo", "Greenhollow", ((140, 190, 200), (226, 232, 196)), (60, 110, 60), look.JADE, "bamboo", "scholar"),
    ("harbour", "Lantern Harbour", ((110, 160, 215), (240, 214, 170)), (90, 110, 120), look.INDIGO, "harbour",
     "sailor"),
    ("mountain", "Cloudgate", ((150, 175, 205), (232, 226, 214)), (90, 100, 96), look.TEAK, "mountain", "monk"),
    ("desert", "Amberwell", ((210, 170, 120), (250, 226, 170)), (196, 150, 90), look.GOLD_DARK, "desert",
     "merchant"),
    ("capital", "Jade Capital", ((130, 160, 200), (240, 220, 190)), (120, 96, 70), look.LACQUER_DARK, "capital",
     "lady"),
]

HISTORY = {
    "bamboo": [
        ("The green valley",
         "Downstream the river runs into a valley where bamboo grows taller than the houses of "
         "Greenhollow. Its carvers split the stalks into slats, and every house keeps its own tiles."),
        ("The scholar's sums",
         "A travelling scholar taught the valley cards that pair when they make fourteen. The children "
         "still chant the sums at play: one and thirteen, two and twelve."),
    ],
    "harbour": [
        ("Lights on the water",
         "When the sun goes down every boat in Lantern Harbour hangs a lantern at its bow and the whole "
         "bay glows. Sailors pass the night watch with tiles on a barrel head."),
        ("Red and blue",
         "Pilots sort their flags into red and blue, and a game grew out of it: take the colours in turn "
         "and keep the balance, or the boat tips over."),
    ],
    "mountain": [
        ("Above the clouds",
         "The path to Cloudgate winds through mist for three days. The monks say the clouds are the "
         "mountain's breath, and they play slowly, one quiet pair at a time."),
        ("The long wall",
         "Along the ridge runs an old wall laid like dominoes, each stone paired with its neighbour. "
         "Pilgrims brought cards and crossing lines up the mountain too."),
    ],
    "desert": [
        ("The caravan road",
         "Past the mountains the land turns to amber sand. Caravans bound for Amberwell travel by night "
         "under the stars and rest through the heat of the day."),
        ("Numbers in the sand",
         "Desert traders reckon everything in tens. Their children learn by finding two numbers that "
         "make ten, and the game travels with every caravan."),
    ],
    "capital": [
        ("The jade city",
         "At the end of the road stands the capital, green-tiled roofs as far as the eye can see. "
         "Every road of the land ends at its gates."),
        ("Journey's end",
         "At court every rule of every province is played. Whoever wins them all is named a master of "
         "tiles, and the traveller's road comes to its end."),
    ],
}


def font(path, size):
    return ImageFont.truetype(str(path), size)


def mix(a, b, t):
    return make_ui.mix(a, b, max(0.0, min(1.0, t)))


def gradient(size, top, bottom):
    return make_ui.vertical_gradient(size, top, bottom).convert("RGB")


def ridge(d, w, base, amp, waves, colour, rnd, top=None):
    """A filled hill line across the width."""
    phase = [rnd.random() * 6.28 for _ in waves]
    pts = []
    for x in range(0, w + 8, 8):
        y = base
        for (k, a), p in zip(waves, phase):
            y -= amp * a * math.sin(x / w * k * 6.28 + p)
        pts.append((x, y))
    pts += [(w, top if top is not None else 10 ** 5), (0, top if top is not None else 10 ** 5)]
    d.polygon(pts, fill=colour)


def glow(img, centre, radius, colour, strength=180):
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ImageDraw.Draw(layer).ellipse((centre[0] - radius, centre[1] - radius, centre[0] + radius, centre[1] + radius),
                                  fill=make_ui.rgba(colour, strength))
    layer = layer.filter(ImageFilter.GaussianBlur(radius / 2))
    img.paste(layer, (0, 0), layer)


def scene(size, stage, night, seed, dusk=False):
    """The place of a stage at the given size (RGB)."""
    key, _, (sky_top, sky_low), ground, accent, kind, _ = stage
    w, h = size
    s = w / W
    rnd = random.Random(seed)
    if night:
        top, low = (14, 20, 46), (40, 56, 84)
    elif dusk:
        top, low = mix(sky_top, (90, 70, 120), 0.5), (244, 170, 120)
    else:
        top, low = sky_top, sky_low
    horizon = int(h * (0.52 if kind != "mountain" else 0.62))
    img = gradient((w, h), top, low)
    d = ImageDraw.Draw(img)
    # sun or moon, stars by night
    if night:
        for _ in range(int(160 * s * s) + 20):
            x, y = rnd.randrange(w), rnd.randrange(int(horizon * 0.9))
            c = rnd.randint(150, 255)
            d.point((x, y), fill=(c, c, min(255, c + 20)))
        mx, my, mr = int(w * 0.93), int(h * 0.14), max(6, int(34 * s))
        glow(img, (mx, my), mr * 3, (150, 170, 210), 90)
        d.ellipse((mx - mr, my - mr, mx + mr, my + mr), fill=(238, 232, 206))
    else:
        sx, sy = (int(w * 0.94), int(h * 0.15)) if kind != "desert" else (int(w * 0.07), int(h * 0.3))
        sr = max(8, int((60 if kind == "desert" else 40) * s))
        glow(img, (sx, sy), sr * 3, (255, 240, 200), 140)
        d.ellipse((sx - sr, sy - sr, sx + sr, sy + sr), fill=(255, 244, 214) if not dusk else (255, 200, 150))
    dark = (lambda c, t=0.0: mix(c, (12, 16, 34), 0.62 + t)) if night else (lambda c, t=0.0: mix(c, c, 0))
    far = mix(ground, low, 0.55)
    near = ground
    # distant hills
    if kind == "mountain":
        for i, (b, a) in enumerate(((0.50, 0.34), (0.58, 0.26), (0.66, 0.18))):
            c = mix(mix(ground, low, 0.7 - 0.25 * i), top, 0.1)
            ridge(d, w, h * b, h * a, [(1.5, 1.0), (4.0, 0.35), (9.0, 0.12)], dark(c), rnd)
            # mist band
            mist = Image.new("RGBA", (w, h), (0, 0, 0, 0))
            ImageDraw.Draw(mist).rectangle((0, int(h * (b + 0.02)), w, int(h * (b + 0.08))),
                                           fill=make_ui.rgba(dark(low), 120))
            mist = mist.filter(ImageFilter.GaussianBlur(12 * s + 2))
            img.paste(mist, (0, 0), mist)
        d = ImageDraw.Draw(img)
        # a pagoda on the far peak
        px, py = int(w * 0.2), int(h * 0.26)
        for k in range(4):
            ww = int((46 - 8 * k) * s) + 3
            y = py - int(k * 16 * s)
            d.polygon([(px - ww, y), (px + ww, y), (px + ww // 2, y - int(8 * s) - 1), (px - ww // 2,
                                                                                  y - int(8 * s) - 1)],
                      fill=dark(mix(accent, (40, 30, 30), 0.3)))
    elif kind == "desert":
        for i in range(3):
            c = mix(ground, low, 0.5 - 0.2 * i)
            ridge(d, w, horizon + h * 0.08 * i, h * 0.05, [(1.2, 1.0), (2.7, 0.4)], dark(c), rnd)
    else:
        ridge(d, w, horizon - h * 0.06, h * 0.09, [(1.3, 1.0), (3.1, 0.4), (7.0, 0.1)], dark(far), rnd)
        ridge(d, w, horizon, h * 0.04, [(2.0, 1.0), (5.0, 0.3)], dark(mix(far, near, 0.5)), rnd)
    # the ground or the water
    if kind in ("river", "harbour"):
        water_top = horizon + int(h * (0.04 if kind == "river" else 0.0))
        water = gradient((w, h - water_top), dark(mix(low, (70, 120, 150), 0.6)), dark((40, 80, 110)))
        img.paste(water, (0, water_top))
        d = ImageDraw.Draw(img)
        for _ in range(int(90 * s) + 10):
            x, y = rnd.randrange(w), rnd.randrange(water_top + 4, h)
            L = rnd.randint(10, 60) * s + 4
            d.line((x, y, x + L, y), fill=dark(mix(low, (255, 255, 255), 0.4)), width=max(1, int(2 * s)))
        if kind == "river":
            # a near bank and an arched bridge
            ridge(d, w, h * 0.86, h * 0.03, [(1.0, 1.0), (3.0, 0.5)], dark(near), rnd)
            bx, by, br = int(w * 0.5), water_top + int(h * 0.02), int(w * 0.22)
            d.arc((bx - br, by - br // 3, bx + br, by + br // 3), 180, 360, fill=dark(accent), width=max(2, int(10 * s)))
            for k in range(-4, 5):
                x = bx + k * br // 5
                yy = by - int((br // 3) * math.sqrt(max(0.0, 1 - (k / 5) ** 2)))
                d.line((x, yy, x, yy - int(14 * s) - 2), fill=dark(accent), width=max(1, int(3 * s)))
            # willows at both sides
            for tx in (int(w * 0.07), int(w * 0.93)):
                willow(d, tx, int(h * 0.9), s, dark(mix(near, (40, 60, 30), 0.4)), rnd)
        else:
            # boats with sails and a pier
            for bx in (0.08, 0.22, 0.78, 0.92):
                x, y = int(w * bx), water_top + int(h * rnd.uniform(0.08, 0.2))
                L = int(70 * s) + 6
                d.polygon([(x - L, y), (x + L, y), (x + L * 2 // 3, y + L // 3), (x - L * 2 // 3, y + L // 3)],
                          fill=dark(look.TEAK))
                d.polygon([(x, y - 2), (x, y - L * 2), (x + L, y - 4)], fill=dark(mix(look.IVORY, accent, 0.2)))
                d.line((x, y, x, y - L * 2), fill=dark(look.TEAK_DARK), width=max(1, int(3 * s)))
                if night:
                    glow(img, (x + L - 4, y - 6), int(16 * s) + 3, (255, 196, 110), 220)
                    d = ImageDraw.Draw(img)
            d.rectangle((0, int(h * 0.9), w, h), fill=dark(look.TEAK))
            for k in range(0, w, max(20, int(120 * s))):
                d.rectangle((k, int(h * 0.86), k + int(12 * s) + 2, h), fill=dark(look.TEAK_DARK))
    else:
        ground_top = horizon + int(h * 0.05)
        fill = gradient((w, h - ground_top), dark(mix(near, low, 0.25)), dark(mix(near, (30, 30, 20), 0.35)))
        img.paste(fill, (0, ground_top))
        d = ImageDraw.Draw(img)
        if kind == "desert":
            for i in range(4):
                ridge(d, w, ground_top + h * 0.1 * i, h * 0.04, [(1.6, 1.0), (3.3, 0.5)],
                      dark(mix(ground, (150, 100, 50), 0.15 * i)), rnd)
            # a caravan and palms
            for k in range(4):
                camel(d, int(w * (0.06 + 0.05 * k)), int(h * 0.8), s, dark((90, 60, 40)))
            for tx in (int(w * 0.035),):
                palm(d, tx, int(h * 0.92), s, dark((60, 80, 40)), dark((90, 66, 40)))
        elif kind == "bamboo":
            for _ in range(30):
                x = rnd.choice([rnd.randrange(int(w * 0.16)), rnd.randrange(int(w * 0.86), w)])
                bamboo(d, x, h, int(h * rnd.uniform(0.02, 0.3)), s, dark(mix((70, 130, 60), (30, 70, 40),
                                                                              rnd.random())), rnd)
        elif kind == "capital":
            # the city wall with crenels, roofs behind it, lanterns
            wall_y = int(h * 0.7)
            for i, x in enumerate(range(-int(40 * s), w, max(30, int(200 * s)))):
                roof(d, x + int(90 * s), wall_y - int(40 * s), int(90 * s) + 6, s, dark(mix(look.JADE_DARK,
                                                                                           look.JADE, i % 2 * 0.5)),
                     dark(look.LACQUER_DARK))
            d.rectangle((0, wall_y, w, h), fill=dark((150, 110, 80)))
            for x in range(0, w, max(8, int(36 * s))):
                d.rectangle((x, wall_y - int(14 * s) - 1, x + int(20 * s) + 1, wall_y), fill=dark((150, 110, 80)))
            for x in range(int(40 * s), w, max(40, int(160 * s))):
                d.line((x, wall_y, x, h), fill=dark((120, 86, 60)), width=1)
                lx, ly = x + int(60 * s), wall_y + int(50 * s)
                if night:
                    glow(img, (lx, ly), int(20 * s) + 3, (255, 170, 90), 230)
                    d = ImageDraw.Draw(img)
                d.ellipse((lx - int(8 * s) - 1, ly - int(11 * s) - 1, lx + int(8 * s) + 1, ly + int(11 * s) + 1),
                          fill=look.LACQUER if not night else (255, 120, 80))
        elif kind == "mountain":
            for _ in range(16):
                x = rnd.choice([rnd.randrange(int(w * 0.14)), rnd.randrange(int(w * 0.88), w)])
                pine(d, x, int(h * rnd.uniform(0.8, 1.0)), s, dark(mix((40, 80, 60), (20, 40, 30), rnd.random())))
    if night:
        # a few lit windows on the hills
        for _ in range(6):
            x, y = rnd.randrange(w), rnd.randrange(horizon - int(h * 0.04), horizon + int(h * 0.04))
            glow(img, (x, y), int(8 * s) + 2, (255, 200, 120), 200)
    return img


def willow(d, x, y, s, colour, rnd):
    d.line((x, y, x, y - int(220 * s)), fill=colour, width=max(2, int(12 * s)))
    for k in range(26):
        bx = x + rnd.randint(-int(90 * s), int(90 * s))
        by = y - int(220 * s) + rnd.randint(-int(30 * s), int(30 * s))
        d.line((x, y - int(200 * s), bx, by), fill=colour, width=max(1, int(3 * s)))
        d.line((bx, by, bx + rnd.randint(-4, 4), by + int(rnd.randint(60, 140) * s)), fill=colour,
               width=max(1, int(2 * s)))


def bamboo(d, x, h, top, s, colour, rnd):
    wd = max(2, int(rnd.uniform(8, 16) * s))
    d.rectangle((x, top, x + wd, h), fill=colour)
    y = top
    step = int(rnd.uniform(50, 80) * s) + 6
    while y < h:
        d.line((x - 1, y, x + wd + 1, y), fill=mix(colour, (10, 20, 10), 0.4), width=max(1, int(2 * s)))
        if rnd.random() < 0.5:
            side = rnd.choice((-1, 1))
            L = int(rnd.uniform(24, 44) * s) + 3
            d.polygon([(x + wd // 2, y), (x + wd // 2 + side * L, y - L // 3), (x + wd // 2 + side * L // 2,
                                                                                 y + 2)], fill=colour)
        y += step


def pine(d, x, y, s, colour):
    for k in range(4):
        ww = int((60 - 12 * k) * s) + 3
        yy = y - int(k * 40 * s)
        d.polygon([(x - ww, yy), (x + ww, yy), (x, yy - int(70 * s) - 4)], fill=colour)


def palm(d, x, y, s, leaf, trunk):
    top = y - int(260 * s)
    d.line((x, y, x - int(20 * s), top), fill=trunk, width=max(2, int(12 * s)))
    for a in range(0, 360, 45):
        r = int(110 * s) + 4
        ex = x - int(20 * s) + int(r * math.cos(math.radians(a)))
        ey = top + int(r * 0.5 * math.sin(math.radians(a))) + int(20 * s)
        d.line((x - int(20 * s), top, ex, ey), fill=leaf, width=max(2, int(10 * s)))


def camel(d, x, y, s, colour):
    u = max(1.0, 30 * s)
    d.ellipse((x - u, y - u * 1.4, x + u * 0.4, y - u * 0.5), fill=colour)
    d.ellipse((x - u * 0.2, y - u * 1.6, x + u, y - u * 0.6), fill=colour)
    d.line((x + u * 0.9, y - u * 1.0, x + u * 1.3, y - u * 1.8), fill=colour, width=max(1, int(u / 4)))
    d.ellipse((x + u * 1.1, y - u * 2.0, x + u * 1.6, y - u * 1.7), fill=colour)
    for lx in (-0.8, -0.4, 0.4, 0.8):
        d.line((x + u * lx, y - u * 0.8, x + u * lx, y), fill=colour, width=max(1, int(u / 6)))


def roof(d, x, y, half, s, tile, wall):
    d.rectangle((x - half * 2 // 3, y, x + half * 2 // 3, y + int(60 * s) + 2), fill=wall)
    d.polygon([(x - half, y + 4), (x - half * 2 // 3, y - int(20 * s)), (x + half * 2 // 3, y - int(20 * s)),
               (x + half, y + 4), (x + half * 2 // 3, y), (x - half * 2 // 3, y)], fill=tile)


def backdrop(stage, night):
    img = scene((W, H), stage, night, seed=hash_key(stage[0]))
    # the play panel: the scene blurred and veiled in jade, a gold rim
    x0, y0, x1, y1 = PANEL
    under = img.crop(PANEL).filter(ImageFilter.GaussianBlur(18))
    veil = Image.new("RGB", under.size, look.JADE_DARK if not night else mix(look.JADE_DARK, (8, 14, 30), 0.5))
    under = Image.blend(under, veil, 0.66 if not night else 0.58)
    mask = make_ui.rounded_mask(img.size, PANEL, 26)
    shadow = make_ui.soft_shadow(img.size, (x0 + 6, y0 + 10, x1 + 6, y1 + 10), 26, 10, 150)
    img.paste(shadow, (0, 0), shadow)
    full = Image.new("RGB", img.size)
    full.paste(under, (x0, y0))
    img.paste(full, (0, 0), mask)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(PANEL, radius=26, outline=look.GOLD if not night else mix(look.GOLD, (30, 30, 50), 0.4),
                        width=3)
    return img


def hash_key(key):
    return sum(ord(c) * 31 ** i for i, c in enumerate(key)) % 100000


HERO_LOOK = {
    # robe, sash, hat kind, prop
    "fisher": ((70, 100, 140), look.LACQUER, "cone", "rod"),
    "scholar": ((60, 120, 90), look.GOLD, "cap", "scroll"),
    "sailor": ((50, 70, 130), look.IVORY, "band", "rope"),
    "monk": ((196, 120, 50), look.TEAK_DARK, "none", "staff"),
    "merchant": ((150, 60, 50), look.GOLD, "turban", "pack"),
    "lady": ((160, 40, 60), look.GOLD, "bun", "fan"),
}


def hero(kind, night):
    """The hero standing, facing left towards the tiles, drawn 4x and reduced."""
    k = 4
    w, h = HERO_SIZE[0] * k, HERO_SIZE[1] * k
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    robe, sash, hat, prop = HERO_LOOK[kind]
    skin = (232, 196, 160)
    outline = look.TEAK_DARK
    cx = w // 2 + 10 * k
    foot = h - 12 * k
    # shadow on the ground
    d.ellipse((cx - 55 * k, foot - 8 * k, cx + 55 * k, foot + 8 * k), fill=(0, 0, 0, 90))
    # robe
    d.polygon([(cx - 34 * k, 150 * k), (cx + 34 * k, 150 * k), (cx + 50 * k, foot), (cx - 52 * k, foot)],
              fill=robe, outline=outline, width=2 * k)
    d.line((cx, 170 * k, cx - 4 * k, foot), fill=mix(robe, outline, 0.4), width=2 * k)
    # shoes
    for sx in (-26, 14):
        d.ellipse((cx + sx * k, foot - 8 * k, cx + (sx + 22) * k, foot + 4 * k), fill=look.TEAK_DARK)
    # shoulders and sash
    d.rounded_rectangle((cx - 38 * k, 112 * k, cx + 38 * k, 200 * k), radius=18 * k, fill=robe, outline=outline,
                        width=2 * k)
    d.rectangle((cx - 36 * k, 196 * k, cx + 36 * k, 212 * k), fill=sash, outline=outline, width=k)
    # collar
    d.polygon([(cx - 14 * k, 114 * k), (cx, 140 * k), (cx + 14 * k, 114 * k)], fill=look.IVORY, outline=outline,
              width=k)
    # head
    hy = 84 * k
    d.ellipse((cx - 22 * k, hy - 26 * k, cx + 22 * k, hy + 26 * k), fill=skin, outline=outline, width=2 * k)
    d.ellipse((cx - 12 * k, hy - 4 * k, cx - 7 * k, hy + 1 * k), fill=outline)
    d.arc((cx - 16 * k, hy + 6 * k, cx - 2 * k, hy + 14 * k), 20, 160, fill=outline, width=k)
    # hats
    if hat == "cone":
        d.polygon([(cx - 56 * k, hy - 12 * k), (cx + 56 * k, hy - 12 * k), (cx, hy - 56 * k)], fill=(214, 188, 120),
                  outline=outline, width=2 * k)
    elif hat == "cap":
        d.rectangle((cx - 22 * k, hy - 40 * k, cx + 22 * k, hy - 18 * k), fill=(30, 30, 36), outline=outline,
                    width=k)
        d.rectangle((cx - 34 * k, hy - 34 * k, cx + 34 * k, hy - 28 * k), fill=(30, 30, 36))
    elif hat == "band":
        d.chord((cx - 23 * k, hy - 28 * k, cx + 23 * k, hy + 10 * k), 180, 360, fill=(40, 30, 24))
        d.rectangle((cx - 23 * k, hy - 14 * k, cx + 23 * k, hy - 8 * k), fill=look.LACQUER)
    elif hat == "turban":
        d.ellipse((cx - 30 * k, hy - 48 * k, cx + 30 * k, hy - 6 * k), fill=look.IVORY, outline=outline, width=2 * k)
        d.ellipse((cx - 6 * k, hy - 36 * k, cx + 6 * k, hy - 24 * k), fill=look.LACQUER)
    elif hat == "bun":
        d.chord((cx - 24 * k, hy - 30 * k, cx + 24 * k, hy + 14 * k), 180, 360, fill=(30, 24, 20))
        d.ellipse((cx - 14 * k, hy - 56 * k, cx + 14 * k, hy - 26 * k), fill=(30, 24, 20))
        d.line((cx - 26 * k, hy - 44 * k, cx + 26 * k, hy - 38 * k), fill=look.GOLD, width=3 * k)
    # arms and props (left hand reaches out towards the tiles)
    hand_l = (cx - 50 * k, 190 * k)
    hand_r = (cx + 44 * k, 226 * k)
    d.line((cx - 30 * k, 124 * k, hand_l[0], hand_l[1]), fill=robe, width=18 * k)
    d.line((cx + 30 * k, 124 * k, hand_r[0], hand_r[1]), fill=robe, width=18 * k)
    for hx, hy2 in (hand_l, hand_r):
        d.ellipse((hx - 8 * k, hy2 - 8 * k, hx + 8 * k, hy2 + 8 * k), fill=skin, outline=outline, width=k)
    if prop == "rod":
        d.line((hand_r[0], hand_r[1], cx + 70 * k, 20 * k), fill=look.TEAK, width=3 * k)
        d.line((cx + 70 * k, 20 * k, cx + 76 * k, 200 * k), fill=(230, 230, 230), width=k)
    elif prop == "scroll":
        d.rounded_rectangle((hand_r[0] - 6 * k, hand_r[1] - 40 * k, hand_r[0] + 6 * k, hand_r[1] + 20 * k),
                            radius=5 * k, fill=look.IVORY, outline=outline, width=k)
    elif prop == "rope":
        for r in (18, 13, 8):
            d.ellipse((hand_r[0] - r * k, hand_r[1] - r * k + 20 * k, hand_r[0] + r * k, hand_r[1] + r * k + 20 * k),
                      outline=(200, 170, 110), width=3 * k)
    elif prop == "staff":
        d.line((hand_r[0], 40 * k, hand_r[0] + 4 * k, foot), fill=look.TEAK, width=5 * k)
        d.ellipse((hand_r[0] - 8 * k, 30 * k, hand_r[0] + 8 * k, 46 * k), outline=look.GOLD, width=2 * k)
    elif prop == "pack":
        d.rounded_rectangle((cx + 26 * k, 120 * k, cx + 66 * k, 200 * k), radius=8 * k, fill=(120, 90, 60),
                            outline=outline, width=2 * k)
    elif prop == "fan":
        d.pieslice((hand_r[0] - 34 * k, hand_r[1] - 34 * k, hand_r[0] + 34 * k, hand_r[1] + 34 * k), 200, 300,
                   fill=look.IVORY, outline=outline, width=k)
    if night:
        # dusk tones, and a lit lantern in the reaching hand
        dim = Image.new("RGBA", img.size, (20, 26, 60, 0))
        alpha = img.getchannel("A")
        img = Image.composite(Image.blend(img, Image.new("RGBA", img.size, (20, 26, 60, 255)), 0.45), dim, alpha)
        d = ImageDraw.Draw(img)
        lx, ly = hand_l[0], hand_l[1] + 34 * k
        g = Image.new("RGBA", img.size, (0, 0, 0, 0))
        ImageDraw.Draw(g).ellipse((lx - 26 * k, ly - 26 * k, lx + 26 * k, ly + 26 * k), fill=(255, 190, 100, 150))
        g = g.filter(ImageFilter.GaussianBlur(9 * k))
        img = Image.alpha_composite(img, g)
        d = ImageDraw.Draw(img)
        d.line((lx, hand_l[1], lx, ly - 16 * k), fill=outline, width=2 * k)
        d.ellipse((lx - 14 * k, ly - 18 * k, lx + 14 * k, ly + 18 * k), fill=(255, 170, 80), outline=look.LACQUER_DARK,
                  width=2 * k)
        d.line((lx - 14 * k, ly, lx + 14 * k, ly), fill=look.LACQUER_DARK, width=k)
    return img.resize(HERO_SIZE, Image.LANCZOS)


def parchment(size, seed):
    w, h = size
    rnd = random.Random(seed)
    img = gradient(size, mix(look.IVORY, (255, 250, 240), 0.3), mix(look.IVORY, look.IVORY_SHADE, 0.7))
    noise = Image.effect_noise(size, 18).convert("RGB")
    img = Image.blend(img, Image.merge("RGB", [noise.getchannel(0)] * 3), 0.06)
    d = ImageDraw.Draw(img)
    for _ in range(40):
        x, y = rnd.randrange(w), rnd.randrange(h)
        r = rnd.randint(20, 90)
        d.ellipse((x - r, y - r, x + r, y + r), outline=mix(look.IVORY_SHADE, look.IVORY, 0.4))
    img = img.filter(ImageFilter.GaussianBlur(1.5))
    # darker edges
    vign = Image.new("L", size, 0)
    ImageDraw.Draw(vign).rounded_rectangle((30, 30, w - 30, h - 30), radius=60, fill=255)
    vign = vign.filter(ImageFilter.GaussianBlur(50))
    edge = Image.new("RGB", size, mix(look.IVORY_SHADE, look.TEAK, 0.35))
    return Image.composite(img, edge, vign)


def map_picture(index):
    """The journey on parchment, this place marked, the place in ink below."""
    stage = STAGES[index]
    w, h = PAINT_SIZE
    img = parchment((w, h), 300 + index)
    wash = scene((w, h // 2), stage, False, seed=hash_key(stage[0]) + 7)
    grey = wash.convert("L").point(lambda v: int(255 - (255 - v) * 0.6))
    tint = Image.merge("RGB", [grey.point(lambda v, c=c: int(v * c / 255)) for c in (250, 238, 214)])
    fade = Image.linear_gradient("L").resize((w, h // 2))
    base = img.crop((0, h // 2, w, h))
    img.paste(Image.composite(tint, base, fade.point(lambda v: int(v * 0.9))), (0, h // 2))
    d = ImageDraw.Draw(img)
    xs = [56 + i * (w - 112) // (len(STAGES) - 1) for i in range(len(STAGES))]
    ys = [92 + (34 if i % 2 else 0) for i in range(len(STAGES))]
    for i in range(len(xs) - 1):
        for t in range(0, 100, 7):
            x = xs[i] + (xs[i + 1] - xs[i]) * t / 100
            y = ys[i] + (ys[i + 1] - ys[i]) * t / 100 - 14 * math.sin(t / 100 * math.pi)
            d.ellipse((x - 4, y - 4, x + 4, y + 4), fill=mix(look.LACQUER, look.IVORY, 0.4))
    # Only this place is named: six names do not fit the reduced picture.
    f = font(look.BODY_BOLD_FONT, 34)
    for i, (x, y) in enumerate(zip(xs, ys)):
        here = i == index
        r = 20 if here else 13
        d.ellipse((x - r, y - r, x + r, y + r), fill=look.LACQUER if here else look.IVORY,
                  outline=look.GOLD if here else look.TEAK, width=6 if here else 4)
        if not here:
            continue
        name = STAGES[i][1]
        tw = d.textlength(name, font=f)
        tx = min(max(x - tw / 2, 12), w - 12 - tw)
        ty = y - 64 if i % 2 == 0 else y + 26
        d.text((tx, ty), name, font=f, fill=look.LACQUER_DARK, stroke_width=3, stroke_fill=look.IVORY)
    d.rectangle((0, 0, w - 1, h - 1), outline=look.TEAK, width=5)
    return img.resize(SLIDE_SIZE, Image.LANCZOS)


def view(stage, night):
    """A view of the place for the slideshow; by night the hero walks in it."""
    w, h = PAINT_SIZE
    pic = scene((w * 2, h * 2), stage, night, hash_key(stage[0]) + (303 if night else 101), dusk=not night)
    pic = pic.resize((w, h), Image.LANCZOS)
    if night:
        figure = hero(stage[6], True).resize((HERO_SIZE[0] // 2, HERO_SIZE[1] // 2), Image.LANCZOS)
        pic.paste(figure, (w - figure.width - 40, h - figure.height - 8), figure)
    return pic.resize(SLIDE_SIZE, Image.LANCZOS)


def save_jpg(img, rel):
    path = look.ASSETS / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    img.convert("RGB").save(path, quality=JPG_QUALITY, optimize=True)


def save_png(img, rel):
    path = look.ASSETS / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    img.save(path, optimize=True)


def book(n, key, name):
    """The history book of stage n and its term rows."""
    lines = [f"; The history of stage {n} on the map, written by tools/make_stage_art.py, in",
             "; design-area coordinates: the stage's name on the title ribbon, then a heading",
             "; and a text on the paper panel. Texts are term keys of termins.xml.",
             "[Main]", f"PagesCount={len(HISTORY[key])}", ""]
    rows = [(f"map_stage{n}_name", name)]
    for p, (head, text) in enumerate(HISTORY[key], 1):
        rows += [(f"map_stage{n}_head{p}", head), (f"map_stage{n}_text{p}", text)]
        lines += [f"[Page{p - 1}]", "DX=0", "DY=0",
                  f"Text0={NAME_BOX}, map_stage{n}_name, FFFAF4E6, 0, 0, title",
                  f"Text1={HEAD_BOX}, map_stage{n}_head{p}, FF704226, 0, 0, title",
                  f"Text2={TEXT_BOX}, map_stage{n}_text{p}, FF261E18, 2", ""]
    return "\n".join(lines), rows


def slideshow(n):
    x, y = SLIDE_POS
    items = [f'  <image image="textures/map/stage{n}_{v}" x="{x}" y="{y}"/>' for v in ("map", "day", "night")]
    return "\n".join(['<?xml version="1.0" encoding="UTF-8"?>',
                      f"<!-- Stage {n}'s slideshow on the map: its map picture, then the place by day",
                      "     and by night; written by tools/make_stage_art.py. -->",
                      "<slideshow>"] + items + ["</slideshow>"]) + "\n"


def main():
    rows = []
    for i, stage in enumerate(STAGES):
        key, n = stage[0], i + 1
        save_jpg(backdrop(stage, False), f"textures/stages/{key}_day.jpg")
        save_jpg(backdrop(stage, True), f"textures/stages/{key}_night.jpg")
        save_png(hero(stage[6], False), f"textures/stages/{key}_hero_day.png")
        save_png(hero(stage[6], True), f"textures/stages/{key}_hero_night.png")
        if key not in HISTORY:
            continue  # the first stage's map pictures and book come with the map
        save_jpg(map_picture(i), f"textures/map/stage{n}_map.jpg")
        save_jpg(view(stage, False), f"textures/map/stage{n}_day.jpg")
        save_jpg(view(stage, True), f"textures/map/stage{n}_night.jpg")
        folder = look.ASSETS / "map"
        folder.mkdir(parents=True, exist_ok=True)
        (folder / f"stage{n}_slides.xml").write_text(slideshow(n), encoding="utf-8")
        text, book_rows = book(n, key, stage[1])
        (folder / f"stage{n}_history.txt").write_text(text, encoding="utf-8")
        rows += book_rows
    ensure_terms(rows)


if __name__ == "__main__":
    main()
