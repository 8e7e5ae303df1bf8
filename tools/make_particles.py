#!/usr/bin/python3
"""Makes the particle pictures and particle files.

assets/particles/spark.png   32 x 32 soft white dot (tinted by the effects)
assets/particles/flare.png   64 x 64 soft white four-point flare
assets/particles/flashfx{red,blue,green,yellow}.ini
    one-shot keyframe flashes the board plays on a tile: a ring of sparks, a
    flare and a few twinkles, in the game's lacquer red, a sky blue, jade and
    gold.
assets/textures/fx/particles.png   128 x 32 sheet of four white 32 x 32 cells
    (mote, petal, sparkle, ring) for the INI particle emitter.
assets/particles/mainback.ini
    the board background's endless INI emitter: gold motes turning jade that
    drift slowly up over the whole 1360 x 768 design area. It emits around its
    position, so the owner places it at the middle of the design area.

Random numbers: the keyframe effects draw fractions from the engine generator,
which only reach 0.32767; so a full circle of start directions needs a
"START_SPREAD" of 2 pi / 0.32767 (19.2), and a "_VAR" spread only ever takes
from the value. Graph keys after the first run past 1 so that a particle's
last update still falls inside them.

Regenerate: /usr/bin/python3 tools/make_particles.py
Needs: Debian's python3 with python3-pil and python3-numpy; the palette in tools/look.py.
"""
import math

import numpy as np
from PIL import Image

import look

OUT = look.ASSETS


def save_alpha(alpha, path):
    """A white picture whose opacity is the given 0..1 array."""
    a = np.clip(alpha * 255.0 + 0.5, 0, 255).astype(np.uint8)
    h, w = a.shape
    rgba = np.zeros((h, w, 4), np.uint8)
    rgba[..., :3] = 255
    rgba[..., 3] = a
    path.parent.mkdir(parents=True, exist_ok=True)
    Image.fromarray(rgba, "RGBA").save(path, optimize=True)


def grid(size):
    c = (size - 1) / 2.0
    y, x = np.mgrid[0:size, 0:size].astype(np.float64)
    return (x - c) / (size / 2.0), (y - c) / (size / 2.0)


def soft_dot(size, sharpness=2.2):
    x, y = grid(size)
    r = np.sqrt(x * x + y * y)
    core = np.exp(-(r * sharpness) ** 2)
    return core * np.clip(1.0 - r, 0.0, 1.0) ** 0.5


def flare(size):
    x, y = grid(size)
    r = np.sqrt(x * x + y * y)
    glow = np.exp(-(r * 3.0) ** 2)
    rays = np.exp(-(np.abs(x) * 14.0) ** 2) * np.clip(1.0 - np.abs(y), 0, 1) ** 2 + \
        np.exp(-(np.abs(y) * 14.0) ** 2) * np.clip(1.0 - np.abs(x), 0, 1) ** 2
    return np.clip(glow + 0.8 * rays, 0.0, 1.0) * (r < 1.0)


def petal(size):
    x, y = grid(size)
    a = math.radians(35)
    u = x * math.cos(a) + y * math.sin(a)
    v = -x * math.sin(a) + y * math.cos(a)
    d = (u / 0.85) ** 2 + (v / 0.38) ** 2
    return np.clip(1.0 - d, 0.0, 1.0) ** 0.7


def sparkle(size):
    x, y = grid(size)
    r = np.sqrt(x * x + y * y)
    star = np.exp(-(np.abs(x * y) * 40.0)) * np.clip(1.0 - r, 0, 1) ** 1.5
    return np.clip(star + np.exp(-(r * 4.0) ** 2), 0.0, 1.0)


def ring(size):
    x, y = grid(size)
    r = np.sqrt(x * x + y * y)
    return np.exp(-((r - 0.6) * 8.0) ** 2) * (r < 1.0)


def argb(rgb, a=255):
    return "0x%02X%02X%02X%02X" % (a, rgb[0], rgb[1], rgb[2])


def darker(rgb, f):
    return tuple(int(c * f) for c in rgb)


FLASH_COLOURS = {
    "red": (232, 70, 56),          # brightened lacquer
    "blue": (90, 150, 235),
    "green": look.JADE_LIGHT,
    "yellow": look.GOLD,
}

