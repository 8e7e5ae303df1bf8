#!/usr/bin/python3
"""Makes the back arrow "textures/gui/backarrow" that a room's hint pulses when
nothing is left to do in the room: a round jade button with an ivory arrow
pointing left and a soft shadow, 96 x 96 with transparency.

Regenerate: /usr/bin/python3 tools/make_backarrow.py
Needs: Debian's python3 with python3-pil; the palette in tools/look.py.
"""
from PIL import Image, ImageDraw, ImageFilter

import look

SIZE = 96


def make_backarrow():
    s = 4  # drawn large, then reduced for smooth edges
    n = SIZE * s
    img = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    shadow = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    ImageDraw.Draw(shadow).ellipse((10 * s, 14 * s, 90 * s, 94 * s), fill=look.TEAK_DARK + (140,))
    img.alpha_composite(shadow.filter(ImageFilter.GaussianBlur(4 * s)))
    d = ImageDraw.Draw(img)
    d.ellipse((6 * s, 6 * s, 88 * s, 88 * s), fill=look.JADE_DARK + (255,))
    d.ellipse((8 * s, 6 * s, 86 * s, 84 * s), fill=look.JADE + (255,), outline=look.GOLD + (255,), width=3 * s)
    # the arrow: a head pointing left and a shaft
    d.polygon([(22 * s, 45 * s), (46 * s, 24 * s), (46 * s, 37 * s), (70 * s, 37 * s), (70 * s, 53 * s),
               (46 * s, 53 * s), (46 * s, 66 * s)], fill=look.IVORY + (255,), outline=look.TEAK_DARK + (255,))
    img = img.resize((SIZE, SIZE), Image.LANCZOS)
    out = look.ASSETS / "textures" / "gui" / "backarrow.png"
    out.parent.mkdir(parents=True, exist_ok=True)
    img.save(out, optimize=True)


if __name__ == "__main__":
    make_backarrow()
