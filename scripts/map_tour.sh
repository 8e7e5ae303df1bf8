#!/usr/bin/env bash
# Runs the real program under a private X server from a fresh user folder and
# walks the main road with real mouse input: name, difficulty, the map (tip
# 10 after 1.5 s, closed with "ok"), a marker hovered and clicked, the first
# level played and won, the result window's "main menu", and the map again
# with the level's stars; then a restart shows that tip 10 does not come back.
# A screenshot of each step.
#
#   scripts/map_tour.sh [BUILD_DIR [OUT_DIR]]     (defaults: build, map-tour)
#
# Needs: xvfb (Xvfb), openbox, xdotool, imagemagick (import). The positions are
# the design positions of the ui files and of the first stage's first layout
# (two rows of four tiles); the server's screen is the design size.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-map-tour}
source scripts/xtour.sh
click() { xdotool mousemove "$1" "$2"; sleep 0.15; xdotool click 1; }
start_game() {
    "$exe" >/dev/null 2>&1 &
    game=$!
    xdotool search --sync --onlyvisible --name "Ostravine" >/dev/null
    sleep 1.5
    xdotool click 1           # shortens the title card
    sleep 2
}
log() { cat "$home/Korrim Games/OstravineMahjong2/log.txt"; }

# First run: name, difficulty, its confirmation, then the map.
start_game
sleep 4.5
xdotool type --delay 60 "Mira"
click 584 468             # OK of the name dialog
sleep 2.5
click 330 330             # "normal"
click 540 638             # OK
sleep 2.5
click 680 488             # OK of the confirmation box
shot 01-map-tip10 5
click 252 366             # "ok" of tip 10 (bubble at 74, 220)
shot 02-map-tip-closed 1
xdotool mousemove 260 180 # over the second marker
shot 03-map-hover 0.8
click 118 172             # the first marker: two rows of four tiles
shot 04-level-name 1.5
sleep 4
click 679 647             # "close" of the classic rules page, shown on first play
shot 05-level 1
# The tiles are centred at x 624, 672, 721, 769 and y 302, 364; their faces
# are dealt at random, so every pair of places is clicked in turn (a pair of
# one face goes, any other click only moves the selection), and again after
# "ok" of the hint tip that the first pair brings.
sweep() {
    local places=("624 302" "672 302" "721 302" "769 302" "624 364" "672 364" "721 364" "769 364")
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
grep -E "complete gametype" <(log) || true
kill "$game"; wait "$game" 2>/dev/null || true; game=

# Restart: the map without tip 10.
start_game
sleep 4
click 680 354             # play
shot 08-map-again 4.5
log | tail -n 30
