#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# The real game started with standard output, standard error or standard input closed, or all three,
# as some launchers and service managers start programs: each time it shows the sky and a held Escape
# ends it with status 0 within a second. (The display connection must not land on a closed stream's
# descriptor, where the game's own lines would be written into it and hang it.)
#   bash closed_streams.sh PATH_TO_TERVASK DIR_WITH_TEST_TOOLS
set -euo pipefail
# shellcheck source=../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"

[ $# -eq 2 ] || fail "usage: $0 PATH_TO_TERVASK DIR_WITH_TEST_TOOLS"
[ -x "$1" ] || fail "no game executable at $1"
need xdotool import convert
x_session
game=$1

# Starts the game as start_game does, with the named standard streams closed; the streams left open
# go to the usual files.
start_closed() {
    (
        close_guard
        export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
        unset SDL_VIDEODRIVER SDL_RENDER_SCALE_QUALITY
        case $1 in
            stdout) exec "$game" >&- 2>"$game_err" ;;
            stderr) exec "$game" >"$game_out" 2>&- ;;
            stdin) exec "$game" <&- >"$game_out" 2>"$game_err" ;;
            all) exec "$game" <&- >&- 2>&- ;;
        esac
    ) &
    pid=$!
}

# The colour "R G B" (0 to 255) of one pixel of a screenshot of the whole screen, which is the
# window: no window manager moves it from the screen's top-left corner.
pixel() {
    import -window root "$work/shot.png"
    convert "$work/shot.png" -crop "1x1+$1+$2" +repage -depth 8 \
        -format '%[fx:round(255*r)] %[fx:round(255*g)] %[fx:round(255*b)]' info:
}

# Open sky, between the logo and the upper clouds: clearly blue.
sky_x=640
sky_y=200
is_sky() {
    local r b
    read -r r _ b <<<"$1"
    [ $((b - r)) -ge 45 ] && [ "$b" -ge 180 ]
}

for streams in stdout stderr stdin all; do
    : >"$game_out"
    : >"$game_err"
    start_closed "$streams"
    # Without standard output there is no report to wait for: wait for the sky instead. A game that
    # hangs shows a black window, or none.
    colour=
    for _ in $(seq 60); do
        kill -0 "$pid" 2>/dev/null || failo "$streams closed: the game ended by itself"
        colour=$(pixel "$sky_x" "$sky_y") || true
        is_sky "$colour" && break
        sleep 0.5
    done
    is_sky "$colour" || failo "$streams closed: no sky at ($sky_x, $sky_y) within 30 s, only ($colour)"
    window=$(xdotool search --onlyvisible --name '^Tervask$' 2>/dev/null | tail -n 1) || true
    [ -n "$window" ] || failo "$streams closed: the sky shows but no window is titled Tervask"
    focus_window
    end_with_escape 1
    echo "$streams closed: the sky ($colour) at ($sky_x, $sky_y); Escape ended the game with status 0"
done
echo "PASS"
