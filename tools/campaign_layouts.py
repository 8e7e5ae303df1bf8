"""The campaign's layouts, drawn as text: one picture per layer.

A layer is a list of lines; each line is one row of tiles (two half-tile rows)
and each character one half-tile column, a tile written as "[]". A line can
start half a tile further right with one extra space. Every layer is centred on
layer 0 unless it gives its own offset (rows, columns in half-tile cells).
Helpers build the right half of a figure from its left half (lr) or the lower
half from the upper (tb), so that most figures are their own mirror image:
their free tiles then always come in mirror pairs and the backward deal never
has to set a tile aside.

Used by tools/make_campaign.py; needs only python3.
"""

SWAP = str.maketrans("[]", "][")


def lr(*lines):
    """The left half of each line, completed by its mirror image."""
    width = max(len(line) for line in lines)
    return [line.ljust(width) + line.ljust(width)[::-1].translate(SWAP) for line in lines]


def tb(*lines, middle=()):
    """The upper rows, an optional middle, then the upper rows mirrored."""
    return list(lines) + list(middle) + list(reversed(lines))


def layer(lines, dr=None, dc=None):
    return {"lines": list(lines), "dr": dr, "dc": dc}


def L(*lines, dr=None, dc=None):
    return layer(lines, dr, dc)


def block(cols, rows, indent=0):
    return [" " * indent + "[]" * cols for _ in range(rows)]


# name -> (title, layers). Titles are the level names shown on the map.
LAYOUTS = {}


def add(name, title, *layers):
    LAYOUTS[name] = (title, list(layers))


# ---- small and first shapes -------------------------------------------------
add("first_pairs", "First Pairs",
    L(*block(4, 2)))
add("little_steps", "Little Steps",
    L(*block(4, 2)), L(*block(2, 1)))
add("lantern", "Paper Lantern",
    L(*lr("  []", "[][]", "[][]", "  []")), L(*lr("[]", "[]")))
add("river_stones", "River Stones",
    L(*lr("[]    [][]", "  [][]  []", "[]    [][]")), L(*lr("  []  ", "      ")))
add("small_gate", "Small Gate",
    L(*lr("[][][][]", "  []    ", "  []    ", "  []    ")), L(*lr("[][][]"), dr=0))
add("tea_house", "Tea House",
    L(*lr("  [][][]", "[][][][]", "[][][][]")), L(*lr("[][][]", "[][][]")), L(*lr("[]")))
add("twin_lanterns", "Twin Lanterns",
    L(*lr("  []      ", "[][][]    ", "[][][]    ", "  []      ")),
    L(*lr("[]      ", "[]      "), dc=2))
add("lotus", "Lotus",
    L(*lr("    []", "  [][]", "[][][]", "  [][]")), L(*lr("  []", "[][]", "  []")), L(*lr("[]")))

# ---- glyph-like figures -----------------------------------------------------
add("glyph_field", "Field Sign",
    L(*lr("[][][][][]", "[]      []", "[][][][][]", "[]      []", "[][][][][]")),
    L(*lr("[][][][]", "", "[][][][]", "", "[][][][]"), dr=0))
add("glyph_mountain", "Mountain Sign",
    L(*lr("[]      []", "[]      []", "[]      []", "[][][][][]")),
    L(*lr("[]      []", "[]      []"), dr=2))
add("glyph_king", "King Sign",
    L(*lr("[][][][][]", "      [][]", "  [][][][]", "      [][]", "[][][][][]")),
    L(*lr("  [][][]", "", "  [][][]", "", "  [][][]"), dr=0))
add("glyph_tree", "Tree Sign",
    L(*lr("      [][]", "[][][][][]", "    [][][]", "  []  [][]", "[]    [][]")),
    L(*lr("  []", "  []", "  []"), dr=2))
add("glyph_sun", "Sun Sign",
    L(*tb(*lr("[][][][]", "[]    []"), middle=lr("[][][][]"))),
    L(*lr("[][][]", "", "[][][]", "", "[][][]"), dr=0))
