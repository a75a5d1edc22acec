#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# tests/e2e/package.sh fails on a package with one fault: an executable that keeps its .comment
# section, a menu entry that asks for a terminal, a metainfo whose binary is not the launcher the
# package ships, a copyright file naming a pattern that another of the same paragraph covers. Each is
# the build tree's own package, unpacked, spoilt in one place and packed again; packed again unspoilt,
# it passes.
#   bash tests/selftest/package.sh PATH_TO_TERVASK DIR_WITH_TEST_TOOLS
set -euo pipefail
# shellcheck source=../lib/expect.sh
source "$(dirname "$0")/../lib/expect.sh"
# The checks of the checks are the developers' concern: outside a git checkout of the project, as in a
# distribution's build of the source release, they skip, as the lint checks do.
need_checkout "$(dirname "$0")/../.."
[ $# -eq 2 ] || fail "usage: $0 PATH_TO_TERVASK DIR_WITH_TEST_TOOLS"
check=$(dirname "$0")/../e2e/package.sh
build=$(dirname "$(readlink -f "$1")")

# The check skips for a tree that is not laid out as Debian's: so does this, before packing it.
# shellcheck source=../lib/layout.sh
source "$(dirname "$0")/../lib/layout.sh"
read_layout "$build"
need_debian_layout
# shellcheck source=../lib/manifest.sh
source "$(dirname "$0")/../lib/manifest.sh"
keep_manifest "$build"
restore() {
    restore_manifest
    rm -rf "$work"
}
trap restore EXIT
cpack -G DEB -B "$work/cpack" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
deb=$(find "$work/cpack" -maxdepth 1 -name 'tervask_*.deb')
[ -f "$deb" ] || fail "cpack made no tervask package"
dpkg-deb -R "$deb" "$work/good"

# spoil NAME: the package, unpacked into $work/NAME, after the function spoil_NAME changes it there.
spoil() {
    rm -rf "${work:?}/$1" "$work/$1.deb"
    cp -a "$work/good" "$work/$1"
    "spoil_$1" "$work/$1"
    dpkg-deb --root-owner-group -b "$work/$1" "$work/$1.deb" >/dev/null
    echo "$work/$1.deb"
}
spoil_repacked() { :; }
spoil_comment() {
    echo "GCC: (Debian) a compiler's note" >"$work/note"
    objcopy --add-section .comment="$work/note" "$1/usr/lib/games/tervask/tervask"
}
spoil_terminal() { sed -i 's/^Terminal=false$/Terminal=true/' "$1/usr/share/applications/io.github.tervask.Tervask.desktop"; }
spoil_globs() { sed -i 's|^Files: \*\.md |&docs/*.md |' "$1/usr/share/doc/tervask/copyright"; }
spoil_binary() { sed -i 's|<binary>tervask</binary>|<binary>tervask-game</binary>|' "$1/usr/share/metainfo/io.github.tervask.Tervask.metainfo.xml"; }

expect_success "the package packed again" bash "$check" "$1" "$2" "$(spoil repacked)"
# Which spoilt package, and what the check must say about it.
cases=(
    "comment|keeps a .comment or .note section"
    "terminal|the desktop entry has no line Terminal=false"
    "binary|the metainfo's binary \"tervask-game\" is not the launcher the menu starts"
    "globs|names docs/*.md, which *.md covers"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name message <<<"$entry"
    expect_failure "$name" "$message" bash "$check" "$1" "$2" "$(spoil "$name")"
done
echo "PASS"
