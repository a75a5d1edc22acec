#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# The release package as tools/package.sh builds it: a clean clone of the last commit and its source
# release (tools/dist.sh), unpacked outside git, at different paths, with different umasks and at
# different times, give byte-identical .debs, while the same build packed with another date does not;
# the source release is the same bytes made twice; the .deb passes `lintian --pedantic --display-info`
# without a single tag; its executable is hardened (PIE, full RELRO with BIND_NOW, stack protector).
# Nothing is installed: exits 77 (skipped) when a tool is missing, or outside a git checkout.
#   bash tests/release.sh VERSION    (from the repository root; TERVASK_JOBS: each build's parallelism, 2)
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
skip() {
    echo "skipped: $*"
    exit 77
}

[ $# -eq 1 ] || fail "usage: $0 VERSION"
version=$1
[ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ] || skip "not a git checkout of the project"
for tool in git lintian dpkg-deb readelf; do
    command -v "$tool" >/dev/null || skip "$tool is missing (tools/deps.sh test installs it)"
done
commit=$(git rev-parse HEAD)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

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
# another umask: the same bytes. Then unpacked outside git under a much longer path, it is built as
# the clone was.
tarball=tervask-$version.tar.gz
tools/dist.sh "$work/dist" >/dev/null
git clone -q --no-checkout "$PWD" "$work/one" && git -C "$work/one" checkout -q --detach "$commit"
package "$work/one" 022
(umask 077 && cd "$work/one" && tools/dist.sh "$work/dist.again" >/dev/null)
cmp "$work/dist/$tarball" "$work/dist.again/$tarball" ||
    fail "tools/dist.sh made different tarballs of the same commit"
(cd "$work/dist" && sha256sum --quiet -c "$tarball.sha256") || fail "the tarball does not match its .sha256"
mkdir -p "$work/a/much/longer/path"
sleep 1 # the second build's files get other times, to the second at least
(umask 077 && tar -xzf "$work/dist/$tarball" -C "$work/a/much/longer/path")
two_dir=$work/a/much/longer/path/tervask-$version
package "$two_dir" 077

deb=build/deb/$(cd "$work/one/build/deb" && ls tervask_*.deb)
[ "$deb" = "build/deb/tervask_${version}_$(dpkg --print-architecture).deb" ] || fail "the package is $deb"
one=$work/one/$deb
two=$two_dir/$deb
# The comparison sees dates: the release's build packed again as of a day later gives another package.
later=$work/later
(umask 022 && cd "$two_dir/build/deb" && SOURCE_DATE_EPOCH=$(($(cat "$two_dir/SOURCE_DATE_EPOCH") + 86400)) \
    cpack -G DEB -B "$later" >/dev/null)
! cmp -s "$one" "$later/$(basename "$deb")" || fail "a package dated a day later is the same bytes"
if ! cmp -s "$one" "$two"; then
    # Say where they differ: which member, which file.
    for d in one two; do
        mkdir -p "$work/x$d"
        dpkg-deb -R "$([ $d = one ] && echo "$one" || echo "$two")" "$work/x$d"
        dpkg-deb -c "$([ $d = one ] && echo "$one" || echo "$two")" >"$work/x$d.list"
    done
    diff "$work/xone.list" "$work/xtwo.list" >&2 || true
    diff -r "$work/xone" "$work/xtwo" >&2 || true
    fail "a clean clone and the source release of one commit give different packages"
fi

# lintian prints a tag as "X: package: tag", X one of E W I P X O C M; none may be left.
lintian --pedantic --display-info "$one" >"$work/lintian.log" 2>&1 || true
if grep -Eq '^[A-Z]: ' "$work/lintian.log"; then
    cat "$work/lintian.log" >&2
    fail "lintian --pedantic --display-info finds something to say about the package"
fi

root=$work/root
dpkg-deb -x "$one" "$root"
exe=$root/usr/lib/games/tervask/tervask
# Whole outputs first: grep -q stops reading early, which pipefail would count as a failure.
header=$(readelf -h "$exe")
segments=$(readelf -lW "$exe")
dynamic=$(readelf -d "$exe")
symbols=$(readelf --dyn-syms -W "$exe")
grep -q 'Type: *DYN' <<<"$header" || fail "the executable is not position-independent"
grep -q GNU_RELRO <<<"$segments" || fail "the executable has no RELRO segment"
grep -Eq 'FLAGS.*(BIND_NOW|NOW)' <<<"$dynamic" || fail "the executable is not bound at start (BIND_NOW)"
grep -q __stack_chk_fail <<<"$symbols" || fail "the executable has no stack protector"
echo "PASS"