add("glyph_middle", "Middle Sign",
    L(*lr("      [][]", "[][][][][]", "[]    [][]", "[][][][][]", "      [][]")),
    L(*lr("  [][]", "  [][]", "  [][]"), dr=2))
add("glyph_gate", "Gate Sign",
    L(*lr("[][][]  ", "[]  []  ", "[][][]  ", "[]  []  ", "[]  []  ")),
    L(*lr("[][]    ", "        ", "[][]    "), dr=0, dc=0))
add("glyph_big", "Great Sign",
    L(*lr("      [][]", "[][][][][]", "      [][]", "    []  []", "  []    []")),
    L(*lr("    [][]", "    [][]"), dr=0))

# ---- animals ----------------------------------------------------------------
add("butterfly", "Butterfly",
    L(*lr("[][]      ", "[][][]    ", "  [][][]  ", "[][][]    ", "[][]      ")),
    L(*lr("[]      ", "  [][]  ", "[]      "), dr=2, dc=2))
add("owl", "Night Owl",
    L(*lr("[]      ", "[][][][]", "[]  [][]", "[][][][]", "  [][][]", "    [][]")),
    L(*lr("  []", "[][]", "[][]"), dr=2), L(*lr("[]"), dr=4))
add("cat", "Sleepy Cat",
    L(*lr("[]        ", "[][]      ", "[][][][][]", "[][]  [][]", "[][][][][]", "  [][][][]")),
    L(*lr("  []  []", "  [][][]", "    [][]"), dr=6))
add("crab", "Shore Crab",
    L(*lr("[]          ", "[][]        ", "  [][][][][]", "[]  [][][][]", "  []  [][][]", "[]      [][]")),
    L(*lr("[][][]", "[][][]"), dr=4), L(*lr("[][]"), dr=5))
add("turtle", "Old Turtle",
    L(*lr("      [][]", "[]  [][][]", "  [][][][]", "  [][][][]", "[]  [][][]", "      [][]")),
    L(*lr("[][][]", "[][][]", "[][][]", "[][][]"), dr=2), L(*lr("[][]", "[][]"), dr=4),
    L(*lr("[]"), dr=5))
add("fish", "Golden Carp",
    L(*tb("      [][][][]      []", "  [][][][][][][]  [][]", middle=["[][][][][][][][][][]  "])),
    L(*tb("    [][][][]", middle=["  [][][][]  "]), dc=2),
    L(*lr("[]"), dc=6))
add("dragonfly", "Dragonfly",
    L(*lr("[][][][]  ", "  [][][][]", "[][][][]  ", "        []", "        []", "        []")),
    L(*lr("  []", "  []"), dr=6))
add("frog", "Pond Frog",
    L(*lr("[][]      ", "[][]  [][]", "  [][][][]", "[][][][][]", "[]    [][]", "[][]      ")),
    L(*lr("[]  [][]", "  [][][]", "  [][][]"), dr=2, dc=2))
add("beetle", "Jade Beetle",
    L(*lr("[]    []", "  [][][]", "[][][][]", "  [][][]", "[][][][]", "  [][][]", "[]    []")),
    L(*lr("  [][]", "  [][]", "  [][]", "  [][]"), dr=3), L(*lr("[]", "[]"), dr=5))
add("bat", "Cave Bat",
    L(*lr("[]          ", "[][]    [][]", "[][][][][][]", "  [][][][][]", "    []  [][]")),
    L(*lr("    [][]", "  [][][]"), dr=2))
add("crane", "Red Crane",
    L(*lr("[][][][]    ", "  [][][][][]", "    [][][][]", "        [][]", "        []  ")),
    L(*lr("  [][]", "[][]  "), dr=0))
add("rabbit", "Moon Rabbit",
    L(*lr("  []    ", "  []    ", "  [][][]", "[][][][]", "[][][][]", "  [][][]")),
    L(*lr("  [][]", "[][][]", "  [][]"), dr=6), L(*lr("[]"), dr=8))

