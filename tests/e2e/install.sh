#!/usr/bin/env bash
# A staged `cmake --install` under a temporary prefix plays from anywhere: its launcher, started from a
# folder without the game's pictures (as a menu or a terminal in the home directory starts it), runs
# the game from the installed pictures' folder, so the start-up report has no picture failure; the
# window carries the game's 48 x 48 icon; Escape ends it with status 0. Nothing is installed on the
# system and the build tree is left as it was.
#   bash install.sh PATH_TO_TERVASK DIR_WITH_TEST_TOOLS
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

if [ "${1:-}" != --inside ]; then
    [ $# -eq 2 ] || fail "usage: $0 PATH_TO_TERVASK DIR_WITH_TEST_TOOLS"
    [ -x "$1" ] || fail "no game executable at $1"
    command -v xvfb-run >/dev/null || fail "xvfb-run is missing (tools/deps.sh test installs it)"
    exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" --inside "$1" "$2"
fi

build=$(dirname "$(readlink -f "$2")")
work=$(mktemp -d)
manifest=$build/install_manifest.txt
[ -e "$manifest" ] && cp -p "$manifest" "$work/manifest.saved"
pid=
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        sleep 0.5
        kill -KILL "$pid" 2>/dev/null || true
    fi
    # cmake --install writes its manifest into the build tree: put back what was there.
    if [ -e "$work/manifest.saved" ]; then cp -p "$work/manifest.saved" "$manifest"; else rm -f "$manifest"; fi
    rm -rf "$work"
}
trap cleanup EXIT

prefix=$work/stage/usr
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install into $prefix failed"; }
launcher=$prefix/games/tervask
[ -x "$launcher" ] || fail "no executable launcher at games/tervask"
mkdir -p "$work/bin"
ln -s "$launcher" "$work/bin/tervask"

report=$'World : Sky World\nPlayer 1 ready !\nPlayer 2 ready !'

# Starts the game with the command given, in the folder given, and checks one whole session.
play_once() {
    local name=$1 dir=$2
    shift 2
    mkdir -p "$dir"
    (cd "$dir" && exec env -u SDL_VIDEODRIVER HOME="$dir" PATH="$prefix/games:$PATH" timeout 60 "$@" \
        >"$work/$name.out" 2>"$work/$name.err") &
    pid=$!
    show_output() {
        echo "--- $name: game's standard output:" >&2
        cat "$work/$name.out" >&2 || true
        echo "--- $name: game's standard error:" >&2
        cat "$work/$name.err" >&2 || true
    }

    local window=
    for _ in $(seq 300); do
        window=$(xdotool search --name '^Tervask$' 2>/dev/null | head -n 1) || true
        [ -n "$window" ] && break
        kill -0 "$pid" 2>/dev/null || { show_output; fail "$name: the game ended without opening its window"; }
        sleep 0.1
    done
    [ -n "$window" ] || { show_output; fail "$name: no window titled Tervask appeared within 30 s"; }
    # The report comes once the game is built, after the display has set the window's icon.
    for _ in $(seq 300); do
        grep -Fxq "Player 2 ready !" "$work/$name.out" && break
        kill -0 "$pid" 2>/dev/null || { show_output; fail "$name: the game ended before its report"; }
        sleep 0.1
    done
    xprop -id "$window" _NET_WM_ICON | grep -Fq 'Icon (48 x 48)' ||
        fail "$name: the window does not carry the 48 x 48 game icon"

    # No window manager runs: give the window the keyboard focus before typing.
    xdotool windowfocus --sync "$window"
    # Held across a few frames, as a real key press is.
    xdotool keydown Escape
    sleep 0.2
    xdotool keyup Escape
    local status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || { show_output; fail "$name: exit status $status after Escape, not 0"; }
    [ "$(cat "$work/$name.out")" = "$report" ] ||
        { show_output; fail "$name: the standard output is not exactly the three report lines"; }

    # The next session must not find this one's window.
    for _ in $(seq 100); do
        xdotool search --name '^Tervask$' >/dev/null 2>&1 || return 0
        sleep 0.05
    done
    fail "$name: the window was still there 5 s after the game ended"
}

# How a user reaches the launcher: by name through PATH (as the menu entry does), by a relative path,
# and through a symbolic link elsewhere.
play_once menu "$work/home" tervask
play_once relative "$work/somewhere/else" ../../stage/usr/games/tervask
play_once symlink "$work/home" "$work/bin/tervask"
echo "PASS"
