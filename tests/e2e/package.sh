#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# `cpack -G DEB` builds tervask_VERSION_ARCH.deb laid out as Debian's games are: the executable in its
# private folder, the launcher in the games folder, every runtime picture (and none of their sources)
# in the game's data folder, a valid desktop entry starting the packaged launcher by its absolute path,
# AppStream metainfo, the icon at every size in the hicolor theme, the machine-readable copyright file,
# the changelog and the manual page; its control fields name the section, the SDL2 runtime libraries
# the binary links to and Mesa's drivers, and its description fits Debian's 79 columns. The stripped
# executable keeps no compiler notes. The package is only inspected, never installed. (The release
# build, lintian and reproducibility: tests/release.sh.)
#   bash package.sh PATH_TO_TERVASK DIR_WITH_TEST_TOOLS
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ $# -eq 2 ] || fail "usage: $0 PATH_TO_TERVASK DIR_WITH_TEST_TOOLS"
[ -x "$1" ] || fail "no game executable at $1"
missing=()
for tool in cpack dpkg-deb dpkg-shlibdeps dpkg-parsechangelog file desktop-file-validate appstreamcli man \
    readelf; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
# ctest counts status 77 as skipped: a build without Debian's tools skips this check.
[ ${#missing[@]} -eq 0 ] || { echo "skipped: missing ${missing[*]} (tools/deps.sh test installs it)"; exit 77; }
build=$(dirname "$(readlink -f "$1")")
version=$(sed -n 's/^project(Tervask VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no project version in CMakeLists.txt (run from the repository root)"
arch=$(dpkg --print-architecture)
id=io.github.tervask.Tervask

work=$(mktemp -d)
manifest=$build/install_manifest.txt
[ -e "$manifest" ] && cp -p "$manifest" "$work/manifest.saved"
cleanup() {
    # cpack's install step writes its manifest into the build tree: put back what was there.
    if [ -e "$work/manifest.saved" ]; then cp -p "$work/manifest.saved" "$manifest"; else rm -f "$manifest"; fi
    rm -rf "$work"
}
trap cleanup EXIT

cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
deb=$work/tervask_${version}_${arch}.deb
[ -f "$deb" ] || { ls "$work" >&2; fail "no package named tervask_${version}_${arch}.deb"; }

# Control fields.
field() { dpkg-deb --field "$deb" "$1"; }
for expected in "Package tervask" "Version $version" "Architecture $arch" "Section games"; do
    read -r name value <<<"$expected"
    [ "$(field "$name")" = "$value" ] || fail "field $name is \"$(field "$name")\", not \"$value\""
done
depends=$(field Depends)
for library in libsdl2-2.0-0 libsdl2-image-2.0-0; do
    grep -Eq "(^|, )$library( |,|$)" <<<"$depends" || fail "Depends does not name $library: $depends"
done
grep -Eq '(^|, )libgl1-mesa-dri( |,|$)' <<<"$(field Recommends)" ||
    fail "Recommends does not name libgl1-mesa-dri: $(field Recommends)"
# Debian's limit for the extended description: 79 columns after the leading space.
long=$(field Description | tail -n +2 | awk 'length($0) > 80' || true)
[ -z "$long" ] || fail "description lines longer than 79 columns: $long"

# Contents: path -> mode. The two programs must be executable.
contents=$(dpkg-deb --contents "$deb" | awk '{ print $1, $NF }')
has() {
    grep -Fxq -e "$1 ./$2" <<<"$contents" || fail "the package has no $2 with mode $1"
}
has -rwxr-xr-x usr/games/tervask
has -rwxr-xr-x usr/lib/games/tervask/tervask
has -rw-r--r-- usr/share/applications/$id.desktop
has -rw-r--r-- usr/share/metainfo/$id.metainfo.xml
icon_sizes="16 24 32 48 64 128 256"
for size in $icon_sizes; do
    has -rw-r--r-- "usr/share/icons/hicolor/${size}x$size/apps/tervask.png"
done
has -rw-r--r-- usr/share/icons/hicolor/scalable/apps/tervask.svg
has -rw-r--r-- usr/share/doc/tervask/copyright
has -rw-r--r-- usr/share/doc/tervask/changelog.gz
has -rw-r--r-- usr/share/man/man6/tervask.6.gz
pictures=$(find images -type f | sort)
[ -n "$pictures" ] || fail "no pictures under images/"
while read -r picture; do
    has -rw-r--r-- "usr/share/games/tervask/$picture"
done <<<"$pictures"
# Only what the game loads: no picture sources, and nothing outside usr/.
packaged=$(awk '{ print $2 }' <<<"$contents" | grep -v '/$')
strays=$(grep -v '^\./usr/' <<<"$packaged" || true)
[ -z "$strays" ] || fail "files outside usr/: $strays"
sources=$(grep '\.svg$' <<<"$packaged" | grep -vx './usr/share/icons/hicolor/scalable/apps/tervask.svg' || true)
[ -z "$sources" ] || fail "picture sources packaged: $sources"

root=$work/root
dpkg-deb -x "$deb" "$root"
file -b "$root/usr/lib/games/tervask/tervask" | grep -q '^ELF .* executable' ||
    fail "usr/lib/games/tervask/tervask is not an executable program"
sections=$(readelf -SW "$root/usr/lib/games/tervask/tervask")
! grep -Eq ' \.(comment|note) ' <<<"$sections" ||
    fail "the stripped executable keeps a .comment or .note section"
for size in $icon_sizes; do
    file -b "$root/usr/share/icons/hicolor/${size}x$size/apps/tervask.png" |
        grep -q "^PNG image data, $size x $size," ||
        fail "the hicolor ${size}x$size icon is not a $size x $size PNG"
done
# The game's own window icon is the menu's 48 px one.
cmp -s images/tervask-icon-48.png "$root/usr/share/icons/hicolor/48x48/apps/tervask.png" ||
    fail "the hicolor 48x48 icon is not the game's window icon"
file -b "$root/usr/share/icons/hicolor/scalable/apps/tervask.svg" | grep -q 'SVG' ||
    fail "the scalable icon is not an SVG picture"

# The desktop entry: valid, and naming the launcher and the icon the package ships.
desktop=$root/usr/share/applications/$id.desktop
if ! out=$(desktop-file-validate "$desktop" 2>&1) || grep -Eq 'error|warning' <<<"$out"; then
    echo "$out" >&2
    fail "desktop-file-validate rejects the desktop entry"
fi
for line in "Type=Application" "Name=Tervask" "Exec=/usr/games/tervask" "Icon=tervask" \
    "Categories=Game;ActionGame;" "StartupWMClass=tervask"; do
    grep -Fxq "$line" "$desktop" || fail "the desktop entry has no line $line"
done
grep -Eq '^Comment=.+' "$desktop" || fail "the desktop entry has no comment"
# What the menu starts is the packaged launcher.
command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
has -rwxr-xr-x "${command#/}"

# The copyright file: machine-readable, every licence named with its full text, the code zlib, the
# pictures CC-BY-4.0, the metainfo CC0-1.0, the logo's letters from DejaVu Sans Bold.
copyright=$root/usr/share/doc/tervask/copyright
format="Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
[ "$(head -n 1 "$copyright")" = "$format" ] ||
    fail "the copyright file is not in the machine-readable format"
stanza() { # the License field of the Files paragraph whose first pattern is the one given
    awk -v first="$1" '$1 == "Files:" && $2 == first { found = 1; next }
        found && /^License:/ { sub(/^License: */, ""); print; exit }' "$copyright"
}
[ "$(stanza '*')" = Zlib ] || fail "the code is not under Zlib in the copyright file"
[ "$(stanza 'images/*')" = CC-BY-4.0 ] || fail "the pictures are not under CC-BY-4.0 in the copyright file"
[ "$(stanza 'packaging/*.metainfo.xml.in')" = CC0-1.0 ] ||
    fail "the metainfo is not under CC0-1.0 in the copyright file"
[ "$(stanza images/Tervask.png)" = "CC-BY-4.0 and Bitstream-Vera" ] ||
    fail "the logo does not name the font's licence in the copyright file"
grep -q '^Copyright: 2026 The Tervask developers$' "$copyright" || fail "the copyright holder is not named"
for licence in Zlib CC-BY-4.0 CC0-1.0 Bitstream-Vera; do
    # A stand-alone License paragraph: a paragraph opened by the name alone, then the text, indented.
    lines=$(awk -v name="License: $licence" 'prev == "" && $0 == name { on = 1; next } on && !/^ / { exit }
        on { n++ } { prev = $0 } END { print n + 0 }' "$copyright")
    [ "$lines" -gt 10 ] || fail "the copyright file has no full text of the $licence licence"
done
grep -q 'DejaVu Sans Bold' "$copyright" || fail "the copyright file does not say the logo's font"

# The changelog: native, of this version, compressed with neither name nor time in its header.
changelog=$root/usr/share/doc/tervask/changelog.gz
[ "$(od -An -tx1 -j3 -N5 "$changelog" | xargs)" = "00 00 00 00 00" ] ||
    fail "changelog.gz keeps a file name or a time (compress with gzip -9n)"
zcat "$changelog" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] ||
    fail "the changelog's latest version is not $version"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Source)" = tervask ] || fail "the changelog is not tervask's"

# The manual page: compressed the same way, formats without a warning, and says what a player needs.
manpage=$root/usr/share/man/man6/tervask.6.gz
[ "$(od -An -tx1 -j3 -N5 "$manpage" | xargs)" = "00 00 00 00 00" ] ||
    fail "tervask.6.gz keeps a file name or a time (compress with gzip -9n)"
LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$manpage" \
    >/dev/null 2>"$work/man.err" || { cat "$work/man.err" >&2; fail "the manual page does not format"; }
[ ! -s "$work/man.err" ] || { cat "$work/man.err" >&2; fail "the manual page formats with warnings"; }
LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$manpage" >"$work/man.txt" 2>/dev/null
for text in "TERVASK(6)" "NAME" "SYNOPSIS" "DESCRIPTION" "OPTIONS" "EXIT STATUS" "ENVIRONMENT" "FILES" \
    "takes no options" "SDL_VIDEODRIVER" "x11, wayland and kmsdrm" "/usr/share/games/tervask" "Keypad Enter" \
    "Escape" "Tervask $version"; do
    grep -Fq "$text" "$work/man.txt" || fail "the manual page has no \"$text\""
done
grep -Eq '^ +1 +No display could be used' "$work/man.txt" ||
    fail "the manual page does not give exit status 1"
# The game writes every message, the failures included, to its standard output.
grep -Fq "standard output" "$work/man.txt" && ! grep -Fq "standard error" "$work/man.txt" ||
    fail "the manual page does not send the reader to the game's standard output"

# The source release is tools/dist.sh's: CMake makes no package_source target, whose tarball would
# pack the build folder.
[ ! -e "$build/CPackSourceConfig.cmake" ] || fail "the build has a CPack source package (package_source)"

# The metainfo: valid, for this version, pointing at the desktop entry, with a content rating.
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
appstreamcli validate --pedantic --no-net "$metainfo" >"$work/validate.log" 2>&1 ||
    { cat "$work/validate.log" >&2; fail "appstreamcli validate rejects the metainfo"; }
! grep -Eq '^[EW]: ' "$work/validate.log" ||
    { cat "$work/validate.log" >&2; fail "appstreamcli validate --pedantic warns about the metainfo"; }
for text in "<id>$id</id>" "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
    "<release version=\"$version\"" "<control>keyboard</control>" "<content_rating type=\"oars-1.1\">" \
    "<summary>" "<description>" "<project_license>Zlib AND CC-BY-4.0</project_license>"; do
    grep -Fq "$text" "$metainfo" || fail "the metainfo has no $text"
done
# Its release is the changelog's latest entry: the same date, each item a list item.
released=$(date -u -d "$(dpkg-parsechangelog -l "$work/changelog" -S Date)" +%F)
grep -Fq "<release version=\"$version\" date=\"$released\">" "$metainfo" ||
    fail "the metainfo's release is not dated $released as the changelog's latest entry"
items=$(dpkg-parsechangelog -l "$work/changelog" -S Changes | sed -n 's/^ *\* //p')
while read -r item; do
    grep -Fq "<li>$item" "$metainfo" || fail "the metainfo's release notes have no item \"$item\""
done <<<"$items"
sed -n "/<release version=\"$version\"/,/<\/release>/p" "$metainfo" | grep -q '<description>' ||
    fail "the metainfo's release $version has no description"
echo "PASS"
