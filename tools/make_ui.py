#!/usr/bin/python3
"""Makes the pictures of the shared interface styles in assets/ui/.

The styles in assets/ui/interface.xml name these pictures; the sizes below
must match the rectangles written there.

  ui/button.png       240 x 56 push button, four frames stacked downwards:
                      normal, over, down, disabled (rounded jade, teak shadow)
  ui/buttonsmall.png  160 x 44, the same four frames
  ui/checkbox.png     40 x 40 check box: empty, empty lit, ticked (the down
                      frame is what a ticked box shows), disabled
  ui/slidertrack.png  320 x 24 groove of the sliders
  ui/sliderthumb.png  28 x 36 knob that travels along the groove
  ui/panel.png        640 x 440 dialog panel: ivory paper in a teak frame
                      with lacquer-red corner accents
  ui/panelsmall.png   480 x 280, the same for short messages

Regenerate: /usr/bin/python3 tools/make_ui.py
Needs: Debian's python3 with python3-pil; the palette in tools/look.py.
"""
from PIL import Image, ImageDraw, ImageFilter

import look

OUT = look.ASSETS / "ui"
SS = 4  # drawn this many times larger, then reduced for smooth edges

BUTTON = (240, 56)
BUTTON_SMALL = (160, 44)
CHECKBOX = (40, 40)
TRACK = (320, 24)
THUMB = (28, 36)
PANEL = (640, 440)
PANEL_SMALL = (480, 280)


def rgba(colour, alpha=255):
    return tuple(colour) + (alpha,)


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def reduce(img, size):
    return img.resize(size, Image.LANCZOS)


def soft_shadow(size, box, radius, blur, alpha):
    """A blurred rounded shadow layer at full scale."""
    layer = Image.new("RGBA", size, (0, 0, 0, 0))
    ImageDraw.Draw(layer).rounded_rectangle(box, radius=radius, fill=rgba(look.TEAK_DARK, alpha))
    return layer.filter(ImageFilter.GaussianBlur(blur))


def vertical_gradient(size, top, bottom):
    w, h = size
    grad = Image.new("RGBA", size)
    d = ImageDraw.Draw(grad)
    for y in range(h):
        d.line([(0, y), (w, y)], fill=rgba(mix(top, bottom, y / max(h - 1, 1))))
    return grad


def rounded_mask(size, box, radius):
    mask = Image.new("L", size, 0)
    ImageDraw.Draw(mask).rounded_rectangle(box, radius=radius, fill=255)
    return mask


