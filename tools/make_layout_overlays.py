"""The layout's tile overlays, drawn centred on a tile's picture.

Writes into assets/textures/:
  over.png      the pointed and selected tile: a jade glow over the tile's top face
                with a light rim, translucent so the symbol stays legible
  collgrey.png  a blocked tile while free tiles are shown: a translucent grey veil
                over the top face
Both are tile-picture sized (look.TILE_SIZE) so that they line up with the face.

Regenerate: /usr/bin/python3 tools/make_layout_overlays.py   (needs python3-pil)
"""
import sys
from pathlib import Path

from PIL import Image, ImageDraw

sys.path.insert(0, str(Path(__file__).resolve().parent))
import look  # noqa: E402

SCALE = 4  # drawn large, then reduced, for smooth rounded corners


def overlay(fill, rim, rim_width):
    w, h = look.TILE_SIZE
    x0, y0, x1, y1 = look.TILE_FACE
    big = Image.new("RGBA", (w * SCALE, h * SCALE), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    box = [x0 * SCALE, y0 * SCALE, x1 * SCALE - 1, y1 * SCALE - 1]
    d.rounded_rectangle(box, look.TILE_RADIUS * SCALE, fill=fill, outline=rim, width=rim_width * SCALE)
    return big.resize((w, h), Image.LANCZOS)


def main():
    out = look.ASSETS / "textures"
    out.mkdir(parents=True, exist_ok=True)
    overlay(look.JADE_LIGHT + (70,), look.JADE + (230,), 2).save(out / "over.png")
    overlay((70, 66, 60, 120), (70, 66, 60, 150), 1).save(out / "collgrey.png")


if __name__ == "__main__":
    main()