# ---- buildings and places -----------------------------------------------------
add("pagoda", "Five-Roof Pagoda",
    L(*lr("[][][][][]", "    [][][]", "  [][][][]", "    [][][]", "[][][][][]")),
    L(*lr("  [][][]", "    [][]", "  [][][]"), dr=2), L(*lr("[][]", "[][]"), dr=3),
    L(*lr("[]"), dr=4))
add("stone_bridge", "Stone Bridge",
    L(*lr("[][][][][][][][]", "[][]            ", "[][]            ", "[][][]          ")),
    L(*lr("[][][][][]"), dr=0), L(*lr("[][][]"), dr=0), L(*lr("[]"), dr=0))
add("twin_towers", "Twin Towers",
    L(*lr("[][][]    ", "[][][]    ", "[][][][][]", "[][][]    ", "[][][]    ")),
    L(*lr("[][][]    ", "[][][]    ", "[][][]    ", "[][][]    "), dr=1),
    L(*lr(" [][]     ", " [][]     ", " [][]     "), dr=2), L(*lr("  []      ", "  []      "), dr=3))
add("fortress", "Hill Fort",
    L(*lr("[]  [][][][]", "[][][][][][]", "  [][][][][]", "  [][][][][]", "[][][][][][]", "[]  [][][][]")),
    L(*lr("[][][][]", "[][][][]", "[][][][]", "[][][][]"), dr=2), L(*lr("  [][]", "  [][]"), dr=4),
    L(*lr("[]"), dr=5))
add("temple", "Mountain Temple",
    L(*lr("    [][][][]", "[][][][][][]", "  [][][][][]", "  [][][][][]", "  [][][][][]")),
    L(*lr("[][][][][]", "  [][][][]", "  [][][][]"), dr=2), L(*lr("[][][]", "  [][]"), dr=3),
    L(*lr("[][]"), dr=3), L(*lr("[]"), dr=4))
add("great_wall", "Long Wall",
    L(*lr("[]  []  []  []  []", "[][][][][][][][][]", "[][][][][][][][][]")),
    L(*lr("  [][][][][][][][]", "  [][][][][][][][]"), dr=1, dc=0), L(*lr("  []    []    []  "), dr=2))
add("harbour", "Harbour Boats",
    L(*lr("  []      []", "[][][]  [][]", "[][][][][][]", "  [][][][][]")),
    L(*lr("  []    [][]", "  []      []"), dr=2), L(*lr("  []      "), dr=2))
add("market", "Market Square",
    L(*lr("[][][][][][]", "[]          ", "[]  [][][][]", "[]  [][][][]", "[]          ", "[][][][][][]")),
    L(*lr("[][][]", "[][][]"), dr=4), L(*lr("[]"), dr=5))
add("palace", "Summer Palace",
    L(*lr("[][][][][][][][]", "[][]  [][][][][]", "[][]  [][][][][]", "[][]  [][][][][]", "[][][][][][][][]")),
    L(*lr("  [][][][][][]", "  [][][][][][]", "  [][][][][][]"), dr=2),
    L(*lr("[][][][]", "[][][][]"), dr=3), L(*lr("[][]"), dr=4))

# ---- patterns -------------------------------------------------------------
add("diamond", "Diamond",
    L(*tb(*lr("    []", "  [][]", "[][][]"), middle=lr("[][][][]"))),
    L(*tb(*lr("  []", "[][]"), middle=lr("[][][]")), dr=2), L(*lr("[]", "[]"), dr=5))
add("hourglass", "Hourglass",
    L(*tb(*lr("[][][][]", "  [][][]", "    [][]"))),
    L(*tb(*lr("[][][]", "  [][]"), middle=[]), dr=2), L(*lr("[][]", "[][]"), dr=4))
add("crown", "Jade Crown",
    L(*lr("[]    []    ", "[][]  [][]  ", "[][][][][][]", "[][][][][][]")),
    L(*lr("[]    []  ", "[][][][][]", "[][][][][]"), dr=2), L(*lr("[][][][]"), dr=4))
add("star", "Evening Star",
    L(*tb(*lr("        []", "      [][]", "[][][][][]"), middle=lr("  [][][][]"))),
    L(*tb(*lr("    [][]", "  [][][]"), middle=[]), dr=2), L(*lr("[]", "[]"), dr=5))
