#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# The real game on a virtual X server: it opens a 1280 x 720 window titled "Tervask", prints its
# start-up report, and a close request from the window manager ends it with status 0, promptly.
#   bash window.sh PATH_TO_TERVASK DIR_WITH_TEST_TOOLS
set -euo pipefail
# shellcheck source=../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"

[ $# -eq 2 ] || fail "usage: $0 PATH_TO_TERVASK DIR_WITH_TEST_TOOLS"
[ -x "$1" ] || fail "no game executable at $1"
[ -x "$2/xclose" ] || fail "no xclose tool in $2"
x_session
game=$1
tools=$2

start_game "$game"
wait_window 30

geometry=$(xwininfo -id "$window")
width=$(awk '/^ *Width:/ { print $2 }' <<<"$geometry")
height=$(awk '/^ *Height:/ { print $2 }' <<<"$geometry")
if [ "$width" != 1280 ] || [ "$height" != 720 ]; then
    fail "window $window is ${width} x ${height}, not 1280 x 720"
fi

# Still running: the game loops until asked to stop.
kill -0 "$pid" 2>/dev/null || failo "the game ended before it was asked to"

"$tools/xclose" "$window" || fail "could not send the close request to window $window"
asked=$(date +%s%N)
wait_exit 10
elapsed_ms=$((($(date +%s%N) - asked) / 1000000))
echo "the game ended ${elapsed_ms} ms after the close request, with status $status"
[ "$status" -eq 0 ] || failo "exit status $status after the close request, not 0"
# A close request is handled within the frame it arrives in; allow for a loaded machine and for the
# teardown of the textures, the renderer and the window.
[ "$elapsed_ms" -le 3000 ] || fail "the game took ${elapsed_ms} ms to end after the close request"

# The start-up report, each line once, in this order.
report=$(grep -Fx -e "World : Sky World" -e "Player 1 ready !" -e "Player 2 ready !" "$game_out") || true
[ "$report" = "$REPORT" ] || failo "the start-up report is not there as expected"
echo "PASS"
