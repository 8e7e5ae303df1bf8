#!/usr/bin/env bash
# Runs the real program under a private X server from a fresh user folder and
# walks the main road with real mouse input: name, difficulty, the map (tip
# 10 after 1.5 s, closed with "ok"), a marker hovered and clicked, the first
# level played and won, the result window's "main menu", and the map again
# with the level's stars; the locked next city and its tip, then free travel
# to the second city with a column-one plate and the history's next page; then
# a restart shows that tip 10 does not come back.
# A screenshot of each step.
#
#   scripts/map_tour.sh [BUILD_DIR [OUT_DIR]]     (defaults: build, map-tour)
#   TOUR_SIZE=1024x768 scripts/map_tour.sh ...    (a 4:3 screen; default 1360x768)
#
# Needs: xvfb (Xvfb), openbox, xdotool, imagemagick (import). The positions are
# the design positions of the ui files and of the first stage's first layout
# (two rows of four tiles), mapped to the screen as the full-screen game maps
# them (at, in scripts/xtour.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-map-tour}
source scripts/xtour.sh
log() { cat "$home/Korrim Games/OstravineMahjong2/log.txt"; }

# First run: name, difficulty, its confirmation, then the map.
start_game
sleep 4.5
new_player 330            # normal
shot 01-map-tip10 5
click 394 366             # "ok" of tip 10 (bubble at 216, 220)
shot 02-map-tip-closed 1
move 412 180              # over the second marker
shot 03-map-hover 0.8
click 260 172             # the first marker: two rows of four tiles
shot 04-level-name 1.5
sleep 4
click 679 647             # "close" of the classic rules page, shown on first play
shot 05-level 1
# The tiles are centred at x 600, 648, 697, 745 and y 302, 364; their faces
# are dealt at random, so every pair of places is clicked in turn (a pair of
# one face goes, any other click only moves the selection), and again after
# "ok" of the hint tip that the first pair brings.
sweep() {
    local places=("600 302" "648 302" "697 302" "745 302" "600 364" "648 364" "697 364" "745 364")
    for ((a = 0; a < 8; ++a)); do
        for ((b = a + 1; b < 8; ++b)); do
            click ${places[a]}; sleep 0.2; click ${places[b]}; sleep 0.3
        done
    done
}
sweep
click 500 605             # "ok" of the hint tip
sweep
sweep                     # a pair freed late in one sweep goes in the next
shot 06-level-won 4
click 680 626             # "main menu" of the level result window (640 x 600, centred)
sleep 3.5
click 680 354             # play: the map, the first level's stars, the ring on the second
shot 07-map-stars 4.5
click 766 55              # next city: refused while the first city is not won
shot 07a-map-locked-tip 1
click 678 440             # "ok" of that tip (centred, no arrow)
sleep 0.8
xdotool key grave         # the backquote key: free travel
click 766 55              # the second city
move 260 300              # over its fifth level's marker: a column-one plate
shot 07b-map-second-city 1.5
click 1128 710            # the history's next page
move 1000 500             # from the arrow onto the history panel: no plate stays
shot 07c-map-history-page2 1
grep -E "complete gametype" <(log) || true
kill "$game"; wait "$game" 2>/dev/null || true; game=

# Restart: the map without tip 10.
start_game
sleep 4
click 680 354             # play
shot 08-map-again 4.5
log | tail -n 30
