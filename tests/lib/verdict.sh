# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# The verdicts of every check script, in the words ./test.sh and the dh check read: a failure
# ("FAIL: why", status 1) and a skip ("skipped: why", status 77, which ctest counts as skipped). A
# check skips when it cannot apply, never fails for it. Source it.

# shellcheck shell=bash

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

skip() {
    echo "skipped: $*"
    exit 77
}

# need TOOL...: skips unless every tool is at hand, naming the missing ones.
need() {
    local missing=() tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || missing+=("$tool")
    done
    [ ${#missing[@]} -eq 0 ] || skip "missing ${missing[*]} (tools/deps.sh test installs it)"
}

# need_checkout DIR: skips unless DIR is the top of a git checkout, as it is not in a distribution's
# build of the source release.
need_checkout() {
    local dir
    dir=$(cd "$1" && pwd -P)
    [ "$(git -C "$dir" rev-parse --show-toplevel 2>/dev/null)" = "$dir" ] || skip "not a git checkout of the project"
}
