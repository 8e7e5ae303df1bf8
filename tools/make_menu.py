#!/usr/bin/python3
"""Makes the pictures of the main menu and of its dialogs in assets/ui/.

  ui/mainmenu_back.jpg  1360 x 768 backdrop of "ui/mainmenu.xml": an evening
                        sky over layered jade hills, a low gold moon, a few
                        ivory tiles resting in the foreground, the game's title
                        in the title font across the top and a teak menu board
                        (x 500 … 860, y 186 … 712) behind the buttons
  ui/buttonbig.png      280 x 64 "play" button, four frames downwards (normal,
                        over, down, disabled), drawn like the shared buttons
  ui/panel_name.png     560 x 300 panel of the player-name dialog
  ui/panel_users.png    600 x 500 panel of the player list
  ui/panel_options.png  600 x 460 panel of the options
  ui/panel_difficulty.png 860 x 580 panel of the difficulty choice

The ui files' coordinates match these sizes. The panels are the shared dialog
panel of tools/make_ui.py with a caption band like the message boxes'.

Regenerate: /usr/bin/python3 tools/make_menu.py
Needs: Debian's python3 with python3-pil and python3-numpy; the DejaVu fonts and
the palette in tools/look.py; tools/make_ui.py.
"""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

import look
import make_ui

W, H = look.DESIGN_W, look.DESIGN_H
BOARD = (500, 186, 860, 712)
TITLE_SIZE = 76


def gradient_rows(h, stops):
    """Row colours from (position 0..1, colour) stops."""
    rows = np.zeros((h, 3))
    ys = np.linspace(0, 1, h)
    for c in range(3):
        rows[:, c] = np.interp(ys, [p for p, _ in stops], [col[c] for _, col in stops])
    return rows


def sky():
    rows = gradient_rows(H, [(0.0, make_ui.mix(look.TEAK_DARK, look.JADE_DARK, 0.35)),
                             (0.45, make_ui.mix(look.JADE_DARK, look.TEAK, 0.25)),
                             (0.72, make_ui.mix(look.GOLD, look.TEAK, 0.45)),
                             (1.0, look.TEAK_DARK)])
    arr = np.repeat(rows[:, None, :], W, axis=1)
    return Image.fromarray(arr.astype(np.uint8), "RGB").convert("RGBA")


def moon(img):
    layer = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    cx, cy, r = 1080, 300, 70
    for k in range(6, 0, -1):
        rr = r + k * 14
        d.ellipse((cx - rr, cy - rr, cx + rr, cy + rr), fill=make_ui.rgba(look.GOLD, 10))
    d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=make_ui.rgba(make_ui.mix(look.GOLD, look.IVORY, 0.55), 235))
    img.alpha_composite(layer.filter(ImageFilter.GaussianBlur(2)))


def ridge(img, base, amp, seed, colour, alpha=255, blur=0):
    rng = np.random.default_rng(seed)
    xs = np.arange(W)
    y = np.full(W, float(base))
    for k in range(1, 6):
        y += amp / k * np.sin(xs / W * math.pi * (k + rng.uniform(0.5, 1.5)) + rng.uniform(0, 6.28))
    layer = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    d.polygon([(0, H)] + [(int(x), int(v)) for x, v in zip(xs[::4], y[::4])] + [(W - 1, int(y[-1])), (W, H)],
              fill=make_ui.rgba(colour, alpha))
    if blur:
        layer = layer.filter(ImageFilter.GaussianBlur(blur))
    img.alpha_composite(layer)


