#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# tests/lib/expect.sh judges every self-test: if its expect_failure stopped comparing the
# message, its expect_success let a failure through, or its expect_wrapped_failures skipped a case,
# every self-test would pass unnoticed. Each use
# below, good and bad, must give its status and its words; and each spoilt copy of the library must be
# caught by those uses. The library sits in a scratch folder of its own, beside the verdict library it
# sources, so that a spoilt copy never touches the tree; its temporary folder must go with it.
#   bash tests/selftest/expect.sh
set -euo pipefail
# shellcheck source=../lib/verdict.sh
source "$(dirname "$0")/../lib/verdict.sh"
root=$(cd "$(dirname "$0")/../.." && pwd -P)
need_checkout "$root"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

scratch=$work/tree
mkdir -p "$scratch/tests/lib" "$work/tmp"
cp "$root/tests/lib/verdict.sh" "$scratch/tests/lib/"

# The uses: the status, the words the output must hold, and the self-test's lines after sourcing the
# library. A self-test whose expectation is not met must stop there: "after" never prints.
uses=(
    "0|ok: good: the check passes|expect_success good true"
    "1|FAIL: broken: the check failed|expect_success broken sh -c 'exit 3'; echo after"
    "77|skipped: absent: the check skipped: skipped: no tool|expect_success absent sh -c 'echo skipped: no tool; exit 77'; echo after"
    "0|ok: bad: the check fails with \"no window\"|expect_failure bad 'no window' sh -c 'echo FAIL: no window; exit 1'"
    "0|ok: bad: the check fails with \"no window\"|expect_failure bad 'no window' sh -c 'echo no window >&2; exit 2'"
    "1|FAIL: missed: the check passed|expect_failure missed 'no window' sh -c 'echo no window'; echo after"
    "1|without \"no window\"|expect_failure other 'no window' sh -c 'echo FAIL: no picture; exit 1'; echo after"
    "1|without \"a.c\"|expect_failure fixed a.c sh -c 'echo FAIL: abc; exit 1'; echo after"
    "0|ok: a game that runs: \"\$GAME\" no window: the check fails with \"no window\"|echo '\"\$1\"; exit 1' >\"\$work/check\"; expect_wrapped_failures \"\$work/check\" /bin/echo . '\"\$GAME\" no window~no window'"
    "1|the check passed|echo '\"\$1\"' >\"\$work/check\"; expect_wrapped_failures \"\$work/check\" /bin/echo . '\"\$GAME\" no window~no window'; echo after"
    "1|without \"no picture\"|echo '\"\$1\"; exit 1' >\"\$work/check\"; expect_wrapped_failures \"\$work/check\" /bin/echo . '\"\$GAME\" no window~no window' '\"\$GAME\" no window~no picture'; echo after"
)

# judge LIBRARY: every use gives its verdict, and the library's temporary folder goes; prints the first
# use that does not and returns 1.
judge() {
    local use status words script got
    cp "$1" "$scratch/tests/lib/expect.sh"
    for use in "${uses[@]}"; do
        IFS='|' read -r status words script <<<"$use"
        got=0
        TMPDIR=$work/tmp bash -c "source '$scratch/tests/lib/expect.sh'; $script" >"$work/out" 2>&1 ||
            got=$?
        if [ "$got" -ne "$status" ]; then
            echo "\"$script\" exits $got, not $status"
            return 1
        fi
        if ! grep -Fq -- "$words" "$work/out"; then
            echo "\"$script\": no \"$words\""
            return 1
        fi
        if grep -Fxq after "$work/out"; then
            echo "\"$script\" went on after its verdict"
            return 1
        fi
        if [ -n "$(ls -A "$work/tmp")" ]; then
            echo "\"$script\" left $(ls -A "$work/tmp") in the temporary folder"
            return 1
        fi
    done
}

why=$(judge "$root/tests/lib/expect.sh") || fail "tests/lib/expect.sh: $why"
echo "ok: every use of the library gives its verdict"

# Spoilt copies of the library, one fault each, as sed expressions; the uses must catch every one.
spoilt=(
    "expect_failure takes a pass|s/if \[ \"\$status\" -eq 0 \]; then/if false; then/"
    "expect_failure takes any message|s/grep -Fq -- \"\$message\"/true/"
    "expect_failure reads the message as a pattern|s/grep -Fq --/grep -q --/"
    "expect_failure hears stdout only|/^expect_failure()/,/^}/s/ 2>&1//"
    "expect_success takes a failure|s/\[ \"\$status\" -eq 0 \] || {/true || {/"
    "expect_success fails on a skip|s/\[ \"\$status\" -ne 77 \] || skip/true || skip/"
    "expect_success passes on a skip|s/\[ \"\$status\" -ne 77 \] || skip .*/[ \"\$status\" -ne 77 ] || status=0/"
    "the temporary folder stays|s/^trap .*//"
    "expect_wrapped_failures judges its first case only|s/for entry in \"\$@\"; do/for entry in \"\$1\"; do/"
    "expect_wrapped_failures does not give the wrapper the game|s/GAME=\$game expect_failure/GAME= expect_failure/"
)
for entry in "${spoilt[@]}"; do
    what=${entry%%|*}
    sed "${entry#*|}" "$root/tests/lib/expect.sh" >"$work/expect.sh"
    ! cmp -s "$root/tests/lib/expect.sh" "$work/expect.sh" ||
        fail "the fault \"$what\" was not planted: its sed expression no longer matches"
    rm -rf "${work:?}/tmp"/*
    if why=$(judge "$work/expect.sh"); then
        fail "a library where $what passes every use"
    fi
    echo "ok: $what: $why"
done
echo "PASS"
