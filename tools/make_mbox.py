#!/usr/bin/python3
"""Makes the background of the two message boxes in assets/ui/.

  ui/mbox.png       600 x 320 panel of "ui/mbok.xml" and "ui/mbokcancel.xml":
                    the shared dialog panel (ivory paper in a teak frame,
                    tools/make_ui.py), plain
  ui/mbox_band.png  524 x 60 caption band with the lacquer-red rule under it,
                    a picture of its own ("band", placed at 38, 30) so that a
                    box opened without a caption shows no empty band

The boxes' layout in the two ui files matches these sizes: caption band
y 30 … 78, message below it, buttons (the shared "button" style, 240 x 56)
along the bottom from y 236.

Regenerate: /usr/bin/python3 tools/make_mbox.py
Needs: Debian's python3 with python3-pil; tools/look.py and tools/make_ui.py.
"""
from PIL import Image, ImageDraw

import look
import make_ui

SIZE = (600, 320)
BAND = (38, 30, 562, 78)  # caption band inside the paper
BAND_PICTURE_H = 60  # the band and the rule under it


def caption_band(size, band):
    """A clear layer of that size with a caption band (design pixels) and a
    lacquer-red rule with gold ends under it."""
    w, h = size[0] * make_ui.SS, size[1] * make_ui.SS
    layer = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    s = make_ui.SS
    band = tuple(v * s for v in band)
    # a soft ivory-shade band behind the caption
    shade = make_ui.vertical_gradient((w, h), make_ui.mix(look.IVORY, look.IVORY_SHADE, 0.7),
                                      make_ui.mix(look.IVORY, look.IVORY_SHADE, 0.35))
    layer.paste(shade, (0, 0), make_ui.rounded_mask((w, h), band, 10 * s))
    d = ImageDraw.Draw(layer)
    # lacquer-red rule with gold ends under the caption
    y = band[3] + 4 * s
    d.line([(band[0] + 24 * s, y), (band[2] - 24 * s, y)], fill=make_ui.rgba(look.LACQUER), width=2 * s)
    r = 4 * s
    for cx in (band[0] + 18 * s, band[2] - 18 * s):
        d.ellipse((cx - r, y - r, cx + r, y + r), fill=make_ui.rgba(look.GOLD), outline=make_ui.rgba(look.TEAK), width=s)
    return make_ui.reduce(layer, size)


def with_caption_band(size, band):
    """The shared dialog panel of that size with a caption band."""
    img = make_ui.panel(size)
    img.alpha_composite(caption_band(size, band))
    return img


def message_box(size=SIZE):
    """The panel with the caption band; other dialogs use it at their own size."""
    return with_caption_band(size, (BAND[0], BAND[1], size[0] - (SIZE[0] - BAND[2]), BAND[3]))


def main():
    make_ui.save(make_ui.panel(SIZE), "mbox.png")
    width = BAND[2] - BAND[0]
    make_ui.save(caption_band((width, BAND_PICTURE_H), (0, 0, width, BAND[3] - BAND[1])), "mbox_band.png")


if __name__ == "__main__":
    main()
