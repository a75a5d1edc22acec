# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# Shared by the self-tests of the check scripts: each feeds a check a known-bad input and expects it
# to fail, saying why. A check that cannot fail is not a check. Source it.

# shellcheck shell=bash

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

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

# expect_success WHAT COMMAND...: the command passes (the good input, beside the bad ones).
expect_success() {
    local what=$1
    shift
    "$@" >"$work/check.out" 2>&1 || { cat "$work/check.out" >&2; fail "$what: the check failed"; }
    echo "ok: $what: the check passes"
}
