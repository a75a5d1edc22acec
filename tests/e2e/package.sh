#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# `cpack -G DEB` builds tervask_VERSION_ARCH.deb laid out as Debian's games are: the executable in its
# private folder, the launcher in the games folder, every runtime picture (and none of their sources)
# in the game's data folder, a valid desktop entry starting the packaged launcher by its absolute path,
# AppStream metainfo that both Fedora's and Flathub's validators accept, the icon at every size in the
# hicolor theme under the app ID, the machine-readable copyright file made from the tree's licence
# statements, the changelog and the manual page (and not the licence texts a plain install puts under
# share/licenses/); its control fields name the section, the SDL2 runtime libraries the binary links
# to (SDL at least 2.0.22), Mesa's drivers and libdecor's plugin, and its description fits Debian's 79
# columns. The stripped executable keeps no compiler notes. The package is only inspected, never
# installed. (The release build, lintian and reproducibility: tests/release.sh.) In a tree configured
# for another layout than Debian's, it skips.
#   bash package.sh PATH_TO_TERVASK DIR_WITH_TEST_TOOLS [DEB [PART...]]
# Given a DEB, it checks that package instead of packing the build tree (tests/selftest/package.sh
# feeds it faulty ones); given PARTs too, only those parts of the check (default: all, in this order:
# control contents files desktop copyright changelog manual metainfo), which the self-test's rows use
# to reach the assertion each is meant for without paying for the others. A list of things the
# package must hold is judged whole: every missing one is named before the check fails.
set -euo pipefail
# shellcheck source=../lib/verdict.sh
source "$(dirname "$0")/../lib/verdict.sh"