def tile(img, x, y, angle, symbol):
    """One ivory tile with a simple symbol, rotated, with a soft shadow."""
    tw, th, s = 64, 84, 4
    t = Image.new("RGBA", ((tw + 24) * s, (th + 24) * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(t)
    o = 8 * s
    d.rounded_rectangle((o + 6 * s, o + 8 * s, o + tw * s + 6 * s, o + th * s + 8 * s), radius=10 * s,
                        fill=make_ui.rgba(look.TEAK_DARK, 120))
    t = t.filter(ImageFilter.GaussianBlur(4 * s))
    d = ImageDraw.Draw(t)
    d.rounded_rectangle((o, o + 6 * s, o + tw * s, o + th * s + 6 * s), radius=10 * s,
                        fill=make_ui.rgba(look.JADE_DARK))
    d.rounded_rectangle((o, o, o + tw * s, o + th * s), radius=10 * s, fill=make_ui.rgba(look.IVORY),
                        outline=make_ui.rgba(look.IVORY_SHADE), width=2 * s)
    cx, cy = o + tw * s // 2, o + th * s // 2
    if symbol == "dots":
        for dx, dy in ((-14, -20), (14, -20), (0, 0), (-14, 20), (14, 20)):
            r = 8 * s
            px, py = cx + dx * s, cy + dy * s
            col = look.LACQUER if (dx, dy) == (0, 0) else look.JADE
            d.ellipse((px - r, py - r, px + r, py + r), fill=make_ui.rgba(col), outline=make_ui.rgba(look.TEAK_DARK),
                      width=s)
    elif symbol == "bamboo":
        for dx in (-14, 0, 14):
            d.rounded_rectangle((cx + dx * s - 4 * s, cy - 26 * s, cx + dx * s + 4 * s, cy + 26 * s), radius=3 * s,
                                fill=make_ui.rgba(look.JADE))
            d.line([(cx + dx * s - 4 * s, cy), (cx + dx * s + 4 * s, cy)], fill=make_ui.rgba(look.JADE_DARK), width=2 * s)
    else:
        # a lacquer-red lantern sign
        d.ellipse((cx - 18 * s, cy - 22 * s, cx + 18 * s, cy + 22 * s), fill=make_ui.rgba(look.LACQUER))
        d.line([(cx, cy - 30 * s), (cx, cy + 30 * s)], fill=make_ui.rgba(look.GOLD), width=3 * s)
        d.line([(cx - 18 * s, cy), (cx + 18 * s, cy)], fill=make_ui.rgba(look.GOLD), width=3 * s)
    t = t.resize((t.width // s, t.height // s), Image.LANCZOS).rotate(angle, resample=Image.BICUBIC, expand=True)
    img.alpha_composite(t, (x - t.width // 2, y - t.height // 2))


def title(img, text):
    font = ImageFont.truetype(str(look.TITLE_FONT), TITLE_SIZE)
    d = ImageDraw.Draw(img)
    box = d.textbbox((0, 0), text, font=font)
    tw = box[2] - box[0]
    x = (W - tw) // 2 - box[0]
    y = 36
    shadow = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    ImageDraw.Draw(shadow).text((x + 3, y + 5), text, font=font, fill=make_ui.rgba(look.SHADE, 200))
    img.alpha_composite(shadow.filter(ImageFilter.GaussianBlur(5)))
    d.text((x, y), text, font=font, fill=make_ui.rgba(look.GOLD), stroke_width=2,
           stroke_fill=make_ui.rgba(look.TEAK_DARK))
    # a lacquer rule with gold beads under the title
    ry = y + box[3] + 14
    d.line([(W // 2 - 220, ry), (W // 2 + 220, ry)], fill=make_ui.rgba(look.LACQUER), width=3)
    for bx in (W // 2 - 228, W // 2, W // 2 + 228):
        d.ellipse((bx - 6, ry - 6, bx + 6, ry + 6), fill=make_ui.rgba(look.GOLD), outline=make_ui.rgba(look.TEAK_DARK))


def board(img):
    s = 2
    x0, y0, x1, y1 = BOARD
    w, h = (x1 - x0 + 40) * s, (y1 - y0 + 40) * s
    layer = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    body = (20 * s, 20 * s, w - 20 * s, h - 20 * s)
    layer.alpha_composite(make_ui.soft_shadow((w, h), (body[0] + 6 * s, body[1] + 10 * s, body[2] + 6 * s,
                                                       body[3] + 10 * s), 24 * s, 8 * s, 170))
    wood = make_ui.vertical_gradient((w, h), make_ui.mix(look.TEAK, look.GOLD, 0.1), look.TEAK_DARK)
    layer.paste(wood, (0, 0), make_ui.rounded_mask((w, h), body, 24 * s))
    d = ImageDraw.Draw(layer)
    d.rounded_rectangle(body, radius=24 * s, outline=make_ui.rgba(look.GOLD), width=2 * s)
    inner = (body[0] + 12 * s, body[1] + 12 * s, body[2] - 12 * s, body[3] - 12 * s)
    d.rounded_rectangle(inner, radius=16 * s, outline=make_ui.rgba(look.LACQUER), width=2 * s)
    # a band for the player's name at the top of the board
    band = (inner[0] + 14 * s, inner[1] + 12 * s, inner[2] - 14 * s, inner[1] + 104 * s)
    d.rounded_rectangle(band, radius=12 * s, fill=make_ui.rgba(look.TEAK_DARK, 150))
    layer = layer.resize((w // s, h // s), Image.LANCZOS)
    img.alpha_composite(layer, (x0 - 20, y0 - 20))


def backdrop():
    img = sky()
    moon(img)
    ridge(img, 430, 40, 1, make_ui.mix(look.JADE_DARK, look.JADE_LIGHT, 0.35), 150, blur=3)
    ridge(img, 500, 46, 2, make_ui.mix(look.JADE_DARK, look.TEAK_DARK, 0.2), 220, blur=1)
    ridge(img, 590, 34, 3, make_ui.mix(look.JADE_DARK, look.TEAK_DARK, 0.55))
    ridge(img, 680, 20, 4, look.TEAK_DARK)
    for x, y, a, sym in ((150, 640, 12, "dots"), (240, 668, -8, "bamboo"), (1150, 650, -14, "sign"),
                         (1245, 630, 9, "dots")):
        tile(img, x, y, a, sym)
    board(img)
    title(img, "Ostravine Mahjong 2")
    return img.convert("RGB")


def captioned_panel(size):
    """The shared panel with a caption band across its top (y 30 … 78)."""
    img = make_ui.panel(size)
    w, h = size[0] * make_ui.SS, size[1] * make_ui.SS
    s = make_ui.SS
    layer = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    band = (38 * s, 30 * s, (size[0] - 38) * s, 78 * s)
    shade = make_ui.vertical_gradient((w, h), make_ui.mix(look.IVORY, look.IVORY_SHADE, 0.7),
                                      make_ui.mix(look.IVORY, look.IVORY_SHADE, 0.35))
    layer.paste(shade, (0, 0), make_ui.rounded_mask((w, h), band, 10 * s))
    d = ImageDraw.Draw(layer)
    y = band[3] + 4 * s
    d.line([(band[0] + 24 * s, y), (band[2] - 24 * s, y)], fill=make_ui.rgba(look.LACQUER), width=2 * s)
    for cx in (band[0] + 18 * s, band[2] - 18 * s):
        r = 4 * s
        d.ellipse((cx - r, y - r, cx + r, y + r), fill=make_ui.rgba(look.GOLD))
    img.alpha_composite(layer.resize(size, Image.LANCZOS))
    return img


def main():
    out = look.ASSETS / "ui"
    backdrop().save(out / "mainmenu_back.jpg", quality=88, optimize=True)
    make_ui.save(make_ui.button_strip((280, 64)), "buttonbig.png")
    for name, size in (("panel_name", (560, 300)), ("panel_users", (600, 500)), ("panel_options", (600, 460)),
                       ("panel_difficulty", (860, 580))):
        make_ui.save(captioned_panel(size), name + ".png")


if __name__ == "__main__":
    main()
