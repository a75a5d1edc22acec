#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# tests/release.sh's verdict, given the artefacts of its two builds (tests/release.sh VERSION DIR),
# fails on each kind of bad artefact, one assertion after the other: tarballs made twice one byte
# apart, a .sha256 of another tarball, a tarball with a file its group may write, a package of
# another name, a package dated a day later that is the same bytes, two packages one byte apart, one
# package given twice, a package lintian has tags for (lintian's own words) or that it ends with a
# status other than 0 for, an executable that lacks one hardening feature at a time by readelf,
# compile commands not kept, none, lacking a flag or with -O3, and hardening-check's verdicts one at
# a time; the good artefacts pass. The stand-ins are small, made here (a hardened program of a few
# lines, packages of one file), so no release build is needed; all but one row give lintian's
# verdict by a stand-in, and those for hardening-check spoil the real one's output in one line.
#   bash tests/selftest/release.sh
set -euo pipefail
# shellcheck source=../lib/expect.sh
source "$(dirname "$0")/../lib/expect.sh"
# The checks of the checks are the developers' concern: outside a git checkout of the project, as in a
# distribution's build of the source release, they skip, as the lint checks do.
need_checkout "$(dirname "$0")/../.."
check=$(readlink -f "$(dirname "$0")/../release.sh")
need dpkg-deb lintian cmp readelf hardening-check cc sha256sum
version=1.0.0
arch=$(dpkg --print-architecture)
deb=tervask_${version}_$arch.deb

# The executable, hardened as tools/package.sh's is, and four copies each without one feature.
cat >"$work/main.c" <<'END'
#include <stdio.h>
int main(int argc, char **argv) { char b[64]; snprintf(b, sizeof b, "%s %d", argv[0], argc); puts(b); return 0; }
END
hardened=(-O2 -fPIE -pie -fstack-protector-strong -fstack-clash-protection "-Wl,-z,relro,-z,now")
declare -A builds=([good]="" [no-pie]="-fno-PIE -no-pie" [no-relro]="-Wl,-z,norelro" [lazy]="-Wl,-z,lazy"
    [no-protector]="-fno-stack-protector")
# pack NAME EXE DAY: a package of the executable EXE, dated DAY days after the commit.
pack() {
    local tree=$work/tree.$1
    mkdir -p "$tree/DEBIAN" "$tree/usr/lib/games/tervask"
    printf 'Package: tervask\nVersion: %s\nArchitecture: %s\nMaintainer: The Tervask developers <tervask@example.org>\nDescription: a stand-in\n made by a self-test\n' \
        "$version" "$arch" >"$tree/DEBIAN/control"
    cp "$2" "$tree/usr/lib/games/tervask/tervask"
    find "$tree" -exec touch -h -d @$((1766275200 + 86400 * $3)) {} +
    SOURCE_DATE_EPOCH=$((1766275200 + 86400 * $3)) dpkg-deb --root-owner-group -Znone -b "$tree" "$work/$1.deb" >/dev/null
    rm -rf "$tree"
}
for name in "${!builds[@]}"; do
    # shellcheck disable=SC2086 # the flags are words
    cc "${hardened[@]}" ${builds[$name]} -o "$work/$name.exe" "$work/main.c"
    pack "$name" "$work/$name.exe" 0
done
pack later "$work/good.exe" 1
# The same package, its executable one byte apart (the program's text, "%s %d" as "%s %e").
sed 's/%s %d/%s %e/' "$work/good.exe" >"$work/apart.exe"
chmod +x "$work/apart.exe"
pack apart "$work/apart.exe" 0
[ "$(cmp -l "$work/good.deb" "$work/apart.deb" | wc -l)" -eq 1 ] || fail "the stand-ins are not one byte apart"
head -c 300 "$work/good.deb" >"$work/cut.deb"
command='"command": "/usr/bin/c++ -g -O2 -ffile-prefix-map=.=. -fstack-protector-strong -fstack-clash-protection -Wformat -Werror=format-security -Wdate-time -D_FORTIFY_SOURCE=2 -o src/CMakeFiles/game.dir/Game.cpp.o -c src/Game.cpp",'
real_hardening=$(command -v hardening-check)

