# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Shared by the end-to-end checks of the real game: a virtual X server of the check's own (on the first
# free display, or on the display number TERVASK_XVFB_DISPLAY names), the game started in the
# background with its output kept, its window found and given the keyboard, its end waited for, and
# everything cleaned up on every path. Source it, check the arguments, then call x_session: the rest
# of the script runs on that X server, in the same shell, with the same arguments.
#
# A script may define on_exit, which the cleanup calls first (to put back files it changed, say).
#
# Every process the check starts from then on (the X server, the game, whatever they start) carries
# the run's mark in its environment. When the check ends, whatever ends it (its own end, a failure, a
# signal, or even SIGKILL, which a watchdog notices), every marked process still there is asked to end
# (TERM), then killed (KILL).

# shellcheck shell=bash

# shellcheck disable=SC2034 # read by the scripts that source this file
REPORT=$'World : Sky World\nPlayer 1 ready !\nPlayer 2 ready !'

# fail, skip and need: a build without the X tools skips the end-to-end checks instead of failing them.
# shellcheck source=verdict.sh
source "$(dirname "${BASH_SOURCE[0]}")/verdict.sh"

# x_session: starts the check's own X server (1280 x 720, 24 bits) and points DISPLAY and XAUTHORITY at
# it; the first free display from 99, or from TERVASK_XVFB_FROM (so that two suites running at once
# never race for one number), or the one TERVASK_XVFB_DISPLAY names (99 or :99). Skips without Xvfb,
# xauth or xdotool.
x_session() {
    need Xvfb xauth xdotool
    export TERVASK_X_RUN="$$-$RANDOM$RANDOM"
    # The watchdog holds the reading end of a pipe whose only writer is this shell: it reads end of
    # file once this shell is gone, however it went, and then ends whatever of the run is left.
    # shellcheck disable=SC2034 # held open, never written to
    exec {x_guard}> >(
        exec >/dev/null 2>&1
        trap '' INT TERM HUP
        read -r _ || true
        end_x_run
        rm -rf "$work"
    )
    watchdog=$!
    export XAUTHORITY=$work/Xauthority
    local display=${TERVASK_XVFB_DISPLAY:-} tries=1 n
    n=${display#:}
    if [ -z "$display" ]; then
        tries=20
        n=${TERVASK_XVFB_FROM:-99}
    fi
    for _ in $(seq "$tries"); do
        if [ -z "$display" ] && [ -e "/tmp/.X$n-lock" ]; then
            n=$((n + 1))
            continue
        fi
        xauth -q -f "$XAUTHORITY" add ":$n" . "$(mcookie 2>/dev/null || od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
        : >"$work/x-ready"
        # -noreset: by default the server resets once its last client has gone, and a game started
        # during the reset cannot connect (SDL: "x11 not available").
        Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp -noreset -auth "$XAUTHORITY" -displayfd 3 \
            3>"$work/x-ready" >"$work/x.log" 2>&1 {x_guard}>&- &
        x_server=$!
        for _ in $(seq 100); do
            [ -s "$work/x-ready" ] && break
            kill -0 "$x_server" 2>/dev/null || break
            sleep 0.1
        done
        if [ -s "$work/x-ready" ]; then
            export DISPLAY=":$n"
            return 0
        fi
        kill -KILL "$x_server" 2>/dev/null || true
        n=$((n + 1))
    done
    cat "$work/x.log" >&2 || true
    fail "no X server could be started (from display :${display:-${TERVASK_XVFB_FROM:-99}})"
}

# The processes of this run still there (zombies have ended), but for the shell asking and the one
# given (if any): every one that carries the run's mark, and the game the check started, which carries
# none where the check asked for no X session.
x_run_processes() {
    [ -z "$pid" ] || ps -o pid=,stat= -p "$pid" 2>/dev/null | awk '$2 !~ /^Z/ { print $1 }' || true
    [ -n "${TERVASK_X_RUN:-}" ] || return 0
    local files file
    files=$(grep -lzx "TERVASK_X_RUN=$TERVASK_X_RUN" /proc/[0-9]*/environ 2>/dev/null) || true
    for file in $files; do
        file=${file#/proc/}
        file=${file%/environ}
        case $file in "$$" | "$BASHPID" | "$watchdog" | "${1:-$$}") continue ;; esac
        ps -o pid=,stat= -p "$file" 2>/dev/null | awk '$2 !~ /^Z/ { print $1 }' || true
    done
}

# Ends every process of the run: asked to end first, then killed. The X server goes last: a game whose
# server has gone can take seconds to end.
end_x_run() {
    local spare left signal
    for spare in "$x_server" ''; do
        for signal in TERM KILL; do
            left=$(x_run_processes "$spare")
            [ -n "$left" ] || break
            # shellcheck disable=SC2086 # one argument per process
            kill -"$signal" $left 2>/dev/null || true
            # shellcheck disable=SC2086 # a stopped one ends once continued
            kill -CONT $left 2>/dev/null || true
            for _ in $(seq 20); do
                [ -n "$(x_run_processes "$spare")" ] || break 2
                sleep 0.1
            done
        done
    done
}

work=$(mktemp -d)
game_out=$work/out
game_err=$work/err
pid=
held=
watchdog=
x_server=
x_guard=
# Called in a subshell before it runs a process that may outlive the check: the watchdog's pipe must
# not stay open in it, or the watchdog would wait for that process instead of ending it.
close_guard() {
    [ -z "$x_guard" ] || exec {x_guard}>&-
}
session_cleanup() {
    if declare -F on_exit >/dev/null; then on_exit || true; fi
    # shellcheck disable=SC2086 # one argument per key
    [ -z "$held" ] || xdotool keyup $held 2>/dev/null || true
    end_x_run
    rm -rf "$work"
}
trap session_cleanup EXIT
trap 'exit 1' INT TERM HUP

show_output() {
    echo "--- game's standard output:" >&2
    cat "$game_out" >&2 || true
    echo "--- game's standard error:" >&2
    cat "$game_err" >&2 || true
}

# Fails, showing what the game printed. A check that plays several parts in one session sets step to
# the part under way: every failure of this library's then names it first.
step=
failo() {
    show_output
    fail "${step:+$step: }$*"
}

# Starts the command in the background, in the folder game_dir (default: here), on the real X server,
# its standard output to $game_out: a check that wants it elsewhere names the file for that one call,
# game_out=/dev/full start_game "$game".
# In a sanitizer build, the GL drivers that SDL unloads at exit leave allocations that no suppression
# can name; the game's own leaks are checked by the test programs that build the whole game, and the
# real program's by the memcheck run.
start_game() {
    (close_guard && cd "${game_dir:-.}" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        exec env -u SDL_VIDEODRIVER -u SDL_RENDER_SCALE_QUALITY "$@" >"$game_out" 2>"$game_err") &
    pid=$!
}

# Waits up to the given seconds (30) for the game's start-up report, printed once the game is built.
wait_report() {
    for _ in $(seq $((${1:-30} * 10))); do
        grep -Fxq "Player 2 ready !" "$game_out" && return 0
        # Looked for once more when the game has gone: it may have printed its report just before.
        kill -0 "$pid" 2>/dev/null || grep -Fxq "Player 2 ready !" "$game_out" ||
            failo "the game ended before its report"
        sleep 0.1
    done
    failo "no start-up report within ${1:-30} s"
}

# Sets window to the game's window, waiting for it up to the given seconds (10). SDL replaces its first
# window when it makes the renderer: look once the game has shown it has one (its start-up report,
# which comes once the display and the game are built, or a frame on the screen).
find_window() {
    window=
    for _ in $(seq $((${1:-10} * 10))); do
        window=$(xdotool search --onlyvisible --name '^Tervask$' 2>/dev/null | tail -n 1) || true
        [ -n "$window" ] && return 0
        kill -0 "$pid" 2>/dev/null || failo "the game ended without showing its window"
        sleep 0.1
    done
    failo "no window titled Tervask appeared within ${1:-10} s"
}

# Waits up to the given seconds (30) for the start-up report, then sets window to the game's window.
wait_window() {
    wait_report "${1:-30}"
    find_window 10
}

# The colour "R G B" (0 to 255) of one pixel of a screenshot of the whole screen, which is the
# window: no window manager moves it from the screen's top-left corner.
pixel() {
    import -window root "$work/shot.png"
    convert "$work/shot.png" -crop "1x1+$1+$2" +repage -depth 8 \
        -format '%[fx:round(255*r)] %[fx:round(255*g)] %[fx:round(255*b)]' info:
}

# Waits up to the given seconds for open sky between the logo and the upper clouds, at (640, 200):
# clearly blue. A game held up before its first frame shows a black window, or none. Needs import and
# convert.
wait_sky() {
    local colour='' r b deadline=$((SECONDS + $1))
    while [ "$SECONDS" -lt "$deadline" ]; do
        kill -0 "$pid" 2>/dev/null || failo "the game ended by itself"
        colour=$(pixel 640 200) || true
        read -r r _ b <<<"$colour"
        [ $((b - r)) -ge 45 ] && [ "$b" -ge 180 ] && return 0
        sleep 0.2
    done
    failo "no sky at (640, 200) within $1 s, only ($colour)"
}

# No window manager runs here, so the window gets the keyboard only when asked to.
focus_window() {
    for _ in $(seq 50); do
        xdotool windowfocus "$window" 2>/dev/null || true
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && return 0
        sleep 0.1
    done
    failo "could not give the keyboard to window $window"
}

# Holds a key, or several ("a b c"), down for the given seconds: long enough to span several frames,
# since a key pressed and released within one frame is never seen by the game.
hold() {
    held=$1
    # shellcheck disable=SC2086 # one argument per key
    xdotool keydown $1
    sleep "$2"
    # shellcheck disable=SC2086 # one argument per key
    xdotool keyup $1
    held=
}

# Waits up to the given seconds for the game to end, and sets status to its exit status.
wait_exit() {
    for _ in $(seq $((${1:-10} * 20))); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$pid" 2>/dev/null && failo "the game was still running ${1:-10} s after it was asked to end"
    status=0
    wait "$pid" || status=$?
    pid=
}

# Presses Escape until the game ends, then checks that it ended with status 0.
end_with_escape() {
    held=Escape
    xdotool keydown Escape
    wait_exit "${1:-10}"
    xdotool keyup Escape 2>/dev/null || true
    held=
    [ "$status" -eq 0 ] || failo "exit status $status after Escape, not 0"
}
