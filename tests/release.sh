#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# The release package as tools/package.sh builds it: a clean clone of the last commit and its source
# release (tools/dist.sh), unpacked outside git, at different paths, with different umasks and at
# different times, give byte-identical .debs, while the same build packed with another date does
# not; the source release is the same bytes made twice, nothing in it writable by group or others;
# the .deb passes `lintian --pedantic --display-info` without a single tag; it was compiled as
# Debian compiles (dpkg-buildflags' flags alone, the preprocessor's fortify flag among them, no -O3
# of a Release build); its executable is hardened (PIE, full RELRO with BIND_NOW, stack protector,
# by readelf and by hardening-check, which also finds stack-clash protection; its fortify and
# control-flow verdicts are printed, as they depend on which libc calls the code makes and on how
# the system's own start files were built). Nothing is installed: exits 77 (skipped) when a tool is
# missing, or outside a git checkout.
#   bash tests/release.sh VERSION    (from the repository root; TERVASK_JOBS: each build's parallelism, 2)
#   bash tests/release.sh VERSION DIR    the verdict alone, on the artefacts in DIR laid out as the
#   builds leave them (tests/selftest/release.sh feeds it stand-ins, each spoilt in one place):
#   dist/ and dist.again/ (the source release made twice, with its .sha256), one/ and two/ (the two
#   builds, each with build/deb/: the package, compile_commands.json) and later/ (the package of two/
#   dated a day later)
set -euo pipefail
# shellcheck source=lib/verdict.sh
source "$(dirname "$0")/lib/verdict.sh"

