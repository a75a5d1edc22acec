# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Shared by the self-tests of the check scripts: each feeds a check a known-bad input and expects it
# to fail, saying why. A check that cannot fail is not a check. Source it.

# shellcheck shell=bash

# shellcheck source=../../lib/verdict.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../lib/verdict.sh"

# The checks of the checks are the developers' concern: outside a git checkout of the project, as in a
# distribution's build of the source release, they skip, as the lint checks do.
need_checkout "$(dirname "${BASH_SOURCE[0]}")/../../.."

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
