#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# tests/e2e/closed_streams.sh refuses a game that gives up when a stream is closed, one that ends with
# a status other than 0 after Escape, and one still running after it was asked to end; the real game
# passes. The bad games are the real one behind a wrapper, so that all else is as the check expects.
#   bash tests/selftest/closed_streams.sh PATH_TO_TERVASK DIR_WITH_TEST_TOOLS
set -euo pipefail
# shellcheck source=../lib/expect.sh
source "$(dirname "$0")/../lib/expect.sh"
# The checks of the checks are the developers' concern: outside a git checkout of the project, as in a
# distribution's build of the source release, they skip, as the lint checks do.
need_checkout "$(dirname "$0")/../.."
[ $# -eq 2 ] || fail "usage: $0 PATH_TO_TERVASK DIR_WITH_TEST_TOOLS"
check=$(dirname "$0")/../e2e/closed_streams.sh
game=$(readlink -f "$1")
# The real game passing is the suite's own e2e_closed_streams run, not repeated here.

# What the wrapper does around the real game (GAME), and the words of the check's refusal.
cases=(
    "exit 0~stdout closed: the game ended by itself"
    "\"\$GAME\"; exit 3~exit status 3 after Escape, not 0"
    "\"\$GAME\"; exec sleep 5~the game was still running 1 s after it was asked to end"
)
expect_wrapped_failures "$check" "$game" "$2" "${cases[@]}"
expect_failure "one argument" "usage: " bash "$check" "$game"
expect_failure "no game" "no game executable at $work/none" bash "$check" "$work/none" "$2"
echo "PASS"
