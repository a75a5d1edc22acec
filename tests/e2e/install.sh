#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# A staged `cmake --install` under a temporary prefix, in the layout the build tree is configured for
# (its install_layout.txt: Debian's, Fedora's, a Flatpak's), puts exactly the layout's files in place,
# each with its mode (the launcher and the game 755, the rest 644, the window icon a link), and plays
# from anywhere: its launcher, started from a folder without the game's pictures (as a menu or a
# terminal in the home directory starts it), runs the game from the installed pictures' folder, so the
# start-up report has no picture failure; the window carries the game's 48 x 48 icon; Escape ends it
# with status 0. The menu entry starts this install's own launcher by its absolute path, and names the
# class the window really has; the manual page names this install's files; the licence texts are under
# share/licenses/tervask/ (unless the tree is configured without them, when the manual page sends the
# reader to the package's copyright file) and nothing Debian's own (the copyright file, the changelog)
# is installed. The launcher hands over to the game: the process the menu starts is the game itself,
# whose window it is, and SIGTERM to it (a desktop's way of ending an application) ends the game with
# status 0. The install writes nothing into the build tree but the manifest cmake keeps there and the
# record of its DESTDIR. Then the same game, installed in a Flatpak's layout (configured with the options
# the Flatpak manifest gives the game's module: everything under /app,
# the launcher in bin/) and staged with DESTDIR as flatpak-builder and Fedora's %cmake_install do,
# plays from that layout's menu entry. The uninstall target then removes everything the install put in
# place, and, in a second install, leaves a file or a folder of someone else's in the game's folders
# where it is, with the folders around it; beside a live install, it removes a staged copy (DESTDIR)
# and leaves the live files byte for byte, and refuses to run under any other DESTDIR than the last
# install's, or for a manifest that install did not write. Nothing is installed on the system and the
# build tree is left as it was.
#   bash install.sh PATH_TO_TERVASK DIR_WITH_TEST_TOOLS [PREFIX | --part=PART[,PART...]]
# Given a PREFIX, it checks the install already there instead (and neither installs, nor uninstalls,
# nor tries the other layout). Given PARTs (app, uninstall, theirs, staged, manifest), it installs and
# checks the install's files as always, then only those parts, without playing: the Flatpak's layout,
# the uninstall, the uninstall beside someone else's files, beside a staged copy, for another manifest.
# tests/selftest/install.sh feeds it faulty installs and uninstalls so.
set -euo pipefail
# shellcheck source=../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"

[ $# -eq 2 ] || [ $# -eq 3 ] || fail "usage: $0 PATH_TO_TERVASK DIR_WITH_TEST_TOOLS [PREFIX | --part=PART[,PART...]]"
[ -x "$1" ] || fail "no game executable at $1"
given='' parts=''
case ${3:-} in
    '') ;;
    --part=?*)
        parts=${3#--part=}
        for part in ${parts//,/ }; do
            case $part in
                app | uninstall | theirs | staged | manifest) ;;
                *) fail "unknown part $part" ;;
            esac
        done
        ;;
    --*) fail "unknown option $3" ;;
    *)
        [ -d "$3" ] || fail "no install at $3"
        given=$(readlink -f "$3")
        ;;
esac
# wants PART: whether this run goes on to PART (play, or a part of --part).
wants() {
    if [ -z "$parts" ]; then
        [ "$1" = play ] || [ -z "$given" ]
    else
        [[ ",$parts," == *",$1,"* ]]
    fi
}

build=$(dirname "$(readlink -f "$1")")
# shellcheck source=../lib/manifest.sh
source "$(dirname "$0")/../lib/manifest.sh"
# Given an install, the build tree is only read.
[ -n "$given" ] || keep_manifest "$build"
# shellcheck source=../lib/layout.sh
source "$(dirname "$0")/../lib/layout.sh"
read_layout "$build"
on_exit() {
    [ -n "$given" ] || restore_manifest
}
id=io.github.tervask.Tervask

# install_tree WHAT: cmake --install of the build tree into $prefix (under DESTDIR, if set).
install_tree() {
    cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
        { cat "$work/install.log" >&2; fail "$1: cmake --install into ${DESTDIR:-}$prefix failed"; }
}
# uninstall WHAT: the uninstall target, which must succeed.
uninstall() {
    cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 ||
        { cat "$work/uninstall.log" >&2; fail "$1: the uninstall target failed"; }
}

