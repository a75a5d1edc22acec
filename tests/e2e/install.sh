#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# A staged `cmake --install` under a temporary prefix, in the layout the build tree is configured for
# (its install_layout.txt: Debian's, Fedora's, a Flatpak's), plays from anywhere: its launcher, started
# from a folder without the game's pictures (as a menu or a terminal in the home directory starts it),
# runs the game from the installed pictures' folder, so the start-up report has no picture failure; the
# window carries the game's 48 x 48 icon; Escape ends it with status 0. The menu entry starts this
# install's own launcher by its absolute path, and names the class the window really has; the manual
# page names this install's files; the licence texts are under share/licenses/tervask/ (unless the tree
# is configured without them, when the manual page sends the reader to the package's copyright file)
# and nothing Debian's own (the copyright file, the changelog) is installed. The launcher hands over to
# the game: the process the menu starts is the game itself, whose window it is, and SIGTERM to it (a
# desktop's way of ending an application) ends the game with status 0. The install writes nothing into
# the build tree but the manifest cmake keeps there and the record of its DESTDIR. Then the same game,
# installed in a Flatpak's layout (everything under /app, the launcher in bin/) and staged with DESTDIR
# as flatpak-builder and Fedora's %cmake_install do, plays from that layout's menu entry. The uninstall
# target then removes everything the install put in place, and, in a second install, leaves a file or a
# folder of someone else's in the game's folders where it is, with the folders around it; beside a live
# install, it removes a staged copy (DESTDIR) and leaves the live files byte for byte, and refuses to
# run under any other DESTDIR than the last install's, or for a manifest that install did not write.
# Nothing is installed on the system and the build tree is left as it was.
#   bash install.sh PATH_TO_TERVASK DIR_WITH_TEST_TOOLS [PREFIX]
# Given a PREFIX, it checks the install already there instead (and neither installs, nor uninstalls,
# nor tries the other layout): tests/selftest/install.sh feeds it faulty ones.
set -euo pipefail
# shellcheck source=../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"

