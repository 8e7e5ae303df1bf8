#!/usr/bin/python3
"""Makes the pictures of the board's effects and the banners (the tile overlays come from make_layout_overlays.py).

assets/textures/rings/ring{yellow,blue,green,purple}.png
    64 x 64 soft coloured rings, drawn additively and scaled up around a tile.
assets/textures/effect/particle_lightning.png
    a strip of 19 frames of 20 x 20: a white crackle that flares and dies out
    (tinted per bolt by the remover).
assets/textures/effect/sparkle.png
    a strip of 14 frames of 10 x 10: a four-point twinkle that opens and closes.
assets/textures/effect/sparklegreen.png
    the same twinkle in jade, strewn along the ghost catcher's catch trails.
assets/textures/effect/shuffle.png   64 x 64 gold-and-jade eight-point star.
assets/textures/effect/hint.png      96 x 96 warm gold glow with soft rays,
    turned over a hinted tile (two of them, one each way).
assets/textures/effect/adot_alpha.png      32 x 32 soft white dot.
assets/textures/effect/single_particle.png 32 x 32 white four-point glint.
assets/textures/fx/hint{,blue,green}.png   16 x 16 gold, sky-blue and jade glows
    that drift over a recharging button.
assets/textures/loc/{levelcompletetext,timeisover,loselevel,timebonus,show_free_tiles}.png
    the banners, their texts in the title font.

Regenerate: /usr/bin/python3 tools/make_effects.py
Needs: Debian's python3 with python3-pil and python3-numpy, fonts-dejavu-core
and the palette in tools/look.py.
"""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

import look

OUT = look.ASSETS / "textures"


SKY = (96, 168, 232)
PURPLE = (176, 112, 214)

BANNERS = {
    "levelcompletetext": "Level complete!",
    "timeisover": "Time is over",
    "loselevel": "Level lost",
    "timebonus": "Time bonus!",
}
# Two lines, so that the caption fits between the cell trays and the menu
# button, above the arrow key.
FREE_TILES_TEXT = "Free tiles\nshown"
LINE_GAP = 3  # between the lines of a banner


def save(rgba, path):
    path.parent.mkdir(parents=True, exist_ok=True)
    Image.fromarray(np.clip(rgba + 0.5, 0, 255).astype(np.uint8), "RGBA").save(path, optimize=True)


def tinted(alpha, rgb=(255, 255, 255), core=None):
    """A picture of one colour (whitened towards core where given) whose
    opacity is alpha (0..1)."""
    h, w = alpha.shape
    out = np.zeros((h, w, 4), np.float64)
    for i in range(3):
        out[..., i] = rgb[i]
        if core is not None:
            out[..., i] = rgb[i] + (255 - rgb[i]) * core
    out[..., 3] = np.clip(alpha, 0, 1) * 255
    return out


def polar(size):
    c = (size - 1) / 2.0
    y, x = np.mgrid[0:size, 0:size].astype(np.float64)
    x, y = (x - c) / (size / 2.0), (y - c) / (size / 2.0)
    return np.sqrt(x * x + y * y), np.arctan2(y, x)


def soft_dot(size, sharpness=2.2):
    r, _ = polar(size)
    return np.exp(-(r * sharpness) ** 2) * np.clip(1.0 - r, 0.0, 1.0) ** 0.5


def glint(size, points=4, width=0.12, turn=0.0):
    """A bright centre with thin rays."""
    r, a = polar(size)
    rays = np.abs(np.cos((a + turn) * points / 2.0)) ** (1.0 / width)
    body = rays * np.clip(1.0 - r, 0, 1) ** 1.5 + np.exp(-(r * 4.0) ** 2)
    return np.clip(body, 0, 1)


def ring(rgb):
    size = 64
    r, _ = polar(size)
    band = np.exp(-((r - 0.8) / 0.09) ** 2)
    halo = 0.35 * np.exp(-((r - 0.78) / 0.2) ** 2)
    alpha = np.clip(band + halo, 0, 1) * (r < 1.0)
    return tinted(alpha, rgb, core=np.clip(band - 0.5, 0, 1))