FLASH_TEMPLATE = """; One-shot flash over a tile ({name}). Made by tools/make_particles.py.
[Main]
X=0
Y=0
Time=0.25

; A ring of sparks thrown out evenly from the tile's middle.
[Item1]
Image=particles/spark
PivotX=16
PivotY=16
DrawAdditive=1
Intense=1
Shape=3
WIDTH=0,24
HEIGHT=0,24
NUMBER=0,18
EMISSION_RANGE=0,1
LIFE=0,0.7
LIFE_VAR=0,0.4
UseDeltaAngle=1
START_DIRECTION=0,6.2832
VELOCITY=0,4.5;0.5,1.2;1.01,0.2
WEIGHT=0,0;1.01,0.6
SIZE=0,0.9;1.01,0.3
SIZE_VAR=0,0.15
SPIN=0,0.05
ALPHA=0,255;0.6,200;1.01,0
COLOR=0,0xFFFFFFFF;0.25,{colour};1.01,{dark}

; The flare: grows, turns a little and fades.
[Item2]
Image=particles/flare
PivotX=32
PivotY=32
DrawAdditive=1
Intense=0
NUMBER=0,1
EMISSION_RANGE=0,1
LIFE=0,0.45
SIZE=0,0.6;0.3,1.6;1.01,2
SPIN=0,0.03
ALPHA=0,230;1.01,0
COLOR=0,{colour}

; A few twinkles drifting off in every direction.
[Item3]
Image=particles/spark
PivotX=16
PivotY=16
DrawAdditive=1
Intense=0
NUMBER=0,10
EMISSION_RANGE=0,1
LIFE=0,0.9
LIFE_VAR=0,0.5
START_DIRECTION=0,0
START_SPREAD=0,19.2
VELOCITY=0,2.2;1.01,0.1
WEIGHT=0,0.3
SIZE=0,0.45;1.01,0.1
ALPHA=0,255;1.01,0
COLOR=0,0xFFFFFFFF;0.3,{colour};1.01,{colour}
"""

MAINBACK = """; The board's background: gold motes turning jade, drifting up over the
; design area. Endless. Made by tools/make_particles.py.
[Default]
ImageFile=textures/fx/particles
nEmission=10
fLifetime=-1
fParticleLifeMin=8
fParticleLifeMax=14
fDirection=0
fSpread=1.2
bRelative=0
fSpeedMin=0.15
fSpeedMax=0.45
fGravityMin=0
fGravityMax=0
fRadialAccelMin=0
fRadialAccelMax=0
fTangentialAccelMin=-0.05
fTangentialAccelMax=0.05
fSizeStart=0.5
fSizeEnd=1
fSizeVar=0.6
fSpinStart=0
fSpinEnd=0
fSpinVar=0
colColorStartR={sr:.3f}
colColorStartG={sg:.3f}
colColorStartB={sb:.3f}
colColorStartA=0.35
colColorEndR={er:.3f}
colColorEndG={eg:.3f}
colColorEndB={eb:.3f}
colColorEndA=0
fColorVar=0.5
fAlphaVar=0.3
iDrawMode=1
bUseRandomRect=1
TextureRect0=0,0,32,32
TextureRect1=32,0,32,32
TextureRect2=64,0,32,32
TextureRect3=96,0,32,32
SrcAreaType=1
SrcAreaSizeX=1360
SrcAreaSizeY=768
"""


def write_text(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(text.replace("\n", "\r\n").encode("ascii"))


def main():
    save_alpha(soft_dot(32), OUT / "particles" / "spark.png")
    save_alpha(flare(64), OUT / "particles" / "flare.png")
    sheet = np.concatenate([soft_dot(32, 1.6), petal(32), sparkle(32), ring(32)], axis=1)
    save_alpha(sheet, OUT / "textures" / "fx" / "particles.png")

    for name, rgb in FLASH_COLOURS.items():
        text = FLASH_TEMPLATE.format(name=name, colour=argb(rgb), dark=argb(darker(rgb, 0.6)))
        write_text(OUT / "particles" / ("flashfx%s.ini" % name), text)

    s = [c / 255.0 for c in look.GOLD]
    e = [c / 255.0 for c in look.JADE_LIGHT]
    write_text(OUT / "particles" / "mainback.ini",
               MAINBACK.format(sr=s[0], sg=s[1], sb=s[2], er=e[0], eg=e[1], eb=e[2]))


if __name__ == "__main__":
    main()
