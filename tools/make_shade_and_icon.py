#!/usr/bin/python3
"""Makes the screen shade "textures/gui/sh1" and the window icon.

assets/textures/gui/sh1.png: a flat, opaque dark shade; the faders and the
popup shadow stretch it over the 1360 x 768 design area and a 16 px margin
(1376 x 784) and draw it with their own alpha, so the picture itself is fully
opaque. Being flat, it is stored at a sixteenth of that size: decoding a
full-size picture made a large part of the program's start.
assets/icon.png: a 64 x 64 window icon, an ivory tile with a jade-and-lacquer
symbol in the game's palette.

Regenerate: /usr/bin/python3 tools/make_shade_and_icon.py
Needs: Debian's python3 with python3-pil; the palette in tools/look.py.
"""
from PIL import Image, ImageDraw

import look

SHADE_COVERS = (look.DESIGN_W + 16, look.DESIGN_H + 16)
SHADE_SIZE = (SHADE_COVERS[0] // 16, SHADE_COVERS[1] // 16)
ICON_SIZE = 64


def make_shade():
    out = look.ASSETS / "textures" / "gui" / "sh1.png"
    out.parent.mkdir(parents=True, exist_ok=True)
    Image.new("RGB", SHADE_SIZE, look.SHADE).save(out, optimize=True)


def make_icon():
    s = 4  # drawn large, then reduced for smooth edges
    n = ICON_SIZE * s
    img = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    # soft shadow, tile side, tile face
    d.rounded_rectangle((10 * s, 8 * s, 60 * s, 62 * s), radius=8 * s, fill=look.TEAK_DARK + (110,))
    d.rounded_rectangle((6 * s, 4 * s, 56 * s, 58 * s), radius=8 * s, fill=look.IVORY_SHADE + (255,),
                        outline=look.TEAK + (255,), width=2 * s)
    d.rounded_rectangle((6 * s, 2 * s, 52 * s, 54 * s), radius=8 * s, fill=look.IVORY + (255,),
                        outline=look.TEAK + (255,), width=2 * s)
    # symbol: a jade ring around a lacquer-red dot
    cx, cy, r = 29 * s, 28 * s, 15 * s
    d.ellipse((cx - r, cy - r, cx + r, cy + r), outline=look.JADE + (255,), width=5 * s)
    r2 = 7 * s
    d.ellipse((cx - r2, cy - r2, cx + r2, cy + r2), fill=look.LACQUER + (255,))
    img = img.resize((ICON_SIZE, ICON_SIZE), Image.LANCZOS)
    img.save(look.ASSETS / "icon.png", optimize=True)


if __name__ == "__main__":
    make_shade()
    make_icon()
