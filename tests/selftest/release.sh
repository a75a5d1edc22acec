#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# tests/release.sh, given two packages, fails on each kind of bad pair: two packages one byte apart,
# one package given twice, a package lintian has tags for, a package lintian cannot read (no tag, only
# its exit status). The packages are small ones made here, so no release build is needed.
#   bash tests/selftest/release.sh
set -euo pipefail
# shellcheck source=../lib/expect.sh
source "$(dirname "$0")/../lib/expect.sh"
# The checks of the checks are the developers' concern: outside a git checkout of the project, as in a
# distribution's build of the source release, they skip, as the lint checks do.
need_checkout "$(dirname "$0")/../.."
check=$(dirname "$0")/../release.sh
need dpkg-deb lintian cmp hardening-check

# pack NAME TEXT: a package of one file holding TEXT, uncompressed and dated, so that two packages
# whose texts differ in one byte differ in that byte only.
pack() {
    local tree=$work/$1
    mkdir -p "$tree/DEBIAN" "$tree/usr/share/tervask"
    printf 'Package: tervask\nVersion: 1.0.0\nArchitecture: all\nMaintainer: The Tervask developers <tervask@example.org>\nDescription: a stand-in\n made by a self-test\n' \
        >"$tree/DEBIAN/control"
    printf '%s\n' "$2" >"$tree/usr/share/tervask/build-id"
    find "$tree" -exec touch -h -d @1766275200 {} +
    SOURCE_DATE_EPOCH=1766275200 dpkg-deb --root-owner-group -Znone -b "$tree" "$work/$1.deb" >/dev/null
}
pack one "build 1"
pack two "build 2"
[ "$(cmp -l "$work/one.deb" "$work/two.deb" | wc -l)" -eq 1 ] || fail "the two stand-ins are not one byte apart"
cp "$work/one.deb" "$work/copy.deb"
head -c 300 "$work/one.deb" >"$work/cut.deb"
cp "$work/cut.deb" "$work/cut-copy.deb"

expect_failure "one byte apart" "two clean builds of one commit give different packages" \
    bash "$check" 1.0.0 "$work/one.deb" "$work/two.deb"
expect_failure "one package twice" "a package is compared with itself" \
    bash "$check" 1.0.0 "$work/one.deb" "$work/one.deb"
expect_failure "lintian's tags" "lintian --pedantic --display-info finds something to say" \
    bash "$check" 1.0.0 "$work/one.deb" "$work/copy.deb"
grep -q '^E: tervask: no-copyright-file' "$work/check.out" || fail "lintian's tags are not shown"
expect_failure "unreadable by lintian" "finds something to say about the package (status 1)" \
    bash "$check" 1.0.0 "$work/cut.deb" "$work/cut-copy.deb"
echo "PASS"