[ $# -eq 2 ] || [ $# -eq 3 ] || fail "usage: $0 PATH_TO_TERVASK DIR_WITH_TEST_TOOLS [PREFIX]"
[ -x "$1" ] || fail "no game executable at $1"
[ $# -eq 2 ] || [ -d "$3" ] || fail "no install at $3"
x_session

build=$(dirname "$(readlink -f "$1")")
# shellcheck source=../lib/manifest.sh
source "$(dirname "$0")/../lib/manifest.sh"
keep_manifest "$build"
# shellcheck source=../lib/layout.sh
source "$(dirname "$0")/../lib/layout.sh"
read_layout "$build"
on_exit() {
    restore_manifest
}

given=${3:-}
if [ -n "$given" ]; then
    prefix=$(readlink -f "$given")
else
    prefix=$work/stage/usr
    touch "$work/before-install"
    cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
        { cat "$work/install.log" >&2; fail "cmake --install into $prefix failed"; }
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
# installed_files PREFIX MANDIR LICENCES: the manual page's FILES section names the files of that
# install, and sends the reader to the licences at LICENCES (relative to the prefix).
installed_files() {
    local page=${DESTDIR:-}$1/$2/man6/tervask.6.gz paths path
    paths=$(zcat "$page" | sed -n '/^\.SH FILES/,/^\.SH/s/^\.I //p')
    [ "$(wc -l <<<"$paths")" -eq 3 ] || fail "the manual page's FILES section does not name 3 files: $paths"
    while read -r path; do
        [ -e "${DESTDIR:-}$path" ] || fail "the manual page names $path, which the install under $1 lacks"
    done <<<"$paths"
    zcat "$page" | grep -Fxq ".IR $1/$3 ." || fail "the manual page does not send the reader to $1/$3"
}
installed_files "$prefix" "$mandir" "$licences"
mkdir -p "$work/bin"
ln -s "$launcher" "$work/bin/tervask"
desktop=$prefix/$datarootdir/applications/io.github.tervask.Tervask.desktop
grep -Fxq "Exec=$launcher" "$desktop" ||
    fail "the menu entry does not start $launcher: $(grep '^Exec' "$desktop")"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$wm_class" ] || fail "the menu entry has no StartupWMClass"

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
    local icon=
    for _ in $(seq 50); do
        icon=$(xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -F 'Icon (48 x 48)') && break
        sleep 0.1
    done
    [ -n "$icon" ] || fail "$name: the window does not carry the 48 x 48 game icon"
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
read -ra menu_command <<<"$(sed -n 's/^Exec=//p' "$desktop")"
play_once menu "$work/home" env PATH=/usr/bin:/bin "${menu_command[@]}"
play_once path "$work/home" tervask
play_once relative "$work/somewhere/else" "$(realpath -m --relative-to="$work/somewhere/else" "$launcher")"
play_once symlink "$work/home" "$work/bin/tervask"

[ -z "$given" ] || { echo "PASS: the install at $prefix"; exit 0; }

# Another layout: a Flatpak's. Only the install rules differ from the build under test, so a tree
# configured for that layout is handed the executable under test instead of building one anew.
app_build=$work/app-build
cmake -S . -B "$app_build" -DTERVASK_TESTS=OFF -DTERVASK_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/app \
    -DTERVASK_INSTALL_GAMESDIR=bin -DTERVASK_INSTALL_EXECDIR=libexec/tervask \
    -DTERVASK_INSTALL_DATADIR=share/tervask >"$work/app-configure.log" 2>&1 ||
    { cat "$work/app-configure.log" >&2; fail "configuring the /app layout failed"; }
cp -p "$1" "$app_build/tervask"
DESTDIR=$work/flatpak cmake --install "$app_build" >"$work/app-install.log" 2>&1 ||
    { cat "$work/app-install.log" >&2; fail "cmake --install of the /app layout failed"; }
app_desktop=$work/flatpak/app/share/applications/io.github.tervask.Tervask.desktop
grep -Fxq "Exec=/app/bin/tervask" "$app_desktop" || fail "the /app menu entry does not start /app/bin/tervask"
grep -Fxq "Icon=io.github.tervask.Tervask" "$app_desktop" || fail "the /app menu entry names another icon"
[ -f "$work/flatpak/app/share/icons/hicolor/scalable/apps/io.github.tervask.Tervask.svg" ] ||
    fail "the /app layout has no icon named after the app ID"
DESTDIR=$work/flatpak installed_files /app share/man share/licenses/tervask/
strays=$(cd "$work/flatpak" && find . ! -type d ! -path './app/*')
[ -z "$strays" ] || fail "the /app layout installs outside /app: $strays"
for debian in share/doc games; do
    [ ! -e "$work/flatpak/app/$debian" ] || fail "the /app layout has Debian's folder $debian"
done
# The menu entry's command, inside the staged tree, which the sandbox would mount at /app.
read -ra app_command <<<"$(sed -n 's/^Exec=//p' "$app_desktop")"
app_command[0]=$work/flatpak${app_command[0]}
play_once app "$work/home" env PATH=/usr/bin:/bin "${app_command[@]}"

# Undone: nothing of the install is left but the shared folders it found or made.
cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 ||
    { cat "$work/uninstall.log" >&2; fail "the uninstall target failed"; }
left=$(cd "$work/stage" && find . ! -type d)
[ -z "$left" ] || fail "the uninstall target left files behind: $left"
own=$(cd "$work/stage" && find . -path '*tervask*')
[ -z "$own" ] || fail "the uninstall target left the game's folders behind: $own"

# Installed again, with things of someone else's put into the game's folders (a file, an empty folder,
# a hidden file): the uninstall removes every file it installed and the game's folders left empty, and
# leaves those things and the folders around them.
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install into $prefix failed"; }
theirs=("$datadir/notes" "$execdir/saves")
[ -z "$licencedir" ] || theirs+=("$licencedir/.notes")
echo "someone else's" >"$prefix/${theirs[0]}"
mkdir "$prefix/${theirs[1]}"
[ -z "$licencedir" ] || echo "someone else's" >"$prefix/${theirs[2]}"
cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 ||
    { cat "$work/uninstall.log" >&2; fail "the uninstall target failed"; }
while read -r installed; do
    [ ! -e "$installed" ] || fail "the uninstall target left $installed behind"
done <"$manifest"
for thing in "${theirs[@]}"; do
    [ -e "$prefix/$thing" ] || fail "the uninstall target removed $thing, which it did not install"
done
[ ! -e "$prefix/$datadir/images" ] || fail "the uninstall target left the empty images folder"

# A live install and a staged copy of it (DESTDIR, as a package build stages one) side by side, at the
# same paths under the stage: the uninstall runs only under the DESTDIR of the last install, the staged
# one, and removes the stage's files, leaving the live ones byte for byte; with no DESTDIR or another
# one it refuses, saying so, and removes nothing.
rm -rf "$work/stage"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install into $prefix failed"; }
cp -a "$work/stage" "$work/live.copy"
staged=$work/staged
DESTDIR=$staged cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install with DESTDIR=$staged failed"; }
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
DESTDIR=$staged/ cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 ||
    { cat "$work/uninstall.log" >&2; fail "the uninstall target failed with DESTDIR=$staged/"; }
left=$(find "$staged" ! -type d)
[ -z "$left" ] || fail "the staged uninstall left files in the stage: $left"
diff -r --no-dereference "$work/live.copy" "$work/stage" >&2 ||
    fail "the staged uninstall changed the live install"
# A manifest that is not the one the record was written with (put back by hand, or left by an install
# that failed halfway) is not taken for it.
echo "$prefix/games/tervask" >>"$manifest"
if cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1; then
    fail "the uninstall target ran with a manifest the last install did not write"
fi
grep -Fq "does not say where the install of $manifest was staged" "$work/uninstall.log" ||
    { cat "$work/uninstall.log" >&2; fail "the uninstall refused for another manifest does not say why"; }
diff -r --no-dereference "$work/live.copy" "$work/stage" >&2 ||
    fail "the uninstall refused for another manifest changed the live install"
echo "PASS"
