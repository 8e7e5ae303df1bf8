#!/usr/bin/python3
"""Makes the pictures of the level result: the level-complete panel, its
stars, the new-high-score banner, the reward pictures and the bonus-time
combo.

  ui/levelcomplete.png   640 x 600 panel of "ui/levelcomplete.xml": caption
                         band y 30 ... 78, a sunken score tray y 92 ... 150,
                         the star row around y 200, two statistics columns
                         y 262 ... 478, a rule above the buttons at y 496
  textures/gui/levelcomplete/star1..3.png      gold stars (1 and 3: 64 px,
  textures/gui/levelcomplete/graystar1..3.png  2: 80 px) and their empty slots
  textures/loc/newhighscore.png                300 x 72 lacquer banner
  textures/gui/rewards/<type>.png, <type>_not.png, <type>_small.png
                         a medallion per reward type: earned, not earned,
                         and 48 px small
  textures/gui/combo/bonustime.png  320 x 90 "bonus time" plate of ui/combo.xml:
                         the pair counter stands in the lacquer badge at its
                         left (centre 48, 45), the item's offset in the file
                         puts the badge under the counter

Regenerate: /usr/bin/python3 tools/make_result.py
Needs: Debian's python3 with python3-pil, fonts-dejavu-core; tools/look.py,
tools/make_ui.py and tools/make_mbox.py.
"""
import math

from PIL import Image, ImageDraw, ImageFont

import look
import make_mbox
import make_ui

SS = make_ui.SS
rgba = make_ui.rgba
mix = make_ui.mix

PANEL = (640, 600)
REWARD_TYPES = ("scores", "pairs10", "percent", "removecolls", "3stars", "hint", "shuffle")


def level_complete_panel():
    img = make_mbox.with_caption_band(PANEL, (38, 30, 602, 78))
    w, h = PANEL[0] * SS, PANEL[1] * SS
    layer = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    d.rounded_rectangle((170 * SS, 92 * SS, 470 * SS, 150 * SS), radius=12 * SS,
                        fill=rgba(mix(look.IVORY_SHADE, look.TEAK, 0.12)), outline=rgba(look.TEAK), width=2 * SS)
    for box in ((50, 262, 350, 478), (370, 262, 590, 478)):
        d.rounded_rectangle(tuple(v * SS for v in box), radius=10 * SS, outline=rgba(look.TEAK, 120), width=2 * SS)
    d.line([(80 * SS, 496 * SS), (560 * SS, 496 * SS)], fill=rgba(look.TEAK, 160), width=2 * SS)
    img.alpha_composite(make_ui.reduce(layer, PANEL))
    return img


def star_points(cx, cy, outer, inner):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(size, gold):
    s = size * SS
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    c = s / 2
    if gold:
        d.polygon(star_points(c + SS, c + 2 * SS, c * 0.95, c * 0.4), fill=rgba(look.SHADE, 110))
        d.polygon(star_points(c, c, c * 0.95, c * 0.4), fill=rgba(look.GOLD), outline=rgba(look.GOLD_DARK))
        d.polygon(star_points(c, c, c * 0.62, c * 0.26), fill=rgba(mix(look.GOLD, look.IVORY, 0.45)))
    else:
        d.polygon(star_points(c, c, c * 0.95, c * 0.4), fill=rgba(look.IVORY_SHADE), outline=rgba(look.TEAK, 180))
        d.polygon(star_points(c, c, c * 0.8, c * 0.33), outline=rgba(look.TEAK, 90))
    return make_ui.reduce(img, (size, size))


def banner(text, size, colour, text_colour):
    w, h = size[0] * SS, size[1] * SS
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((2 * SS, 2 * SS, w - 2 * SS, h - 2 * SS), radius=14 * SS, fill=rgba(colour),
                        outline=rgba(look.GOLD), width=3 * SS)
    font = ImageFont.truetype(str(look.TITLE_FONT), int(size[1] * 0.45) * SS)
    tw = d.textlength(text, font=font)
    d.text(((w - tw) / 2, h * 0.2), text, font=font, fill=rgba(text_colour))
    return make_ui.reduce(img, size)