def button_frame(size, state):
    """One frame: a rounded face with a rim, a soft shadow and a top sheen."""
    w, h = size[0] * SS, size[1] * SS
    face, rim = look.BUTTON_STATES[state]
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    radius = look.BUTTON_RADIUS * SS
    pressed = state == "down"
    inset = 3 * SS
    drop = 1 * SS if pressed else 3 * SS
    body = (inset, inset - (0 if pressed else SS), w - inset, h - inset - drop)
    if state != "disabled":
        img.alpha_composite(soft_shadow((w, h), (body[0], body[1] + drop, body[2], body[3] + drop), radius,
                                        2 * SS, 150))
    light = mix(face, look.IVORY, 0.25 if not pressed else 0.05)
    dark = mix(face, look.TEAK_DARK, 0.15 if not pressed else 0.3)
    if state == "over":
        # lit, but dark enough below that light captions stay legible
        light = mix(face, look.IVORY, 0.1)
        dark = mix(face, look.JADE_DARK, 0.5)
    face_layer = vertical_gradient((w, h), dark if pressed else light, light if pressed else dark)
    img.paste(face_layer, (0, 0), rounded_mask((w, h), body, radius))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(body, radius=radius, outline=rgba(rim), width=2 * SS)
    if not pressed and state != "disabled":
        # a thin sheen along the upper edge
        sheen = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        sd = ImageDraw.Draw(sheen)
        sd.rounded_rectangle((body[0] + 4 * SS, body[1] + 3 * SS, body[2] - 4 * SS, body[1] + (h // 3)),
                             radius=radius - 4 * SS, fill=(255, 255, 255, 46))
        img.alpha_composite(sheen)
    if state == "over":
        # lacquer-red accent line under the face
        d.line([(body[0] + radius, body[3] - 3 * SS), (body[2] - radius, body[3] - 3 * SS)],
               fill=rgba(look.LACQUER), width=2 * SS)
    return reduce(img, size)


def strip(frames):
    w, h = frames[0].size
    out = Image.new("RGBA", (w, h * len(frames)), (0, 0, 0, 0))
    for i, f in enumerate(frames):
        out.alpha_composite(f, (0, i * h))
    return out


def button_strip(size):
    return strip([button_frame(size, s) for s in ("normal", "over", "down", "disabled")])


def checkbox_frame(state):
    w, h = CHECKBOX[0] * SS, CHECKBOX[1] * SS
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    box = (4 * SS, 4 * SS, w - 4 * SS, h - 4 * SS)
    disabled = state == "disabled"
    paper = (205, 203, 195) if disabled else (look.IVORY if state != "over" else mix(look.IVORY, look.JADE_LIGHT, 0.3))
    rim = (110, 110, 100) if disabled else (look.JADE if state == "over" else look.TEAK)
    img.alpha_composite(soft_shadow((w, h), (box[0], box[1] + 2 * SS, box[2], box[3] + 2 * SS), 8 * SS, 2 * SS, 120))
    d.rounded_rectangle(box, radius=8 * SS, fill=rgba(paper), outline=rgba(rim), width=3 * SS)
    if state == "down":
        # the tick of a chosen option
        d.line([(11 * SS, 20 * SS), (17 * SS, 27 * SS), (29 * SS, 12 * SS)], fill=rgba(look.LACQUER),
               width=5 * SS, joint="curve")
    return reduce(img, CHECKBOX)


def slider_track():
    w, h = TRACK[0] * SS, TRACK[1] * SS
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    groove = (2 * SS, 7 * SS, w - 2 * SS, h - 7 * SS)
    d.rounded_rectangle(groove, radius=5 * SS, fill=rgba(look.TEAK_DARK), outline=rgba(look.TEAK), width=2 * SS)
    # a jade inlay along the groove
    d.rounded_rectangle((groove[0] + 5 * SS, h // 2 - SS, groove[2] - 5 * SS, h // 2 + SS), radius=SS,
                        fill=rgba(look.JADE_DARK))
    return reduce(img, TRACK)


def slider_thumb():
    w, h = THUMB[0] * SS, THUMB[1] * SS
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    body = (3 * SS, 2 * SS, w - 3 * SS, h - 4 * SS)
    img.alpha_composite(soft_shadow((w, h), (body[0], body[1] + 2 * SS, body[2], body[3] + 2 * SS), 7 * SS,
                                    2 * SS, 150))
    face = vertical_gradient((w, h), mix(look.JADE, look.IVORY, 0.3), look.JADE_DARK)
    img.paste(face, (0, 0), rounded_mask((w, h), body, 7 * SS))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(body, radius=7 * SS, outline=rgba(look.TEAK_DARK), width=2 * SS)
    cx = w // 2
    d.line([(cx, body[1] + 8 * SS), (cx, body[3] - 8 * SS)], fill=rgba(look.LACQUER), width=3 * SS)
    return reduce(img, THUMB)


def panel(size):
    w, h = size[0] * 2, size[1] * 2  # large enough for smooth edges, small enough to stay quick
    s = 2
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    outer = (6 * s, 6 * s, w - 10 * s, h - 10 * s)
    img.alpha_composite(soft_shadow((w, h), (outer[0] + 4 * s, outer[1] + 6 * s, outer[2] + 4 * s, outer[3] + 6 * s),
                                    22 * s, 5 * s, 140))
    wood = vertical_gradient((w, h), mix(look.TEAK, look.GOLD, 0.12), look.TEAK_DARK)
    img.paste(wood, (0, 0), rounded_mask((w, h), outer, 22 * s))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(outer, radius=22 * s, outline=rgba(look.TEAK_DARK), width=2 * s)
    inner = (outer[0] + 16 * s, outer[1] + 16 * s, outer[2] - 16 * s, outer[3] - 16 * s)
    paper = vertical_gradient((w, h), look.IVORY, mix(look.IVORY, look.IVORY_SHADE, 0.6))
    img.paste(paper, (0, 0), rounded_mask((w, h), inner, 12 * s))
    d.rounded_rectangle(inner, radius=12 * s, outline=rgba(look.JADE_DARK), width=2 * s)
    # lacquer-red corner accents on the frame
    r = 5 * s
    for cx, cy in ((outer[0] + 8 * s, outer[1] + 8 * s), (outer[2] - 8 * s, outer[1] + 8 * s),
                   (outer[0] + 8 * s, outer[3] - 8 * s), (outer[2] - 8 * s, outer[3] - 8 * s)):
        d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=rgba(look.LACQUER), outline=rgba(look.GOLD), width=s)
    return img.resize(size, Image.LANCZOS)


def save(img, name):
    path = OUT / name
    path.parent.mkdir(parents=True, exist_ok=True)
    img.save(path, optimize=True)


def main():
    save(button_strip(BUTTON), "button.png")
    save(button_strip(BUTTON_SMALL), "buttonsmall.png")
    save(strip([checkbox_frame(s) for s in ("normal", "over", "down", "disabled")]), "checkbox.png")
    save(slider_track(), "slidertrack.png")
    save(slider_thumb(), "sliderthumb.png")
    save(panel(PANEL), "panel.png")
    save(panel(PANEL_SMALL), "panelsmall.png")


if __name__ == "__main__":
    main()
