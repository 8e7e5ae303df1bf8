#!/usr/bin/python3
"""Makes the main menu's animated background room and its pictures.

assets/mainmenu.xml   the room file the main menu runs behind its buttons: a
                      moon glow that breathes, mist drifting over the hills
                      left and right of the menu board, two birds circling
                      slowly, a paper lantern swinging on each side, stars
                      that twinkle now and then, and fireflies rising from
                      the meadows; thin clouds drifting above and below
                      the title, a stone lantern whose flame flickers
                      (a frame strip) under a wavering glow, a little bird
                      hopping to and fro on the left hill with pauses, a
                      thin waterfall on the right hill over a pool that
                      glints, and plum blossoms turning as they fall.
                      Everything stays off the menu board
                      (x 500 ... 860) and, but for the lanterns and the mist's
                      outer ends, inside the central 1024 columns (x 168 ...
                      1192) that a 4:3 screen shows.
assets/textures/mainmenu/
    glow.png     220 x 220 soft gold halo for the backdrop's moon (1080, 300)
    mist.png     340 x 70 soft ivory mist band
    bird.png     30 x 14 teak silhouette of a bird in flight
    lantern.png  40 x 150 red paper lantern on its cord, the cord at the top
    star.png     24 x 24 four-point ivory twinkle
    clouds_high.png, clouds_high2.png, clouds_low.png
                 1360 x 30, 24 and 32 bands of thin ivory wisps, seamless
                 sideways; their alpha is in the pictures, so that the
                 layers are drawn at full object alpha (the cheaper blend
                 on the software renderer)
    stonelantern.png  56 x 92 stone lantern with a dark window
    lanternflame.png  six 56 x 92 frames of a flame in that window (336 x 92)
    lanternglow.png   96 x 96 soft gold glow
    stream.png   18 x 96 waterfall, seamless top to bottom
    pool.png, glint.png  76 x 20 pool and the ripple glint over it
    blossom.png  28 x 28 plum blossom
    hopbird.png  four 28 x 24 frames of a small bird hopping (112 x 24)
assets/particles/mainmenu_fireflies.ini
    endless emitter of a few gold motes rising over a 300 x 120 meadow patch

Room rules the menu relies on: every object "drawz" 0; no profile pairs
("statesshow"/"stateshide") and no commands ("flagsshow"); no sounds of its
own; music "mainmenu" (the menu's own track) with "StartMusicNow" and
"StopPrevMusic" off, so showing the room neither restarts nor stops it;
particle objects "active" 1 with an endless emitter.

Regenerate: /usr/bin/python3 tools/make_mainmenu_room.py
Needs: Debian's python3 with python3-pil and python3-numpy; the palette in
tools/look.py.
"""
import numpy as np
from PIL import Image, ImageDraw, ImageFilter

import look

OUT = look.ASSETS
FOLDER = "textures/mainmenu/"


def save(img, name):
    path = OUT / FOLDER / (name + ".png")
    path.parent.mkdir(parents=True, exist_ok=True)
    img.save(path, optimize=True)


def tinted(alpha, rgb):
    a = np.clip(alpha * 255.0 + 0.5, 0, 255).astype(np.uint8)
    h, w = a.shape
    rgba = np.zeros((h, w, 4), np.uint8)
    rgba[..., 0], rgba[..., 1], rgba[..., 2] = rgb
    rgba[..., 3] = a
    return Image.fromarray(rgba, "RGBA")


def glow():
    n = 220
    y, x = np.mgrid[0:n, 0:n].astype(np.float64)
    r = np.hypot(x - (n - 1) / 2, y - (n - 1) / 2) / (n / 2)
    alpha = np.clip(1.0 - r, 0, 1) ** 2.2 * 0.8
    save(tinted(alpha, look.GOLD), "glow")


def mist():
    w, h = 340, 70
    y, x = np.mgrid[0:h, 0:w].astype(np.float64)
    u = (x - (w - 1) / 2) / (w / 2)
    v = (y - (h - 1) / 2) / (h / 2)
    base = np.clip(1.0 - u ** 2, 0, 1) * np.exp(-(v * 1.8) ** 2)
    # A gentle unevenness so the band does not read as a plain ellipse.
    wave = 0.85 + 0.15 * np.sin(x / 23.0) * np.cos(x / 41.0 + 1.3)
    alpha = np.clip(base * wave, 0, 1) * 0.45
    save(tinted(alpha, look.IVORY), "mist")