if [ -n "$given" ]; then
    prefix=$given
else
    prefix=$work/stage/usr
    touch "$work/before-install"
    install_tree "the install"
    written=$(find "$build" -path "$build/Testing" -prune -o ! -type d -newer "$work/before-install" -print |
        grep -vxF -e "$manifest" -e "$record" || true)
    [ -z "$written" ] || fail "cmake --install wrote into the build tree: $written"
fi
launcher=$prefix/$gamesdir/tervask
[ -x "$launcher" ] || fail "no executable launcher at $gamesdir/tervask"
# The licence texts where the layout has them; without them (Debian's builds), the package's
# copyright file has them.
if [ -n "$licencedir" ]; then
    for licence in Zlib CC-BY-4.0 CC0-1.0 Bitstream-Vera; do
        cmp -s "LICENSES/$licence.txt" "$prefix/$licencedir/$licence.txt" ||
            fail "the $licence licence text is not installed under $licencedir/"
        ! grep -q $'\t' "LICENSES/$licence.txt" || fail "the $licence licence text holds tabs"
    done
    licences=$licencedir/
else
    [ ! -e "$prefix/$datarootdir/licenses" ] || fail "licence texts installed, with TERVASK_INSTALL_LICENSES off"
    licences=$datarootdir/doc/tervask/copyright
fi
[ ! -e "$prefix/$datarootdir/doc/tervask" ] || fail "a plain install puts Debian's files under $datarootdir/doc/tervask/"
# installed_files PREFIX MANDIR LICENCES GAMESDIR EXECDIR DATADIR: the manual page's FILES section
# names the files of that install (the launcher, the game, the pictures' folder), which are there, and
# the page sends the reader to the licences at LICENCES (the folders relative to the prefix).
installed_files() {
    local page=${DESTDIR:-}$1/$2/man6/tervask.6.gz paths path
    paths=$(zcat "$page" | sed -n '/^\.SH FILES/,/^\.SH/s/^\.I //p')
    [ "$(wc -l <<<"$paths")" -eq 3 ] || fail "the manual page's FILES section does not name 3 files: $paths"
    [ "$paths" = "$(printf '%s\n' "$1/$4/tervask" "$1/$5/tervask" "$1/$6/images/")" ] ||
        fail "the manual page's FILES section names other files than the launcher, the game and the pictures: $paths"
    while read -r path; do
        [ -e "${DESTDIR:-}$path" ] || fail "the manual page names $path, which the install under $1 lacks"
    done <<<"$paths"
    zcat "$page" | grep -Fxq ".IR $1/$3 ." || fail "the manual page does not send the reader to $1/$3"
}
installed_files "$prefix" "$mandir" "$licences" "$gamesdir" "$execdir" "$datadir"
desktop=$prefix/$datarootdir/applications/$id.desktop
grep -Fxq "Exec=$launcher" "$desktop" ||
    fail "the menu entry does not start $launcher: $(grep '^Exec' "$desktop")"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$wm_class" ] || fail "the menu entry has no StartupWMClass"

# layout_files GAMESDIR EXECDIR DATADIR DATAROOTDIR MANDIR LICENCEDIR: every file an install in that
# layout puts in place, as `MODE PATH` (the mode as ls shows it, the path relative to the prefix). The
# pictures are those of the tree's images/, the window icon among them a link to the menu's.
layout_files() {
    local picture size licence
    echo "-rwxr-xr-x $1/tervask"
    echo "-rwxr-xr-x $2/tervask"
    while read -r picture; do
        if [ "$picture" = tervask-icon-48.png ]; then
            echo "lrwxrwxrwx $3/images/$picture"
        else
            echo "-rw-r--r-- $3/images/$picture"
        fi
    done < <(cd images && find . ! -type d -printf '%P\n')
    echo "-rw-r--r-- $4/applications/$id.desktop"
    echo "-rw-r--r-- $4/metainfo/$id.metainfo.xml"
    for size in 16 24 32 48 64 128 256; do
        echo "-rw-r--r-- $4/icons/hicolor/${size}x$size/apps/$id.png"
    done
    echo "-rw-r--r-- $4/icons/hicolor/scalable/apps/$id.svg"
    echo "-rw-r--r-- $5/man6/tervask.6.gz"
    if [ -n "$6" ]; then
        for licence in Zlib CC-BY-4.0 CC0-1.0 Bitstream-Vera; do echo "-rw-r--r-- $6/$licence.txt"; done
    fi
}
# installed_layout WHAT ROOT LAYOUT...: the files under ROOT are exactly those of the layout, with their
# modes: none missing, none more, none a bit more open or closed.
installed_layout() {
    local what=$1 root=$2
    shift 2
    if ! diff <(layout_files "$@" | LC_ALL=C sort) <(cd "$root" && find . ! -type d -printf '%M %P\n' | LC_ALL=C sort) \
        >"$work/layout.diff"; then
        cat "$work/layout.diff" >&2
        fail "$what: the installed files or their modes are not the layout's (<: the layout's, >: installed)"
    fi
}
installed_layout "the install" "$prefix" "$gamesdir" "$execdir" "$datadir" "$datarootdir" "$mandir" "$licencedir"

