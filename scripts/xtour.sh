# Shared by the tours: a private X server with openbox, a fresh user folder,
# silent audio and the software renderer, all taken down on exit; shot NAME
# [DELAY] saves a screenshot into $out; at X Y prints the screen point of a
# design point. Sourced with $build and $out set. The screen is the design
# size (1360x768) unless TOUR_SIZE names another, for example
# TOUR_SIZE=1024x768: the full-screen game then shows the design columns
# 168 … 1191 of a 4:3 screen.
exe="$PWD/$build/ostravine"
mkdir -p "$out"
out=$(cd "$out" && pwd)

display=:$((90 + RANDOM % 100))
size=${TOUR_SIZE:-1360x768}
screen_w=${size%x*}
screen_h=${size#*x}
Xvfb "$display" -screen 0 "${screen_w}x${screen_h}x24" -nolisten tcp >/dev/null 2>&1 &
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
# The game's own mapping: a 4:3 screen up to 1024 wide shows the central 1024
# design columns, any other the whole 1360.
at() {
    if (( screen_w * 3 == screen_h * 4 && screen_w <= 1024 )); then
        echo $(( ($1 - 168) * screen_w / 1024 )) $(( $2 * screen_h / 768 ))
    else
        echo $(( $1 * screen_w / 1360 )) $(( $2 * screen_h / 768 ))
    fi
}
move() { xdotool mousemove $(at "$1" "$2"); }
click() { move "$1" "$2"; sleep 0.15; xdotool click 1; }
# Starts the game and shortens its title card with a click.
start_game() {
    "$exe" >/dev/null 2>&1 &
    game=$!
    xdotool search --sync --onlyvisible --name "Ostravine" >/dev/null
    sleep 1.5
    xdotool click 1
    sleep 2
}
# A first run's player: the name "Mira", the difficulty whose box stands at
# design height $1 (casual 270, normal 330, expert 390), and the confirmation,
# then the map.
new_player() {
    xdotool type --delay 60 "Mira"
    click 584 468             # OK of the name dialog
    sleep 2.5
    click 330 "$1"            # the difficulty
    click 540 638             # OK
    sleep 2.5
    click 680 488             # OK of the confirmation box
}
