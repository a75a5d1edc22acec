# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# The one expect library: every self-test of a check script, and every check that proves itself on
# spoilt copies (tests/frame_sheet.sh), feeds the check known-good and known-bad inputs and expects it
# to pass, or to fail saying why. A check that cannot fail is not a check. Source it; it gives the
# caller a temporary folder, $work, removed on exit.

# shellcheck shell=bash

# shellcheck source=verdict.sh
source "$(dirname "${BASH_SOURCE[0]}")/verdict.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# expect_failure WHAT MESSAGE COMMAND...: the command fails and its output holds MESSAGE (fixed text).
expect_failure() {
    local what=$1 message=$2 status=0
    shift 2
    "$@" >"$work/check.out" 2>&1 || status=$?
    if [ "$status" -eq 0 ]; then
        cat "$work/check.out" >&2
        fail "$what: the check passed"
    fi
    grep -Fq -- "$message" "$work/check.out" ||
        { cat "$work/check.out" >&2; fail "$what: the check failed (status $status) without \"$message\""; }
    echo "ok: $what: the check fails with \"$message\""
}

# expect_success WHAT COMMAND...: the command passes (the good input, beside the bad ones). When the
# check skips on the good input, the self-test skips too: the bad ones could not be judged either.
expect_success() {
    local what=$1 status=0
    shift
    "$@" >"$work/check.out" 2>&1 || status=$?
    [ "$status" -ne 77 ] || skip "$what: the check skipped: $(tail -n 1 "$work/check.out")"
    [ "$status" -eq 0 ] || { cat "$work/check.out" >&2; fail "$what: the check failed"; }
    echo "ok: $what: the check passes"
}

# expect_wrapped_failures CHECK GAME TOOLS CASE...: each CASE is "BODY~MESSAGE". The real game GAME
# runs behind a wrapper whose shell body is BODY (it names the game as "$GAME"), so that all but one
# thing is as the end-to-end check CHECK expects; CHECK, given the wrapper and the folder of test
# programs TOOLS, must fail with MESSAGE.
expect_wrapped_failures() {
    local check=$1 game=$2 tools=$3 entry body
    shift 3
    for entry in "$@"; do
        body=${entry%%~*}
        printf '#!/bin/sh\n%s\n' "$body" >"$work/game"
        chmod +x "$work/game"
        GAME=$game expect_failure "a game that runs: $body" "${entry#*~}" bash "$check" "$work/game" "$tools"
    done
}