# The launcher execs the game: the process that timeout started for the session (the menu's command)
# is the installed executable itself and owns the window, and SIGTERM to it ends the game, status 0.
# A launcher that stays as the game's parent would get the signal, not the game.
end_by_term() {
    local name=$1 started owner exe
    started=$(ps -o pid= --ppid "$pid" | xargs)
    owner=$(xprop -id "$window" _NET_WM_PID | sed -n 's/^_NET_WM_PID(CARDINAL) = //p')
    if [ -z "$started" ] || [ "$owner" != "$started" ]; then
        failo "$name: the window belongs to process ${owner:-none}, not to ${started:-none}, the one the menu started"
    fi
    exe=$(readlink "/proc/$started/exe") || true
    [ "$exe" = "$(readlink -f "$prefix/$execdir/tervask")" ] ||
        failo "$name: the process the menu started runs ${exe:-nothing}, not the installed game"
    kill -TERM "$started"
    wait_exit 10
    [ "$status" -eq 0 ] || failo "$name: exit status $status after SIGTERM, not 0"
}

# Starts the game with the command given, in the folder given, and checks one whole session; the
# menu's session ends by SIGTERM, the others by Escape.
play_once() {
    local name=$1
    game_dir=$2
    shift 2
    mkdir -p "$game_dir"
    game_out=$work/$name.out
    game_err=$work/$name.err
    start_game env HOME="$game_dir" PATH="$prefix/$gamesdir:$PATH" timeout 60 "$@"
    wait_window 30
    # The icon is set with the window, but reaches the X server only once the game flushes its
    # requests, in its first frames at the latest.
    local icons=
    for _ in $(seq 50); do
        icons=$(xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -F 'Icon (' | tr -d '\t') && break
        sleep 0.1
    done
    grep -Fq 'Icon (48 x 48)' <<<"$icons" ||
        fail "$name: the window does not carry the 48 x 48 game icon, but ${icons:-none}"
    # Docks pair the window with its menu entry by the class.
    local class
    class=$(xprop -id "$window" WM_CLASS)
    [ "$class" = "WM_CLASS(STRING) = \"$wm_class\", \"$wm_class\"" ] ||
        fail "$name: the window's class is not the menu entry's StartupWMClass $wm_class: $class"

    if [ "$name" = menu ]; then
        end_by_term "$name"
    else
        focus_window
        end_with_escape 10
    fi
    [ "$(cat "$game_out")" = "$REPORT" ] || failo "$name: the standard output is not exactly the three report lines"

    # The next session must not find this one's window.
    for _ in $(seq 100); do
        xdotool search --name '^Tervask$' >/dev/null 2>&1 || return 0
        sleep 0.05
    done
    fail "$name: the window was still there 5 s after the game ended"
}

# How a user reaches the launcher: by the menu entry's command, by name through PATH (as a terminal
# does), by a relative path, and through a symbolic link elsewhere.
if wants play; then
    x_session
    mkdir -p "$work/bin"
    ln -s "$launcher" "$work/bin/tervask"
    read -ra menu_command <<<"$(sed -n 's/^Exec=//p' "$desktop")"
    play_once menu "$work/home" env PATH=/usr/bin:/bin "${menu_command[@]}"
    play_once path "$work/home" tervask
    play_once relative "$work/somewhere/else" "$(realpath -m --relative-to="$work/somewhere/else" "$launcher")"
    play_once symlink "$work/home" "$work/bin/tervask"
