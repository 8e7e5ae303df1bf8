"""The game's look in one place: palette, fonts and sizes every generator uses.

Teak-and-jade with lacquer-red accents on warm ivory tiles. Import this module
from any generator in tools/ instead of writing colours or font paths again.
Needs: Debian's python3 with python3-pil (run generators with /usr/bin/python3).
"""
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"

DESIGN_W, DESIGN_H = 1360, 768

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
