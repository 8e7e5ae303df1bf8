#!/usr/bin/env bash
# Runs the real program under a private X server from a fresh user folder and
# opens the game menu as a level starts again, as a quick player does: an
# expert player on the first level, Menu → Replay Level and Menu at once
# (over the level card); then the level lost on time, the result window's
# Play again and Menu at once. Each menu is shot as it opens and six seconds
# later: the level's clock (top right) must stand and the board stay dimmed.
#
#   scripts/clock_tour.sh [BUILD_DIR [OUT_DIR]]     (defaults: build, clock-tour)
#   TOUR_SIZE=800x600 scripts/clock_tour.sh ...     (another screen; default 1360x768)
#
# Needs: xvfb (Xvfb), openbox, xdotool, imagemagick (import). The positions
# are the design positions of the ui files, mapped to the screen as the
# full-screen game maps them (at, in scripts/xtour.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-clock-tour}
source scripts/xtour.sh
log() { cat "$home/Korrim Games/OstravineMahjong2/log.txt"; }

start_game
sleep 4.5
new_player 390            # expert
sleep 5
click 394 366             # "ok" of tip 10
sleep 1
click 260 172             # the first level
sleep 5.5
click 679 647             # "close" of the rules page
shot 01-playing 1

# Replay Level, then Menu as the level card comes.
click 1104 730            # Menu
sleep 1.2
click 680 437             # Replay Level
sleep 0.9
click 1104 730            # Menu, at once
shot 02-menu-over-the-card 0.8
shot 03-six-seconds-later 6
click 680 367             # Continue
shot 04-playing-again 4

# Lost on time, Play again, then Menu at once, twice.
shot 05-time-is-up 40
click 496 626             # "Play again" of the result window (640 x 600, centred)
sleep 0.6
click 1104 730            # Menu, at once: taken by the leaving window, or opens the menu
sleep 0.5
click 1104 730            # and again, as the card comes
shot 06-menu-after-play-again 0.8
shot 07-six-seconds-later 6
click 680 367             # Continue
shot 08-playing 4
log | grep -E "board playable|gametype|could not" || true
