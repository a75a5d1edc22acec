#!/usr/bin/env bash
# The real game on a virtual X server: it opens a 1280 x 720 window titled "Tervask", prints its
# start-up report, and a close request from the window manager ends it with status 0, promptly.
#   bash window.sh PATH_TO_TERVASK DIR_WITH_TEST_TOOLS
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

if [ "${1:-}" != --inside ]; then
    [ $# -eq 2 ] || fail "usage: $0 PATH_TO_TERVASK DIR_WITH_TEST_TOOLS"
    [ -x "$1" ] || fail "no game executable at $1"
    [ -x "$2/xclose" ] || fail "no xclose tool in $2"
    command -v xvfb-run >/dev/null || fail "xvfb-run is missing (tools/deps.sh test installs it)"
    exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" --inside "$1" "$2"
fi

game=$2
tools=$3
work=$(mktemp -d)
pid=
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        sleep 0.5
        kill -KILL "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
show_output() {
    echo "--- game's standard output:" >&2
    cat "$work/out" >&2 || true
    echo "--- game's standard error:" >&2
    cat "$work/err" >&2 || true
}

# In a sanitizer build, the GL drivers that SDL unloads at exit leave allocations that no suppression
# can name; the game's own leaks are checked by the test programs that build the whole game.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    env -u SDL_VIDEODRIVER -u SDL_RENDER_SCALE_QUALITY "$game" >"$work/out" 2>"$work/err" &
pid=$!

# Wait up to 30 s for the window, but give up at once if the game has ended.
window=
for _ in $(seq 30); do
    window=$(timeout 1 xdotool search --sync --name '^Tervask$' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || { show_output; fail "the game ended before showing its window"; }
done
[ -n "$window" ] || { show_output; fail "no window titled Tervask appeared within 30 s"; }

geometry=$(xwininfo -id "$window")
width=$(awk '/^ *Width:/ { print $2 }' <<<"$geometry")
height=$(awk '/^ *Height:/ { print $2 }' <<<"$geometry")
if [ "$width" != 1280 ] || [ "$height" != 720 ]; then
    fail "window $window is ${width} x ${height}, not 1280 x 720"
fi

# Still running: the game loops until asked to stop.
kill -0 "$pid" 2>/dev/null || { show_output; fail "the game ended before it was asked to"; }

"$tools/xclose" "$window" || fail "could not send the close request to window $window"
asked=$(date +%s%N)
# Poll for up to 10 s so that a slow machine does not hang the check; the measured time is printed.
for _ in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
done
if kill -0 "$pid" 2>/dev/null; then
    show_output
    fail "the game was still running 10 s after the close request"
fi
status=0
wait "$pid" || status=$?
pid=
elapsed_ms=$((($(date +%s%N) - asked) / 1000000))
echo "the game ended ${elapsed_ms} ms after the close request, with status $status"
[ "$status" -eq 0 ] || { show_output; fail "exit status $status after the close request, not 0"; }
# A close request is handled within the frame it arrives in; allow for a loaded machine and for the
# teardown of the textures, the renderer and the window.
[ "$elapsed_ms" -le 3000 ] || fail "the game took ${elapsed_ms} ms to end after the close request"

# The start-up report, each line once, in this order.
report=$(grep -Fx -e "World : Sky World" -e "Player 1 ready !" -e "Player 2 ready !" "$work/out") || true
if [ "$report" != $'World : Sky World\nPlayer 1 ready !\nPlayer 2 ready !' ]; then
    show_output
    fail "the report \"World : Sky World\", \"Player 1 ready !\", \"Player 2 ready !\" is not there as expected"
fi
echo "PASS"
