"""The game's look in one place: palette, fonts and sizes every generator uses.

Teak-and-jade with lacquer-red accents on warm ivory tiles. Import this module
from any generator in tools/ instead of writing colours or font paths again.
Needs: Debian's python3 with python3-pil (run generators with /usr/bin/python3).
"""
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"

DESIGN_W, DESIGN_H = 1360, 768
# The design columns a 4:3 screen shows, first and last: the central 1024.
SHOWN_43 = ((DESIGN_W - 1024) // 2, (DESIGN_W + 1024) // 2 - 1)
# The board's play panel on every stage backdrop (x0, y0, x1, y1, inclusive):
# whole inside SHOWN_43 with 8 px on either side, its rim in line with the
# board's keys below it. The campaign's layouts are centred on it.
PLAY_PANEL = (SHOWN_43[0] + 8, 40, SHOWN_43[1] - 8, 645)

# Palette (R, G, B)
IVORY = (246, 238, 220)        # tile faces, light panels
IVORY_SHADE = (222, 208, 182)  # tile sides
TEAK = (112, 66, 38)           # frames, wood
TEAK_DARK = (64, 36, 22)       # shadows, outlines
JADE = (46, 139, 112)          # primary buttons, highlights
JADE_DARK = (24, 88, 70)
JADE_LIGHT = (120, 196, 168)
LACQUER = (178, 34, 34)        # accents, warnings
LACQUER_DARK = (120, 20, 20)
GOLD = (222, 178, 82)          # stars, rewards
INK = (38, 30, 24)             # body text on light
PAPER_TEXT = (250, 244, 230)   # text on dark
SHADE = (8, 6, 4)              # screen fade

# Button states: face colour, rim colour
BUTTON_STATES = {
    "normal": (JADE, JADE_DARK),
    "over": (JADE_LIGHT, JADE),
    "down": (JADE_DARK, TEAK_DARK),
    "disabled": ((150, 150, 140), (110, 110, 100)),
}
BUTTON_RADIUS = 12

# Fonts from Debian packages (fonts-dejavu-core, fonts-dejavu-extra; licence in
# /usr/share/doc/fonts-dejavu-core/copyright).
FONT_DIR = Path("/usr/share/fonts/truetype/dejavu")
TITLE_FONT = FONT_DIR / "DejaVuSerif-Bold.ttf"
BODY_FONT = FONT_DIR / "DejaVuSans.ttf"
BODY_BOLD_FONT = FONT_DIR / "DejaVuSans-Bold.ttf"

# Text sizes in design pixels; nothing below MIN_TEXT is legible at 1360 x 768.
MIN_TEXT = 16
SIZE_BODY = 20
SIZE_BUTTON = 22
SIZE_TITLE = 36
SIZE_BIG = 44
SIZE_SCORES = 28
SIZE_NUMBERS = 24

# Ink colours for symbols on ivory tiles.
INDIGO = (36, 62, 140)         # the blue side of the red/blue set, one card suit
INDIGO_DARK = (22, 38, 96)
GOLD_DARK = (160, 112, 30)     # gold that still reads on ivory

# Tiles. A tile's picture is drawn centred on its 58 x 69 hit box; each layer
# up sits 6 px right and 5 px up, so the picture carries its own side walls of
# exactly that depth (left and bottom) and a soft shadow: stacked tiles then
# show one continuous wall per layer. 68 px high keeps the centre on a whole
# pixel.
TILE_HIT = (58, 69)
LAYER_STEP = (6, 5)
TILE_SIZE = (58, 68)
TILE_FACE = (6, 0, 54, 62)     # top face inside the picture: 48 x 62, the tile pitch
TILE_RADIUS = 5
# Side-wall colours (upper band, lower band) of each tile body.
TILE_BODIES = {
    "teak": (IVORY_SHADE, TEAK),
    "jade": (IVORY_SHADE, JADE_DARK),
}

# CJK glyphs from Debian's fonts-noto-cjk (SIL Open Font License 1.1; licence in
# /usr/share/doc/fonts-noto-cjk/copyright); index 3 of the collection is the
# traditional-Chinese face.
CJK_FONT = Path("/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc")
CJK_SANS_FONT = Path("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc")
CJK_FONT_INDEX = 3
SYMBOL_FONT = FONT_DIR / "DejaVuSans.ttf"
