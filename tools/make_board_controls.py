#!/usr/bin/python3
"""Makes the pictures of the board's screen controls.

  textures/gui/gamescreen/hint.png     116 x 276 hint button: four frames of 69
  textures/gui/gamescreen/shuffle.png  rows (normal, over, down, disabled); a
  textures/gui/gamescreen/undo.png     rounded jade key with an ivory symbol
               (two tiles and a spark, two crossing arrows, a turning-back
               arrow). The key fills 104 x 58 of its frame, centred, so that
               neighbours 108 apart keep a gap; the rest is clear. The
               captions are drawn by the game's fonts (shown over the key
               while the pointer is on it), never baked in.
  textures/gui/gamescreen/strelka.png  32 x 128: four frames of 32, a small
               lacquer-red round key with an up arrow that calls up the
               free-tiles caption and its check box
  textures/gui/gamescreen/progress.png      320 x 20 one-minute bar: 10 px
               caps round a 300 px jade middle that the bar cuts to its value
  textures/gui/gamescreen/progressback.png  332 x 32 its groove, drawn 6 px
               left of and 6 px above the bar
  textures/gui/gamescreen/one.png      248 x 94 tray under one extra cell
  textures/gui/gamescreen/poker.png    425 x 104 tray under four extra cells
  textures/gui/hint/svechenie1..5.png  120 x 100 soft glows that flicker
               behind a recharging button (left edge at the button's left,
               bottom 38 px below its top)

ui/interface.xml places these ("undobtn" at (393, 703), "strelka", "progress",
"progress2"); the hint and shuffle buttons are placed by the board itself at
(285, 703) and (177, 703), so the three keys stand in a row.

Regenerate: /usr/bin/python3 tools/make_board_controls.py
Needs: Debian's python3 with python3-pil and python3-numpy; tools/look.py and
tools/make_ui.py.
"""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

import look
import make_ui

OUT = look.ASSETS / "textures" / "gui"
SS = 4

KEY_FRAME = (116, 69)
KEY_BODY = (6, 3, 110, 61)  # the drawn key inside a frame
STATES = ("normal", "over", "down", "disabled")
STRELKA = (32, 32)
BAR = (320, 20)
BAR_CAP = 10
BAR_BACK = (332, 32)
TRAY_ONE = (248, 94)
TRAY_POKER = (425, 104)
GLOW = (120, 100)


def scaled(box):
    return tuple(v * SS for v in box)


def key_frame(state, symbol):
    """A rounded key of the board's row with its symbol, at one state."""
    w, h = KEY_FRAME[0] * SS, KEY_FRAME[1] * SS
    face, rim = look.BUTTON_STATES[state]
    pressed = state == "down"
    disabled = state == "disabled"
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    x0, y0, x1, y1 = scaled(KEY_BODY)
    drop = (1 if pressed else 3) * SS
    body = (x0, y0 + (SS if pressed else 0), x1, y1 - drop)
    radius = 16 * SS
    if not disabled:
        img.alpha_composite(make_ui.soft_shadow((w, h), (body[0], body[1] + drop, body[2], body[3] + drop), radius,
                                                2 * SS, 170))
    light = make_ui.mix(face, look.IVORY, 0.05 if pressed else 0.22)
    dark = make_ui.mix(face, look.TEAK_DARK, 0.3 if pressed else 0.18)
    grad = make_ui.vertical_gradient((w, h), dark if pressed else light, light if pressed else dark)
    img.paste(grad, (0, 0), make_ui.rounded_mask((w, h), body, radius))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(body, radius=radius, outline=make_ui.rgba(rim), width=2 * SS)
    # a gold inner rule, as on the dialog frames
    inner = (body[0] + 5 * SS, body[1] + 5 * SS, body[2] - 5 * SS, body[3] - 5 * SS)
    rule = (150, 146, 132) if disabled else look.GOLD
    d.rounded_rectangle(inner, radius=radius - 5 * SS, outline=make_ui.rgba(rule, 150), width=SS)
    if not pressed and not disabled:
        sheen = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        ImageDraw.Draw(sheen).rounded_rectangle((body[0] + 6 * SS, body[1] + 4 * SS, body[2] - 6 * SS,
                                                 body[1] + 18 * SS), radius=8 * SS, fill=(255, 255, 255, 40))
        img.alpha_composite(sheen)
    ink = (214, 212, 204) if disabled else (look.IVORY if state != "over" else (255, 250, 236))
    cx = (body[0] + body[2]) // 2
    cy = (body[1] + body[3]) // 2
    symbol(img, cx, cy, ink, disabled)
    return make_ui.reduce(img, KEY_FRAME)