fi

[ -z "$given" ] || { echo "PASS: the install at $prefix"; exit 0; }

# Another layout: a Flatpak's. Only the install rules differ from the build under test, so a tree
# configured for that layout is handed the executable under test instead of building one anew.
# The tree takes the options the Flatpak manifest gives the game's module (FLATPAK_MANIFEST, the tree's
# own by default), and the prefix flatpak-builder adds, so that the layout judged is the manifest's.
if wants app; then
    flatpak_manifest=${FLATPAK_MANIFEST:-packaging/io.github.tervask.Tervask.yml}
    [ -f "$flatpak_manifest" ] || fail "no Flatpak manifest at $flatpak_manifest"
    mapfile -t app_options < <(awk '
        /^  - name: / { module = $3; inside = 0; next }
        module == "tervask" && /^    config-opts:/ { inside = 1; next }
        inside && /^      - / { print $2; next }
        { inside = 0 }' "$flatpak_manifest")
    [ "${#app_options[@]}" -gt 0 ] || fail "the Flatpak manifest $flatpak_manifest gives the tervask module no config-opts"
    app_build=$work/app-build
    cmake -S . -B "$app_build" "${app_options[@]}" -DCMAKE_INSTALL_PREFIX=/app >"$work/app-configure.log" 2>&1 ||
        { cat "$work/app-configure.log" >&2; fail "configuring the /app layout failed"; }
    cp -p "$1" "$app_build/tervask"
    DESTDIR=$work/flatpak cmake --install "$app_build" >"$work/app-install.log" 2>&1 ||
        { cat "$work/app-install.log" >&2; fail "cmake --install of the /app layout failed"; }
    app_desktop=$work/flatpak/app/share/applications/$id.desktop
    grep -Fxq "Exec=/app/bin/tervask" "$app_desktop" || fail "the /app menu entry does not start /app/bin/tervask"
    grep -Fxq "Icon=$id" "$app_desktop" || fail "the /app menu entry names another icon"
    [ -f "$work/flatpak/app/share/icons/hicolor/scalable/apps/$id.svg" ] ||
        fail "the /app layout has no icon named after the app ID"
    DESTDIR=$work/flatpak installed_files /app share/man share/licenses/tervask/ bin libexec/tervask share/tervask
    strays=$(cd "$work/flatpak" && find . ! -type d ! -path './app/*')
    [ -z "$strays" ] || fail "the /app layout installs outside /app: $strays"
    for debian in share/doc games; do
        [ ! -e "$work/flatpak/app/$debian" ] || fail "the /app layout has Debian's folder $debian"
    done
    installed_layout "the /app layout" "$work/flatpak/app" bin libexec/tervask share/tervask share share/man \
        share/licenses/tervask
    # The menu entry's command, inside the staged tree, which the sandbox would mount at /app.
    if wants play; then
        read -ra app_command <<<"$(sed -n 's/^Exec=//p' "$app_desktop")"
        app_command[0]=$work/flatpak${app_command[0]}
        play_once app "$work/home" env PATH=/usr/bin:/bin "${app_command[@]}"
    fi
fi

# Undone: nothing of the install is left but the shared folders it found or made.
if wants uninstall; then
    uninstall "the first uninstall"
    left=$(cd "$work/stage" && find . ! -type d)
    [ -z "$left" ] || fail "the uninstall target left files behind: $left"
    own=$(cd "$work/stage" && find . -path '*tervask*')
    [ -z "$own" ] || fail "the uninstall target left the game's folders behind: $own"
fi

# Installed again, with things of someone else's put into the game's folders (a file, an empty folder,
# a hidden file), and the menu's 48 px icon removed by hand: the uninstall removes every file it
# installed (the window icon's link too, left dangling) and the game's folders left empty, and leaves
# those things and the folders around them.
if wants theirs; then
    rm -rf "$work/stage"
    install_tree "the install beside someone else's files"
    theirs=("$datadir/notes" "$execdir/saves")
    [ -z "$licencedir" ] || theirs+=("$licencedir/.notes")
    echo "someone else's" >"$prefix/${theirs[0]}"
    mkdir "$prefix/${theirs[1]}"
    [ -z "$licencedir" ] || echo "someone else's" >"$prefix/${theirs[2]}"
    rm "$prefix/$datarootdir/icons/hicolor/48x48/apps/$id.png"
    uninstall "beside someone else's files"
    while read -r installed; do
        if [ -e "$installed" ] || [ -L "$installed" ]; then
            fail "beside someone else's files, the uninstall target left $installed behind"
        fi
    done <"$manifest"
    for thing in "${theirs[@]}"; do
        [ -e "$prefix/$thing" ] || fail "the uninstall target removed $thing, which it did not install"
    done
    [ ! -e "$prefix/$datadir/images" ] || fail "the uninstall target left the empty images folder"
fi

# A live install and a staged copy of it (DESTDIR, as a package build stages one) side by side, at the
# same paths under the stage: the uninstall runs only under the DESTDIR of the last install, the staged
# one (written with a slash at the end, or two), and removes the stage's files, leaving the live ones
# byte for byte; with no DESTDIR or another one it refuses, saying so, and removes nothing. A relative
# DESTDIR, which the uninstall cannot find again, is refused too.
if wants staged; then
    rm -rf "$work/stage"
    install_tree "the live install"
    cp -a "$work/stage" "$work/live.copy"
    staged=$work/staged
    DESTDIR=$staged/ install_tree "the staged install"
    diff -r --no-dereference "$work/stage" "$staged$work/stage" >/dev/null ||
        fail "the staged install under $staged is not the live install's copy"
    for other in "" "$work/elsewhere"; do
        if DESTDIR=$other cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1; then
            fail "the uninstall target ran with DESTDIR=\"$other\" after an install staged under $staged"
        fi
        grep -Fq "the last install was staged under DESTDIR=$staged" "$work/uninstall.log" ||
            { cat "$work/uninstall.log" >&2; fail "the refused uninstall with DESTDIR=\"$other\" does not say why"; }
        diff -r --no-dereference "$work/stage" "$staged$work/stage" >/dev/null ||
            fail "the refused uninstall with DESTDIR=\"$other\" removed files"
    done
    DESTDIR=$staged// uninstall "with DESTDIR=$staged//"
    left=$(find "$staged" ! -type d)
    [ -z "$left" ] || fail "the staged uninstall left files in the stage: $left"
    diff -r --no-dereference "$work/live.copy" "$work/stage" >&2 ||
        fail "the staged uninstall changed the live install"
    (cd "$work" && DESTDIR=relative install_tree "the install staged under a relative DESTDIR")
    if DESTDIR=relative cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1; then
        fail "the uninstall target ran with the relative DESTDIR=relative"
    fi
    grep -Fq "the last install was staged under the relative DESTDIR=relative" "$work/uninstall.log" ||
        { cat "$work/uninstall.log" >&2; fail "the refused uninstall with a relative DESTDIR does not say why"; }
fi

# After an install that was not staged, an uninstall with a DESTDIR is refused, saying so, and removes
# nothing. A manifest that is not the one the record was written with (put back by hand, or left by an
# install that failed halfway) is not taken for it.
if wants manifest; then
    rm -rf "$work/stage" "$work/live.copy"
    install_tree "the install before its manifest is changed"
    cp -a "$work/stage" "$work/live.copy"
    if DESTDIR=$work/elsewhere cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1; then
        fail "the uninstall target ran with DESTDIR=$work/elsewhere after an install not staged"
    fi
    grep -Fq "the last install was not staged" "$work/uninstall.log" ||
        { cat "$work/uninstall.log" >&2; fail "the uninstall refused a DESTDIR after an install not staged without saying why"; }
    diff -r --no-dereference "$work/live.copy" "$work/stage" >&2 ||
        fail "the uninstall refused a DESTDIR after an install not staged changed the live install"
    echo "$prefix/games/tervask" >>"$manifest"
    if cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1; then
        fail "the uninstall target ran with a manifest the last install did not write"
    fi
    grep -Fq "does not say where the install of $manifest was staged" "$work/uninstall.log" ||
        { cat "$work/uninstall.log" >&2; fail "the uninstall refused for another manifest does not say why"; }
    diff -r --no-dereference "$work/live.copy" "$work/stage" >&2 ||
        fail "the uninstall refused for another manifest changed the live install"
fi
echo "PASS"
