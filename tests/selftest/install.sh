#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tervask developers
# SPDX-License-Identifier: Zlib
# tests/e2e/install.sh passes on an install of the build tree as installed, and on the installs and
# uninstalls of its parts as the tree makes them, and fails, saying why, on each spoilt one: one row
# per assertion, each input just past what that assertion allows.
#   - Installs spoilt after the fact, judged where they lie (the check's PREFIX): a launcher that is
#     not executable, that does not exec, that execs another copy of the game, that talks, that leaves
#     the game to SIGTERM; a file missing, one more, a mode one bit too open or too closed, a link made
#     a copy; a manual page naming one file too many or too few, another one, one not there, the
#     licences one character off; a licence text changed, one with a tab, licence texts where the
#     layout has none; a menu entry starting the launcher by name, with no class or another one; the
#     window icon at another size; an install made for another prefix; the check's own usage.
#   - The parts (--part), run through a cmake of this test's own: the real one, but the uninstall
#     target runs a spoilt copy of packaging/uninstall.cmake (as that target runs it), and after each
#     configure, install or uninstall a row's shell code may spoil what it made or its status. So: an
#     uninstall that fails, leaves a file or a folder, removes someone else's, stops at the first
#     folder it must keep; refusals that do not refuse, do not say why, or remove something; a record
#     whose hash is stale, one taken for another manifest's; an install that fails or writes into the
#     build tree; a Flatpak's layout with its files out of place.
# The two tables run side by side, as only the first starts X servers and only the second installs.
#   bash tests/selftest/install.sh PATH_TO_TERVASK DIR_WITH_TEST_TOOLS
set -euo pipefail
# shellcheck source=../lib/expect.sh
source "$(dirname "$0")/../lib/expect.sh"
# The checks of the checks are the developers' concern: outside a git checkout of the project, as in a
# distribution's build of the source release, they skip, as the lint checks do.
need_checkout "$(dirname "$0")/../.."
[ $# -eq 2 ] || fail "usage: $0 PATH_TO_TERVASK DIR_WITH_TEST_TOOLS"
check=$(readlink -f "$(dirname "$0")/../e2e/install.sh")
source_dir=$(readlink -f "$(dirname "$0")/../..")
game=$(readlink -f "$1")
tools=$2
build=$(dirname "$game")
stray=$build/install_stray.txt

# shellcheck source=../lib/manifest.sh
source "$(dirname "$0")/../lib/manifest.sh"
keep_manifest "$build"
restore() {
    # A table still running is let finish (each of its checks is bounded) before its files go.
    [ -z "${parts_run:-}" ] || wait "$parts_run" 2>/dev/null || true
    restore_manifest
    rm -f "$stray"
    rm -rf "$work"
}
trap restore EXIT
# shellcheck source=../lib/layout.sh
source "$(dirname "$0")/../lib/layout.sh"
read_layout "$build"
id=io.github.tervask.Tervask
prefix=$work/stage/usr
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install into $prefix failed"; }
cp -a "$work/stage" "$work/pristine"
# The same install made for another prefix, to be moved where the first one is.
cmake --install "$build" --prefix "$work/other/usr" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install into $work/other/usr failed"; }
# The check reads the licence texts and the pictures of the tree it runs in: here, a copy of its own,
# so that a row may spoil them too.
mkdir "$work/src"
cp -a "$source_dir/LICENSES" "$work/src/LICENSES"
ln -s "$source_dir/images" "$work/src/images"
grep -q '^exec "' "$prefix/$gamesdir/tervask" || fail "the launcher has no line starting with exec"

# state DIR...: what the folders hold, modes, links and contents.
state() {
    local dir
    for dir in "$@"; do
        (cd "$dir" && find . -printf '%M %P %l\n' | LC_ALL=C sort && find . -type f -exec md5sum {} + | LC_ALL=C sort)
    done
}
# spoilt_install WHAT MESSAGE EDIT: a fresh copy of the install, EDIT (shell code) run in its prefix,
# must make the check fail with MESSAGE; an EDIT that changes nothing is a fault of this table.
spoilt_install() {
    rm -rf "$work/stage" "$work/src/LICENSES"
    cp -a "$work/pristine" "$work/stage"
    cp -a "$source_dir/LICENSES" "$work/src/LICENSES"
    (cd "$prefix" && eval "$3") || fail "$1: the edit $3 failed"
    if [ "$pristine" = "$(state "$work/stage" "$work/src/LICENSES")" ]; then
        fail "$1: the edit $3 changed nothing"
    fi
    (cd "$work/src" && expect_failure "$1" "$2" bash "$check" "$game" "$tools" "$prefix")
}
pristine=$(state "$work/pristine" "$source_dir/LICENSES")
# Edits, in the install's prefix, of the manual page and the launcher.
man_edit() {
    local page=$mandir/man6/tervask.6.gz
    zcat "$page" | sed "$1" | gzip -9n >"$page.new"
    mv "$page.new" "$page"
}
launcher_edit() {
    sed -i "$1" "$gamesdir/tervask"
}
desktop=$datarootdir/applications/$id.desktop
icon48=$datadir/images/tervask-icon-48.png
icon32=$(realpath -m --relative-to="$prefix/$datadir/images" "$prefix/$datarootdir/icons/hicolor/32x32/apps/$id.png")
# How the install is spoilt (WHAT~EDIT~MESSAGE); first those found before the game starts, then those
# found by playing it.
cases=("a launcher not executable~chmod a-x $gamesdir/tervask~no executable launcher at $gamesdir/tervask")
# A tree configured without the licence texts has no rows for them.
[ -z "$licencedir" ] || cases+=(
    "a licence text changed~echo more >>$licencedir/Zlib.txt~the Zlib licence text is not installed"
    "a licence text with a tab~printf '\t\n' | tee -a $licencedir/CC0-1.0.txt >>../../src/LICENSES/CC0-1.0.txt~the CC0-1.0 licence text holds tabs"
    "a manual page's licences one character off~man_edit 's|^\(\.IR .*\)/ \.$|\1 .|'~does not send the reader to $prefix/$licencedir/"
)
cases+=(
    "Debian's folder~mkdir -p $datarootdir/doc/tervask~puts Debian's files under $datarootdir/doc/tervask/"
    "a manual page naming 4 files~man_edit '/^\.SH FILES/a .I /'~does not name 3 files"
    "a manual page naming 2 files~man_edit '0,/^\.I /{/^\.I /d}'~does not name 3 files"
    "a manual page naming another file~man_edit '0,/^\.I /s/^\.I .*/&.sh/'~names other files than the launcher, the game and the pictures"
    "the game missing~rm $execdir/tervask~the manual page names $prefix/$execdir/tervask, which the install under $prefix lacks"
    "a menu entry starting the launcher by name~sed -i 's/^Exec=.*/Exec=tervask/' $desktop~the menu entry does not start"
    "a menu entry without a class~sed -i /^StartupWMClass=/d $desktop~the menu entry has no StartupWMClass"
    "an icon missing~rm $datarootdir/icons/hicolor/scalable/apps/$id.svg~< -rw-r--r-- $datarootdir/icons/hicolor/scalable/apps/$id.svg"
    "a file more~echo notes >$datadir/images/notes~> -rw-r--r-- $datadir/images/notes"
    "a picture writable by the group~chmod g+w $datadir/images/nuage.png~> -rw-rw-r-- $datadir/images/nuage.png"
    "a launcher not executable by others~chmod o-x $gamesdir/tervask~> -rwxr-xr-- $gamesdir/tervask"
    "a game writable by the group~chmod g+w $execdir/tervask~> -rwxrwxr-x $execdir/tervask"
    "the window icon a copy~cp --remove-destination $datarootdir/icons/hicolor/48x48/apps/$id.png $icon48~> -rw-r--r-- $icon48"
    "an install made for another prefix~rm -r ./* && mv $work/other/usr/* . && rm -r $work/other~names other files than the launcher, the game and the pictures: $work/other/usr/$gamesdir/tervask"
    "a launcher that does not exec~launcher_edit 's|^exec \"|\"|'~menu: the window belongs to process"
    "a launcher that execs another copy~launcher_edit 's|^exec \"[^\"]*\"|exec \"$game\"|'~menu: the process the menu started runs $game, not the installed game"
    "a launcher that leaves the game to SIGTERM~launcher_edit 's|^exec \"|SDL_NO_SIGNAL_HANDLERS=1 &|'~menu: exit status 143 after SIGTERM, not 0"
    "a launcher that talks~launcher_edit 's|^exec \"|echo Starting\n&|'~menu: the standard output is not exactly the three report lines"
    "a window icon of 32 px~ln -sf $icon32 $icon48~menu: the window does not carry the 48 x 48 game icon, but _NET_WM_ICON(CARDINAL) = Icon (32 x 32):"
    "a menu entry with another class~sed -i 's/^StartupWMClass=.*/&s/' $desktop~menu: the window's class is not the menu entry's StartupWMClass"
)

# The parts, through a cmake of this test's own, first in PATH: the real one, but the uninstall target
# runs $work/uninstall.cmake (the tree's, as a row spoils it) as the target runs the tree's, the tree
# of the other layout is configured once only, and after each configure, install or uninstall, the
# row's shell code AFTER runs, given what ran ($what), its build tree ($tree), where an install put its
# files ($root) and the real cmake's status ($status), which it may change.
real_cmake=$(command -v cmake)
spoilt_uninstall=$work/uninstall.cmake
own_dirs=$execdir:$datadir${licencedir:+:$licencedir}
bin=$work/bin
mkdir "$bin"
cat >"$bin/cmake" <<WRAPPER
#!/usr/bin/env bash
set -u
tree= root= what=other status=0
case " \$* " in
    *" --target uninstall "*)
        what=uninstall tree=\$2
        "$real_cmake" -DMANIFEST="\$tree/install_manifest.txt" -DRECORD="\$tree/install_destdir.txt" \\
            -DOWN_DIRS="$own_dirs" -P "$spoilt_uninstall" || status=\$?
        ;;
    *" --install "*)
        what=install tree=\$2
        if [ "\${3:-}" = --prefix ]; then root=\${DESTDIR:-}\$4; else root=\${DESTDIR:-}/app; fi
        "$real_cmake" "\$@" || status=\$?
        ;;
    *" -S . -B "*)
        # The tree of the other layout is configured once, for every row.
        what=configure tree=\$4
        [ -d "$work/app-build" ] || "$real_cmake" -S . -B "$work/app-build" "\${@:5}" >/dev/null || status=\$?
        ln -s "$work/app-build" "\$tree"
        ;;
    *) "$real_cmake" "\$@" || status=\$? ;;
