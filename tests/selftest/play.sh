#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# tests/e2e/play.sh refuses a game whose start-up report has a line too many, one that warns before
# any unbound key is held, and one that prints a line of its own; the real game passes. The bad games
# are the real one behind a wrapper, so that all else is as the check expects.
#   bash tests/selftest/play.sh PATH_TO_TERVASK DIR_WITH_TEST_TOOLS
set -euo pipefail
# shellcheck source=../lib/expect.sh
source "$(dirname "$0")/../lib/expect.sh"
# The checks of the checks are the developers' concern: outside a git checkout of the project, as in a
# distribution's build of the source release, they skip, as the lint checks do.
need_checkout "$(dirname "$0")/../.."
[ $# -eq 2 ] || fail "usage: $0 PATH_TO_TERVASK DIR_WITH_TEST_TOOLS"
check=$(dirname "$0")/../e2e/play.sh
game=$(readlink -f "$1")
# The real game passing is the suite's own e2e_play run, not repeated here.

# What the wrapper does around the real game (GAME), and the words of the check's refusal.
cases=(
    "echo 'World : Sky World'; exec \"\$GAME\"~the start-up report is not the three expected lines"
    "(sleep 1; echo 'Game Warning : Invalid Input') & exec \"\$GAME\"~a warning was printed before any unbound key was pressed"
    "(sleep 1; echo 'Player 1 hit Player 2 !') & exec \"\$GAME\"~unexpected output: Player 1 hit Player 2 !"
    "\"\$GAME\" | { IFS= read -r first; xdotool windowmove \"\$(xdotool search --sync --onlyvisible --name '^Tervask\$' | tail -n 1)\" 1 0; sleep 0.2; printf '%s\\n' \"\$first\"; exec cat; }~is at (1 0), not at the screen's top-left corner"
    "\"\$GAME\" | grep --line-buffered -vx 'Game Warning : Invalid Input'~holding w printed no \"Game Warning : Invalid Input\""
)
expect_wrapped_failures "$check" "$game" "$2" "${cases[@]}"
expect_failure "one argument" "usage: " bash "$check" "$game"
expect_failure "no game" "no game executable at $work/none" bash "$check" "$work/none" "$2"
echo "PASS"
