#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# tests/e2e/faults.sh counts the lines exactly: a stand-in that runs the real game and then prints one
# line more than the game does makes it fail at its first session.
#   bash tests/selftest/faults.sh PATH_TO_TERVASK DIR_WITH_TEST_TOOLS
set -euo pipefail
# shellcheck source=../lib/expect.sh
source "$(dirname "$0")/../lib/expect.sh"
# The checks of the checks are the developers' concern: outside a git checkout of the project, as in a
# distribution's build of the source release, they skip, as the lint checks do.
need_checkout "$(dirname "$0")/../.."
[ $# -eq 2 ] || fail "usage: $0 PATH_TO_TERVASK DIR_WITH_TEST_TOOLS"
game=$(readlink -f "$1")
check=$(dirname "$0")/../e2e/faults.sh

cat >"$work/talkative" <<EOF_GAME
#!/bin/sh
status=0
"$game" "\$@" || status=\$?
echo "Game over, one line too many"
exit "\$status"
EOF_GAME
chmod +x "$work/talkative"
expect_failure "a line after the report" \
    "missing red_square.png: 5 lines, expected 1 failure line(s) and the report" \
    bash "$check" "$work/talkative" "$2"
echo "PASS"