def lightning_strip():
    """19 frames: a jagged crackle that flares in the first frames and
    shrinks to a glint."""
    frames, cell = 19, 20
    rng = np.random.RandomState(25)
    strip = np.zeros((cell, cell * frames, 4), np.float64)
    for f in range(frames):
        t = f / (frames - 1)
        img = Image.new("L", (cell * 4, cell * 4), 0)
        d = ImageDraw.Draw(img)
        c = cell * 2
        reach = (0.95 - 0.6 * t) * c
        arms = 5
        for k in range(arms):
            ang = rng.uniform(0, 2 * math.pi)
            pts = [(c, c)]
            steps = 4
            for s in range(1, steps + 1):
                rr = reach * s / steps
                ang += rng.uniform(-0.6, 0.6)
                pts.append((c + rr * math.cos(ang), c + rr * math.sin(ang)))
            d.line(pts, fill=255, width=max(2, int(5 * (1 - t))))
        img = img.filter(ImageFilter.GaussianBlur(1.2)).resize((cell, cell), Image.LANCZOS)
        a = np.asarray(img, np.float64) / 255.0
        a = np.clip(a * 1.6 + soft_dot(cell, 3.0) * (1.0 - 0.7 * t), 0, 1) * (1.0 - 0.5 * t)
        strip[:, f * cell:(f + 1) * cell] = tinted(a)
    return strip


def sparkle_strip(rgb=look.GOLD):
    """14 frames of a turning four-point twinkle that opens and closes."""
    frames, cell = 14, 10
    big = 40
    strip = np.zeros((cell, cell * frames, 4), np.float64)
    for f in range(frames):
        t = f / frames
        grow = math.sin(math.pi * (f + 0.5) / frames)
        g = glint(big, 4, 0.1, turn=t * math.pi / 2) * (0.35 + 0.65 * grow)
        a = np.asarray(Image.fromarray((g * 255).astype(np.uint8)).resize((cell, cell), Image.LANCZOS),
                       np.float64) / 255.0
        strip[:, f * cell:(f + 1) * cell] = tinted(np.clip(a * 1.3, 0, 1), rgb, core=a)
    return strip


def shuffle_star():
    size = 64
    r, a = polar(size)
    star = np.abs(np.cos(a * 4.0)) ** 6
    outline = np.clip(1.0 - r / (0.45 + 0.5 * star), 0, 1)
    body = np.clip(outline * 3.0, 0, 1)
    glow = 0.5 * np.exp(-(r * 2.0) ** 2)
    alpha = np.clip(body + glow, 0, 1)
    # Gold arms with a jade heart.
    mix = np.clip(1.0 - r * 2.2, 0, 1)[..., None]
    col = np.array(look.GOLD, np.float64) * (1 - mix) + np.array(look.JADE_LIGHT, np.float64) * mix
    out = np.zeros((size, size, 4))
    out[..., :3] = col + (255 - col) * np.clip(outline - 0.6, 0, 1)[..., None]
    out[..., 3] = alpha * 255
    return out


def hint_glow():
    size = 96
    r, a = polar(size)
    rays = 0.5 + 0.5 * np.cos(a * 6.0)
    body = np.exp(-(r * 1.6) ** 2) * (0.55 + 0.45 * rays) * np.clip(1.0 - r, 0, 1)
    ring_band = 0.6 * np.exp(-((r - 0.62) / 0.08) ** 2) * (0.4 + 0.6 * rays)
    alpha = np.clip(body + ring_band, 0, 1) * 0.85
    return tinted(alpha, look.GOLD, core=np.clip(body - 0.5, 0, 1))



