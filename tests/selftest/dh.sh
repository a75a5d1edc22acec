#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# tests/dh.sh's verdict, given the artefacts of its build (tests/dh.sh VERSION DIR), fails on each
# kind of bad artefact, one assertion after the other: no entries listed, a lint entry that ran or
# never ran, a unit or end-to-end entry that skipped, failed or never ran, another entry that
# failed, a build without tests whose cache has the tests on or Google Test looked for, no package
# or two, a copyright file whose licence is only a Files field or that lacks a licence text of the
# source, a package that ships the licence texts, a lintian warning or error, lintian's information
# that a hardening feature is missing; the good artefacts pass. The stand-ins are small, made here
# (a ctest log of a few lines, a package of the copyright file alone), so no dh build is needed.
#   bash tests/selftest/dh.sh
set -euo pipefail
# shellcheck source=../lib/expect.sh
source "$(dirname "$0")/../lib/expect.sh"
# The checks of the checks are the developers' concern: outside a git checkout of the project, as in a
# distribution's build of the source release, they skip, as the lint checks do.
need_checkout "$(dirname "$0")/../.."
check=$(readlink -f "$(dirname "$0")/../dh.sh")
need dpkg-deb
version=1.0.0
deb=tervask_$version-1_$(dpkg --print-architecture).deb

copyright='Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Tervask

Files: *
Copyright: 2026 The Tervask developers
License: Zlib

Files: *.md
Copyright: 2026 The Tervask developers
License: CC0-1.0

License: Zlib
 The licence text.

License: CC0-1.0
 The licence text.'
