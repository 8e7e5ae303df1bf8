#!/usr/bin/python3
"""Makes the main menu's animated background room and its pictures.

assets/mainmenu.xml   the room file the main menu runs behind its buttons: a
                      moon glow that breathes, mist drifting over the hills
                      left and right of the menu board, two birds circling
                      slowly, a paper lantern swinging on each side, stars
                      that twinkle now and then, and fireflies rising from
                      the meadows. Everything stays off the menu board
                      (x 500 ... 860) and, but for the lanterns and the mist's
                      outer ends, inside the central 1024 columns (x 168 ...
                      1192) that a 4:3 screen shows.
assets/textures/mainmenu/
    glow.png     220 x 220 soft gold halo for the backdrop's moon (1080, 300)
    mist.png     340 x 70 soft ivory mist band
    bird.png     30 x 14 teak silhouette of a bird in flight
    lantern.png  40 x 150 red paper lantern on its cord, the cord at the top
    star.png     24 x 24 four-point ivory twinkle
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
    path = OUT / FOLDER / name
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
    save(tinted(alpha, look.GOLD), "glow.png")


def mist():
    w, h = 340, 70
    y, x = np.mgrid[0:h, 0:w].astype(np.float64)
    u = (x - (w - 1) / 2) / (w / 2)
    v = (y - (h - 1) / 2) / (h / 2)
    base = np.clip(1.0 - u ** 2, 0, 1) * np.exp(-(v * 1.8) ** 2)
    # A gentle unevenness so the band does not read as a plain ellipse.
    wave = 0.85 + 0.15 * np.sin(x / 23.0) * np.cos(x / 41.0 + 1.3)
    alpha = np.clip(base * wave, 0, 1) * 0.45
    save(tinted(alpha, look.IVORY), "mist.png")


def bird():
    s = 4
    img = Image.new("RGBA", (30 * s, 14 * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    ink = look.TEAK_DARK + (235,)
    # Two wing arcs meeting at the body.
    d.line([(1 * s, 5 * s), (7 * s, 2 * s), (15 * s, 9 * s)], fill=ink, width=2 * s, joint="curve")
    d.line([(15 * s, 9 * s), (23 * s, 2 * s), (29 * s, 5 * s)], fill=ink, width=2 * s, joint="curve")
    d.ellipse([13 * s, 7 * s, 17 * s, 12 * s], fill=ink)
    save(img.resize((30, 14), Image.LANCZOS), "bird.png")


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
    save(img, "lantern.png")


def star():
    n = 24
    y, x = np.mgrid[0:n, 0:n].astype(np.float64)
    u, v = (x - 11.5) / 12, (y - 11.5) / 12
    r = np.hypot(u, v)
    rays = np.exp(-(u * 9) ** 2) * np.clip(1 - abs(v), 0, 1) + np.exp(-(v * 9) ** 2) * np.clip(1 - abs(u), 0, 1)
    alpha = np.clip(rays * 0.9 + np.clip(1 - r * 3, 0, 1), 0, 1)
    save(tinted(alpha, look.IVORY), "star.png")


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
    g = [c / 255.0 for c in look.GOLD]
    path = OUT / "particles" / "mainmenu_fireflies.ini"
    path.write_bytes(FIREFLIES.format(r=g[0], g=g[1], b=g[2]).replace("\n", "\r\n").encode("ascii"))
    (OUT / "mainmenu.xml").write_text(ROOM, encoding="utf-8")


if __name__ == "__main__":
    main()
