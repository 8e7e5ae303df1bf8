#!/usr/bin/python3
"""Makes the pictures of the game menu, the help book, the more-games screen
and the title card.

  ui/gamemenu.png     520 x 720 panel of "ui/gamemenu.xml": caption band
                      y 30 ... 80, the button column below it
  ui/gamemenu_short.png  520 x 552 the same panel for a mode whose tile set is
                      fixed: it ends 40 under the last button (y 456 ... 512),
                      as the full one ends 40 under the tray
  ui/gamemenu_tray.png  400 x 120 sunken tray of the tile-set chooser, a
                      picture of its own (placed at 60, 560) so that the menu
                      of a mode with one tile set shows no empty tray
  ui/help.png         960 x 640 panel of "ui/help.xml": caption band y 36 ... 100
                      for the page title, a rule above the buttons at y 552
  ui/arrowprev.png    64 x 64 arrow buttons of the tile-set chooser, four
  ui/arrownext.png    frames stacked downwards: normal, over, down, disabled
  ui/moregames.png    1360 x 768 background of "ui/moregames.xml": teak with a
                      connected jade lattice border and an ivory panel 880 x 560 in the middle
  branding/splash1.png  1000 x 560 title card shown by the logo window

Regenerate: /usr/bin/python3 tools/make_menus.py
Needs: Debian's python3 with python3-pil, fonts-dejavu-core and -extra;
tools/look.py, tools/make_ui.py and tools/make_mbox.py.
"""
import math

from PIL import Image, ImageDraw, ImageFilter, ImageFont

import look
import make_mbox
import make_ui

SS = make_ui.SS
rgba = make_ui.rgba
mix = make_ui.mix


TRAY = (60, 560, 460, 680)
MENU_MARGIN = 40  # paper under the last thing the menu shows
MENU_H = TRAY[3] + MENU_MARGIN
LAST_BUTTON_BOTTOM = 512  # six 56-high buttons, equal gaps, in the box y 92 ... 532
MENU_SHORT_H = LAST_BUTTON_BOTTOM + MENU_MARGIN


def game_menu(h=MENU_H):
    return make_mbox.with_caption_band((520, h), (36, 30, 484, 80))


def game_menu_tray():
    w, h = TRAY[2] - TRAY[0], TRAY[3] - TRAY[1]
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    tray(img, (0, 0, w - 1, h - 1))
    return img


def tray(img, box):
    """A sunken teak-rimmed tray on the paper, where a preview sits."""
    w, h = img.size[0] * SS, img.size[1] * SS
    layer = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    b = tuple(v * SS for v in box)
    d = ImageDraw.Draw(layer)
    d.rounded_rectangle(b, radius=12 * SS, fill=rgba(mix(look.IVORY_SHADE, look.TEAK, 0.15)),
                        outline=rgba(look.TEAK), width=2 * SS)
    inner = (b[0] + 4 * SS, b[1] + 4 * SS, b[2] - 4 * SS, b[3] - 4 * SS)
    d.rounded_rectangle(inner, radius=9 * SS, outline=rgba(look.TEAK_DARK, 90), width=2 * SS)
    img.alpha_composite(make_ui.reduce(layer, img.size))


def help_panel():
    img = make_mbox.with_caption_band((960, 640), (44, 36, 916, 100))
    w, h = 960 * SS, 640 * SS
    layer = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    y = 552 * SS
    d.line([(80 * SS, y), (880 * SS, y)], fill=rgba(look.TEAK, 160), width=2 * SS)
    img.alpha_composite(make_ui.reduce(layer, img.size))
    return img


