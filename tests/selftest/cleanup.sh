#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# tests/e2e/cleanup.sh fails on an X runner that leaves something behind: one that never kills what
# ignores TERM, one without its watchdog (a check ended by SIGKILL), one that lists the run's processes
# by another mark, one that keeps its temporary folder; and on a check that passes with a game that
# dies at start, or does not say why it failed, or hides what the game printed. Each is a copy of the
# check scripts with one file spoilt in one place, run on the one case that shows it.
#   bash tests/selftest/cleanup.sh PATH_TO_TERVASK DIR_WITH_TEST_TOOLS
set -euo pipefail
# shellcheck source=../lib/expect.sh
source "$(dirname "$0")/../lib/expect.sh"
# The checks of the checks are the developers' concern: outside a git checkout of the project, as in a
# distribution's build of the source release, they skip, as the lint checks do.
need_checkout "$(dirname "$0")/../.."
[ $# -eq 2 ] || fail "usage: $0 PATH_TO_TERVASK DIR_WITH_TEST_TOOLS"
tests=$(readlink -f "$(dirname "$0")/..")

# The file spoilt (under tests/), the sed script, the case of the check that shows it, and the words of
# the check's refusal.
# shellcheck disable=SC2016 # sed scripts
rows=(
    'lib/session.sh~s/for signal in TERM KILL; do/for signal in TERM; do/~TERM-deaf~SIGTERM while the game (deaf) hangs at start: still running 5 s later'
    'lib/session.sh~/read -r _ || true/{n;s/end_x_run/:/}~KILL-hangs~SIGKILL while the game (hangs) hangs at start: still running 5 s later'
    'lib/session.sh~s/"TERVASK_X_RUN=$TERVASK_X_RUN"/"TERVASK_X_RUN=another"/~TERM-hangs~SIGTERM while the game (hangs) hangs at start: still running 5 s later: Xvfb'
    'lib/session.sh~s/rm -rf "$work"/:/~dies~game dying at start: temporary files left'
    'lib/session.sh~s/the game ended before its report/the game is gone/~dies~window.sh did not say that the game ended at start'
    'lib/session.sh~s/cat "$game_err" >&2 || true/:/~dies~window.sh did not show what the game printed'
    'e2e/window.sh~/^x_session$/i exit 0~dies~window.sh passed with a game that dies at start'
)
for row in "${rows[@]}"; do
    IFS='~' read -r file script run_case words <<<"$row"
    rm -rf "$work/tests" "$work/tmp"
    mkdir -p "$work/tests/e2e" "$work/tmp"
    cp -r "$tests/lib" "$work/tests/"
    cp "$tests/e2e/cleanup.sh" "$tests/e2e/window.sh" "$work/tests/e2e/"
    sed -i "$script" "$work/tests/$file"
    ! cmp -s "$tests/$file" "$work/tests/$file" || fail "$file: the edit $script changed nothing"
    # A spoilt runner may keep its own temporary folder: it is made in this one.
    TMPDIR=$work/tmp expect_failure "$file spoilt by $script" "$words" \
        bash "$work/tests/e2e/cleanup.sh" "$1" "$2" "$run_case"
done
expect_failure "an unknown case" "no case STOP-hangs: the cases are dies TERM-hangs" \
    bash "$tests/e2e/cleanup.sh" "$1" "$2" TERM-hangs STOP-hangs
expect_failure "one argument" "usage: " bash "$tests/e2e/cleanup.sh" "$1"
echo "PASS"