# pack NAME COPYRIGHT [FILE]: a package of the copyright file COPYRIGHT (and the file FILE, empty).
pack() {
    local tree=$work/tree
    rm -rf "$tree"
    mkdir -p "$tree/DEBIAN" "$tree/usr/share/doc/tervask"
    printf 'Package: tervask\nVersion: %s-1\nArchitecture: all\nMaintainer: The Tervask developers <tervask@example.org>\nDescription: a stand-in\n made by a self-test\n' \
        "$version" >"$tree/DEBIAN/control"
    echo "$2" >"$tree/usr/share/doc/tervask/copyright"
    if [ $# -eq 3 ]; then
        mkdir -p "$tree/$(dirname "$3")"
        : >"$tree/$3"
    fi
    dpkg-deb --root-owner-group -Znone -b "$tree" "$work/$1.deb" >/dev/null
}
pack good "$copyright"
pack licences "$copyright" usr/share/licenses/tervask/Zlib.txt
# The Zlib licence only as a Files paragraph's field.
pack fields "$(awk 'BEGIN { RS = ""; ORS = "\n\n" } !/^License: Zlib\n/' <<<"$copyright")"
grep -q '^License: Zlib$' "$work/tree/usr/share/doc/tervask/copyright" || fail "the stand-in lost its Files field"

# good DIR: the artefacts of a good build, laid out as tests/dh.sh leaves them.
good() {
    rm -rf "$1"
    mkdir -p "$1/LICENSES"
    touch "$1/LICENSES/Zlib.txt" "$1/LICENSES/CC0-1.0.txt"
    printf 'format\nreuse\n' >"$1/lint"
    printf 'test_level\ne2e_play\n' >"$1/run"
    cat >"$1/build.log" <<'END'
   dh_auto_test -O--buildsystem=cmake
      Start 3: format
1/4 Test #3: format ...........***Skipped   0.01 sec
      Start 4: reuse
2/4 Test #4: reuse ............***Skipped   0.01 sec
      Start 1: test_level
3/4 Test #1: test_level .......   Passed    0.50 sec
      Start 2: e2e_play
4/4 Test #2: e2e_play .........   Passed    9.10 sec
END
    printf 'TERVASK_TESTS:BOOL=OFF\nCMAKE_BUILD_TYPE:STRING=None\n' >"$1/nocheck.cache"
    cp "$1/nocheck.cache" "$1/no-testing.cache"
    cp "$work/good.deb" "$1/$deb"
    printf 'I: tervask: an-informational-tag\nN: a note\n' >"$1/lintian.log"
}
dir=$work/artefacts
good "$dir"
expect_success "the good artefacts" bash "$check" "$version" "$dir"
expect_failure "three arguments" "usage:" bash "$check" "$version" "$dir" "$dir"

# spoil_NAME: the good artefacts in $dir, spoilt in one place.
spoil_no-lint() { : >"$dir/lint"; }
spoil_no-run() { : >"$dir/run"; }
spoil_log() { sed -i "$1" "$dir/build.log"; }
spoil_lint-ran() { spoil_log '/#4: reuse/s/\*\*\*Skipped/   Passed /'; }
spoil_lint-unrun() { spoil_log '/#3: format/d'; }
spoil_e2e-skipped() { spoil_log '/e2e_play/s/   Passed /***Skipped/'; }
spoil_unit-failed() { spoil_log '/test_level/s/   Passed /***Failed /'; }
spoil_e2e-unrun() { spoil_log '/#2: e2e_play/d'; }
spoil_other-failed() { echo '5/5 Test #5: selftest_faults ....***Failed    1.00 sec' >>"$dir/build.log"; }
spoil_other-timeout() { echo '5/5 Test #5: selftest_play ......***Timeout 300.00 sec' >>"$dir/build.log"; }
spoil_nocheck() { sed -i 's/^TERVASK_TESTS:BOOL=OFF$/TERVASK_TESTS:BOOL=ON/' "$dir/nocheck.cache"; }
spoil_gtest() { echo 'GTest_DIR:PATH=/usr/lib/cmake/GTest' >>"$dir/no-testing.cache"; }
spoil_no-package() { rm "$dir/$deb"; }
spoil_two-packages() { cp "$work/good.deb" "$dir/tervask_$version-1_all.deb"; }
spoil_fields() { cp "$work/fields.deb" "$dir/$deb"; }
spoil_new-licence() { touch "$dir/LICENSES/MIT.txt"; }
spoil_licences() { cp "$work/licences.deb" "$dir/$deb"; }
spoil_warning() { echo 'W: tervask: a-warning' >>"$dir/lintian.log"; }
spoil_unhardened() { echo 'I: tervask: hardening-no-bindnow [usr/lib/games/tervask/tervask]' >>"$dir/lintian.log"; }
spoil_error() { echo 'E: tervask source: an-error' >>"$dir/lintian.log"; }

# Each row: the spoilt artefacts and what the check must say.
cases=(
    "no-lint|ctest lists no lint, unit or end-to-end entries"
    "no-run|ctest lists no lint, unit or end-to-end entries"
    "lint-ran|lint entry reuse: Passed, not skipped"
    "lint-unrun|lint entry format: not run, not skipped"
    "e2e-skipped|entry e2e_play: Skipped, not passed"
    "unit-failed|entry test_level: Failed, not passed"
    "e2e-unrun|entry e2e_play: not run, not passed"
    "other-failed|entry selftest_faults: Failed"
    "other-timeout|entry selftest_play: Timeout"
    "nocheck|the nocheck build is configured with tests"
    "gtest|the no-testing build is configured with tests"
    "no-package|the dh build made 0 packages tervask_$version-1, not one"
    "two-packages|the dh build made 2 packages tervask_$version-1, not one"
    "fields|no License paragraph for Zlib"
    "new-licence|no License paragraph for MIT"
    "licences|the dh build ships licence texts"
    "warning|lintian warns about the dh build"
    "error|lintian warns about the dh build"
    "unhardened|lintian warns about the dh build, or finds it not hardened"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name message <<<"$entry"
    good "$dir"
    "spoil_$name"
    expect_failure "$name" "$message" bash "$check" "$version" "$dir"
done
echo "PASS"
