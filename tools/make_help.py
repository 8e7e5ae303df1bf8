#!/usr/bin/python3
"""Writes the rules book assets/help.txt and its texts in assets/termins.xml.

The book is read by the help window ("ui/help.xml", 960 x 640; the page area
lies inside its ivory paper, above the buttons at y 568). Page order is fixed
by the board's help page table: page index = page number - 1.

  0 classic   1 great wall  2 thirteen   3 one pair a layer   4 balance
  5 ten-second shuffle      6 memory     7 bonus tiles
  8 logical pairs  9 solitaire  10 find the number  11 one minute
  12 all by picture  13 crossed lines

Each page has a title (title font), the rules, a row of the tiles involved
(pictures of the game's tile sets in assets/tilesets/) and a last line on how a
level is won. Texts are term keys; their English texts are in PAGES below. Rows of
keys missing from termins.xml are added before the end of its table (existing
rows are left as they are: to change a text, edit its row there too).

Regenerate: /usr/bin/python3 tools/make_help.py
Needs: Debian's python3; the palette in tools/look.py.
"""
import re
from xml.sax.saxutils import escape

import look

# (key stem, title, rules, goal)
PAGES = [
    ("classic", "Classic Mahjong",
     "Tiles lie in layers. Click two free tiles with the same picture to take them off the board. "
     "A tile is free when no tile lies on top of it and its left or its right side is open. "
     "The tiles of the flower group match each other, and so do the tiles of the season group.",
     "Clear every tile to win the level. Stuck? The hint shows a pair, the shuffle deals the tiles anew "
     "and undo takes back your last move."),
    ("greatwall", "Great Wall Domino",
     "The wall is built of dominoes: each domino is two tiles lying side by side. "
     "Only the tiles of the dominoes can be picked. Two free tiles match when their pictures form a pair "
     "of neighbours in the set, such as one and two, or three and four; two equal pictures never match.",
     "Take the wall down pair by pair until no domino is left."),
    ("thirteen", "Thirteen",
     "Each tile is a card with a value from one to thirteen and a suit. "
     "Two free tiles match when they are of the same suit and their values add up to fourteen: "
     "one and thirteen, two and twelve, and so on.",
     "Clear the board by finding the pairs that make fourteen."),
    ("onepair", "One Pair a Layer",
     "The layout is played from the top layer down. Every layer hides exactly one pair whose pictures "
     "belong together, such as one and two. Find it and the whole layer goes at once, "
     "and the layer below is next.",
     "Clear every layer down to the last."),
    ("balance", "Red and Blue Balance",
     "Every picture belongs to the red side or to the blue side. Pairs are taken as in the classic game, "
     "and each pair moves the balance towards its own side. Keep it level by taking red and blue pairs "
     "in turn.",
     "If the balance tips three steps to one side, the level is lost. Clear the board with the balance "
     "kept to win."),
    ("tenseconds", "Ten-Second Shuffle",
     "The classic rules with a clock: when ten seconds pass without a pair taken, the tiles are shuffled. "
     "When no pair is left, they are shuffled at once.",
     "Keep finding pairs quickly and clear the board."),
    ("memory", "Memory Pairs",
     "Five cells below the board each hide the picture of a tile on the board, pictures with a free pair "
     "first. Click a cell to turn it face up for ten seconds; while a picture shows, you may take pairs of "
     "that picture. When its pairs are gone the cell takes a new picture, and more pairs from one cell "
     "earn a bonus.",
     "When no picture in the cells has a free pair, the cells take pictures that have one: you are stuck "
     "only when no free pair is left. Remember where the pictures are and clear the board."),
    ("bonus", "Bonus Tiles",
     "Some levels hold special tiles. Click a free one to use it. Swap: exchange the pictures of two tiles. "
     "Change: every tile like the second one you choose takes the picture of the first. "
     "Remover: every tile like the one you choose leaves the board. "
     "Glitter: for thirty seconds, the tiles that match your selection light up.",
     "Use them to open a blocked board."),
    ("logical", "Logical Pairs",
     "Tiles no longer match their twins. Each sign has a picture of what it means, drawn in the same colour: "
     "the moon sign and the crescent moon, the sun sign and the sun, and so on. Two free tiles match when one "
     "shows a sign and the other its picture. Two equal tiles never match.",
     "Clear the board with logical pairs."),
    ("solitaire", "Solitaire",
     "The tiles are playing cards. Below the board lie four foundations, one for each suit. "
     "Take two identical free cards whose value is one below the card on the foundation of their suit; "
     "the card then lies on that foundation. A king counts as one below an ace.",
     "Build the foundations down and clear the board."),
    ("findnumber", "Find the Number",
     "Every tile shows a number. The cell below the board shows a target. Click two free tiles whose numbers "
     "add up to the target. After each pair a new target is chosen from the sums the free tiles can make.",
     "Clear the board one sum at a time."),
    ("oneminute", "One Minute",
     "The classic rules against a one-minute bar under the board, which shows the seconds left. "
     "Every pair you take gives the bar back three seconds. When the bar runs out, the level is lost.",
     "Pair fast and clear the board before the minute runs out."),
    ("allbypicture", "All by Picture",
     "The cell below the board shows the picture to look for; take pairs of that picture. Only twins match "
     "here: the flowers and the seasons do not match each other. Each further pair taken within seven "
     "seconds of the one before earns a bonus. When no free pair of the picture is left, the cell shows a "
     "picture that has one.",
     "You are stuck only when no free pair is left. Follow the pictures and clear the board."),
    ("crossedlines", "Crossed Lines",
     "Two equal free tiles make a pair, as in the classic game. A move is two pairs whose lines cross, "
     "taken together, or one pair whose line crosses no other, taken alone. A pair that crosses another is "
     "held until you pick a pair that crosses it; click a held tile to let it go. While a tile is selected, "
     "a line runs to the pointer.",
     "When no two pairs cross, pairs go one at a time, until taking tiles uncovers crossing pairs again. "
     "The hint shows one move. You are stuck only when no free pair is left."),
]

