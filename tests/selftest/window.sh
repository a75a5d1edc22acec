#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# tests/e2e/window.sh refuses a game that ends with a status other than 0 after the close request, one
# that takes more than 3 s to end after it, and one whose start-up report has a line twice; the real
# game passes (the suite's own e2e_window run, not repeated here). The bad games are the real one
# behind a wrapper, so that all else is as the check expects.
#   bash tests/selftest/window.sh PATH_TO_TERVASK DIR_WITH_TEST_TOOLS
set -euo pipefail
# shellcheck source=../lib/expect.sh
source "$(dirname "$0")/../lib/expect.sh"
# The checks of the checks are the developers' concern: outside a git checkout of the project, as in a
# distribution's build of the source release, they skip, as the lint checks do.
need_checkout "$(dirname "$0")/../.."
[ $# -eq 2 ] || fail "usage: $0 PATH_TO_TERVASK DIR_WITH_TEST_TOOLS"
check=$(dirname "$0")/../e2e/window.sh
game=$(readlink -f "$1")

# What the wrapper does around the real game (GAME), and the words of the check's refusal.
cases=(
    "\"\$GAME\"; exit 1~exit status 1 after the close request, not 0"
    "\"\$GAME\"; sleep 3.2~ ms to end after the close request"
    "echo 'Player 1 ready !'; exec \"\$GAME\"~the start-up report is not there as expected"
    "\"\$GAME\" | { IFS= read -r first; xdotool windowsize \"\$(xdotool search --sync --onlyvisible --name '^Tervask\$' | tail -n 1)\" 1279 720; sleep 0.2; printf '%s\\n' \"\$first\"; exec cat; }~is 1279 x 720, not 1280 x 720"
    "\"\$GAME\" >$work/lines & until grep -qx 'Player 2 ready !' $work/lines 2>/dev/null; do sleep 0.1; done; cat $work/lines~the game ended before it was asked to"
)
expect_wrapped_failures "$check" "$game" "$2" "${cases[@]}"
expect_failure "one argument" "usage: " bash "$check" "$game"
expect_failure "no game" "no game executable at $work/none" bash "$check" "$work/none" "$2"
mkdir "$work/tools"
expect_failure "no xclose" "no xclose tool in $work/tools" bash "$check" "$game" "$work/tools"
printf '#!/bin/sh\nexit 1\n' >"$work/tools/xclose"
chmod +x "$work/tools/xclose"
expect_failure "an xclose that fails" "could not send the close request to window" bash "$check" "$game" "$work/tools"
echo "PASS"
