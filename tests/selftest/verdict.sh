#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# tests/lib/verdict.sh gives every check script its verdict: if its fail ever exited 0, every check in
# the tree would pass unnoticed. Each use below, good and bad, must give its status and its words; and
# each spoilt copy of the library must be caught by those uses. This test cannot report through the
# library it judges, so it says FAIL and exits 1 by itself.
#   bash tests/selftest/verdict.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd -P)
library=$root/tests/lib/verdict.sh

if [ "$(git -C "$root" rev-parse --show-toplevel 2>/dev/null)" != "$root" ]; then
    echo "skipped: not a git checkout of the project"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

die() {
    echo "FAIL: $*" >&2
    exit 1
}

# The uses: the status, the stream (out or err) that must hold the words, the words, and the script
# after "source LIBRARY;". A script that gives a verdict must stop there: "after" never prints.
uses=(
    "0|out|ran|echo ran"
    "1|err|FAIL: the window stayed black|fail the window stayed black; echo after"
    "1|err|FAIL: a b|set +e; fail a b; echo after"
    "77|out|skipped: no X server here|skip no X server here; echo after"
    "0|out|ran|need bash sh; echo ran"
    "77|out|skipped: missing tervask-no-such-tool (|need bash tervask-no-such-tool; echo after"
    "77|out|skipped: missing tervask-no-such-a tervask-no-such-b (|need tervask-no-such-a sh tervask-no-such-b; echo after"
    "0|out|ran|need_checkout '$root'; echo ran"
    "77|out|skipped: not a git checkout|need_checkout '$root/tests'; echo after"
    "77|out|skipped: not a git checkout|need_checkout '$work'; echo after"
)

# judge LIBRARY: every use gives its verdict; prints the first that does not and returns 1.
judge() {
    local use status stream words script got
    for use in "${uses[@]}"; do
        IFS='|' read -r status stream words script <<<"$use"
        got=0
        bash -c "source '$1'; $script" >"$work/out" 2>"$work/err" || got=$?
        if [ "$got" -ne "$status" ]; then
            echo "\"$script\" exits $got, not $status"
            return 1
        fi
        if ! grep -Fq -- "$words" "$work/$stream"; then
            echo "\"$script\": no \"$words\" on std$stream"
            return 1
        fi
        if grep -Fxq after "$work/out"; then
            echo "\"$script\" went on after its verdict"
            return 1
        fi
    done
}

why=$(judge "$library") || die "tests/lib/verdict.sh: $why"
echo "ok: every use of the library gives its verdict"

# Spoilt copies of the library, one fault each, as sed expressions; the uses must catch every one.
spoilt=(
    "fail exits 0|/^fail()/,/^}/s/exit 1/exit 0/"
    "fail exits 2|/^fail()/,/^}/s/exit 1/exit 2/"
    "fail says nothing|/^fail()/,/^}/s/echo \"FAIL: \$\*\" >&2/:/"
    "fail says it on stdout|/^fail()/,/^}/s/ >&2//"
    "fail goes on|/^fail()/,/^}/s/exit 1/return 1/"
    "skip exits 0|/^skip()/,/^}/s/exit 77/exit 0/"
    "skip fails|/^skip()/,/^}/s/exit 77/exit 1/"
    "skip gives no reason|/^skip()/,/^}/s/echo \"skipped: \$\*\"/echo skipped/"
    "need finds every tool|s/command -v \"\$tool\" >\/dev\/null || missing/true || missing/"
    "need names the first missing tool only|s/missing \${missing\[\*\]}/missing \${missing[0]}/"
    "need_checkout takes any folder|s/= \"\$dir\" \] || skip/!= \"\" ] || skip/"
    "need_checkout takes no folder|s/\] || skip \"not a git/] \&\& skip \"not a git/"
)
for entry in "${spoilt[@]}"; do
    what=${entry%%|*}
    sed "${entry#*|}" "$library" >"$work/verdict.sh"
    ! cmp -s "$library" "$work/verdict.sh" || die "the fault \"$what\" was not planted: its sed expression no longer matches"
    if why=$(judge "$work/verdict.sh"); then
        die "a library where $what passes every use"
    fi
    echo "ok: $what: $why"
done
echo "PASS"