# Page geometry inside the 960 x 640 window; texts wrap inside their width.
TITLE = (60, 40, 840, 56)
RULES = (90, 112, 780, 190)
GOAL = (90, 388, 780, 100)
PAGE_OF = (90, 500, 780, 40)
# A row of the game's own tile pictures (58 x 68, tools/make_tiles.py) between
# the rules and the goal, centred across the 960 wide window.
TILE_W, TILE_GAP, TILE_Y, WINDOW_W = 58, 14, 310, 960
TILES = {
    "classic": ["ivory/dots5", "ivory/dots5", "ivory/flower1", "ivory/flower3"],
    "greatwall": ["pairs/p03a", "pairs/p03b"],
    "thirteen": ["cards/s02", "cards/s12"],
    "onepair": ["pairs/p01a", "pairs/p01b"],
    "balance": ["redblue/r_dots3", "redblue/r_dots3", "redblue/b_bamboo3", "redblue/b_bamboo3"],
    "tenseconds": ["ivory/bamboo3", "ivory/bamboo3"],
    "memory": ["ivory/char7", "ivory/char7"],
    "bonus": ["special_teak/swap", "special_teak/change", "special_teak/remover", "special_teak/glitter"],
    "logical": ["pairs/p02a", "pairs/p02b"],
    "solitaire": ["cards/h05", "cards/h04", "cards/h04"],
    "findnumber": ["numbers/digit3", "numbers/digit7"],
    "oneminute": ["ivory/dots8", "ivory/dots8"],
    "allbypicture": ["ivory/west", "ivory/west"],
    "crossedlines": ["ivory/dots2", "ivory/char2", "ivory/dots2", "ivory/char2"],
}


def argb(colour):
    return "FF%02X%02X%02X" % colour


def book():
    out = ["; The rules book: one page per game mode, then the bonus tiles.",
           "; Written by tools/make_help.py; texts are term keys of termins.xml.",
           "[Main]", "PagesCount=%d" % len(PAGES), ""]
    for i, (stem, *_rest) in enumerate(PAGES):
        lines = [
            (TITLE, "help_%s_title" % stem, look.TEAK, 0, "title"),
            (RULES, "help_%s_rules" % stem, look.INK, 2, ""),
            (GOAL, "help_%s_goal" % stem, look.JADE_DARK, 2, ""),
            (PAGE_OF, "help_page%d" % (i + 1), look.TEAK, 0, ""),
        ]
        out += ["[Page%d]" % i, "DX=0", "DY=0"]
        for n, (box, key, colour, align, font) in enumerate(lines):
            fields = [str(v) for v in box] + [key, argb(colour), str(align)]
            if font:
                fields += ["0", font]
            out.append("Text%d=%s" % (n, ", ".join(fields)))
        tiles = TILES[stem]
        x = (WINDOW_W - len(tiles) * TILE_W - (len(tiles) - 1) * TILE_GAP) // 2
        for n, name in enumerate(tiles):
            out.append("Image%d=%d, %d, tilesets/%s" % (n, x + n * (TILE_W + TILE_GAP), TILE_Y, name))
        out.append("")
    return "\r\n".join(out)


def terms():
    rows = []
    for i, (stem, title, rules, goal) in enumerate(PAGES):
        rows += [("help_%s_title" % stem, title), ("help_%s_rules" % stem, rules), ("help_%s_goal" % stem, goal),
                 ("help_page%d" % (i + 1), "Page %d of %d" % (i + 1, len(PAGES)))]
    return rows


def ensure_terms(rows):
    """Adds the rows whose keys termins.xml lacks, before the end of its table."""
    path = look.ASSETS / "termins.xml"
    text = path.read_text(encoding="utf-8")
    have = set(re.findall(r'<Row><Cell><Data ss:Type="String">([^<]*)</Data>', text))
    new = ['   <Row><Cell><Data ss:Type="String">%s</Data></Cell><Cell><Data ss:Type="String">%s</Data></Cell></Row>'
           % (escape(k), escape(v)) for k, v in rows if k not in have]
    if new:
        text = text.replace("  </Table>", "\n".join(new) + "\n  </Table>", 1)
        path.write_text(text, encoding="utf-8")


def main():
    (look.ASSETS / "help.txt").write_bytes((book() + "\r\n").encode("utf-8"))
    ensure_terms(terms())


if __name__ == "__main__":
    main()
