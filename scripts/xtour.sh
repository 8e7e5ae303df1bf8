# Shared by the tours: a private X server with openbox at the design size, a
# fresh user folder, silent audio and the software renderer, all taken down on
# exit; shot NAME [DELAY] saves a screenshot into $out. Sourced with $build and
# $out set.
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