def arrow_frame(state, direction):
    size = (64, 64)
    img = make_ui.button_frame(size, state).resize((size[0] * SS, size[1] * SS), Image.LANCZOS)
    d = ImageDraw.Draw(img)
    cx, cy = 32 * SS, (30 if state != "down" else 31) * SS
    s = 12 * SS
    tip = direction * s
    colour = look.PAPER_TEXT if state != "disabled" else (215, 215, 205)
    d.polygon([(cx + tip, cy), (cx - tip // 2 - direction * 2 * SS, cy - s), (cx - tip // 2 - direction * 2 * SS, cy + s)],
              fill=rgba(colour))
    return make_ui.reduce(img, size)


def arrow_strip(direction):
    return make_ui.strip([arrow_frame(s, direction) for s in ("normal", "over", "down", "disabled")])


def lattice_background():
    w, h = look.DESIGN_W, look.DESIGN_H
    img = make_ui.vertical_gradient((w, h), mix(look.TEAK, look.GOLD, 0.1), look.TEAK_DARK)
    d = ImageDraw.Draw(img)
    # A jade lattice along the edges: two rails joined by crossed bars, one
    # connected fretwork (separate hollow squares read as missing glyphs).
    band = (18, 18, w - 18, h - 18)
    inner = (38, 38, w - 38, h - 38)
    jade = rgba(look.JADE)
    for box in (band, inner):
        d.rectangle(box, outline=jade, width=3)
    step = 40
    for x in range(band[0], band[2] + 1, step):
        for y0, y1 in ((band[1], inner[1]), (inner[3], band[3])):
            d.line([(x, y0), (x, y1)], fill=jade, width=2)
            if x + step <= band[2]:
                d.line([(x, y0), (x + step, y1)], fill=rgba(look.JADE, 150), width=2)
                d.line([(x, y1), (x + step, y0)], fill=rgba(look.JADE, 150), width=2)
    for y in range(band[1], band[3] + 1, step):
        for x0, x1 in ((band[0], inner[0]), (inner[2], band[2])):
            d.line([(x0, y), (x1, y)], fill=jade, width=2)
            if y + step <= band[3]:
                d.line([(x0, y), (x1, y + step)], fill=rgba(look.JADE, 150), width=2)
                d.line([(x1, y), (x0, y + step)], fill=rgba(look.JADE, 150), width=2)
    panel = make_ui.panel((880, 560))
    img.alpha_composite(panel, ((w - 880) // 2, (h - 560) // 2))
    return img


def tile(size, kind):
    """An ivory tile with a soft shadow and a simple symbol of our own."""
    tw, th = size
    img = Image.new("RGBA", (tw + 16, th + 16), (0, 0, 0, 0))
    shadow = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ImageDraw.Draw(shadow).rounded_rectangle((10, 12, tw + 10, th + 12), radius=12, fill=rgba(look.SHADE, 150))
    img.alpha_composite(shadow.filter(ImageFilter.GaussianBlur(5)))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((4, 8, tw + 4, th + 8), radius=12, fill=rgba(look.IVORY_SHADE))
    d.rounded_rectangle((0, 0, tw, th), radius=12, fill=rgba(look.IVORY), outline=rgba(look.TEAK), width=2)
    cx, cy = tw // 2, th // 2
    if kind == 0:  # three jade rings
        for i in range(3):
            y = cy + (i - 1) * th // 4
            d.ellipse((cx - 14, y - 14, cx + 14, y + 14), outline=rgba(look.JADE), width=5)
    elif kind == 1:  # a lacquer sun with rays
        d.ellipse((cx - 18, cy - 18, cx + 18, cy + 18), fill=rgba(look.LACQUER))
        for i in range(8):
            a = i * math.pi / 4
            d.line([(cx + 26 * math.cos(a), cy + 26 * math.sin(a)), (cx + 36 * math.cos(a), cy + 36 * math.sin(a))],
                   fill=rgba(look.GOLD), width=5)
    elif kind == 2:  # two bamboo stems
        for dx in (-12, 12):
            d.rounded_rectangle((cx + dx - 5, cy - 34, cx + dx + 5, cy + 34), radius=4, fill=rgba(look.JADE_DARK))
            for k in (-12, 12):
                d.line([(cx + dx - 7, cy + k), (cx + dx + 7, cy + k)], fill=rgba(look.IVORY), width=3)
    else:  # a gold lotus
        for a in (-40, 0, 40):
            petal = Image.new("RGBA", img.size, (0, 0, 0, 0))
            ImageDraw.Draw(petal).ellipse((cx - 10, cy - 34, cx + 10, cy + 6), fill=rgba(look.GOLD),
                                          outline=rgba(look.TEAK), width=2)
            img.alpha_composite(petal.rotate(a, center=(cx, cy + 6), resample=Image.BICUBIC))
        d.line([(cx - 22, cy + 24), (cx + 22, cy + 24)], fill=rgba(look.JADE), width=5)
    return img


def title_card():
    w, h = 1000, 560
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    card = make_ui.vertical_gradient((w, h), mix(look.TEAK, look.GOLD, 0.15), look.TEAK_DARK)
    mask = make_ui.rounded_mask((w, h), (8, 8, w - 8, h - 8), 36)
    img.paste(card, (0, 0), mask)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((8, 8, w - 8, h - 8), radius=36, outline=rgba(look.GOLD), width=4)
    d.rounded_rectangle((26, 26, w - 26, h - 26), radius=26, outline=rgba(look.JADE), width=2)
    # four tiles fanned across the top
    for i in range(4):
        t = tile((96, 124), i).rotate((i - 1.5) * -7, resample=Image.BICUBIC, expand=True)
        img.alpha_composite(t, (w // 2 - 250 + i * 125 - t.size[0] // 2 + 62, 60 + int(abs(i - 1.5) * 14)))
    title = ImageFont.truetype(str(look.TITLE_FONT), 72)
    sub = ImageFont.truetype(str(look.BODY_FONT), 28)
    for text, font, y, colour in (("Ostravine Mahjong 2", title, 300, look.IVORY),
                                  ("Korrim Games", sub, 420, look.GOLD)):
        tw = d.textlength(text, font=font)
        d.text(((w - tw) / 2 + 3, y + 4), text, font=font, fill=rgba(look.SHADE, 160))
        d.text(((w - tw) / 2, y), text, font=font, fill=rgba(colour))
    d.line([(w // 2 - 220, 400), (w // 2 + 220, 400)], fill=rgba(look.LACQUER), width=3)
    for cx in (w // 2 - 230, w // 2 + 230):
        d.ellipse((cx - 6, 394, cx + 6, 406), fill=rgba(look.GOLD), outline=rgba(look.TEAK_DARK))
    return img


def main():
    make_ui.save(game_menu(), "gamemenu.png")
    make_ui.save(game_menu(MENU_SHORT_H), "gamemenu_short.png")
    make_ui.save(game_menu_tray(), "gamemenu_tray.png")
    make_ui.save(help_panel(), "help.png")
    make_ui.save(arrow_strip(-1), "arrowprev.png")
    make_ui.save(arrow_strip(1), "arrownext.png")
    make_ui.save(lattice_background().convert("RGB"), "moregames.png")
    out = look.ASSETS / "branding"
    out.mkdir(parents=True, exist_ok=True)
    title_card().save(out / "splash1.png", optimize=True)


if __name__ == "__main__":
    main()
