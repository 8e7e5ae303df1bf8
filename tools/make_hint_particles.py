#!/usr/bin/python3
"""Makes the particle sheet of the sparkle hint over hidden-object items.

assets/textures/effect/particles.png
    a 128 x 128 sheet of 32 x 32 cells: soft glints in gold, ivory, jade and
    lacquer, each cell one particle. The sparkle hint takes the cell at
    (32, 64): a warm gold four-point sparkle with a white heart and faint
    diagonal rays, drawn at 0.2 ... 1.0 of its size while it rises.

Regenerate: /usr/bin/python3 tools/make_hint_particles.py
Needs: Debian's python3 with python3-pil and python3-numpy, the palette in
tools/look.py and the shapes of tools/make_effects.py.
"""
import numpy as np

import look
from make_effects import OUT, glint, polar, save, soft_dot, tinted

CELL = 32
GRID = 4


def sparkle():
    """The hint's own cell: four long rays, four short ones, a bright heart."""
    r, _ = polar(CELL)
    long_rays = glint(CELL, 4, 0.07)
    short_rays = glint(CELL, 4, 0.1, turn=np.pi / 4) * np.clip(1.0 - r * 1.6, 0, 1)
    alpha = np.clip(long_rays + 0.6 * short_rays, 0, 1)
    return tinted(alpha, look.GOLD, core=np.clip(soft_dot(CELL, 3.0) * 1.4, 0, 1))


def cell(kind, rgb):
    if kind == "dot":
        d = soft_dot(CELL, 2.4)
        return tinted(d, rgb, core=np.clip(d - 0.4, 0, 1))
    if kind == "cross":
        g = glint(CELL, 4, 0.1)
        return tinted(g, rgb, core=np.clip(g - 0.6, 0, 1))
    g = glint(CELL, 6, 0.12, turn=np.pi / 6)
    return tinted(g, rgb, core=np.clip(g - 0.6, 0, 1))


def sheet():
    out = np.zeros((CELL * GRID, CELL * GRID, 4), np.float64)
    colours = (look.GOLD, look.IVORY, look.JADE_LIGHT, look.LACQUER)
    kinds = ("dot", "cross", "star", "dot")
    for row in range(GRID):
        for col in range(GRID):
            picture = cell(kinds[row], colours[col])
            if (col, row) == (1, 2):
                picture = sparkle()
            out[row * CELL:(row + 1) * CELL, col * CELL:(col + 1) * CELL] = picture
    return out


def main():
    save(sheet(), OUT / "effect" / "particles.png")


if __name__ == "__main__":
    main()
