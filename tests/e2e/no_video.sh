#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Without a usable display the game says why and stops with a failure status, instead of running a
# loop that nothing could ever show or close. No X server is needed.
#   bash no_video.sh PATH_TO_TERVASK [DIR_WITH_TEST_TOOLS]
set -euo pipefail

# shellcheck source=lib/session.sh
source "$(dirname "$0")/lib/session.sh"

[ $# -ge 1 ] || fail "usage: $0 PATH_TO_TERVASK [DIR_WITH_TEST_TOOLS]"
game=$1
[ -x "$game" ] || fail "no game executable at $game"

# Runs the game on the given SDL video driver with no display at all, and checks that it ends by itself
# with status 1, its first line starting with the expected message, the game's report after it.
check() {
    local driver=$1 expected=$2
    local status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_RENDER_SCALE_QUALITY SDL_VIDEODRIVER="$driver" \
        timeout 30 "$game" >"$work/out" 2>"$work/err" || status=$?
    local first
    first=$(head -n 1 "$work/out")
    if [ "$status" -eq 124 ]; then
        cat "$work/out" >&2
        fail "$driver: the game was still running after 30 s"
    fi
    local report
    report=$(tail -n +2 "$work/out" | grep -Fx -e "World : Sky World" -e "Player 1 ready !" -e "Player 2 ready !") ||
        true
    if [ "$status" -ne 1 ] || [ "${first#"$expected"}" = "$first" ] ||
        [ "$report" != "$REPORT" ]; then
        echo "--- standard output:" >&2
        cat "$work/out" >&2
        echo "--- standard error:" >&2
        cat "$work/err" >&2
        fail "$driver: expected status 1 and a first line starting \"$expected\" followed by the report," \
            "got status $status and the first line \"$first\""
    fi
    echo "$driver: status $status, $first"
}

# SDL itself cannot start.
check nosuchdriver "SDL n'a pas pu etre initialise. Erreur SDL : "
# SDL starts and the window is made, but this driver has no accelerated renderer.
check dummy "Le renderer n'a pas pu etre cree. Erreur SDL : "
echo "PASS"
