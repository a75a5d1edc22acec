#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# A distribution's build of the source release: the tarball of tools/dist.sh, unpacked outside git,
# gets a minimal debian/ folder of its own (dh $@ --buildsystem=cmake, debhelper-compat 13, as a
# packager writes it) and is built by `dpkg-buildpackage -us -uc -b`, dh's own test step included.
# The build passes, the test step runs every unit and end-to-end entry and skips every lint entry
# (they are for a git checkout), and lintian finds neither an error nor a warning in the result, nor
# a missing hardening feature (debian/rules asks for hardening=+all), and the result carries no
# licence texts beside its copyright file. The test-only Build-Depends are marked
# <!nocheck>, and a nocheck build (or one with BUILD_TESTING=OFF) configures without the tests.
# Nothing is installed: exits 77 (skipped) when a tool or a build dependency is missing, or outside a
# git checkout.
#   bash tests/dh.sh VERSION    (from the repository root; TERVASK_JOBS: the build's parallelism, 2)
#   bash tests/dh.sh VERSION DIR    the verdict alone, on the artefacts in DIR as the build leaves
#   them (tests/selftest/dh.sh feeds it stand-ins, each spoilt in one place): build.log
#   (dpkg-buildpackage's output), lint and run (the entries ctest lists as lint, and as unit or
#   end-to-end), nocheck.cache and no-testing.cache (the CMake caches of the two builds without
#   tests), the package tervask_VERSION-1_ARCH.deb, LICENSES/ (the source's licence texts) and
#   lintian.log (lintian's output on the build's .changes)
set -euo pipefail
# shellcheck source=lib/verdict.sh
source "$(dirname "$0")/lib/verdict.sh"

# check_tests LOG LINT RUN: every entry named in the file LINT is reported skipped in the ctest log
# LOG, every one named in RUN passed, and none failed.
check_tests() {
    local log=$1 name status
    declare -A seen=()
    while read -r name status; do
        seen[$name]=$status
    done < <(sed -nE 's/^ *([0-9]+\/[0-9]+ )?Test +#[0-9]+: ([^ ]+) \.+ *(\*+)?([A-Za-z]+).*/\2 \4/p' "$log")
    while read -r name; do
        [ "${seen[$name]:-}" = Skipped ] || { echo "lint entry $name: ${seen[$name]:-not run}, not skipped"; return 1; }
    done <"$2"
    while read -r name; do
        [ "${seen[$name]:-}" = Passed ] || { echo "entry $name: ${seen[$name]:-not run}, not passed"; return 1; }
    done <"$3"
    for name in "${!seen[@]}"; do
        case ${seen[$name]} in
            Passed | Skipped) ;;
            *) echo "entry $name: ${seen[$name]}"; return 1 ;;
        esac
    done
}