# The source release: a folder and a file, with tools/dist.sh's modes; and one whose file is writable
# by its group.
mkdir -p "$work/release/tervask-$version"
echo "the source release" >"$work/release/tervask-$version/README.md"
tar -C "$work/release" --mode=go-w -czf "$work/release.tar.gz" "tervask-$version"
tar -C "$work/release" --mode=g+w,o-w -czf "$work/loose.tar.gz" "tervask-$version"
# good DIR: the artefacts of two good builds, laid out as tests/release.sh leaves them.
good() {
    rm -rf "$1"
    mkdir -p "$1/dist" "$1/dist.again" "$1/one/build/deb" "$1/two/build/deb" "$1/later"
    cp "$work/release.tar.gz" "$1/dist/tervask-$version.tar.gz"
    (cd "$1/dist" && sha256sum "tervask-$version.tar.gz" >"tervask-$version.tar.gz.sha256")
    cp "$1/dist/tervask-$version.tar.gz" "$1/dist.again/"
    cp "$work/good.deb" "$1/one/build/deb/$deb"
    cp "$work/good.deb" "$1/two/build/deb/$deb"
    cp "$work/later.deb" "$1/later/$deb"
    printf '[\n{\n  "directory": "build/deb",\n  %s\n  "file": "src/Game.cpp"\n},\n{\n  "directory": "build/deb",\n  %s\n  "file": "src/Game.cpp"\n}\n]\n' \
        "$command" "$command" >"$1/one/build/deb/compile_commands.json"
}
# tools LINTIAN HARDENING: a folder of stand-ins for lintian (a shell body: its output and status) and
# hardening-check (the real one's output through the sed script HARDENING), first on the path.
tools() {
    rm -rf "${work:?}/bin"
    mkdir "$work/bin"
    printf '#!/bin/sh\n%s\n' "$1" >"$work/bin/lintian"
    printf '#!/bin/sh\n"%s" "$@" | sed "%s"\n' "$real_hardening" "$2" >"$work/bin/hardening-check"
    chmod +x "$work/bin/lintian" "$work/bin/hardening-check"
}

expect_failure "three arguments" "usage:" bash "$check" "$version" "$work" "$work"
dir=$work/artefacts
good "$dir"
tools "exit 0" ""
PATH=$work/bin:$PATH expect_success "the good artefacts" bash "$check" "$version" "$dir"
grep -Fxq " Stack clash protection: unknown, no -fstack-clash-protection instructions found" "$work/check.out" ||
    grep -Fxq " Stack clash protection: yes" "$work/check.out" || fail "hardening-check's verdicts are not shown"

# The real lintian, on the stand-in package (no copyright file, no changelog, ...): its tags are shown.
good "$dir"
expect_failure "lintian's tags" "lintian --pedantic --display-info finds something to say" \
    bash "$check" "$version" "$dir"
grep -q '^E: tervask: no-copyright-file' "$work/check.out" || fail "lintian's tags are not shown"

