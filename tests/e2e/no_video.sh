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

# Runs the game with no display at all, its environment adjusted by the given `env` arguments, and
# checks that it ends by itself within the given seconds with status 1, its first line starting with
# the expected message and nothing after it but the game's report.
check() {
    local label=$1 limit=$2 expected=$3
    shift 3
    local status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_RENDER_SCALE_QUALITY "$@" \
        timeout "$limit" "$game" >"$work/out" 2>"$work/err" || status=$?
    local first rest
    first=$(head -n 1 "$work/out")
    rest=$(tail -n +2 "$work/out")
    if [ "$status" -eq 124 ]; then
        cat "$work/out" >&2
        fail "$label: the game was still running after $limit s"
    fi
    if [ "$status" -ne 1 ] || [ "${first#"$expected"}" = "$first" ] || [ "$rest" != "$REPORT" ]; then
        echo "--- standard output:" >&2
        cat "$work/out" >&2
        echo "--- standard error:" >&2
        cat "$work/err" >&2
        fail "$label: expected status 1 and a first line starting \"$expected\" followed by the report" \
            "alone, got status $status and the first line \"$first\""
    fi
    echo "$label: status $status, $first"
}

init_failed="SDL n'a pas pu etre initialise. Erreur SDL : "
# SDL itself cannot start.
check nosuchdriver 30 "$init_failed" SDL_VIDEODRIVER=nosuchdriver
# SDL starts and the window is made, but this driver has no accelerated renderer.
check dummy 30 "Le renderer n'a pas pu etre cree. Erreur SDL : " SDL_VIDEODRIVER=dummy
# No driver chosen, as when started from a text console or over ssh: SDL is offered only the drivers
# that show a window to a person, none of them works here, and the game stops at once instead of
# running unseen on the offscreen driver. An empty choice is no choice.
check "no driver chosen" 1 "$init_failed" -u SDL_VIDEODRIVER
check "empty driver choice" 1 "$init_failed" SDL_VIDEODRIVER=
echo "PASS"