esac
eval "\$AFTER"
exit "\$status"
WRAPPER
chmod +x "$bin/cmake"
# spoilt_part PARTS WHAT UNINSTALL_EDIT AFTER MESSAGE: the check of PARTS, with the uninstall script
# spoilt by the sed script UNINSTALL_EDIT (if any) and AFTER run by the cmake above, fails with MESSAGE.
spoilt_part() {
    sed "${3:-}" "$source_dir/packaging/uninstall.cmake" >"$spoilt_uninstall"
    if [ -n "$3" ] && cmp -s "$source_dir/packaging/uninstall.cmake" "$spoilt_uninstall"; then
        fail "$2: the edit $3 changed nothing"
    fi
    AFTER=$4 PATH=$bin:$PATH expect_failure "$2" "$5" bash "$check" "$game" "$tools" "--part=$1"
    rm -f "$stray"
}
# Each spoilt step is the first of its part to fail; some spoil the same way in another part, which
# must catch it again: each part judges one uninstall.
# shellcheck disable=SC2016 # sed scripts and shell code, expanded where they run
{
    keep_svg='s|file(REMOVE "${destdir}${file}")|if(NOT file MATCHES "[.]svg$")\n&\nendif()|'
    # A refusal, any or that for another manifest only, that removes the manifest's first file, live.
    refuse_removes='/message(FATAL_ERROR "Nothing was uninstalled.")/i file(STRINGS "${MANIFEST}" one LIMIT_COUNT 1)\nfile(REMOVE "${one}")'
    manifest_refusal_removes='/refuse("${RECORD} does not say where/i file(STRINGS "${MANIFEST}" one LIMIT_COUNT 1)\nfile(REMOVE "${one}")'
    installed='[ "$what" = install ]'
    staged='[ "$what" = install ] && [ -n "${DESTDIR:-}" ]'
    app='[ "$what" = install ] && [ "$tree" != '"$build"' ]'
}
parts=(
    "uninstall~an install that fails~~$installed && status=3~the install: cmake --install into"
    "uninstall~an install writing into the build tree~~$installed && : >$stray~cmake --install wrote into the build tree: $stray"
    "uninstall~an uninstall that fails~\$a message(FATAL_ERROR spoilt)~~the first uninstall: the uninstall target failed"
    "uninstall~a record whose hash is stale~~$installed && sed -i 's/^manifest=0/manifest=1/;t;s/^manifest=./manifest=0/' $build/install_destdir.txt~the first uninstall: the uninstall target failed"
    "uninstall~an uninstall that leaves a file~$keep_svg~~the uninstall target left files behind: ./usr/$datarootdir/icons/hicolor/scalable/apps/$id.svg"
    "uninstall~an uninstall that leaves the folders~s|file(REMOVE_RECURSE \"\${folder}\")||~~the uninstall target left the game's folders behind"
    "theirs~an uninstall that fails beside someone else's files~\$a message(FATAL_ERROR spoilt)~~beside someone else's files: the uninstall target failed"
    "theirs~an uninstall that leaves a file beside someone else's~$keep_svg~~beside someone else's files, the uninstall target left"
    "theirs~an uninstall that leaves a dangling link~s/ OR IS_SYMLINK \"\${destdir}\${file}\"//~~/usr/$datadir/images/tervask-icon-48.png behind"
    "theirs~an uninstall that removes folders not empty~s/ AND NOT entries//~~the uninstall target removed $datadir/notes, which it did not install"
    "theirs~an uninstall that stops at the first folder it keeps~/file(REMOVE_RECURSE \"\${folder}\")/a elseif(entries)\nbreak()~~the uninstall target left the empty images folder"
    "staged~a staged install that fails~~$staged && status=3~the staged install: cmake --install into"
    "staged~a staged install unlike the live one~~$staged && rm \$root/$mandir/man6/tervask.6.gz~is not the live install's copy"
    "staged~an uninstall that ignores the DESTDIR~s/if(NOT destdir STREQUAL installed_under)/if(FALSE)/~~the uninstall target ran with DESTDIR=\"\" after"
    "staged~an uninstall that takes any DESTDIR but none~s/if(NOT destdir STREQUAL installed_under)/if(destdir STREQUAL \"\")/~~the uninstall target ran with DESTDIR=\"/"
    "staged~a refusal that goes on~s/message(FATAL_ERROR \"Nothing was uninstalled.\")/return()/~~the uninstall target ran with DESTDIR=\"\" after"
    "staged~a refusal that does not say where the install was staged~s/the last install was staged under/the last install went to/~~the refused uninstall with DESTDIR=\"\" does not say why"
    "staged~a refusal that removes a file~$refuse_removes~~the refused uninstall with DESTDIR=\"\" removed files"
    "staged~an uninstall that takes DESTDIR// for another~/REGEX REPLACE.* destdir \"\${destdir}\")\$/d~~//: the uninstall target failed"
    "staged~an uninstall that takes one slash off the DESTDIR only~/ destdir \"\${destdir}\")\$/s|/+\\\$|/\\\$|~~//: the uninstall target failed"
    "staged~an uninstall that takes a recorded DESTDIR/ for another~/REGEX REPLACE.* installed_under \"\${installed_under}\")\$/d~~//: the uninstall target failed"
    "staged~a staged uninstall that leaves a file~$keep_svg~~the staged uninstall left files in the stage"
    "staged~a staged uninstall that removes the live files too~s|file(REMOVE \"\${destdir}\${file}\")|&\nfile(REMOVE \"\${file}\")|~~the staged uninstall changed the live install"
    "staged~an uninstall that takes a relative DESTDIR~s/AND NOT IS_ABSOLUTE \"\${destdir}\"/AND FALSE/~~the uninstall target ran with the relative DESTDIR=relative"
    "staged~a refusal of a relative DESTDIR that does not say why~s/staged under the relative DESTDIR=/staged under DESTDIR=/~~the refused uninstall with a relative DESTDIR does not say why"
    "manifest~an uninstall that takes any DESTDIR after an install not staged~s/if(NOT destdir STREQUAL installed_under)/if(destdir STREQUAL \"\")/~~ran with DESTDIR=/"
    "manifest~a refusal of a DESTDIR that does not say the install was not staged~s/if(installed_under STREQUAL \"\")/if(FALSE)/~~the uninstall refused a DESTDIR after an install not staged without saying why"
    "manifest~a refusal of a DESTDIR that removes a file~$refuse_removes~~the uninstall refused a DESTDIR after an install not staged changed the live install"
    "manifest~an uninstall that takes a record for another manifest~s/ OR NOT CMAKE_MATCH_2 STREQUAL manifest//~~the uninstall target ran with a manifest the last install did not write"
    "manifest~a refusal for another manifest that does not say why~s/does not say where/does not tell where/~~the uninstall refused for another manifest does not say why"
    "manifest~a refusal for another manifest that removes a file~$manifest_refusal_removes~~the uninstall refused for another manifest changed the live install"
    "app~a configure that fails~~[ \"\$what\" = configure ] && status=3~configuring the /app layout failed"
    "app~an install of the /app layout that fails~~$app && status=3~cmake --install of the /app layout failed"
    "app~a menu entry starting the launcher by name~~$app && sed -i 's/^Exec=.*/Exec=tervask/' \$root/share/applications/$id.desktop~the /app menu entry does not start /app/bin/tervask"
    "app~a menu entry naming another icon~~$app && sed -i 's/^Icon=.*/Icon=tervask/' \$root/share/applications/$id.desktop~the /app menu entry names another icon"
    "app~the scalable icon missing~~$app && rm \$root/share/icons/hicolor/scalable/apps/$id.svg~the /app layout has no icon named after the app ID"
    "app~the game missing~~$app && rm \$root/libexec/tervask/tervask~the manual page names /app/libexec/tervask/tervask, which the install under /app lacks"
    "app~a file outside /app~~$app && mkdir -p \$DESTDIR/usr && : >\$DESTDIR/usr/stray~the /app layout installs outside /app: ./usr/stray"
    "app~Debian's games folder~~$app && mkdir \$root/games~the /app layout has Debian's folder games"
    "app~a picture writable by the group~~$app && chmod g+w \$root/share/tervask/images/nuage.png~> -rw-rw-r-- share/tervask/images/nuage.png"
)