def banner(text, size, pad_x, pad_y, font_file=look.TITLE_FONT):
    """Gold title text with a teak outline and a soft shadow; lines split at
    "\n" are set flush right, one under the other."""
    font = ImageFont.truetype(str(font_file), size)
    if "\n" in text:
        measure = ImageDraw.Draw(Image.new("L", (1, 1)))
        box = measure.multiline_textbbox((0, 0), text, font=font, spacing=LINE_GAP, align="right")
        left, top, right, bottom = (int(math.floor(box[0])), int(box[1]), int(math.ceil(box[2])), int(box[3]))
    else:
        left, top, right, bottom = font.getbbox(text)
    w, h = right - left + 2 * pad_x, bottom - top + 2 * pad_y
    ox, oy = pad_x - left, pad_y - top
    kw = dict(font=font, spacing=LINE_GAP, align="right")
    shadow = Image.new("L", (w, h), 0)
    ImageDraw.Draw(shadow).text((ox + 3, oy + 4), text, fill=200, stroke_width=4, stroke_fill=200, **kw)
    shadow = shadow.filter(ImageFilter.GaussianBlur(4))
    outline = Image.new("L", (w, h), 0)
    ImageDraw.Draw(outline).text((ox, oy), text, fill=255, stroke_width=max(2, size // 16), stroke_fill=255, **kw)
    face = Image.new("L", (w, h), 0)
    ImageDraw.Draw(face).text((ox, oy), text, fill=255, **kw)
    s = np.asarray(shadow, np.float64) / 255.0
    o = np.asarray(outline, np.float64) / 255.0
    f = np.asarray(face, np.float64) / 255.0
    # A vertical gold gradient on the face: light at the top, deep at the foot.
    yy = np.linspace(0.0, 1.0, h)[:, None]
    top_col = np.array((252, 226, 150), np.float64)
    foot_col = np.array(look.GOLD, np.float64) * 0.85
    face_col = top_col * (1 - yy[..., None]) + foot_col * yy[..., None]
    face_col = np.broadcast_to(face_col, (h, w, 3))
    out = np.zeros((h, w, 4))
    edge = np.array(look.TEAK_DARK, np.float64)
    for i in range(3):
        out[..., i] = edge[i] * (1 - f) + face_col[..., i] * f
    a_outline = np.clip(o, 0, 1)
    out[..., 3] = np.clip(a_outline + s * 0.55 * (1 - a_outline), 0, 1) * 255
    # Shadow pixels are dark.
    shadow_only = (1 - a_outline)[..., None]
    out[..., :3] = out[..., :3] * (1 - shadow_only) + np.array(look.SHADE, np.float64) * shadow_only
    return out


def main():
    fx = OUT / "effect"
    for name, rgb in (("ringyellow", look.GOLD), ("ringblue", SKY), ("ringgreen", look.JADE_LIGHT),
                      ("ringpurple", PURPLE)):
        save(ring(rgb), OUT / "rings" / (name + ".png"))
    save(lightning_strip(), fx / "particle_lightning.png")
    save(sparkle_strip(), fx / "sparkle.png")
    save(sparkle_strip(look.JADE_LIGHT), fx / "sparklegreen.png")
    save(shuffle_star(), fx / "shuffle.png")
    save(hint_glow(), fx / "hint.png")
    save(tinted(soft_dot(32, 2.0)), fx / "adot_alpha.png")
    save(tinted(glint(32, 4, 0.08), core=None), fx / "single_particle.png")
    for name, rgb in (("hint", look.GOLD), ("hintblue", SKY), ("hintgreen", look.JADE_LIGHT)):
        d = soft_dot(16, 2.0)
        save(tinted(d, rgb, core=np.clip(d - 0.5, 0, 1)), OUT / "fx" / (name + ".png"))
    for name, text in BANNERS.items():
        save(banner(text, look.SIZE_BIG * 2, 24, 20), OUT / "loc" / (name + ".png"))
    # In the board's own label font (the mode's name, the captions), not the title's.
    save(banner(FREE_TILES_TEXT, look.SIZE_BUTTON, 10, 5, look.BODY_BOLD_FONT), OUT / "loc" / "show_free_tiles.png")


if __name__ == "__main__":
    main()
