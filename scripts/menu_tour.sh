#!/usr/bin/env bash
# Runs the real program under a private X server on the software renderer and
# walks through the main menu and its dialogs with real mouse and keyboard
# input, taking a screenshot of each screen, then measures a returning
# player's menu: time to the window, resident memory after 10 s, CPU while
# idling, and the time from the quit box's OK to the end of the process.
#
#   scripts/menu_tour.sh [BUILD_DIR [OUT_DIR]]     (defaults: build, menu-tour)
#   TOUR_SIZE=1024x768 scripts/menu_tour.sh ...    (a 4:3 screen; default 1360x768)
#
# Needs: xvfb (Xvfb), openbox (full screen needs a window manager), xdotool,
# imagemagick (import). The positions clicked are the design positions of the
# ui files, mapped to the screen as the full-screen game maps them (at, in
# scripts/xtour.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-menu-tour}
source scripts/xtour.sh
now_ms() { date +%s%3N; }
start_game() {
    local t0
    t0=$(now_ms)
    "$exe" >/dev/null 2>&1 &
    game=$!
    xdotool search --sync --onlyvisible --name "Ostravine" >/dev/null
    echo "window shown after $(( $(now_ms) - t0 )) ms"
    # The title card comes first: a click shortens it, then the fader brings the menu.
    shot 00-title-card 1.5
    xdotool click 1
    sleep 2
}

# First run: the name dialog over the menu.
start_game
shot 01-first-run-name 2.5
xdotool type --delay 60 "Mira"
shot 02-name-typed 0.5
click 584 468             # OK of the name dialog (560 x 300, centred)
shot 03-difficulty
click 330 450             # "custom"
shot 04-difficulty-custom 0.6
click 330 330             # "normal"
click 540 638             # OK
shot 05-difficulty-confirmed
click 680 488             # OK of the confirmation box: a first run goes on to the map
shot 06-map 2
click 488 722             # the map's "Menu"
shot 06-menu 1.5
click 1096 730            # "More games"
shot 06a-more-games 1.5
click 680 606             # its "Back"
sleep 1.5
click 680 504             # options
shot 07-options
click 680 546             # OK
sleep 1
click 680 574             # players
shot 08-players
click 510 556             # "new"
sleep 1.2
xdotool type --delay 60 "MIRA"
click 584 676             # OK of the name dialog, opened below the list's names
shot 09-duplicate-name
click 680 696             # OK of the box, which stands below the list's names
sleep 1
click 850 556             # OK of the list
sleep 1
click 680 644             # exit
shot 10-quit-box
t0=$(now_ms)
click 550 488             # OK of the quit box
wait "$game" && code=0 || code=$?
game=
echo "quit box OK to exit: $(( $(now_ms) - t0 )) ms including the box's 0.7 s flight out, exit code $code"

# A returning player: the menu alone.
start_game
shot 11-menu-returning 1.5
sleep 8.5
rss=$(awk '/VmRSS/ {print $2}' "/proc/$game/status")
echo "resident memory after 10 s: $((rss / 1024)) MB"
ticks=$(getconf CLK_TCK)
read -r u1 s1 < <(awk '{print $14, $15}' "/proc/$game/stat")
sleep 10
read -r u2 s2 < <(awk '{print $14, $15}' "/proc/$game/stat")
echo "idle CPU over 10 s: $(( (u2 + s2 - u1 - s1) * 100 / ticks / 10 )) % of a core"
t0=$(now_ms)
kill -TERM "$game"
wait "$game" || true
game=
echo "SIGTERM to exit: $(( $(now_ms) - t0 )) ms"
