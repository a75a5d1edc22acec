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

for streams in stdout stderr stdin all; do
    step="$streams closed"
    : >"$game_out"
    : >"$game_err"
    start_closed "$streams"
    # Without standard output there is no report to wait for: wait for the sky instead.
    wait_sky 30
    find_window 1
    focus_window
    end_with_escape 1
    echo "$step: the sky at (640, 200); Escape ended the game with status 0"
done
step=
echo "PASS"
