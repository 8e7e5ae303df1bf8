#!/usr/bin/python3
"""Makes the pictures of the balance and crossed-lines modes.

  textures/gui/gamescreen/redblue_track.png  400 x 40 balance track: the red
        side on the left, the blue side on the right, ivory in the middle,
        seven notches for the balance -3 ... +3 (+3 is the red end)
  textures/gui/gamescreen/redblue_thumb.png  32 x 52 jade weight that travels
        along the track
  textures/gui/lines/layline1.png      48 x 16 line of a held pair (gold on teak)
  textures/gui/lines/layline2.png      the candidate line that crosses it (jade)
  textures/gui/lines/layline1red.png   the held line when the candidate would not go
  textures/gui/lines/layline2red.png   a candidate line that would not go (lacquer)
        Each line texture is three columns: left cap 16, middle 16, right cap
        16; the "w" of its description in ui/interface.xml is the middle width.

ui/interface.xml places the balance ("redblueslider": x, y of the track,
xoffset = the thumb's inset at each end) and names the line textures.

Regenerate: /usr/bin/python3 tools/make_mode_extras.py
Needs: Debian's python3 with python3-pil; tools/look.py and tools/make_ui.py.
"""
from PIL import Image, ImageDraw

import look
import make_ui

SS = 4
TRACK = (400, 40)
THUMB = (32, 52)
TRACK_INSET = 24   # the thumb's centre travels from TRACK_INSET to width - TRACK_INSET
LINE = (48, 16)
CAP = 16


def rgba(c, a=255):
    return make_ui.rgba(c, a)


def track():
    w, h = TRACK[0] * SS, TRACK[1] * SS
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    body = (2 * SS, 8 * SS, w - 2 * SS, h - 8 * SS)
    img.alpha_composite(make_ui.soft_shadow((w, h), (body[0], body[1] + 3 * SS, body[2], body[3] + 3 * SS),
                                            10 * SS, 3 * SS, 140))
    # red on the left, ivory in the middle, blue on the right
    band = Image.new("RGBA", (w, h))
    d = ImageDraw.Draw(band)
    for x in range(w):
        t = x / (w - 1)
        if t < 0.5:
            c = make_ui.mix(look.LACQUER, look.IVORY, t / 0.5)
        else:
            c = make_ui.mix(look.IVORY, look.INDIGO, (t - 0.5) / 0.5)
        d.line([(x, 0), (x, h)], fill=rgba(c))
    img.paste(band, (0, 0), make_ui.rounded_mask((w, h), body, 10 * SS))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(body, radius=10 * SS, outline=rgba(look.TEAK_DARK), width=3 * SS)
    # notches at -3 ... +3
    inset = TRACK_INSET * SS
    for k in range(7):
        x = inset + (w - 2 * inset) * k // 6
        long = k in (0, 3, 6)
        d.line([(x, body[1] + (3 if long else 7) * SS), (x, body[3] - (3 if long else 7) * SS)],
               fill=rgba(look.TEAK_DARK, 220), width=(3 if long else 2) * SS)
    return make_ui.reduce(img, TRACK)


def thumb():
    w, h = THUMB[0] * SS, THUMB[1] * SS
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    body = (4 * SS, 3 * SS, w - 4 * SS, h - 6 * SS)
    img.alpha_composite(make_ui.soft_shadow((w, h), (body[0], body[1] + 3 * SS, body[2], body[3] + 3 * SS),
                                            9 * SS, 2 * SS, 160))
    face = make_ui.vertical_gradient((w, h), make_ui.mix(look.JADE, look.IVORY, 0.35), look.JADE_DARK)
    img.paste(face, (0, 0), make_ui.rounded_mask((w, h), body, 9 * SS))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(body, radius=9 * SS, outline=rgba(look.TEAK_DARK), width=2 * SS)
    cx = w // 2
    d.line([(cx, body[1] + 9 * SS), (cx, body[3] - 9 * SS)], fill=rgba(look.GOLD), width=3 * SS)
    return make_ui.reduce(img, THUMB)


def line(core, rim):
    """A rounded cord: caps are rings centred on the end points, the middle a band."""
    w, h = LINE[0] * SS, LINE[1] * SS
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    cap = CAP * SS
    mid_top, mid_bottom = h // 2 - 3 * SS, h // 2 + 3 * SS
    # the band runs the whole middle column and into the inner half of each cap
    d.rectangle((cap // 2, mid_top, w - cap // 2, mid_bottom), fill=rgba(rim))
    d.rectangle((cap // 2, mid_top + SS, w - cap // 2, mid_bottom - SS), fill=rgba(core))
    for x0 in (0, w - cap):
        box = (x0 + 2 * SS, 2 * SS, x0 + cap - 2 * SS, h - 2 * SS)
        d.ellipse(box, fill=rgba(rim))
        d.ellipse((box[0] + 2 * SS, box[1] + 2 * SS, box[2] - 2 * SS, box[3] - 2 * SS), fill=rgba(core))
        d.ellipse((box[0] + 5 * SS, box[1] + 5 * SS, box[2] - 5 * SS, box[3] - 5 * SS), fill=rgba(look.IVORY))
    return make_ui.reduce(img, LINE)


def save(img, name):
    path = look.ASSETS / "textures" / "gui" / name
    path.parent.mkdir(parents=True, exist_ok=True)
    img.save(path, optimize=True)


def main():
    save(track(), "gamescreen/redblue_track.png")
    save(thumb(), "gamescreen/redblue_thumb.png")
    save(line(look.GOLD, look.TEAK_DARK), "lines/layline1.png")
    save(line(look.JADE_LIGHT, look.JADE_DARK), "lines/layline2.png")
    save(line(make_ui.mix(look.GOLD, look.LACQUER, 0.5), look.LACQUER_DARK), "lines/layline1red.png")
    save(line(make_ui.mix(look.LACQUER, look.IVORY, 0.2), look.LACQUER_DARK), "lines/layline2red.png")


if __name__ == "__main__":
    main()
