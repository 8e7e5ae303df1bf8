#!/usr/bin/python3
"""Makes the pictures of the board screen and its two cards.

  textures/gui/gamescreen/board.jpg  1360 x 768 background of the room window
               ("board" in ui/interface.xml): a teak table with a jade felt
               play area, seen wherever a stage draws no backdrop
  ui/levelname.png  640 x 200 title card of a level: the dialog panel with a
               lacquer-red band for the stage and level numbers
  ui/pause.png      480 x 220 pause card: the dialog panel with a jade seal

ui/levelname.xml and ui/pause.xml place their texts on these sizes: the
level card's stage line at y 34 … 90, its mode line at y 104 … 150; the
pause card's title at y 40 … 90, its message at y 110 … 170.

Regenerate: /usr/bin/python3 tools/make_board_screens.py
Needs: Debian's python3 with python3-pil; tools/look.py and tools/make_ui.py.
"""
import random

from PIL import Image, ImageDraw, ImageFilter

import look
import make_ui

LEVEL_CARD = (640, 200)
PAUSE_CARD = (480, 220)


def board_background():
    w, h = look.DESIGN_W, look.DESIGN_H
    rnd = random.Random(26)
    img = make_ui.vertical_gradient((w, h), make_ui.mix(look.TEAK, look.GOLD, 0.1), look.TEAK_DARK).convert("RGB")
    d = ImageDraw.Draw(img)
    # wood grain: long soft streaks
    for _ in range(260):
        y = rnd.randrange(h)
        shade = make_ui.mix(look.TEAK_DARK, look.TEAK, rnd.random())
        d.line([(0, y), (w, y + rnd.randint(-6, 6))], fill=shade, width=rnd.choice((1, 1, 2)))
    img = img.filter(ImageFilter.GaussianBlur(1.2))
    # jade felt inset where the tiles lie, with a darker rim and a soft vignette
    felt = (70, 44, w - 70, h - 130)
    layer = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    ImageDraw.Draw(layer).rounded_rectangle((felt[0] + 6, felt[1] + 10, felt[2] + 6, felt[3] + 10), radius=28,
                                            fill=make_ui.rgba(look.SHADE, 150))
    img.paste(layer.filter(ImageFilter.GaussianBlur(10)), (0, 0), layer.filter(ImageFilter.GaussianBlur(10)))
    cloth = make_ui.vertical_gradient((w, h), make_ui.mix(look.JADE, look.JADE_LIGHT, 0.15), look.JADE_DARK)
    mask = make_ui.rounded_mask((w, h), felt, 28)
    img.paste(cloth.convert("RGB"), (0, 0), mask)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(felt, radius=28, outline=look.GOLD, width=3)
    d.rounded_rectangle((felt[0] + 8, felt[1] + 8, felt[2] - 8, felt[3] - 8), radius=22,
                        outline=make_ui.mix(look.JADE_DARK, look.SHADE, 0.3), width=2)
    # lacquer-red studs in the frame corners
    for cx, cy in ((felt[0] - 30, felt[1] - 20), (felt[2] + 30, felt[1] - 20),
                   (felt[0] - 30, felt[3] + 20), (felt[2] + 30, felt[3] + 20)):
        d.ellipse((cx - 9, cy - 9, cx + 9, cy + 9), fill=look.LACQUER, outline=look.GOLD, width=2)
    return img


def level_card():
    img = make_ui.panel(LEVEL_CARD)
    d = ImageDraw.Draw(img)
    # a lacquer-red band behind the stage line with gold rules
    band = (40, 34, LEVEL_CARD[0] - 44, 90)
    d.rounded_rectangle(band, radius=10, fill=make_ui.rgba(look.LACQUER))
    d.line([(band[0] + 10, band[1] + 5), (band[2] - 10, band[1] + 5)], fill=make_ui.rgba(look.GOLD), width=2)
    d.line([(band[0] + 10, band[3] - 5), (band[2] - 10, band[3] - 5)], fill=make_ui.rgba(look.GOLD), width=2)
    return img


def pause_card():
    img = make_ui.panel(PAUSE_CARD)
    d = ImageDraw.Draw(img)
    cy = 96
    d.line([(70, cy + 4), (PAUSE_CARD[0] - 74, cy + 4)], fill=make_ui.rgba(look.LACQUER), width=2)
    for x in (64, PAUSE_CARD[0] - 68):
        d.ellipse((x - 5, cy - 1, x + 5, cy + 9), fill=make_ui.rgba(look.GOLD), outline=make_ui.rgba(look.TEAK))
    return img


def main():
    out = look.ASSETS / "textures/gui/gamescreen/board.jpg"
    out.parent.mkdir(parents=True, exist_ok=True)
    board_background().save(out, quality=88, optimize=True)
    make_ui.save(level_card(), "levelname.png")
    make_ui.save(pause_card(), "pause.png")


if __name__ == "__main__":
    main()
