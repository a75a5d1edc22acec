#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# `cpack -G DEB` builds tervask_VERSION_ARCH.deb laid out as Debian's games are: the executable in its
# private folder, the launcher in the games folder, every runtime picture (and none of their sources)
# in the game's data folder, a valid desktop entry and AppStream metainfo, and the icon in the hicolor
# theme; its control fields name the section and the SDL2 runtime libraries the binary links to. The
# package is only inspected, never installed.
#   bash package.sh PATH_TO_TERVASK DIR_WITH_TEST_TOOLS
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ $# -eq 2 ] || fail "usage: $0 PATH_TO_TERVASK DIR_WITH_TEST_TOOLS"
[ -x "$1" ] || fail "no game executable at $1"
for tool in cpack dpkg-deb dpkg-shlibdeps file desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/deps.sh test installs it)"
done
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

# Contents: path -> mode. The two programs must be executable.
contents=$(dpkg-deb --contents "$deb" | awk '{ print $1, $NF }')
has() {
    grep -Fxq -e "$1 ./$2" <<<"$contents" || fail "the package has no $2 with mode $1"
}
has -rwxr-xr-x usr/games/tervask
has -rwxr-xr-x usr/lib/games/tervask/tervask
has -rw-r--r-- usr/share/applications/$id.desktop
has -rw-r--r-- usr/share/metainfo/$id.metainfo.xml
has -rw-r--r-- usr/share/icons/hicolor/48x48/apps/tervask.png
has -rw-r--r-- usr/share/icons/hicolor/scalable/apps/tervask.svg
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
file -b "$root/usr/share/icons/hicolor/48x48/apps/tervask.png" | grep -q '^PNG image data, 48 x 48,' ||
    fail "the hicolor 48x48 icon is not a 48 x 48 PNG"
file -b "$root/usr/share/icons/hicolor/scalable/apps/tervask.svg" | grep -q 'SVG' ||
    fail "the scalable icon is not an SVG picture"

# The desktop entry: valid, and naming the launcher and the icon the package ships.
desktop=$root/usr/share/applications/$id.desktop
if ! out=$(desktop-file-validate "$desktop" 2>&1) || grep -Eq 'error|warning' <<<"$out"; then
    echo "$out" >&2
    fail "desktop-file-validate rejects the desktop entry"
fi
for line in "Type=Application" "Name=Tervask" "Exec=tervask" "Icon=tervask" "Categories=Game;ActionGame;"; do
    grep -Fxq "$line" "$desktop" || fail "the desktop entry has no line $line"
done
grep -Eq '^Comment=.+' "$desktop" || fail "the desktop entry has no comment"

# The metainfo: valid, for this version, pointing at the desktop entry, with a content rating.
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$work/validate.log" 2>&1 ||
    { cat "$work/validate.log" >&2; fail "appstreamcli validate rejects the metainfo"; }
for text in "<id>$id</id>" "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
    "<release version=\"$version\"" "<control>keyboard</control>" "<content_rating type=\"oars-1.1\">" \
    "<summary>" "<description>"; do
    grep -Fq "$text" "$metainfo" || fail "the metainfo has no $text"
done
echo "PASS"
