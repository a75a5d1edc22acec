#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# tests/e2e/package.sh fails on every fault of its list, each a row of the table below: the build
# tree's own package, unpacked, spoilt in one place (or, where the check judges a list, in every entry
# of the list at once, each entry named in the check's words), packed again and fed to the check, which
# runs only the part that holds the assertion the row is meant for. A few rows spoil what the check
# reads beside the package instead: its arguments, the build tree (a stand-in with a CPack
# configuration of its own), the source tree (a stand-in whose entries are links to the tree's own,
# but one), the validators (stand-ins on PATH). Packed again unspoilt, or spoilt only up to the bounds
# the check allows, the package passes.
#   bash tests/selftest/package.sh PATH_TO_TERVASK DIR_WITH_TEST_TOOLS
set -euo pipefail
# shellcheck source=../lib/expect.sh
source "$(dirname "$0")/../lib/expect.sh"
# The checks of the checks are the developers' concern: outside a git checkout of the project, as in a
# distribution's build of the source release, they skip, as the lint checks do.
need_checkout "$(dirname "$0")/../.."
[ $# -eq 2 ] || fail "usage: $0 PATH_TO_TERVASK DIR_WITH_TEST_TOOLS"
check=$(readlink -f "$(dirname "$0")/../e2e/package.sh")
game_path=$(readlink -f "$1")
tools=$(readlink -f "$2")
repo=$(pwd -P)
build=$(dirname "$(readlink -f "$1")")
id=io.github.tervask.Tervask
version=$(sed -n 's/^project(Tervask VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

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
good=$(find "$work/cpack" -maxdepth 1 -name 'tervask_*.deb')
[ -f "$good" ] || fail "cpack made no tervask package"
unpacked=$work/good
dpkg-deb -R "$good" "$unpacked"

# What a row changes: the unpacked package $pkg, or what the check is given beside it ($game, $deb,
# $dir the folder it runs from, $path its PATH, $args the arguments when not the usual ones); each in
# the row's own $work.
ctl() { sed -i "$1" "$pkg/DEBIAN/control"; }
edit() { sed -i "$2" "$pkg/$1"; }
mode() { chmod "$1" "$pkg/$2"; }
drop() { rm "$pkg/$1"; }
add() { mkdir -p "$(dirname "$pkg/$1")" && echo "$2" >"$pkg/$1"; }
unzipped() { # unzipped FILE SED: the gzipped FILE edited, and compressed again as the build does
    zcat "$pkg/$1" | sed "$2" | gzip -9n >"$work/edited.gz"
    mv "$work/edited.gz" "$pkg/$1"
}
# tall FILE HEIGHT: a PNG of another height, in its header only (what `file` reads).
tall() { printf '%08x' "$2" | xxd -r -p | dd of="$1" bs=1 seek=20 conv=notrunc status=none; }
desktop=usr/share/applications/$id.desktop
metainfo=usr/share/metainfo/$id.metainfo.xml
copyright=usr/share/doc/tervask/copyright
hicolor=usr/share/icons/hicolor

# A stand-in build tree: the layout of the real one, a game the check never runs, and a CPack
# configuration of the row's own (CONFIG: its lines, after the real one's) packing one small file.
standin_build() {
    mkdir -p "$work/build/files/usr/share/doc/tervask"
    cp "$build/install_layout.txt" "$work/build/"
    printf '#!/bin/sh\n' >"$work/build/tervask"
    chmod +x "$work/build/tervask"
    echo packed >"$work/build/files/usr/share/doc/tervask/note"
    printf 'include(%s)\nset(CPACK_INSTALL_CMAKE_PROJECTS "")\nset(CPACK_DEB_COMPONENT_INSTALL OFF)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)\nset(CPACK_INSTALLED_DIRECTORIES "%s;/")\n%s\n' \
        "$build/CPackConfig.cmake" "$work/build/files" "$1" >"$work/build/CPackConfig.cmake"
    game=$work/build/tervask
}
# A stand-in source tree: each entry a link to the tree's own, but the folders on the way to each
# PATH are folders of links, and PATH itself is left for the row to write.
standin_tree() {
    local tree=$work/tree target sofar step steps
    rm -rf "$tree"
    mkdir "$tree"
    links "$repo" "$tree"
    for target in "$@"; do
        sofar=
        IFS=/ read -r -a steps <<<"$target"
        for step in "${steps[@]}"; do
            sofar=${sofar:+$sofar/}$step
            [ -L "$tree/$sofar" ] || continue
            rm "$tree/$sofar"
            [ "$sofar" = "$target" ] || { mkdir "$tree/$sofar" && links "$repo/$sofar" "$tree/$sofar"; }
        done
    done
    dir=$tree
}
links() {
    local entry
    for entry in "$1"/* "$1"/.[!.]*; do
        if [ -e "$entry" ]; then ln -s "$entry" "$2/"; fi
    done
}
# Stand-in validators on PATH: NAME runs BODY (the real tool is "$REAL").
validator() {
    mkdir -p "$work/bin"
    printf '#!/bin/sh\nREAL=%s\n%s\n' "$(command -v "$1")" "$2" >"$work/bin/$1"
    chmod +x "$work/bin/$1"
    path=$work/bin:$PATH
}

# The spoils, one a row.
spoil_none() { :; }
spoil_usage() { args=("$game"); }
spoil_unexecutable() {
    printf '#!/bin/sh\n' >"$work/game"
    chmod 644 "$work/game"
    game=$work/game
}
spoil_elsewhere() { dir=$work; }
spoil_absent() { deb=$work/absent.deb; }
spoil_cpack_fails() {
    standin_build 'message(FATAL_ERROR "a configuration that cannot pack")'
    deb=
}
spoil_other_version() {
    standin_build "set(CPACK_PACKAGE_VERSION ${version}1)"
    deb=
}
spoil_source_config() {
    standin_build ""
    touch "$work/build/CPackSourceConfig.cmake"
}
spoil_wide_description() { ctl "s/^ strikes\. .*/ $(printf 'x%.0s' $(seq 80))/"; }
spoil_home() {
    standin_tree packaging/CMakeLists.txt
    sed 's#^set(TERVASK_HOMEPAGE https://github.com/tervask/Tervask)#set(TERVASK_HOMEPAGE https://github.com/tervask/tervask)#' \
        packaging/CMakeLists.txt >"$dir/packaging/CMakeLists.txt"
}
# Every file the package must hold with its mode: gone (the launcher under a longer name), or one bit too
# open or too closed.
spoil_files_bent() {
    mv "$pkg/usr/games/tervask" "$pkg/usr/games/tervask.sh"
    mode 754 usr/lib/games/tervask/tervask
    mode 664 "$desktop"
    mode 646 "$metainfo"
    drop "$hicolor/16x16/apps/$id.png"
    mode 664 "$hicolor/24x24/apps/$id.png"
    mode 654 "$hicolor/32x32/apps/$id.png"
    mode 744 "$hicolor/48x48/apps/$id.png"
    mode 645 "$hicolor/64x64/apps/$id.png"
    drop "$hicolor/128x128/apps/$id.png"
    mode 640 "$hicolor/256x256/apps/$id.png"
    mode 664 "$hicolor/scalable/apps/$id.svg"
    mode 604 "$copyright"
    mode 646 usr/share/doc/tervask/changelog.gz
    drop usr/share/man/man6/tervask.6.gz
    drop usr/share/games/tervask/images/Robot/robot_jump.png
    mode 664 usr/share/games/tervask/images/nuage.png
}
spoil_no_pictures() {
    standin_tree images
    mkdir "$dir/images"
}
spoil_object() { cp "$(find "$build" -name main.cpp.o -print -quit)" "$pkg/usr/lib/games/tervask/tervask"; }
spoil_section() {
    echo "GCC: (Debian) a compiler's note" >"$work/note"
    objcopy --add-section "$1=$work/note" "$pkg/usr/lib/games/tervask/tervask"
}
spoil_window_icon_copy() {
    rm "$pkg/usr/share/games/tervask/images/tervask-icon-48.png"
    cp images/tervask-icon-48.png "$pkg/usr/share/games/tervask/images/"
}
spoil_window_icon_hard() {
    ln -f "$pkg/$hicolor/48x48/apps/$id.png" "$pkg/usr/share/games/tervask/images/tervask-icon-48.png"
}
spoil_window_icon_link() {
    ln -sf "../../../icons/hicolor/64x64/apps/$id.png" "$pkg/usr/share/games/tervask/images/tervask-icon-48.png"
}
# Every line the desktop entry must have, one character short.
spoil_desktop_lines() {
    local line
    for line in "Type=Application" "Name=Tervask" "Exec=/usr/games/tervask" "Icon=$id" "Terminal=false" \
        "Categories=Game;ActionGame;" "StartupWMClass=tervask"; do
        awk -v line="$line" '$0 == line { $0 = substr($0, 1, length($0) - 1) } { print }' "$pkg/$desktop" >"$work/edited"
        cat "$work/edited" >"$pkg/$desktop"
    done
}
spoil_action() { # an action starting a program the package ships, but not executable
    add usr/games/tervask-editor '#!/bin/sh'
    edit "$desktop" 's/^Keywords=.*/&\nActions=editor;/'
    printf '\n[Desktop Action editor]\nName=Level editor\nExec=/usr/games/tervask-editor\n' >>"$pkg/$desktop"
}
# Every licence text ten lines long, one line short of what the check takes for a full text.
spoil_licence_texts() {
    awk '/^License: / && prev == "" { on = 1; n = 0; print; prev = $0; next }
        on && /^ / { if (++n > 10) next } on && !/^ / { on = 0 } { print; prev = $0 }' "$pkg/$copyright" >"$work/edited"
    cat "$work/edited" >"$pkg/$copyright"
}
spoil_tree_header() {
    standin_tree
    printf '# SPDX-License-Identifier: Zlib\n' >"$dir/kept.sh"
    printf '# SPDX-License-Identifier: MIT\n' >"$dir/borrowed.sh"
}
spoil_gzip_name() { # compressed keeping the name (of a file dated 0, so that only the flag tells)
    zcat "$pkg/$1" >"$work/$(basename "$1" .gz)"
    touch -d @0 "$work/$(basename "$1" .gz)"
    # gzip warns that it cannot store the time 0 (status 2), and stores none.
    gzip -9N -c "$work/$(basename "$1" .gz)" >"$pkg/$1" 2>/dev/null || [ $? -eq 2 ]
}
spoil_gzip_time() { # compressed from its standard input: no name, but the file's time
    zcat "$pkg/$1" >"$work/edited"
    gzip -9 <"$work/edited" >"$pkg/$1"
}
# Every text the manual page must show, one character short or one word off.
spoil_manual_texts() {
    unzipped usr/share/man/man6/tervask.6.gz 's/^\.TH TERVASK 6 \(.*\) "Tervask [0-9.]*"/.TH TERVAS 6 \1 "Tervask"/
        s/^\.SH NAME$/.SH NAM/; s/^\.SH SYNOPSIS$/.SH SYNOPSI/; s/^\.SH DESCRIPTION$/.SH DESCRIPTIO/
        s/^\.SH OPTIONS$/.SH OPTION/; s/^\.SH "EXIT STATUS"$/.SH "EXIT STATU"/; s/^\.SH EXIT STATUS$/.SH EXIT STATU/
        s/^\.SH ENVIRONMENT$/.SH ENVIRONMEN/; s/^\.SH FILES$/.SH FILE/; s/takes no options/takes no option/
        s/SDL_VIDEODRIVER/SDL_VIDEODRIVE/g; s/^and$/plus/; s/^\.I \/usr\/games\/tervask$/.I \/usr\/games\/tervas/
        s/\/usr\/lib\/games\/tervask\/tervask/\/usr\/lib\/games\/tervask\/tervas/g
        s/\/usr\/share\/games\/tervask\/images\//\/usr\/share\/games\/tervask\/images/g
        s/\/usr\/share\/doc\/tervask\/copyright/\/usr\/share\/doc\/tervask\/copyrigh/g
        s/Keypad Enter/Keypad Ente/g; s/Escape/Escap/g'
}
# Every text the metainfo must hold; spoilt, each with its last character changed.
home=https://github.com/tervask/Tervask
metainfo_texts=("<id>$id</id>" "<launchable type=\"desktop-id\">$id.desktop</launchable>"
    "<release version=\"$version\"" "<control>keyboard</control>" "<content_rating type=\"oars-1.1\">"
    "<summary>" "<description>" "<project_license>Zlib AND CC-BY-4.0 AND Bitstream-Vera</project_license>"
    "<url type=\"homepage\">$home</url>" "<url type=\"bugtracker\">$home/issues</url>"
    "<url type=\"vcs-browser\">$home</url>" '<developer id="io.github.tervask">'
    "<name>The Tervask developers</name>" "<screenshot type=\"default\">"
    "<image type=\"source\" width=\"1280\" height=\"720\">$home/raw/v$version/docs/screenshot.png</image>")
spoil_metainfo_texts() {
    local content text
    content=$(cat "$pkg/$metainfo")
    for text in "${metainfo_texts[@]}"; do
        content=${content//"$text"/"${text%?}~"}
    done
    echo "$content" >"$pkg/$metainfo"
}
spoil_release_description() { edit "$metainfo" "/<release version=\"$version\"/,/<\/release>/{/<description>/,/<\/description>/d}"; }
spoil_release_date() { # a day before the changelog's
    local date
    date=$(sed -n "s/.*<release version=\"$version\" date=\"\([0-9-]*\)\".*/\1/p" "$pkg/$metainfo")
    edit "$metainfo" "s/ date=\"$date\"/ date=\"$(date -u -d "$date - 1 day" +%F)\"/"
}
# light OFFSET: the light brand colour, its last digit moved by OFFSET (0 leaves it).
light() {
    local colour
    colour=$(sed -n 's/.*scheme_preference="light">\(#[0-9a-f]*\)<.*/\1/p' "$unpacked/$metainfo")
    printf '%s%x\n' "${colour%?}" $(((0x${colour: -1} + $1) % 16))
}
spoil_light() { edit "$metainfo" "s/scheme_preference=\"light\">$(light 0)</scheme_preference=\"light\">$(light 1)</"; }
spoil_readme() {
    standin_tree README.md
    sed 's#^!\[.*\](docs/screenshot.png)$#The screenshot: docs/screenshot.png.#' README.md >"$dir/README.md"
}
spoil_screenshot() {
    standin_tree docs/screenshot.png
    cp docs/screenshot.png "$dir/docs/screenshot.png"
    tall "$dir/docs/screenshot.png" 719
}
# A caption of LENGTH characters.
spoil_caption() {
    local caption
    caption=A$(printf 'a%.0s' $(seq 2 "$1"))
    edit "$metainfo" "s#<caption>[^<]*</caption>#<caption>$caption</caption>#"
}
spoil_validators_pass() {
    # shellcheck disable=SC2016 # the stand-in's own "$2"
    validator appstream-util 'echo "$2: OK"'
    validator appstreamcli 'exit 0'
}
# At the bounds the check allows: a description line of 79 columns, a caption of 50 characters, a
# licence text of 11 lines.
spoil_bounds() {
    ctl "s/^ strikes\. .*/ $(printf 'x%.0s' $(seq 79))/"
    spoil_caption 50
    awk '/^License: / && prev == "" { on = 1; n = 0; print; prev = $0; next }
        on && /^ / { if (++n > 11) next } on && !/^ / { on = 0 } { print; prev = $0 }' "$pkg/$copyright" >"$work/edited"
    cat "$work/edited" >"$pkg/$copyright"
}

# judge SPOIL PARTS [MESSAGE...]: the package spoilt by SPOIL (a command line: a spoil_ function, or
# the editing functions above) and
# the check run on its PARTS (empty: every part); with MESSAGEs, it must fail with each of them, without,
# pass.
judge() {
    local spoil=$1 parts=$2 message
    shift 2
    pkg=$work/pkg
    cp -a "$unpacked" "$pkg"
    game=$game_path deb=$work/row.deb dir=$repo path=$PATH args=()
    if declare -F "spoil_${spoil%% *}" >/dev/null; then eval "spoil_$spoil"; else eval "$spoil"; fi
    if [ "$deb" = "$work/row.deb" ]; then dpkg-deb --root-owner-group -Znone -b "$pkg" "$deb" >/dev/null; fi
    # shellcheck disable=SC2206 # the parts are words
    [ ${#args[@]} -gt 0 ] || args=("$game" "$tools" "$deb" $parts)
    if [ $# -eq 0 ]; then
        expect_success "$spoil" run
        return
    fi
    expect_failure "$spoil" "$1" run
    for message in "${@:2}"; do
        grep -Fq -- "$message" "$work/run.out" ||
            { cat "$work/run.out" >&2; fail "$spoil: the check failed without \"$message\""; }
    done
}
run() {
    local status=0
    (cd "$dir" && PATH=$path bash "$check" "${args[@]}") >"$work/run.out" 2>&1 || status=$?
    cat "$work/run.out"
    return "$status"
}
judge none "" # the package packed again, every part
judge bounds "control copyright metainfo"
# Which spoil, the parts of the check it is fed to, and what the check must say: each row the fault
# just past the bound of one assertion (or of each entry of one list).
cases=(
    # What the check is given.
    "usage||usage:"
    "unexecutable|control|no game executable at"
    "elsewhere|control|no project version in CMakeLists.txt"
    "none|contro|unknown part \"contro\""
    "absent|control|no package at /"
    "cpack_fails|control|cpack -G DEB failed|a configuration that cannot pack"
    "other_version|control|no package named tervask_${version}_"
    "source_config|control|the build has a CPack source package"
    # The control fields.
    "ctl 's/^Package: tervask$/Package: tervasks/; s/^Version: .*/Version: ${version}1/; s/^Architecture: .*/Architecture: all/; s/^Section: games$/Section: game/'|control|missing: Package: tervask (it is \"tervasks\")|missing: Version: $version (it is \"${version}1\")|missing: Architecture: $(dpkg --print-architecture) (it is \"all\")|missing: Section: games (it is \"game\")"
    "ctl 's/libsdl2-2\.0-0 /libsdl2-2.0-0x /g; s/libsdl2-image-2\.0-0/xlibsdl2-image-2.0-0/; s/libgl1-mesa-dri$/libgl1-mesa-dri2/; s/ libdecor-0-plugin-1-cairo,/ xlibdecor-0-plugin-1-cairo,/'|control|missing: Depends: libsdl2-2.0-0|missing: Depends: libsdl2-image-2.0-0|missing: Recommends: libgl1-mesa-dri|missing: Recommends: libdecor-0-plugin-1-cairo"
    "ctl 's/(>= 2\.0\.22)/(>= 2.0.21)/'|control|Depends does not ask for SDL 2.0.22"
    "wide_description|control|description lines longer than 79 columns"
    "home|control|the project's home in packaging/CMakeLists.txt is \"https://github.com/tervask/tervask\""
    "ctl 's#^Homepage: .*#&/#'|control|the package's Homepage is \"https://github.com/tervask/Tervask/\""
    # The files and their modes.
    "files_bent|contents|missing: -rwxr-xr-x usr/games/tervask|missing: -rwxr-xr-x usr/lib/games/tervask/tervask|missing: -rw-r--r-- $desktop|missing: -rw-r--r-- $metainfo|missing: -rw-r--r-- $hicolor/16x16/apps/$id.png|missing: -rw-r--r-- $hicolor/24x24/apps/$id.png|missing: -rw-r--r-- $hicolor/32x32/apps/$id.png|missing: -rw-r--r-- $hicolor/48x48/apps/$id.png|missing: -rw-r--r-- $hicolor/64x64/apps/$id.png|missing: -rw-r--r-- $hicolor/128x128/apps/$id.png|missing: -rw-r--r-- $hicolor/256x256/apps/$id.png|missing: -rw-r--r-- $hicolor/scalable/apps/$id.svg|missing: -rw-r--r-- $copyright|missing: -rw-r--r-- usr/share/doc/tervask/changelog.gz|missing: -rw-r--r-- usr/share/man/man6/tervask.6.gz|missing: -rw-r--r-- usr/share/games/tervask/images/Robot/robot_jump.png|missing: -rw-r--r-- usr/share/games/tervask/images/nuage.png"
    "no_pictures|contents|no pictures under images/"
    "add usrlocal/tervask 'a stray'|contents|files outside usr/: ./usrlocal/tervask"
    "add usr/share/licenses/tervask/Zlib.txt 'a licence'|contents|licence texts packaged beside the copyright file"
    "add usr/share/games/tervask/images/sky.svg '<svg/>'|contents|picture sources packaged: ./usr/share/games/tervask/images/sky.svg"
    "object|files|usr/lib/games/tervask/tervask is not an executable program"
    "section .comment|files|keeps a .comment or .note section"
    "section .note|files|keeps a .comment or .note section"
    "tall \$pkg/$hicolor/64x64/apps/$id.png 63|files|the hicolor 64x64 icon is not a 64 x 64 PNG"
    "add $hicolor/48x48/apps/$id.png.x '' && cat images/tervask-icon-48.png \$pkg/$hicolor/48x48/apps/$id.png.x >\$pkg/$hicolor/48x48/apps/$id.png|files|the hicolor 48x48 icon is not the game's window icon"
    "window_icon_copy|files|the window icon is not a link to the hicolor 48x48 icon"
    "window_icon_link|files|the window icon is not a link to the hicolor 48x48 icon"
    "window_icon_hard|files|the window icon is not a link to the hicolor 48x48 icon"
    "add $hicolor/scalable/apps/$id.svg '<?xml version=\"1.0\"?><picture/>'|files|the scalable icon is not an SVG picture"
    # The desktop entry.
    "desktop_lines|desktop|missing: Type=Application|missing: Name=Tervask|missing: Exec=/usr/games/tervask|missing: Icon=$id|missing: Terminal=false|missing: Categories=Game;ActionGame;|missing: StartupWMClass=tervask"
    "edit $desktop 's/^Comment=.*/Comment=/'|desktop|the desktop entry has no comment"
    "edit $desktop 's/^Keywords=.*/&\nFoo=bar/'|desktop|desktop-file-validate rejects the desktop entry|error: file contains key \"Foo\""
    "edit $desktop 's/^Comment=.*/Comment=Tervask/'|desktop|desktop-file-validate rejects the desktop entry|warning: value \"Tervask\" for key \"Comment\""
    "action|desktop|the package has no usr/games/tervask-editor with mode -rwxr-xr-x"
    # The copyright file.
    "edit $copyright '1s/https:/http:/'|copyright|the copyright file is not in the machine-readable format"
    "edit $copyright '/^Files: \*$/,/^License:/s/^License: Zlib$/License: zlib/'|copyright|the code is not under Zlib"
    "edit $copyright '/^Files: images\/\* /,/^License:/s/^License: .*/License: CC-BY-3.0/'|copyright|the pictures are not under CC-BY-4.0"
    "edit $copyright '/^Files: packaging\/\*.metainfo/,/^License:/s/^License: .*/License: CC0-1.1/'|copyright|the metainfo is not under CC0-1.0"
    "edit $copyright 's/^License: CC-BY-4.0 and Bitstream-Vera$/License: CC-BY-4.0 or Bitstream-Vera/'|copyright|the logo does not name the font's licence"
    "edit $copyright 's/^Copyright: 2026 The Tervask developers$/Copyright: 2025 The Tervask developers/'|copyright|the copyright holder is not named"
    "licence_texts|copyright|missing: Zlib|missing: CC-BY-4.0|missing: CC0-1.0|missing: Bitstream-Vera"
    "edit $copyright 's/DejaVu Sans Bold/DejaVu Sans Book/'|copyright|the copyright file does not say the logo's font"
    "edit $copyright '/^ 2003 Bitstream, Inc\.\$/s/2003/2004/'|copyright|the logo's paragraph in the copyright file does not keep the font's notice, 2003 Bitstream, Inc."
    "edit $copyright 's#^Files: \*\.md #&docs/*.md #'|copyright|names docs/*.md, which *.md covers"
    "edit $copyright '\$s/^ / \t/'|copyright|the copyright file holds tabs"
    "edit $copyright '0,/^ \.$/s/^ \.$/ /'|copyright|the copyright file has lines of blanks only"
    "edit $copyright 's/^Comment: JSON has no comments/Comment: JSON has no comment/'|copyright|paragraphs of .reuse/dep5 missing from the copyright file: Files: CMakePresets.json"
    "tree_header|copyright|files state licences other than Zlib in their headers: MIT"
    # The changelog.
    "gzip_name usr/share/doc/tervask/changelog.gz|changelog|changelog.gz keeps a file name or a time"
    "gzip_time usr/share/doc/tervask/changelog.gz|changelog|changelog.gz keeps a file name or a time"
    "unzipped usr/share/doc/tervask/changelog.gz '1s/(${version})/(${version}1)/'|changelog|the changelog's latest version is not $version"
    "unzipped usr/share/doc/tervask/changelog.gz '1s/^tervask /tervasq /'|changelog|the changelog is not tervask's"
    # The manual page.
    "gzip_name usr/share/man/man6/tervask.6.gz|manual|tervask.6.gz keeps a file name or a time"
    "gzip_time usr/share/man/man6/tervask.6.gz|manual|tervask.6.gz keeps a file name or a time"
    "unzipped usr/share/man/man6/tervask.6.gz '1s/.*/.\\\\\" t/'|manual|the manual page does not start with"
    "unzipped usr/share/man/man6/tervask.6.gz '\$a .ab the formatter stops'|manual|the manual page does not format|the formatter stops"
    "unzipped usr/share/man/man6/tervask.6.gz '\$a .unknown'|manual|the manual page formats with warnings|macro 'unknown' not defined"
    "manual_texts|manual|missing: \"TERVASK(6)\"|missing: \"NAME\"|missing: \"SYNOPSIS\"|missing: \"DESCRIPTION\"|missing: \"OPTIONS\"|missing: \"EXIT STATUS\"|missing: \"ENVIRONMENT\"|missing: \"FILES\"|missing: \"takes no options\"|missing: \"SDL_VIDEODRIVER\"|missing: \"x11, wayland and kmsdrm\"|missing: \"/usr/games/tervask\"|missing: \"/usr/lib/games/tervask/tervask\"|missing: \"/usr/share/games/tervask/images/\"|missing: \"/usr/share/doc/tervask/copyright\"|missing: \"Keypad Enter\"|missing: \"Escape\"|missing: \"Tervask $version\""
    "unzipped usr/share/man/man6/tervask.6.gz 's/^No display could be used/No display can be used/'|manual|the manual page does not give exit status 1"
    "unzipped usr/share/man/man6/tervask.6.gz 's/standard output/standard outlet/g'|manual|the manual page does not send the reader to the game's standard output"
    "unzipped usr/share/man/man6/tervask.6.gz '\$a Some go to standard error.'|manual|the manual page does not send the reader to the game's standard output"
    # The metainfo.
    "metainfo_texts|metainfo$(printf '|missing: %s' "${metainfo_texts[@]}")"
    "release_date|metainfo|the metainfo's release is not dated"
    "release_description|metainfo|the metainfo's release $version has no description"
    "edit $metainfo 's/\(<li>Licensed for passing on: .*\) for the pictures/\1 for the images/'|metainfo|the metainfo's release notes have no item \"Licensed for passing on"
    "readme|metainfo|the README shows no docs/screenshot.png"
    "screenshot|metainfo|docs/screenshot.png is not 1280 x 720"
    "edit $metainfo 's#</launchable>#&<icon type=\"stock\">tervask</icon>#'|metainfo|the metainfo names an icon by other than a URL"
    "edit $metainfo 's#</launchable>#&<icon type=\"cached\">tervask.png</icon>#'|metainfo|the metainfo names an icon by other than a URL"
    "edit $metainfo 's#</launchable>#&<icon type=\"local\">/usr/share/icons/tervask.png</icon>#'|metainfo|the metainfo names an icon by other than a URL"
    "edit $metainfo '/<keyword>versus<\/keyword>/d'|metainfo|the metainfo's keywords \"fight fighting robot two-player\" are not"
    "light|metainfo|the light brand colour \"$(light 1)\" is not one of assets/sky.svg's"
    "edit $metainfo '/scheme_preference=\"dark\"/d'|metainfo|the dark brand colour \"\" is not one of assets/tervask.svg's"
    "edit $metainfo 's#<binary>tervask</binary>#<binary>tervask-game</binary>#'||the metainfo's binary \"tervask-game\" is not the launcher the menu starts"
    "edit $metainfo 's#<name>Tervask</name>##'|metainfo|the AppStream validators reject the metainfo"
    "edit $metainfo 's#<metadata_license>CC0-1.0#<metadata_license>CC0-1.1#'|metainfo|the AppStream validators reject the metainfo|metadata-license-invalid"
    "validator appstreamcli '\"\$REAL\" \"\$@\"; exit 0' && edit $metainfo 's#<category>ActionGame<#<category>Actiongame<#'|metainfo|the AppStream validators reject the metainfo|W: $id:~: category-invalid"
    "caption 51|metainfo|the AppStream validators reject the metainfo|<caption> is too long"
    "validator appstream-util '[ \"\$1\" != validate ] && exec \"\$REAL\" \"\$@\"; exit 0'|metainfo|the AppStream validators reject the metainfo"
    "validators_pass|metainfo|the validators accept a metainfo edited with"
)
# The rows are independent: TERVASK_JOBS of them (default 2) run at once, each in a folder of its own,
# and their verdicts are read in the table's order.
rows=$work/rows
mkdir "$rows"
for row in "${!cases[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "${TERVASK_JOBS:-2}" ]; do wait -n || true; done
    (
        IFS='|' read -r -a fields <<<"${cases[$row]}"
        work=$rows/$row
        mkdir "$work"
        status=0
        (judge "${fields[@]:0:2}" "${fields[@]:2}") >"$work.out" 2>&1 || status=$?
        echo "$status" >"$work.status"
    ) &
done
wait
for row in "${!cases[@]}"; do
    cat "$rows/$row.out"
    [ "$(cat "$rows/$row.status")" -eq 0 ] || exit 1
done
echo "PASS"