[ $# -eq 1 ] || [ $# -eq 2 ] || fail "usage: $0 VERSION [DIR]"
version=$1
if [ $# -eq 1 ]; then
    need_checkout .
fi
need git lintian dpkg-deb readelf hardening-check
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tarball=tervask-$version.tar.gz

# compare_packages ONE TWO: the two packages are byte for byte the same, and two files, not one.
compare_packages() {
    local one=$1 two=$2
    [ ! "$one" -ef "$two" ] || fail "a package is compared with itself: $one"
    if ! cmp -s "$one" "$two"; then
        # Say where they differ: which member, which file.
        for d in one two; do
            mkdir -p "$work/x$d"
            dpkg-deb -R "$([ $d = one ] && echo "$one" || echo "$two")" "$work/x$d"
            dpkg-deb -c "$([ $d = one ] && echo "$one" || echo "$two")" >"$work/x$d.list"
        done
        diff "$work/xone.list" "$work/xtwo.list" >&2 || true
        diff -r "$work/xone" "$work/xtwo" >&2 || true
        fail "two clean builds of one commit give different packages"
    fi
}

# lint_package DEB: lintian ends with status 0 and finds nothing to say, not even an informational
# tag. It prints a tag as "X: package: tag", X one of E W I P X O C M; a package it cannot even read
# gives no tag, only its status.
lint_package() {
    local status=0
    # lintian leaves a cache file in the temporary folder: give it this check's own, removed at the end.
    TMPDIR=$work lintian --pedantic --display-info "$1" >"$work/lintian.log" 2>&1 || status=$?
    if [ "$status" -ne 0 ] || grep -Eq '^[A-Z]: ' "$work/lintian.log"; then
        cat "$work/lintian.log" >&2
        fail "lintian --pedantic --display-info finds something to say about the package (status $status)"
    fi
}

# judge DIR: the verdict on the artefacts in DIR (see above).
judge() {
    local dir=$1 deb one two
    cmp "$dir/dist/$tarball" "$dir/dist.again/$tarball" || fail "tools/dist.sh made different tarballs of the same commit"
    (cd "$dir/dist" && sha256sum --quiet -c "$tarball.sha256") || fail "the tarball does not match its .sha256"
    # Its modes are tools/dist.sh's own (tar.umask), whoever made it: nothing writable by group or others.
    local loose
    loose=$(tar -tvzf "$dir/dist/$tarball" | awk 'substr($1, 6, 1) == "w" || substr($1, 9, 1) == "w"')
    [ -z "$loose" ] || fail "the tarball has members writable by group or others: $loose"

    deb=build/deb/$(cd "$dir/one/build/deb" && find . -maxdepth 1 -name 'tervask_*.deb' -printf '%f\n')
    local want
    want=build/deb/tervask_${version}_$(dpkg --print-architecture).deb
    [ "$deb" = "$want" ] || fail "the package is $deb, not $want"
    one=$dir/one/$deb
    two=$dir/two/$deb
    # The comparison sees dates: the release's build packed again as of a day later gives another package.
    ! cmp -s "$one" "$dir/later/$(basename "$deb")" || fail "a package dated a day later is the same bytes"
    compare_packages "$one" "$two"
    lint_package "$one"

    local root=$work/root exe
    dpkg-deb -x "$one" "$root"
    exe=$root/usr/lib/games/tervask/tervask
    # Whole outputs first: grep -q stops reading early, which pipefail would count as a failure.
    local header segments dynamic symbols
    header=$(readelf -h "$exe")
    segments=$(readelf -lW "$exe")
    dynamic=$(readelf -d "$exe")
    symbols=$(readelf --dyn-syms -W "$exe")
    grep -q 'Type: *DYN' <<<"$header" || fail "the executable is not position-independent"
    grep -q GNU_RELRO <<<"$segments" || fail "the executable has no RELRO segment"
    grep -Eq 'FLAGS.*(BIND_NOW|NOW)' <<<"$dynamic" || fail "the executable is not bound at start (BIND_NOW)"
    grep -q __stack_chk_fail <<<"$symbols" || fail "the executable has no stack protector"

    # Every compile command carried the flags dpkg-buildflags gives for the preprocessor (CMake does not
    # read CPPFLAGS: dropped, they would be missed silently) and no optimisation level of CMake's own.
    local commands flag lacking
    [ -f "$dir/one/build/deb/compile_commands.json" ] || fail "tools/package.sh kept no compile commands"
    commands=$(sed -n 's/^ *"command": "\(.*\)",\{0,1\}$/\1/p' "$dir/one/build/deb/compile_commands.json")
    [ -n "$commands" ] || fail "tools/package.sh kept no compile commands"
    for flag in -D_FORTIFY_SOURCE=2 -fstack-clash-protection; do
        lacking=$(grep -vF -- " $flag " <<<"$commands" || true)
        [ -z "$lacking" ] || fail "compiled without $flag: $lacking"
    done
    ! grep -Eq -- ' -O3( |$)' <<<"$commands" || fail "compiled with -O3, a Release build's flags"

    local hardening feature
    hardening=$(hardening-check "$exe" 2>&1 || true)
    echo "$hardening"
    for feature in "Position Independent Executable" "Stack protected" "Read-only relocations" "Immediate binding"; do
        grep -Fxq " $feature: yes" <<<"$hardening" || fail "hardening-check does not find \"$feature\""
    done
    # "unknown" means no function has a frame large enough to need probing, the compile commands above
    # having carried the flag.
    grep -Eq '^ Stack clash protection: (yes|unknown, no -fstack-clash-protection instructions found)$' \
        <<<"$hardening" || fail "hardening-check finds no stack-clash protection"
}

if [ $# -eq 2 ]; then
    judge "$2"
    echo "PASS: $2"
    exit 0
fi
commit=$(git rev-parse HEAD)

# package DIR UMASK: the release script run in DIR under the umask given, never installing anything;
# a missing package skips the check.
package() {
    local log
    log=$work/$(basename "$1").log
    (umask "$2" && cd "$1" && TERVASK_NO_INSTALL=1 TERVASK_JOBS=${TERVASK_JOBS:-2} tools/package.sh >"$log" 2>&1) ||
        {
            local status=$?
            [ "$status" -ne 77 ] || skip "$(tail -n 1 "$log")"
            cat "$log" >&2
            fail "tools/package.sh failed in $1"
        }
}
# The source release, made in this checkout now and again in the clone, after its build and under
# another umask. Then unpacked outside git under a much longer path, it is built as the clone was.
tools/dist.sh "$work/dist" >/dev/null
git clone -q --no-checkout "$PWD" "$work/one" && git -C "$work/one" checkout -q --detach "$commit"
package "$work/one" 022
(umask 077 && cd "$work/one" && tools/dist.sh "$work/dist.again" >/dev/null)
mkdir -p "$work/a/much/longer/path"
sleep 1 # the second build's files get other times, to the second at least
(umask 077 && tar -xzf "$work/dist/$tarball" -C "$work/a/much/longer/path")
two_dir=$work/a/much/longer/path/tervask-$version
package "$two_dir" 077
ln -s "$two_dir" "$work/two"
# The release's build packed again as of a day later.
(umask 022 && cd "$two_dir/build/deb" && SOURCE_DATE_EPOCH=$(($(cat "$two_dir/SOURCE_DATE_EPOCH") + 86400)) \
    cpack -G DEB -B "$work/later" >/dev/null)
judge "$work"
echo "PASS"