def combo_plate(size=(320, 90), badge=(48, 45, 38)):
    w, h = size[0] * SS, size[1] * SS
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    bx, by, br = (v * SS for v in badge)
    d.rounded_rectangle((bx, 12 * SS, w - 2 * SS, h - 12 * SS), radius=14 * SS, fill=rgba(look.JADE_DARK),
                        outline=rgba(look.GOLD), width=3 * SS)
    d.ellipse((bx - br, by - br, bx + br, by + br), fill=rgba(look.LACQUER), outline=rgba(look.GOLD), width=3 * SS)
    d.ellipse((bx - br + 6 * SS, by - br + 6 * SS, bx + br - 6 * SS, by + br - 6 * SS),
              outline=rgba(look.LACQUER_DARK), width=2 * SS)
    font = ImageFont.truetype(str(look.TITLE_FONT), 28 * SS)
    text = "Bonus time"
    left = bx + br + 10 * SS
    tw = d.textlength(text, font=font)
    top, bottom = font.getbbox(text)[1], font.getbbox(text)[3]
    d.text((left + (w - 8 * SS - left - tw) / 2, (h - (top + bottom)) / 2), text, font=font, fill=rgba(look.GOLD))
    return make_ui.reduce(img, size)


def medallion(kind, earned, size):
    s = size * SS
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    ring = look.GOLD if earned else (170, 160, 146)
    face = look.JADE if earned else (196, 190, 178)
    mark = look.IVORY if earned else (150, 142, 130)
    d.ellipse((2 * SS, 2 * SS, s - 2 * SS, s - 2 * SS), fill=rgba(ring), outline=rgba(look.TEAK_DARK), width=2 * SS)
    m = s * 0.14
    d.ellipse((m, m, s - m, s - m), fill=rgba(face))
    c, r = s / 2, s * 0.22
    i = REWARD_TYPES.index(kind)
    if i == 0:    # a stack of coins
        for k in range(3):
            y = c + r * 0.6 - k * r * 0.5
            d.ellipse((c - r, y - r * 0.35, c + r, y + r * 0.35), fill=rgba(mark), outline=rgba(look.TEAK_DARK))
    elif i == 1:  # two tiles and a swift arc
        for dx in (-r * 0.6, r * 0.6):
            d.rounded_rectangle((c + dx - r * 0.45, c - r * 0.6, c + dx + r * 0.45, c + r * 0.6), radius=SS * 2,
                                fill=rgba(mark))
        d.arc((c - r * 1.3, c - r * 1.3, c + r * 1.3, c + r * 1.3), 200, 340, fill=rgba(mark), width=2 * SS)
    elif i == 2:  # a part-filled ring
        d.arc((c - r, c - r, c + r, c + r), -90, 180, fill=rgba(mark), width=int(r * 0.4))
    elif i == 3:  # a column of tiles
        for k in range(3):
            y = c - r + k * r * 0.7
            d.rectangle((c - r * 0.5, y, c + r * 0.5, y + r * 0.55), fill=rgba(mark))
    elif i == 4:  # three small stars
        for dx in (-r * 0.8, 0, r * 0.8):
            d.polygon(star_points(c + dx, c, r * 0.5, r * 0.2), fill=rgba(mark))
    elif i == 5:  # a closed eye: no hint
        d.arc((c - r, c - r * 0.8, c + r, c + r * 0.8), 20, 160, fill=rgba(mark), width=3 * SS)
        d.line([(c - r, c - r), (c + r, c + r)], fill=rgba(look.LACQUER if earned else mark), width=3 * SS)
    else:         # crossed arrows: no shuffle
        d.line([(c - r, c - r * 0.5), (c + r, c + r * 0.5)], fill=rgba(mark), width=3 * SS)
        d.line([(c - r, c + r * 0.5), (c + r, c - r * 0.5)], fill=rgba(mark), width=3 * SS)
        d.line([(c - r, c - r), (c + r, c + r)], fill=rgba(look.LACQUER if earned else mark), width=3 * SS)
    return make_ui.reduce(img, (size, size))


def save(img, name):
    path = look.ASSETS / name
    path.parent.mkdir(parents=True, exist_ok=True)
    img.save(path, optimize=True)


def main():
    make_ui.save(level_complete_panel(), "levelcomplete.png")
    for k, size in ((1, 64), (2, 80), (3, 64)):
        save(star(size, True), f"textures/gui/levelcomplete/star{k}.png")
        save(star(size, False), f"textures/gui/levelcomplete/graystar{k}.png")
    save(banner("New best!", (300, 72), look.LACQUER, look.IVORY), "textures/loc/newhighscore.png")
    save(combo_plate(), "textures/gui/combo/bonustime.png")
    for kind in REWARD_TYPES:
        save(medallion(kind, True, 96), f"textures/gui/rewards/{kind}.png")
        save(medallion(kind, False, 96), f"textures/gui/rewards/{kind}_not.png")
        save(medallion(kind, True, 48), f"textures/gui/rewards/{kind}_small.png")


if __name__ == "__main__":
    main()
