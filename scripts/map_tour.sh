#!/usr/bin/env bash
# Runs the real program under a private X server from a fresh user folder and
# walks the main road with real mouse input: name, difficulty, the map (tip
# 10 after 1.5 s, closed with "ok"), a marker hovered and clicked, the first
# level played and won, back to the main menu and the map again; then a
# restart shows that tip 10 does not come back. A screenshot of each step.
#
#   scripts/map_tour.sh [BUILD_DIR [OUT_DIR]]     (defaults: build, map-tour)
#
# Needs: xvfb (Xvfb), openbox, xdotool, imagemagick (import). The positions are
# the design positions of the ui files and of the first stage's first layout
# (four tiles in a row); the server's screen is the design size.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-map-tour}
exe="$PWD/$build/ostravine"
mkdir -p "$out"
out=$(cd "$out" && pwd)

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1360x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
home=$(mktemp -d)
cleanup() {
    [[ -n ${game:-} ]] && kill "$game" 2>/dev/null || true
    [[ -n ${wm:-} ]] && kill "$wm" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT
export DISPLAY=$display XDG_DATA_HOME=$home SDL_RENDER_DRIVER=software ALSOFT_DRIVERS=null
sleep 1
openbox >/dev/null 2>&1 &
wm=$!
sleep 1

shot() { sleep "${2:-1.2}"; import -window root "$out/$1.png"; echo "screenshot $1.png"; }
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
sleep 3
xdotool type --delay 60 "Mira"
click 584 468             # OK of the name dialog
sleep 2.5
click 330 330             # "normal"
click 540 638             # OK
sleep 2.5
click 680 488             # OK of the confirmation box
shot 01-map-tip10 3.5
click 252 336             # "ok" of tip 10 (bubble at 74, 220)
shot 02-map-tip-closed 1
xdotool mousemove 260 180 # over the second marker
shot 03-map-hover 0.8
click 118 172             # the first marker: four tiles in a row
shot 04-level-name 1.5
sleep 4
shot 05-level 0.2
# The row's tiles are centred at x 625 ... 769, y 336 (half-cells 16 ... 22
# of row 7); only the two outer ones are free, then the two inner ones.
for x in 625 769 673 721; do click "$x" 336; sleep 0.6; done
shot 06-level-won 3
grep -E "complete gametype|tip|map" <(log) || true
kill "$game"; wait "$game" 2>/dev/null || true; game=

# Restart: the map without tip 10.
start_game
click 680 354             # play
shot 07-map-again 3.5
grep -E "tip|map" <(log) || true
