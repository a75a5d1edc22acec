#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Without a usable display the game says why and stops with a failure status, instead of running a
# loop that nothing could ever show or close. No X server is needed. The tools folder holds
# tervask_no_window, the game built so that its window can never be made although SDL starts, and
# renderer_probe, which says what renderer the SDL in use has on a driver.
#   bash no_video.sh PATH_TO_TERVASK DIR_WITH_TEST_TOOLS
set -euo pipefail

# shellcheck source=../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"

[ $# -eq 2 ] || fail "usage: $0 PATH_TO_TERVASK DIR_WITH_TEST_TOOLS"
game=$1
no_window=$2/tervask_no_window
[ -x "$game" ] || fail "no game executable at $game"
[ -x "$no_window" ] || fail "no tervask_no_window in $2"
probe=$2/renderer_probe
[ -x "$probe" ] || fail "no renderer_probe in $2"

# Runs the program with no display at all, its environment adjusted by the given `env` arguments, and
# checks that it ends by itself within the given seconds with status 1, its first lines the expected
# ones (one, or several joined by newlines), SDL's reason included, and nothing after them but the
# game's report.
check() {
    local label=$1 limit=$2 expected=$3 program=$4
    shift 4
    local status=0 lines
    lines=$(wc -l <<<"$expected")
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_RENDER_SCALE_QUALITY "$@" \
        timeout "$limit" "$program" >"$work/out" 2>"$work/err" || status=$?
    local first rest
    first=$(head -n "$lines" "$work/out")
    rest=$(tail -n +$((lines + 1)) "$work/out")
    if [ "$status" -eq 124 ]; then
        cat "$work/out" >&2
        fail "$label: the game was still running after $limit s"
    fi
    local wrong=
    if [ "$status" -ne 1 ]; then
        wrong="status $status, not 1"
    elif [ "$first" != "$expected" ]; then
        wrong="the first lines are \"$first\", not \"$expected\""
    elif [ "$rest" != "$REPORT" ]; then
        wrong="what follows the first lines is not the report alone"
    fi
    if [ -n "$wrong" ]; then
        echo "--- standard output:" >&2
        cat "$work/out" >&2
        echo "--- standard error:" >&2
        cat "$work/err" >&2
        fail "$label: $wrong"
    fi
    echo "$label: status $status, $first"
}

# Runs the program with no display, its environment adjusted by the given `env` arguments, on a driver
# that has a renderer: it prints the report alone and runs on, unseen, until SIGTERM (which SDL makes a
# request to quit), then ends with status 0.
check_runs() {
    local label=$1 program=$2
    shift 2
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_RENDER_SCALE_QUALITY "$@" "$program" >"$work/out" 2>"$work/err" &
    pid=$!
    for _ in $(seq 300); do
        [ "$(cat "$work/out")" != "$REPORT" ] || break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    sleep 0.2
    if ! kill -TERM "$pid" 2>/dev/null; then
        cat "$work/out" >&2
        fail "$label: the game ended by itself, where SDL gives it a renderer on the driver chosen"
    fi
    for _ in $(seq 20); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "$label: the game was still running 2 s after SIGTERM"
    local status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "$label: status $status after SIGTERM, not 0"
    [ "$(cat "$work/out")" = "$REPORT" ] || { cat "$work/out" >&2; fail "$label: its output is not the report alone"; }
    echo "$label: ran until SIGTERM, then status $status"
}

init_failed="SDL n'a pas pu etre initialise. Erreur SDL : "
# SDL itself cannot start. SDL's reason reads the same whatever was missing: the line after it names
# what the game found.
check nosuchdriver 30 "${init_failed}nosuchdriver not available"$'\n''Desktop : SDL_VIDEODRIVER="nosuchdriver"' \
    "$game" SDL_VIDEODRIVER=nosuchdriver
# SDL starts and the window is made on a driver that shows nothing, chosen by the user. Whether it has
# a renderer is SDL's business: SDL2's dummy driver has none, and the game says why and stops; SDL3's
# (under sdl2-compat) has a software one, and the choice stands, as the offscreen driver's does.
dummy_renderer=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy timeout 30 "$probe") ||
    fail "renderer_probe could not start SDL on the dummy driver"
if [ -z "$dummy_renderer" ]; then
    check dummy 30 "Le renderer n'a pas pu etre cree. Erreur SDL : Couldn't find matching render driver" "$game" \
        SDL_VIDEODRIVER=dummy
else
    check_runs "dummy ($dummy_renderer renderer)" "$game" SDL_VIDEODRIVER=dummy
fi
# SDL starts but the window cannot be made: nothing is tried after it.
check "no window" 30 "La fenetre n'a pas pu etre cree. Erreur SDL : no window for this test" "$no_window" \
    SDL_VIDEODRIVER=offscreen
# No driver chosen, as when started from a text console or over ssh: SDL is offered only the drivers
# that show a window to a person, none of them works here, and the game stops at once instead of
# running unseen on the offscreen driver. An empty choice is no choice.
offered="${init_failed}x11,wayland,kmsdrm not available"
check "no driver chosen" 1 "$offered"$'\n'"Desktop : none of DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER is set" \
    "$game" -u SDL_VIDEODRIVER
check "empty driver choice" 1 "$offered"$'\n''Desktop : SDL_VIDEODRIVER=""' "$game" SDL_VIDEODRIVER=
# A desktop named but not there: an X display number with no server, a Wayland socket that does not
# exist.
x=4242
while [ -e "/tmp/.X$x-lock" ] || [ -e "/tmp/.X11-unix/X$x" ]; do x=$((x + 1)); done
check "no X server" 1 "$offered"$'\n'"Desktop : DISPLAY=\":$x\"" "$game" -u SDL_VIDEODRIVER DISPLAY=:$x
check "no Wayland compositor" 1 "$offered"$'\n''Desktop : WAYLAND_DISPLAY="tervask-nowhere"' "$game" \
    -u SDL_VIDEODRIVER WAYLAND_DISPLAY=tervask-nowhere
echo "PASS"
