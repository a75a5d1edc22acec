#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# tests/e2e/install.sh, given an install of the build tree, passes on it as installed, and fails on
# each spoilt launcher: one that runs the game without exec (staying as its parent, so the menu's
# process is not the game), one that execs another copy of the game than the installed one.
#   bash tests/selftest/install.sh PATH_TO_TERVASK DIR_WITH_TEST_TOOLS
set -euo pipefail
# shellcheck source=../lib/expect.sh
source "$(dirname "$0")/../lib/expect.sh"
# The checks of the checks are the developers' concern: outside a git checkout of the project, as in a
# distribution's build of the source release, they skip, as the lint checks do.
need_checkout "$(dirname "$0")/../.."
[ $# -eq 2 ] || fail "usage: $0 PATH_TO_TERVASK DIR_WITH_TEST_TOOLS"
check=$(dirname "$0")/../e2e/install.sh
game=$(readlink -f "$1")
build=$(dirname "$game")

# shellcheck source=../lib/manifest.sh
source "$(dirname "$0")/../lib/manifest.sh"
keep_manifest "$build"
restore() {
    restore_manifest
    rm -rf "$work"
}
trap restore EXIT
# shellcheck source=../lib/layout.sh
source "$(dirname "$0")/../lib/layout.sh"
read_layout "$build"
prefix=$work/stage/usr
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install into $prefix failed"; }
launcher=$prefix/$gamesdir/tervask
cp -p "$launcher" "$work/launcher"
grep -q '^exec "' "$launcher" || fail "the launcher has no line starting with exec"

expect_success "the install as it is" bash "$check" "$1" "$2" "$prefix"
# How the launcher's last line is spoilt, and what the check must say.
cases=(
    "s|^exec \"|\"|~the window belongs to process"
    "s|^exec \"[^\"]*\"|exec \"$game\"|~not the installed game"
)
for entry in "${cases[@]}"; do
    IFS='~' read -r edit message <<<"$entry"
    sed "$edit" "$work/launcher" >"$launcher"
    if cmp -s "$work/launcher" "$launcher"; then fail "the edit $edit changed nothing"; fi
    expect_failure "launcher: $edit" "$message" bash "$check" "$1" "$2" "$prefix"
done
echo "PASS"