add("windmill_cross", "Cross Roads",
    L(*tb(*lr("      [][]", "      [][]"), middle=lr("[][][][][]", "[][][][][]"))),
    L(*tb(*lr("    [][]"), middle=lr("  [][][]", "  [][][]")), dr=2), L(*lr("[][]", "[][]"), dr=4),
    L(*lr("[]"), dr=5))
add("wheel", "Water Wheel",
    L(*tb(*lr("    [][][]", "  []      ", "[]        "), middle=lr("[]    [][]"))),
    L(*lr("[][]", "[][]", "[][]"), dr=4), L(*lr("[]", "[]"), dr=5))
add("terraces", "Rice Terraces",
    L(*lr("[][][][][][][][]", "[][][][][][][][]", "[][][][][][][][]", "[][][][][][][][]")),
    L(*lr("[][][][][][]", "[][][][][][]", "[][][][][][]"), dr=1), L(*lr("[][][][]", "[][][][]"), dr=2),
    L(*lr("[][]"), dr=3))
add("checker", "Checkerboard",
    L(*lr("[]  []  []  []  ", "  []  []  []  []", "[]  []  []  []  ", "  []  []  []  []", "[]  []  []  []  ")),
    L(*lr(" [][] [][] [][] [] ", "", " [][] [][] [][] [] "), dr=2))
add("waves", "Sea Waves",
    L(*lr("[][]    [][]    ", "  [][][][][][][]", "[][]    [][]    ", "  [][][][][][][]", "[][]    [][]    ")),
    L(*lr("  []      []    ", "", "  []      []    "), dr=2))
add("fan", "Folding Fan",
    L(*lr("[][][]          ", "  [][][][][]    ", "      [][][][][]", "            [][]", "              []")),
    L(*lr("  [][]      ", "    [][][][]", "        [][]"), dr=1), L(*lr("    []  ", "      []"), dr=2, dc=10))

# ---- the big ones (up to the full deck) ------------------------------------------
add("dragon_gate", "Dragon Gate",
    L(*lr("[][][][][][][][]", "[][][]    [][][]", "[][][][][][][][]", "[][][]    [][][]",
          "[][][][][][][][]", "[][][]    [][][]", "[][][][][][][][]")),
    L(*lr("  [][]    [][][]", "  [][]    [][][]", "  [][]    [][][]"), dr=4),
    L(*lr("    []    [][]", "    []    [][]"), dr=5), L(*lr("[]"), dr=6))
add("twin_pyramids", "Twin Pyramids",
    L(*lr(*["[][][][][][]  "] * 5)), L(*lr(*[" [][][][][]   "] * 4)), L(*lr(*["  [][][][]    "] * 3)),
    L(*lr(*["   [][][]     "] * 2)), L(*lr("    [][]      ")))
add("citadel", "Jade Citadel",
    L(*lr(*["[][][][]  [][][][]"] * 5)), L(*lr(*["[][][]    [][][]"] * 4)), L(*lr(*["[][]      [][]"] * 2)))
add("mountain_range", "Mountain Range",
    L(*lr("[][][][][][][][][]", "[][][][][][][][][]", "[][][][][][][][][]", "[][][][][][][][][]")),
    L(*lr("  [][][]    [][][]", "  [][][]    [][][]", "  [][][]    [][][]"), dr=0),
    L(*lr("    []        [][]", "    []        [][]"), dr=0), L(*lr("              [] "), dr=0, dc=2))
add("phoenix", "Phoenix",
    L(*lr("[][]              ", "[][][][]          ", "  [][][][][]  [][]", "    [][][][][][][]",
          "  [][][][]  [][][]", "[][][]      [][][]", "[]          [][][]")),
    L(*lr("  [][]        ", "    [][][][][]", "      [][][][]", "        [][][]"), dr=2, dc=4),
    L(*lr("      [][]", "      [][]"), dr=4, dc=8), L(*lr("[]"), dr=5))
