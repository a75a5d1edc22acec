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

# skip WHY: this self-test cannot apply here (status 77, which ctest counts as skipped).
skip() {
    echo "skipped: $*"
    exit 77
}

# The checks of the checks are the developers' concern: outside a git checkout of the project, as in a
# distribution's build of the source release, they skip, as the lint checks do.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd -P)
[ "$(git -C "$root" rev-parse --show-toplevel 2>/dev/null)" = "$root" ] || skip "not a git checkout of the project"

# need TOOL...: skip unless every tool is at hand.
need() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || skip "$tool is missing (tools/deps.sh test installs it)"
    done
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