# check_copyright FILE LICENCES_DIR: the copyright file has a License paragraph of its own (one that
# follows an empty line, not a Files paragraph's License field) for every licence text of the tree.
check_copyright() {
    local text licence
    for text in "$2"/*.txt; do
        licence=$(basename "$text" .txt)
        awk -v want="License: $licence" 'previous == "" && $0 == want { found = 1 } { previous = $0 }
            END { exit !found }' "$1" || { echo "no License paragraph for $licence"; return 1; }
    done
}

# check_no_tests CACHE: the CMake cache CACHE is of a tree configured without the tests and without
# looking for Google Test.
check_no_tests() {
    grep -Fxq TERVASK_TESTS:BOOL=OFF "$1" || { echo "$1: the tests are on: $(grep '^TERVASK_TESTS:' "$1")"; return 1; }
    ! grep '^GTest_DIR:' "$1" || { echo "$1: Google Test was looked for"; return 1; }
}

# check_lintian LOG: lintian's output holds no error (E:), no warning (W:) and no tag of a missing
# hardening feature, which lintian gives as information only (I: hardening-no-bindnow).
check_lintian() {
    ! grep -E '^([EW]: |[A-Z]: [^:]*: hardening-)' "$1"
}

# judge DIR: the verdict on the artefacts in DIR (see above).
judge() {
    local dir=$1 tree deb
    { [ -s "$dir/lint" ] && [ -s "$dir/run" ]; } || fail "ctest lists no lint, unit or end-to-end entries"
    check_tests "$dir/build.log" "$dir/lint" "$dir/run" || fail "dh's test step did not run as expected"
    echo "dh_auto_test: $(wc -l <"$dir/run") unit and end-to-end entries passed, lint skipped: $(paste -sd ' ' "$dir/lint")"
    grep -E '^ *[0-9]+/[0-9]+ Test +#' "$dir/build.log"
    # A build without tests, as dh configures it under DEB_BUILD_OPTIONS=nocheck and as other
    # distributions ask with CMake's BUILD_TESTING=OFF, configures without the tests and without
    # Google Test.
    for tree in nocheck no-testing; do
        check_no_tests "$dir/$tree.cache" || fail "the $tree build is configured with tests"
    done

    # The copyright file the tree's generator wrote for the package carries every licence text.
    local debs
    mapfile -t debs < <(find "$dir" -maxdepth 1 -name "tervask_$version-1_*.deb")
    [ ${#debs[@]} -eq 1 ] || fail "the dh build made ${#debs[@]} packages tervask_$version-1, not one: ${debs[*]}"
    deb=${debs[0]}
    dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/tervask/copyright >"$work/copyright"
    check_copyright "$work/copyright" "$dir/LICENSES" || fail "the dh build's copyright file lacks a licence"
    # ... and the licence texts are there only: Debian's policy wants no second copy.
    ! dpkg-deb --contents "$deb" | grep -F './usr/share/licenses/' || fail "the dh build ships licence texts"

    check_lintian "$dir/lintian.log" ||
        { cat "$dir/lintian.log" >&2; fail "lintian warns about the dh build, or finds it not hardened"; }
    cat "$dir/lintian.log"
}

[ $# -eq 1 ] || [ $# -eq 2 ] || fail "usage: $0 VERSION [DIR]"
version=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ $# -eq 2 ]; then
    need dpkg-deb
    judge "$2"
    echo "PASS: $2"
    exit 0
fi

need_checkout .
need dpkg-buildpackage dpkg-checkbuilddeps dpkg-deb dh lintian

tarball=tervask-$version.tar.gz
tools/dist.sh "$work" >/dev/null
src=$work/tervask-$version
tar -xzf "$work/$tarball" -C "$work"
ln -s "$tarball" "$work/tervask_$version.orig.tar.gz"

mkdir -p "$src/debian/source"
echo "3.0 (quilt)" >"$src/debian/source/format"
cat >"$src/debian/changelog" <<EOF
tervask ($version-1) unstable; urgency=medium

  * Packaged from the upstream source release.

 -- The Tervask developers <tervask@example.org>  $(date -R -u -d "@$(cat "$src/SOURCE_DATE_EPOCH")")
EOF
# Everything the test step runs, the end-to-end checks' X server and tools included, marked as the
# test step's alone: a nocheck build needs only the first line's.
cat >"$src/debian/control" <<'EOF'
Source: tervask
Section: games
Priority: optional
Maintainer: The Tervask developers <tervask@example.org>
Build-Depends: debhelper-compat (= 13), cmake, pkg-config, libsdl2-dev, libsdl2-image-dev,
 libgtest-dev <!nocheck>, libgl1-mesa-dri <!nocheck>, libegl-mesa0 <!nocheck>, xvfb <!nocheck>,
 xauth <!nocheck>, xdotool <!nocheck>, libx11-dev <!nocheck>, x11-utils <!nocheck>,
 imagemagick <!nocheck>, valgrind <!nocheck>, desktop-file-utils <!nocheck>, appstream <!nocheck>,
 appstream-util <!nocheck>, file <!nocheck>, procps <!nocheck>, man-db <!nocheck>,
 groff-base <!nocheck>
Standards-Version: 4.6.2
Rules-Requires-Root: no

Package: tervask
Architecture: any
Depends: ${shlibs:Depends}, ${misc:Depends}
Recommends: libgl1-mesa-dri
Description: two-player robot fighting game in the clouds
 Two robots, one keyboard, a sky full of clouds. Each player walks, jumps
 straight up or sideways onto the clouds, crouches, drops off cloud edges and
 strikes.
EOF
cat >"$src/debian/rules" <<'EOF'
#!/usr/bin/make -f
export DEB_BUILD_MAINT_OPTIONS = hardening=+all

%:
	dh $@ --buildsystem=cmake

override_dh_auto_configure:
	dh_auto_configure -- -DTERVASK_BENCH=OFF -DTERVASK_INSTALL_LICENSES=OFF
EOF
chmod +x "$src/debian/rules"
# The copyright file as the tree states it.
cmake -DSOURCE_DIR="$src" -DOUTPUT="$src/debian/copyright" -P "$src/packaging/copyright.cmake"

dpkg_settle
(cd "$src" && dpkg-checkbuilddeps) >"$work/deps.log" 2>&1 || skip "$(tail -n 1 "$work/deps.log")"
# The two builds without tests, configured only.
(cd "$src" && DEB_BUILD_OPTIONS=nocheck dh_auto_configure --builddirectory="$work/nocheck" -- -DTERVASK_BENCH=OFF) \
    >"$work/nocheck.log" 2>&1 || { cat "$work/nocheck.log" >&2; fail "configuring with DEB_BUILD_OPTIONS=nocheck failed"; }
cmake -S "$src" -B "$work/no-testing" -DBUILD_TESTING=OFF >"$work/no-testing.log" 2>&1 ||
    { cat "$work/no-testing.log" >&2; fail "configuring with BUILD_TESTING=OFF failed"; }
for tree in nocheck no-testing; do
    cp "$work/$tree/CMakeCache.txt" "$work/$tree.cache"
done
rm -rf "$work/nocheck" "$work/no-testing"
# Unoptimised (noopt), which halves the build's time: what this checks does not depend on the
# optimisation, and the plain test build and the release check build the optimised code.
# Its end-to-end checks look for X display numbers from 200, or 50 above the base TERVASK_XVFB_FROM gives:
# clear of those of the suite running beside, which starts its one X server at a time at that base.
if [ -n "${TERVASK_XVFB_FROM:-}" ]; then displays=$((TERVASK_XVFB_FROM + 50)); else displays=200; fi
(cd "$src" && TERVASK_XVFB_FROM=$displays DEB_BUILD_OPTIONS="parallel=${TERVASK_JOBS:-2} noopt" dpkg-buildpackage -us -uc -b) \
    >"$work/build.log" 2>&1 || { tail -n 200 "$work/build.log" >&2; fail "dpkg-buildpackage failed"; }

obj=$(cd "$src" && ls -d obj-*)
(cd "$src/$obj" && ctest -N -L lint) | sed -nE 's/^ *Test +#[0-9]+: //p' >"$work/lint"
(cd "$src/$obj" && ctest -N -L 'unit|e2e' -LE selftest) | sed -nE 's/^ *Test +#[0-9]+: //p' >"$work/run"
changes=$(ls "$work"/tervask_"$version"-1_*.changes)
# initial-upload-closes-no-bugs asks a first upload to the archive to close its ITP bug: that is the
# archive's process, not something a build of this tree could get right or wrong.
lintian --display-info --suppress-tags initial-upload-closes-no-bugs "$changes" >"$work/lintian.log" 2>&1 || true
ln -s "$src/LICENSES" "$work/LICENSES"
judge "$work"
echo "PASS"