# spoil_NAME: the good artefacts in $dir, spoilt in one place.
spoil_none() { :; }
spoil_again() { echo x >>"$dir/dist.again/tervask-$version.tar.gz"; }
spoil_sum() { # the sum's first digit changed, whatever it is
    local sum=$dir/dist/tervask-$version.tar.gz.sha256
    if [ "$(head -c 1 "$sum")" = 0 ]; then sed -i '1s/^./1/' "$sum"; else sed -i '1s/^./0/' "$sum"; fi
}
spoil_loose() {
    for made in dist dist.again; do cp "$work/loose.tar.gz" "$dir/$made/tervask-$version.tar.gz"; done
    (cd "$dir/dist" && sha256sum "tervask-$version.tar.gz" >"tervask-$version.tar.gz.sha256")
}
spoil_renamed() { mv "$dir/one/build/deb/$deb" "$dir/one/build/deb/tervask_$version.1_$arch.deb"; }
spoil_no-package() { rm "$dir/one/build/deb/$deb"; }
spoil_second() { cp "$dir/one/build/deb/$deb" "$dir/one/build/deb/tervask_$version.1_$arch.deb"; }
spoil_undated() { cp "$work/good.deb" "$dir/later/$deb"; }
spoil_apart() { cp "$work/apart.deb" "$dir/two/build/deb/$deb"; }
spoil_itself() { ln -sf "$dir/one/build/deb/$deb" "$dir/two/build/deb/$deb"; }
# Both builds' package holds the executable built without one feature.
spoil_build() { for build in one two; do cp "$work/$1.deb" "$dir/$build/build/deb/$deb"; done; }
spoil_no-pie() { spoil_build no-pie; }
spoil_no-relro() { spoil_build no-relro; }
spoil_lazy() { spoil_build lazy; }
spoil_no-protector() { spoil_build no-protector; }
spoil_no-database() { rm "$dir/one/build/deb/compile_commands.json"; }
spoil_no-commands() { echo "[]" >"$dir/one/build/deb/compile_commands.json"; }
# The first of the two commands, changed.
spoil_command() { sed -i "0,/$1/ s//$2/" "$dir/one/build/deb/compile_commands.json"; }
spoil_no-fortify() { spoil_command " -D_FORTIFY_SOURCE=2 " " "; }
spoil_no-clash() { spoil_command " -fstack-clash-protection " " "; }
spoil_o3() { spoil_command " -O2 " " -O3 "; }

# Each row: the spoilt artefacts, the lintian stand-in's body, the sed script spoiling
# hardening-check's output, and what the check must say.
cases=(
    "again|exit 0||made different tarballs of the same commit"
    "sum|exit 0||the tarball does not match its .sha256"
    "loose|exit 0||the tarball has members writable by group or others"
    "renamed|exit 0||the package is build/deb/tervask_$version.1_$arch.deb"
    "no-package|exit 0||the package is build/deb/, not build/deb/$deb"
    "second|exit 0||the package is build/deb/tervask_$version"
    "undated|exit 0||a package dated a day later is the same bytes"
    "apart|exit 0||two clean builds of one commit give different packages"
    "itself|exit 0||a package is compared with itself"
    "none|echo 'I: tervask: an-informational-tag'||finds something to say about the package (status 0)"
    "none|echo 'P: tervask: a-pedantic-tag'||finds something to say about the package (status 0)"
    "none|exit 2||finds something to say about the package (status 2)"
    "no-pie|exit 0||the executable is not position-independent"
    "no-relro|exit 0||the executable has no RELRO segment"
    "lazy|exit 0||the executable is not bound at start (BIND_NOW)"
    "no-protector|exit 0||the executable has no stack protector"
    "no-database|exit 0||tools/package.sh kept no compile commands"
    "no-commands|exit 0||tools/package.sh kept no compile commands"
    "no-fortify|exit 0||compiled without -D_FORTIFY_SOURCE=2"
    "no-clash|exit 0||compiled without -fstack-clash-protection"
    "o3|exit 0||compiled with -O3"
    "none|exit 0|s/^ Position Independent Executable: yes\$/ Position Independent Executable: no, normal executable!/|does not find \"Position Independent Executable\""
    "none|exit 0|s/^ Stack protected: yes\$/ Stack protected: no, not found!/|does not find \"Stack protected\""
    "none|exit 0|s/^ Read-only relocations: yes\$/ Read-only relocations: no, not found!/|does not find \"Read-only relocations\""
    "none|exit 0|s/^ Immediate binding: yes\$/ Immediate binding: no, not found!/|does not find \"Immediate binding\""
    "none|exit 0|s/^ Stack clash protection: .*/ Stack clash protection: no, not found!/|hardening-check finds no stack-clash protection"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name lintian hardening message <<<"$entry"
    good "$dir"
    "spoil_$name"
    tools "$lintian" "$hardening"
    PATH=$work/bin:$PATH expect_failure "$name (lintian: $lintian; hardening-check: ${hardening:-as it is})" "$message" \
        bash "$check" "$version" "$dir"
done
echo "PASS"
