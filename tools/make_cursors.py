#!/usr/bin/python3
"""Makes the mouse cursors and "cursors.xml".

Game-drawn cursors (drawn by the game over everything at the mouse position):
  default   an arrow
  hand      a pointing hand, over buttons
  handspot  the pointing hand with a pulsing jade spot, over clickable
            pictures and labels; four 32 x 32 frames in a 2 x 2 grid
  drag      a grabbing hand, on the slider thumb
  text      an I-beam, over edit fields
System cursors (set as the operating system's colour cursor when the player
turns the game cursor off): the same names, one still picture each.

Output: assets/textures/cursors/*.png and assets/cursors.xml.
Regenerate: /usr/bin/python3 tools/make_cursors.py
Needs: Debian's python3 with python3-pil; the palette in tools/look.py.
"""
from PIL import Image, ImageDraw

import look

CELL = 32          # cursor size in design pixels
SS = 4             # drawn this many times larger, then reduced for smooth edges
OUT_DIR = look.ASSETS / "textures" / "cursors"
XML_PATH = look.ASSETS / "cursors.xml"

OUTLINE = look.TEAK_DARK + (255,)
FILL = look.IVORY + (255,)
SHADE = look.IVORY_SHADE + (255,)
ACCENT = look.JADE + (255,)


def canvas():
    return Image.new("RGBA", (CELL * SS, CELL * SS), (0, 0, 0, 0))


def reduce(img):
    return img.resize((CELL, CELL), Image.LANCZOS)


def p(*pts):
    """Points in cursor pixels -> supersampled pixels."""
    return [(x * SS, y * SS) for x, y in pts]


def draw_arrow():
    img = canvas()
    d = ImageDraw.Draw(img)
    shape = p((2, 2), (2, 24), (7.5, 19), (11.5, 28), (15.5, 26.5), (11.5, 18), (19, 18))
    shadow = [(x + 2 * SS, y + 2 * SS) for x, y in shape]
    d.polygon(shadow, fill=(0, 0, 0, 70))
    d.polygon(shape, fill=FILL, outline=OUTLINE)
    d.line(shape + [shape[0]], fill=OUTLINE, width=int(1.6 * SS), joint="curve")
    # jade edge along the long side
    d.line(p((4, 6), (4, 19)), fill=ACCENT, width=int(1.4 * SS))
    return reduce(img)


def hand_parts(d, pointing=True):
    """A right hand seen from the back, index finger up when pointing."""
    w = int(1.5 * SS)
    r = 2.5 * SS
    # palm
    d.rounded_rectangle([x for pt in p((7, 14), (22, 29)) for x in pt], radius=4 * SS, fill=FILL,
                        outline=OUTLINE, width=w)
    if pointing:
        # index finger
        d.rounded_rectangle([x for pt in p((9, 1), (14, 18)) for x in pt], radius=r, fill=FILL,
                            outline=OUTLINE, width=w)
        # folded fingers
        for x0 in (14, 17.5):
            d.rounded_rectangle([x for pt in p((x0, 11.5), (x0 + 4.5, 19)) for x in pt], radius=r,
                                fill=SHADE, outline=OUTLINE, width=w)
    else:
        # a closed fist: four knuckles across the top
        for i in range(4):
            x0 = 7.5 + i * 3.6
            d.rounded_rectangle([x for pt in p((x0, 9), (x0 + 4.2, 17)) for x in pt], radius=r,
                                fill=SHADE, outline=OUTLINE, width=w)
    # thumb
    d.polygon(p((7.5, 16), (3, 12.5), (1.8, 14.5), (6, 21.5)), fill=FILL, outline=OUTLINE)
    d.line(p((7.5, 16), (3, 12.5), (1.8, 14.5), (6, 21.5)), fill=OUTLINE, width=w, joint="curve")
    # cuff
    d.rectangle([x for pt in p((8.5, 26), (20.5, 29)) for x in pt], fill=ACCENT, outline=OUTLINE, width=w)


def draw_hand(pointing=True):
    img = canvas()
    hand_parts(ImageDraw.Draw(img), pointing)
    return reduce(img)


def draw_handspot_frames():
    """Four frames: the jade spot at the fingertip grows and fades."""
    frames = []
    for i in range(4):
        img = canvas()
        d = ImageDraw.Draw(img)
        radius = (3 + 2 * i) * SS
        alpha = 220 - 45 * i
        cx, cy = 11.5 * SS, 4 * SS
        d.ellipse((cx - radius, cy - radius, cx + radius, cy + radius),
                  outline=look.JADE_LIGHT + (alpha,), width=int(1.5 * SS))
        hand_parts(d, True)
        frames.append(reduce(img))
    sheet = Image.new("RGBA", (CELL * 2, CELL * 2), (0, 0, 0, 0))
    for i, f in enumerate(frames):
        sheet.paste(f, ((i % 2) * CELL, (i // 2) * CELL))
    return sheet, frames[0]


def draw_ibeam():
    img = canvas()
    d = ImageDraw.Draw(img)
    w = int(3.2 * SS)
    for color, width in ((OUTLINE, w + 2 * SS), (FILL, w)):
        d.line(p((16, 5), (16, 27)), fill=color, width=width)
        d.line(p((11, 5), (21, 5)), fill=color, width=width)
        d.line(p((11, 27), (21, 27)), fill=color, width=width)
    return reduce(img)


CURSORS = [
    # name, file, hotspot, frames, speed
    ("default", "default", (2, 2), 1, 0.0),
    ("hand", "hand", (11, 1), 1, 0.0),
    ("handspot", "handspot", (11, 1), 4, 0.12),
    ("drag", "drag", (15, 15), 1, 0.0),
    ("text", "text", (16, 16), 1, 0.0),
]

SYSTEM = [
    ("default", "default", (2, 2)),
    ("hand", "hand", (11, 1)),
    ("handspot", "handspot_still", (11, 1)),
    ("drag", "drag", (15, 15)),
    ("text", "text", (16, 16)),
]


def write_xml():
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Made by tools/make_cursors.py. Game-drawn cursors first, then the",
             "     system cursors used when the player turns the game cursor off. -->",
             "<root>", "  <cursors>"]
    for name, file, (hx, hy), frames, speed in CURSORS:
        attrs = f'name="{name}" filename="textures/cursors/{file}" hotspot="{hx},{hy}"'
        if frames != 1:
            attrs += f' rect="0,0,{CELL},{CELL}" frames="{frames}" speed="{speed}"'
        lines.append(f"    <cursor {attrs}/>")
    for name, file, (hx, hy) in SYSTEM:
        lines.append(f'    <cursor name="{name}" filename="textures/cursors/{file}" hotspot="{hx},{hy}" system="1"/>')
    lines += ["  </cursors>", "</root>", ""]
    XML_PATH.write_text("\n".join(lines), encoding="utf-8")


def main():
    OUT_DIR.mkdir(parents=True, exist_ok=True)
    sheet, still = draw_handspot_frames()
    pictures = {
        "default": draw_arrow(),
        "hand": draw_hand(True),
        "handspot": sheet,
        "handspot_still": still,
        "drag": draw_hand(False),
        "text": draw_ibeam(),
    }
    for name, img in pictures.items():
        img.save(OUT_DIR / f"{name}.png", optimize=True)
    write_xml()


if __name__ == "__main__":
    main()