def mini_tile(d, cx, cy, ink, edge):
    tw, th = 16 * SS, 21 * SS
    d.rounded_rectangle((cx - tw // 2 + 2 * SS, cy - th // 2 + 2 * SS, cx + tw // 2 + 2 * SS, cy + th // 2 + 2 * SS),
                        radius=3 * SS, fill=make_ui.rgba(edge))
    d.rounded_rectangle((cx - tw // 2, cy - th // 2, cx + tw // 2, cy + th // 2), radius=3 * SS,
                        fill=make_ui.rgba(ink), outline=make_ui.rgba(edge), width=SS)


def hint_symbol(img, cx, cy, ink, disabled):
    """Two tiles side by side with a four-point spark above them."""
    d = ImageDraw.Draw(img)
    edge = (120, 120, 112) if disabled else look.TEAK_DARK
    mini_tile(d, cx - 11 * SS, cy + 3 * SS, ink, edge)
    mini_tile(d, cx + 9 * SS, cy + 3 * SS, ink, edge)
    dot = (150, 150, 140) if disabled else look.LACQUER
    for x in (cx - 11 * SS, cx + 9 * SS):
        d.ellipse((x - 3 * SS, cy, x + 3 * SS, cy + 6 * SS), fill=make_ui.rgba(dot))
    spark = (200, 198, 190) if disabled else look.GOLD
    sx, sy, r = cx + 24 * SS, cy - 12 * SS, 9 * SS
    pts = []
    for i in range(8):
        rr = r if i % 2 == 0 else r // 3
        a = math.pi / 4 * i - math.pi / 2
        pts.append((sx + rr * math.cos(a), sy + rr * math.sin(a)))
    d.polygon(pts, fill=make_ui.rgba(spark))


def arrow_head(d, tip, angle, size, ink):
    a = angle
    left = (tip[0] - size * math.cos(a - 0.5), tip[1] - size * math.sin(a - 0.5))
    right = (tip[0] - size * math.cos(a + 0.5), tip[1] - size * math.sin(a + 0.5))
    d.polygon([tip, left, right], fill=make_ui.rgba(ink))


def shuffle_symbol(img, cx, cy, ink, disabled):
    """Two arrows that cross, as cards changing places."""
    d = ImageDraw.Draw(img)
    width = 5 * SS
    span = 24 * SS
    for sign in (1, -1):
        pts = []
        for i in range(21):
            t = i / 20
            x = cx - span + 2 * span * t
            y = cy + sign * 9 * SS * math.cos(math.pi * t)
            pts.append((x, y))
        d.line(pts, fill=make_ui.rgba(ink), width=width, joint="curve")
        end = pts[-1]
        prev = pts[-3]
        angle = math.atan2(end[1] - prev[1], end[0] - prev[0])
        tip = (end[0] + 6 * SS * math.cos(angle), end[1] + 6 * SS * math.sin(angle))
        arrow_head(d, tip, angle, 13 * SS, ink)


def undo_symbol(img, cx, cy, ink, disabled):
    """An arrow that turns back to the left."""
    d = ImageDraw.Draw(img)
    r = 14 * SS
    box = (cx - r + 4 * SS, cy - r, cx + r + 4 * SS, cy + r)
    d.arc(box, start=-90, end=110, fill=make_ui.rgba(ink), width=5 * SS)
    # the arc's upper end carries the head, pointing left
    tip = (cx - 12 * SS, cy - r)
    arrow_head(d, tip, math.pi, 14 * SS, ink)
    d.line([(cx + 4 * SS, cy - r), (tip[0] + 6 * SS, cy - r)], fill=make_ui.rgba(ink), width=5 * SS)


def key_strip(symbol):
    return make_ui.strip([key_frame(s, symbol) for s in STATES])


def strelka_frame(state):
    w, h = STRELKA[0] * SS, STRELKA[1] * SS
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    disabled = state == "disabled"
    pressed = state == "down"
    body = (2 * SS, 2 * SS + (SS if pressed else 0), w - 2 * SS, h - 3 * SS + (SS if pressed else 0))
    if not disabled:
        img.alpha_composite(make_ui.soft_shadow((w, h), (body[0], body[1] + 2 * SS, body[2], body[3] + 2 * SS),
                                                w // 2, SS, 150))
    face = {"normal": look.LACQUER, "over": make_ui.mix(look.LACQUER, look.GOLD, 0.35),
            "down": look.LACQUER_DARK, "disabled": (150, 150, 140)}[state]
    d = ImageDraw.Draw(img)
    d.ellipse(body, fill=make_ui.rgba(face), outline=make_ui.rgba(look.GOLD if not disabled else (120, 120, 112)),
              width=2 * SS)
    cx = (body[0] + body[2]) // 2
    cy = (body[1] + body[3]) // 2
    ink = look.IVORY if not disabled else (220, 218, 210)
    d.polygon([(cx, cy - 8 * SS), (cx - 7 * SS, cy + 1 * SS), (cx + 7 * SS, cy + 1 * SS)], fill=make_ui.rgba(ink))
    d.rectangle((cx - 2 * SS, cy, cx + 2 * SS, cy + 7 * SS), fill=make_ui.rgba(ink))
    return make_ui.reduce(img, STRELKA)


def bar():
    w, h = BAR[0] * SS, BAR[1] * SS
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    body = (SS, 2 * SS, w - SS, h - 2 * SS)
    grad = make_ui.vertical_gradient((w, h), make_ui.mix(look.JADE_LIGHT, look.IVORY, 0.2), look.JADE_DARK)
    img.paste(grad, (0, 0), make_ui.rounded_mask((w, h), body, 7 * SS))
    d = ImageDraw.Draw(img)
    d.line([(body[0] + 8 * SS, body[1] + 3 * SS), (body[2] - 8 * SS, body[1] + 3 * SS)], fill=(255, 255, 255, 90),
           width=2 * SS)
    return make_ui.reduce(img, BAR)


def bar_back():
    w, h = BAR_BACK[0] * SS, BAR_BACK[1] * SS
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    body = (SS, SS, w - SS, h - SS)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(body, radius=12 * SS, fill=make_ui.rgba(look.TEAK_DARK), outline=make_ui.rgba(look.GOLD),
                        width=2 * SS)
    d.rounded_rectangle((body[0] + 5 * SS, body[1] + 7 * SS, body[2] - 5 * SS, body[3] - 7 * SS), radius=7 * SS,
                        fill=make_ui.rgba(make_ui.mix(look.TEAK_DARK, look.SHADE, 0.5)))
    return make_ui.reduce(img, BAR_BACK)


def tray(size):
    """A felt tray in a teak frame that the extra cells stand in."""
    w, h = size[0] * 2, size[1] * 2
    s = 2
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    outer = (3 * s, 3 * s, w - 5 * s, h - 5 * s)
    img.alpha_composite(make_ui.soft_shadow((w, h), (outer[0] + 2 * s, outer[1] + 4 * s, outer[2] + 2 * s,
                                                     outer[3] + 4 * s), 16 * s, 4 * s, 150))
    wood = make_ui.vertical_gradient((w, h), make_ui.mix(look.TEAK, look.GOLD, 0.15), look.TEAK_DARK)
    img.paste(wood, (0, 0), make_ui.rounded_mask((w, h), outer, 16 * s))
    inner = (outer[0] + 9 * s, outer[1] + 9 * s, outer[2] - 9 * s, outer[3] - 9 * s)
    felt = make_ui.vertical_gradient((w, h), look.JADE_DARK, make_ui.mix(look.JADE_DARK, look.SHADE, 0.35))
    img.paste(felt, (0, 0), make_ui.rounded_mask((w, h), inner, 10 * s))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(outer, radius=16 * s, outline=make_ui.rgba(look.TEAK_DARK), width=2 * s)
    d.rounded_rectangle(inner, radius=10 * s, outline=make_ui.rgba(look.GOLD), width=s)
    return img.resize(size, Image.LANCZOS)


GLOW_COLOURS = [
    (look.GOLD, 0.0),
    (look.JADE_LIGHT, 0.35),
    ((255, 236, 180), 0.6),
    ((150, 214, 255), 0.15),
    (look.GOLD, 0.8),
]


def glow(index):
    """A soft flame of light rising behind a key; each frame leans differently."""
    w, h = GLOW
    colour, lean = GLOW_COLOURS[index]
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float64)
    cx = w * (0.5 + (lean - 0.4) * 0.25)
    cy = h * 0.78
    rx = w * (0.36 + 0.04 * index)
    ry = h * (0.55 - 0.03 * index)
    dist = np.sqrt(((xx - cx) / rx) ** 2 + ((yy - cy) / ry) ** 2)
    alpha = np.clip(1.0 - dist, 0.0, 1.0) ** 1.6
    # fade out at the bottom edge so the glow stays behind the key
    alpha *= np.clip((h - yy) / 10.0, 0.0, 1.0)
    rgba = np.zeros((h, w, 4))
    core = np.clip(1.0 - dist * 1.6, 0.0, 1.0)
    for i in range(3):
        rgba[..., i] = colour[i] + (255 - colour[i]) * core * 0.6
    rgba[..., 3] = alpha * 220
    img = Image.fromarray(np.clip(rgba + 0.5, 0, 255).astype(np.uint8), "RGBA")
    return img.filter(ImageFilter.GaussianBlur(1.5))


def save(img, rel):
    path = OUT / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    img.save(path, optimize=True)


def main():
    save(key_strip(hint_symbol), "gamescreen/hint.png")
    save(key_strip(shuffle_symbol), "gamescreen/shuffle.png")
    save(key_strip(undo_symbol), "gamescreen/undo.png")
    save(make_ui.strip([strelka_frame(s) for s in STATES]), "gamescreen/strelka.png")
    save(bar(), "gamescreen/progress.png")
    save(bar_back(), "gamescreen/progressback.png")
    save(tray(TRAY_ONE), "gamescreen/one.png")
    save(tray(TRAY_POKER), "gamescreen/poker.png")
    for i in range(5):
        save(glow(i), f"hint/svechenie{i + 1}.png")


if __name__ == "__main__":
    main()
