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

# dpkg_settle: waits, two minutes at most, while dpkg is part-way through installing a package (its
# tools may then be unpacked but not yet configured, or not there for a moment), so that a check run
# beside an installation does not judge them missing.
dpkg_settle() {
    command -v dpkg >/dev/null || return 0
    local _
    for _ in $(seq 120); do
        [ -z "$(dpkg --audit 2>/dev/null)" ] && return 0
        sleep 1
    done
}

# need TOOL...: skips unless every tool is at hand, naming the missing ones.
need() {
    local missing=() tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || missing+=("$tool")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    dpkg_settle
    missing=()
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