def bird():
    s = 4
    img = Image.new("RGBA", (30 * s, 14 * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    ink = look.TEAK_DARK + (235,)
    # Two wing arcs meeting at the body.
    d.line([(1 * s, 5 * s), (7 * s, 2 * s), (15 * s, 9 * s)], fill=ink, width=2 * s, joint="curve")
    d.line([(15 * s, 9 * s), (23 * s, 2 * s), (29 * s, 5 * s)], fill=ink, width=2 * s, joint="curve")
    d.ellipse([13 * s, 7 * s, 17 * s, 12 * s], fill=ink)
    save(img.resize((30, 14), Image.LANCZOS), "bird")


def lantern():
    s = 3
    w, h = 40, 150
    img = Image.new("RGBA", (w * s, h * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    cx = w * s // 2
    d.line([(cx, 0), (cx, 84 * s)], fill=look.TEAK_DARK + (255,), width=s)
    d.rectangle([cx - 9 * s, 82 * s, cx + 9 * s, 88 * s], fill=look.GOLD_DARK + (255,))
    d.ellipse([2 * s, 86 * s, (w - 2) * s, 138 * s], fill=look.LACQUER + (255,), outline=look.LACQUER_DARK + (255,),
              width=s)
    for k in (-10, 0, 10):
        d.arc([cx - (14 - abs(k) // 2) * s + k * s // 2, 87 * s, cx + (14 - abs(k) // 2) * s + k * s // 2, 137 * s],
              250, 290, fill=look.LACQUER_DARK + (200,), width=s)
    d.line([(cx - 16 * s, 112 * s), (cx + 16 * s, 112 * s)], fill=look.GOLD + (160,), width=s)
    d.rectangle([cx - 9 * s, 136 * s, cx + 9 * s, 141 * s], fill=look.GOLD_DARK + (255,))
    d.line([(cx, 141 * s), (cx, 149 * s)], fill=look.GOLD + (255,), width=2 * s)
    img = img.resize((w, h), Image.LANCZOS)
    # A warm light inside the paper.
    glow_layer = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    ImageDraw.Draw(glow_layer).ellipse([12, 98, 28, 122], fill=look.GOLD + (120,))
    glow_layer = glow_layer.filter(ImageFilter.GaussianBlur(5))
    img = Image.alpha_composite(img, Image.composite(glow_layer, Image.new("RGBA", (w, h)), img.split()[3]))
    save(img, "lantern")


def star():
    n = 24
    y, x = np.mgrid[0:n, 0:n].astype(np.float64)
    u, v = (x - 11.5) / 12, (y - 11.5) / 12
    r = np.hypot(u, v)
    rays = np.exp(-(u * 9) ** 2) * np.clip(1 - abs(v), 0, 1) + np.exp(-(v * 9) ** 2) * np.clip(1 - abs(u), 0, 1)
    alpha = np.clip(rays * 0.9 + np.clip(1 - r * 3, 0, 1), 0, 1)
    save(tinted(alpha, look.IVORY), "star")


def cloud_band(name, w, h, seed, count, strength):
    """A band of long thin ivory wisps that repeats every w columns (each
    wisp is measured the short way round the band), soft at its top and
    bottom rows."""
    rng = np.random.default_rng(seed)
    y, x = np.mgrid[0:h, 0:w].astype(np.float64)
    alpha = np.zeros((h, w))
    for _ in range(count):
        cx, cy = rng.uniform(0, w), rng.uniform(h * 0.3, h * 0.7)
        length, thick = rng.uniform(70, 260), rng.uniform(2.5, 6.0)
        dx = (x - cx + w / 2) % w - w / 2
        # A little sag along the wisp, thinner towards its ends.
        centre = cy + 3.0 * np.sin(dx / length * 2.2)
        taper = np.clip(1 - (dx / length) ** 2, 0, 1)
        alpha += np.exp(-((y - centre) / (thick * (0.4 + 0.6 * taper))) ** 2) * taper ** 1.5 * rng.uniform(0.5, 1)
    v = np.linspace(-1, 1, h)[:, None]
    alpha = np.clip(alpha, 0, 1) * np.exp(-(v * 1.6) ** 6) * strength
    save(tinted(alpha, look.IVORY), name)


def stone_lantern():
    """A small stone lantern (56 x 92): cap, lit chamber with a dark window,
    post and foot. The window is left dark for the flame strip."""
    s = 4
    w, h = 56, 92
    img = Image.new("RGBA", (w * s, h * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    stone = tuple(int(a * 0.55 + b * 0.45) for a, b in zip(look.IVORY_SHADE, look.TEAK_DARK)) + (255,)
    edge = look.TEAK_DARK + (255,)
    d.polygon([(4 * s, 24 * s), (28 * s, 8 * s), (52 * s, 24 * s)], fill=stone, outline=edge)
    d.ellipse([24 * s, 2 * s, 32 * s, 10 * s], fill=stone, outline=edge)
    d.rectangle([12 * s, 24 * s, 44 * s, 54 * s], fill=stone, outline=edge, width=s)
    d.rectangle([19 * s, 30 * s, 37 * s, 48 * s], fill=look.TEAK_DARK + (255,))
    d.rectangle([8 * s, 54 * s, 48 * s, 59 * s], fill=stone, outline=edge)
    d.rectangle([22 * s, 59 * s, 34 * s, 82 * s], fill=stone, outline=edge)
    d.rectangle([10 * s, 82 * s, 46 * s, 90 * s], fill=stone, outline=edge)
    save(img.resize((w, h), Image.LANCZOS), "stonelantern")


def lantern_flame():
    """Six frames of a candle flame in the stone lantern's window, side by
    side (336 x 92), each frame the size of the lantern."""
    w, h, frames = 56, 92, 6
    strip = Image.new("RGBA", (w * frames, h), (0, 0, 0, 0))
    y, x = np.mgrid[0:h, 0:w].astype(np.float64)
    for f in range(frames):
        phase = 2 * np.pi * f / frames
        sway = 1.5 * np.sin(phase)
        tall = 1.0 + 0.15 * np.sin(2 * phase + 0.7)
        cx, base = 28.0, 46.0
        # The flame leans with the sway more the higher it reaches.
        v = (base - y) / (14.0 * tall)
        u = (x - cx - sway * np.clip(v, 0, 1) ** 1.5) / (4.2 * (1.0 - 0.55 * np.clip(v, 0, 1)))
        flame = np.clip(1 - u ** 2, 0, 1) * np.clip(1 - ((v - 0.35) / 0.65) ** 2, 0, 1)
        core = np.clip(flame * 1.6 - 0.6, 0, 1)
        warm = np.exp(-(((x - cx) / 9) ** 2 + ((y - 39) / 9) ** 2)) * (0.45 + 0.1 * np.sin(phase))
        # Only inside the window.
        inside = (x >= 19) & (x <= 37) & (y >= 30) & (y <= 48)
        rgb = np.zeros((h, w, 3))
        for c in range(3):
            hot = look.GOLD[c] * (1 - core) + look.IVORY[c] * core
            rgb[..., c] = look.LACQUER[c] * (1 - np.clip(flame * 2, 0, 1)) + hot * np.clip(flame * 2, 0, 1)
        alpha = np.clip(np.maximum(flame * 1.3, warm), 0, 1) * inside
        frame = np.dstack([np.clip(rgb, 0, 255), alpha * 255]).astype(np.uint8)
        strip.paste(Image.fromarray(frame, "RGBA"), (f * w, 0))
    save(strip, "lanternflame")


def soft_glow(name, n, rgb, peak, power):
    y, x = np.mgrid[0:n, 0:n].astype(np.float64)
    r = np.hypot(x - (n - 1) / 2, y - (n - 1) / 2) / (n / 2)
    save(tinted(np.clip(1.0 - r, 0, 1) ** power * peak, rgb), name)


def stream():
    """A thin waterfall (18 x 96) that repeats top to bottom: jade water with
    ivory streaks."""
    w, h = 18, 96
    y, x = np.mgrid[0:h, 0:w].astype(np.float64)
    rng = np.random.default_rng(7)
    streaks = np.zeros((h, w))
    for _ in range(9):
        cx = rng.uniform(3, w - 3)
        k = int(rng.integers(1, 4))
        streaks += np.exp(-((x - cx) / 1.2) ** 2) * (0.5 + 0.5 * np.sin(2 * np.pi * k * y / h + rng.uniform(0, 6)))
    streaks = np.clip(streaks / streaks.max(), 0, 1)
    edge = np.clip(1 - ((x - (w - 1) / 2) / (w / 2)) ** 4, 0, 1)
    rgb = np.zeros((h, w, 3))
    for c in range(3):
        rgb[..., c] = look.JADE_LIGHT[c] * (1 - streaks) + look.IVORY[c] * streaks
    alpha = edge * (0.45 + 0.5 * streaks)
    save(Image.fromarray(np.dstack([rgb, alpha * 255]).astype(np.uint8), "RGBA"), "stream")


def pool():
    w, h = 76, 20
    y, x = np.mgrid[0:h, 0:w].astype(np.float64)
    r = np.hypot((x - (w - 1) / 2) / (w / 2), (y - (h - 1) / 2) / (h / 2))
    save(tinted(np.clip(1 - r, 0, 1) ** 0.6 * 0.85, look.JADE_DARK), "pool")
    ripple = np.clip(1 - np.abs(r - 0.55) * 7, 0, 1) * (np.sin(x / 3.1) * 0.5 + 0.5)
    save(tinted(np.clip(ripple, 0, 1) * 0.9, look.IVORY), "glint")


def blossom():
    """A five-petal plum blossom (28 x 28): lacquer petals round a gold heart."""
    s = 4
    n = 28
    img = Image.new("RGBA", (n * s, n * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    c = n * s / 2
    for k in range(5):
        a = 2 * np.pi * k / 5 - np.pi / 2
        px, py = c + np.cos(a) * 7 * s, c + np.sin(a) * 7 * s
        d.ellipse([px - 6 * s, py - 6 * s, px + 6 * s, py + 6 * s], fill=look.LACQUER + (235,),
                  outline=look.LACQUER_DARK + (255,), width=s // 2)
    d.ellipse([c - 3.5 * s, c - 3.5 * s, c + 3.5 * s, c + 3.5 * s], fill=look.GOLD + (255,))
    for k in range(5):
        a = 2 * np.pi * (k + 0.5) / 5 - np.pi / 2
        d.line([(c, c), (c + np.cos(a) * 5 * s, c + np.sin(a) * 5 * s)], fill=look.GOLD_DARK + (255,), width=s // 2)
    save(img.resize((n, n), Image.LANCZOS), "blossom")


def hop_bird():
    """Four frames (28 x 24 each, 112 x 24) of a small round bird seen from
    the front, hopping: crouch, spring, top, land. Facing the viewer, it reads
    right whichever way it goes."""
    w, h, frames = 28, 24, 4
    s = 4
    strip = Image.new("RGBA", (w * frames, h), (0, 0, 0, 0))
    lifts = (0, 3, 5, 2)
    for f, lift in enumerate(lifts):
        img = Image.new("RGBA", (w * s, h * s), (0, 0, 0, 0))
        d = ImageDraw.Draw(img)
        body = look.TEAK + (255,)
        dark = look.TEAK_DARK + (255,)
        top = (20 - lift) * s
        d.ellipse([7 * s, top - 11 * s, 21 * s, top + 1 * s], fill=body, outline=dark, width=s // 2)
        d.ellipse([9 * s, top - 15 * s, 19 * s, top - 6 * s], fill=body, outline=dark, width=s // 2)
        d.ellipse([10 * s, top - 6 * s, 18 * s, top], fill=look.IVORY_SHADE + (255,))
        for ex in (12, 16):
            d.ellipse([(ex - 1) * s, top - 12 * s, (ex + 1) * s, top - 10 * s], fill=look.INK + (255,))
        d.polygon([(13 * s, top - 9 * s), (15 * s, top - 9 * s), (14 * s, top - 7 * s)], fill=look.GOLD + (255,))
        wing = 2 if f in (1, 2) else 0
        d.ellipse([(4 - wing) * s, top - 8 * s, 9 * s, top - 2 * s - wing * s], fill=dark)
        d.ellipse([19 * s, top - 8 * s, (24 + wing) * s, top - 2 * s - wing * s], fill=dark)
        if lift < 3:
            for fx in (12, 16):
                d.line([(fx * s, (top - s)), (fx * s, 23 * s)], fill=look.GOLD_DARK + (255,), width=s)
        strip.paste(img.resize((w, h), Image.LANCZOS), (f * w, 0))
    save(strip, "hopbird")


FIREFLIES = """; Fireflies of the main menu's room: a few gold motes rising slowly over a
; meadow patch around the object's point. Endless. Made by
; tools/make_mainmenu_room.py.
[Default]
ImageFile=textures/fx/particles
nEmission=3
fLifetime=-1
fParticleLifeMin=4
fParticleLifeMax=7
fDirection=0
fSpread=0.8
bRelative=0
fSpeedMin=0.1
fSpeedMax=0.3
fGravityMin=0
fGravityMax=0
fRadialAccelMin=0
fRadialAccelMax=0
fTangentialAccelMin=-0.08
fTangentialAccelMax=0.08
fSizeStart=0.35
fSizeEnd=0.6
fSizeVar=0.4
fSpinStart=0
fSpinEnd=0
fSpinVar=0
colColorStartR={r:.3f}
colColorStartG={g:.3f}
colColorStartB={b:.3f}
colColorStartA=0.9
colColorEndR={r:.3f}
colColorEndG={g:.3f}
colColorEndB={b:.3f}
colColorEndA=0
fColorVar=0.2
fAlphaVar=0.3
iDrawMode=1
bUseRandomRect=0
TextureRect0=0,0,32,32
SrcAreaType=1
SrcAreaSizeX=300
SrcAreaSizeY=120
"""

ROOM = """<?xml version="1.0" encoding="UTF-8"?>
<!-- The main menu's animated background; made by tools/make_mainmenu_room.py.
     Drawn over the menu's backdrop and under its buttons. Every object stays
     on layer 0; nothing writes to the profile or posts commands; the music
     settings leave the menu's own track alone. -->
<room>
  <Common name="mainmenu" folder="textures/mainmenu/" music="mainmenu" StartMusicNow="0" StopPrevMusic="0"/>
  <Objects>
    <object type="cloud" id="cloudshigh" rect="0,4,1360,30" imgclouds="clouds_high" speed="7"
            imgclouds2="clouds_high2" speed2="12" drawz="0"/>
    <object type="cloud" id="cloudslow" rect="0,148,1360,32" imgclouds="clouds_low" speed="-9" drawz="0"/>
    <object id="moonglow" name="glow" x="970" y="190" blendmode="additive" a="0.4" effector="moonbreath" drawz="0"/>
    <object id="star1" name="star" x="236" y="168" a="0" effector="twinkle1" drawz="0"/>
    <object id="star2" name="star" x="408" y="132" a="0" effector="twinkle2" drawz="0"/>
    <object id="star3" name="star" x="1150" y="150" a="0" effector="twinkle3" drawz="0"/>
    <object id="bird1" name="bird" x="260" y="200" effector="circle1" drawz="0"/>
    <object id="bird2" name="bird" x="940" y="160" effector="circle2" drawz="0"/>
    <object type="transp" id="mists" drawz="0">
      <object id="mistleft" name="mist" x="130" y="420" a="0.8" effector="driftleft" drawz="0"/>
      <object id="mistright" name="mist" x="880" y="400" a="0.8" effector="driftright" drawz="0"/>
    </object>
    <object id="lanternleft" name="lantern" x="128" y="0" effector="swingleft" drawz="0"/>
    <object id="lanternright" name="lantern" x="1192" y="0" effector="swingright" drawz="0"/>
    <object type="cadrobj" id="stonelantern" name="stonelantern" x="392" y="500" w="56" h="92"
            anim="lanternflame" frames="6" tw="336" th="92" speed="0.11" loop="-1" drawz="0"/>
    <object type="light_obj" id="stoneglow" name="lanternglow" x="372" y="491" blendmode="additive" a="0.6"
            mina="0.1" maxa="1" da="0.3" mint="0.15" maxt="0.6" drawz="0"/>
    <object type="animlinemover" id="hopbird" x="232" y="548" filename="hopbird" cadr_width="28"
            cadr_height="24" frames="4" tw="112" th="24" speed="0.12" play="1" active="1" drawz="0">
      <movedat pause="2" diff="1" startX="232" startY="548" endX="340" endY="548" time="4"/>
      <movedat pause="3" diff="1.5" sflp="1" endX="232" endY="548" time="4"/>
    </object>
    <object type="uvspin_obj" id="stream" name="stream" x="962" y="452" v1="0" v2="1.15" time="1.6" asc="0"
            drawz="0"/>
    <object type="morph_obj" id="pool" name="pool" x="933" y="552" mname="glint" mx="933" my="552" time="1.2"
            pause="0.8" pause2="0.4" max_alpha="0.9" drawz="0"/>
    <object type="asterix" id="blossomleft" name="blossom" x="300" y="230" a="0" rot_time="6" clockwise="0"
            active="1" effector="fallleft" drawz="0"/>
    <object type="asterix" id="blossomright" name="blossom" x="1140" y="232" a="0" rot_time="8" active="1"
            effector="fallright" drawz="0"/>
    <object type="particle" id="firefliesleft" x="330" y="600" particle="particles/mainmenu_fireflies.ini"
            active="1" drawz="0"/>
    <object type="particle" id="firefliesright" x="1030" y="600" particle="particles/mainmenu_fireflies.ini"
            active="1" drawz="0"/>
  </Objects>

  <effector name="moonbreath" loop="-1">
    <key id="o" time="0" value="0.35"/><key id="o" time="4" value="0.8"/><key id="o" time="8" value="0.35"/>
  </effector>
  <effector name="twinkle1" loop="1">
    <key id="o" time="0" value="0"/><key id="o" time="0.7" value="1"/><key id="o" time="1.6" value="0"/>
    <repeater type="vartime" time="5" offset="2" stime="0.5" soffset="0.5"/>
  </effector>
  <effector name="twinkle2" loop="1">
    <key id="o" time="0" value="0"/><key id="o" time="0.6" value="0.9"/><key id="o" time="1.4" value="0"/>
    <repeater type="vartime" time="6" offset="2.5" stime="2" soffset="1"/>
  </effector>
  <effector name="twinkle3" loop="1">
    <key id="o" time="0" value="0"/><key id="o" time="0.8" value="1"/><key id="o" time="1.8" value="0"/>
    <repeater type="vartime" time="7" offset="3" stime="3.5" soffset="1"/>
  </effector>
  <effector type="trajectory" name="circle1" loop="-1" trajfile="ellipse" elipsex1="190" elipsey1="190"
            elipsew="220" elipseh="20" amplituda="60" time="26" calc_angle="0" hide="0"/>
  <effector type="trajectory" name="circle2" loop="-1" trajfile="ellipse" elipsex1="900" elipsey1="170"
            elipsew="240" elipseh="40" amplituda="50" time="31" calc_angle="0" hide="0"/>
  <effector type="random" name="driftleft" tracks="x,o" minmax="100,150;0.5,0.95" dt="7" dtd="3" tbc="2" tbcd="1"/>
  <effector type="randomsv" name="driftright" tracks="x,o" minmax="860,960;0.5,0.95" sminmax="880,940;0.6,0.8"
            dt="8" dtd="3" tbc="2" tbcd="1"/>
  <effector name="fallleft" loop="-1">
    <key id="x" time="0" value="300"/><key id="x" time="5" value="350"/><key id="x" time="10" value="330"/>
    <key id="x" time="16" value="440"/>
    <key id="y" time="0" value="230"/><key id="y" time="16" value="470"/>
    <key id="o" time="0" value="0"/><key id="o" time="2" value="1"/><key id="o" time="13" value="1"/>
    <key id="o" time="16" value="0"/><key id="o" time="21" value="0"/>
  </effector>
  <effector name="fallright" loop="-1">
    <key id="x" time="0" value="1140"/><key id="x" time="6" value="1100"/><key id="x" time="12" value="1120"/>
    <key id="x" time="18" value="1010"/>
    <key id="y" time="0" value="232"/><key id="y" time="18" value="440"/>
    <key id="o" time="0" value="0"/><key id="o" time="4" value="0"/><key id="o" time="6" value="1"/>
    <key id="o" time="15" value="1"/><key id="o" time="18" value="0"/><key id="o" time="20" value="0"/>
  </effector>
  <effector name="swingleft" loop="-1">
    <key id="a" time="0" value="-0.05"/><key id="a" time="2.2" value="0.05"/><key id="a" time="4.4" value="-0.05"/>
  </effector>
  <effector name="swingright" loop="-1">
    <key id="a" time="0" value="0.04"/><key id="a" time="2.6" value="-0.05"/><key id="a" time="5.2" value="0.04"/>
  </effector>
</room>
"""


def main():
    glow()
    mist()
    bird()
    lantern()
    star()
    cloud_band("clouds_high", look.DESIGN_W, 30, 11, 9, 0.45)
    cloud_band("clouds_high2", look.DESIGN_W, 24, 12, 6, 0.3)
    cloud_band("clouds_low", look.DESIGN_W, 32, 13, 8, 0.34)
    stone_lantern()
    lantern_flame()
    soft_glow("lanternglow", 96, look.GOLD, 0.75, 1.8)
    stream()
    pool()
    blossom()
    hop_bird()
    g = [c / 255.0 for c in look.GOLD]
    path = OUT / "particles" / "mainmenu_fireflies.ini"
    path.write_bytes(FIREFLIES.format(r=g[0], g=g[1], b=g[2]).replace("\n", "\r\n").encode("ascii"))
    (OUT / "mainmenu.xml").write_text(ROOM, encoding="utf-8")


if __name__ == "__main__":
    main()