[ $# -ge 2 ] || fail "usage: $0 PATH_TO_TERVASK DIR_WITH_TEST_TOOLS [DEB [PART...]]"
[ -x "$1" ] || fail "no game executable at $1"
# A build without Debian's tools skips this check.
need cpack dpkg-deb dpkg-shlibdeps dpkg-parsechangelog file desktop-file-validate appstreamcli appstream-util \
    man readelf
build=$(dirname "$(readlink -f "$1")")
# The .deb is built in Debian's layout only: a tree configured for another (Fedora's, a Flatpak's) has
# its install checked by install.sh, and no package of this kind to check.
# shellcheck source=../lib/layout.sh
source "$(dirname "$0")/../lib/layout.sh"
read_layout "$build"
need_debian_layout
version=$(sed -n 's/^project(Tervask VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt 2>/dev/null || true)
[ -n "$version" ] || fail "no project version in CMakeLists.txt (run from the repository root)"
arch=$(dpkg --print-architecture)
id=io.github.tervask.Tervask

work=$(mktemp -d)
# shellcheck source=../lib/manifest.sh
source "$(dirname "$0")/../lib/manifest.sh"
keep_manifest "$build"
cleanup() {
    restore_manifest
    rm -rf "$work"
}
trap cleanup EXIT

all_parts="control contents files desktop copyright changelog manual metainfo"
parts=("${@:4}")
[ ${#parts[@]} -gt 0 ] || read -r -a parts <<<"$all_parts"
for part in "${parts[@]}"; do
    [[ " $all_parts " == *" $part "* ]] || fail "unknown part \"$part\" (the parts: $all_parts)"
done

if [ -n "${3:-}" ]; then
    deb=$(readlink -f "$3")
    [ -f "$deb" ] || fail "no package at $3"
else
    cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
        { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
    deb=$work/tervask_${version}_${arch}.deb
    [ -f "$deb" ] || { ls "$work" >&2; fail "no package named tervask_${version}_${arch}.deb"; }
fi
# The source release is tools/dist.sh's: CMake makes no package_source target, whose tarball would
# pack the build folder.
[ ! -e "$build/CPackSourceConfig.cmake" ] || fail "the build has a CPack source package (package_source)"

field() { dpkg-deb --field "$deb" "$1"; }
# Contents: path -> mode (a link's target left out).
contents=$(dpkg-deb --contents "$deb" | sed 's/ -> .*//' | awk '{ print $1, $NF }')
has() {
    grep -Fxq -e "$1 ./$2" <<<"$contents" || fail "the package has no $2 with mode $1"
}
root=$work/root
dpkg-deb -x "$deb" "$root"
icon_sizes="16 24 32 48 64 128 256"
desktop=$root/usr/share/applications/$id.desktop
copyright=$root/usr/share/doc/tervask/copyright
changelog=$root/usr/share/doc/tervask/changelog.gz
manpage=$root/usr/share/man/man6/tervask.6.gz
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
# missing WHAT ITEM...: fails, naming every ITEM (those found missing) on a line of its own, unless none.
missing() {
    local what=$1 item
    shift
    [ $# -gt 0 ] || return 0
    for item in "$@"; do echo "missing: $item" >&2; done
    fail "$what: $*"
}

part_control() {
    local expected name value wrong=() depends recommends library package absent=() long home
    for expected in "Package tervask" "Version $version" "Architecture $arch" "Section games"; do
        read -r name value <<<"$expected"
        [ "$(field "$name")" = "$value" ] || wrong+=("$name: $value (it is \"$(field "$name")\")")
    done
    missing "the control fields are not as they must be" "${wrong[@]}"
    depends=$(field Depends)
    recommends=$(field Recommends)
    for library in libsdl2-2.0-0 libsdl2-image-2.0-0; do
        grep -Eq "(^|, )$library( |,|$)" <<<"$depends" || absent+=("Depends: $library")
    done
    for package in libgl1-mesa-dri libdecor-0-plugin-1-cairo; do
        grep -Eq "(^|, )$package( |,|$)" <<<"$recommends" || absent+=("Recommends: $package")
    done
    missing "packages the control fields do not name (Depends: $depends; Recommends: $recommends)" "${absent[@]}"
    # The video-driver hint list the display relies on came with SDL 2.0.22.
    grep -Fq 'libsdl2-2.0-0 (>= 2.0.22)' <<<"$depends" || fail "Depends does not ask for SDL 2.0.22: $depends"
    # Debian's limit for the extended description: 79 columns after the leading space.
    long=$(field Description | tail -n +2 | awk 'length($0) > 80' || true)
    [ -z "$long" ] || fail "description lines longer than 79 columns: $long"
    home=$(sed -n 's/^set(TERVASK_HOMEPAGE \(.*\))$/\1/p' packaging/CMakeLists.txt)
    [ "$home" = https://github.com/tervask/Tervask ] || fail "the project's home in packaging/CMakeLists.txt is \"$home\""
    [ "$(field Homepage)" = "$home" ] || fail "the package's Homepage is \"$(field Homepage)\", not $home"
}

part_contents() {
    local want=() size pictures picture absent packaged strays licences sources
    want+=("-rwxr-xr-x usr/games/tervask" "-rwxr-xr-x usr/lib/games/tervask/tervask")
    want+=("-rw-r--r-- usr/share/applications/$id.desktop" "-rw-r--r-- usr/share/metainfo/$id.metainfo.xml")
    for size in $icon_sizes; do
        want+=("-rw-r--r-- usr/share/icons/hicolor/${size}x$size/apps/$id.png")
    done
    want+=("-rw-r--r-- usr/share/icons/hicolor/scalable/apps/$id.svg")
    want+=("-rw-r--r-- usr/share/doc/tervask/copyright" "-rw-r--r-- usr/share/doc/tervask/changelog.gz")
    want+=("-rw-r--r-- usr/share/man/man6/tervask.6.gz")
    pictures=$(find images -type f | sort)
    [ -n "$pictures" ] || fail "no pictures under images/"
    while read -r picture; do
        # The window icon is a link to the menu's 48 px one, checked with the files.
        [ "$picture" = images/tervask-icon-48.png ] || want+=("-rw-r--r-- usr/share/games/tervask/$picture")
    done <<<"$pictures"
    absent=()
    for entry in "${want[@]}"; do
        grep -Fxq -e "${entry%% *} ./${entry#* }" <<<"$contents" || absent+=("$entry")
    done
    missing "the package lacks these files, or has them with other modes" "${absent[@]}"
    # Only what the game loads: no picture sources, and nothing outside usr/.
    packaged=$(awk '{ print $2 }' <<<"$contents" | grep -v '/$')
    strays=$(grep -v '^\./usr/' <<<"$packaged" || true)
    [ -z "$strays" ] || fail "files outside usr/: $strays"
    # The copyright file carries the licence texts; a second copy is what lintian calls an extra licence file.
    licences=$(grep '/licenses/' <<<"$packaged" || true)
    [ -z "$licences" ] || fail "licence texts packaged beside the copyright file: $licences"
    sources=$(grep '\.svg$' <<<"$packaged" | grep -vx "./usr/share/icons/hicolor/scalable/apps/$id.svg" || true)
    [ -z "$sources" ] || fail "picture sources packaged: $sources"
}

part_files() {
    local sections size window_icon
    file -b "$root/usr/lib/games/tervask/tervask" | grep -q '^ELF .* executable' ||
        fail "usr/lib/games/tervask/tervask is not an executable program"
    sections=$(readelf -SW "$root/usr/lib/games/tervask/tervask")
    # Written as an if: a bare `! grep` is never seen by set -e, so a lost `|| fail` would pass silently.
    if grep -Eq ' \.(comment|note) ' <<<"$sections"; then
        fail "the stripped executable keeps a .comment or .note section"
    fi
    for size in $icon_sizes; do
        file -b "$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png" |
            grep -q "^PNG image data, $size x $size," ||
            fail "the hicolor ${size}x$size icon is not a $size x $size PNG"
    done
    # The game's own window icon is the menu's 48 px one.
    cmp -s images/tervask-icon-48.png "$root/usr/share/icons/hicolor/48x48/apps/$id.png" ||
        fail "the hicolor 48x48 icon is not the game's window icon"
    window_icon=$root/usr/share/games/tervask/images/tervask-icon-48.png
    { [ -L "$window_icon" ] && [ "$window_icon" -ef "$root/usr/share/icons/hicolor/48x48/apps/$id.png" ]; } ||
        fail "the window icon is not a link to the hicolor 48x48 icon"
    file -b "$root/usr/share/icons/hicolor/scalable/apps/$id.svg" | grep -q 'SVG' ||
        fail "the scalable icon is not an SVG picture"
}

# The desktop entry: naming the launcher and the icon the package ships, and valid.
part_desktop() {
    local line absent=() out command
    for line in "Type=Application" "Name=Tervask" "Exec=/usr/games/tervask" "Icon=$id" "Terminal=false" \
        "Categories=Game;ActionGame;" "StartupWMClass=tervask"; do
        grep -Fxq "$line" "$desktop" || absent+=("$line")
    done
    missing "the desktop entry lacks lines" "${absent[@]}"
    grep -Eq '^Comment=.+' "$desktop" || fail "the desktop entry has no comment"
    if ! out=$(desktop-file-validate "$desktop" 2>&1) || grep -Eq 'error|warning' <<<"$out"; then
        echo "$out" >&2
        fail "desktop-file-validate rejects the desktop entry"
    fi
    # What the menu starts, its actions too, is a launcher the package ships.
    while read -r command; do
        has -rwxr-xr-x "${command#/}"
    done < <(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
}

# The copyright file: machine-readable, every licence named with its full text, the code zlib, the
# pictures CC-BY-4.0, the metainfo CC0-1.0, the logo's letters from DejaVu Sans Bold.
part_copyright() {
    local format licence lines short=() patterns narrow wide absent headers holder
    format="Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
    [ "$(head -n 1 "$copyright")" = "$format" ] ||
        fail "the copyright file is not in the machine-readable format"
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
        [ "$lines" -gt 10 ] || short+=("$licence")
    done
    missing "the copyright file lacks the full texts of licences" "${short[@]}"
    grep -q 'DejaVu Sans Bold' "$copyright" || fail "the copyright file does not say the logo's font"
    # The font's licence asks that its copyright notice be kept with it: the logo's paragraph names the
    # holder and year that the licence text opens with.
    holder=$(sed -n '1s/^Copyright (c) \([0-9]*\) by \([^.]*\.\).*/\1 \2/p' LICENSES/Bitstream-Vera.txt)
    [ -n "$holder" ] || fail "LICENSES/Bitstream-Vera.txt does not open with its copyright notice"
    awk -v holder="$holder" 'BEGIN { RS = "" } /^Files: images\/Tervask\.png\n/ {
            n = split($0, line, "\n")
            for (i = 1; i <= n; i++) { sub(/^(Copyright:)? +/, "", line[i]); if (line[i] == holder) kept = 1 }
        } END { exit !kept }' "$copyright" ||
        fail "the logo's paragraph in the copyright file does not keep the font's notice, $holder"
    # No Files paragraph names a pattern that another of its own covers (lintian's redundant-globbing-patterns):
    # in this format * matches a slash too, so that *.md covers docs/*.md.
    while read -r -a patterns; do
        for narrow in "${patterns[@]}"; do
            for wide in "${patterns[@]}"; do
                # shellcheck disable=SC2053 # the right-hand side is the pattern
                if [ "$narrow" != "$wide" ] && [[ $narrow == $wide ]]; then
                    fail "the copyright file's Files paragraph \"${patterns[*]}\" names $narrow, which $wide covers"
                fi
            done
        done
    done < <(sed -n 's/^Files: //p' "$copyright")
    ! grep -q $'\t' "$copyright" || fail "the copyright file holds tabs (lintian: tab-in-license-text)"
    # An empty line of a text is written " .": a line of blanks alone ends the paragraph for some readers.
    ! grep -Eq '^ +$' "$copyright" || fail "the copyright file has lines of blanks only, where a text's empty line is \" .\""
    # One source for the licence statements: every Files paragraph of .reuse/dep5 is in the copyright file
    # (the copyright format writing "and" where SPDX writes "AND"), and the files that state their licence
    # in a header instead, which the Files: * paragraph stands for, all say Zlib.
    absent=$(awk 'BEGIN { RS = "" } NR == FNR { if (/^Files:/) { gsub(/ AND /, " and "); want[$0] = 1 } next }
        { have[$0] = 1 } END { for (p in want) if (!(p in have)) print p }' .reuse/dep5 "$copyright")
    [ -z "$absent" ] || fail "paragraphs of .reuse/dep5 missing from the copyright file: $absent"
    headers=$(grep -rIhoE --exclude-dir=.git --exclude-dir='build*' '^[^A-Za-z0-9]*SPDX-License-Identifier: .*' . |
        sed 's/.*SPDX-License-Identifier: *//' | sort -u)
    [ "$headers" = Zlib ] || fail "files state licences other than Zlib in their headers: $headers"
}
stanza() { # the License field of the copyright file's Files paragraph whose first pattern is the one given
    awk -v first="$1" '$1 == "Files:" && $2 == first { found = 1; next }
        found && /^License:/ { sub(/^License: */, ""); print; exit }' "$copyright"
}

# gzipped FILE: compressed with neither name nor time in its header (gzip -9n).
gzipped() {
    [ "$(od -An -tx1 -j3 -N5 "$1" | xargs)" = "00 00 00 00 00" ] ||
        fail "$(basename "$1") keeps a file name or a time (compress with gzip -9n)"
}
# changelog_field NAME: the field of the changelog's latest entry, as dpkg-parsechangelog -S prints it
# (read once: the metainfo's release is checked against it too).
changelog_field() {
    if [ ! -e "$work/changelog.fields" ]; then
        zcat "$changelog" >"$work/changelog"
        dpkg-parsechangelog -l "$work/changelog" >"$work/changelog.fields"
    fi
    awk -v name="$1" 'on && /^ / { print substr($0, 2); next } { on = 0 }
        index($0, name ":") == 1 { on = 1; value = substr($0, length(name) + 2); sub(/^ /, "", value); print value }' \
        "$work/changelog.fields"
}

# The changelog: native, of this version, compressed with neither name nor time in its header.
part_changelog() {
    gzipped "$changelog"
    [ "$(changelog_field Version)" = "$version" ] || fail "the changelog's latest version is not $version"
    [ "$(changelog_field Source)" = tervask ] || fail "the changelog is not tervask's"
}

# The manual page: compressed the same way, formats without a warning, and says what a player needs.
part_manual() {
    local text absent=()
    gzipped "$manpage"
    # The page has a table: its first line tells man to run tbl, for a man that does not guess.
    [ "$(zcat "$manpage" | head -n 1)" = "'\\\" t" ] || fail "the manual page does not start with '\\\" t"
    LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$manpage" \
        >/dev/null 2>"$work/man.err" || { cat "$work/man.err" >&2; fail "the manual page does not format"; }
    [ ! -s "$work/man.err" ] || { cat "$work/man.err" >&2; fail "the manual page formats with warnings"; }
    LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$manpage" >"$work/man.txt" 2>/dev/null
    for text in "TERVASK(6)" "NAME" "SYNOPSIS" "DESCRIPTION" "OPTIONS" "EXIT STATUS" "ENVIRONMENT" "FILES" \
        "takes no options" "SDL_VIDEODRIVER" "x11, wayland and kmsdrm" "/usr/games/tervask" \
        "/usr/lib/games/tervask/tervask" "/usr/share/games/tervask/images/" "/usr/share/doc/tervask/copyright" \
        "Keypad Enter" "Escape" "Tervask $version"; do
        grep -Fq "$text" "$work/man.txt" || absent+=("\"$text\"")
    done
    missing "the manual page lacks texts" "${absent[@]}"
    grep -Eq '^ +1 +No display could be used' "$work/man.txt" ||
        fail "the manual page does not give exit status 1"
    # The game writes every message, the failures included, to its standard output.
    if ! grep -Fq "standard output" "$work/man.txt" || grep -Fq "standard error" "$work/man.txt"; then
        fail "the manual page does not send the reader to the game's standard output"
    fi
}

# The metainfo: for this version, pointing at the desktop entry and at the project's home, with a
# content rating, the screenshot of the README, the menu entry's keywords and brand colours from the
# game's own pictures; accepted by Fedora's validator and by appstreamcli's pedantic one (Flathub's).
part_metainfo() {
    local home text absent=() released items item keywords entry scheme colour command binary bad
    home=https://github.com/tervask/Tervask
    for text in "<id>$id</id>" "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
        "<release version=\"$version\"" "<control>keyboard</control>" "<content_rating type=\"oars-1.1\">" \
        "<summary>" "<description>" "<project_license>Zlib AND CC-BY-4.0 AND Bitstream-Vera</project_license>" \
        "<url type=\"homepage\">$home</url>" "<url type=\"bugtracker\">$home/issues</url>" \
        "<url type=\"vcs-browser\">$home</url>" '<developer id="io.github.tervask">' \
        "<name>The Tervask developers</name>" "<screenshot type=\"default\">" \
        "<image type=\"source\" width=\"1280\" height=\"720\">$home/raw/v$version/docs/screenshot.png</image>"; do
        grep -Fq "$text" "$metainfo" || absent+=("$text")
    done
    missing "the metainfo lacks" "${absent[@]}"
    # Its release is the changelog's latest entry: the same date, each item a list item.
    released=$(date -u -d "$(changelog_field Date)" +%F)
    grep -Fq "<release version=\"$version\" date=\"$released\">" "$metainfo" ||
        fail "the metainfo's release is not dated $released as the changelog's latest entry"
    sed -n "/<release version=\"$version\"/,/<\/release>/p" "$metainfo" | grep -q '<description>' ||
        fail "the metainfo's release $version has no description"
    items=$(changelog_field Changes | sed -n 's/^ *\* //p')
    while read -r item; do
        grep -Fq "<li>$item" "$metainfo" || fail "the metainfo's release notes have no item \"$item\""
    done <<<"$items"
    # The screenshot named is the README's, of the size the metainfo gives.
    grep -Fq '(docs/screenshot.png)' README.md || fail "the README shows no docs/screenshot.png"
    file -b docs/screenshot.png | grep -q '^PNG image data, 1280 x 720,' || fail "docs/screenshot.png is not 1280 x 720"
    # A Flatpak exports only an icon named after the app ID; the catalogue takes it from the menu entry.
    ! grep -Eq '<icon type="(stock|cached|local)"' "$metainfo" || fail "the metainfo names an icon by other than a URL"
    # A catalogue shows the metainfo's keywords instead of the menu entry's: the same ones.
    keywords=$(sed -n 's:.*<keyword>\(.*\)</keyword>.*:\1:p' "$metainfo" | sort | xargs)
    entry=$(sed -n 's/^Keywords=//p' "$desktop" | tr ';' '\n' | sort | xargs)
    [ "$keywords" = "$entry" ] || fail "the metainfo's keywords \"$keywords\" are not the menu entry's \"$entry\""
    # Brand colours: a light one from the daytime sky, a dark one from the logo's night-blue outline.
    for scheme in light:assets/sky.svg dark:assets/tervask.svg; do
        colour=$(sed -n "s:.*<color type=\"primary\" scheme_preference=\"${scheme%%:*}\">\(#[0-9a-f]*\)</color>.*:\1:p" \
            "$metainfo")
        if [ -z "$colour" ] || ! grep -Fq "\"$colour\"" "${scheme#*:}"; then
            fail "the ${scheme%%:*} brand colour \"$colour\" is not one of ${scheme#*:}'s"
        fi
    done
    # Software centres start the game by the metainfo's binary, looked up in PATH: it must be the
    # launcher the menu starts (which the desktop part finds packaged).
    command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop" | head -n 1)
    binary=$(sed -n 's|^ *<binary>\(.*\)</binary> *$|\1|p' "$metainfo")
    [ "/usr/games/$binary" = "$command" ] ||
        fail "the metainfo's binary \"$binary\" is not the launcher the menu starts, $command"
    validate "$metainfo" || { cat "$work/validate.log" >&2; fail "the AppStream validators reject the metainfo"; }
    # The validators do reject what distributions refuse: the stock icon Fedora's rejects, a licence that
    # is not an SPDX one, a caption too long, a release description that does not open with a paragraph.
    for bad in 's|</launchable>|&<icon type="stock">tervask</icon>|' 's|Bitstream-Vera|Bitstream Vera|' \
        's|</caption>|, and it is far too long&|' 's|<p>What is new in[^<]*</p>||'; do
        sed "$bad" "$metainfo" >"$work/bad.metainfo.xml"
        ! validate "$work/bad.metainfo.xml" || fail "the validators accept a metainfo edited with $bad"
    done
}
validate() { # validate FILE: both validators, nothing above a pedantic note or an info
    appstream-util validate-relax --nonet "$1" >"$work/validate.log" 2>&1 &&
        appstreamcli validate --pedantic --no-net "$1" >>"$work/validate.log" 2>&1 &&
        ! grep -Eq '^[EW]: ' "$work/validate.log" && validate_strict "$1"
}
# validate_strict FILE: appstream-util's strict rules (a caption of at most 50 characters, a description
# that opens with a paragraph) find nothing but the one thing they get wrong: its SPDX licence list
# predates Bitstream-Vera, which the licence list of SPDX does name.
validate_strict() {
    appstream-util validate --nonet "$1" >"$work/strict.log" 2>&1 || true
    grep -q '^• ' "$work/strict.log" || grep -Fq 'OK' "$work/strict.log" || return 1
    if grep '^• ' "$work/strict.log" | grep -Fv "SPDX ID 'Bitstream-Vera' unknown" >>"$work/validate.log"; then
        return 1
    fi
}

for part in "${parts[@]}"; do
    "part_$part"
done
echo "PASS"
