#!/usr/bin/env bash
# Measures what a player pays on the software renderer under a private X
# server with a window manager, at a screen size of choice: the idle menu, the
# map, a marker click to a playable board, the untouched board, the board with
# the pointer moving over it, memory and quit. CPU is the process's own time
# (utime + stime from /proc), so a loaded machine changes the figures little.
# Beside it, a plain SDL program presenting an unchanging window of the same
# size (scripts/plain_present.c), for a ratio that holds across machines.
#
#   scripts/perf_tour.sh [BUILD_DIR [OUT_DIR]]   (SIZE=1366x768 SECONDS=20 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-perf-tour}
size=${SIZE:-1366x768}
secs=${SECONDS_IDLE:-20}
W=${size%x*}
H=${size#*x}
exe="$(cd "$build" && pwd)/ostravine"
mkdir -p "$out"
out=$(cd "$out" && pwd)
display=:$((200 + RANDOM % 100))
Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
home=$(mktemp -d)
plain=$(mktemp)
cleanup() {
    [[ -n ${game:-} ]] && kill "$game" 2>/dev/null || true
    [[ -n ${wm:-} ]] && kill "$wm" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$home" "$plain"
}
trap cleanup EXIT
export DISPLAY=$display XDG_DATA_HOME=$home SDL_RENDER_DRIVER=software ALSOFT_DRIVERS=null
sleep 1
openbox >/dev/null 2>&1 &
wm=$!
sleep 1

ticks=$(getconf CLK_TCK)
now_ms() { date +%s%3N; }
# Design units to screen pixels (the design area is 1360 x 768, scaled to the
# screen or, near 1:1, centred; a 4:3 screen shows its middle 1024 columns).
sx() { awk -v x="$1" -v w="$W" -v h="$H" 'BEGIN { s = w / 1360; if (w * 3 == h * 4) print int((x - 168) * w / 1024); else if (s >= 1 && s <= 1.03) print int(x + (w - 1360) / 2); else print int(x * s) }'; }
sy() { awk -v y="$1" -v h="$H" 'BEGIN { s = h / 768; if (s >= 1 && s <= 1.03) print int(y + (h - 768) / 2); else print int(y * s) }'; }
move() { xdotool mousemove "$(sx "$1")" "$(sy "$2")"; }
click() { move "$1" "$2"; sleep 0.15; xdotool click 1; }
shot() { sleep "${2:-1}"; import -window root "$out/$1.png"; echo "screenshot $1.png"; }
cputicks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# cpu PID SECONDS [COMMAND...]: per cent of a core over SECONDS, running COMMAND meanwhile.
cpu() {
    local pid=$1 s=$2 c0 c1 t0 t1
    shift 2
    c0=$(cputicks "$pid"); t0=$(now_ms)
    if (($#)); then "$@"; else sleep "$s"; fi
    c1=$(cputicks "$pid"); t1=$(now_ms)
    awk -v c=$((c1 - c0)) -v k="$ticks" -v ms=$((t1 - t0)) 'BEGIN { printf "%.1f", c * 100000 / k / ms }'
}
log() { cat "$home/Korrim Games/OstravineMahjong2/log.txt"; }
wiggle() {
    # The pointer moving to and fro over the board at about 60 Hz.
    local end=$(($(now_ms) + secs * 1000)) i=0
    while (($(now_ms) < end)); do
        xdotool mousemove "$(( $(sx 420) + (i * 7) % 520 ))" "$(( $(sy 220) + (i * 3) % 300 ))"
        i=$((i + 1))
        sleep 0.016
    done
}

echo "size $size, idle figures over $secs s, CPU as process time"
# The plain program: an unchanging window presented at 60 Hz.
if cc -O2 -o "$plain" scripts/plain_present.c $(sdl2-config --cflags --libs) 2>/dev/null; then
    "$plain" "$W" "$H" &
    pp=$!
    sleep 2
    echo "plain SDL present of an unchanging ${size} window at 60 Hz: $(cpu $pp "$secs") % of a core"
    kill $pp; wait $pp 2>/dev/null || true
fi

# First run: name, difficulty, the map.
t0=$(now_ms)
"$exe" >/dev/null 2>&1 &
game=$!
xdotool search --sync --onlyvisible --name "Ostravine" >/dev/null
echo "window shown after $(( $(now_ms) - t0 )) ms"
sleep 1.5
xdotool click 1
sleep 6
xdotool type --delay 60 "Mira"
click 584 468
sleep 2.5
click 330 330
click 540 638
sleep 2.5
click 680 488
sleep 5
click 394 366             # "ok" of tip 10
sleep 2
move 700 700
shot map 1
# The marker click to a playable board: the log's line when the board takes input.
lines=$(log | wc -l)
t0=$(now_ms)
click 260 172             # the first marker
until log | tail -n +"$lines" | grep -q "board playable" || (($(now_ms) - t0 > 10000)); do sleep 0.02; done
if (($(now_ms) - t0 > 10000)); then echo "marker click to playable board: not logged"; else
echo "marker click to playable board: $(( $(now_ms) - t0 )) ms"; fi
shot level-start 0.5
sleep 3
click 679 647             # "close" of the rules page of a first play
move 1300 40
sleep 3
shot level 0.2
echo "resident memory on the board: $(( $(awk '/VmRSS/ {print $2}' "/proc/$game/status") / 1024 )) MB"
echo "untouched level: $(cpu $game "$secs") % of a core"
echo "pointer moving over the board: $(cpu $game "$secs" wiggle) % of a core"
kill "$game"; wait "$game" 2>/dev/null || true; game=

# A returning player: the menu alone.
"$exe" >/dev/null 2>&1 &
game=$!
xdotool search --sync --onlyvisible --name "Ostravine" >/dev/null
sleep 1.5
xdotool click 1
sleep 3
move 1300 40
shot menu 5
echo "resident memory at the menu: $(( $(awk '/VmRSS/ {print $2}' "/proc/$game/status") / 1024 )) MB"
echo "idle menu: $(cpu $game "$secs") % of a core"
t0=$(now_ms)
kill -TERM "$game"
wait "$game" || true
game=
echo "SIGTERM to exit: $(( $(now_ms) - t0 )) ms"