# The two tables side by side: the installs judged where they lie leave the build tree alone, and only
# they start X servers.
(cd "$work/src" && expect_success "the install as it is" bash "$check" "$game" "$tools" "$prefix")
expect_failure "no install there" "no install at $work/nowhere" bash "$check" "$game" "$tools" "$work/nowhere"
expect_failure "no game there" "no game executable at $work/nowhere" bash "$check" "$work/nowhere" "$tools"
expect_failure "one argument too many" "usage:" bash "$check" "$game" "$tools" "$prefix" more
# A tree configured without the licence texts (Debian's builds), whose layout file says so, beside an
# install that has them.
if [ -n "$licencedir" ]; then
    mkdir "$work/without-licences"
    cp "$game" "$work/without-licences/tervask"
    sed 's/^licencedir=.*/licencedir=/' "$build/install_layout.txt" >"$work/without-licences/install_layout.txt"
    (cd "$work/src" && expect_failure "licence texts where the layout has none" \
        "licence texts installed, with TERVASK_INSTALL_LICENSES off" \
        bash "$check" "$work/without-licences/tervask" "$tools" "$prefix")
fi
expect_failure "an unknown part" "unknown part all" bash "$check" "$game" "$tools" --part=staged,all
expect_failure "an unknown option" "unknown option --parts=staged" bash "$check" "$game" "$tools" --parts=staged
# parts_table: the parts as they are, then each spoilt; the checks' output goes to a folder of its own.
parts_table() {
    local work=$work/parts entry part what edit after message
    mkdir "$work"
    cp "$source_dir/packaging/uninstall.cmake" "$spoilt_uninstall"
    AFTER=: PATH=$bin:$PATH expect_success "the parts as they are" bash "$check" "$game" "$tools" \
        --part=app,uninstall,theirs,staged,manifest
    for entry in "${parts[@]}"; do
        IFS='~' read -r part what edit after message <<<"$entry"
        spoilt_part "$part" "$what" "$edit" "$after" "$message"
    done
    # The /app tree configured from a spoilt copy of the Flatpak manifest, with the real cmake.
    local manifest=packaging/io.github.tervask.Tervask.yml name sed_edit
    for entry in "${manifests[@]}"; do
        IFS='~' read -r name sed_edit message <<<"$entry"
        sed "$sed_edit" "$source_dir/$manifest" >"$work/manifest.yml"
        ! cmp -s "$source_dir/$manifest" "$work/manifest.yml" || fail "$name: the edit $sed_edit changed nothing"
        FLATPAK_MANIFEST=$work/manifest.yml expect_failure "$name" "$message" bash "$check" "$game" "$tools" --part=app
    done
}
# The Flatpak manifest's game module, spoilt: the sed script, and what the check must say.
# shellcheck disable=SC2016 # sed scripts
manifests=(
    "a manifest whose game module has no options~/^  - name: tervask/,\$ { /^      - -D/d }~gives the tervask module no config-opts"
    "a manifest whose game takes another data folder~s|-DTERVASK_INSTALL_DATADIR=share/tervask|-DTERVASK_INSTALL_DATADIR=share/games/tervask|~the manual page's FILES section names other files than the launcher, the game and the pictures"
)
parts_table >"$work/parts.log" 2>&1 &
parts_run=$!
for entry in "${cases[@]}"; do
    IFS='~' read -r what edit message <<<"$entry"
    spoilt_install "$what" "$message" "$edit"
done
status=0
wait "$parts_run" || status=$?
cat "$work/parts.log"
[ "$status" -eq 0 ] || fail "the parts' table failed (status $status)"
echo "PASS"
