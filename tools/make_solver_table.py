#!/usr/bin/python3
"""Writes docs/campaign-solver.md: how often each layout of the campaign clears.

Runs build/om_campaign (built by the normal build), which deals every distinct
(layout, game type, tile set) of assets/stages.xml under the seeds 1 ... DEALS
with the layout class of the game type and decides every deal with the layout
solver, one run per layout, a few at a time; every deal is also played to its
half-way point, shuffled as the game shuffles and decided again. Every mode's
deal clears by construction and a level's first board is dealt again until the
solver clears it, so a layout ships only when at least 95 % of its deals clear,
none opens without a move, at most 2 % are left undecided and at least 95 %
still clear after the shuffle; the table marks any row that falls short.

Regenerate: /usr/bin/python3 tools/make_solver_table.py [DEALS] [NODE_LIMIT]
  (default 1000 deals, 200000 moves per deal; about ten minutes of processor time)
Needs: python3 and a built build/om_campaign.
"""
import subprocess
import sys
import xml.etree.ElementTree as ET
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "docs" / "campaign-solver.md"
NEEDED = 95.0
MOST_UNDECIDED = 2.0
WORKERS = 6


def main():
    deals = sys.argv[1] if len(sys.argv) > 1 else "1000"
    limit = sys.argv[2] if len(sys.argv) > 2 else "200000"
    build = ROOT / "build"
    # One run per layout, a few at a time; the rows in campaign order.
    names = []
    for level in ET.parse(ROOT / "assets" / "stages.xml").getroot().iter("level"):
        name = Path(level.get("filename", "")).stem
        if name not in names:
            names.append(name)

    def run(name):
        out = subprocess.run([str(build / "om_campaign"), deals, limit, name], cwd=build, capture_output=True,
                             text=True, check=True).stdout
        return [line.split("\t") for line in out.splitlines() if line.count("\t") == 9]

    with ThreadPoolExecutor(max_workers=WORKERS) as pool:
        rows = [row for part in pool.map(run, names) for row in part]
    lines = ["# The campaign's layouts under the solver", "",
             f"Written by `tools/make_solver_table.py`: every distinct layout, game type and tile set of "
             f"`assets/stages.xml`, dealt under the seeds 1 ... {deals} with the layout class of its game "
             f"type and decided by the layout solver (at most {limit} moves tried per deal). "
             f"\"Clears\" is the share of deals the solver cleared, \"no move\" the share without a removable "
             f"pair at the deal, \"undecided\" the share left at the move limit, \"after a shuffle\" the share "
             f"that still clears when the deal, played half-way (by the solver's pairs where it cleared the "
             f"deal), is shuffled as the game shuffles. Every row needs at least "
             f"{NEEDED:.0f} % cleared, no deal without a move, at most {MOST_UNDECIDED:.0f} % undecided and "
             f"{NEEDED:.0f} % cleared after a shuffle; \"SHORT\" marks a row that misses.", "",
             "| layout | game type | mode | tile set | tiles | clears % | no move % | undecided % | ms per deal |"
             " after a shuffle % | rule |",
             "|---|---|---|---|---|---|---|---|---|---|---|"]
    short = []
    worst = 100.0
    shuffle_short = []
    shuffle_worst = 100.0
    for name, gametype, mode, tileset, tiles, clears, nomove, undecided, ms, shuffled in rows:
        worst = min(worst, float(clears))
        ok = float(clears) >= NEEDED and float(nomove) == 0.0 and float(undecided) <= MOST_UNDECIDED
        rule = "ok" if ok else "SHORT"
        if not ok:
            short.append(f"{name} ({mode})")
        shuffle_worst = min(shuffle_worst, float(shuffled))
        if float(shuffled) < NEEDED:
            rule += "; after a shuffle: SHORT"
            shuffle_short.append(f"{name} ({mode})")
        lines.append(f"| {name} | {gametype} | {mode} | {tileset} | {tiles} | {clears} | {nomove} | {undecided} |"
                     f" {ms} | {shuffled} | {rule} |")
    lines += ["", "## Summary", "",
              f"{len(rows)} combinations of layout and mode; the lowest clear share is {worst:.1f} %."
              + (f" Short: {', '.join(short)}." if short else " None falls short.")
              + f" After a shuffle at the half-way point the lowest share is {shuffle_worst:.1f} %."
              + (f" Short: {', '.join(shuffle_short)}." if shuffle_short else " None falls short.")]
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_text("\n".join(lines) + "\n", encoding="utf-8")
    print(lines[-1])
    return 1 if short or shuffle_short else 0


if __name__ == "__main__":
    sys.exit(main())
